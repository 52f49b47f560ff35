#include "DocumentWindow.h"

#include <QCloseEvent>
#include <QPointer>

DocumentWindow::DocumentWindow(QWidget* parent) : QWidget(parent) {}

bool DocumentWindow::unloadWindow()
{
    if (m_unloaded)
        return true;
    QPointer<DocumentWindow> self(this);
    QWidget* frame = documentFrame();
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
        unloadSteps();
    }
    event->accept();
}

void DocumentWindow::unloadIfLoaded()
{
    if (m_loaded && !m_unloaded)
        unloadSteps();
}
