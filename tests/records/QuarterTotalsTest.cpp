/*
 * Checks the rolling four-quarter sums, the search for the earliest quarter with figures, and the
 * text shown for a value outside its range. A small helper class owns a run of consecutive
 * quarters and lends them out as a span, which the functions under test change in place. The tests
 * then read the sums back through the helper, where a missing sum stays distinct from a sum of
 * zero.
 */
#include "records/QuarterTotals.h"
#include "records/clsQuarter.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

using Totals = std::vector<std::optional<double>>;
constexpr auto none = std::nullopt;

// Quarters from 2001 Q1 on, each with the given sales (nullopt: no figure).
class Quarters {
public:
    explicit Quarters(const std::vector<std::optional<double>>& sales)
    {
        // Index i gives year 2001 + i / 4 and quarter i % 4 + 1, so index 5 is 2002 Q2.
        for (std::size_t i = 0; i < sales.size(); ++i) {
            auto q = std::make_unique<clsQuarter>();
            q->QtrYear = static_cast<std::int16_t>(2001 + i / 4);
            q->QuarterNum = static_cast<std::int16_t>(i % 4 + 1);
            if (sales[i])
                q->SetData(QuarterIndex::Sales, *sales[i]);
            // The raw pointer has to be taken before the move, which leaves q empty. The quarter
            // itself stays where it is, so the pointer remains good.
            m_pointers.push_back(q.get());
            m_owned.push_back(std::move(q));
        }
    }
    QuarterSpan span() const { return m_pointers; }
    // Positions count from 1, as in the functions under test; 0 is not a valid argument.
    clsQuarter& at(int position) { return *m_pointers[static_cast<std::size_t>(position - 1)]; }
    Totals totals() const
    {
        Totals out;
        for (const clsQuarter* q : m_pointers) {
            if (q->NotNull4qtr(QuarterIndex::Sales))
                out.push_back(q->Get4QtrValue(QuarterIndex::Sales).toDouble());
            else
                out.push_back(none);
        }
        return out;
    }

private:
    std::vector<std::unique_ptr<clsQuarter>> m_owned;
    std::vector<clsQuarter*> m_pointers;
};

TEST(QuarterTotals, EachTotalAddsItsQuarterAndTheThreeBefore)
{
    // Position 4 is 10 + 20 + 30 + 40 = 100; position 5 drops the 10 and adds 50, giving 140.
    Quarters full({10, 20, 30, 40, 50, 60, 70, 80});
    Reset4QtrTotals(full.span(), QuarterIndex::Sales);
    EXPECT_EQ(full.totals(), (Totals{none, none, none, 100, 140, 180, 220, 260}));

    // The missing fifth figure lies in the windows of positions 5 to 8, so none of these gets a
    // total.
    Quarters gap({10, 20, 30, 40, none, 60, 70, 80});
    Reset4QtrTotals(gap.span(), QuarterIndex::Sales);
    EXPECT_EQ(gap.totals(), (Totals{none, none, none, 100, none, none, none, none}));
}

TEST(QuarterTotals, OnlyTheGivenPositionsAreRecomputed)
{
    Quarters q({10, 20, 30, 40, 50, 60, 70, 80});
    Reset4QtrTotals(q.span(), QuarterIndex::Sales);
    // This would make the fourth total 1090, but position 4 lies outside the range recomputed
    // below and keeps 100.
    q.at(1).SetData(QuarterIndex::Sales, 1000);
    q.at(8).SetData(QuarterIndex::Sales, 0);
    // The end position 9 is past the last quarter and does no harm. Position 8 becomes 50 + 60 +
    // 70 + 0 = 180.
    Calc4QtrTotals(q.span(), 6, 9, QuarterIndex::Sales);
    EXPECT_EQ(q.totals(), (Totals{none, none, none, 100, 140, 180, 220, 180}));
}

TEST(QuarterTotals, PositionsBeforeTheFourthHaveNoTotal)
{
    Quarters q({10, 20, 30, 40, 50});
    // 999 marks totals that were not touched: position 1 keeps it, 2 and 3 lose theirs, 4 and 5
    // get real sums.
    for (int p = 1; p <= 5; ++p)
        q.at(p).Set4QtrData(QuarterIndex::Sales, 999);
    Calc4QtrTotals(q.span(), 2, 5, QuarterIndex::Sales);
    EXPECT_EQ(q.totals(), (Totals{999, none, none, 100, 140}));
}

TEST(QuarterTotals, ANewQuarterWithATotalOfZeroStaysClean)
{
    Quarters q({0, 0, 0, 0});
    // The flags are lowered first, so that only the recalculation could raise them again.
    for (int p = 1; p <= 4; ++p)
        q.at(p).blnDirty = false;
    Reset4QtrTotals(q.span(), QuarterIndex::Sales);
    EXPECT_FALSE(q.at(4).blnDirty);
    EXPECT_TRUE(q.at(4).NotNull4qtr(QuarterIndex::Sales));
}

TEST(QuarterTotals, EarliestKeyAmongQuartersWithFigures)
{
    Quarters q({none, 5, 7});
    q.at(1).QtrYear = 1998;
    q.at(1).QuarterNum = 3;
    q.at(2).QtrYear = 1998;
    q.at(2).QuarterNum = 4;
    q.at(3).QtrYear = 1999;
    q.at(3).QuarterNum = 1;
    // 1998 Q3 is earlier but has no figures, so 1998 Q4 is the answer.
    EXPECT_EQ(EarliestQuarterKey(q.span()), QStringLiteral("19984"));
    // With no figures anywhere the answer is the fixed key 20201. The temporary lives until the
    // whole statement ends, so its quarters still exist during the call.
    EXPECT_EQ(EarliestQuarterKey(Quarters({none, none}).span()), QStringLiteral("20201"));
}

TEST(RangeText, OutsideTheRangeNamesIt)
{
    struct Case {
        float value, min;
        double max;
        const char* text;
    };
    // The upper limit is written with thousands separators, the lower one without, and a whole
    // upper limit keeps its decimal point. As a double, 99.9f is about 99.9000015, which a
    // comparison in double precision would put above 99.9.
    const Case cases[] = {
        {120, 0, 99.9, "Data must be in range: 0 - 99.9"},
        {50, 0, 99.9, ""},
        {99.9f, 0, 99.9, ""}, // max compared in single precision
        {-100000, -99999.99f, 99999.99, "Data must be in range: -99999.99 - 99,999.99"},
        {-1, 0, 100, "Data must be in range: 0 - 100."},
        {0.5f, 1.25f, 1234567, "Data must be in range: 1.25 - 1,234,567."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RangeErrorText(c.value, c.min, c.max), QString::fromUtf8(c.text)) << c.value;
}

} // namespace
