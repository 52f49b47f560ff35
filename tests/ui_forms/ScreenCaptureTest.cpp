/*
 * Checks that clsScreen's Capture paints a window's pixels into the caller's painter, starting at
 * row 1 rather than row 0. A red 20 by 10 window is shown and its handle made from its winId;
 * pixels just inside and just outside the expected area of a blue picture then tell where the copy
 * begins and ends.
 */
#include "frame/WindowHandle.h"
#include "ui/clsScreen.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(ScreenCapture, CopiesTheWindowsAreaOneRowDownAndNothingForAnUnknownHandle)
{
    QWidget window;
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::red);
    window.setPalette(palette);
    window.setGeometry(40, 30, 20, 10);
    window.show();
    QApplication::processEvents();
    const std::int32_t handle = WindowHandleFromId(window.winId());

    const auto captured = [](std::int32_t from) {
        QImage picture(30, 20, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QPainter painter(&picture);
        clsScreen().Capture(from, painter);
        return picture;
    };
    const QImage shot = captured(handle);
    EXPECT_EQ(shot.pixelColor(0, 0), QColor(Qt::blue)) << "row 0 is left as it was";
    EXPECT_EQ(shot.pixelColor(0, 1), QColor(Qt::red));
    // The window's 20 columns land on 0 to 19 and its 10 rows on 1 to 10, so this is the last
    // pixel copied.
    EXPECT_EQ(shot.pixelColor(19, 10), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(20, 10), QColor(Qt::blue)) << "no wider than the window";
    EXPECT_EQ(shot.pixelColor(19, 11), QColor(Qt::blue)) << "no taller than the window";

    for (const std::int32_t other : {0, handle + 1}) {
        const QImage untouched = captured(other);
        EXPECT_EQ(untouched.pixelColor(5, 5), QColor(Qt::blue)) << other;
    }
}

} // namespace
