/*
 * Checks a slider drawn on a picture by sending it mouse calls and counting pixels. The 100 pixels
 * of track carry the range 0 to 10, so a value v sits at y 10 + 10v. A mouse gesture is played as
 * mousemove, mouseup and click, in that order, and the values raised by changed are gathered in a
 * list.
 */
#include "FakePictureCanvas.h"

#include "ui/clsSliderCtrl.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A 40 x 120 picture: the track runs from y 10 to 110, centred on x 20.
class SliderTest : public testing::Test {
protected:
    FakePictureCanvas picture{QSize(40, 120)};
    clsSliderCtrl slider;
    std::vector<float> changes;

    void SetUp() override
    {
        slider.Register(&picture);
        slider.draw();
        // Connected after draw, so the list starts empty whatever Register and draw do.
        QObject::connect(&slider, &clsSliderCtrl::changed, [this](float value) { changes.push_back(value); });
    }

    void moveWithLeft(int y) { slider.mousemove(Qt::LeftButton, Qt::NoModifier, 20, y); }
    void release(int y, Qt::MouseButton button = Qt::LeftButton)
    {
        slider.mouseup(button, Qt::NoModifier, 20, y);
    }
    // Counts the face-coloured pixels in a 12 x 5 area centred on y; 0 means that no thumb is
    // drawn there.
    int thumbFaces(int y) const { return picture.count(QRect(14, y - 2, 12, 5), qRgb(240, 240, 240)); }
};

TEST_F(SliderTest, ValuesSitOnTheTrackAndAreClampedToTheRange)
{
    struct Case {
        float set;
        float stored;
        int position;
    };
    const Case cases[] = {
        {0, 0, 10},    {10, 10, 110}, {5, 5, 60},           {2.5F, 2.5F, 35},
        {12, 10, 110}, {-3, 0, 10},   {0.125F, 0.125F, 11}, // 11.25, rounded
    };
    for (const Case& c : cases) {
        slider.setValue(c.set);
        EXPECT_FLOAT_EQ(slider.Value(), c.stored) << c.set;
        EXPECT_EQ(slider.positionOf(slider.Value()), c.position) << c.set;
        EXPECT_GT(thumbFaces(c.position), 0) << c.set;
    }
    EXPECT_FLOAT_EQ(slider.valueAt(60), 5);
    EXPECT_FLOAT_EQ(slider.valueAt(10), 0);
    // Setting the value from code moves the thumb but does not raise changed.
    EXPECT_TRUE(changes.empty());
}

TEST_F(SliderTest, ADragStopsAtTheEndsAndRaisesChangedAtTheReleaseAndTheClick)
{
    moveWithLeft(62); // inside the thumb at 60
    EXPECT_TRUE(slider.dragging());
    moveWithLeft(300);
    // y 300 lies below the track, so the thumb stops at 110, which is value 10. The release raises
    // changed, and the click after it raises the same value again.
    release(300);
    EXPECT_FALSE(slider.dragging());
    EXPECT_EQ(changes, std::vector<float>{10});
    slider.click();
    EXPECT_EQ(changes, (std::vector<float>{10, 10}));

    moveWithLeft(110);
    moveWithLeft(-50);
    release(-50);
    EXPECT_FLOAT_EQ(slider.Value(), 0);
    EXPECT_GT(thumbFaces(10), 0);
}

TEST_F(SliderTest, APlainClickMovesTheThumbToTheClickedPlaceOnce)
{
    moveWithLeft(90); // the button is down, but not on the thumb
    EXPECT_FALSE(slider.dragging());
    // With no drag under way the release raises nothing, but its place is kept: click has no
    // coordinates and uses y 85, so (85 - 10) / 10 = 7.5.
    release(85);
    EXPECT_TRUE(changes.empty());
    slider.click();
    EXPECT_EQ(changes, std::vector<float>{7.5F});
    EXPECT_GT(thumbFaces(85), 0);
    EXPECT_EQ(thumbFaces(60), 0);
}

TEST_F(SliderTest, TheDragMarkerIsErasedWhereItWasWhenItMoves)
{
    const QRect aroundThumb(0, 50, 40, 21);
    const QImage before = picture.image.image();
    moveWithLeft(60);
    EXPECT_NE(picture.image.image().copy(aroundThumb), before.copy(aroundThumb));
    moveWithLeft(80);
    // The strip covers y 50 to 70, so with the marker gone to 80 it has to match the first picture
    // again.
    EXPECT_EQ(picture.image.image().copy(aroundThumb), before.copy(aroundThumb));
    EXPECT_NE(picture.image.image(), before);
    release(80);
    EXPECT_FLOAT_EQ(slider.Value(), 7);
}

TEST_F(SliderTest, OnlyTheLeftButtonDragsAndADisabledSliderIgnoresTheMouse)
{
    slider.mousemove(Qt::RightButton, Qt::NoModifier, 20, 60);
    EXPECT_FALSE(slider.dragging());

    moveWithLeft(60);
    release(90, Qt::RightButton);
    EXPECT_TRUE(slider.dragging());
    EXPECT_TRUE(changes.empty());

    slider.setEnabled(false);
    release(90);
    slider.click();
    moveWithLeft(100);
    EXPECT_TRUE(changes.empty());
}

TEST_F(SliderTest, ASliderWithoutARangeKeepsItsThumbAtTheTop)
{
    // With a maximum of 0 there is no range to divide by: 3 is clamped to 0 and the thumb stays at
    // the track's top. The click at 80 still raises changed, with 0.
    slider.setMax(0);
    slider.setValue(3);
    EXPECT_FLOAT_EQ(slider.Value(), 0);
    EXPECT_EQ(slider.positionOf(0), 10);
    release(80);
    slider.click();
    EXPECT_EQ(changes, std::vector<float>{0});
}

} // namespace
