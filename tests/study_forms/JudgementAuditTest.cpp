// The judgement audit, the flag details and the list of companies needing judgement.

#include "FakeMainWindowService.h"
#include "FakeMessageService.h"
#include "LibraryBuilder.h"
#include "QtPrinters.h"
#include "TempHome.h"

#include "WidgetReview.h"
#include "EvaluationSupport.h"

#include "study/clsRedFlag.h"
#include "study/forms/frmJudgement.h"
#include "study/forms/frmMissingJudgment.h"
#include "study/forms/frmRedLightDetails.h"

#include "frame/MainWindowService.h"
#include "frame/clsCollector.h"
#include "platform/db/Database.h"
#include "platform/grid/FlexGrid.h"
#include "platform/runtime/Convert.h"
#include "ui/forms/RegionPicture.h"
#include "ui/forms/gelButtonPanel.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QShortcut>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// Both show() and the layout it causes leave events in the queue. processEvents() delivers them,
// so the sizes, visibility and pictures the tests read next are those of an opened window.
void Show(QWidget& window)
{
    window.show();
    QApplication::processEvents();
}

// Both growths judged, no P/Es, a low price selected.
std::unique_ptr<clsTRS> PartlyJudged()
{
    auto trs = BareStudy();
    trs->ProjSalesGrowth = 10.0;
    trs->ProjEPSGrowth = 9.0;
    trs->SelectedLowPrice = 20;
    return trs;
}

// AuditState works on the study alone, so the rules are checked here without a window. It reports
// the state at the moment of the call: s keeps the first judgement and a second call is needed
// after the study changes.
TEST(JudgementAudit, ItemsRowsAndResultsFollowTheJudgement)
{
    auto trs = PartlyJudged();
    const JudgementAuditState s = AuditState(*trs);
    // Bold marks what is still to be judged. Only the two P/Es are unset here, so only items 2 and
    // 3 are bold.
    EXPECT_EQ(s.itemBold, (std::array<bool, 5>{false, false, true, true, false}));
    EXPECT_FALSE(s.rowEnabled[8]);
    EXPECT_TRUE(s.rowEnabled[9]);
    EXPECT_TRUE(s.rowEnabled[10]) << "row 10 follows the low price";
    EXPECT_TRUE(s.rowEnabled[4]);
    // Two of the five judgements are missing, which is enough to hold back the results.
    EXPECT_FALSE(s.resultsShown);

    // The P/Es appear and the low price goes in one step. Row 8 comes on, while rows 9 and 10 go
    // off.
    trs->SelectedHighPE = 20;
    trs->SelectedLowPE = 12;
    // Zero stands for no low price, so this takes the selection back.
    trs->SelectedLowPrice = 0;
    const JudgementAuditState t = AuditState(*trs);
    EXPECT_TRUE(t.rowEnabled[8]);
    EXPECT_FALSE(t.rowEnabled[9]);
    EXPECT_FALSE(t.rowEnabled[10]);
    // A row is checked only when it is enabled and its section has flags. A disabled row stays
    // unchecked even if sectionHasFlags answers true for it.
    for (int r = 0; r < JudgementAuditState::Rows; ++r)
        EXPECT_EQ(t.rowChecked[static_cast<std::size_t>(r)],
                  t.rowEnabled[static_cast<std::size_t>(r)] && trs->sectionHasFlags(r))
            << r;
}

// Only a P/E of zero gives NMF. A loss still has a figure: -8.5 goes with -53.1% and 18.2 with
// 113.8%, both about the P/E divided by 16. The minus sign has to survive into the text.
TEST(JudgementAudit, RelativeValueWithoutACurrentPEIsNoFigure)
{
    auto trs = PartlyJudged();
    const struct {
        float pe;
        float relativeValue;
        const char* shown;
    } cases[] = {{0, 0, "NMF"}, {-8.5f, -53.1f, "-53.1%"}, {18.2f, 113.8f, "113.8%"}};
    // Both fields are set in each round, so no case inherits a value from the one before. The P/E
    // is printed with a failure to tell which case it was.
    for (const auto& c : cases) {
        trs->CurrentPE = c.pe;
        trs->RelativeValue = c.relativeValue;
        EXPECT_EQ(AuditState(*trs).relativeValue, QString::fromLatin1(c.shown)) << c.pe;
    }
}

