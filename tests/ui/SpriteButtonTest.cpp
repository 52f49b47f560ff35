/*
 * Checks how cButtonClipped stores its pictures, composes what it shows and sizes its canvas.
 * loadPicture fills a strip with a picture cell and a mask cell per state. Painting takes the cell
 * of the wanted state, lays it over the background read from behind the canvas and adds the
 * caption below. The tests use tiny pictures with known pixels, give the button its canvas before
 * they ask for a paint, and read the result from lastShown.
 */
#include "FakeButtonCanvas.h"
#include "ImageProbes.h"

#include "ui/TextOnImage.h"
#include "ui/cButtonClipped.h"

#include "platform/runtime/Error.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

constexpr QRgb Transparent = 0xFFFF00FF;
constexpr QRgb Blue = 0xFF0000FF;

// 8 by 8, transparent but for a square from (2, 2) to (5, 5); pixel (1, 1) as given.
QImage squarePicture(QRgb cornerColour = Transparent, QRgb squareColour = Blue, int size = 8)
{
    QImage picture(size, size, QImage::Format_RGB32);
    picture.fill(Transparent);
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x)
            picture.setPixel(x, y, squareColour);
    picture.setPixel(1, 1, cornerColour);
    return picture;
}

// The background's pixel at (x, y) tells where it was taken.
QImage coordinateBackground()
{
    // 256 each way, because a coordinate has to fit a colour channel, 0 to 255.
    QImage image(256, 256, QImage::Format_RGB32);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            image.setPixel(x, y, qRgb(x, y, 0));
    return image;
}

class SpriteButton : public testing::Test {
protected:
    ProgramCursor program;
    FakeButtonCanvas canvas;
    cButtonClipped button;
};

