#include "ReviewPictures.h"

#include "ui/forms/ScrollSheetArea.h"

#include "platform/draw/ImageCanvas.h"

#include "QtPrinters.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include <gtest/gtest.h>

#include <algorithm>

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


// The bars count pixels: the range is the page's hidden part, the page step its visible
// part, so that the thumb's share of the bar is the page's share in view and the last
// value shows the page's end. The visible part is the area less the bars it shows.
struct BarCase {
    QSize page;
    QSize area;
    bool verticalShown;
    bool horizontalShown;
};

class ScrollBarRanges : public testing::TestWithParam<BarCase> {};

QStyleOptionSlider optionOf(QScrollBar& bar)
{
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.pageStep = bar.pageStep();
    option.singleStep = bar.singleStep();
    option.sliderPosition = bar.value();
    option.sliderValue = bar.value();
    return option;
}

int lengthOf(QScrollBar& bar, QStyle::SubControl part)
{
    const QStyleOptionSlider option = optionOf(bar);
    const QRect area = bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar);
    return bar.orientation() == Qt::Vertical ? area.height() : area.width();
}

TEST_P(ScrollBarRanges, ThumbAndTravelFollowThePage)
{
    const BarCase& c = GetParam();
    ScrollSheetArea area;
    area.resize(c.area);
    area.sheet().resize(c.page);
    area.scrollControl().resize();
    area.show();
    QScrollBar& vs = area.verticalBar();
    QScrollBar& hs = area.horizontalBar();
    const int visibleHeight = c.area.height() - (c.horizontalShown ? hs.height() : 0);
    const int visibleWidth = c.area.width() - (c.verticalShown ? vs.width() : 0);
    const int verticalRange = std::max(0, c.page.height() - visibleHeight);
    const int horizontalRange = std::max(0, c.page.width() - visibleWidth);
    EXPECT_EQ(vs.isVisible(), c.verticalShown);
    EXPECT_EQ(hs.isVisible(), c.horizontalShown);
    EXPECT_EQ(vs.maximum(), verticalRange);
    EXPECT_EQ(vs.pageStep(), visibleHeight);
    EXPECT_EQ(hs.maximum(), horizontalRange);
    EXPECT_EQ(hs.pageStep(), visibleWidth);
    // The thumb is the visible share of the groove (within the style's rounding).
    const double share = static_cast<double>(visibleHeight) / c.page.height();
    EXPECT_NEAR(lengthOf(vs, QStyle::SC_ScrollBarSlider), share * lengthOf(vs, QStyle::SC_ScrollBarGroove), 3.0);
    // The whole travel covers the whole page, one value a pixel.
    vs.setValue(vs.maximum());
    hs.setValue(hs.maximum());
    EXPECT_EQ(area.sheet().y(), -verticalRange);
    EXPECT_EQ(area.sheet().x(), -horizontalRange);
    vs.setValue(vs.value() - vs.pageStep());
    EXPECT_EQ(area.sheet().y(), std::min(0, visibleHeight - verticalRange)) << "a page step is a window";
}

// A Tressel page at 60 %, 100 % and 160 % (816 x 1056 pixels at 100 %) in a window of
// 700 x 500: the smallest fits across.
INSTANTIATE_TEST_SUITE_P(PageWindowZoom, ScrollBarRanges,
                         testing::Values(BarCase{{490, 634}, {700, 500}, true, false},
                                         BarCase{{816, 1056}, {700, 500}, true, true},
                                         BarCase{{1306, 1690}, {700, 500}, true, true}));

} // namespace