TEST(JudgementAudit, WindowClicksAndReset)
{
    // This object is handed to nobody, yet the window's messages arrive in it. It must therefore
    // exist before the window can report anything.
    FakeMessageService messages;
    auto trs = PartlyJudged();
    trs->RelativeValue = 95;
    int resets = 0;
    // The window does not clear the study itself on Reset but calls this function. It captures
    // resets and trs by reference, so both are declared before the window and outlive it.
    frmJudgement audit(*trs, [&] {
        ++resets;
        trs->ProjSalesGrowth = rt::Variant::null();
    });
    Show(audit);
    SaveWidgetForReview(audit, QStringLiteral("frmJudgement"));
    EXPECT_TRUE(audit.itemLabel(2).font().bold());
    EXPECT_FALSE(audit.itemLabel(0).font().bold());
    EXPECT_FALSE(audit.resultsBox().isVisible());
    EXPECT_FALSE(audit.rowLabel(8).isEnabled());

    audit.rowClick(8); // disabled: no reaction
    EXPECT_TRUE(messages.calls().empty());
    // Looks for the first row that is enabled but not checked. Which row that is depends on the
    // flags of the study, so the number is not fixed here.
    int unchecked = -1;
    for (int r = 0; r < JudgementAuditState::Rows && unchecked < 0; ++r)
        if (audit.state().rowEnabled[static_cast<std::size_t>(r)] &&
            !audit.state().rowChecked[static_cast<std::size_t>(r)])
            unchecked = r;
    // Stops the test when no such row exists, because rowClick would otherwise be called with -1.
    ASSERT_GE(unchecked, 0);
    audit.rowClick(unchecked);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("This item has not been flagged, clicking on a checked item will "
                             "provide more information."));
    EXPECT_EQ(messages.last().title, QStringLiteral("No additional information"));

    audit.regionClick(QStringLiteral("Help"));
    audit.regionClick(QStringLiteral("Reset"));
    // Two regions were clicked but only one reset ran, so Help does not reset.
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(audit.itemLabel(0).font().bold()) << "refreshed after the reset";
    audit.regionClick(QStringLiteral("Close"));
    EXPECT_FALSE(audit.isVisible());
}

// Builds the event as the window system would. A hover move has no button, and the held buttons
// are those after the event: left for a press, none for a release. sendEvent goes straight to the
// given widget, so a child lying at that point does not take the event.
void mouseAt(QWidget& widget, QEvent::Type type, QPoint at)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

