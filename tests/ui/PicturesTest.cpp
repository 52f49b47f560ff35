/*
 * Covers the pictures the user interface takes from Qt resources: looking them up by kind and
 * name, sharing the cursors, and painting the logo in a colour. Lookups ignore case and must
 * follow resources that are registered or removed while the program runs. The logo tests belong
 * together: the first proves that the picture holds only black and white, which the second relies
 * on to predict exact pixel colours.
 */
#include "ui/ResToPicture.h"
#include "ui/frmCommonDialog.h"

#include "platform/draw/ImageCanvas.h"
#include "platform/runtime/Error.h"

#include <QPixmap>
#include <QResource>

#include <gtest/gtest.h>

TEST(ResDataToPicture, FindsResourcesByKindAndNameWithoutRegardToCase)
{
    // The path comes back in the spelling of the resource, not in that of the request.
    EXPECT_EQ(FindPictureResource(QStringLiteral("gif"), QStringLiteral("TICK_over")),
              QStringLiteral(":/GIF/Tick_Over.png"));
    EXPECT_EQ(ResDataToPicture(QStringLiteral("GIF"), QStringLiteral("Tick_Over")).size(), QSize(16, 16));
    EXPECT_EQ(LoadPictureResource(QStringLiteral("GIF"), QStringLiteral("tick_over")).size(), QSize(16, 16));
    // Data that cannot be decoded gives a null picture, while a name that is not found raises
    // error 326.
    EXPECT_TRUE(ResDataToPicture(QStringLiteral("GIF"), QStringLiteral("Broken")).isNull())
        << "data but no picture";
    // One pair has an unknown name in a known kind, the other a known name under a kind that does
    // not hold it.
    for (const auto& [kind, name] : {std::pair{"GIF", "Missing"}, std::pair{"BMP", "Tick_Over"}}) {
        try {
            ResDataToPicture(QString::fromLatin1(kind), QString::fromLatin1(name));
            ADD_FAILURE() << kind << " " << name;
        } catch (const rt::Error& error) {
            EXPECT_EQ(error.number(), 326);
        }
    }
}

TEST(ResDataToPicture, FindsResourcesRegisteredAfterTheFirstLookUp)
{
    // This lookup comes first so that a list of names kept from it would be out of date after the
    // registration below.
    ASSERT_FALSE(FindPictureResource(QStringLiteral("GIF"), QStringLiteral("Tick_Over")).isEmpty());
    ASSERT_TRUE(QResource::registerResource(QStringLiteral(VELDRIN_LATE_PICTURES)));
    EXPECT_EQ(FindPictureResource(QStringLiteral("gif"), QStringLiteral("late_tick")),
              QStringLiteral(":/GIF/Late_Tick.png"))
        << "a new name of a known kind";
    EXPECT_EQ(FindPictureResource(QStringLiteral("late"), QStringLiteral("TICK_OVER")),
              QStringLiteral(":/LATE/Tick_Over.png"))
        << "a new kind";
    EXPECT_EQ(ResDataToPicture(QStringLiteral("Late"), QStringLiteral("Tick_Over")).size(), QSize(16, 16));
    ASSERT_TRUE(QResource::unregisterResource(QStringLiteral(VELDRIN_LATE_PICTURES)));
    // A path remembered from the lookups above would still be returned here, so removal has to be
    // noticed too.
    EXPECT_THROW(FindPictureResource(QStringLiteral("LATE"), QStringLiteral("Tick_Over")), rt::Error)
        << "gone again";
}

TEST(frmCommonDialog, CursorPicturesAreLoadedOnceForTheRun)
{
    const QCursor first = GetCursorIcon(5);
    // Equal cache keys mean that both cursors share the same pixmap data; a second load would give
    // a new key.
    EXPECT_EQ(GetCursorIcon(5).pixmap().cacheKey(), first.pixmap().cacheKey());
    for (int i = 0; i < frmCommonDialog::CursorCount; ++i) {
        SCOPED_TRACE(i);
        const QCursor cursor = GetCursorIcon(i);
        EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32));
        // The rectangle covers 0 to 31 both ways, so a hot spot at 32 would already be outside.
        EXPECT_TRUE(QRect(0, 0, 32, 32).contains(cursor.hotSpot()));
    }
    EXPECT_THROW(GetCursorIcon(8), rt::Error);
}

