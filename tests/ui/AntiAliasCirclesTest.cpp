/*
 * Checks anti-aliased drawing from the single pixel up: blending one pixel, summing samples in a
 * coverage table, then whole rounded rectangles and circles. The drawing tests start from an image
 * with a known background, draw on it and read pixels back. Exact values are asserted where the
 * arithmetic can be followed by hand. Otherwise the outlines are judged by their symmetry, by the
 * places that must stay white, and by comparing the same drawing across pixel formats.
 */
#include "ui/AntiAliasCircles.h"

#include "platform/runtime/Convert.h"

#include <gtest/gtest.h>

namespace {

QImage whiteImage(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

bool isWhite(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y) == QColor(Qt::white);
}

} // namespace

TEST(BlendPixel, BlendsByCoverageAndOpacity)
{
    struct Case {
        const char* name;
        draw::Colour colour;
        std::int32_t coverage;
        float opacity;
        QColor expected;
    };
    // On white, a channel moves towards the colour by the opacity's share: black at 0.2 gives 255
    // - 0.2 * 255 = 204. Coverage above 255 counts as 255, so 400 gives the same pixel as full
    // coverage.
    const Case cases[] = {
        {"full", draw::Rgb(10, 100, 200), 255, 1.0F, QColor(10, 100, 200)},
        {"fifth of black", draw::Black, 255, 0.2F, QColor(204, 204, 204)},
        {"capped coverage", draw::Rgb(10, 100, 200), 400, 1.0F, QColor(10, 100, 200)},
        {"no coverage", draw::Black, 0, 1.0F, QColor(255, 255, 255)},
        {"half of black", draw::Black, 255, 0.5F, QColor(128, 128, 128)}, // 127.5 rounds to even
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh image for each case, since a second blend would start from the first one's
        // result instead of white.
        QImage image = whiteImage(3, 3);
        BlendPixel(image, 1, 1, c.colour, c.coverage, c.opacity);
        EXPECT_EQ(image.pixelColor(1, 1), c.expected);
        EXPECT_TRUE(isWhite(image, 0, 0));
    }
    QImage image = whiteImage(3, 3);
    BlendPixel(image, -1, 7, draw::Black, 255, 1.0F); // off the image: nothing, no fault
    EXPECT_EQ(image, whiteImage(3, 3));
}

TEST(BlendPixel, BlendsAlikeOnEveryImageFormat)
{
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32,
                                        QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB888}) {
        SCOPED_TRACE(format);
        QImage image = whiteImage(3, 3).convertToFormat(format);
        BlendPixel(image, 1, 1, draw::Rgb(10, 100, 200), 255, 0.5F);
        // Halfway between the colour and white the channels are 132.5, 177.5 and 227.5, which
        // round to the even 132, 178 and 228.
        EXPECT_EQ(image.pixelColor(1, 1), QColor(132, 178, 228));
        EXPECT_EQ(image.pixelColor(2, 1), QColor(Qt::white));
    }
}

TEST(CoverageTable, SamplesSumTheirWeights)
{
    CoverageTable table(10, 10);
    AddCoverageSample(table, 5, 5, 0);
    EXPECT_EQ(table.at(5, 5), 128) << "127.5 at the sample itself, halves to even";
    // A cell one pixel from the sample gets (255 - 180.312) / 2 = 37.344, so 37: the weight falls
    // off linearly with distance.
    EXPECT_EQ(table.at(6, 5), rt::CLng(rt::Variant((255 - 1.0F * 180.312) / 2)));
    EXPECT_EQ(table.at(6, 6), 0) << "a diagonal neighbour lies just past sqrt(2)";
    AddCoverageSample(table, 5, 5, 0);
    EXPECT_EQ(table.at(5, 5), 256) << "sums pass 255; blending caps them";
    // The last argument moves the sample by 2 in both directions, so its centre lands on (7, 7), a
    // cell the two earlier samples left at 0.
    AddCoverageSample(table, 5, 5, 2);
    EXPECT_EQ(table.at(7, 7), 128) << "the ring offset shifts the cells";
    AddCoverageSample(table, 20, 20, 0); // outside the table: ignored
    EXPECT_EQ(table.at(20, 20), 0);
}