TEST(JudgementAudit, ItsButtonsAreHotRegionsOfItsPictureAndTheChecksArePictures)
{
    FakeMessageService messages;
    auto trs = PartlyJudged();
    int resets = 0;
    frmJudgement audit(*trs, [&] { ++resets; });
    Show(audit);
    // The lookup is by object name and gives null when the name or the type does not match, hence
    // the check before the pointer is used.
    auto* background = audit.findChild<RegionPicture*>(QStringLiteral("picBackground"));
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->size(), audit.size()) << "the picture is the whole background";
    auto* reset = background->findChild<QLabel*>(QStringLiteral("lblRegionReset"));
    ASSERT_NE(reset, nullptr);
    // A child's geometry is in its parent's coordinates. The same point therefore serves for the
    // mouse events sent to the background and for the pixel read from its canvas.
    const QPoint inside = reset->geometry().center();
    // Read before the first mouse move, as the colour to compare with while hovering and after
    // leaving.
    const QRgb normal = background->canvas().image().pixel(inside);

    mouseAt(*background, QEvent::MouseMove, inside);
    EXPECT_NE(background->canvas().image().pixel(inside), normal) << "the hover picture";
    mouseAt(*background, QEvent::MouseButtonPress, inside);
    mouseAt(*background, QEvent::MouseButtonRelease, inside);
    EXPECT_EQ(resets, 1);
    SaveWidgetForReview(audit, QStringLiteral("frmJudgement-hover"));

    // Ten pixels in from the lower left corner, a spot outside the regions. The move there comes
    // first, because it is what ends the hover picture.
    const QPoint clear(10, audit.height() - 10);
    mouseAt(*background, QEvent::MouseMove, clear);
    EXPECT_EQ(background->canvas().image().pixel(inside), normal) << "left: normal again";
    mouseAt(*background, QEvent::MouseButtonPress, clear);
    mouseAt(*background, QEvent::MouseButtonRelease, clear);
    EXPECT_EQ(resets, 1) << "outside the regions nothing happens";
    EXPECT_TRUE(audit.isVisible());

    // The keys that stand for the picture's buttons.
    for (QShortcut* key : audit.findChildren<QShortcut*>()) {
        // The signal is emitted directly, so the test does not depend on the window having the
        // keyboard focus. The count goes from 1 to 2; a second Alt+R shortcut that also reset the
        // study would make it 3.
        if (key->key() == QKeySequence(Qt::ALT | Qt::Key_R))
            Q_EMIT key->activated();
    }
    EXPECT_EQ(resets, 2) << "Alt+R";

    // Remembers whether a checked row was met at all, since the loop also passes for rows without
    // a picture.
    bool anyChecked = false;
    for (int r = 0; r < JudgementAuditState::Rows; ++r) {
        const bool checked = audit.state().rowChecked[static_cast<std::size_t>(r)];
        anyChecked = anyChecked || checked;
        // The picture is null exactly when the row is unchecked.
        EXPECT_EQ(audit.checkPicture(r).isNull(), !checked) << r;
    }
    EXPECT_TRUE(anyChecked) << "the fixture checks a row";
}

TEST(JudgementAudit, ResultsShowWhenAllFiveAreJudged)
{
    auto trs = PartlyJudged();
    // With the two growths and the low price from PartlyJudged, the two P/Es complete the five
    // judgements.
    trs->SelectedHighPE = 20;
    trs->SelectedLowPE = 12;
    SetYear(*trs, AnnualIndex::EPS, 10, 2); // a last fiscal year to project from
    trs->CurrentPE = 19;
    trs->RelativeValue = 95;
    trs->TotalReturn = 12.34;
    trs->currentPriceRange = QStringLiteral("Buy");
    // The reset function is left empty, as Reset is not clicked in this test.
    frmJudgement audit(*trs, {});
    Show(audit);
    EXPECT_TRUE(audit.resultsBox().isVisible());
    // The three results are the price range, the relative value and the total return. Percentages
    // have one decimal: 95 reads 95.0% and 12.34 reads 12.3%.
    EXPECT_EQ(audit.resultValue(0).text(), QStringLiteral("Buy"));
    EXPECT_EQ(audit.resultValue(1).text(), QStringLiteral("95.0%"));
    EXPECT_EQ(audit.resultValue(2).text(), QStringLiteral("12.3%"));
    SaveWidgetForReview(audit, QStringLiteral("frmJudgement-results"));
}

TEST(RedLightDetails, ListsTheLongTextsOfTheFlags)
{
    auto trs = BareStudy();
    trs->ProjSalesGrowth = 50.0; // an unlikely forecast raises flags in section 4
    auto flags = trs->getYellowFlags(4);
    frmRedLightDetails details(QStringLiteral("Forecast Sales Growth"), flags, 6904);
    Show(details);
    SaveWidgetForReview(details, QStringLiteral("frmRedLightDetails"));
    EXPECT_EQ(details.windowTitle(), QStringLiteral("Take a closer look"));
    EXPECT_EQ(details.title().text(), QStringLiteral("Forecast Sales Growth"));
    // The expected text is made from the same flags the window was given. A blank line follows
    // each text, the last one too, so two flags give two texts and two blank lines.
    QString expected;
    for (const auto& flag : flags->flags)
        expected += flag->getInfoText() + QStringLiteral("\n\n");
    EXPECT_EQ(details.details().toPlainText().replace(QStringLiteral("\r"), QString()), expected);
    EXPECT_EQ(details.buttonPanel().CancelText(), QStringLiteral("Close"));
}

