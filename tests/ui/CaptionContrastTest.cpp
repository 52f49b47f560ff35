/*
 * Checks the choice of caption colours against the background they are drawn on, and the two
 * helpers behind it: the contrast ratio and the mean colour of an area. The table cases derive the
 * enabled colour first and the disabled one from it, then hold each to its own minimum contrast.
 */
#include "ui/CaptionContrast.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// Captions of owner-drawn buttons read on what lies under them: the preferred colour
// where it stands out, black or white where it does not, and a disabled caption faded
// but still readable and different from the enabled one.
struct CaptionCase {
    const char* what;
    draw::Colour preferred;
    QColor background;
    draw::Colour expected;
};

class CaptionColours : public testing::TestWithParam<CaptionCase> {};

TEST_P(CaptionColours, EveryStateReadsOnItsBackground)
{
    const CaptionCase& c = GetParam();
    const draw::Colour enabled = ReadableCaptionColour(c.preferred, c.background);
    EXPECT_EQ(enabled, c.expected) << c.what;
    EXPECT_GE(ContrastRatio(draw::ToQColor(enabled), c.background), ReadableContrast) << c.what;
    // Built from the enabled result, not the preferred colour: when white on light grey has become
    // black, it is the black that fades.
    const draw::Colour disabled = DisabledCaptionColour(enabled, c.background);
    EXPECT_GE(ContrastRatio(draw::ToQColor(disabled), c.background), DisabledContrast) << c.what;
    EXPECT_NE(disabled, enabled) << c.what << ": a disabled caption looks different";
}

INSTANTIATE_TEST_SUITE_P(
    CaptionContrast, CaptionColours,
    testing::Values(CaptionCase{"white on the dialogs' light grey", draw::White, QColor(212, 208, 200), draw::Black},
                    CaptionCase{"white on dark blue", draw::White, QColor(45, 75, 118), draw::White},
                    CaptionCase{"black on a light face", draw::Black, QColor(236, 233, 216), draw::Black},
                    CaptionCase{"black on dark grey", draw::Black, QColor(64, 64, 64), draw::White},
                    CaptionCase{"white on mid grey", draw::White, QColor(150, 150, 150), draw::Black}));

TEST(CaptionContrast, RatiosOfTheExtremes)
{
    // The ratio is the lighter luminance over the darker, each raised by 0.05: 1.05 / 0.05 = 21
    // for the extremes, and 1 for equal colours.
    EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(Qt::white, Qt::white), 1.0, 1e-9);
}

// The left half is black and the right half (200, 100, 50), so the whole averages (100, 50, 25).
// The first area reaches far past the picture, but only its columns 5 to 9 count. An area wholly
// outside has no pixels to average and gives white.
TEST(CaptionContrast, TheMeanColourOfAnAreaIsClippedToThePicture)
{
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(QColor(0, 0, 0));
    for (int y = 0; y < 10; ++y)
        for (int x = 5; x < 10; ++x)
            picture.setPixelColor(x, y, QColor(200, 100, 50));
    EXPECT_EQ(MeanColour(picture, QRect(5, 0, 50, 50)), QColor(200, 100, 50));
    EXPECT_EQ(MeanColour(picture, QRect(0, 0, 10, 10)), QColor(100, 50, 25));
    EXPECT_EQ(MeanColour(picture, QRect(20, 20, 5, 5)), QColor(Qt::white)) << "nothing under it";
}

} // namespace
