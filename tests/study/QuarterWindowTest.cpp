/*
 * Checks how a study's window of eight visible quarters follows the date of its last quarter, and
 * what becomes of the quarter records behind it. Table-driven cases set a load source and a fiscal
 * calendar, move the date one or more times, then compare the keys and the window's first
 * position. Further tests follow the figures through such moves, with and without a library behind
 * the study. The last one uses a bare collection and checks that two records cannot share a key.
 */
#include "StudyTestSupport.h"

#include "LibraryBuilder.h"
#include "QtPrinters.h"
#include "TempHome.h"

#include "platform/runtime/Error.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Turns a key of year and quarter number into a running count: 20044 gives 8020 and 20051 gives
// 8021. Neighbours then differ by one across a year end too, which the keys read as plain numbers
// do not.
int ordinal(const QString& key)
{
    return 4 * key.left(4).toInt() + key.mid(4).toInt();
}

struct WindowCase {
    const char* name;
    // Sources 1 and 3 add records when the window leaves the collection; 0 and 2 keep eight
    // records and give them new keys.
    std::int16_t source;
    std::int16_t yearEndMonth;
    bool namedAfterEnd;
    std::vector<rt::Date> moves; // last-quarter dates set in turn
    const char* firstKey;        // of the whole collection
    int count;
    // Position, from 1, of the window's oldest quarter: with 10 records and the window on the last
    // eight it is 3.
    std::int16_t firstPos;
};

// New companies are created on 15 February 2007, so their window first ends with the
// fourth quarter of 2006.
class QuarterWindow : public ::testing::TestWithParam<WindowCase> {
protected:
    TempHome home;
    FixedClock clock{QDateTime(QDate(2007, 2, 15), QTime(9, 0))};
};

TEST_P(QuarterWindow, FollowsTheLastQuarterByLoadSource)
{
    const WindowCase& c = GetParam();
    clsTRS trs;
    trs.FiscalYearEndMonth = c.yearEndMonth;
    trs.FiscalYearStartsInFiscalYear = c.namedAfterEnd;
    trs.setTRSDataLoadSource(c.source);
    for (const rt::Date& d : c.moves)
        trs.setLastQuarterDate(d);

    const QStringList keys = KeysOf(trs);
    ASSERT_EQ(keys.size(), c.count) << keys.join(u' ').toStdString();
    EXPECT_EQ(keys.front(), QString::fromLatin1(c.firstKey)) << keys.join(u' ').toStdString();
    EXPECT_EQ(trs.FirstQuarterPos, c.firstPos);

    // Whatever the rule: consecutive quarters, and the window ends with the last quarter.
    for (int i = 1; i < keys.size(); ++i)
        EXPECT_EQ(ordinal(keys[i]), ordinal(keys[i - 1]) + 1) << keys.join(u' ').toStdString();
    // The window ends at FirstQuarterPos + 7, which has to lie inside the collection before
    // position 8 is read.
    ASSERT_LE(trs.FirstQuarterPos + 7, trs.quarters.Count());
    EXPECT_EQ(trs.GetQtrData(13, 8), rt::Variant(trs.LastQuarterYear()));
    EXPECT_EQ(trs.GetQtrData(14, 8), rt::Variant(trs.LastQuarterNumber()));
    for (int p = 1; p <= keys.size(); ++p)
        EXPECT_EQ(trs.quarters.item(p).key(), keys[p - 1]);
}

// In the far-later case 20031 to 20044 grows by ten quarters up to 20072, so 18 records and a
// window from 11. Going back to 20041 needs 20022 to 20024 in front, so 11 records and a window
// from 1.
INSTANTIATE_TEST_SUITE_P(
    Moves, QuarterWindow,
    ::testing::Values(
        WindowCase{"StoredBuiltFromEmpty", 1, 12, true, {day(2004, 12, 31)}, "20031", 8, 1},
        WindowCase{"StoredTwoLaterAppendsTwo", 1, 12, true, {day(2004, 12, 31), day(2005, 6, 30)}, "20031", 10, 3},
        WindowCase{"StoredFarLaterAppendsTheGap", 1, 12, true, {day(2004, 12, 31), day(2007, 6, 30)}, "20031", 18, 11},
        WindowCase{"StoredBackThreeInsideAddsNothing", 1, 12, true,
                   {day(2004, 12, 31), day(2005, 12, 31), day(2005, 3, 31)}, "20031", 12, 2},
        WindowCase{"StoredLaterInsideAddsNothing", 1, 12, true,
                   {day(2004, 12, 31), day(2005, 12, 31), day(2005, 3, 31), day(2005, 9, 30)}, "20031", 12, 4},
        WindowCase{"StoredBackPastTheFirstInsertsInFront", 1, 12, true, {day(2004, 12, 31), day(2004, 3, 31)}, "20022",
                   11, 1},
        WindowCase{"StoredSameDateChangesNothing", 1, 12, true, {day(2004, 12, 31), day(2004, 12, 31)}, "20031", 8, 1},
        WindowCase{"FromFileAcrossTheYearEnd", 3, 6, true, {day(2005, 6, 30), day(2005, 9, 30)}, "20041", 9, 2},
        WindowCase{"NewRelabelledLater", 0, 12, true, {day(2007, 6, 30)}, "20053", 8, 1},
        WindowCase{"NewRelabelledEarlier", 0, 12, true, {day(2006, 3, 31)}, "20042", 8, 1},
        WindowCase{"NewWithoutYearEndMonth", 0, 0, false, {day(2007, 3, 31)}, "20052", 8, 1},
        WindowCase{"ParsedYearNamedAfterItsStart", 2, 3, false, {day(2006, 3, 31), day(2006, 6, 30)}, "20042", 8, 1},
        WindowCase{"ParsedGraceDaysKeepTheQuarter", 2, 3, false, {day(2006, 3, 31), day(2006, 4, 5)}, "20041", 8, 1},
        WindowCase{"ParsedFarEarlier", 2, 12, true, {day(2006, 12, 31), day(2001, 3, 31)}, "19992", 8, 1}),
    [](const ::testing::TestParamInfo<WindowCase>& param) { return std::string(param.param.name); });

