#pragma once

#include "frame/UnloadableWindow.h"

#include <QWidget>

class QCloseEvent;

// The close that the main window's document windows share. unload() closes the window
// through its MDI frame when it has one, so that the frame goes with it; the close event
// then runs the window's beforeUnload() and, unless that keeps it open, marks it unloaded
// and runs its unload steps, once.
// A window that is destroyed while still loaded runs them from its destructor.
class DocumentWindow : public QWidget, public virtual UnloadableWindow {
    Q_OBJECT
public:
    explicit DocumentWindow(QWidget* parent = nullptr);

    // True when the window is gone or unloaded; false when its question kept it open.
    bool unload() final;
    bool isUnloaded() const { return m_unloaded; }

protected:
    void closeEvent(QCloseEvent* event) final;
    // For the destructor of a window that may still be loaded.
    void unloadIfLoaded();

    // Runs when a loaded window is closed, before it unloads: the window's question, or
    // what it keeps of itself only on a close. False keeps the window open.
    virtual bool beforeUnload() { return true; }
    // The window's own closing steps, run once the window counts as unloaded.
    virtual void unloadSteps() = 0;

    bool m_loaded = false;

private:
    void runUnloadSteps();

    bool m_unloaded = false;
};