// A false SyncOutlierFlag puts a company on the list and a true one keeps it off. The answer goes
// back through the collector passed to the constructor.
TEST(MissingJudgmentList, ListsIncompleteStudiesStripedAndAnswersTheChosenId)
{
    TempHome home;
    CompanyFixture open;
    open.name = QStringLiteral("Ashgrove Instruments");
    open.ticker = QStringLiteral("ASH");
    open.columns = {{QStringLiteral("SyncOutlierFlag"), rt::Variant(false)}};
    CompanyFixture done = open;
    done.name = QStringLiteral("Birchway Foods");
    done.ticker = QStringLiteral("BWF");
    done.columns = {{QStringLiteral("SyncOutlierFlag"), rt::Variant(true)}};
    // Copied from open, so it keeps the false flag and is listed too.
    CompanyFixture third = open;
    third.name = QStringLiteral("Cobalt Mills");
    third.ticker = QStringLiteral("CBM");
    BuiltLibrary built = BuildLibrary(home.file(QStringLiteral("vd.mdb")), {open, done, third});

    clsCollector params;
    frmMissingJudgment list(params, built.database.get());
    Show(list);
    SaveWidgetForReview(list, QStringLiteral("frmMissingJudgment"));
    // Two of the three companies remain. Cobalt Mills is third in the library but row 1 in the
    // grid, so row numbers and library positions differ.
    ASSERT_EQ(list.grid().Rows(), 2);
    EXPECT_EQ(list.grid().TextMatrix(0, 1), QStringLiteral("ASH"));
    EXPECT_EQ(list.grid().TextMatrix(1, 2), QStringLiteral("Cobalt Mills"));
    // Every second row is striped: row 0 has a colour of its own, row 1 has none.
    EXPECT_TRUE(list.grid().CellBackColor(0, 3).has_value());
    EXPECT_FALSE(list.grid().CellBackColor(1, 0).has_value());
    EXPECT_EQ(list.grid().ColWidth(0), 0);
    // The result is already true once the list is open. The companyID is added by the choice, and
    // Cancel turns the result to false.
    EXPECT_TRUE(rt::CBool(params.item(QStringLiteral("result"))));
    // openClick answers for the current row, so the row has to be set first.
    list.grid().setRow(1);
    list.openClick();
    EXPECT_EQ(rt::CLng(params.item(QStringLiteral("companyID"))), built.companyIds.at(2));

    clsCollector cancelled;
    frmMissingJudgment again(cancelled, built.database.get());
    again.cancelClick();
    EXPECT_FALSE(rt::CBool(cancelled.item(QStringLiteral("result"))));
    // After Cancel the key is absent, not zero, so a caller must look at the result before asking
    // for the id.
    EXPECT_TRUE(cancelled.keyIsMissing(QStringLiteral("companyID")));
}

// Closed either way, the list brings the home page and the stock library back when it
// was the last window.
TEST(MissingJudgmentList, ClosingItRunsTheOpenWindowCheck)
{
    TempHome home;
    BuiltLibrary built = BuildLibrary(home.file(QStringLiteral("vd.mdb")), {});
    FakeMainWindowService main;
    {
        // The inner block destroys the window before the count is read. Cancelling and destroying
        // it together must run the check once, not twice.
        clsCollector params;
        frmMissingJudgment list(params, built.database.get());
        list.cancelClick();
    }
    EXPECT_EQ(main.checks, 1);
}

} // namespace