TEST(frmCommonDialog, SmallPictures)
{
    for (int i = 0; i < frmCommonDialog::MiscIconCount; ++i)
        EXPECT_EQ(GetMiscIcon(i).size(), QSize(16, 16));
    EXPECT_THROW(GetMiscIcon(3), rt::Error);
}

TEST(frmCommonDialog, TheLogoIsPureBlackAndWhiteSoTheTintIsExact)
{
    const QImage logo(QStringLiteral(":/CommonStuff/logo.png"));
    ASSERT_FALSE(logo.isNull());
    int black = 0;
    for (int y = 0; y < logo.height(); ++y) {
        for (int x = 0; x < logo.width(); ++x) {
            // The mask drops the alpha byte, so only the three colour channels are compared.
            const QRgb rgb = logo.pixel(x, y) & RGB_MASK;
            ASSERT_TRUE(rgb == 0 || rgb == RGB_MASK) << x << "," << y;
            black += rgb == 0 ? 1 : 0;
        }
    }
    // Without this, an entirely white logo would pass.
    EXPECT_GT(black, 0);
}

TEST(frmCommonDialog, DrawLogoWithTextShowsTheLogoInTheColourAndKeepsThePage)
{
    const QImage logo =
        QImage(QStringLiteral(":/CommonStuff/logo.png")).convertToFormat(QImage::Format_RGB32);
    draw::ImageCanvas page(logo.width() + 20, logo.height() + 20);
    page.setScaleMode(draw::ScaleMode::Pixels);
    // The box fills columns 0 to 9 and the logo starts at 5, so the logo's columns 0 to 4 lie on
    // red.
    page.filledBox(0, 0, 9, logo.height() + 19, draw::Red); // a rule the logo's left edge overlaps
    DrawLogoWithText(page, draw::Green, 5, 10, 5 + logo.width(), 10 + logo.height());

    int checked = 0;
    for (int y = 0; y < logo.height(); y += 3) {
        for (int x = 0; x < logo.width(); x += 3) {
            const bool dark = (logo.pixel(x, y) & RGB_MASK) == 0;
            const QColor under = x + 5 <= 9 ? QColor(255, 0, 0) : QColor(255, 255, 255);
            // Dark pixels combine with the page as a bitwise AND would: green (0, 128, 0) on white
            // stays green, but on red (255, 0, 0) no bit is shared and black results. Light pixels
            // leave the page as it was.
            const QColor expected = dark ? (x + 5 <= 9 ? QColor(0, 0, 0) : QColor(0, 128, 0)) : under;
            ASSERT_EQ(page.image().pixelColor(x + 5, y + 10), expected) << x << "," << y;
            ++checked;
        }
    }
    // Only every third row and column is sampled, so this makes sure the logo was large enough for
    // the comparison to mean something.
    EXPECT_GT(checked, 1000);
    EXPECT_EQ(page.image().pixelColor(logo.width() + 10, 5), QColor(Qt::white));
}

TEST(frmCommonDialog, GetImageRectCutsThatPartOfThePicture)
{
    QImage picture(200, 100, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        // Red holds x and green holds y, and both stay below 256, so each pixel has its own colour
        // and a cut shifted by one pixel would show.
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixelColor(x, y, QColor(x, y, 77));
    }
    clsRectangle rect;
    rect.init(10, 20, 110, 70);
    const QImage part = GetImageRect(picture, rect);
    // The far corner is excluded: 110 - 10 = 100 wide and 70 - 20 = 50 high.
    ASSERT_EQ(part.size(), QSize(100, 50));
    EXPECT_EQ(part, picture.copy(10, 20, 100, 50));
}
