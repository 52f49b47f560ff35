/*
 * Checks the company-level data of a study: fields written by number through SetCompanyData and
 * read back through getCompanyData or the study's own members. Along with the stored value, the
 * tests follow what an entry sets off, such as a wider price range, a new P/E, a moved quarter
 * date or a message. Most field tests share a fixture with a stored study, a clock fixed at 15
 * February 2007, 9:30, and a message service that records what would be shown. The later tests
 * build their own studies to check the values a study starts with and what a change of its last
 * fiscal year discards.
 */
#include "StudyTestSupport.h"

#include "FakeMessageService.h"
#include "LibraryBuilder.h"
#include "QtPrinters.h"
#include "TempHome.h"

#include "frame/Settings.h"
#include "library/CurrentLibrary.h"
#include "platform/runtime/Error.h"

#include <gtest/gtest.h>

namespace {

// Null differs from an empty Variant(): a payout starts out empty in a created study and is Null
// in a new company, and the tests ask for each by its own query.
const rt::Variant Null = rt::Variant::null();

class CompanyFields : public ::testing::Test {
protected:
    // Opens the study with a fiscal year ending in December and 31 March 2005 as its last quarter.
    // The members are built in the order declared, so the clock and the message service are in
    // place before trs exists and outlive it.
    CompanyFields() { OpenStoredStudy(trs, 12, day(2005, 3, 31)); }
    TempHome home;
    FixedClock clock{QDateTime(QDate(2007, 2, 15), QTime(9, 30))};
    FakeMessageService messages;
    clsTRS trs;
};

TEST_F(CompanyFields, TextsAreCutAndTheTickerUpperCased)
{
    struct Case {
        int field;
        const char* value;
        const char* stored;
    };
    // Names and industry texts keep 28 characters, the ticker 7, fields 7 and 25 keep 10. The cut
    // is by count alone, so "Reference " ends in a space. Shorter texts pass unchanged.
    const Case cases[] = {
        {1, "Ashgrove Instruments and Controls", "Ashgrove Instruments and Con"},
        {2, "abcdefghij", "ABCDEFG"},
        {3, "Scientific and Technical Instruments", "Scientific and Technical Ins"},
        {7, "Reference Manual", "Reference "},
        {8, "Jo", "Jo"},
        {25, "Value Line Inc", "Value Line"},
        {26, "A++", "A++"},
    };
    for (const Case& c : cases) {
        trs.SetCompanyData(c.field, rt::Variant(c.value));
        EXPECT_EQ(trs.getCompanyData(c.field).toString(), QString::fromLatin1(c.stored)) << c.field;
    }
    EXPECT_EQ(trs.ticker, QStringLiteral("ABCDEFG"));
}

TEST_F(CompanyFields, PriceWidensTheYearRangeAndGivesTheCurrentPE)
{
    struct Case {
        float high;
        float low;
        float price;
        float newHigh;
        float newLow;
    };
    // A price of 50 lifts the high from 45, one of 20 pulls the low down from 30, and 40 lies
    // between and moves neither. A low of 0 means that none is known, so a price of 10 does not
    // replace it.
    const Case cases[] = {
        {45, 30, 50, 50, 30}, {45, 30, 20, 45, 20}, {45, 30, 40, 45, 30}, {45, 0, 10, 45, 0}, // no low yet
    };
    for (const Case& c : cases) {
        trs.WeekHigh52 = c.high;
        trs.WeekLow52 = c.low;
        trs.SetCompanyData(12, rt::Variant(c.price));
        EXPECT_EQ(trs.WeekHigh52, c.newHigh) << c.price;
        EXPECT_EQ(trs.WeekLow52, c.newLow) << c.price;
        EXPECT_EQ(trs.CurrentPrice, c.price);
    }

    // Three quarters of 0.30 and one of 0.35 give a trailing EPS of 1.25. The price is still the
    // 10 of the last case above.
    for (int p = 4; p < 8; ++p)
        trs.SetQtrData(1, p, rt::Variant(p == 7 ? 0.35 : 0.30));
    EXPECT_FLOAT_EQ(trs.CurrentPE, 8.0f); // 10 / 1.25, recomputed as the quarter was entered
    // Entering a price recomputes the P/E as well: 30 / 1.25 is 24.
    trs.SetCompanyData(12, rt::Variant(30.0));
    EXPECT_FLOAT_EQ(trs.CurrentPE, 24.0f);
}

TEST_F(CompanyFields, AFuturePriceDateIsRefused)
{
    // One minute past the fixed clock is enough to be refused, so the time of day counts and not
    // only the date. The entry is dropped and the price date stays unset.
    trs.SetCompanyData(13, rt::Variant(rt::fromQDateTime(QDateTime(QDate(2007, 2, 15), QTime(9, 31)))));
    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("The date entered is greater than the current date!"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Data Entry Error"));
    EXPECT_EQ(messages.last().buttons, MessageButtons::OKCancel);
    EXPECT_EQ(trs.CurrentPriceDate, rt::Date{});

    trs.SetCompanyData(13, rt::Variant(day(2007, 2, 15)));
    EXPECT_EQ(trs.CurrentPriceDate, day(2007, 2, 15));
    EXPECT_EQ(messages.calls().size(), 1u);
}

TEST_F(CompanyFields, NumbersConvertOrReachTheCaller)
{
    // Field 21 is lenient: Null and text that is no number both give 0.
    trs.SetCompanyData(21, Null);
    EXPECT_EQ(trs.Perc_inside_owner, 0);
    trs.SetCompanyData(21, rt::Variant("lots"));
    EXPECT_EQ(trs.Perc_inside_owner, 0);
    trs.SetCompanyData(21, rt::Variant("12.5"));
    EXPECT_EQ(trs.Perc_inside_owner, 12.5);

    // Field 22 takes Null as 0 but throws on text. The 40 is set again beforehand to show that the
    // failed conversion leaves the old value alone.
    trs.InstOwner = 40;
    trs.SetCompanyData(22, Null);
    EXPECT_EQ(trs.InstOwner, 0);
    trs.InstOwner = 40;
    EXPECT_THROW(trs.SetCompanyData(22, rt::Variant("lots")), rt::Error);
    EXPECT_EQ(trs.InstOwner, 40);

    trs.WeekHigh52 = 45;
    EXPECT_THROW(trs.SetCompanyData(14, rt::Variant("high")), rt::Error);
    EXPECT_EQ(trs.WeekHigh52, 45);
    EXPECT_THROW(trs.SetCompanyData(1, Null), rt::Error);
}

// Fields 0 and 30 can be read, but a write to them is silently ignored. Numbers outside the known
// fields ignore a write too and read as an empty value, without an error.
TEST_F(CompanyFields, ReadOnlyAndUnknownFields)
{
    trs.companyID = 7;
    trs.HWKRec = QStringLiteral("Buy");
    trs.SetCompanyData(0, rt::Variant(std::int32_t{9}));
    trs.SetCompanyData(30, rt::Variant("Sell"));
    trs.SetCompanyData(31, rt::Variant("x"));
    EXPECT_EQ(trs.getCompanyData(0), rt::Variant(std::int32_t{7}));
    EXPECT_EQ(trs.getCompanyData(30).toString(), QStringLiteral("Buy"));
    EXPECT_TRUE(trs.getCompanyData(31).isEmpty());
    EXPECT_TRUE(trs.getCompanyData(-1).isEmpty());
}

// The last quarter keeps its year and number and takes its end date from the new month.
TEST_F(CompanyFields, YearEndMonthMovesTheLastQuarterDateNotTheWindow)
{
    const QStringList keys = KeysOf(trs);
    // With the year ending in June, the first quarter of fiscal 2005 runs from July to September
    // 2004. The same quarter therefore ends on 30 September 2004 instead of 31 March 2005, while
    // the keys of the quarters stay as they were.
    trs.SetCompanyData(10, rt::Variant(std::int16_t{6}));
    EXPECT_EQ(trs.LastQuarterDate(), day(2004, 9, 30));
    EXPECT_EQ(trs.LastQuarterYear(), 2005);
    EXPECT_EQ(trs.LastQuarterNumber(), 1);
    EXPECT_EQ(trs.LastQuarterMonth(), 9);
    EXPECT_EQ(KeysOf(trs), keys);
}

TEST_F(CompanyFields, ValidationOfYearAndPriceDate)
{
    struct Case {
        int field;
        rt::Variant value;
        bool valid;
        const char* message;
    };
    // The current year, 2007, is still accepted as last fiscal year, and 2008 is not. A price of a
    // million passes without a message.
    const Case cases[] = {
        {9, rt::Variant(std::int16_t{2008}), false,
         "The last fiscal year entered is greater than the current year!"},
        {9, rt::Variant(std::int16_t{2007}), true, ""},
        {13, rt::Variant(rt::fromQDateTime(QDateTime(QDate(2007, 2, 15), QTime(9, 31)))), false,
         "The date entered is greater than the current date!"},
        {13, rt::Variant(day(2007, 2, 15)), true, ""},
        {12, rt::Variant(1e6), true, ""},
    };
    for (const Case& c : cases) {
        // The messages add up over the cases, so each case is measured against the count before
        // it.
        const std::size_t before = messages.calls().size();
        EXPECT_EQ(trs.ValidateCompanyData(c.field, c.value), c.valid) << c.field;
        if (c.valid) {
            EXPECT_EQ(messages.calls().size(), before) << c.field;
            continue;
        }
        ASSERT_EQ(messages.calls().size(), before + 1) << c.field;
        EXPECT_EQ(messages.last().text, QString::fromLatin1(c.message));
        EXPECT_EQ(messages.last().title, QStringLiteral("Data Error"));
        EXPECT_EQ(messages.last().buttons, MessageButtons::OKCancel);
    }
}

TEST(CompanyFieldNames, ExchangeAndSourceNamesComeFromTheLibrary)
{
    TempHome home;
    BuiltLibrary built = BuildLibrary(home.file(QStringLiteral("vd.mdb")), {});
    // Has to come before the study is created, because the study picks up its library then.
    setCurrentLibrary(built.database.get());
    clsTRS trs;
    EXPECT_EQ(trs.library(), built.database.get()); // a new study works in the current library
    trs.SetCompanyData(4, rt::Variant(std::int16_t{2}));
    trs.SetCompanyData(5, rt::Variant(std::int16_t{6}));
    EXPECT_EQ(trs.exchange, QStringLiteral("NASDAQ"));
    EXPECT_EQ(trs.Source, QStringLiteral("Other"));
    // An ID the library does not know is stored all the same, and the name is emptied rather than
    // left at NASDAQ.
    trs.SetCompanyData(4, rt::Variant(std::int16_t{99}));
    EXPECT_EQ(trs.ExchangeID, 99);
    EXPECT_EQ(trs.exchange, QString());
    // The library belongs to this test, so the global pointer is cleared before it is destroyed.
    setCurrentLibrary(nullptr);
}

TEST(NewCompany, LastYearAndQuarterFollowTheMonth)
{
    TempHome home;
    PutIniSetting(QStringLiteral("TRS"), QStringLiteral("Preparedby"), QStringLiteral("JQP"));
    struct Case {
        QDate today;
        std::int16_t lastFiscalYear;
        rt::Date lastQuarter;
    };
    // In January and February the last fiscal year is two years back, from March on it is the year
    // before. A quarter ending in March, June or September counts only after a full further month:
    // 30 April still gives December, 1 May gives March.
    const Case cases[] = {
        {QDate(2007, 1, 10), 2005, day(2006, 12, 31)}, {QDate(2007, 2, 15), 2005, day(2006, 12, 31)},
        {QDate(2007, 3, 1), 2006, day(2006, 12, 31)},  {QDate(2007, 4, 30), 2006, day(2006, 12, 31)},
        {QDate(2007, 5, 1), 2006, day(2007, 3, 31)},   {QDate(2007, 7, 31), 2006, day(2007, 3, 31)},
        {QDate(2007, 8, 15), 2006, day(2007, 6, 30)},  {QDate(2007, 10, 31), 2006, day(2007, 6, 30)},
        {QDate(2007, 11, 1), 2006, day(2007, 9, 30)},  {QDate(2007, 12, 31), 2006, day(2007, 9, 30)},
    };
    for (const Case& c : cases) {
        const QDateTime now(c.today, QTime(14, 0));
        FixedClock clock(now);
        clsTRS trs;
        // Choosing New is what fills in the study: the dates, the eight quarters, the name and the
        // preparer from the settings. The clock must therefore be fixed first.
        trs.setTRSDataLoadSource(clsTRS::New);
        EXPECT_EQ(trs.LastFiscalYearofData(), c.lastFiscalYear) << c.today.toString().toStdString();
        EXPECT_EQ(trs.LastQuarterDate(), c.lastQuarter) << c.today.toString().toStdString();
        EXPECT_EQ(trs.TRSDataLoadSource(), clsTRS::New);
        EXPECT_EQ(trs.quarters.Count(), 8);
        EXPECT_EQ(trs.DateOfData, rt::fromQDateTime(now));
        EXPECT_EQ(trs.CurrentPriceDate, rt::fromQDateTime(now));
        EXPECT_EQ(trs.Name, QStringLiteral("New Company"));
        EXPECT_EQ(trs.PreparedBy, QStringLiteral("JQP"));
        EXPECT_TRUE(trs.Perc_div_payout.isNull());
        EXPECT_TRUE(trs.ProjSalesGrowth.isNull());
        EXPECT_TRUE(trs.ProjEPSGrowth.isNull());
    }
}

TEST(NewCompany, OtherLoadSourcesOnlyStoreTheValue)
{
    TempHome home;
    clsTRS trs;
    trs.setTRSDataLoadSource(clsTRS::LoadedFromFile);
    EXPECT_EQ(trs.TRSDataLoadSource(), clsTRS::LoadedFromFile);
    EXPECT_EQ(trs.Name, QString());
    EXPECT_EQ(trs.quarters.Count(), 0);
    EXPECT_EQ(trs.PreparedBy, QString());
}

// Estimates that were only the old window's defaults are forgotten when the years move.
TEST(LastFiscalYear, ForgetsEstimatesThatRepeatedTheOldDefaults)
{
    struct Case {
        float lowEps;
        rt::Variant payout;
        float averagePayout;
        float lowEpsAfter;
        bool payoutNull;
    };
    // The default low EPS is the EPS at position 9, here 2.21, and the default payout is the
    // five-year average. An estimate equal to its default goes back to 0 or Null, while 2.30 and
    // 25 differ from theirs and stay.
    const Case cases[] = {
        {2.21f, rt::Variant(30.0f), 30.0f, 0.0f, true},  // both were the defaults
        {2.30f, rt::Variant(25.0), 30.0f, 2.30f, false}, // both were judged
        {0.0f, rt::Variant(), 0.0f, 0.0f, true},         // a payout never set counts as 0
        {2.21f, rt::Variant::null(), 0.0f, 0.0f, true},
    };
    for (const Case& c : cases) {
        clsTRS trs;
        // The EPS is given as a double and the estimate as a float. The two forms of 2.21 are not
        // exactly equal, yet they must count as the same figure.
        trs.AnnualData.SetData(AnnualIndex::EPS, rt::Variant(std::int16_t{9}), rt::Variant(2.21));
        trs.LowEPSEstimate = c.lowEps;
        trs.Perc_div_payout = c.payout;
        trs.Avg5YrPayOut = c.averagePayout;
        trs.setLastFiscalYearofData(2005);
        EXPECT_EQ(trs.LastFiscalYearofData(), 2005);
        EXPECT_EQ(trs.AnnualData.LastFiscalYear(), 2005);
        EXPECT_EQ(trs.LowEPSEstimate, c.lowEpsAfter) << c.lowEps;
        EXPECT_EQ(trs.Perc_div_payout.isNull(), c.payoutNull) << c.lowEps;
    }
}

TEST(StudyCreation, StartsWithTheSettingsAndNothingJudged)
{
    TempHome home;
    const std::int16_t saved = StartTrendFrom;
    // The study reads this global setting when it is created and keeps its own copy, so the old
    // value can be put back at once and other tests are not affected.
    StartTrendFrom = 2;
    clsTRS trs;
    StartTrendFrom = saved;
    EXPECT_EQ(trs.StartProjFromPoint(), 2);
    EXPECT_FALSE(trs.useFull5YearsForProjection);
    EXPECT_EQ(trs.GraphScale, 2);
    EXPECT_EQ(trs.FirstQuarterPos, 1);
    EXPECT_EQ(trs.FrontCanvasReg.FontScaleFactor, 11000);
    EXPECT_EQ(trs.BackCanvasReg.FontScaleFactor, 11800);
    EXPECT_TRUE(trs.projShown[0] && trs.projShown[1]);
    EXPECT_TRUE(trs.ProjSalesGrowth.isNull());
    EXPECT_TRUE(trs.ProjEPSGrowth.isNull());
    EXPECT_TRUE(trs.Perc_div_payout.isEmpty());
    // -1 stands for no low price chosen yet, which a price of 0 could not express.
    EXPECT_EQ(trs.rlowPrice(), -1);
    EXPECT_THROW(trs.lowChoiceValue(4), rt::Error);

    // Choosing a starting point for the projection switches the full five years off again, so the
    // flag has to be set after the point if both are wanted.
    trs.useFull5YearsForProjection = true;
    trs.setStartProjFromPoint(1);
    EXPECT_FALSE(trs.useFull5YearsForProjection);
}

} // namespace
