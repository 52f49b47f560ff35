// The portfolio overview's Alerts page on a library with one holding that needs defense
// and one that needs offense: the page switch, the two grids, the marks, the target
// return and the data source.

#include "PortfolioOverviewSupport.h"

#include "WidgetReview.h"

#include "shell/forms/BusSubscription.h"
#include "ui/forms/ButtonPicture.h"
#include "ui/forms/DrawnControl.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/grid/forms/FlexGridView.h"

#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QToolTip>

namespace {

// Elmwood: quarterly sales up 8 % against an expected 10 % (behind), every other change
// ahead of its forecast, trailing ones too. Fernhill: its offense due, a total return of
// 11.9 against its own target of 12.
CompanyFixture elmwood()
{
    CompanyFixture c =
        studiedCompany({"Elmwood", "ELM", rt::Variant(10.0), 1, true, .3, 14, 12, 15, rt::Variant(20.0f), true});
    c.columns.emplace_back(QStringLiteral("ProjSalesGrowth"), rt::Variant(10.0f));
    c.columns.emplace_back(QStringLiteral("ProjEPSGrowth"), rt::Variant(10.0f));
    // Quarterly sales go from 100 to 108, 8 %, while 1.25 to 1.5 and 10 to 12 are 20 % each. The
    // trailing figures go from 400 to 460, 5 to 6 and 50 to 60, which is 15, 20 and 20 %. Against
    // forecasts of 10 % just the quarterly sales fall behind, so the row depends on the data
    // source.
    c.quarters = {{2026, 1, 108, 1.5, 12, std::nullopt, 460, 6, 60, std::nullopt},
                  {2025, 1, 100, 1.25, 10, std::nullopt, 400, 5, 50, std::nullopt}};
    return c;
}

CompanyFixture fernhill()
{
    CompanyFixture c =
        studiedCompany({"Fernhill", "FRN", rt::Variant(30.0), 1, true, .6, 11.9, 9, 20, rt::Variant(18.0f), false});
    c.columns.emplace_back(QStringLiteral("needsOffense"), rt::Variant(true));
    // A target of the company's own, different from the general setting of 15, is what gets the
    // blue mark in the offense grid.
    c.columns.emplace_back(QStringLiteral("TargetReward"), rt::Variant(12.0f));
    return c;
}

class AlertsWindow : public OverviewLibraryTest {
protected:
    // Stores the two companies first, since a holding needs the company id that AddCompany
    // returns. The ids stay in members so that tests can look up the holdings and the stored
    // columns.
    AlertsWindow()
    {
        defenseCompany = AddCompany(library(), elmwood());
        offenseCompany = AddCompany(library(), fernhill());
        alerted = AddPortfolio(library(), QStringLiteral("Alerted"));
        AddHolding(library(), alerted, defenseCompany, 10);
        AddHolding(library(), alerted, offenseCompany, 20);
        // Ashgrove's defense is due, but without quarters nothing falls behind.
        AddHolding(library(), alerted, ashgrove(), 5);
    }

    // Opens the window on the "Alerted" portfolio and turns it to the Alerts page. The window is
    // created with new and closed by the caller through unload(); callers keep it in a QPointer,
    // which becomes null if the window is deleted.
    frmPortSummary* openAlerts()
    {
        auto* window = new frmPortSummary(manager);
        window->parameters(portBag(alerted));
        window->showInFront();
        window->buttonClick(QStringLiteral("Alerts"));
        return window;
    }
    // Sends a left press and release straight to the widget, so the handlers have run when this
    // returns. Modifiers go with both events, which the Shift sort needs.
    static void click(QWidget* target, const QPoint& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, modifiers);
            QApplication::sendEvent(target, &event);
        }
    }
    // viewRow counts the view's data rows from 0, whereas the grid counts its heading as row 0:
    // view row 0 is grid row 1. The click goes to the viewport because visualRect() answers in its
    // coordinates and a scroll area gets its mouse events there.
    static void clickCell(grid::FlexGridView& view, int viewRow, int col)
    {
        click(view.viewport(), view.visualRect(view.model()->index(viewRow, col)).center());
    }
    // The middle of a column's heading in header viewport coordinates; sectionViewportPosition()
    // already takes scrolling into account.
    static QPoint headingPoint(grid::FlexGridView& view, int col)
    {
        QHeaderView* header = view.horizontalHeader();
        return {header->sectionViewportPosition(col) + header->sectionSize(col) / 2, header->height() / 2};
    }
    static bool enabled(const frmPortSummary& window, frmPortSummary::Button index)
    {
        return window.button(index)->isEnabled();
    }
    // Reads one column of one row back from the library, so tests check what was written and not
    // just what the grid shows. A missing row and a Null both give nullopt, which equals no
    // expected number.
    std::optional<double> stored(const char* column, const char* table, const char* key, std::int32_t id)
    {
        // Column and table names cannot be bound as parameters, so they are put into the text from
        // the tests' own literals; the id is bound.
        db::Snapshot row = library().openQuery(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(QLatin1String(column), QLatin1String(table),
                                                                  QLatin1String(key)),
            {rt::Variant(id)});
        if (row.eof() || row.field(0).isNull())
            return std::nullopt;
        return row.field(0).toDouble();
    }

    // Records the challenges that the window asks for, so a test can check which holding was
    // passed on.
    FakeMainWindowService main;
    std::int32_t defenseCompany = 0;
    std::int32_t offenseCompany = 0;
    std::int32_t alerted = 0;
};

