#include "exchange/PriceImport.h"
#include "exchange/PriceLines.h"

#include "FakeMessageService.h"
#include "LibraryFaults.h"
#include "PriceFixtures.h"
#include "TempHome.h"

#include "frame/Settings.h"
#include "library/CurrentLibrary.h"
#include "platform/db/Transaction.h"
#include "platform/runtime/Error.h"

#include <QDate>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

rt::Date day(int year, int month, int d)
{
    return rt::fromQDate(QDate(year, month, d));
}

// A default-layout line: ticker, price, date, seven fields, low, high.
QString quoteLine(const QString& ticker, const QString& price, const QString& date, const QString& low = "9",
                  const QString& high = "30")
{
    return ticker + "," + price + "," + date + ",a,b,c,d,e,f," + low + "," + high;
}

struct LineCase {
    const char* what;
    QString line;
    QString ticker;
    std::optional<rt::Date> date;
    float price, high, low;
    int error; // 0: reads
};

TEST(PriceLines, ReadTheDefaultLayout)
{
    const LineCase cases[] = {
        {"plain", quoteLine("XYZ", "12.5", "1/15/2003"), "XYZ", day(2003, 1, 15), 12.5f, 30, 9, 0},
        {"quotes go", R"("XYZ","12.5","01/15/2003",a,b,c,d,e,f,"9","30")", "XYZ", day(2003, 1, 15), 12.5f, 30, 9, 0},
        {"fields are not trimmed", quoteLine(" XYZ", " 12.5 ", "1/15/2003"), " XYZ", day(2003, 1, 15), 12.5f, 30, 9,
         0},
        {"month first, swapped when it cannot be one", quoteLine("XYZ", "1", "13/1/2003"), "XYZ", day(2003, 1, 13),
         1, 30, 9, 0},
        {"a date that is none", quoteLine("XYZ", "12.5", "N/A"), "XYZ", std::nullopt, 12.5f, 30, 9, 0},
        {"a range that is none", quoteLine("XYZ", "12.5", "1/15/2003", "N/A", ""), "XYZ", day(2003, 1, 15), 12.5f, 0,
         0, 0},
        {"the price is no number", quoteLine("XYZ", "N/A", "1/15/2003"), "", {}, 0, 0, 0, 13},
        {"only ticker, price and date", "XYZ,12.5,1/15/2003", "", {}, 0, 0, 0, 9},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.error != 0) {
            try {
                ReadPriceLine(c.line, PriceFileLayout{});
                ADD_FAILURE() << "read";
            } catch (const rt::Error& error) {
                EXPECT_EQ(error.number(), c.error);
            }
            continue;
        }
        const PriceLine read = ReadPriceLine(c.line, PriceFileLayout{});
        EXPECT_EQ(read.ticker, c.ticker);
        EXPECT_EQ(read.date.has_value(), c.date.has_value());
        if (read.date && c.date) {
            EXPECT_EQ(*read.date, *c.date);
        }
        EXPECT_EQ(read.price, c.price);
        EXPECT_EQ(read.high, c.high);
        EXPECT_EQ(read.low, c.low);
    }
}

TEST(PriceLines, SkipTheHeaderAndShortLines)
{
    EXPECT_TRUE(IsSkippedPriceLine(QStringLiteral("!Type:Prices")));
    EXPECT_TRUE(IsSkippedPriceLine(QString()));
    EXPECT_TRUE(IsSkippedPriceLine(QStringLiteral("X,1,1/1/")));
    EXPECT_FALSE(IsSkippedPriceLine(QStringLiteral("X,1,1/1/3")));
}

class PriceImportTest : public ::testing::Test {
protected:
    PriceImportTest()
        : built(BuildLibrary(home.file(QStringLiteral("vd.mdb")),
                             {PricedCompany("Xylo", "XYZ"), PricedCompany("Xylo Two", "XYZ.B"),
                              PricedCompany("Abbot", "ABC"), PricedCompany("Locked Co", "LCK"),
                              PricedCompany("Xylo B", "xyz2"), PricedCompany("Quux", "QQ")}))
    {
        setCurrentLibrary(built.database.get());
        library().execute(QStringLiteral("UPDATE Company SET DataLocked = -1 WHERE Ticker = 'LCK'"));
    }
    ~PriceImportTest() override { setCurrentLibrary(nullptr); }

