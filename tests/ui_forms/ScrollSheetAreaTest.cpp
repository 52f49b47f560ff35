#include "ReviewPictures.h"

#include "ui/forms/ScrollSheetArea.h"

#include "platform/draw/ImageCanvas.h"

#include "QtPrinters.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

constexpr int HeaderBottom = 40;
constexpr int HeaderRight = 90;
constexpr draw::Colour HeaderColour = draw::Rgb(255, 255, 192);

// A worksheet of 700 x 1300 pixels: a heading band at the top, row labels at the left
// and a grid of cells.
void drawWorksheet(forms::PictureBox& sheet)
{
    sheet.resize(700, 1300);
    draw::ImageCanvas& page = sheet.canvas();
    page.setScaleMode(draw::ScaleMode::Pixels);
    page.cls();
    page.filledBox(0, 0, 699, HeaderBottom - 1, HeaderColour);
    page.filledBox(0, 0, HeaderRight - 1, 1299, HeaderColour);
    for (int x = HeaderRight; x < 700; x += 80) {
        page.line(x, 0, x, 1300, draw::Rgb(160, 160, 160));
        page.setCurrentX(x + 6);
        page.setCurrentY(12);
        page.setForeColor(draw::Black);
        page.printInline(QStringLiteral("Year %1").arg((x - HeaderRight) / 80 + 1));
    }
    for (int y = HeaderBottom; y < 1300; y += 24) {
        page.line(0, y, 700, y, draw::Rgb(160, 160, 160));
        page.setCurrentX(6);
        page.setCurrentY(y + 5);
        page.setForeColor(draw::Black);
        page.printInline(QStringLiteral("Row %1").arg((y - HeaderBottom) / 24 + 1));
    }
}

clsRectangle headerRect()
{
    clsRectangle rect;
    rect.init(0, 0, HeaderRight, HeaderBottom);
    return rect;
}

// The worksheet with its headings set, in an area of that size on the screen.
void showWorksheet(ScrollSheetArea& area, QSize size)
{
    area.resize(size);
    drawWorksheet(area.sheet());
    area.scrollControl().setHeaders(headerRect());
    area.show();
}

QImage shown(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(ScrollSheetAreaWidget, ScrollsTheSheetUnderFrozenHeadings)
{
    ScrollSheetArea area;
    showWorksheet(area, QSize(400, 300));
    EXPECT_TRUE(area.verticalBar().isVisible());
    EXPECT_TRUE(area.horizontalBar().isVisible());
    SaveForReview(shown(area), QStringLiteral("sheet-first-position"));

    area.verticalBar().setValue(area.verticalBar().maximum());
    area.horizontalBar().setValue(area.horizontalBar().maximum());
    const QRect sheet = area.sheet().geometry();
    // The last position shows the page's bottom right corner.
    EXPECT_EQ(sheet.bottom() + 1, area.horizontalBar().y());
    EXPECT_LE(sheet.right() + 1, area.verticalBar().x());
    const QImage last = shown(area);
    SaveForReview(last, QStringLiteral("sheet-last-position"));
    // The heading band and the row labels are still at the top and the left.
    EXPECT_EQ(QColor(last.pixel(HeaderRight + 150, 5)), draw::ToQColor(HeaderColour));
    EXPECT_EQ(QColor(last.pixel(5, 150)), draw::ToQColor(HeaderColour));
}

TEST(ScrollSheetAreaWidget, ASheetSmallerThanItsWindowNeedsNoBars)
{
    ScrollSheetArea area;
    showWorksheet(area, QSize(800, 1400));
    EXPECT_FALSE(area.verticalBar().isVisible());
    EXPECT_FALSE(area.horizontalBar().isVisible());
    EXPECT_EQ(area.sheet().pos(), QPoint(0, 0));

    area.resize(400, 1400); // narrower only
    EXPECT_TRUE(area.horizontalBar().isVisible());
    EXPECT_FALSE(area.verticalBar().isVisible());
}

} // namespace