// The buttons that need a selected defense row; the list below holds those that need an offense
// row. Tests walk both lists to show that a selection in one grid leaves the other grid's buttons
// off.
constexpr frmPortSummary::Button DefenseButtons[] = {frmPortSummary::ResearchButton, frmPortSummary::SellDefenseButton,
                                                     frmPortSummary::IgnoreDefenseButton};
constexpr frmPortSummary::Button OffenseButtons[] = {frmPortSummary::ThresholdsButton, frmPortSummary::ChallengeButton,
                                                     frmPortSummary::SellOffenseButton,
                                                     frmPortSummary::IgnoreOffenseButton};

TEST_F(AlertsWindow, TheAlertsAndOverviewButtonsSwitchPagesWithThePortfolioChoiceAndTheHelpTopic)
{
    auto* window = new frmPortSummary(manager);
    window->parameters(portBag(alerted));
    window->showInFront();
    EXPECT_TRUE(enabled(*window, frmPortSummary::AlertsButton));
    QLabel* label = window->findChild<QLabel*>(QStringLiteral("lblPortfolio"));
    // The label is used through this pointer further down, so the test stops here if it is not
    // found.
    ASSERT_NE(label, nullptr);

    window->buttonClick(QStringLiteral("Alerts"));
    EXPECT_TRUE(window->alertsShown());
    EXPECT_TRUE(window->alertsPage().isVisible());
    EXPECT_FALSE(window->overviewPage().isVisible());
    // The same label and combo box are moved from page to page, so their parent tells which page
    // holds them. The pointer found before the switch stays good.
    EXPECT_EQ(label->parentWidget(), &window->alertsPage());
    EXPECT_EQ(window->portfolioCombo().parentWidget(), &window->alertsPage());
    EXPECT_TRUE(window->portfolioCombo().isVisible());
    EXPECT_EQ(window->helpContext(), frmPortSummary::AlertsHelpContext);
    // The help number is also kept as a widget property, and both must change with the page.
    EXPECT_EQ(window->property(gelButtonPanel::HelpContextProperty).toInt(), 9051);
    EXPECT_TRUE(enabled(*window, frmPortSummary::OverviewButton));
    for (const auto button : DefenseButtons)
        EXPECT_FALSE(enabled(*window, button)) << "no defense row selected: " << button;
    for (const auto button : OffenseButtons)
        EXPECT_FALSE(enabled(*window, button)) << "no offense row selected: " << button;

    // The other portfolio chosen on the Alerts page shows its alerts there.
    window->portfolioCombo().setCurrentIndex(window->portfolioCombo().findText(QStringLiteral("Growth")));
    // setCurrentIndex() does not emit activated(), which Qt sends for a user's choice, so the test
    // emits it itself.
    Q_EMIT window->portfolioCombo().activated(window->portfolioCombo().currentIndex());
    // The heading counts as a row, so 1 means that the grid lists no holding.
    EXPECT_EQ(window->defenseGrid().Rows(), 1) << "Ashgrove has nothing behind its forecast";
    EXPECT_EQ(window->offenseGrid().Rows(), 1);

    window->buttonClick(QStringLiteral("Overview"));
    EXPECT_FALSE(window->alertsShown());
    EXPECT_TRUE(window->overviewPage().isVisible());
    EXPECT_FALSE(window->alertsPage().isVisible());
    EXPECT_EQ(label->parentWidget(), &window->overviewPage());
    EXPECT_EQ(window->portfolioCombo().parentWidget(), &window->overviewPage());
    EXPECT_EQ(window->helpContext(), frmPortSummary::OverviewHelpContext);
    EXPECT_EQ(window->property(gelButtonPanel::HelpContextProperty).toInt(), 9050);
    window->unload();
}

