/*
 * Drives clsScrollControl through in-memory parts and checks where it puts the bars, the sheet and
 * the headings. A test sets the sheet's size or picture and the viewport, calls resize or
 * setHeaders, and reads back the geometry, visibility and values left in the fakes. Moving a fake
 * bar runs its change callback, which the fixture ties to vs1change or hs1change, so scrolling
 * goes from bar to control to sheet. Positions are in pixels but steps are in twips, 15 to the
 * pixel.
 */
#include "ui/ScrollParts.h"
#include "ui/clsScrollControl.h"

#include "QtPrinters.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Names in the order of their raise calls, so the last one is in front. Parts of different types
// share the list, which lets their order be compared.
std::vector<std::string> stacking;

template <typename Part> struct FakePart : Part {
    std::string name;
    QRect area;
    bool visible = true;
    FakePart(std::string partName, QRect at) : name(std::move(partName)), area(at) {}
    QRect geometry() const override { return area; }
    void setGeometry(const QRect& to) override { area = to; }
    void setVisible(bool on) override { visible = on; }
    void raise() override { stacking.push_back(name); }
};

// Stores a value as given, even one beyond max, so a control that did not limit its value would
// show in value().
struct FakeBar : FakePart<ScrollBarPart> {
    int current = 0;
    int max;
    std::function<void()> change;
    FakeBar(std::string partName, QRect at, int maximumValue)
        : FakePart(std::move(partName), at), max(maximumValue)
    {
    }
    int value() const override { return current; }
    void setValue(int to) override
    {
        // Setting the same value again raises no change, so the control is not called back when it
        // writes a value the bar already has.
        if (to == current)
            return;
        // Stored before the callback, which carries no value: the control has to ask the bar for
        // it.
        current = to;
        if (change)
            change();
    }
    int maximum() const override { return max; }
};

struct FakeSheet : FakePart<SheetPart> {
    QSize viewport;
    QImage page;
    using FakePart::FakePart;
    QSize viewportSize() const override { return viewport; }
    QImage image() const override { return page; }
};

struct FakeHeader : FakePart<HeaderPart> {
    QImage shown;
    using FakePart::FakePart;
    void setPicture(const QImage& picture) override
    {
        shown = picture;
        area.setSize(picture.size());
    }
};

// The arguments are two corners, not a corner and a size: rectangle(100, 50, 150, 90) is 50 wide
// and 40 high.
clsRectangle rectangle(int x1, int y1, int x2, int y2)
{
    clsRectangle rect;
    rect.init(x1, y1, x2, y2);
    return rect;
}

constexpr int BarThickness = 17;

// A 600 x 400 viewport with the worksheet windows' bars: vertical maximum 10,
// horizontal maximum 11.
class ScrollControlTest : public testing::Test {
protected:
    FakeSheet sheet{"sheet", QRect(0, 0, 500, 300)};
    // Both bars start 5 pixels away from their edge, so that the move made by Register can be
    // seen. The room left beside them is 600 - 17 = 583 and 400 - 17 = 383.
    FakeBar vs{"vs", QRect(583, 5, BarThickness, 100), 10};
    FakeBar hs{"hs", QRect(5, 383, 100, BarThickness), 11};
    FakePart<ScrollPart> corner{"corner", QRect(0, 0, BarThickness, BarThickness)};
    FakeHeader rowHeader{"rowHeader", QRect()};
    FakeHeader colHeader{"colHeader", QRect()};
    FakeHeader headerCorner{"headerCorner", QRect()};
    clsScrollControl control;

    void SetUp() override
    {
        stacking.clear();
        sheet.viewport = QSize(600, 400);
        vs.change = [this] { control.vs1change(); };
        hs.change = [this] { control.hs1change(); };
        control.Register(&sheet, &vs, &hs, &corner, &rowHeader, &colHeader, &headerCorner);
    }

    void showPage(QSize size)
    {
        sheet.area.setSize(size);
        control.resize();
    }
};

TEST_F(ScrollControlTest, RegisterPutsTheBarsAtTheirEdges)
{
    EXPECT_EQ(hs.area.left(), 0);
    EXPECT_EQ(vs.area.top(), 0);
}

