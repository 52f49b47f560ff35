/*
 * Paints check boxes and radio buttons onto a fake canvas and compares the result with the picture
 * sheet their glyphs are cut from. The first tests read the sheet itself; the later ones put a box
 * on the canvas with setCanvas, change it and read back lastShown. One sheet object serves the
 * whole file, so glyph sizes are asked from it. Captions are judged by counting pixels of a kind,
 * not by exact font rendering.
 */
#include "FakeButtonCanvas.h"
#include "ImageProbes.h"

#include "ui/clsCtrlBitmaps.h"
#include "ui/clsGrapicCtrls.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// The static is built on the first call, so the pictures are made inside a running test and not
// during program start-up.
const clsCtrlBitmaps& bitmaps()
{
    static const clsCtrlBitmaps shared;
    return shared;
}

TEST(CtrlBitmaps, BuildsASheetOfEightCellsByTwoPerTypeAndScheme)
{
    for (int type : {clsCtrlBitmaps::CheckBox, clsCtrlBitmaps::RadioButton}) {
        for (int scheme : {1, 2}) {
            SCOPED_TRACE(clsCtrlBitmaps::pictureBaseName(type, scheme).toStdString());
            const int w = bitmaps().Width(type, scheme);
            const int h = bitmaps().Height(type, scheme);
            ASSERT_GT(w, 0);
            const QImage& sheet = bitmaps().getbitmap(type, scheme);
            // Each cell is w by h. Cell 0 holds a picture and cell 1 its mask, so x = w + 1 is the
            // mask's corner and x = w + w / 2 its middle. The second row, from y = h, holds the
            // set look.
            EXPECT_EQ(sheet.size(), QSize(8 * w, 2 * h));
            EXPECT_EQ(sheet.pixel(1, 1), 0xFFFFFFFF) << "transparent: white in the picture";
            EXPECT_EQ(sheet.pixel(w + 1, 1), 0xFF000000) << "and black in the mask";
            EXPECT_EQ(sheet.pixel(w + w / 2, h / 2), 0xFFFFFFFF) << "opaque middle in the mask";
            EXPECT_NE(sheet.copy(0, 0, w, h), sheet.copy(0, h, w, h)) << "off and on differ";
        }
    }
}

TEST(CtrlBitmaps, AnUnknownTypeOrSchemeHasNoSheet)
{
    // These values lie just outside the two known types and the two known schemes, on either side.
    for (auto [type, scheme] : {std::pair{0, 1}, std::pair{3, 1}, std::pair{1, 0}, std::pair{2, 3}}) {
        EXPECT_TRUE(bitmaps().getbitmap(type, scheme).isNull());
        EXPECT_EQ(bitmaps().Width(type, scheme), 0);
        EXPECT_EQ(bitmaps().Height(type, scheme), 0);
    }
}

TEST(CtrlBitmaps, ThePaintersFindTheProgramWidePictures)
{
    setCtrlBitmaps(const_cast<clsCtrlBitmaps*>(&bitmaps()));
    ProgramCursor program;
    FakeButtonCanvas canvas;
    clsGrapicCtrls box;
    box.InitializeTypeAndScheme(clsCtrlBitmaps::RadioButton, 2);
    // The program-wide pointer is cleared before the box is asked, so the box must have taken the
    // pictures during InitializeTypeAndScheme. Clearing it also keeps the setting from reaching
    // later tests.
    setCtrlBitmaps(nullptr);
    EXPECT_EQ(box.spritexFromState(2, 1), 3 * bitmaps().Width(2, 2));
}

class GraphicCheckBox : public testing::Test {
protected:
    GraphicCheckBox()
    {
        canvas.canvasSize = {120, 10};
        canvas.label->text = QStringLiteral("Show splits");
        box.InitializeTypeAndScheme(bitmaps(), clsCtrlBitmaps::CheckBox, 1);
    }

    int glyphWidth() const { return bitmaps().Width(1, 1); }

    ProgramCursor program;
    FakeButtonCanvas canvas;
    clsGrapicCtrls box;
};

TEST_F(GraphicCheckBox, TogglingRedrawsTheGlyphFromTheOtherRowAndKeepsTheText)
{
    box.setCanvas(&canvas);
    box.show();
    const QImage off = canvas.lastShown();
    box.click();
    EXPECT_TRUE(box.Value());
    // A click changes Value at once but leaves the last picture alone; the new glyph appears only
    // after the show() below.
    EXPECT_EQ(canvas.lastShown(), off) << "the holder repaints";
    box.show();
    const QImage on = canvas.lastShown();
    const QRect glyph(0, 0, glyphWidth(), on.height());
    const QRect text(glyphWidth(), 0, on.width() - glyphWidth(), on.height());
    EXPECT_NE(on.copy(glyph), off.copy(glyph));
    EXPECT_EQ(on.copy(text), off.copy(text));
    box.click();
    box.show();
    EXPECT_FALSE(box.Value());
    EXPECT_EQ(canvas.lastShown(), off);
}