TEST_F(AlertsWindow, ListsTheDefenseAndOffenseHoldingsWithTheirMarksTipsAndSorts)
{
    QPointer<frmPortSummary> window = openAlerts();
    grid::FlexGrid& defense = window->defenseGrid();
    ASSERT_EQ(defense.Rows(), 2) << "Elmwood only";
    // section() from field 1 drops the first column. Then come expected, actual and difference for
    // sales: 8 against 10 is (8 - 10) / 10 = -20 %. EPS follows with 20 against 10, or +100 %, and
    // the last pair is again 20 and +100 %. The closing tab leaves the action column empty, as
    // nothing is resolved yet.
    EXPECT_EQ(defense.rowText(1).section(QLatin1Char('\t'), 1),
              QStringLiteral("ELM\tElmwood\t10.0\t8.0\t-20.0\t10.0\t20.0\t100.0\t20.0\t100.0\t"));
    EXPECT_EQ(defense.RowData(1), holdingOf(alerted, defenseCompany)) << "row data is the holding";
    // Sales are behind their forecast, so both the change and its difference are red; the EPS
    // difference is positive and carries no color.
    EXPECT_EQ(defense.CellForeColor(1, HoldingAlerts::SalesChange), draw::Red);
    EXPECT_EQ(defense.CellForeColor(1, HoldingAlerts::SalesDifference), draw::Red);
    EXPECT_FALSE(defense.CellForeColor(1, HoldingAlerts::EpsDifference).has_value());
    EXPECT_EQ(defense.FixedAlignment(HoldingAlerts::SalesDifference), grid::Alignment::Center);

    grid::FlexGrid& offense = window->offenseGrid();
    ASSERT_EQ(offense.Rows(), 2) << "Fernhill only";
    EXPECT_EQ(offense.TextMatrix(1, HoldingAlerts::OffenseTicker), QStringLiteral("FRN"));
    EXPECT_EQ(offense.TextMatrix(1, HoldingAlerts::TotalReturn), QStringLiteral("11.9"));
    EXPECT_EQ(offense.TextMatrix(1, HoldingAlerts::TargetReturn), QStringLiteral("12.0"));
    // The return of 11.9 is below the target of 12 and so is red. The target is blue because it is
    // the company's own.
    EXPECT_EQ(offense.CellForeColor(1, HoldingAlerts::TotalReturn), draw::Red);
    EXPECT_EQ(offense.CellForeColor(1, HoldingAlerts::TargetReturn), draw::Rgb(0, 0, 255));
    EXPECT_EQ(offense.RowData(1), holdingOf(alerted, offenseCompany));
    // The picture is taken before the clicks below, so it shows the grids without a selection made
    // by the test.
    SaveWidgetForReview(*window, QStringLiteral("portfolio-overview-alerts"));

    // The heading tip of the column under the pointer.
    QWidget* heading = window->defenseView().horizontalHeader()->viewport();
    const QPoint at = headingPoint(window->defenseView(), HoldingAlerts::SalesExpected);
    QHelpEvent help(QEvent::ToolTip, at, heading->mapToGlobal(at));
    QApplication::sendEvent(heading, &help);
    // QToolTip holds one text for the whole application, so the tip can be read without knowing
    // which widget shows it.
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Expected Sales Growth Rate"));

    // An offense row is selected whole and enables only its grid's buttons.
    clickCell(window->offenseView(), 0, HoldingAlerts::OffenseName);
    EXPECT_EQ(offense.Row(), 1);
    // The click fell on the name column, yet the selection runs from column 0 to the last one.
    EXPECT_EQ(offense.selStartCol(), 0);
    EXPECT_EQ(offense.selEndCol(), HoldingAlerts::OffenseColumnCount - 1);
    for (const auto button : OffenseButtons)
        EXPECT_TRUE(enabled(*window, button)) << button;
    for (const auto button : DefenseButtons)
        EXPECT_FALSE(enabled(*window, button)) << button;
    window->buttonClick(QStringLiteral("Challenge"));
    // The challenge passes the holding's id, which the grid keeps as row data, and not the
    // company's id.
    EXPECT_EQ(main.challenges, std::vector<std::int32_t>{holdingOf(alerted, offenseCompany)});

    // A heading click with Shift sorts descending and stores it under the grid's section.
    click(heading, headingPoint(window->defenseView(), HoldingAlerts::DefenseTicker), Qt::ShiftModifier);
    // Column 1 is the ticker, counted from 0, and "2" is the stored form of descending.
    EXPECT_EQ(GetIniSetting(QStringLiteral("gridDefense"), QStringLiteral("SortCol")), QStringLiteral("1"));
    EXPECT_EQ(GetIniSetting(QStringLiteral("gridDefense"), QStringLiteral("SortOrder")), QStringLiteral("2"));
    clickCell(window->defenseView(), 0, HoldingAlerts::DefenseName);
    for (const auto button : DefenseButtons)
        EXPECT_TRUE(enabled(*window, button)) << button;
    window->unload();
}