TEST_F(ScrollControlTest, ResizeShowsTheBarsThePageNeeds)
{
    struct Case {
        QSize page;
        bool vertical, horizontal;
    };
    // Beside a vertical bar 583 pixels remain, so a width of 580 fits and 590 does not. Above a
    // horizontal bar 383 remain, so 380 fits and 390 does not. The cases run on one control, so a
    // bar shown for one page must be hidden again for a later one.
    const Case cases[] = {
        {{500, 300}, false, false},
        {{600, 400}, false, false}, // exactly the viewport
        {{580, 1000}, true, false},
        {{590, 1000}, true, true}, // the vertical bar takes the room the page needed
        {{1000, 390}, true, true}, // and the other way round
        {{1000, 380}, false, true},
        {{1000, 1000}, true, true},
    };
    for (const Case& c : cases) {
        showPage(c.page);
        const std::string name = std::to_string(c.page.width()) + " x " + std::to_string(c.page.height());
        EXPECT_EQ(control.verticalBarNeeded(), c.vertical) << name;
        EXPECT_EQ(control.horizontalBarNeeded(), c.horizontal) << name;
        EXPECT_EQ(vs.visible, c.vertical) << name;
        EXPECT_EQ(hs.visible, c.horizontal) << name;
        EXPECT_EQ(corner.visible, c.vertical && c.horizontal) << name;
        EXPECT_EQ(sheet.area.topLeft(), QPoint(0, 0)) << name;
    }
}

TEST_F(ScrollControlTest, BothBarsShareTheViewportAndTheCornerFillsTheSquare)
{
    showPage(QSize(1000, 1000));
    EXPECT_EQ(hs.area, QRect(0, 383, 583, BarThickness));
    EXPECT_EQ(vs.area, QRect(583, 0, BarThickness, 383));
    EXPECT_EQ(corner.area.topLeft(), QPoint(583, 383));

    showPage(QSize(580, 1000));
    EXPECT_EQ(vs.area, QRect(583, 0, BarThickness, 400));
}

TEST_F(ScrollControlTest, FirstAndLastPositionsShowTheTopAndTheBottomOfThePage)
{
    showPage(QSize(500, 3400));
    // The page is 3400 - 400 = 3000 pixels longer than the view. Over 10 positions that is 300
    // each, negative because the sheet moves up.
    EXPECT_EQ(control.verticalStep(), -4500); // twips: 300 pixels
    vs.setValue(10);
    EXPECT_EQ(sheet.area.top(), -3000);
    EXPECT_EQ(sheet.area.bottom() + 1, 400);
    vs.setValue(0);
    EXPECT_EQ(sheet.area.top(), 0);
}

TEST_F(ScrollControlTest, StepsInWholeTwipsEndTheLastPositionAtThePagesEdge)
{
    showPage(QSize(1200, 300));
    EXPECT_EQ(control.horizontalStep(), -818); // -600 x 15 / 11 = -818.2
    hs.setValue(5);
    EXPECT_EQ(sheet.area.left(), -273); // -272.7
    hs.setValue(11);
    // 11 x -818 = -8998 twips, 2 short of the full 9000, but -599.9 pixels still round to -600, so
    // no gap is left at the edge.
    EXPECT_EQ(sheet.area.left(), -600);
    EXPECT_EQ(sheet.area.right() + 1, 600);
}

TEST_F(ScrollControlTest, TheInsetKeepsRoomAtTheLeftOfTheHorizontalBar)
{
    showPage(QSize(1200, 300));
    control.setLeftInset(100);
    // The right end stays at 600, so the bar loses in width what the inset takes. The resize that
    // follows must not forget the inset.
    EXPECT_EQ(hs.area, QRect(100, 383, 500, BarThickness));
    control.resize();
    EXPECT_EQ(hs.area, QRect(100, 383, 500, BarThickness));
    control.setLeftInset(0);
    EXPECT_EQ(hs.area, QRect(0, 383, 600, BarThickness));
}

TEST_F(ScrollControlTest, GrowingTheViewportKeepsTheBottomAndThenDropsTheBar)
{
    showPage(QSize(500, 3400));
    vs.setValue(10);

    // The step falls to -200; the value would be 15, past the maximum.
    sheet.viewport = QSize(600, 1400);
    control.resize();
    EXPECT_EQ(vs.value(), 10);
    EXPECT_EQ(sheet.area.top(), -2000);
    EXPECT_EQ(sheet.area.bottom() + 1, 1400);

    sheet.viewport = QSize(600, 4000);
    control.resize();
    // A hidden bar must also go back to 0, or the page would stay shifted with no bar to bring it
    // back.
    EXPECT_FALSE(vs.visible);
    EXPECT_EQ(vs.value(), 0);
    EXPECT_EQ(sheet.area.top(), 0);
}

