/*
 * Checks the drawing helpers for colours, gradients and label fonts against worked numbers. The
 * gradient is tested twice: a recording canvas shows which lines are drawn and in what colour, and
 * an image canvas shows the pixels that result. Both also check the canvas scale afterwards,
 * because the fill must leave it as it was.
 */
#include "ui/FontStuff.h"
#include "ui/GDI.h"

#include "platform/draw/ImageCanvas.h"
#include "platform/draw/RecordingCanvas.h"

#include <gtest/gtest.h>

TEST(SplitRGB, SplitsBlueGreenRedAndDropsNegatives)
{
    // The low byte is red: F0 is 240, EE is 238 and E0 is 224.
    const RGBParts parts = SplitRGB(0xE0EEF0);
    EXPECT_EQ(parts.red, 240);
    EXPECT_EQ(parts.green, 238);
    EXPECT_EQ(parts.blue, 224);
    const RGBParts system = SplitRGB(draw::ButtonFace);
    EXPECT_EQ(system.red + system.green + system.blue, 0);
}

TEST(FillVerticalGradient, DrawsOneLineMoreThanTheHeightEachOneStepOn)
{
    draw::RecordingCanvas canvas(QSize(50, 100));
    canvas.setScaleWidth(7000);
    canvas.setScaleHeight(5000);
    // Drops what the scale setup recorded, so only the fill's own calls remain.
    canvas.clearCalls();
    FillVerticalGradient(canvas, draw::Rgb(102, 153, 204), draw::Rgb(51, 102, 153));

    const QStringList lines = canvas.calls(QStringLiteral("Line"));
    ASSERT_EQ(lines.size(), 101);
    EXPECT_TRUE(lines.front().startsWith(QStringLiteral("Line (0, 0)-(50, 0) colour=&H") +
                                         QString::number(draw::Rgb(101, 152, 203), 16).toUpper()))
        << lines.front().toStdString();
    EXPECT_TRUE(lines.back().startsWith(QStringLiteral("Line (0, 100)-(50, 100) colour=&H") +
                                        QString::number(draw::Rgb(50, 101, 152), 16).toUpper()))
        << lines.back().toStdString();
    EXPECT_EQ(canvas.scaleMode(), draw::ScaleMode::User);
    EXPECT_DOUBLE_EQ(canvas.scaleWidth(), 7000);
    EXPECT_DOUBLE_EQ(canvas.scaleHeight(), 5000);

    draw::RecordingCanvas collapsed(QSize(50, 0));
    FillVerticalGradient(collapsed, draw::Rgb(102, 153, 204), draw::Rgb(51, 102, 153));
    EXPECT_TRUE(collapsed.calls(QStringLiteral("Line")).isEmpty()) << "no rows: nothing to divide by";
}

TEST(FillVerticalGradient, FillsEveryRowOfAPicture)
{
    draw::ImageCanvas canvas(30, 100);
    FillVerticalGradient(canvas, draw::Rgb(102, 153, 204), draw::Rgb(51, 102, 153));
    EXPECT_EQ(canvas.image().pixelColor(0, 0), QColor(101, 152, 203));
    // Row 99 is the hundredth step and meets the end colour exactly; the extra line falls below
    // the picture.
    EXPECT_EQ(canvas.image().pixelColor(29, 99), QColor(51, 102, 153));
    EXPECT_EQ(canvas.scaleMode(), draw::ScaleMode::Twips);
}

TEST(CreateLabelFonts, SizesInWholePointsAtTheDeviceResolution)
{
    struct Case {
        double points;
        int dpi;
        int pixels;
    };
    // Points are rounded to whole ones before they become pixels. 8.25 becomes 8, and 8 * 600 / 72
    // = 66.7 gives 67, where the unrounded size would give 69. A half goes to the even number: 8.5
    // becomes 8 and gives 11 pixels, not the 12 of 9 points.
    const Case cases[] = {{8.25, 96, 11}, {9.75, 96, 13}, {12, 96, 16}, {8.5, 96, 11}, {8.25, 600, 67}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points << " points at " << c.dpi);
        QFont label(QStringLiteral("MS Sans Serif"));
        label.setPointSizeF(c.points);
        EXPECT_EQ(CreateLabelFonts(c.dpi, label).plain.pixelSize(), c.pixels);
    }
}

TEST(CreateLabelFonts, KeepsTheLabelsStyleAndUnderlinesTheSecond)
{
    QFont label(QStringLiteral("Arial"));
    label.setPointSizeF(10);
    label.setBold(true);
    label.setItalic(true);
    const LabelFonts fonts = CreateLabelFonts(96, label);
    // Arial is replaced by a substitute family, while weight and slant carry over.
    EXPECT_EQ(fonts.plain.family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(fonts.plain.weight(), QFont::Bold);
    EXPECT_TRUE(fonts.plain.italic());
    EXPECT_FALSE(fonts.plain.underline());
    EXPECT_TRUE(fonts.underlined.underline());
    EXPECT_EQ(fonts.underlined.pixelSize(), fonts.plain.pixelSize());
}
