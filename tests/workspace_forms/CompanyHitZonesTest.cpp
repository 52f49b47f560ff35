/*
 * Drives the hit zones with synthetic mouse events on a plain widget and checks the pointer, the
 * tooltip, the study's marks and the calls made to the host. A test gives a point in twips, the
 * fixture turns it into pixels for the event, and the converter handed to the zones turns it back
 * before it is matched with the study's landing zones. The fake host and the fixture share one
 * study, so a change made through the zones can be read directly from it. The host's view number
 * decides which zones answer, so tests of the back page set it before they move or click.
 */
#include "EvaluationSupport.h"

#include "FakeMessageService.h"
#include "FakeStudyWindows.h"
#include "QtPrinters.h"

#include "study/StudyEvaluation.h"
#include "ui/frmCommonDialog.h"
#include "workspace/CompanySheetHost.h"
#include "workspace/forms/CompanyHitZones.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Records what the hit zones ask of the company window.
class FakeSheetHost : public CompanySheetHost {
public:
    explicit FakeSheetHost(clsTRS& trs) : m_trs(trs) {}

    int currentViewNumber() const override { return view; }
    clsTRS& study() override { return m_trs; }
    void setBlnDirty(bool on) override { dirty = on; }
    void drawCurrentView() override { ++redraws; }
    // Keeps order and duplicates, so the tests compare the exact sequence of dropped views.
    void clearViewImage(int v) override { cleared.push_back(v); }
    void repaintCanvas() override { ++repaints; }
    void VisualAnalysis() override { ++visualAnalyses; }
    void editHWKData() override { ++hwkEdits; }
    void editRovaAData() override { ++rovaEdits; }

    int view = 1;
    bool dirty = false;
    int redraws = 0;
    int repaints = 0;
    int visualAnalyses = 0;
    int hwkEdits = 0;
    int rovaEdits = 0;
    std::vector<int> cleared;

private:
    // Held by reference, so the study has to outlive the host.
    clsTRS& m_trs;
};

constexpr double TwipsPerPixel = 15;

// A page of 500 by 500 pixels (inside a window, as the company window's canvas is) at 15 twips a pixel, with zones laid out by hand: front
// zones 1 and 3 side by side, back zones 16 (the payout table, 2 x 5 cells of 1500 by 600
// twips) and 8 (the high P/E judgement).
class PageZones : public testing::Test {
protected:
    PageZones()
    {
        trs->LandingZones[1] = {0, 0, 1500, 1500, 2};
        trs->LandingZones[3] = {1500, 0, 3000, 1500, 1};
        trs->LandingZones[16] = {0, 3000, 3000, 6000, 1};
        trs->LandingZones[8] = {3000, 3000, 4500, 4500, 0};
        page.resize(500, 500);
    }

    // Takes the point in twips, so 1500 becomes pixel 100. The held buttons are empty for a
    // release, since Qt reports the state after the event, and for a move, which passes no button.
    void send(QEvent::Type type, QPointF twips, Qt::MouseButton button = Qt::NoButton)
    {
        const QPointF pixel = twips / TwipsPerPixel;
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, pixel, page.mapToGlobal(pixel), button, held, Qt::NoModifier);
        QApplication::sendEvent(&page, &event);
    }
    void moveTo(QPointF twips) { send(QEvent::MouseMove, twips); }
    // Moves to the point first, as a real mouse would, so the hover state belongs to the spot
    // being pressed.
    void clickAt(QPointF twips, Qt::MouseButton button = Qt::LeftButton)
    {
        moveTo(twips);
        send(QEvent::MouseButtonPress, twips, button);
        send(QEvent::MouseButtonRelease, twips, button);
    }
    // For the payout table, position runs from 6 to 10 down the five rows, and section is 12 for
    // the left column and 13 for the right.
    bool outlier(int position, int section)
    {
        return trs->AnnualData.GetOutlier(rt::Variant(static_cast<std::int16_t>(position)), section);
    }
    bool showsCursor(int index) const
    {
        // The attribute is tested first because a widget without its own cursor still returns one
        // from cursor(). The pictures are compared by their pixels.
        return page.testAttribute(Qt::WA_SetCursor) &&
               page.cursor().pixmap().toImage() == GetCursorIcon(index).pixmap().toImage();
    }

    FakeMessageService messages;
    EvaluationSettings settings;
    // Members are built in this order and destroyed in reverse: the host needs the study, and the
    // zones need the page and the host. The page goes before its parent window, which would
    // otherwise try to delete a member.
    std::unique_ptr<clsTRS> trs = HistoryStudy();
    FakeSheetHost host{*trs};
    QWidget window;
    QWidget page{&window};
    CompanyHitZones zones{page, host, [](QPointF pixel) { return pixel * TwipsPerPixel; }};
};

