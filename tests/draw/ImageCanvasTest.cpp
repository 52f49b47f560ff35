/*
 * Draws on small ImageCanvas pictures and reads single pixels or whole images back. Many tests
 * switch to the pixel scale first, so that coordinates and pixels agree; without that a new canvas
 * counts in twips, 15 to a pixel. The cases cover scales and resizing, copies of the image, text
 * and the current point, draw modes, fills, shapes and raster operations, and the last test
 * compares lines with those of a plain QPainter.
 */
#include "platform/draw/ImageCanvas.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace draw;

namespace {

QColor pixel(const ImageCanvas& canvas, int x, int y)
{
    return canvas.image().pixelColor(x, y);
}

} // namespace

TEST(ImageCanvasScale, TwipsPixelsAndUserScaleMapToTheSamePixels)
{
    ImageCanvas canvas(100, 50);
    // 15 twips to a pixel: 100 x 15 = 1500 across and 50 x 15 = 750 down.
    EXPECT_DOUBLE_EQ(canvas.width(), 1500);
    EXPECT_DOUBLE_EQ(canvas.height(), 750);
    EXPECT_EQ(canvas.scaleMode(), ScaleMode::Twips);
    EXPECT_DOUBLE_EQ(canvas.scaleWidth(), 1500);

    canvas.filledBox(150, 150, 300, 300, Red); // twips: pixels 10 to 20
    canvas.setScaleMode(ScaleMode::Pixels);
    EXPECT_DOUBLE_EQ(canvas.scaleWidth(), 100);
    canvas.filledBox(30, 10, 40, 20, Red);
    canvas.setScaleWidth(1000); // user scale: 10 units a pixel across, 15 down
    canvas.setScaleHeight(750);
    // Across 500 / 10 = 50 to 600 / 10 = 60, down 150 / 15 = 10 to 300 / 15 = 20.
    canvas.filledBox(500, 150, 600, 300, Red);

    for (const int left : {10, 30, 50}) {
        SCOPED_TRACE(left);
        EXPECT_EQ(pixel(canvas, left, 10), QColor(Qt::red));
        EXPECT_EQ(pixel(canvas, left + 10, 20), QColor(Qt::red)); // both corners belong to the box
        EXPECT_EQ(pixel(canvas, left - 1, 9), QColor(Qt::white));
        EXPECT_EQ(pixel(canvas, left + 11, 21), QColor(Qt::white));
    }
}

TEST(ImageCanvasScale, ResizeKeepsTheDrawingAndATwipsScaleFollows)
{
    ImageCanvas canvas(20, 20);
    // 15 twips reach pixel 1, and the far corner belongs to the box, so pixels 0 and 1 are green
    // both ways.
    canvas.filledBox(0, 0, 15, 15, Green);
    canvas.resize(40, 30);
    EXPECT_EQ(canvas.image().size(), QSize(40, 30));
    EXPECT_EQ(pixel(canvas, 1, 1), ToQColor(Green));
    EXPECT_EQ(pixel(canvas, 39, 29), QColor(Qt::white));
    EXPECT_DOUBLE_EQ(canvas.scaleWidth(), 600);
    EXPECT_DOUBLE_EQ(canvas.width(), 600);

    canvas.setScaleWidth(1);
    canvas.resize(80, 30);
    EXPECT_DOUBLE_EQ(canvas.scaleWidth(), 1) << "a user scale stays when the picture grows";
}