TEST_F(AlertsWindow, SellTwiceOpensTheAlertAgainAndEachToggleTellsTheBusOnceAfterTheRefresh)
{
    QPointer<frmPortSummary> window = openAlerts();
    QStringList heard;
    // The listener reads the action cell at the moment the event arrives. An event sent before the
    // refresh would record the old mark, so the text after the bar proves the order as well as the
    // count.
    BusSubscription listener(QStringLiteral("PortfolioEvent"), [&](const QString& tag, const rt::Variant&) {
        heard << tag + QStringLiteral("|") + window->defenseGrid().TextMatrix(1, HoldingAlerts::DefenseAction);
    });
    const std::int32_t holding = holdingOf(alerted, defenseCompany);

    clickCell(window->defenseView(), 0, HoldingAlerts::DefenseTicker);
    // The count is compared with its value just before the click, because opening the window may
    // already have refreshed it.
    const int before = window->refreshCount();
    window->buttonClick(QStringLiteral("SellDefense"));
    EXPECT_EQ(window->refreshCount(), before + 1);
    EXPECT_EQ(heard, QStringList{"AlertResolved|Sell"}) << "fired once, after the grid shows the mark";
    // The resolution is stored on the holding as a number: 1 for Sell, 2 for Hold and 0 once the
    // mark is taken off again.
    EXPECT_EQ(stored("defenseResolution", "PortfolioShares", "HoldingID", holding), 1.0);
    EXPECT_FALSE(enabled(*window, frmPortSummary::SellDefenseButton)) << "the refresh leaves no row selected";

    // Without a selected row the button does nothing.
    window->buttonClick(QStringLiteral("SellDefense"));
    // No new event was heard, so a click without a selection changes nothing that listeners would
    // need to know.
    EXPECT_EQ(heard.size(), 1);

    // The refresh dropped the selection, so the row has to be clicked again before the second Sell
    // can act. That Sell finds the mark already set and clears it.
    clickCell(window->defenseView(), 0, HoldingAlerts::DefenseTicker);
    window->buttonClick(QStringLiteral("SellDefense"));
    EXPECT_EQ(heard, (QStringList{"AlertResolved|Sell", "AlertResolved|"}));
    EXPECT_EQ(window->defenseGrid().TextMatrix(1, HoldingAlerts::DefenseAction), QString());
    EXPECT_EQ(stored("defenseResolution", "PortfolioShares", "HoldingID", holding), 0.0);

    // Hold on the offense row leaves the defense mark alone.
    clickCell(window->offenseView(), 0, HoldingAlerts::OffenseTicker);
    window->buttonClick(QStringLiteral("IgnoreOffense"));
    EXPECT_EQ(window->offenseGrid().TextMatrix(1, HoldingAlerts::OffenseAction), QStringLiteral("Hold"));
    // The button named IgnoreOffense shows "Hold" and writes to a column of its own, so defense
    // and offense are resolved separately.
    EXPECT_EQ(stored("offenseResolution", "PortfolioShares", "HoldingID", holdingOf(alerted, offenseCompany)), 2.0);
    EXPECT_EQ(heard.size(), 3);
    window->unload();
}

