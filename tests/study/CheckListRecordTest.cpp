// The check-list record: cleared for a new list, and carried out of the study, through
// the library and back.

#include "SavingTestSupport.h"

#include "study/clsQNTData.h"

#include <functional>
#include <map>
#include <optional>

namespace {

using V = rt::Variant;

constexpr std::int16_t MissingYear = 2001; // no sales, EPS or prices in the library

// The ten-year company with all four figures of 2001 taken away while the year keeps its entry in
// the list, so a year without figures travels through the same loops as the full ones.
CompanyFixture CompanyWithAMissingYear()
{
    CompanyFixture c = TenYearCompany();
    for (AnnualFixture& a : c.annual) {
        if (a.year == MissingYear)
            a.sales = a.eps = a.highPrice = a.lowPrice = std::nullopt;
    }
    return c;
}

// A year's check-list figures as the library holds them: sales, EPS, high, low.
using StoredFigures = std::array<Figure, clsQNTData::Rows>;

// Reads the Annual table directly rather than through a study, so the saved figures are checked
// without the loading code that the test also exercises. Year is field 0 of the row, hence the f +
// 1. A database null becomes an empty Figure and stays distinct from a stored 0.
std::map<std::int16_t, StoredFigures> storedFigures(db::Database& library, std::int32_t id)
{
    std::map<std::int16_t, StoredFigures> years;
    db::Snapshot rows = library.openQuery(
        QStringLiteral("SELECT Year, Sales, EPS, HighPrice, LowPrice FROM Annual WHERE CompanyID = ?"), {V(id)});
    for (; !rows.eof(); rows.moveNext()) {
        StoredFigures figures;
        for (int f = 0; f < clsQNTData::Rows; ++f) {
            const V value = rows.field(f + 1);
            figures[static_cast<std::size_t>(f)] = value.isNull() ? Figure() : Figure(rt::CDbl(value));
        }
        years[rt::CInt(rows.field(0))] = figures;
    }
    return years;
}

StoredFigures fixtureFigures(const AnnualFixture& a)
{
    return {a.sales, a.eps, a.highPrice, a.lowPrice};
}

// What the record shows for a library figure: an empty one reads as 0, and a double is narrowed to
// float, so it can be compared exactly with Data().
float shown(const Figure& f)
{
    return f ? static_cast<float>(*f) : 0.0f;
}

// Compares the answers only. The year, the price, the figure table and the company's texts are
// left to the caller, because the clearing test and the library test expect different things of
// them.
void expectSameAnswers(const clsQNTData& actual, const clsQNTData& expected)
{
    EXPECT_EQ(actual.optGrowthFactors, expected.optGrowthFactors);
    EXPECT_EQ(actual.CurrentEPS, expected.CurrentEPS);
    EXPECT_EQ(actual.optPriceto5yearPrice, expected.optPriceto5yearPrice);
    EXPECT_EQ(actual.PercHigherPrice, expected.PercHigherPrice);
    EXPECT_EQ(actual.optPricetoEarningsGrowth, expected.optPricetoEarningsGrowth);
    EXPECT_EQ(actual.optSoldStock, expected.optSoldStock);
    EXPECT_EQ(actual.optSellRatio, expected.optSellRatio);
    EXPECT_EQ(actual.optExpected, expected.optExpected);
    EXPECT_EQ(actual.optSalesObj, expected.optSalesObj);
    EXPECT_EQ(actual.optEPSObj, expected.optEPSObj);
    EXPECT_EQ(actual.OptConclusion, expected.OptConclusion);
    EXPECT_EQ(actual.optPriceConclusion, expected.optPriceConclusion);
    EXPECT_EQ(actual.EstHighPE, expected.EstHighPE);
    EXPECT_EQ(actual.EstLowPE, expected.EstLowPE);
    EXPECT_EQ(actual.optSoldratio, expected.optSoldratio);
    for (int k = 0; k < clsQNTData::Reasons; ++k)
        EXPECT_EQ(actual.PastGrowth(k), expected.PastGrowth(k)) << "tick " << k;
    EXPECT_EQ(actual.txtGrowth, expected.txtGrowth);
}

// Gives each answer a value other than its cleared one, so a field lost on the way or left over
// from before shows up in a comparison.
void answerEverything(clsQNTData& r)
{
    r.optGrowthFactors = 2;
    r.CurrentEPS = 2.61f;
    r.optPriceto5yearPrice = 1;
    r.PercHigherPrice = 37.5f;
    r.optPricetoEarningsGrowth = 2;
    r.optSoldStock = 1;
    r.optSellRatio = 3;
    r.optExpected = 2;
    r.optSalesObj = 1;
    r.optEPSObj = 2;
    r.OptConclusion = 1;
    r.optPriceConclusion = 2;
    // Ticks 0, 2, 5 and 6 make the pattern TFTFFTT, which reads differently backwards or shifted
    // by one, so a wrong order cannot pass.
    for (int k : {0, 2, 5, 6})
        r.setPastGrowth(k, true);
    r.EstHighPE = 19.25f;
    r.EstLowPE = 11.5f;
    r.optSoldratio = 2;
    // A carriage return also separates the fields of the stored answers. The text holds some of
    // its own, one at the very end, and must still come back whole as the last field.
    r.txtGrowth = QStringLiteral("Margins widened\r\nafter the merger,\rand costs fell.\r");
    r.Currentprice = 51.25f;
}

// One way of changing the list between loading it and handing it back to the study. The name
// becomes part of the test's name, so it may hold only letters and digits.
struct RecordTrip {
    const char* name;
    std::function<void(clsQNTData&)> edit;
};

class CheckListThroughTheLibrary : public StoredLibrary, public ::testing::WithParamInterface<RecordTrip> {
protected:
    // The event manager is set through a global pointer to a member of this fixture. The
    // destructor body runs before the members are destroyed, so the pointer is cleared while bus
    // still exists.
    CheckListThroughTheLibrary() : StoredLibrary({CompanyWithAMissingYear()}) { setEventMgr(&bus); }
    ~CheckListThroughTheLibrary() override { setEventMgr(nullptr); }