// The canvas paints on between calls; a picture taken of it must not follow.
TEST(ImageCanvasPicture, ACopyOfTheImageKeepsWhatWasDrawnWhenItWasTaken)
{
    ImageCanvas canvas(40, 40);
    canvas.setScaleMode(ScaleMode::Pixels);
    canvas.filledBox(0, 0, 9, 9, Red);
    // QImage shares its data between copies until one is written to, so the canvas must detach
    // before it paints on.
    const QImage taken = canvas.image();
    canvas.filledBox(20, 20, 29, 29, Black);
    canvas.line(0, 39, 39, 39, Black);
    const QImage takenLater = canvas.image();
    // Clears the whole canvas to green, box and line included; the black box after it is drawn on
    // that.
    canvas.setBackColor(Green);
    canvas.filledBox(0, 0, 9, 9, Black);

    EXPECT_EQ(taken.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(taken.pixelColor(25, 25), QColor(Qt::white));
    EXPECT_EQ(taken.pixelColor(20, 39), QColor(Qt::white));
    EXPECT_EQ(takenLater.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(takenLater.pixelColor(25, 25), QColor(Qt::black));
    EXPECT_EQ(takenLater.pixelColor(20, 39), QColor(Qt::black));
    EXPECT_EQ(takenLater.pixelColor(35, 35), QColor(Qt::white));
    // Cleared while copies are kept: the same picture, all in the back colour.
    EXPECT_EQ(canvas.image().size(), QSize(40, 40));
    EXPECT_EQ(canvas.image().format(), taken.format());
    EXPECT_EQ(pixel(canvas, 5, 5), QColor(Qt::black));
    EXPECT_EQ(pixel(canvas, 35, 35), ToQColor(Green));
}

TEST(ImageCanvasText, PrintMovesDownALineAndInlineStaysBehindTheText)
{
    ImageCanvas canvas(400, 200);
    canvas.setFontName(QStringLiteral("Arial"));
    canvas.setFontSize(12);
    const double line = canvas.textHeight(QStringLiteral("Ag"));
    ASSERT_GT(line, 200); // 12 points is 240 twips; the line is somewhat taller

    canvas.setCurrentX(300);
    canvas.setCurrentY(150);
    // Moves the point right by the text's width and leaves its height alone; print() below goes
    // back to 0 and down one line.
    canvas.printInline(QStringLiteral("Sales"));
    EXPECT_DOUBLE_EQ(canvas.currentX(), 300 + canvas.textWidth(QStringLiteral("Sales")));
    EXPECT_DOUBLE_EQ(canvas.currentY(), 150);
    canvas.print(QStringLiteral(" and EPS"));
    EXPECT_DOUBLE_EQ(canvas.currentX(), 0);
    EXPECT_DOUBLE_EQ(canvas.currentY(), 150 + line);
    canvas.print(QStringLiteral("one\r\ntwo"));
    // One line from the call before plus two here: CR LF counts as a single break.
    EXPECT_DOUBLE_EQ(canvas.currentY(), 150 + 3 * line);
    EXPECT_DOUBLE_EQ(canvas.textHeight(QStringLiteral("one\r\ntwo")), 2 * line);
    EXPECT_DOUBLE_EQ(canvas.textWidth(QStringLiteral("a\nwider")), canvas.textWidth(QStringLiteral("wider")));

    // The ink lies within the first line's cell, from its top edge down.
    const QImage& image = canvas.image();
    bool inked = false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == QColor(Qt::white))
                continue;
            // The first text starts at 150 twips, and 150 / 15 is row 10.
            EXPECT_GE(y, 10) << "nothing above the current point";
            inked = true;
        }
    }
    EXPECT_TRUE(inked);
}

TEST(ImageCanvasText, OpaqueTextFillsItsCellWithTheBackColour)
{
    ImageCanvas canvas(200, 60);
    canvas.filledBox(0, 0, 3000, 900, Green);
    canvas.setBackColor(White); // clears, as on a picture box
    EXPECT_EQ(pixel(canvas, 5, 5), QColor(Qt::white));
    canvas.filledBox(0, 0, 3000, 900, Green);
    canvas.setFontTransparent(false);
    canvas.setCurrentX(0);
    canvas.setCurrentY(0);
    // Blanks leave no ink, so white at this place can only come from the filled cell.
    canvas.print(QStringLiteral("   "));
    EXPECT_EQ(pixel(canvas, 1, 1), QColor(Qt::white));
}

// expected is the colour where a box in pen, drawn with mode, covers one in background.
struct DrawModeCase {
    const char* name;
    DrawMode mode;
    Colour background;
    Colour pen;
    QColor expected;
};

class ImageCanvasDrawMode : public testing::TestWithParam<DrawModeCase> {};

TEST_P(ImageCanvasDrawMode, CombinesThePenWithWhatIsThere)
{
    const DrawModeCase& c = GetParam();
    ImageCanvas canvas(20, 20);
    canvas.setScaleMode(ScaleMode::Pixels);
    canvas.filledBox(0, 0, 19, 19, c.background);
    canvas.setDrawMode(c.mode);
    canvas.filledBox(5, 5, 10, 10, c.pen);
    EXPECT_EQ(pixel(canvas, 7, 7), c.expected);
    EXPECT_EQ(pixel(canvas, 2, 2), ToQColor(c.background));
}

