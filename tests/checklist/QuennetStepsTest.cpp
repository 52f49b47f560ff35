// The check list's steps and boxes without a window: moving between steps, the page
// each needs, its frame and scroll position, and what leaving each box does.

#include "checklist/QuennetSteps.h"
#include "checklist/QuennetEntries.h"
#include "study/clsQNTData.h"

#include "platform/runtime/Date.h"
#include "platform/runtime/Error.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

using checklist::Box;
using checklist::BoxId;
using checklist::OptionGroup;
using checklist::QuennetPage;

// The navigator keeps the current step, the step before it and the page last drawn. Steps 1 to 6
// are on the front page and 7 to 14 on the back, so most moves need no drawing.
TEST(QuennetSteps, NextAndBackWrapAndDrawAPageOnlyWhenItChanges)
{
    checklist::StepNavigator steps;
    int drawn = 0;
    // Stands in for the window after each move. Asking for the page to draw also records it as
    // shown, so it is asked once per move; a second question on the same page gives None.
    const auto show = [&] {
        if (steps.pageToDraw() != QuennetPage::None)
            ++drawn;
    };
    show();
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(steps.pageShown(), QuennetPage::Front);
    steps.back(); // 1 -> 14
    show();
    EXPECT_EQ(steps.current(), 14);
    // The previous step is the one just left, not the number below: going back from 1 lands on 14
    // with 1 as previous.
    EXPECT_EQ(steps.previous(), 1);
    EXPECT_EQ(steps.pageShown(), QuennetPage::Back);
    steps.next(); // 14 -> 1
    show();
    EXPECT_EQ(steps.current(), 1);
    EXPECT_EQ(steps.pageShown(), QuennetPage::Front);
    for (int i = 0; i < 13; ++i) { // 1 -> 14, crossing once between 6 and 7
        steps.next();
        show();
    }
    // One drawing at the start, one for 1 to 14, one for 14 to 1, and one where the run of 13
    // moves passes from 6 to 7.
    EXPECT_EQ(drawn, 4);
    // The step stays at 14, yet the page must be drawn again because the navigator no longer
    // counts it as shown.
    steps.forgetPage(); // a resize
    show();
    EXPECT_EQ(drawn, 5);
}

TEST(QuennetSteps, EachStepsTopicFocusFrameAndScroll)
{
    // A page of 8.5 by 11 inches drawn whole on a canvas 9,000 twips wide.
    const checklist::PageRect page{0, 0, 9000, 9000 * 11 / 8.5, 9000 / 8685.0};
    // With the canvas as high as the page, a step's scroll position is its place on the page in
    // eighths: step 3 at .4 gives 3.2, so 3.
    const double canvasHeight = page.H;
    const struct {
        int step;
        QuennetPage page;
        int help;
        const char* focus;
        int scroll;
    } cases[] = {
        {1, QuennetPage::Front, 3801, "txtName", 0},
        {2, QuennetPage::Front, 3802, "txtSales(1)", 2},
        {3, QuennetPage::Front, 3802, "txtSales(6)", 3},
        {5, QuennetPage::Front, 3803, "txtEPS(6)", 7},
        {6, QuennetPage::Front, 3804, "txtGrowthDiff", 8},
        {7, QuennetPage::Back, 3805, "ckReason(0)", 0},
        {10, QuennetPage::Back, 3808, "txtData(0)", 2},
        {12, QuennetPage::Back, 3810, "", 5},
        {14, QuennetPage::Back, 3812, "", 8},
    };
    for (const auto& c : cases) {
        const checklist::StepInfo& s = checklist::Step(c.step);
        EXPECT_EQ(s.page, c.page) << c.step;
        EXPECT_EQ(s.helpId, c.help) << c.step;
        EXPECT_STREQ(s.firstControl, c.focus) << c.step;
        EXPECT_EQ(checklist::ScrollPosition(c.step, page.H, canvasHeight), c.scroll) << c.step;
    }
    // Frames are stored as fractions of the page: the left edge is .08067227 of 9,000, about 726,
    // and the bottom .4246913 of about 11,647, or 4,946.
    const QRectF frame = checklist::StepFrame(10, page);
    EXPECT_NEAR(frame.left(), .08067227 * 9000, 1e-9);
    EXPECT_NEAR(frame.bottom(), .4246913 * page.H, 1e-9);
    // Step 14 is the last, and a number past it raises an error instead of giving some other step.
    EXPECT_THROW(checklist::Step(15), rt::Error);
}