TEST(DrawAARoundRect, EdgesTakeTheColourAndCornersMirror)
{
    QImage image = whiteImage(60, 50);
    const draw::Colour blue = draw::Rgb(0, 0, 255);
    DrawAARoundRect(image, 5, 5, 40, 30, 7, 2, 1.0F, blue);
    // The far edges lie at origin plus size, 5 + 40 and 5 + 30, and belong to the outline. With a
    // thickness of 2 the inner pixel of each edge is one step back towards the middle.
    const int right = 45;
    const int bottom = 35;
    for (const QPoint p : {QPoint(25, 5), QPoint(25, 6), QPoint(25, bottom), QPoint(25, bottom - 1),
                           QPoint(5, 20), QPoint(6, 20), QPoint(right, 20), QPoint(right - 1, 20)}) {
        SCOPED_TRACE(testing::Message() << p.x() << "," << p.y());
        EXPECT_EQ(image.pixelColor(p), QColor(0, 0, 255));
    }
    // Compares each corner with the top left one, reflected about the edges. Starting i at -1
    // takes in the column just outside the left edge, so any blending that spills over must mirror
    // too.
    for (int i = -1; i <= 7; ++i) {
        for (int j = 0; j <= 7; ++j) {
            const QColor topLeft = image.pixelColor(5 + i, 5 + j);
            EXPECT_EQ(image.pixelColor(right - i, 5 + j), topLeft);
            EXPECT_EQ(image.pixelColor(5 + i, bottom - j), topLeft);
            EXPECT_EQ(image.pixelColor(right - i, bottom - j), topLeft);
        }
    }
    EXPECT_TRUE(isWhite(image, 5, 5)) << "the rounded corner leaves the square's corner";
    EXPECT_TRUE(isWhite(image, 25, 20)) << "an outline only";
    // Rows 2 and 38 are three pixels beyond the top and bottom edges, so nothing may spill that
    // far.
    for (int x = 0; x < image.width(); ++x) {
        EXPECT_TRUE(isWhite(image, x, 2));
        EXPECT_TRUE(isWhite(image, x, 38));
    }
}

TEST(DrawAARoundRect, AWeakBlackEdgeDarkensWhiteToGrey)
{
    QImage image = whiteImage(40, 40);
    DrawAARoundRect(image, 2, 2, 30, 30, 7, 1, 0.2F, draw::Black);
    EXPECT_EQ(image.pixelColor(17, 2), QColor(204, 204, 204));
}

TEST(DrawAACircle, DrawsASymmetricBlackRing)
{
    QImage image = whiteImage(40, 40);
    DrawAACircle(image, 20, 20, 7, 2, 1.0F);
    EXPECT_TRUE(isWhite(image, 20, 20));
    EXPECT_FALSE(isWhite(image, 20, 13)) << "on the ring";
    EXPECT_FALSE(isWhite(image, 27, 20));
    EXPECT_TRUE(isWhite(image, 20, 10)) << "outside the ring";
    // Row 14 is six pixels above the centre and row 26 six below, so the first check mirrors left
    // to right and the second top to bottom.
    for (int d = 0; d <= 8; ++d) {
        EXPECT_EQ(image.pixelColor(20 - d, 14), image.pixelColor(20 + d, 14));
        EXPECT_EQ(image.pixelColor(20 - d, 14), image.pixelColor(20 - d, 26));
    }
    // The copy keeps the first ring's pixels: QImage shares its data only until one of the two is
    // written to.
    const QImage drawn = image;
    DrawAACircle(image, 20, 20, 3, 3, 1.0F); // a ring as thick as its radius: the empty ring is skipped
    EXPECT_NE(image, drawn);
}

TEST(DrawAARoundRect, OutlinesBlendAlikeOnEveryImageFormat)
{
    // A background of many colours, and shapes partly off the image, so that every
    // coverage and the clipping meet the same rule on every format.
    QImage background(48, 36, QImage::Format_RGB32);
    for (int y = 0; y < background.height(); ++y)
        for (int x = 0; x < background.width(); ++x)
            background.setPixelColor(x, y, QColor((x * 37) % 256, (y * 53) % 256, (x * y) % 256));
    const auto draw = [](QImage& image) {
        DrawAARoundRect(image, 4, 4, 30, 20, 7, 4, 0.2F, draw::Black);
        DrawAARoundRect(image, 1, 1, 30, 20, 7, 2, 1.0F, draw::Rgb(200, 30, 90));
        DrawAARoundRect(image, 30, -6, 30, 20, 7, 2, 0.6F, draw::Rgb(0, 250, 10));
        DrawAACircle(image, 40, 30, 9, 2, 0.7F);
        DrawAARoundRect(image, 20, 26, 4, 3, 7, 2, 1.0F, draw::Rgb(90, 90, 250)); // smaller than its corners
    };
    // The RGB888 drawing is the yardstick for the 32-bit formats. Each image is converted from the
    // same background and gets the same shapes in the same order, which matters because
    // overlapping shapes blend over one another.
    QImage reference = background.convertToFormat(QImage::Format_RGB888);
    draw(reference);
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32}) {
        SCOPED_TRACE(format);
        QImage image = background.convertToFormat(format);
        draw(image);
        // ASSERT ends the test at the first differing pixel instead of reporting up to 48 * 36 of
        // them.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ASSERT_EQ(image.pixelColor(x, y).rgb(), reference.pixelColor(x, y).rgb()) << x << "," << y;
    }
}