// A new company's records keep their figures in place; a stored company's stay with their quarters.
TEST(QuarterWindowFigures, RelabelledInPlaceOrKeptWithTheirQuarter)
{
    TempHome home;
    FixedClock clock{QDateTime(QDate(2007, 2, 15), QTime(9, 0))};
    for (const std::int16_t source : {std::int16_t{0}, std::int16_t{2}, std::int16_t{1}}) {
        clsTRS trs;
        trs.FiscalYearEndMonth = 12;
        trs.FiscalYearStartsInFiscalYear = true;
        trs.setTRSDataLoadSource(source);
        trs.setLastQuarterDate(day(2006, 12, 31));
        // The setter counts positions from 0 and the getter from 1, so 0.5 + p is read back at p +
        // 1.
        for (int p = 0; p < 8; ++p)
            trs.SetQtrData(1, p, rt::Variant(0.5 + p));

        trs.setLastQuarterDate(day(2007, 6, 30));
        // The stored window slides two records on, so position 1 shows 2.5 where the other sources
        // still show 0.5. Positions 7 and 8 are then new quarters, which the loop leaves out.
        const int shift = source == 1 ? 2 : 0;
        for (int k = 1; k + shift <= 8; ++k)
            EXPECT_EQ(trs.GetQtrData(1, k), rt::Variant(rt::Currency::fromDouble(0.5 + k - 1 + shift)))
                << source << " " << k;

        // One quarter before the date the figures were entered under: a stored company gets 20044
        // in front of 20051, and its 0.5 moves to position 2.
        trs.setLastQuarterDate(day(2006, 9, 30));
        for (int k = 1; k <= 8; ++k) {
            const rt::Variant figure = trs.GetQtrData(1, k);
            if (source == 1 && k == 1) // the quarter before the first record is new
                EXPECT_TRUE(figure.isNull());
            else
                EXPECT_EQ(figure, rt::Variant(rt::Currency::fromDouble(0.5 + k - 1 - (source == 1 ? 1 : 0))))
                    << source << " " << k;
        }
    }
}

// Records added to a stored company's window read their rows; quarters without rows stay empty.
TEST(QuarterWindowFigures, StoredWindowReadsTheRowsOfNewQuarters)
{
    TempHome home;
    BuiltLibrary built = BuildLibrary(home.file(QStringLiteral("vd.mdb")), {TenYearCompany()});
    clsTRS trs(built.database.get());
    trs.companyID = built.companyIds.at(0);
    OpenStoredStudy(trs, 12, day(2004, 6, 30));
    EXPECT_TRUE(trs.GetQtrData(1, 1).isNull()); // 2002, not in the library
    EXPECT_EQ(trs.GetQtrData(1, 8), rt::Variant(rt::Currency::fromDouble(0.61)));

    // The window now ends at 20051, so position 7 is 2004 Q4 with a row and position 8 a quarter
    // without one.
    trs.setLastQuarterDate(day(2005, 3, 31));
    EXPECT_EQ(trs.GetQtrData(1, 7), rt::Variant(rt::Currency::fromDouble(0.65)));
    EXPECT_EQ(trs.visibleQuarter(7).Get4QtrValue(1), rt::Currency::fromDouble(2.47));
    EXPECT_TRUE(trs.GetQtrData(1, 8).isNull());
}

} // namespace

namespace {

TEST(QuarterCollectionKeys, AKeyIsHeldByOneRecordOnly)
{
    QuarterCollection quarters;
    quarters.add(quarters.newQuarter(0, 2005, 1));
    quarters.add(quarters.newQuarter(0, 2005, 2));
    EXPECT_THROW(quarters.insert(1, quarters.newQuarter(0, 2005, 2)), rt::Error);
    EXPECT_EQ(quarters.Count(), 2);

    quarters.item(1).SetData(0, rt::Variant(5.0));
    // A refused relabel must leave the collection's key and the record's own key alone, or the two
    // would disagree.
    EXPECT_THROW(quarters.relabel(1, 2005, 2), rt::Error);
    EXPECT_EQ(quarters.keyAt(1), QStringLiteral("20051"));
    EXPECT_EQ(quarters.item(1).key(), QStringLiteral("20051"));

    // The lookup moves along with the record: the old key finds nothing, and the figure set above
    // stays.
    quarters.relabel(1, 2004, 4);
    EXPECT_EQ(quarters.keyAt(1), QStringLiteral("20044"));
    EXPECT_EQ(quarters.find(QStringLiteral("20044")), &quarters.item(1));
    EXPECT_EQ(quarters.find(QStringLiteral("20051")), nullptr);
    EXPECT_TRUE(quarters.item(1).notNull(0));
}

} // namespace
