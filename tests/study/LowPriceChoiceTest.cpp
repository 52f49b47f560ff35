// The low-price window's opening choice and its Other box.

#include "study/LowPriceChoice.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// One opening of the window: given is the stored choice, or -1 to let the selected price decide.
// Choices 0 to 3 are the candidate prices and 4 is the Other box.
struct OpeningCase {
    const char* name;
    int given;
    float selected;
    int choice;
    const char* otherText;
};

class OpeningChoice : public ::testing::TestWithParam<OpeningCase> {};

TEST_P(OpeningChoice, FromStoredChoiceOrPrice)
{
    const OpeningCase& c = GetParam();
    // The candidates have indices 0 to 3. With nothing stored, 14.5 equals the second and opens
    // choice 1, while 13.0 equals none and goes to Other. A stored choice wins over the price, and
    // a price of 0 leaves the Other text empty.
    const LowPriceChoice::Opening opening =
        LowPriceChoice::openingChoice(c.given, c.selected, {12.0f, 14.5f, 11.0f, 9.8f});
    EXPECT_EQ(opening.choice, c.choice);
    EXPECT_EQ(opening.otherText, QString::fromLatin1(c.otherText));
}

INSTANTIATE_TEST_SUITE_P(Cases, OpeningChoice,
                         ::testing::Values(OpeningCase{"equalCandidate", -1, 14.5f, 1, ""},
                                           OpeningCase{"noneEqual", -1, 13.0f, 4, "13.0"},
                                           OpeningCase{"nothingSelected", -1, 0, 0, ""},
                                           OpeningCase{"givenWins", 2, 14.5f, 2, ""},
                                           OpeningCase{"givenOther", 4, 1234.5f, 4, "1,234.5"},
                                           OpeningCase{"givenOtherNoPrice", 4, 0, 4, ""}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(OtherBox, FormatsOnLeaving)
{
    // Leaving the box rounds to two decimals and groups thousands; text that is no number becomes
    // 0.00.
    EXPECT_EQ(LowPriceChoice::otherBoxText(QStringLiteral("12.345")), QStringLiteral("12.35"));
    EXPECT_EQ(LowPriceChoice::otherBoxText(QStringLiteral("1,234.5")), QStringLiteral("1,234.50"));
    EXPECT_EQ(LowPriceChoice::otherBoxText(QStringLiteral("abc")), QStringLiteral("0.00"));
    double price = 0;
    // The grouped text must read back as the same number.
    ASSERT_TRUE(LowPriceChoice::otherPrice(QStringLiteral("1,234.50"), price));
    EXPECT_DOUBLE_EQ(price, 1234.5);
}

} // namespace
