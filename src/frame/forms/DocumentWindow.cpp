#include "DocumentWindow.h"

#include "FormLoad.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QPointer>

DocumentWindow::DocumentWindow(QWidget* parent) : QWidget(parent) {}

bool DocumentWindow::unload()
{
    if (m_unloaded)
        return true;
    QPointer<DocumentWindow> self(this);
    QWidget* frame = DocumentFrame(*this);
    const bool closed = frame ? frame->close() : close();
    // Closing may delete the window: read nothing of it unless it still stands.
    return closed || !self || m_unloaded;
}

void DocumentWindow::closeEvent(QCloseEvent* event)
{
    if (m_loaded && !m_unloaded) {
        if (!beforeUnload()) {
            event->ignore();
            return;
        }
        runUnloadSteps();
    }
    event->accept();
}

void DocumentWindow::unloadIfLoaded()
{
    if (m_loaded && !m_unloaded)
        runUnloadSteps();
}

// Marked first, so that what the steps set off sees the window as gone.
void DocumentWindow::runUnloadSteps()
{
    m_unloaded = true;
    unloadSteps();
}