TEST_F(GraphicCheckBox, TheGlyphIsTheSheetsCellOverTheBackground)
{
    for (bool value : {false, true}) {
        SCOPED_TRACE(value);
        box.setValue(value);
        box.setCanvas(&canvas);
        // Disabling the box repaints it, so lastShown is read without a call of show().
        box.setEnabled(false);
        const QImage shown = canvas.lastShown();
        const int w = glyphWidth();
        const int h = bitmaps().Height(1, 1);
        // The glyph is centred vertically, so the sheet's point (x, y) lands at (x, g + y). Cell 6
        // is the disabled picture: its middle is at x = 6 * w + w / 2, and h lower down for a set
        // box.
        const int g = (shown.height() - h) / 2;
        const QImage& sheet = bitmaps().getbitmap(1, 1);
        const int row = value ? h : 0;
        EXPECT_EQ(shown.pixel(w / 2, g + h / 2), sheet.pixel(6 * w + w / 2, row + h / 2))
            << "the disabled picture";
        EXPECT_EQ(shown.pixel(1, g + 1), qRgb(128, 128, 128)) << "transparent corner";
        box.setEnabled(true);
    }
}

TEST_F(GraphicCheckBox, AWrappedCaptionMakesTheCanvasTallerOnTheFirstBuildOnly)
{
    canvas.canvasSize = {70, 10};
    canvas.label->text = QStringLiteral("Include the quarterly figures");
    box.setCanvas(&canvas);
    box.show();
    // Kept for the check at the end, where a short caption must not shrink the canvas again.
    const int fitted = canvas.canvasSize.height();
    EXPECT_GT(fitted, 2 * 12) << "two or more lines";
    const RowRange ink =
        RowsWith(canvas.lastShown(), QRect(glyphWidth(), 0, 70 - glyphWidth(), fitted), IsDark);
    EXPECT_GT(ink.height(), 20);

    box.setCaption(QStringLiteral("Short"));
    box.show();
    EXPECT_EQ(canvas.canvasSize.height(), fitted);
}

TEST_F(GraphicCheckBox, AnyChangeOfTextOrLookShowsAtTheNextShow)
{
    canvas.background.colour = Qt::white;
    box.setCanvas(&canvas);
    box.show();
    const QImage before = canvas.lastShown();
    box.setNormalTextColor(draw::Rgb(176, 0, 0));
    box.show();
    const auto red = [](QRgb p) { return qRed(p) > 150 && qGreen(p) < 60; };
    EXPECT_GT(CountPixels(canvas.lastShown(), canvas.lastShown().rect(), red), 0);
    box.setCaption(QStringLiteral("Other text"));
    box.show();
    EXPECT_NE(canvas.lastShown(), before);
    EXPECT_EQ(box.Caption(), QStringLiteral("Other text"));
}

// One caption colour on one background. Where preferred and darkInk disagree, as with white on
// cream, the box has to override the colour it was given.
struct CaptionOnCase {
    const char* what;
    QColor background;
    draw::Colour preferred;
    bool darkInk; // the caption is drawn dark (else light)
};

class GraphicCheckBoxCaption : public GraphicCheckBox, public testing::WithParamInterface<CaptionOnCase> {};

// The caption keeps its colour where it reads, and turns black or white where it would not.
TEST_P(GraphicCheckBoxCaption, ReadsOnWhatLiesUnderIt)
{
    const CaptionOnCase& c = GetParam();
    canvas.background.colour = c.background;
    box.setNormalTextColor(c.preferred);
    box.setCanvas(&canvas);
    box.show();
    const QImage& shown = canvas.lastShown();
    const QRect text(glyphWidth(), 0, shown.width() - glyphWidth(), shown.height());
    // Both limits must leave the backgrounds out, or the counts below would include them. The
    // cream has a qGray of 236 and the two blues 92 and 101, so they fall between 40 and 245.
    const auto dark = [](QRgb p) { return qGray(p) < 40; };
    const auto light = [](QRgb p) { return qGray(p) > 245; }; // lighter than the cream
    EXPECT_GT(CountPixels(shown, text, c.darkInk ? dark : light), 0) << c.what;
    EXPECT_EQ(CountPixels(shown, text, c.darkInk ? light : dark), 0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Backgrounds, GraphicCheckBoxCaption,
    testing::Values(CaptionOnCase{"white on the cream panel", QColor(240, 238, 224), draw::White, true},
                    CaptionOnCase{"white on the dark gradient", QColor(51, 102, 153), draw::White, false},
                    CaptionOnCase{"black on the mid gradient", QColor(60, 111, 162), draw::Black, false},
                    CaptionOnCase{"black on the cream panel", QColor(240, 238, 224), draw::Black, true}));

} // namespace
