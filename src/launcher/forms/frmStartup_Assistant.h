#pragma once

#include "launcher/VDMain.h"

#include <QWidget>

#include <memory>

// The borderless picture in the middle of the screen while a first start builds the
// application, with the busy pointer over it.
class frmStartup_Assistant : public SplashWindow {
public:
    frmStartup_Assistant();
    ~frmStartup_Assistant() override;
    frmStartup_Assistant(const frmStartup_Assistant&) = delete;
    frmStartup_Assistant& operator=(const frmStartup_Assistant&) = delete;

    void show() override;
    void unload() override;
    // The window while it is shown, else none.
    QWidget* window() const { return m_window.get(); }

private:
    std::unique_ptr<QWidget> m_window;
};