TEST(QuennetSteps, ScrollHalvesGoToTheEven)
{
    // Step 3 sits at .4 of the page: a = .4 x 1000 = 400; n = 160 (1,280 / 8); 2.5 -> 2.
    EXPECT_EQ(checklist::ScrollPosition(3, 1000, 1280), 2);
    // n = 1,200 / 8 rounds 150; 400 / 150 = 2.67 -> 3.
    EXPECT_EQ(checklist::ScrollPosition(3, 1000, 1200), 3);
    // Past the foot stays at 8; no canvas stays at the top.
    EXPECT_EQ(checklist::ScrollPosition(14, 100000, 800), 8);
    // A canvas height of 0 would make the eighth 0 as well, so this case has to be answered before
    // the division.
    EXPECT_EQ(checklist::ScrollPosition(14, 1000, 0), 0);
    EXPECT_DOUBLE_EQ(checklist::CanvasTop(0, 5000, 13000), 0);
    // The travel is the difference of the two heights, 13,000 - 5,000 = 8,000, and position 8
    // moves the canvas up by all of it.
    EXPECT_DOUBLE_EQ(checklist::CanvasTop(8, 5000, 13000), -8000);
    // Three eighths of the rounded 8,000 is exactly 3,000; without the rounding first, the result
    // would be about -2,999.8.
    EXPECT_DOUBLE_EQ(checklist::CanvasTop(3, 5000.5, 13000), -3000); // -7,999.5 rounds to the even -8,000
}

class QuennetBoxes : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock stands at 2026 because a year box without a usable year falls back on the
        // current one.
        rt::setClockForTesting([] { return QDateTime(QDate(2026, 5, 6), QTime(9, 0)); });
        // The record must be complete before fill(), which takes the box texts from it. In setData
        // the row comes first: row 2 is EPS and row 3 the high price, with column 1 the most
        // recent year.
        record.CurrentYear = 2024;
        record.setData(2, 1, 2.5F);
        record.setData(3, 5, 40);
        entries.fill();
    }
    // The clock is set through a free function and outlives the fixture, so it is cleared here to
    // keep 2026 out of later tests.
    void TearDown() override { rt::setClockForTesting({}); }

    // Types the text into the box and leaves it.
    checklist::LeaveResult type(BoxId box, const QString& text)
    {
        entries.edit(box, text);
        // The second argument says that the box was edited; several boxes do nothing on leaving
        // without it.
        return entries.leave(box, true);
    }

    // Declared before the entries, which are built on it and write into it; members are
    // constructed in this order.
    clsQNTData record;
    checklist::QuennetEntries entries{record};
};

TEST_F(QuennetBoxes, FillShowsFiguresAndLeavesTheListClean)
{
    // The most recent EPS has two boxes. The grid holds 15 values, five each of high, low and EPS,
    // oldest first, so box 14 is EPS column 5 - 14 % 5 = 1.
    EXPECT_EQ(entries.text({Box::Eps, 1}), "2.500");
    EXPECT_EQ(entries.text({Box::Grid, 14}), "2.500");
    EXPECT_EQ(entries.text({Box::Grid, 0}), "40.000"); // the oldest year's high price
    // A zero figure is shown by the rule of its box: empty for sales and the estimated P/E, but
    // 0.000 for the price.
    EXPECT_EQ(entries.text({Box::Sales, 1}), "");
    EXPECT_EQ(entries.text({Box::Price}), "0.000");
    EXPECT_EQ(entries.text({Box::EstHighPE}), "");
    EXPECT_EQ(entries.text({Box::Year}), "2024");
    EXPECT_FALSE(entries.dirty());
    // A year counts as entered by its own box: year 1 holds 2.5, while year 2 was left at zero.
    EXPECT_FALSE(entries.frontEntries().eps[2]);
    EXPECT_TRUE(entries.frontEntries().eps[1]);
}