TEST_F(PageZones, HoverSetsThePointerAndTheTooltip)
{
    moveTo({2000, 700});
    EXPECT_TRUE(showsCursor(0));
    EXPECT_EQ(page.toolTip(), FieldToolTip(3));

    moveTo({700, 700});
    EXPECT_TRUE(showsCursor(0)) << "front zone 1 keeps the previous custom pointer";
    EXPECT_EQ(page.toolTip(),
              QStringLiteral("Scrutinize the company's identification and capitalization information."));

    // Outside the zones laid out above, the furthest of which ends at 4500 across and 6000 down on
    // the left.
    moveTo({5000, 5000});
    EXPECT_FALSE(page.testAttribute(Qt::WA_SetCursor)) << "the default pointer";
    EXPECT_EQ(page.toolTip(), QString());
    moveTo({700, 700});
    EXPECT_FALSE(page.testAttribute(Qt::WA_SetCursor)) << "and zone 1 keeps that too";
    // Without mouse tracking Qt sends moves only while a button is held, and hovering would do
    // nothing.
    EXPECT_TRUE(page.hasMouseTracking());
}

TEST_F(PageZones, ClickingTheIdentityOnlyTellsWhyNothingHappens)
{
    clickAt({700, 700});
    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("This item is for visual evaluation only.  No actions can be performed here."));
    EXPECT_EQ(messages.last().buttons, MessageButtons::OK);
    EXPECT_FALSE(host.dirty);
    EXPECT_EQ(host.repaints, 1);
}

