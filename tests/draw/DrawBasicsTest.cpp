/*
 * Checks the colour and font helpers against Qt's own types: colour numbers both ways, face names
 * to the families installed in their place, and text sizes at two resolutions. The font tests ask
 * Qt which family it really chose, so they need those fonts on the machine, and the palette check
 * needs the GUI application.
 */
#include "platform/draw/Colour.h"
#include "platform/draw/Fonts.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

using namespace draw;

TEST(Colour, OriginalValuesAreBlueGreenRed)
{
    EXPECT_EQ(ToQColor(0x8000), QColor(0, 128, 0));
    EXPECT_EQ(ToQColor(0xFF0000), QColor(0, 0, 255));
    EXPECT_EQ(ToQColor(0x0000FF), QColor(255, 0, 0));
    // The low byte is red: 0xE0EEF0 has F0 = 240 red, EE = 238 green and E0 = 224 blue.
    EXPECT_EQ(ToQColor(0xE0EEF0), QColor(240, 238, 224));
    EXPECT_EQ(Rgb(240, 238, 224), 0xE0EEF0);
    EXPECT_EQ(FromQColor(QColor(102, 153, 204)), Rgb(102, 153, 204));
    // ButtonFace stands for no fixed colour; it is looked up in the palette.
    EXPECT_EQ(ToQColor(ButtonFace), QGuiApplication::palette().color(QPalette::Active, QPalette::Button));
}

TEST(Fonts, OriginalFacesResolveToTheirInstalledTwins)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Arial", "Liberation Sans"},
        {"ARIAL NARROW", "Liberation Sans Narrow"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
        {"MS Sans Serif", "Liberation Sans"},
        {"Microsoft Sans Serif", "Liberation Sans"},
    };
    for (const auto& [face, twin] : cases) {
        SCOPED_TRACE(face);
        EXPECT_EQ(ResolveFontFamily(QString::fromLatin1(face)), QString::fromLatin1(twin));
        FontSpec spec;
        spec.name = QString::fromLatin1(face);
        EXPECT_EQ(QFontInfo(MakeFont(spec)).family(), QString::fromLatin1(twin)) << "the twin is installed";
    }
    // A face without a twin keeps its name.
    EXPECT_EQ(ResolveFontFamily(QStringLiteral("Wingdings")), QStringLiteral("Wingdings"));
}

TEST(Fonts, TextExtentScalesWithTheResolution)
{
    FontSpec spec;
    spec.name = QStringLiteral("Arial");
    spec.size = 10;
    const QFont font = MakeFont(spec);
    const QSizeF screen = TextExtent(font, QStringLiteral("Estimated High Price"), ScreenDpi);
    const QSizeF printer = TextExtent(font, QStringLiteral("Estimated High Price"), 600);
    // Screen metrics are hinted to whole pixels, so the ratio is near, not exact.
    EXPECT_NEAR(printer.width() / screen.width(), 600.0 / ScreenDpi, 0.3);
    EXPECT_NEAR(printer.height() / screen.height(), 600.0 / ScreenDpi, 0.3);
}
