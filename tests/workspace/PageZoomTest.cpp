#include "QtPrinters.h"

#include "workspace/PageZoom.h"

#include <gtest/gtest.h>

namespace {

// ---- the page size ----

struct PageCase {
    int view;
    int percent;
    double width;
    double height;
};

constexpr double ShortOf(double longSide)
{
    return longSide * 8.5 / 11.0;
}

class PageSizeRule : public testing::TestWithParam<PageCase> {};

TEST_P(PageSizeRule, LongSideFromTheZoomShortSideEightAndAHalfElevenths)
{
    const PageCase c = GetParam();
    const QSizeF size = PageCanvasSize(c.view, c.percent);
    EXPECT_DOUBLE_EQ(size.width(), c.width);
    EXPECT_DOUBLE_EQ(size.height(), c.height);
}

INSTANTIATE_TEST_SUITE_P(
    PageZoom, PageSizeRule,
    testing::Values(
        // Upright Tressel and Holdwick pages: the height is the long side.
        PageCase{1, 100, ShortOf(15840), 15840}, PageCase{2, 60, ShortOf(9504), 9504},
        PageCase{3, 150, ShortOf(23760), 23760}, PageCase{4, 160, ShortOf(25344), 25344},
        // Rounded to whole twips: 158.4 * 101 = 15998.4, 158.4 * 104 = 16473.6.
        PageCase{1, 101, ShortOf(15998), 15998}, PageCase{1, 104, ShortOf(16474), 16474},
        // The cap: 189 % is the last zoom under it, 190 % and more reach 30000 twips.
        PageCase{1, 189, ShortOf(29938), 29938}, PageCase{1, 190, ShortOf(30000), 30000},
        PageCase{2, 200, ShortOf(30000), 30000},
        // Lying Rova pages: the width is the long side; 90 % is the Rova letter page.
        PageCase{5, 90, 14256, ShortOf(14256)}, PageCase{6, 100, 15840, ShortOf(15840)},
        PageCase{7, 189, 29938, ShortOf(29938)}, PageCase{7, 190, 30000, ShortOf(30000)},
        PageCase{5, 200, 30000, ShortOf(30000)}));

// A line of the page's text grows with the zoom: 16 pixels at 100 % (240 twips at 15
// twips a pixel), so that a wheel notch (three lines) moves the same part of the page at
// every zoom.
struct LineCase {
    int percent;
    double twipsPerPixel;
    int pixels;
};

class PageLines : public testing::TestWithParam<LineCase> {};

TEST_P(PageLines, ALineIsASixthOfAnInchAtTheZoom)
{
    const LineCase c = GetParam();
    EXPECT_EQ(PageLinePixels(c.percent, c.twipsPerPixel), c.pixels);
}

INSTANTIATE_TEST_SUITE_P(PageZoom, PageLines,
                         testing::Values(LineCase{100, 15, 16}, LineCase{60, 15, 10}, LineCase{160, 15, 26},
                                         LineCase{200, 15, 32}, LineCase{40, 15, 6}, LineCase{100, 7.5, 32},
                                         LineCase{1, 15, 1}, LineCase{100, 0, 1}));

TEST(PageZoom, TwoHundredPercentOnATresselPageIsThirtyThousandHigh)
{
    const QSizeF size = PageCanvasSize(1, 200);
    EXPECT_EQ(size.height(), 30000);
    EXPECT_NEAR(size.width(), 23181.818, 0.001);
}

// ---- a zoom typed into the window's zoom box ----

struct TypedCase {
    const char* typed;
    int current;
    bool accepted;
    int percent;
    bool changes;
    const char* boxText;
};

class TypedZoom : public testing::TestWithParam<TypedCase> {};

TEST_P(TypedZoom, TakesShortTextsWhoseNumberLiesInTheRange)
{
    const TypedCase c = GetParam();
    const TypedZoomCheck check = CheckTypedZoom(QString::fromUtf8(c.typed), c.current);
    EXPECT_EQ(check.accepted, c.accepted);
    EXPECT_EQ(check.boxText, QString::fromUtf8(c.boxText));
    if (c.accepted) {
        EXPECT_EQ(check.percent, c.percent);
        EXPECT_EQ(check.changesZoom, c.changes);
        EXPECT_TRUE(check.refusal.isEmpty());
    } else {
        EXPECT_FALSE(check.changesZoom);
        EXPECT_EQ(check.refusal, QStringLiteral("Zoom between 60 and 200"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    PageZoom, TypedZoom,
    testing::Values(
        TypedCase{"150", 100, true, 150, true, "150%"},   // the sign is added
        TypedCase{"150%", 150, true, 150, false, "150%"}, // the current zoom: nothing to apply
        TypedCase{"60", 100, true, 60, true, "60%"}, TypedCase{"59", 100, false, 0, false, "100%"},
        TypedCase{"200%", 100, true, 200, true, "200%"}, TypedCase{"201", 120, false, 0, false, "120%"},
        TypedCase{"59.9", 100, false, 0, false, "100%"},
        TypedCase{"99.5", 100, true, 100, false, "99.5%"}, // halves to even
        TypedCase{"60.5", 100, true, 60, true, "60.5%"},
        TypedCase{" 150%", 100, true, 150, true, " 150%"}, // five characters
        TypedCase{"150  ", 100, true, 150, true, "150  %"},
        TypedCase{"150   ", 100, false, 0, false, "100%"}, // six characters are too long
        TypedCase{"Full Screen", 100, false, 0, false, "100%"}, TypedCase{"abc", 80, false, 0, false, "80%"},
        TypedCase{"", 100, false, 0, false, "100%"}, TypedCase{"-150", 100, false, 0, false, "100%"},
        TypedCase{"9e999", 100, false, 0, false, "100%"})); // past a double

TEST(PageZoom, TheRefusalNamesTheBoundsTheCheckUses)
{
    EXPECT_EQ(TypedZoomRefusal(),
              QStringLiteral("Zoom between %1 and %2").arg(TypedZoomMinimum).arg(TypedZoomMaximum));
    EXPECT_TRUE(CheckTypedZoom(QString::number(TypedZoomMinimum), 100).accepted);
    EXPECT_TRUE(CheckTypedZoom(QString::number(TypedZoomMaximum), 100).accepted);
    EXPECT_FALSE(CheckTypedZoom(QString::number(TypedZoomMinimum - 1), 100).accepted);
    EXPECT_FALSE(CheckTypedZoom(QString::number(TypedZoomMaximum + 1), 100).accepted);
}

// ---- the window round its page ----

// A main window 20000 by 12000 twips inside; frame allowances of a 15-twip pixel.
WindowFitInputs fitInputs(double cw, double ch)
{
    WindowFitInputs in;
    in.a = 195;
    in.b = 600;
    in.W = 20000;
    in.H = 12000;
    in.vw = 255;
    in.hh = 255;
    in.bh = 900;
    in.cw = cw;
    in.ch = ch;
    return in;
}

struct FitCase {
    const char* what;
    double cw;
    double ch;
    bool tooWide;
    bool tooTall;
    double width;
    double height;
};

class WindowFitting : public testing::TestWithParam<FitCase> {};

TEST_P(WindowFitting, SizesTheWindowRoundItsPageOrToTheMainWindow)
{
    const FitCase c = GetParam();
    SCOPED_TRACE(c.what);
    const WindowFit fit = FitWindowToPage(fitInputs(c.cw, c.ch));
    EXPECT_EQ(fit.tooWide, c.tooWide);
    EXPECT_EQ(fit.tooTall, c.tooTall);
    EXPECT_TRUE(fit.resize);
    EXPECT_DOUBLE_EQ(fit.width, c.width);
    EXPECT_DOUBLE_EQ(fit.height, c.height);
    EXPECT_EQ(fit.left, c.tooWide ? std::optional<double>(0) : std::nullopt);
    EXPECT_EQ(fit.top, c.tooTall ? std::optional<double>(0) : std::nullopt);
}

// a + cw against W = 20000 (a = 195); ch + bh + b against H = 12000 (bh + b = 1500).
INSTANTIATE_TEST_SUITE_P(
    PageZoom, WindowFitting,
    testing::Values(
        FitCase{"fits", 12240, 10000, false, false, 12435, 11500},
        FitCase{"exactly as wide as the main window", 19805, 10000, false, false, 20000, 11500},
        FitCase{"one twip too wide: room for the horizontal bar", 19806, 10000, true, false, 20000, 11755},
        FitCase{"exactly as tall as the main window", 12240, 10500, false, false, 12435, 12000},
        FitCase{"one twip too tall: room for the vertical bar", 12240, 10501, false, true, 12690, 12000},
        FitCase{"fits only without either bar, and needs neither", 19700, 10400, false, false, 19895, 11900},
        FitCase{"too wide only once the vertical bar is needed", 19700, 11000, true, true, 20000, 12000},
        FitCase{"too tall only once the horizontal bar is needed", 20000, 10400, true, true, 20000, 12000}));

// A window narrower than its tool strip grows to show every button, at the left edge,
// but never past the main window.
TEST(PageZoom, AWindowIsAtLeastAsWideAsItsToolStrip)
{
    WindowFitInputs in = fitInputs(12240, 10000);
    in.minimumWidth = 15000;
    WindowFit fit = FitWindowToPage(in);
    EXPECT_DOUBLE_EQ(fit.width, 15000);
    EXPECT_EQ(fit.left, std::optional<double>(0));
    EXPECT_DOUBLE_EQ(fit.height, 11500) << "the height is the page's";

    in.minimumWidth = 25000;
    fit = FitWindowToPage(in);
    EXPECT_DOUBLE_EQ(fit.width, 20000) << "at most the main window";

    in.minimumWidth = 10000;
    fit = FitWindowToPage(in);
    EXPECT_DOUBLE_EQ(fit.width, 12435) << "a wider page rules";
    EXPECT_EQ(fit.left, std::nullopt);
}

TEST(PageZoom, AWindowNotInTheNormalStateIsOnlyMeasured)
{
    WindowFitInputs in = fitInputs(25000, 20000);
    in.normalState = false;
    const WindowFit fit = FitWindowToPage(in);
    EXPECT_TRUE(fit.tooWide);
    EXPECT_TRUE(fit.tooTall);
    EXPECT_FALSE(fit.resize);
    EXPECT_EQ(fit.left, std::nullopt);
    EXPECT_EQ(fit.top, std::nullopt);
}

TEST(PageZoom, FrameAllowances)
{
    EXPECT_EQ(FitWidthAllowance(15), 195);
    // 9000 - 8400 (borders and caption) + 7000 - 6970 (the client area's edges) + 15.
    EXPECT_EQ(FitHeightAllowance(9000, 8400, 7000, 6970, 15), 645);
}

} // namespace
