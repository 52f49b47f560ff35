#pragma once

#include "launcher/VDMain.h"

#include <QObject>
#include <QWidget>

#include <functional>
#include <memory>

// Counts the paint events a window receives, and tells of each one.
class PaintCounter : public QObject {
public:
    int count() const { return m_count; }
    void setOnPaint(std::function<void()> onPaint) { m_onPaint = std::move(onPaint); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_count = 0;
    std::function<void()> m_onPaint;
};

// The borderless picture in the middle of the screen while a first start builds the
// application, with the busy pointer over it.
class frmStartup_Assistant : public SplashWindow {
public:
    // How long show() waits at most for the window's first paint.
    static constexpr int FirstPaintWaitMs = 2000;

    frmStartup_Assistant();
    ~frmStartup_Assistant() override;
    frmStartup_Assistant(const frmStartup_Assistant&) = delete;
    frmStartup_Assistant& operator=(const frmStartup_Assistant&) = delete;

    // Returns once the window is on the screen and painted, or after FirstPaintWaitMs:
    // the launcher then waits on the server, and a window left unpainted stays black.
    void show() override;
    void unload() override;
    // The window while it is shown, else none.
    QWidget* window() const { return m_window.get(); }
    // The paints of the windows shown so far.
    int paintCount() const { return m_paints.count(); }

private:
    void waitForFirstPaint();

    PaintCounter m_paints;
    std::unique_ptr<QWidget> m_window;
};
