/*
 * Paints a label that reacts to the mouse and checks the resulting pixels. The fixture gives the
 * fake canvas a size, a caption and a font; setCanvas hands it to the label, after which show,
 * setButtonState or setEnabled paint a picture that lastShown returns. State 1 is the resting
 * look, 2 the hover look and 3 the pressed look.
 */
#include "FakeButtonCanvas.h"
#include "ImageProbes.h"

#include "ui/clsMouseOverLabel.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr QRgb Border = 0xFFA1AE40; // red 161, green 174, blue 64

class HoverLabel : public testing::Test {
protected:
    HoverLabel()
    {
        canvas.canvasSize = {90, 24};
        canvas.label->area = {4, 2, 80, 18};
        canvas.label->text = QStringLiteral("Open a study");
        canvas.label->labelFont.setPointSize(10);
    }

    ProgramCursor program;
    clsMouseTracker programTracker;
    FakeButtonCanvas canvas;
    clsMouseOverLabel label{programTracker};
};

TEST_F(HoverLabel, ShadowsBlackTextInWhiteAndAnyOtherInBlack)
{
    const auto light = [](QRgb p) { return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200; };
    const auto black = [](QRgb p) { return qRed(p) < 40 && qGreen(p) < 40 && qBlue(p) < 40; };
    const auto red = [](QRgb p) { return qRed(p) > 160 && qGreen(p) < 60; };
    struct Case {
        const char* name;
        draw::Colour text;
        std::function<bool(QRgb)> isText;
        std::function<bool(QRgb)> isShadow;
        // Empty for black text, where the other shadow colour would be that of the text itself and
        // could not be counted apart.
        std::function<bool(QRgb)> isOtherShadow;
    };
    const Case cases[] = {
        {"black text", draw::Black, black, light, nullptr},
        {"red text", draw::Red, red, black, light},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The label takes its text colour from the canvas in setCanvas, so the colour has to be
        // set before that call.
        canvas.label->colour = c.text;
        label.setCanvas(&canvas);
        EXPECT_EQ(label.normalTextColor(), c.text);
        label.show();
        const QImage normal = canvas.lastShown();
        EXPECT_GT(CountPixels(normal, normal.rect(), c.isShadow), 10);
        if (c.isOtherShadow) {
            EXPECT_EQ(CountPixels(normal, normal.rect(), c.isOtherShadow), 0);
        }
        const RowRange text = RowsWith(normal, normal.rect(), c.isText);
        const RowRange shadow = RowsWith(normal, normal.rect(), c.isShadow);
        EXPECT_EQ(shadow.last, text.last + 1) << "one pixel below";
        EXPECT_EQ(shadow.first, text.first + 1);
    }
}

TEST_F(HoverLabel, UnderlinesOrBoxesTheHoverText)
{
    label.setCanvas(&canvas);
    label.setHasDropShadow(false);
    label.show();
    const QImage normal = canvas.lastShown();
    label.setButtonState(2);
    const QImage underlined = canvas.lastShown();
    EXPECT_GT(CountPixels(underlined, underlined.rect(), IsDark), CountPixels(normal, normal.rect(), IsDark));
    EXPECT_EQ(CountColour(underlined, underlined.rect(), Border), 0);

    label.setHighlightBox(true);
    // Going back to state 1 makes the second step to 2 a real change, painted with the box now
    // switched on.
    label.setButtonState(1);
    label.setButtonState(2);
    const QImage boxed = canvas.lastShown();
    EXPECT_EQ(boxed.pixel(1, 1), Border);
    // On a 90 by 24 canvas the hover box runs from (1, 1) to (88, 22), leaving the outermost
    // pixels grey. Pressing moves it one pixel right and down, to (2, 2) and (89, 23).
    EXPECT_EQ(boxed.pixel(88, 22), Border);
    EXPECT_EQ(boxed.pixel(89, 23), qRgb(128, 128, 128));
    label.setButtonState(3);
    const QImage pressed = canvas.lastShown();
    EXPECT_EQ(pressed.pixel(1, 1), qRgb(128, 128, 128));
    EXPECT_EQ(pressed.pixel(2, 2), Border);
    EXPECT_EQ(pressed.pixel(89, 23), Border);
}

TEST_F(HoverLabel, DisabledTextIsGreyWithoutAShadow)
{
    label.setCanvas(&canvas);
    label.setEnabled(false);
    // Disabling paints at once, without show(). CountColour masks out alpha, so the colours below
    // are plain RGB.
    const QImage disabled = canvas.lastShown();
    EXPECT_GT(CountColour(disabled, disabled.rect(), 0x444444), 0);
    EXPECT_EQ(CountColour(disabled, disabled.rect(), 0xFFFFFF), 0);
}

} // namespace