TEST_F(QuennetBoxes, LeavingEachBoxKeepsItsRule)
{
    // Text that is no number clears a sales or price box but turns a grid box into 0.000. A
    // thousands comma is accepted. Present earnings are rounded in the record as well as in the
    // box, so 1.23456 is stored as 1.235.
    const struct {
        BoxId box;
        const char* typed;
        const char* shown;
        float stored;
        // Reads the record field the box must write to: grid box 3 is high price column 5 - 3 = 2,
        // and box 7 is low price column 5 - 2 = 3.
        std::function<float(const clsQNTData&)> field;
    } cases[] = {
        {{Box::Sales, 1}, "abc", "", 0, [](const clsQNTData& r) { return r.Data(1, 1); }},
        {{Box::Sales, 6}, "1,234", "1234.000", 1234, [](const clsQNTData& r) { return r.Data(1, 6); }},
        {{Box::Grid, 3}, "x", "0.000", 0, [](const clsQNTData& r) { return r.Data(3, 2); }},
        {{Box::Grid, 7}, "12.5", "12.500", 12.5F, [](const clsQNTData& r) { return r.Data(4, 3); }},
        {{Box::PresentEPS}, "1.23456", "1.235", 1.235F, [](const clsQNTData& r) { return r.CurrentEPS; }},
        {{Box::Price}, "abc", "", 0, [](const clsQNTData& r) { return r.Currentprice; }},
        {{Box::EstLowPE}, "15", "15.00", 15, [](const clsQNTData& r) { return r.EstLowPE; }},
    };
    for (const auto& c : cases) {
        type(c.box, QString::fromLatin1(c.typed));
        EXPECT_EQ(entries.text(c.box), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_FLOAT_EQ(c.field(record), c.stored) << c.typed;
    }
    EXPECT_TRUE(entries.dirty());
}

TEST_F(QuennetBoxes, YearThatIsNoNumberIsThisYear)
{
    // 99999 is a number but is not accepted as a year, so it ends like the letters, with the
    // clock's 2026 in both record and box.
    for (const char* typed : {"abc", "99999"}) {
        const auto result = type({Box::Year}, QString::fromLatin1(typed));
        EXPECT_EQ(record.CurrentYear, 2026) << typed;
        EXPECT_EQ(entries.text({Box::Year}), "2026") << typed;
        // The step captions name years, so a changed year tells the caller to write them again.
        EXPECT_TRUE(result.labels);
    }
    type({Box::Year}, QStringLiteral("2019"));
    EXPECT_EQ(record.CurrentYear, 2019);
    // The digit in a caption's name is not a column number: lblSales1 names 2019 itself, while
    // lblEPS5 and lblsales6 name the years 5 and 6 before it.
    const auto labels = entries.stepLabels();
    EXPECT_EQ(labels.lblSales1, "Sales ($mil) for 2019 were:");
    EXPECT_EQ(labels.lblsales6, "Sales ($mil) for 2013 were:");
    EXPECT_EQ(labels.lblEPS5, "Earnings for 2014 were:");
    EXPECT_EQ(labels.lblYears[0], "2015");
    EXPECT_EQ(labels.lblYears[4], "2019");
}

TEST_F(QuennetBoxes, RecentEarningsHaveTwoBoxesThatFollowEachOther)
{
    // Grid box 14 and EPS box 1 share column 1, and grid box 13 and EPS box 2 share column 2. An
    // edit in either must refresh the other, or the two would disagree about one stored figure.
    type({Box::Grid, 14}, QStringLiteral("3.1"));
    EXPECT_EQ(entries.text({Box::Eps, 1}), "3.100");
    EXPECT_FLOAT_EQ(record.Data(2, 1), 3.1F);
    type({Box::Eps, 2}, QStringLiteral("2.9"));
    EXPECT_EQ(entries.text({Box::Grid, 13}), "2.900");
    EXPECT_FLOAT_EQ(record.Data(2, 2), 2.9F);

    // Left without an edit: nothing changes, not even the format.
    entries.edit({Box::Grid, 12}, QStringLiteral("7"));
    const auto result = entries.leave({Box::Grid, 12}, false);
    EXPECT_FALSE(result.repaint);
    EXPECT_EQ(entries.text({Box::Grid, 12}), "7");
    EXPECT_EQ(record.Data(2, 3), 0);
    // A sales box reformats even so.
    entries.edit({Box::Sales, 2}, QStringLiteral("7"));
    entries.leave({Box::Sales, 2}, false);
    EXPECT_EQ(entries.text({Box::Sales, 2}), "7.000");
}

TEST_F(QuennetBoxes, OptionsAndTicks)
{
    entries.choose(OptionGroup::rAvg, 2);
    EXPECT_TRUE(entries.adjustedPEShown());
    entries.choose(OptionGroup::rPriceCompare, 1);
    EXPECT_FLOAT_EQ(record.optPricetoEarningsGrowth, 1);
    // The option is held as a float, and 1.6 reads as 2, so it is rounded and not cut off.
    record.optPricetoEarningsGrowth = 1.6F;
    EXPECT_EQ(entries.chosen(OptionGroup::rPriceCompare), 2);
    entries.tick(3, true);
    EXPECT_TRUE(record.PastGrowth(3));
    EXPECT_TRUE(entries.dirty());
    // A stored value below the first option reads as 0, no choice.
    record.optSellRatio = -1;
    EXPECT_EQ(entries.chosen(OptionGroup::rRatio), 0);
}

TEST(QuennetGrid, EnterMovesOnAndShiftEnterBackBothWrapping)
{
    // The 15 boxes are numbered 0 to 14 and the flag stands for Shift, so forward from 14 gives 0
    // and back from 0 gives 14.
    EXPECT_EQ(checklist::NextGridBox(14, false), 0);
    EXPECT_EQ(checklist::NextGridBox(0, true), 14);
    EXPECT_EQ(checklist::NextGridBox(6, false), 7);
    EXPECT_EQ(checklist::NextGridBox(6, true), 5);
}

} // namespace