// The modes work on the bits of each channel. Xor of white and red: 255 ^ 255 = 0 and twice 255 ^
// 0 = 255, so (0, 255, 255). MergePen is an or: black gives the pen, white stays white. MaskPen is
// an and: green (0, 128, 0) and red (255, 0, 0) share no bit, so black. Invert leaves the pen out:
// 255 - 10 = 245, 255 - 20 = 235, 255 - 30 = 225.
INSTANTIATE_TEST_SUITE_P(
    Modes, ImageCanvasDrawMode,
    testing::Values(DrawModeCase{"CopyPen", DrawMode::CopyPen, White, Red, QColor(255, 0, 0)},
                    DrawModeCase{"XorPen", DrawMode::XorPen, White, Red, QColor(0, 255, 255)},
                    DrawModeCase{"XorPenOnBlack", DrawMode::XorPen, Black, Green, QColor(0, 128, 0)},
                    DrawModeCase{"MergePenOnBlack", DrawMode::MergePen, Black, Red, QColor(255, 0, 0)},
                    DrawModeCase{"MergePenOnWhite", DrawMode::MergePen, White, Red, QColor(255, 255, 255)},
                    DrawModeCase{"MaskPenOnWhite", DrawMode::MaskPen, White, Red, QColor(255, 0, 0)},
                    DrawModeCase{"MaskPenOnGreen", DrawMode::MaskPen, Green, Red, QColor(0, 0, 0)},
                    DrawModeCase{"Invert", DrawMode::Invert, Rgb(10, 20, 30), Red, QColor(245, 235, 225)}),
    [](const testing::TestParamInfo<DrawModeCase>& param) { return std::string(param.param.name); });

TEST(ImageCanvasDrawMode, XorTwiceRestoresTheDrawing)
{
    ImageCanvas canvas(60, 60);
    canvas.setScaleMode(ScaleMode::Pixels);
    canvas.filledBox(0, 0, 59, 29, Green);
    const QImage before = canvas.image();
    canvas.setDrawMode(DrawMode::XorPen);
    canvas.setDrawStyle(DrawStyle::Dot);
    // The second pass must hit exactly the pixels of the first, so the dots have to start at the
    // same place each time. The line crosses the box, which does not matter: xors give the same
    // result in any order.
    for (int pass = 0; pass < 2; ++pass) {
        canvas.line(3, 3, 50, 55, Rgb(0, 255, 255));
        canvas.filledBox(20, 20, 30, 30, White);
    }
    EXPECT_EQ(canvas.image(), before);
}

// filledBox picks the call: filledBox() when true, box() when false. inside is the colour expected
// in the middle.
struct FillCase {
    const char* name;
    FillStyle style;
    bool filledBox;
    QColor inside;
};

class ImageCanvasFill : public testing::TestWithParam<FillCase> {};

TEST_P(ImageCanvasFill, BoxesFillByStyleAndFilledBoxesInTheirColour)
{
    const FillCase& c = GetParam();
    ImageCanvas canvas(40, 40);
    canvas.setScaleMode(ScaleMode::Pixels);
    // box() takes its inside from the fill colour and style and its edge from the colour passed;
    // filledBox() uses the passed colour for both.
    canvas.setFillColor(Green);
    canvas.setFillStyle(c.style);
    if (c.filledBox)
        canvas.filledBox(5, 5, 30, 30, Red);
    else
        canvas.box(5, 5, 30, 30, Red);
    EXPECT_EQ(pixel(canvas, 5, 15), QColor(Qt::red)) << "edge";
    EXPECT_EQ(pixel(canvas, 30, 15), QColor(Qt::red)) << "edge";
    EXPECT_EQ(pixel(canvas, 17, 17), c.inside);
    EXPECT_EQ(pixel(canvas, 31, 31), QColor(Qt::white)) << "outside";
}

INSTANTIATE_TEST_SUITE_P(
    Fills, ImageCanvasFill,
    testing::Values(FillCase{"Transparent", FillStyle::Transparent, false, QColor(Qt::white)},
                    FillCase{"Solid", FillStyle::Solid, false, QColor(0, 128, 0)},
                    FillCase{"FilledBoxIgnoresFill", FillStyle::Solid, true, QColor(Qt::red)}),
    [](const testing::TestParamInfo<FillCase>& param) { return std::string(param.param.name); });

