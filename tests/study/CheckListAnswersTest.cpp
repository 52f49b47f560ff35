// The check-list answers kept with the study.

#include "EvaluationSupport.h"

#include "study/clsQNTData.h"

#include "platform/runtime/Convert.h"

#include <gtest/gtest.h>

namespace {

using V = rt::Variant;

// Carriage returns separate the fields. The thirteenth holds seven ticks as T or F, and the
// seventeenth is free text that runs to the end, so its own line break does not split it.
const QString Answers = QStringLiteral("1\r2.5\r2\r40.25\r1.5\r3\r1\r2\r1\r2\r1\r3\rTFTTFFT\r18.5\r9\r2\rGood\r\nmanagement");

std::unique_ptr<clsTRS> answeredStudy(const QString& answers = Answers)
{
    auto trs = HistoryStudy();
    trs->Name = QStringLiteral("Ashgrove Instruments");
    trs->ticker = QStringLiteral("AGI");
    trs->PreparedBy = QStringLiteral("Jo");
    trs->CurrentPrice = 50;
    SetYear(*trs, AnnualIndex::Sales, 10, 235.79);
    trs->QNTData = answers;
    return trs;
}

TEST(CheckListAnswers, LoadFillsTheRecordFromTheStudy)
{
    // The clock is fixed before the load, so the date of study expected below does not depend on
    // the day the test runs.
    FixedClock clock(QDateTime(QDate(2005, 4, 1), QTime(10, 0)));
    auto trs = answeredStudy();
    clsQNTData record;
    trs->LoadQNTData(record);

    // Columns run backwards from the last fiscal year: column = 11 - position, so column 1 is
    // position 10 and column 7 is position 4. Rows 1 to 4 are sales, EPS, high price and low
    // price.
    EXPECT_EQ(record.Data(1, 1), 235.79f); // sales of the last fiscal year
    EXPECT_EQ(record.Data(3, 1), 70.0f);   // its high price
    EXPECT_EQ(record.Data(4, 5), 20.0f);   // the low price of position 6
    EXPECT_EQ(record.Data(3, 7), 0.0f);    // position 4 has no figures
    EXPECT_EQ(record.Company, QStringLiteral("Ashgrove Instruments"));
    EXPECT_EQ(record.CurrentYear, 2004);
    EXPECT_EQ(record.Currentprice, 50.0f);
    EXPECT_EQ(record.dateofstudy, day(2005, 4, 1));

    EXPECT_EQ(record.optGrowthFactors, 1);
    EXPECT_EQ(record.CurrentEPS, 2.5f);
    EXPECT_EQ(record.PercHigherPrice, 40.25f);
    EXPECT_EQ(record.optPricetoEarningsGrowth, 1.5f);
    EXPECT_EQ(record.optPriceConclusion, 3);
    // These spell out TFTTFFT from the answers; the record counts its ticks from 0.
    const bool ticks[7] = {true, false, true, true, false, false, true};
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(record.PastGrowth(k), ticks[k]) << k;
    EXPECT_EQ(record.EstHighPE, 18.5f);
    EXPECT_EQ(record.EstLowPE, 9.0f);
    EXPECT_EQ(record.optSoldratio, 2);
    EXPECT_EQ(record.txtGrowth, QStringLiteral("Good\r\nmanagement"));
}

struct AnswerText {
    const char* name;
    QString text;
    std::int16_t growthFactors;
    std::int16_t soldRatio;
    int ticks; // how many of the seven are ticked
    QString freeText;
};

class CheckListAnswerText : public ::testing::TestWithParam<AnswerText> {};

TEST_P(CheckListAnswerText, ParsesTolerantly)
{
    auto trs = answeredStudy(GetParam().text);
    clsQNTData record;
    trs->LoadQNTData(record);
    EXPECT_EQ(record.optGrowthFactors, GetParam().growthFactors);
    EXPECT_EQ(record.optSoldratio, GetParam().soldRatio);
    int ticked = 0;
    for (int k = 0; k < 7; ++k)
        ticked += record.PastGrowth(k) ? 1 : 0;
    EXPECT_EQ(ticked, GetParam().ticks);
    EXPECT_EQ(record.txtGrowth, GetParam().freeText);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CheckListAnswerText,
    ::testing::Values(
        AnswerText{"Empty", QString(), 0, 0, 0, QString()},
        AnswerText{"FieldsEndedByCrLf", QString(Answers).replace(QStringLiteral("\r"), QStringLiteral("\r\n")), 1, 2,
                   4, QStringLiteral("Good\r\n\nmanagement")},
        AnswerText{"ShortTickField", QStringLiteral("1\r\r\r\r\r\r\r\r\r\r\r\rTT\r"), 1, 0, 2, QString()},
        AnswerText{"HalvesToEven", QStringLiteral("2.5\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r3.5\r"), 2, 4, 0, QString()},
        AnswerText{"NumbersWithText", QStringLiteral("3 of 4\r\r\r\r\r\r\r\r\r\r\r\r\r\r\rabc\rx"), 3, 0, 0,
                   QStringLiteral("x")},
        AnswerText{"HugeNumbers", QStringLiteral("1E+300\r1E+300\r\r\r\r\r\r\r\r\r\r\r\r1E+40\r\r99999\r"), 0, 0, 0,
                   QString()}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(CheckListAnswers, AnUnchangedRecordGivesBackTheSameAnswers)
{
    auto trs = answeredStudy();
    clsQNTData record;
    trs->LoadQNTData(record);
    trs->GetQNTData(record);
    // The text must match character for character, so number formats such as 40.25 and the tick
    // field have to survive the round trip.
    EXPECT_EQ(trs->QNTData, Answers);

    record.optSellRatio = 2;
    record.txtGrowth = QStringLiteral("Line 1\r\nLine 2");
    trs->GetQNTData(record);
    // Loading into a new record shows that the changes went through the study's text and were not
    // just left over in the first record.
    clsQNTData again;
    trs->LoadQNTData(again);
    EXPECT_EQ(again.optSellRatio, 2);
    EXPECT_EQ(again.txtGrowth, QStringLiteral("Line 1\r\nLine 2"));
}

TEST(CheckListAnswers, SavingWritesBackOnlyTheChangedCells)
{
    auto trs = answeredStudy();
    clsQNTData record;
    trs->LoadQNTData(record);
    record.setData(2, 1, 2.25f);  // EPS of the last fiscal year
    // Column 6 is position 5, which is where the new price is looked up below.
    record.setData(3, 6, 48.5f);  // a high price where there was none
    trs->GetQNTData(record);

    const auto figure = [&trs](int index, int position) {
        return trs->AnnualData.getData(index, V(static_cast<std::int16_t>(position)));
    };
    EXPECT_EQ(figure(AnnualIndex::EPS, 10).toCurrency(), rt::Currency::fromDouble(2.25));
    EXPECT_EQ(figure(AnnualIndex::HighPrice, 5).toCurrency(), rt::Currency::fromDouble(48.5));
    // A missing figure loads as 0. Writing all cells back would turn such gaps into real zeros, so
    // a cell is stored only if it differs from what was loaded.
    EXPECT_TRUE(figure(AnnualIndex::HighPrice, 4).isNull()); // shown as 0, left missing
    EXPECT_TRUE(figure(AnnualIndex::Sales, 9).isNull());
    EXPECT_EQ(figure(AnnualIndex::HighPrice, 10).toCurrency(), rt::Currency::fromDouble(70));
}

TEST(CheckListAnswers, NameAndTickerGoThroughTheCompanyFieldRules)
{
    auto trs = answeredStudy();
    clsQNTData record;
    trs->LoadQNTData(record);
    record.Company = QStringLiteral("A name far longer than the library keeps for it");
    record.ticker = QStringLiteral("agi.b");
    record.Currentprice = 60;
    trs->GetQNTData(record);

    // A second study fed through SetCompanyData supplies the expected values, so this test follows
    // those rules without repeating the length limit for names.
    clsTRS expected(nullptr);
    expected.SetCompanyData(1, V(record.Company));
    expected.SetCompanyData(2, V(record.ticker));
    EXPECT_EQ(trs->Name, expected.Name);
    EXPECT_EQ(trs->ticker, expected.ticker);
    EXPECT_EQ(trs->ticker, QStringLiteral("AGI.B"));
    // Guards the comparison above: it shows that the name really was shortened, not passed through
    // unchanged in both studies.
    EXPECT_LT(trs->Name.size(), record.Company.size());
    EXPECT_EQ(trs->CurrentPrice, 60.0f);
}

} // namespace