TEST_F(PageZones, ClickingTheChartOpensTheVisualAnalysis)
{
    clickAt({2000, 700});
    EXPECT_EQ(host.visualAnalyses, 1);
    EXPECT_EQ(host.repaints, 1);
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(PageZones, AClickOnATableCellTogglesItsMarkMarksDirtyAndRepaints)
{
    host.view = 2;
    // The right edge and the bottom edge: the high yield of the last fiscal year.
    clickAt({3000, 6000});
    // Cells are 1500 by 600 twips from (0, 3000), so this corner is the second column and fifth
    // row: section 13, position 10. The far edges count as part of the last cell.
    EXPECT_TRUE(outlier(10, 13));
    EXPECT_FALSE(outlier(10, 12));
    EXPECT_TRUE(host.dirty);
    EXPECT_EQ(host.repaints, 1);
    EXPECT_TRUE(host.cleared.empty());

    moveTo({3000, 6000});
    EXPECT_TRUE(showsCursor(5)) << "now an outlier";
    EXPECT_EQ(page.toolTip(),
              QStringLiteral("Click to eliminate individual data from calculation of Average % Payout or High Yield"));
    clickAt({3000, 6000});
    EXPECT_FALSE(outlier(10, 13));
    // One twip inside both edges is still the same cell, now unmarked again.
    moveTo({2999, 5999});
    EXPECT_TRUE(showsCursor(6));
    EXPECT_EQ(host.repaints, 2);
}

TEST_F(PageZones, TheCellIsWhereTheButtonWentUp)
{
    host.view = 2;
    moveTo({100, 3100});
    send(QEvent::MouseButtonPress, {100, 3100}, Qt::LeftButton);
    // 2900 lies in the second column, and 4300 is 1300 below the table's top, in the third row:
    // position 8, section 13.
    send(QEvent::MouseButtonRelease, {2900, 4300}, Qt::LeftButton);
    EXPECT_FALSE(outlier(6, 12)) << "not where it was pressed";
    EXPECT_TRUE(outlier(8, 13));
}

TEST_F(PageZones, OnlyALeftClickOnThePageActs)
{
    host.view = 2;
    clickAt({100, 3100}, Qt::RightButton);
    moveTo({100, 3100});
    send(QEvent::MouseButtonPress, {100, 3100}, Qt::LeftButton);
    // 7000 pixels down on a page 500 high. This release uses up the press, so the next one has
    // none to complete.
    send(QEvent::MouseButtonRelease, {100, 7000 * TwipsPerPixel}, Qt::LeftButton); // released off the page
    send(QEvent::MouseButtonRelease, {100, 3100}, Qt::LeftButton);                 // a release without a press
    EXPECT_FALSE(outlier(6, 12));
    EXPECT_FALSE(host.dirty);
    EXPECT_EQ(host.repaints, 0);
}

TEST_F(PageZones, ANewLowPriceMarksDirtyAndDropsTheHoldwickPictures)
{
    // The low-price window confirms a price of 27.5 (candidate 2).
    FakeStudyWindows lowPrice;
    lowPrice.confirmLowPrice = true;
    lowPrice.chosenLowPrice = 27.5f;
    // Selections count from 0, so 1 is the second candidate.
    lowPrice.chosenLowPriceSelection = 1;
    trs->LandingZones[12] = {4500, 3000, 6000, 4500, 0};
    host.view = 2;
    clickAt({5000, 4000});
    EXPECT_EQ(lowPrice.lowPriceShown, 1);
    EXPECT_FLOAT_EQ(trs->SelectedLowPrice, 27.5f);
    EXPECT_TRUE(host.dirty);
    EXPECT_EQ(host.cleared, (std::vector<int>{3, 4}));
    EXPECT_EQ(host.repaints, 1);

    // Reset so that the cancelled click is judged alone. The repaint count is not reset and
    // reaches 2, as cancelling repaints too.
    host.dirty = false;
    host.cleared.clear();
    lowPrice.confirmLowPrice = false;
    clickAt({5000, 4000});
    EXPECT_EQ(lowPrice.lowPriceShown, 2);
    EXPECT_FALSE(host.dirty) << "cancelled";
    EXPECT_TRUE(host.cleared.empty());
    EXPECT_EQ(host.repaints, 2);
}

TEST_F(PageZones, AJudgementDialogThatChangedTheStudyRecomputesAndRedraws)
{
    // Each judgement dialog confirmed changes the study's high P/E.
    FakeStudyWindows dialogs;
    dialogs.confirmJudgements = true;
    // Stands in for the user's entry by changing the study while the dialog is up.
    dialogs.enterJudgement = [](clsTRS& study) { study.SelectedHighPE = 21; };
    host.view = 2;
    clickAt({4000, 4000}); // field 12, the high P/E
    // The field number differs from the landing zone's index, which is 8 here.
    EXPECT_EQ(zones.hover().field(), 12);
    EXPECT_EQ(dialogs.judgements, QStringList{QStringLiteral("hiLoPE 12")});
    EXPECT_TRUE(host.dirty);
    // View 2 is the one on show, so it is missing from the list and is redrawn instead.
    EXPECT_EQ(host.cleared, (std::vector<int>{1, 3, 4, 5, 6, 7})) << "every view but the one redrawn";
    EXPECT_EQ(host.redraws, 1);
    EXPECT_FLOAT_EQ(trs->SelectedHighPE, 21);

    host.dirty = false;
    host.cleared.clear();
    dialogs.confirmJudgements = false;
    clickAt({4000, 4000});
    // The dialog did open a second time, so the unchanged counts below come from cancelling it.
    EXPECT_EQ(dialogs.judgements.size(), 2u);
    EXPECT_FALSE(host.dirty) << "cancelled";
    EXPECT_TRUE(host.cleared.empty());
    EXPECT_EQ(host.redraws, 1);
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(PageZones, WithoutDialogsAJudgementZoneOnlyRepaints)
{
    // No FakeStudyWindows is created here, so the click finds no dialog to open, and the study is
    // left unjudged.
    host.view = 2;
    clickAt({4000, 4000});
    EXPECT_FALSE(host.dirty);
    EXPECT_TRUE(host.cleared.empty());
    EXPECT_EQ(host.repaints, 1);
}

TEST_F(PageZones, ViewsFourAndSixShowAndDoNothing)
{
    for (int view : {4, 6}) {
        SCOPED_TRACE(view);
        host.view = view;
        // One point in each of the fixture's four zones, so every one of them would answer in a
        // view that used it.
        for (const QPointF at : {QPointF(700, 700), QPointF(2000, 700), QPointF(3000, 6000), QPointF(4000, 4000)}) {
            clickAt(at);
            EXPECT_FALSE(page.testAttribute(Qt::WA_SetCursor));
            EXPECT_EQ(page.toolTip(), QString());
        }
    }
    // Checked after the loop because the counters add up over both views; even the repaint that
    // follows other clicks is absent.
    EXPECT_EQ(host.repaints, 0);
    EXPECT_EQ(host.visualAnalyses, 0);
    EXPECT_FALSE(host.dirty);
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_FALSE(outlier(10, 13));
}

} // namespace
