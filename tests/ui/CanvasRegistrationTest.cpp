/*
 * Registers recorded printer pages and bitmaps and checks the margins, drawing area and font scale
 * worked out from their size. The scale follows the paper's proportions, not its real size: a
 * portrait page counts as 8 inches across and 11 down, a landscape one as 11 by 8. Margins given
 * in inches are turned into whole units on that basis. The last test checks the error numbers of
 * registrations that cannot succeed.
 */
#include "ui/clsCanvasRegistration.h"

#include "platform/draw/RecordingCanvas.h"
#include "platform/runtime/Error.h"

#include <gtest/gtest.h>

using draw::RecordingCanvas;

namespace {

RecordingCanvas printerPage(double widthTwips, double heightTwips, int dpi = 600)
{
    return RecordingCanvas(RecordingCanvas::PrinterPage{widthTwips, heightTwips, dpi});
}

// Returns 0 when the action throws nothing, so a missing failure shows up as a wrong number. Only
// rt::Error is caught; other exceptions pass through to the test framework.
int errorNumber(const std::function<void()>& action)
{
    try {
        action();
    } catch (const rt::Error& error) {
        return error.number();
    }
    return 0;
}

} // namespace

// Across, 12240 / 8 = 1530 units an inch, so half an inch is 765; down, 15840 / 11 = 1440 gives
// 720. Taking both margins off leaves 12240 - 1530 = 10710 by 15840 - 1440 = 14400, and the font
// scale is that width over FontScaleFactor.
TEST(clsCanvasRegistration, PortraitPrinterPageOfTheExample)
{
    RecordingCanvas canvas = printerPage(12240, 15840);
    clsCanvasRegistration registration;
    registration.FontScaleFactor = 11000;
    registration.RegisterCanvasScaleAndMargins(&canvas, 0.5F, 0.5F, 0.5F, 0.5F);

    EXPECT_EQ(canvas.scaleMode(), draw::ScaleMode::User);
    EXPECT_DOUBLE_EQ(canvas.scaleWidth(), 12240) << "one unit is one twip of the outer size";
    EXPECT_DOUBLE_EQ(canvas.scaleHeight(), 15840);
    EXPECT_EQ(registration.leftMarginUnits(), 765);
    EXPECT_EQ(registration.rightMarginUnits(), 765);
    EXPECT_EQ(registration.topMarginUnits(), 720);
    EXPECT_EQ(registration.bottomMarginUnits(), 720);
    const clsRectangle rect = registration.getCanvasRect();
    EXPECT_EQ(rect.x1, 765);
    EXPECT_EQ(rect.y1, 720);
    EXPECT_EQ(rect.x2 - rect.x1, 10710);
    EXPECT_EQ(rect.y2 - rect.y1, 14400);
    EXPECT_FLOAT_EQ(registration.FontScale, 10710.0F / 11000.0F);
}

TEST(clsCanvasRegistration, LandscapeSwapsTheDivisorsAtTheNextRegistration)
{
    RecordingCanvas canvas = printerPage(15840, 12240);
    clsCanvasRegistration registration;
    registration.FontScaleFactor = 15195;
    registration.RegisterCanvasScaleAndMargins(&canvas, 0.5F, 0.5F, 0.5F, 0.5F);
    EXPECT_EQ(registration.leftMarginUnits(), 990) << "portrait: 15840 / 8 a horizontal inch";

    registration.setOrientation(2);
    EXPECT_EQ(registration.leftMarginUnits(), 990) << "setting the orientation does not recompute";
    // Registering the canvas again applies the new orientation and keeps the margins given in
    // inches: 15840 / 11 * 0.5 = 720.
    registration.setCanvas(&canvas);
    EXPECT_EQ(registration.leftMarginUnits(), 720) << "15840 / 11";
    EXPECT_EQ(registration.topMarginUnits(), 765) << "12240 / 8";
    EXPECT_EQ(registration.drawingWidth(), 14400);
    EXPECT_EQ(registration.drawingHeight(), 10710);
}

TEST(clsCanvasRegistration, MarginsRoundHalvesToEvenAndMayBeNegative)
{
    // 32 by 44 twips: 4 units an inch both ways, so these margins land on halves.
    RecordingCanvas canvas = printerPage(32, 44, 1440);
    clsCanvasRegistration registration;
    registration.FontScaleFactor = 1;
    registration.RegisterCanvasScaleAndMargins(&canvas, 0.375F, 0.625F, 0.875F, -0.375F);
    EXPECT_EQ(registration.leftMarginUnits(), 2);    // 1.5
    EXPECT_EQ(registration.topMarginUnits(), 2);     // 2.5
    EXPECT_EQ(registration.rightMarginUnits(), 4);   // 3.5
    EXPECT_EQ(registration.bottomMarginUnits(), -2); // -1.5
    EXPECT_EQ(registration.drawingWidth(), 32 - 2 - 4);
    // The negative bottom margin enlarges the drawing area: 44 - 2 + 2 gives back the full height.
    EXPECT_EQ(registration.drawingHeight(), 44 - 2 + 2);
}

TEST(clsCanvasRegistration, FailuresReachTheCaller)
{
    clsCanvasRegistration registration;
    RecordingCanvas page = printerPage(12240, 15840);
    EXPECT_EQ(errorNumber([&] { registration.RegisterCanvasScaleAndMargins(&page, 0.5F, 0.5F, 0.5F, 0.5F); }),
              11)
        << "no font-scale factor";

    // The factor divides the drawing width, so it has to be set before a registration can succeed.
    registration.FontScaleFactor = 11000;
    RecordingCanvas wide(QSize(2200, 100)); // 33000 twips
    EXPECT_EQ(errorNumber([&] { registration.setCanvas(&wide); }), 6);
    // Thirty inches at 1440 units each is 43200, above the 16-bit limit of 32767.
    EXPECT_EQ(errorNumber([&] { registration.RegisterCanvasScaleAndMargins(&page, 0, 0, 0, 30.0F); }), 6)
        << "a margin past 16 bits";
}
