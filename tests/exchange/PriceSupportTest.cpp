/*
 * Checks the helpers around price entry: the list of companies with stale prices, a price applied
 * by hand, the rows of the manual list and the reading of a price file. The fixture fixes the
 * clock and gives six companies chosen dates and flags, so that staleness depends on known days.
 * Applying a price by hand feeds back into the stale list, since it stores a date and makes it
 * count again. Failures are looked for in two places, the returned result and the last message
 * shown to the user.
 */
#include "exchange/PriceSupport.h"

#include "FakeMessageService.h"
#include "PriceFixtures.h"
#include "TempHome.h"

#include "frame/Settings.h"
#include "library/CurrentLibrary.h"
#include "platform/runtime/Date.h"

#include <QDate>
#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// The tests pick companies by their place in this list: 0 is Aged, 2 is Fresh and 3 is Ignored.
// Inserting a company anywhere but at the end shifts those numbers.
class PriceSupportTest : public ::testing::Test {
protected:
    PriceSupportTest()
        : built(BuildLibrary(home.file(QStringLiteral("vd.mdb")),
                             {PricedCompany("Aged", "AGE"), PricedCompany("Border", "BRD"), PricedCompany("Fresh", "FRS"),
                              PricedCompany("Ignored", "IGN"), PricedCompany("Locked", "LCK"),
                              PricedCompany("Undated", "UND")}))
    {
        // Staleness is counted back from the current time, so without a fixed clock the dates
        // below would all grow old.
        rt::setClockForTesting([] { return QDateTime(QDate(2005, 3, 15), QTime(10, 30)); });
        setCurrentLibrary(built.database.get());
        // Set for each test anew, as one of them changes it.
        StatePricePeriod = 7;
        // With seven days before 15 March the limit is 8 March: AGE lies one day before it, BRD
        // exactly on it and FRS on the current day. UND is left out and keeps what PricedCompany
        // gave it.
        const char* dates[][2] = {{"AGE", "2005-03-07"}, {"BRD", "2005-03-08"}, {"FRS", "2005-03-15"},
                                  {"IGN", "2005-01-01"}, {"LCK", "2005-01-01"}};
        for (auto [ticker, date] : dates)
            library().execute(QStringLiteral("UPDATE Company SET CurrentPriceDate = ?, IgnorePriceDate = 0 WHERE Ticker = ?"),
                              {rt::Variant(rt::fromQDate(QDate::fromString(QString::fromLatin1(date), Qt::ISODate))),
                               rt::Variant(QString::fromLatin1(ticker))});
        // IGN and LCK carry dates from January, far past the limit, so only their flags can keep
        // them off the stale list.
        library().execute(QStringLiteral("UPDATE Company SET IgnorePriceDate = -1 WHERE Ticker = 'IGN'"));
        library().execute(QStringLiteral("UPDATE Company SET DataLocked = -1 WHERE Ticker = 'LCK'"));
    }
    ~PriceSupportTest() override
    {
        setCurrentLibrary(nullptr);
        // An empty function takes the fixed clock away again, so that tests outside this fixture
        // do not inherit it.
        rt::setClockForTesting({});
    }
    db::Database& library() { return *built.database; }
    std::int32_t id(int i) const { return built.companyIds.at(static_cast<std::size_t>(i)); }

    TempHome home;
    FakeMessageService messages;
    BuiltLibrary built;
};

// Days are compared, not times: at 10:30 on 15 March a price dated 8 March is more than seven
// times 24 hours old and still not stale.
TEST_F(PriceSupportTest, StalePricesAreThoseBeforeThePeriod)
{
    const std::vector<StaleCompany> stale = StaleCompanies(library());
    ASSERT_EQ(stale.size(), 1u);
    EXPECT_EQ(stale[0].name, "Aged");
    EXPECT_EQ(stale[0].priceDate, rt::fromQDate(QDate(2005, 3, 7)));

    // Six days move the limit to 9 March, so Border joins Aged.
    StatePricePeriod = 6;
    EXPECT_EQ(StaleCompanies(library()).size(), 2u);
    // Seven days back from 10 March is 3 March, and even Aged with its 7 March is newer than that.
    rt::setClockForTesting([] { return QDateTime(QDate(2005, 3, 10), QTime(0, 0)); });
    StatePricePeriod = 7;
    EXPECT_TRUE(StaleCompanies(library()).empty());
}