TEST_F(AlertsWindow, ThresholdsWritesTheEnteredTargetAndTheRowFollowsIt)
{
    // The target-return dialog answers OK with 15.
    dialogs.targetReward = {[](clsCollector& parms) {
        parms.item(QStringLiteral("result"), true);
        // The return is handed over as text, yet the stored value below is the number 15, so it is
        // converted on the way to the library.
        parms.item(QStringLiteral("Return"), rt::Variant(QStringLiteral("15")));
    }};
    QPointer<frmPortSummary> window = openAlerts();
    clickCell(window->offenseView(), 0, HoldingAlerts::OffenseTicker);
    const int before = window->refreshCount();
    window->buttonClick(QStringLiteral("Thresholds"));
    // The dialog was offered the company's name and the target it had before the change.
    EXPECT_EQ(dialogs.targetsShown, QStringList{"Fernhill|12.0"});
    EXPECT_EQ(window->refreshCount(), before + 1);
    // The target belongs to the Company row and not to the holding, so the lookup uses the company
    // id.
    EXPECT_EQ(stored("TargetReward", "Company", "CompanyID", offenseCompany), 15.0);
    grid::FlexGrid& offense = window->offenseGrid();
    ASSERT_EQ(offense.Rows(), 2) << "the offense flag is left as it was";
    // The row is read again after the write. The target now equals the general setting of 15 and
    // loses its blue mark, while 11.9 is still below it and stays red.
    EXPECT_EQ(offense.TextMatrix(1, HoldingAlerts::TargetReturn), QStringLiteral("15.0"));
    EXPECT_FALSE(offense.CellForeColor(1, HoldingAlerts::TargetReturn).has_value()) << "the setting's own 15";
    EXPECT_EQ(offense.CellForeColor(1, HoldingAlerts::TotalReturn), draw::Red);
    window->unload();
}

TEST_F(AlertsWindow, TheDataSourceChoiceIsStoredAndRebuildsTheDefenseGrid)
{
    QPointer<frmPortSummary> window = openAlerts();
    auto* quarterly = window->findChild<DrawnControl*>(QStringLiteral("optQuarterly"));
    auto* trailing = window->findChild<DrawnControl*>(QStringLiteral("optTrailing"));
    ASSERT_TRUE(quarterly && trailing);
    EXPECT_EQ(quarterly->text(), QStringLiteral("Quarterly"));
    EXPECT_EQ(trailing->text(), QStringLiteral("Trailing 12 Mos"));
    EXPECT_TRUE(quarterly->isChecked()) << "nothing stored";

    // Emitting the signal stands in for a click on the drawn option.
    Q_EMIT trailing->clicked();
    // "1" stands for trailing and "0" for quarterly; the choice is written at once, not when the
    // window closes.
    EXPECT_EQ(GetIniSetting(QStringLiteral("PortfolioSummary"), QStringLiteral("DataSet")), QStringLiteral("1"));
    EXPECT_FALSE(quarterly->isChecked());
    // Trailing changes of 15, 20 and 20 % all beat the 10 % forecasts, so Elmwood leaves the grid
    // and the heading row remains.
    EXPECT_EQ(window->defenseGrid().Rows(), 1) << "the trailing changes are ahead of the forecasts";
    // The data source bears on the defense grid; Fernhill stays listed in the offense grid.
    EXPECT_EQ(window->offenseGrid().Rows(), 2);
    window->unload();
    // Lets pending events of the first window run before the second one opens.
    runEventLoopOnce();

    // A new window starts from the stored choice; Quarterly brings the row back.
    window = openAlerts();
    // The options belong to their window, so they must be looked up again in the new one; the
    // earlier pointers are of no use here.
    quarterly = window->findChild<DrawnControl*>(QStringLiteral("optQuarterly"));
    EXPECT_TRUE(window->findChild<DrawnControl*>(QStringLiteral("optTrailing"))->isChecked());
    EXPECT_EQ(window->defenseGrid().Rows(), 1);
    Q_EMIT quarterly->clicked();
    EXPECT_EQ(GetIniSetting(QStringLiteral("PortfolioSummary"), QStringLiteral("DataSet")), QStringLiteral("0"));
    // Quarterly sales are measured again, 8 % against 10 %, and Elmwood is back below the heading.
    EXPECT_EQ(window->defenseGrid().Rows(), 2);
    window->unload();
}

} // namespace
