#include "DesktopSession.h"

#include <QApplication>

#include <gtest/gtest.h>

// The desktop tests run on their own X display; listing them (test discovery) and a
// machine without the display tools start none, and the tests then skip.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    DesktopSession& desktop = DesktopSession::instance();
    if (!GTEST_FLAG_GET(list_tests)) {
        desktop.start();
        StartWatchdog(150);
    }
    if (desktop.running()) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("DISPLAY", desktop.display());
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