// The new date of 1 March is itself past the limit. Ignored was missing from the stale list only
// because of its flag, so its appearance there shows that the entry cleared the flag.
TEST_F(PriceSupportTest, APriceAppliedByHandCountsAgainAsDated)
{
    // The price is typed as a fraction, 12 3/8 = 12.375. The high of 10 lies below it and is
    // raised to the price, while the blank low counts as 0 and does not keep the stored low.
    const ManualPriceResult result = ApplyManualPrice(id(3), {"03/01/2005", "12 3/8", "10", ""});
    ASSERT_TRUE(result.failure.isEmpty()) << result.failure.toStdString();
    EXPECT_EQ(result.price, "12.375");
    EXPECT_EQ(result.high, "12.375");
    EXPECT_EQ(result.low, ".000");
    EXPECT_EQ(result.priceDate, "3/1/2005");
    EXPECT_FLOAT_EQ(CompanyFigure(library(), id(3), "CurrentPrice"), 12.375f);
    EXPECT_EQ(CompanyColumn(library(), id(3), "WeekLow52").toDouble(), 0.0);
    const std::vector<StaleCompany> stale = StaleCompanies(library());
    ASSERT_EQ(stale.size(), 2u);
    EXPECT_EQ(stale[1].name, "Ignored");
    EXPECT_TRUE(messages.calls().empty());
}

// The reason is compared letter by letter, both in the result and inside the message, so a change
// to the wording of a text has to be made here too.
TEST_F(PriceSupportTest, AFailedEntryIsReportedAndChangesNothing)
{
    struct Case {
        ManualPriceEntry entry;
        const char* reason;
    };
    const Case cases[] = {
        {{"03/01/2005", "-2", "", ""}, "Price cannot be negitive!"},
        {{"03/01/2005", "2", "-1", ""}, "High price cannot be negitive!"},
        {{"03/01/2005", "2", "", "-1"}, "Low price cannot be negitive!"},
        {{"03/01/2005", "", "", ""}, "Price could not be updated!"},
        {{"not a date", "2", "", ""}, "Type mismatch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        const ManualPriceResult result = ApplyManualPrice(id(0), c.entry);
        EXPECT_EQ(result.failure, QString::fromLatin1(c.reason));
        EXPECT_EQ(messages.last().text, QStringLiteral("An error occurred! %1 The price was not updated!")
                                            .arg(QString::fromLatin1(c.reason)));
        // All cases use the same company, so each one also confirms that the cases before it left
        // 25 in place.
        EXPECT_FLOAT_EQ(CompanyFigure(library(), id(0), "CurrentPrice"), 25.0f);
    }
}

TEST_F(PriceSupportTest, TheManualListShowsTheLibraryOrAPortfolio)
{
    // -1 stands for the whole library. Ignored, locked and undated companies are listed too,
    // unlike in the stale list.
    const std::vector<ManualPriceRow> all = ManualPriceRows(library(), -1);
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all[0].company, "Aged");
    EXPECT_EQ(all[0].price, "25.000");
    EXPECT_EQ(all[0].high, "35.000");
    EXPECT_EQ(all[0].priceDate, "3/7/2005");
    const std::int32_t portfolio = AddPortfolio(library(), "Growth");
    AddHolding(library(), portfolio, id(2), 10);
    const std::vector<ManualPriceRow> held = ManualPriceRows(library(), portfolio);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].company, "Fresh");
    // The two lists format prices differently: the same 25 is 25.000 in the library list and plain
    // 25 in a portfolio's.
    EXPECT_EQ(held[0].price, "25");
}

TEST_F(PriceSupportTest, APriceFileIsReadOnlyUpToItsLimit)
{
    // A device is no file at all: it is not read, and the user is told why.
    const QString endless = home.file(QStringLiteral("prices.txt"));
    // Reading /dev/zero never comes to an end, so the link must be refused for what it points to,
    // although its own name looks like a text file.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), endless));
    EXPECT_FALSE(ReadPriceText(endless).has_value());
    EXPECT_EQ(messages.last().text, endless + QStringLiteral(" cannot be read as a price file: not a regular file."));

    const QString missing = home.file(QStringLiteral("missing.txt"));
    EXPECT_FALSE(ReadPriceText(missing).has_value());
    // Only the start is compared, as the rest is the reason why the file did not open.
    EXPECT_TRUE(messages.last().text.startsWith(missing + QStringLiteral(" cannot be read as a price file: ")));

    const QString commas = home.file(QStringLiteral("commas.txt"));
    QFile file(commas);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One byte more than the limit is the smallest file that must be refused.
    file.write(QByteArray(MaxPriceFileBytes + 1, ','));
    file.close();
    EXPECT_FALSE(ReadPriceText(commas).has_value());
    EXPECT_EQ(messages.last().text, commas + QStringLiteral(" is too large for a price file."));
}

} // namespace