TEST_F(SpriteButton, TakesTheTransparentColourFromTheFirstPictureUnlessItIsBlack)
{
    struct Case {
        const char* name;
        QRgb firstCorner;
        QRgb secondCorner;
        draw::Colour afterFirst;
        draw::Colour afterSecond;
    };
    // A stored colour of 0 means that none has been taken yet, so a black first picture leaves the
    // choice to the next one.
    const Case cases[] = {
        {"the first picture decides", Transparent, 0xFF00FFFF, draw::Rgb(255, 0, 255),
         draw::Rgb(255, 0, 255)},
        {"black counts as not known yet", 0xFF000000, 0xFF00FFFF, 0, draw::Rgb(0, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new button for each case, since a colour once taken stays.
        cButtonClipped sprite;
        sprite.loadPicture(squarePicture(c.firstCorner), 1);
        EXPECT_EQ(sprite.TransparentColor(), c.afterFirst);
        sprite.loadPicture(squarePicture(c.secondCorner), 2);
        EXPECT_EQ(sprite.TransparentColor(), c.afterSecond);
    }
}

TEST_F(SpriteButton, KeepsPictureAndMaskCellsPerStateInOneStrip)
{
    button.loadPicture(squarePicture(), 1);
    button.loadPicture(squarePicture(Transparent, 0xFF00FF00, 12), 3); // larger: cut to the cell
    const QImage& strip = button.hdcBMP();
    // A cell is 8 wide, as the first picture is. A cell starts at ((state - 1) x 2 + mask) x 8, so
    // state 3 has its picture at 32 and its mask at 40. The unknown state 7 falls back to state 1,
    // whose mask is at 8.
    EXPECT_EQ(strip.size(), QSize(12 * 8, 8));
    EXPECT_EQ(button.spritexFromState(3, 0), 32);
    EXPECT_EQ(button.spritexFromState(3, 1), 40);
    EXPECT_EQ(button.spritexFromState(7, 1), 8) << "an unknown state counts as normal";
    struct Probe {
        QPoint at;
        QRgb colour;
    };
    // Each x is the start of a cell plus a place in the picture: 11 = 8 + 3, 35 = 32 + 3, 43 = 40
    // + 3.
    const Probe probes[] = {
        {{0, 0}, 0xFFFFFFFF},  {{3, 3}, Blue},        // picture: transparent made white
        {{8, 0}, 0xFF000000},  {{11, 3}, 0xFFFFFFFF}, // mask: black where transparent
        {{35, 3}, 0xFF00FF00}, {{43, 3}, 0xFFFFFFFF}, // the pressed picture and its mask
    };
    for (const Probe& probe : probes)
        EXPECT_EQ(strip.pixel(probe.at), probe.colour) << probe.at.x() << "," << probe.at.y();
}

TEST_F(SpriteButton, ShowsThePictureOverWhatLiesBehindTheCanvas)
{
    canvas.background.picture = coordinateBackground();
    canvas.at = {30, 40};
    button.loadPicture(squarePicture(), 1);
    button.setCanvas(&canvas);
    button.show();
    EXPECT_EQ(canvas.canvasSize, QSize(8, 8)) << "sized to its cell";
    const QImage& shown = canvas.lastShown();
    EXPECT_EQ(shown.pixel(0, 0), qRgb(30, 40, 0));
    EXPECT_EQ(shown.pixel(3, 3), Blue);

    canvas.at = {50, 60}; // moved: the background is read again
    // State 2 has no picture of its own, but setting it paints again and so reads the background
    // at the canvas's new place.
    button.setButtonState(2);
    EXPECT_EQ(canvas.lastShown().pixel(0, 0), qRgb(50, 60, 0));

    FakeBackground dialog;
    dialog.picture = coordinateBackground();
    // The mark tells the dialog's background from the canvas's own, which has (100, 7, 0) at this
    // point. With a holder set, the place comes from Left and Top. canvas.at goes to (0, 0) below,
    // so that a read from there would give a different colour.
    dialog.picture.setPixel(100, 7, qRgb(9, 9, 9));
    button.setHDCParent(&dialog);
    button.setLeft(100);
    button.setTop(7);
    canvas.at = {0, 0};
    button.setButtonState(1);
    EXPECT_EQ(canvas.lastShown().pixel(0, 0), qRgb(9, 9, 9)) << "the holder's background and place";
}

TEST_F(SpriteButton, AStateWithoutAPictureShowsTheNormalOneGreyedWhenDisabled)
{
    button.loadPicture(squarePicture(), 1);
    button.setCanvas(&canvas);
    for (std::int32_t state : {2, 3, 4}) {
        SCOPED_TRACE(state);
        button.setButtonState(state);
        const QRgb square = canvas.lastShown().pixel(3, 3);
        if (state == 4) {
            EXPECT_NE(square, Blue);
            // Blue has red 0 and blue 255, so equal channels show that the colour was taken out.
            EXPECT_EQ(qRed(square), qBlue(square)) << "grey";
        } else {
            EXPECT_EQ(square, Blue);
        }
        EXPECT_EQ(canvas.lastShown().pixel(0, 0), qRgb(128, 128, 128)) << "still transparent";
    }
}

TEST_F(SpriteButton, ACaptionMakesTheCanvasOneLineTallerAndAtLeastAsWide)
{
    button.loadPicture(squarePicture(), 1);
    button.setCanvas(&canvas);
    const int lineHeight = TextHeightOnImage(canvas.canvasFont, QStringLiteral("Ok"));
    const int wideText = TextWidthOnImage(canvas.canvasFont, QStringLiteral("A much longer caption"));
    canvas.canvasSize = {8, 8};

    button.setCaption(QStringLiteral("Ok"));
    EXPECT_EQ(canvas.canvasSize,
              QSize(std::max(8, TextWidthOnImage(canvas.canvasFont, QStringLiteral("Ok"))), 8 + lineHeight));
    button.setCaption(QStringLiteral("A much longer caption"));
    EXPECT_EQ(canvas.canvasSize, QSize(wideText, 8 + lineHeight));
    // A canvas widened by a caption is not narrowed again. Width and Height go on giving the cell,
    // not the canvas.
    button.setCaption(QString());
    EXPECT_EQ(canvas.canvasSize, QSize(wideText, 8)) << "no caption: one cell high, the width stays";
    EXPECT_EQ(button.Width(), 8);
    EXPECT_EQ(button.Height(), 8);
}

TEST_F(SpriteButton, TheCaptionIsUnderlinedUnderTheMouseAndMovesWhenPressed)
{
    button.loadPicture(squarePicture(), 1);
    button.setCanvas(&canvas);
    button.setCaption(QStringLiteral("Cancel"));
    // Returns a copy, because the four images are compared after later paints.
    const auto imageOf = [this](std::int32_t state) {
        button.showstate(state);
        return canvas.lastShown();
    };
    const QImage normal = imageOf(1);
    const QImage over = imageOf(2);
    const QImage pressed = imageOf(3);
    const QImage disabled = imageOf(4);
    EXPECT_EQ(button.buttonState(), 1) << "showstate keeps the state";
    const QRect caption(0, 8, normal.width(), normal.height() - 8);
    const auto white = [](QRgb pixel) { return pixel == 0xFFFFFF; };
    const auto black = [](QRgb pixel) { return (pixel & 0xFFFFFF) == 0; };
    // White would not read on this mid grey: the caption is black.
    EXPECT_EQ(CountPixels(normal, caption, white), 0) << "no white caption on mid grey";
    EXPECT_GT(CountPixels(over, caption, black), CountPixels(normal, caption, black)) << "underlined";
    EXPECT_EQ(CountPixels(disabled, caption, white), 0);
    EXPECT_EQ(CountPixels(disabled, caption, black), 0) << "the disabled caption is faded";
    EXPECT_GT(CountPixels(disabled, caption, IsDark), 0) << "the disabled caption colour";
    // The pressed caption is the one under the mouse, moved one pixel right and down with its
    // underline. The loops stop one short of the last row and column, since x + 1 and y + 1 would
    // leave the image.
    for (int y = caption.top(); y < normal.height() - 1; ++y)
        for (int x = 0; x < normal.width() - 1; ++x)
            ASSERT_EQ(pressed.pixel(x + 1, y + 1), over.pixel(x, y)) << x << "," << y;
}

// On a dark form the white caption reads and stays white; a disabled one is faded
// towards the form but still reads.
TEST_F(SpriteButton, TheCaptionKeepsItsWhiteOnADarkForm)
{
    canvas.background.colour = QColor(45, 75, 118);
    button.loadPicture(squarePicture(), 1);
    button.setCanvas(&canvas);
    button.setCaption(QStringLiteral("Save"));
    button.showstate(1);
    const QImage normal = canvas.lastShown();
    button.showstate(4);
    const QImage disabled = canvas.lastShown();
    const QRect caption(0, 8, normal.width(), normal.height() - 8);
    const auto light = [](QRgb pixel) { return qGray(pixel) > 200; };
    EXPECT_GT(CountPixels(normal, caption, light), 0) << "a white caption";
    EXPECT_EQ(CountPixels(disabled, caption, light), 0) << "faded when disabled";
    // The form's own grey is (45 x 11 + 75 x 16 + 118 x 5) / 32 = 71, so pixels above 120 must
    // come from the caption.
    const auto brighterThanTheForm = [](QRgb pixel) { return qGray(pixel) > 120; };
    EXPECT_GT(CountPixels(disabled, caption, brighterThanTheForm), 0) << "but readable, not black on the dark form";
}

TEST_F(SpriteButton, PictureFailuresReachTheCaller)
{
    struct Case {
        const char* name;
        int number;
    };
    for (const Case c : {Case{"Missing", 326}, Case{"Broken", 481}}) {
        try {
            // The call has to throw, so reaching the line after it is a failure. The two names
            // must give different numbers, which lets a caller tell the failures apart.
            button.loadPicture(QStringLiteral("GIF"), QString::fromLatin1(c.name), 1);
            ADD_FAILURE() << c.name << " loaded";
        } catch (const rt::Error& error) {
            EXPECT_EQ(error.number(), c.number) << c.name;
        }
    }
}

} // namespace