TEST_F(ScrollControlTest, ColumnHeadingsPinToTheTopAndRowHeadingsToTheLeft)
{
    QImage page(1000, 3400, QImage::Format_RGB32);
    page.fill(Qt::white);
    page.setPixel(130, 60, qRgb(255, 0, 0)); // inside the header rectangle
    sheet.page = page;
    sheet.area.setSize(page.size());
    control.setHeaders(rectangle(100, 50, 150, 90));

    // The corner is the rectangle cut out of the page, so page pixel (130, 60) lands on (30, 10).
    // The column heading takes the rectangle's rows over the full width. The row heading runs from
    // the page's left edge to x 150 and from y 50 down: 3400 - 50 = 3350.
    EXPECT_EQ(headerCorner.shown.size(), QSize(50, 40));
    EXPECT_EQ(headerCorner.shown.pixel(30, 10), qRgb(255, 0, 0));
    EXPECT_EQ(colHeader.shown.size(), QSize(1000, 40));
    EXPECT_EQ(rowHeader.shown.size(), QSize(150, 3350));
    EXPECT_TRUE(control.Headersvisible());
    EXPECT_TRUE(colHeader.visible && rowHeader.visible && headerCorner.visible);
    EXPECT_EQ(colHeader.area.topLeft(), QPoint(0, 50));

    vs.setValue(1); // the sheet 300 up: past the header rows
    hs.setValue(2);
    const QPoint sheetAt = sheet.area.topLeft();
    // Headings are placed in the sheet's coordinates, so minus the sheet's offset is the edge of
    // the view.
    EXPECT_EQ(colHeader.area.topLeft(), QPoint(0, -sheetAt.y()));
    EXPECT_EQ(rowHeader.area.topLeft(), QPoint(-sheetAt.x(), 50));
    EXPECT_EQ(headerCorner.area.topLeft(), QPoint(-sheetAt.x(), -sheetAt.y()));

    vs.setValue(0);
    EXPECT_EQ(colHeader.area.topLeft(), QPoint(0, 50));
    EXPECT_EQ(headerCorner.area.topLeft(), QPoint(-sheetAt.x(), 50));

    control.setHeadersvisible(false);
    EXPECT_FALSE(colHeader.visible || rowHeader.visible || headerCorner.visible);
}

TEST_F(ScrollControlTest, ResizeStacksTheHeadersOverTheSheetAndTheBarsInFront)
{
    sheet.page = QImage(1000, 1000, QImage::Format_RGB32);
    sheet.area.setSize(sheet.page.size());
    // Drops what was raised before, so the list holds the calls made by setHeaders alone.
    stacking.clear();
    control.setHeaders(rectangle(0, 0, 40, 20));
    EXPECT_EQ(stacking, (std::vector<std::string>{"sheet", "rowHeader", "colHeader", "headerCorner", "hs",
                                                  "vs", "corner"}));
}

TEST_F(ScrollControlTest, ScrollToBringsARectangleBelowTheViewToTheTop)
{
    showPage(QSize(500, 3400));
    EXPECT_EQ(control.getVisibleRect().y2, 400);
    const clsRectangle inView = rectangle(10, 100, 50, 300);
    control.scrollto(inView);
    EXPECT_EQ(sheet.area.top(), 0);

    const clsRectangle below = rectangle(10, 1100, 50, 1200);
    EXPECT_FALSE(control.rectVisible(below));
    control.scrollto(below);
    // The bar moves in steps of 300: value 4 would pass the rectangle's top, so 3.
    EXPECT_EQ(vs.value(), 3);
    EXPECT_EQ(sheet.area.top(), -900);
    EXPECT_TRUE(control.rectVisible(below));
    const clsRectangle visible = control.getVisibleRect();
    // The view is 400 high, so from 900 it reaches 1300 and takes in the whole rectangle, 1100 to
    // 1200.
    EXPECT_EQ(visible.y1, 900);
    EXPECT_EQ(visible.y2, 1300);
}

TEST_F(ScrollControlTest, PreferredSizesAddTheFrameAllowance)
{
    showPage(QSize(500, 3400));
    // The page's size counts here, not the viewport's: 500 + 4 and 3400 + 4.
    EXPECT_EQ(control.PreferedClientAreaWidth(), 504);
    EXPECT_EQ(control.DesiredFormHeight(), 3404);
}

} // namespace
