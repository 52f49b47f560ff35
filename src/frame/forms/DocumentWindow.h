#pragma once

#include <QWidget>

class QCloseEvent;

// The close that the main window's document windows share. unload() closes the window
// through its MDI frame when it has one, so that the frame goes with it; the close event
// then runs the window's beforeUnload() and, unless that keeps it open, its unload steps,
// once.
// A window that is destroyed while still loaded runs them from its destructor.
class DocumentWindow : public QWidget {
    Q_OBJECT
public:
    explicit DocumentWindow(QWidget* parent = nullptr);

    // True when the window is gone or unloaded; false when its question kept it open.
    bool unloadWindow();
    bool isUnloaded() const { return m_unloaded; }

protected:
    void closeEvent(QCloseEvent* event) final;
    // For the destructor of a window that may still be loaded.
    void unloadIfLoaded();

    // The MDI frame that holds the window, or null when it stands alone.
    virtual QWidget* documentFrame() const = 0;
    // Runs when a loaded window is closed, before it unloads: the window's question, or
    // what it keeps of itself only on a close. False keeps the window open.
    virtual bool beforeUnload() { return true; }
    // The window's own closing steps; they set m_unloaded first.
    virtual void unloadSteps() = 0;

    bool m_loaded = false;
    bool m_unloaded = false;
};