    db::Database& library() { return *built.database; }
    QString dump()
    {
        QString all;
        for (db::Snapshot rows = library().openQuery(QStringLiteral(
                 "SELECT CompanyId, CurrentPrice, CurrentPriceDate, IgnorePriceDate, LastUpdate FROM Company"));
             !rows.eof(); rows.moveNext())
            for (int i = 0; i < rows.fieldCount(); ++i)
                all += (rows.field(i).isNull() ? QStringLiteral("Null") : rows.field(i).toString()) + ";";
        return all + QString::number(library().openQuery(QStringLiteral("SELECT * FROM Prices")).recordCount());
    }

    TempHome home;
    FakeMessageService messages;
    BuiltLibrary built;
};

TEST_F(PriceImportTest, PreviewsOneRowPerCompanyOfTheTickerAndWritesNothing)
{
    // XYZ, XYZ.B (Xylo Two), XYZ2 (Xylo B) in ticker order: the walk ends at XYZ.B.
    const QString before = dump();
    PriceImport import(library());
    const QString text = "!Type:Prices\r\n" + quoteLine("xyz", "31.47", "3/4/2005") + "\r\n\r\n" +
                         quoteLine("QQ", "0", "3/4/2005") + "\r" + quoteLine("LCK", "5", "3/4/2005") + "\r\n" +
                         quoteLine("NOPE", "5", "junk", "0", "0") + "\r\n" + quoteLine("ABC", "20", "not a date") +
                         "\r\n";
    ASSERT_TRUE(import.load(text, PriceFileLayout{}));
    EXPECT_TRUE(messages.calls().empty());
    const std::vector<PricePreviewRow>& rows = import.rows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].id, QString::number(built.companyIds[0]));
    EXPECT_EQ(rows[0].company, "Xylo");
    EXPECT_EQ(rows[0].ticker, "XYZ");
    EXPECT_EQ(rows[0].priceDate, "03/04/2005");
    EXPECT_EQ(rows[0].price, "31.470");
    EXPECT_EQ(rows[0].high, "30.000");
    EXPECT_EQ(rows[0].low, "9.000");
    EXPECT_EQ(rows[0].hwkRec, "Sell");
    EXPECT_EQ(rows[0].currentPE, "15.7");
    EXPECT_EQ(rows[0].estEps, "2.16");
    EXPECT_EQ(rows[1].ticker, "QQ");
    EXPECT_EQ(rows[1].price, "Invalid");
    EXPECT_EQ(rows[1].hwkRec, "");
    for (const QString& cell : {rows[2].id, rows[2].priceDate, rows[2].price, rows[2].high, rows[2].low,
                                rows[2].hwkRec})
        EXPECT_EQ(cell, "Locked");
    EXPECT_EQ(rows[3].company, "Not Found");
    EXPECT_EQ(rows[3].id, "");
    EXPECT_EQ(rows[3].ticker, "NOPE");
    EXPECT_EQ(rows[3].priceDate, "Invalid");
    EXPECT_EQ(rows[3].high, "NONE");
    EXPECT_EQ(rows[4].priceDate, "Invalid");
    EXPECT_EQ(dump(), before);
}

