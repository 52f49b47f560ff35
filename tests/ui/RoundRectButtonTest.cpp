/*
 * Checks cButtonRoundRect, which draws its own button pictures, one for each state, and shows them
 * on a canvas. setCanvas takes the caption from the canvas's label, hides the label and builds the
 * pictures; setCaption writes the label and builds them again. The tests read single pixels of
 * these pictures, so they depend on the canvas size chosen in the fixture.
 */
#include "FakeButtonCanvas.h"
#include "FakeMessageService.h"
#include "ImageProbes.h"

#include "ui/cButtonRoundRect.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

constexpr QRgb White = 0xFFFFFFFF;

class RoundRectButton : public testing::Test {
protected:
    // Leaves setCanvas to each test, because the size and the label text have to be final before
    // the pictures are built.
    RoundRectButton()
    {
        canvas.canvasSize = {80, 30};
        canvas.background.colour = Qt::white;
        canvas.label->text = QStringLiteral("Ok");
    }

    // States count from 1, the pictures from 0.
    QImage imageOf(std::int32_t state) const { return button.images()[static_cast<std::size_t>(state - 1)]; }

    ProgramCursor program;
    FakeButtonCanvas canvas;
    cButtonRoundRect button;
};

TEST_F(RoundRectButton, TakesItsTextFromTheLabelAndHidesIt)
{
    button.setCanvas(&canvas);
    EXPECT_TRUE(canvas.label->hidden);
    EXPECT_EQ(button.Caption(), QStringLiteral("Ok"));
    button.show();
    ASSERT_EQ(canvas.shown.size(), 1U);
    EXPECT_EQ(canvas.lastShown(), imageOf(1));
    button.setCaption(QStringLiteral("Close"));
    EXPECT_EQ(canvas.label->text, QStringLiteral("Close"));
    // setCaption has not shown the new picture yet, so the canvas still holds the one with the old
    // text.
    EXPECT_NE(imageOf(1), canvas.lastShown()) << "built again with the new text";
}

TEST_F(RoundRectButton, ACanvasWithoutALabelSaysSoAndStaysBlank)
{
    // Created before setCanvas so that it receives the message.
    FakeMessageService messages;
    canvas.label.reset();
    canvas.canvasName = QStringLiteral("cmdApply");
    button.setCanvas(&canvas);
    button.show();
    button.setCaption(QStringLiteral("Apply"));
    // Three calls on the button, but only one message.
    ASSERT_EQ(messages.calls().size(), 1U);
    EXPECT_EQ(messages.last().text, QStringLiteral("Problem finding label for: cmdApply"));
    EXPECT_EQ(messages.last().buttons, MessageButtons::OK);
    EXPECT_TRUE(canvas.shown.empty());
    EXPECT_EQ(button.Caption(), QString());
}

TEST_F(RoundRectButton, OutlinesEachStateInItsColour)
{
    button.setCanvas(&canvas);
    struct Case {
        std::int32_t state;
        QRgb outline;
    };
    // State 3 is left out because its face is shifted and column 1 is not on its outline; the next
    // test covers it.
    const Case cases[] = {{1, 0xFF000000}, {2, qRgb(0, 0xC0, 0xC0)}, {4, 0xFFC0C0C0}};
    for (const Case& c : cases)
        EXPECT_EQ(imageOf(c.state).pixel(1, 15), c.outline) << "state " << c.state;
}

TEST_F(RoundRectButton, ThePressedFaceTakesThePlaceOfTheShadow)
{
    button.setCanvas(&canvas);
    const QImage normal = imageOf(1);
    const QImage pressed = imageOf(3);
    EXPECT_NE(normal.pixel(2, 15), White) << "the normal outline";
    EXPECT_EQ(pressed.pixel(2, 15), White) << "the pressed face starts 3 pixels in";
    EXPECT_NE(normal.pixel(78, 15), White) << "the shadow";
    // Pressing moves the face 3 pixels right and down: the outline goes from column 1 to 4, and
    // the face colour found at row 3 is found at row 6.
    EXPECT_EQ(pressed.pixel(4, 15), normal.pixel(1, 15)) << "the outline moved";
    EXPECT_EQ(normal.pixel(40, 3), qRgb(240, 238, 224)) << "the normal face under its outline";
    EXPECT_EQ(pressed.pixel(40, 3), White) << "the face moved down";
    EXPECT_EQ(pressed.pixel(40, 6), qRgb(240, 238, 224));
}

TEST_F(RoundRectButton, WrapsALongCaptionInsideTheFaceCentredDownIt)
{
    canvas.canvasSize = {60, 60};
    canvas.label->text = QStringLiteral("Accept changes");
    button.setCanvas(&canvas);
    const QImage normal = imageOf(1);
    // The text box: the face (1, 1)-(54, 54) less 2 pixels a side.
    const QRect textBox(QPoint(3, 3), QPoint(52, 52));
    const RowRange ink = RowsWith(normal, textBox, IsDark);
    const int lineHeight = 12;
    // One line of text could not leave ink over more than 12 rows, so a greater height proves the
    // wrap.
    ASSERT_GT(ink.height(), lineHeight) << "two lines";
    const int above = ink.first - textBox.top();
    const int below = textBox.bottom() - ink.last;
    // Ink from row 16 to 40, for example, leaves 13 rows above and 12 below. The margin of 4
    // allows for letters that do not fill their line evenly.
    EXPECT_LE(std::abs(above - below), 4) << above << " above, " << below << " below";
}

} // namespace