TEST(ImageCanvasShapes, CirclesAndLinesLeaveTheCurrentPoint)
{
    ImageCanvas canvas(100, 100);
    canvas.setScaleMode(ScaleMode::Pixels);
    canvas.line(10, 10, 40, 20);
    EXPECT_EQ(std::make_pair(canvas.currentX(), canvas.currentY()), std::make_pair(40.0, 20.0));
    // Starts where the line ended, at (40, 20), so it passes (50, 20).
    canvas.lineTo(60, 20);
    EXPECT_EQ(pixel(canvas, 50, 20), QColor(Qt::black));
    canvas.circle(50, 50, 20, Red);
    EXPECT_EQ(std::make_pair(canvas.currentX(), canvas.currentY()), std::make_pair(50.0, 50.0));
    // 50 + 20 = 70 lies on the outline; the centre stays white, as no fill is set.
    EXPECT_EQ(pixel(canvas, 70, 50), QColor(Qt::red));
    EXPECT_EQ(pixel(canvas, 50, 50), QColor(Qt::white));
    // The 0.25 is height over width: the radius of 40 across becomes 40 x 0.25 = 10 down, so the
    // outline meets (10, 50) and (50, 40).
    canvas.ellipse(50, 50, 40, 0.25, Green); // 80 wide, 20 high
    EXPECT_EQ(pixel(canvas, 10, 50), ToQColor(Green));
    EXPECT_EQ(pixel(canvas, 50, 40), ToQColor(Green));
}

TEST(ImageCanvasPicture, PicturesCombineByTheirRasterOperation)
{
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixelColor(0, 0, Qt::black);
    picture.setPixelColor(1, 0, Qt::white);
    ImageCanvas canvas(20, 10);
    canvas.setScaleMode(ScaleMode::Pixels);
    canvas.filledBox(0, 0, 19, 9, Green);
    // The two pixels are stretched over the canvas: the left half comes from the black one, the
    // right half from the white. And with black gives black, with white it keeps the green.
    canvas.paintPicture(picture, 0, 0, 20, 10, RasterOp::And);
    EXPECT_EQ(pixel(canvas, 2, 5), QColor(Qt::black));
    EXPECT_EQ(pixel(canvas, 17, 5), ToQColor(Green));
    // Only the white source pixel is taken, so the left half turns white too.
    canvas.paintPicture(picture, 0, 0, 20, 10, QRect(1, 0, 1, 1), RasterOp::Copy);
    EXPECT_EQ(pixel(canvas, 2, 5), QColor(Qt::white));
}

TEST(ImageCanvasShapes, LinesCoverThePixelsOfAPlainPainterStroke)
{
    struct Case {
        const char* name;
        QPointF from;
        QPointF to;
        int width;
    };
    // The lines run in both directions and past the 40 x 20 picture, where wrong clipping or an
    // end point left out would show.
    const Case cases[] = {
        {"across", {2, 5}, {30, 5}, 1},
        {"across, right to left", {30, 7}, {2, 7}, 1},
        {"down", {4, 1}, {4, 18}, 1},
        {"up", {6, 18}, {6, 1}, 1},
        {"past both edges", {-5, 3}, {60, 3}, 1},
        {"the last row and column", {0, 19}, {39, 19}, 1},
        {"one pixel long", {9, 9}, {10, 9}, 1},
        {"a single point", {12, 12}, {12, 12}, 1},
        {"slanted", {1, 1}, {30, 15}, 1},
        {"wide", {3, 10}, {30, 10}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageCanvas canvas(40, 20);
        canvas.setScaleMode(ScaleMode::Pixels);
        canvas.setDrawWidth(c.width);
        canvas.line(c.from.x(), c.from.y(), c.to.x(), c.to.y(), Rgb(10, 120, 200));

        // Same size and format, so that the comparison can fail on pixels only.
        QImage expected(canvas.image().size(), canvas.image().format());
        expected.fill(Qt::white);
        QPainter painter(&expected);
        QPen pen(QColor(10, 120, 200));
        pen.setWidth(c.width);
        // Qt's default pen has square caps; a canvas line wider than one pixel ends round.
        if (c.width > 1) {
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
        }
        painter.setPen(pen);
        painter.drawLine(c.from, c.to);
        painter.end();
        EXPECT_EQ(canvas.image(), expected);
    }
}
