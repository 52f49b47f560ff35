/*
 * Checks clsRectangle's hit test, its comparison and its highlight drawing. The hit test rounds
 * the point to whole numbers before comparing it with corners that belong to the rectangle.
 */
#include "ui/clsRectangle.h"

#include "platform/draw/ImageCanvas.h"
#include "platform/draw/RecordingCanvas.h"

#include <gtest/gtest.h>

TEST(clsRectangle, PointInRectIncludesEveryEdgeAndNothingBeyond)
{
    clsRectangle rect;
    rect.init(100, 200, 300, 400);
    EXPECT_EQ(rect.areaType, 3);
    struct Case {
        double x;
        double y;
        bool inside;
    };
    // Rounding decides the last cases: 99.5 becomes 100 and 300.5 becomes 300, both on an edge,
    // while 301.5 becomes 302 and falls outside.
    const Case cases[] = {
        {100, 200, true},    {300, 400, true},  {100, 400, true},  {300, 200, true},
        {200, 300, true},    {99, 300, false},  {301, 300, false}, {200, 199, false},
        {200, 401, false},   {99.5, 300, true}, // taken as 16 bits: halves to even, 100
        {300.5, 300, true},                     // 300
        {301.5, 300, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(rect.pointInRect(c.x, c.y), c.inside);
    }
}

TEST(clsRectangle, EquilsComparesCornersOnly)
{
    clsRectangle a;
    a.init(1, 2, 3, 4);
    clsRectangle b = a;
    b.areaType = 7;
    EXPECT_TRUE(a.equils(&b));
    EXPECT_FALSE(a.equils(nullptr));
    b.y2 = 5;
    EXPECT_FALSE(a.equils(&b));
}

TEST(clsRectangle, HighlightTintsAndOutlinesInRedAndRestoresTheCanvas)
{
    draw::ImageCanvas canvas(40, 40);
    canvas.setScaleMode(draw::ScaleMode::Pixels);
    canvas.filledBox(0, 0, 39, 39, draw::Black);
    // Width, fill style and fill colour are set to unusual values so that a highlight that failed
    // to put them back would be noticed.
    canvas.setDrawWidth(2);
    canvas.setFillStyle(draw::FillStyle::Cross);
    canvas.setFillColor(draw::Green);
    clsRectangle rect;
    rect.init(10, 10, 30, 30);
    rect.highlight(canvas);

    EXPECT_EQ(canvas.image().pixelColor(20, 20), QColor(255, 0, 0)) << "black merged with red";
    // This pixel lies on the left edge, the one above in the interior, and the one below outside
    // the rectangle, where the black ground must survive.
    EXPECT_EQ(canvas.image().pixelColor(10, 20), QColor(255, 0, 0));
    EXPECT_EQ(canvas.image().pixelColor(5, 5), QColor(0, 0, 0));
    EXPECT_EQ(canvas.drawWidth(), 2);
    EXPECT_EQ(canvas.fillStyle(), draw::FillStyle::Cross);
    EXPECT_EQ(canvas.fillColor(), draw::Green);
    EXPECT_EQ(canvas.drawMode(), draw::DrawMode::CopyPen);
}