TEST_F(PriceImportTest, EveryLineEndFormGivesTheSameRows)
{
    const QStringList lines{QStringLiteral("!Type:Prices"), quoteLine("ABC", "20.5", "3/4/2005"), QString(),
                            quoteLine("QQ", "31.47", "3/4/2005"), quoteLine("NOPE", "5", "3/4/2005")};
    auto previewOf = [&](const QString& text) {
        PriceImport import(library());
        EXPECT_TRUE(import.load(text, PriceFileLayout{}));
        QStringList shown;
        for (const PricePreviewRow& row : import.rows())
            shown << row.id + "|" + row.ticker + "|" + row.priceDate + "|" + row.price + "|" + row.high;
        return shown;
    };
    const QStringList expected{QString::number(built.companyIds[2]) + "|ABC|03/04/2005|20.500|30.000",
                               QString::number(built.companyIds[5]) + "|QQ|03/04/2005|31.470|30.000",
                               "|NOPE|03/04/2005|5.000|30.000"};
    for (const char* end : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(QByteArray(end).toHex().constData());
        EXPECT_EQ(previewOf(lines.join(QString::fromLatin1(end))), expected);
    }
    const QString mixed = lines[0] + "\n" + lines[1] + "\r\n" + lines[2] + "\r" + lines[3] + "\n" + lines[4] + "\r\n";
    EXPECT_EQ(previewOf(mixed), expected);
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(PriceImportTest, TrailingDigitsShareThePrice)
{
    library().execute(QStringLiteral("UPDATE Company SET Ticker = 'XYZ3' WHERE Ticker = 'XYZ.B'"));
    PriceImport import(library());
    ASSERT_TRUE(import.load(quoteLine("XYZ", "21", "3/4/2005"), PriceFileLayout{}));
    ASSERT_EQ(import.rows().size(), 3u);
    EXPECT_EQ(import.rows()[1].ticker, "xyz2");
    EXPECT_EQ(import.rows()[2].ticker, "XYZ3");
    const PriceImport::Outcome outcome = import.apply();
    EXPECT_EQ(outcome.updated, 3);
    EXPECT_EQ(PriceImport::summary(outcome), "Prices were updated. ");
}

TEST_F(PriceImportTest, ABadLineAsksWhetherToGoOn)
{
    const QString text = quoteLine("ABC", "20", "3/4/2005") + "\r\nXYZ,12.5,1/15/2003\r\n" +
                         quoteLine("QQ", "20", "3/4/2005") + "\r\n";
    {
        PriceImport import(library());
        messages.script({MessageAnswer::Yes});
        EXPECT_TRUE(import.load(text, PriceFileLayout{}));
        EXPECT_EQ(import.rows().size(), 2u);
        ASSERT_EQ(messages.calls().size(), 1u);
        EXPECT_EQ(messages.last().text, "An error occurred reading the price file, perhaps its in line #2. ( Error "
                                        "#9. Subscript out of range Do you want to import anyway?");
        EXPECT_EQ(messages.last().title, "Update Error");
        EXPECT_EQ(messages.last().buttons, MessageButtons::YesNo);
    }
    PriceImport stopped(library());
    messages.script({MessageAnswer::No});
    EXPECT_FALSE(stopped.load(text, PriceFileLayout{}));
    EXPECT_EQ(stopped.rows().size(), 1u);
}

TEST_F(PriceImportTest, TheUserDefinedLayoutComesFromTheSettings)
{
    const QString text = "ABC\t20\t3/4/2005\r\n";
    PriceImport incomplete(library());
    EXPECT_FALSE(incomplete.loadUserDefined(text));
    EXPECT_EQ(messages.last().text,
              "The definition for the price file is incomplete.  Check preferences and update definition");
    EXPECT_TRUE(incomplete.rows().empty());

    for (auto [key, value] : {std::pair{"Delimiter", "1"}, std::pair{"TickerPos", "1"}, std::pair{"PricePos", "2"},
                              std::pair{"DatePos", "3"}, std::pair{"HighPos", "0"}, std::pair{"LowPos", "0"}})
        PutIniSetting(QStringLiteral("ImportPrices"), QString::fromLatin1(key), QString::fromLatin1(value));
    PriceImport import(library());
    ASSERT_TRUE(import.loadUserDefined(text));
    ASSERT_EQ(import.rows().size(), 1u);
    EXPECT_EQ(import.rows()[0].price, "20.000");
    EXPECT_EQ(import.rows()[0].high, "NONE");
    EXPECT_EQ(import.rows()[0].low, "NONE");
}

TEST_F(PriceImportTest, UpdateAppliesTheRowsAndMarksUndatedOnes)
{
    PriceImport import(library());
    ASSERT_TRUE(import.load(quoteLine("ABC", "20", "not a date") + "\r\n" + quoteLine("QQ", "0", "3/4/2005") +
                                "\r\n" + quoteLine("LCK", "5", "3/4/2005") + "\r\n" +
                                quoteLine("NOPE", "5", "3/4/2005"),
                            PriceFileLayout{}));
    library().execute(QStringLiteral("UPDATE Company SET IgnorePriceDate = 0"));
    const PriceImport::Outcome outcome = import.apply();
    EXPECT_EQ(outcome.updated, 0);
    EXPECT_EQ(outcome.errors, 0);
    EXPECT_EQ(PriceImport::summary(outcome), "No companies were updated. ");
    db::Snapshot ignored = library().openQuery(
        QStringLiteral("SELECT Ticker FROM Company WHERE IgnorePriceDate ORDER BY Ticker"));
    ASSERT_EQ(ignored.recordCount(), 1);
    EXPECT_EQ(ignored.field(0).toString(), "ABC");
    EXPECT_EQ(library().openQuery(QStringLiteral("SELECT * FROM Prices")).recordCount(), 0);
}

TEST_F(PriceImportTest, EachPriceStartsFromTheFiguresTheLibraryHoldsWhenItIsApplied)
{
    // Without a high in the file the week's high is the stored one, raised to the price.
    struct Case {
        const char* what;
        QStringList lines;
        const char* writtenBetween; // after the preview, before the update
        float weekHigh;
        float price;
    };
    const Case cases[] = {
        {"a second line of the company after its first has raised the high",
         {quoteLine("ABC", "50", "3/4/2005", "0", "0"), quoteLine("ABC", "40", "3/4/2005", "0", "0")}, "", 50, 40},
        {"a high stored after the preview",
         {quoteLine("ABC", "40", "3/4/2005", "0", "0")},
         "UPDATE Company SET WeekHigh52 = 60 WHERE Ticker = 'ABC'", 60, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        library().execute(QStringLiteral("UPDATE Company SET WeekHigh52 = 35"));
        PriceImport import(library());
        ASSERT_TRUE(import.load(c.lines.join("\r\n"), PriceFileLayout{}));
        if (*c.writtenBetween)
            library().execute(QString::fromLatin1(c.writtenBetween));
        EXPECT_EQ(import.apply().updated, c.lines.size());
        db::Snapshot abc = library().openQuery(
            QStringLiteral("SELECT WeekHigh52, CurrentPrice FROM Company WHERE Ticker = 'ABC'"));
        EXPECT_FLOAT_EQ(static_cast<float>(abc.field(0).toDouble()), c.weekHigh);
        EXPECT_FLOAT_EQ(static_cast<float>(abc.field(1).toDouble()), c.price);
    }
}

// Libraries of many companies with figures that vary, and a price file for all of them.
class ManyCompanies : public ::testing::Test {
protected:
    static constexpr int Count = 5000;

    ManyCompanies() : built(BuildLibrary(home.file(QStringLiteral("vd.mdb")), {}))
    {
        setCurrentLibrary(built.database.get());
        db::Transaction transaction(library());
        for (int i = 0; i < Count; ++i) {
            CompanyFixture c = PricedCompany(QStringLiteral("Company %1").arg(i), ticker(i));
            c.quarters[0].eps12 = 0.5 + (i % 37) / 4.0;
            c.columns[0].second = rt::Variant(static_cast<float>(5 + i % 11)); // SelectedLowPrice
            ids.push_back(AddCompany(library(), c));
        }
        transaction.commit();
        library().execute(QStringLiteral("CREATE TEMP TABLE FilePrices (Ticker TEXT, Price REAL)"));
        for (int i = 0; i < Count; ++i) {
            const QString price = QString::number(10 + (i % 400) / 8.0, 'f', 3);
            text += quoteLine(ticker(i), price, "3/4/2005") + "\r\n";
            library().execute(QStringLiteral("INSERT INTO FilePrices VALUES (?, ?)"),
                              {rt::Variant(ticker(i)), rt::Variant(price.toDouble())});
        }
    }
    ~ManyCompanies() override { setCurrentLibrary(nullptr); }

    // Letters only: a ticker with trailing digits would take the price of the one without.
    static QString ticker(int i)
    {
        QString t = QStringLiteral("T");
        for (int digit = 0; digit < 3; ++digit, i /= 26)
            t += QLatin1Char(static_cast<char>('A' + i % 26));
        return t;
    }
    db::Database& library() { return *built.database; }

    // Companies whose stored figures differ from the rule computed in SQL on the file's prices.
    std::int64_t mismatches()
    {
        return library()
            .openQuery(QStringLiteral(
                "SELECT c.CompanyId FROM Company c JOIN FilePrices f ON f.Ticker = c.Ticker "
                "JOIN Quarterly q ON q.CompanyID = c.CompanyId AND q.Year = c.LastQuarterYear "
                "AND q.Quarter = c.LastQuarterQtr "
                "LEFT JOIN Prices p ON p.CompanyId = c.CompanyId AND p.Year = 2005 AND p.Month = 3 "
                "WHERE abs(c.CurrentPrice - f.Price) > 1e-4 "
                "OR abs(c.CurrentPE - CAST(10 * f.Price / q.EPS12Mon + 0.5 AS INTEGER) / 10.0) > 1e-4 "
                "OR abs(c.UpDownRatio - CASE WHEN f.Price = c.SelectedLowPrice THEN 100 ELSE "
                "(c.ProjExtremeHighPrice - f.Price) / (f.Price - c.SelectedLowPrice) END) > 1e-3 "
                "OR abs(c.AverageYield - CAST(10 * c.AvgEarningsPerShare5 * c.Avg5YrPayout / f.Price + 0.5 AS INTEGER) / 10.0) "
                "> 1e-4 OR abs(c.CurrentDivYield - 100 * c.CurrentDiv / f.Price) > 1e-4 "
                "OR c.WeekHigh52 <> max(30, f.Price) OR c.WeekLow52 <> min(9, f.Price) "
                "OR c.IgnorePriceDate OR c.CurrentPriceDate IS NULL OR abs(p.Price - f.Price) > 1e-4 "
                "OR p.Price IS NULL"))
            .recordCount();
    }

    TempHome home;
    FakeMessageService messages;
    BuiltLibrary built;
    std::vector<std::int32_t> ids;
    QString text;
};

TEST_F(ManyCompanies, APriceFileReachesEveryCompanyAsTheRuleSays)
{
    PriceImport import(library());
    ASSERT_TRUE(import.load(text, PriceFileLayout{}));
    ASSERT_EQ(import.rows().size(), static_cast<std::size_t>(Count));
    const PriceImport::Outcome outcome = import.apply();
    EXPECT_EQ(outcome.updated, Count);
    EXPECT_EQ(outcome.errors, 0);
    EXPECT_EQ(mismatches(), 0);
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(ManyCompanies, AFailureMidFileLeavesThatCompanyWholeAndTheOthersUpdated)
{
    const std::int32_t failing = ids[Count / 2];
    library().connection().exec(QStringLiteral("CREATE TEMP TRIGGER refuse_one BEFORE INSERT ON Prices "
                                               "WHEN NEW.CompanyId = %1 BEGIN SELECT RAISE(ABORT, 'injected'); END")
                                    .arg(failing));
    PriceImport import(library());
    ASSERT_TRUE(import.load(text, PriceFileLayout{}));
    const PriceImport::Outcome outcome = import.apply();
    EXPECT_EQ(outcome.updated, Count - 1);
    EXPECT_EQ(outcome.errors, 1);
    EXPECT_EQ(PriceImport::summary(outcome), "Prices were updated. Some errors were detected.");
    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_TRUE(messages.last().text.startsWith("An error occurred while updating the price for Company 2500 ("));
    EXPECT_TRUE(messages.last().text.endsWith(" The price was not updated!"));
    // Only the failing company differs from the rule, and it kept everything it had.
    EXPECT_EQ(mismatches(), 1);
    EXPECT_FLOAT_EQ(CompanyFigure(library(), failing, QStringLiteral("CurrentPrice")), 25.0f);
    EXPECT_TRUE(CompanyColumn(library(), failing, QStringLiteral("IgnorePriceDate")).toBoolean());
    EXPECT_TRUE(CompanyColumn(library(), failing, QStringLiteral("CurrentPriceDate")).isNull());
    std::vector<std::int32_t> applied = ids;
    applied.erase(std::find(applied.begin(), applied.end(), failing));
    EXPECT_EQ(outcome.updatedIds, applied);
}

// Each failing price rolls back only its own company, also when failures follow one
// another and fall on the first and the last line.
TEST_F(ManyCompanies, SeveralFailuresEachLeaveOnlyTheirCompanyWhole)
{
    const std::vector<int> failing{0, 1, Count / 2, Count - 1};
    for (int i : failing)
        library().connection().exec(
            QStringLiteral("CREATE TEMP TRIGGER refuse_%1 BEFORE INSERT ON Prices WHEN NEW.CompanyId = %2 "
                           "BEGIN SELECT RAISE(ABORT, 'injected'); END")
                .arg(i)
                .arg(ids[static_cast<std::size_t>(i)]));
    PriceImport import(library());
    ASSERT_TRUE(import.load(text, PriceFileLayout{}));
    const PriceImport::Outcome outcome = import.apply();
    EXPECT_EQ(outcome.updated, Count - 4);
    EXPECT_EQ(outcome.errors, 4);
    ASSERT_EQ(messages.calls().size(), 4u);
    for (std::size_t m = 0; m < failing.size(); ++m)
        EXPECT_TRUE(messages.calls()[m].text.startsWith(
            QStringLiteral("An error occurred while updating the price for Company %1 (").arg(failing[m])));
    EXPECT_EQ(mismatches(), 4);
    for (int i : failing) {
        const std::int32_t id = ids[static_cast<std::size_t>(i)];
        EXPECT_FLOAT_EQ(CompanyFigure(library(), id, QStringLiteral("CurrentPrice")), 25.0f) << i;
        EXPECT_TRUE(CompanyColumn(library(), id, QStringLiteral("CurrentPriceDate")).isNull()) << i;
    }
    EXPECT_EQ(library()
                  .openQuery(QStringLiteral("SELECT * FROM Prices WHERE Year = 2005 AND Month = 3"))
                  .recordCount(),
              Count - 4);
}

} // namespace