    clsEventMgr bus;
};

// Every year of the list lands where the list shows it, a 0 as no figure; the other
// years of the study keep what they had.
TEST_P(CheckListThroughTheLibrary, EachColumnLandsAtItsYearAndComesBack)
{
    const CompanyFixture fixture = CompanyWithAMissingYear();
    auto trs = loaded(storedId());
    clsQNTData record;
    trs->LoadQNTData(record);
    for (const AnnualFixture& a : fixture.annual) {
        // Column 1 is the last fiscal year and each further column lies one year back: with 2004
        // as the last year, 2003 is column 2 and 2001 is column 4. Years older than the last
        // column are not on the list.
        const int column = fixture.lastFiscalYear - a.year + 1;
        if (column > clsQNTData::Columns)
            continue;
        const StoredFigures figures = fixtureFigures(a);
        for (int row = 1; row <= clsQNTData::Rows; ++row)
            EXPECT_EQ(record.Data(row, column), shown(figures[static_cast<std::size_t>(row - 1)]))
                << a.year << " row " << row;
    }

    GetParam().edit(record);
    // The edited record goes into the study first and the study is then saved. The comparison uses
    // a second study loaded afterwards, so it sees what went through the library and not what
    // remained in memory.
    trs->GetQNTData(record);
    ASSERT_TRUE(trs->SaveTRSToExistingDBRecord());

    const auto back = loaded(storedId());
    clsQNTData again;
    back->LoadQNTData(again);
    expectSameAnswers(again, record);
    EXPECT_EQ(again.CurrentYear, record.CurrentYear);
    EXPECT_EQ(again.Currentprice, record.Currentprice);
    for (int column = 1; column <= clsQNTData::Columns; ++column) {
        for (int row = 1; row <= clsQNTData::Rows; ++row)
            EXPECT_EQ(again.Data(row, column), record.Data(row, column)) << "row " << row << " column " << column;
    }

    // The expected contents start from the fixture for every year and are then overwritten by the
    // columns of the list. Years that the list does not reach therefore keep their original
    // figures.
    std::map<std::int16_t, StoredFigures> expected;
    for (const AnnualFixture& a : fixture.annual)
        expected[a.year] = fixtureFigures(a);
    for (int column = 1; column <= clsQNTData::Columns; ++column) {
        // Uses the year as edited. With the year raised to 2005, column 1 is 2005, which the
        // fixture lacks, and the subscript adds it to the map.
        StoredFigures& year = expected[static_cast<std::int16_t>(record.CurrentYear - column + 1)];
        for (int row = 1; row <= clsQNTData::Rows; ++row) {
            const float value = record.Data(row, column);
            year[static_cast<std::size_t>(row - 1)] = value == 0 ? Figure() : Figure(value);
        }
    }
    const std::map<std::int16_t, StoredFigures> stored = storedFigures(library(), storedId());
    for (const auto& [year, figures] : expected) {
        // With a current year of 2005, the ten years kept are 1996 to 2005, so 1995 and older ones
        // are not looked for.
        if (year <= record.CurrentYear - clsYears::NumPositions)
            continue; // the study keeps ten years
        const auto found = stored.find(year);
        ASSERT_NE(found, stored.end()) << year;
        for (std::size_t f = 0; f < figures.size(); ++f) {
            // Stops the test when only one side has a figure, since the comparison below
            // dereferences both.
            ASSERT_EQ(found->second[f].has_value(), figures[f].has_value()) << year << " figure " << f;
            if (figures[f]) {
                // Compared as floats because an edited figure passed through the record's float,
                // while an untouched one is still the fixture's double.
                EXPECT_FLOAT_EQ(static_cast<float>(*found->second[f]), static_cast<float>(*figures[f]))
                    << year << " figure " << f;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CheckListThroughTheLibrary,
    ::testing::Values(RecordTrip{"Unchanged", [](clsQNTData&) {}},
                      RecordTrip{"EveryAnswer", answerEverything},
                      RecordTrip{"FigureEnteredAndFigureEmptied",
                                 [](clsQNTData& r) {
                                     r.setData(1, 4, 150.5f); // sales of the missing year
                                     r.setData(2, 2, 0);      // EPS of 2003 emptied
                                 }},
                      // A year on: new figures in column 1, the older ones one column on.
                      RecordTrip{"YearRaisedByOne",
                                 [](clsQNTData& r) {
                                     // Copies from the last column down to column 2, so each value
                                     // is moved on before it is overwritten. Going upwards would
                                     // spread column 1 over the whole row. The oldest column drops
                                     // off the list, but its year is still expected in the library
                                     // with its old figures.
                                     for (int row = 1; row <= clsQNTData::Rows; ++row) {
                                         for (int column = clsQNTData::Columns; column > 1; --column)
                                             r.setData(row, column, r.Data(row, column - 1));
                                     }
                                     // In row order: sales, EPS, high price, low price.
                                     const float latest[clsQNTData::Rows] = {180.25f, 2.75f, 58.5f, 33.25f};
                                     for (int row = 1; row <= clsQNTData::Rows; ++row)
                                         r.setData(row, 1, latest[row - 1]);
                                     // The year has to move together with the columns. The former
                                     // column 1 now stands in column 2, and 2005 - 2 + 1 is again
                                     // 2004.
                                     r.CurrentYear = static_cast<std::int16_t>(r.CurrentYear + 1);
                                 }}),
    [](const auto& test) { return std::string(test.param.name); });

// Texts that are not a whole answer read as zeros and False, never as an error.
struct BrokenAnswers {
    const char* name;
    QString text;
    // Field 13 holds the ticks and is skipped here, so numbers[11] is field 12 and numbers[12] is
    // field 14. The free text is field 17.
    std::array<double, 15> numbers; // fields 1 to 12 and 14 to 16, in their order
    const char* ticks;
    QString freeText;
};

class CheckListBrokenAnswers : public ::testing::TestWithParam<BrokenAnswers> {};

TEST_P(CheckListBrokenAnswers, ReadAsZerosAndFalse)
{
    auto trs = HistoryStudy();
    trs->QNTData = GetParam().text;
    clsQNTData record;
    // The record starts out full, so a field missing from the text has to be reset by the load. An
    // old answer left standing would fail the test.
    answerEverything(record);
    ASSERT_NO_THROW(trs->LoadQNTData(record));

    // Brings the 16-bit and float members to one type, since a braced array of doubles refuses the
    // implicit narrowing from an integer.
    const auto d = [](auto value) { return static_cast<double>(value); };
    // The order must match BrokenAnswers::numbers, as the two arrays are compared by index.
    const std::array<double, 15> read{d(record.optGrowthFactors),
                                      d(record.CurrentEPS),
                                      d(record.optPriceto5yearPrice),
                                      d(record.PercHigherPrice),
                                      d(record.optPricetoEarningsGrowth),
                                      d(record.optSoldStock),
                                      d(record.optSellRatio),
                                      d(record.optExpected),
                                      d(record.optSalesObj),
                                      d(record.optEPSObj),
                                      d(record.OptConclusion),
                                      d(record.optPriceConclusion),
                                      d(record.EstHighPE),
                                      d(record.EstLowPE),
                                      d(record.optSoldratio)};
    for (std::size_t i = 0; i < read.size(); ++i)
        EXPECT_FLOAT_EQ(static_cast<float>(read[i]), static_cast<float>(GetParam().numbers[i])) << "number " << i;
    QString ticks;
    for (int k = 0; k < clsQNTData::Reasons; ++k)
        ticks += record.PastGrowth(k) ? u'T' : u'F';
    EXPECT_EQ(ticks, QLatin1String(GetParam().ticks));
    EXPECT_EQ(record.txtGrowth, GetParam().freeText);
}

// Missing fields read as 0. A field that starts with no number, such as "about two" or "high",
// also gives 0, while "-4.5x" gives the -4.5 it begins with. Only a capital T is a tick, so
// "tttTttt" sets the fourth alone, and a tick field shorter than seven leaves the rest False.
INSTANTIATE_TEST_SUITE_P(
    Table, CheckListBrokenAnswers,
    ::testing::Values(
        BrokenAnswers{"Empty", QString(), {}, "FFFFFFF", QString()},
        BrokenAnswers{"FiveFields",
                      QStringLiteral("3\r1.75\r2\r12.5\r1"),
                      {3, 1.75, 2, 12.5, 1},
                      "FFFFFFF",
                      QString()},
        BrokenAnswers{"NonNumericField",
                      QStringLiteral("1\rabout two\r2\r\r\r\r\r\r\r\r\r\rF\rhigh\r-4.5x\r1\rnote"),
                      {1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -4.5, 1},
                      "FFFFFFF",
                      QStringLiteral("note")},
        BrokenAnswers{"LowerCaseTicks", QStringLiteral("\r\r\r\r\r\r\r\r\r\r\r\rtttTttt\r\r\r\r"), {}, "FFFTFFF",
                      QString()},
        BrokenAnswers{"FirstFourthAndSeventhTicks", QStringLiteral("\r\r\r\r\r\r\r\r\r\r\r\rTFFTFFT\r\r\r\r"), {},
                      "TFFTFFT", QString()}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(CheckListRecord, ClearingGivesAnEmptyListOfTodayForLastYear)
{
    // Clearing takes its date from the clock: 2 January 2007 becomes the date of the study,
    // without the time, and the list is set to the year before, 2006.
    FixedClock clock(QDateTime(QDate(2007, 1, 2), QTime(9, 30)));
    clsQNTData record;
    answerEverything(record);
    record.Company = QStringLiteral("Ashgrove Instruments");
    record.ticker = QStringLiteral("AGI");
    record.Preparedby = QStringLiteral("Jo");
    record.CurrentYear = 2004;
    // Row 3, column 2 gets 32, so no cell is 0 beforehand and each has a value of its own.
    for (int row = 1; row <= clsQNTData::Rows; ++row) {
        for (int column = 1; column <= clsQNTData::Columns; ++column)
            record.setData(row, column, static_cast<float>(row * 10 + column));
    }
    record.sLinPerc = 61.5f;
    record.eLinPerc = 48.25f;
    record.SalesGrowth = 10.0f;
    record.EpsGrowth = 8.25f;
    record.setSectionDone(1, true);
    record.setSectionDone(4, true);

    record.ClearData();

    const clsQNTData empty;
    expectSameAnswers(record, empty);
    EXPECT_TRUE(record.Company.isEmpty());
    EXPECT_TRUE(record.ticker.isEmpty());
    EXPECT_TRUE(record.Preparedby.isEmpty());
    EXPECT_EQ(record.dateofstudy, day(2007, 1, 2));
    EXPECT_EQ(record.CurrentYear, 2006);
    EXPECT_EQ(record.Currentprice, 0.0f);
    for (int row = 1; row <= clsQNTData::Rows; ++row) {
        for (int column = 1; column <= clsQNTData::Columns; ++column)
            EXPECT_EQ(record.Data(row, column), 0.0f) << row << "," << column;
    }
    // The front page's results and pair flags are its own, not the list's.
    EXPECT_EQ(record.sLinPerc, 61.5f);
    EXPECT_EQ(record.eLinPerc, 48.25f);
    EXPECT_EQ(record.SalesGrowth, 10.0f);
    EXPECT_EQ(record.EpsGrowth, 8.25f);
    // Pairs count from 1, the array from 0: the flags set above for pairs 1 and 4 are done[0] and
    // done[3].
    const bool done[clsQNTData::Pairs] = {true, false, false, true};
    for (int k = 1; k <= clsQNTData::Pairs; ++k)
        EXPECT_EQ(record.SectionDone(k), done[k - 1]) << k;
}

// The figure table and the section flags count from 1, so 0 is already outside. The ticks count
// from 0, which makes 6 the last valid index and 7 the first one refused.
TEST(CheckListRecord, IndexesOutsideTheTableAreSubscriptErrors)
{
    clsQNTData record;
    const std::function<void()> outside[] = {
        [&] { record.Data(0, 1); },          [&] { record.Data(5, 1); },
        [&] { record.setData(1, 8, 1); },    [&] { record.PastGrowth(7); },
        [&] { record.setPastGrowth(-1, true); }, [&] { record.SectionDone(0); },
        [&] { record.setSectionDone(5, true); }};
    for (const auto& call : outside)
        EXPECT_THROW(call(), rt::Error);
}

} // namespace
