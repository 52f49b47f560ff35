// The portfolio overview window on a library: the portfolio it shows, its report card
// and holdings, its clicks, keys and buttons, and its answers to the bus.

#include "PortfolioOverviewSupport.h"

#include "WidgetReview.h"

#include "ui/forms/ButtonPicture.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/grid/forms/FlexGridView.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

namespace {

using Column = HoldingsOverview::Column;

// Opens overviews without a real main window and imitates the user's mouse and keyboard on them.
// The fake main window service records the calls that the overview makes to it.
class OverviewWindow : public OverviewLibraryTest {
protected:
    // A window loaded and shown for the portfolio, standing on its own.
    frmPortSummary* open(std::int32_t portfolio)
    {
        // The portfolio is passed before the window is shown. The caller gets a bare pointer and
        // closes the window with unload or OK, after which it deletes itself in the event loop;
        // tests hold it in a QPointer for that reason.
        auto* window = new frmPortSummary(manager);
        window->parameters(portBag(portfolio));
        window->showInFront();
        return window;
    }

    // Starts below the fixed rows, so the headings are left out and the list follows the current
    // sort.
    static QStringList column(grid::FlexGrid& grid, int col)
    {
        QStringList texts;
        for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
            texts << grid.TextMatrix(r, col);
        return texts;
    }
    // Finds the six figures of the report card by object name, from 0 to 5, and returns them in
    // that order. The labels must exist under these names, as the lookup is used without a null
    // check.
    static QStringList cardTexts(const frmPortSummary& window)
    {
        QStringList texts;
        for (int i = 0; i < 6; ++i)
            texts << window.findChild<QLabel*>(QStringLiteral("lblCardFigure%1").arg(i))->text();
        return texts;
    }
    static bool enabled(const frmPortSummary& window, frmPortSummary::Button index)
    {
        return window.button(index)->isEnabled();
    }
    // A press and release at the point, as the mouse gives them.
    static void click(QWidget* target, const QPoint& at, Qt::KeyboardModifiers modifiers)
    {
        // On release the list of buttons still held is empty, though the left button caused the
        // event, as Qt reports it for a real mouse. The modifiers go with both events, so Shift
        // counts whichever of them the receiver acts on.
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, modifiers);
            QApplication::sendEvent(target, &event);
        }
    }
    // The view counts its rows without the heading, so view row 1 is grid row 2.
    static void clickCell(frmPortSummary& window, int viewRow, int col)
    {
        grid::FlexGridView& view = window.holdingsView();
        click(view.viewport(), view.visualRect(view.model()->index(viewRow, col)).center(), Qt::NoModifier);
    }
    // Clicks the middle of a heading on the header's viewport, passing on the modifier that
    // decides the direction of the sort.
    static void clickHeading(frmPortSummary& window, int col, Qt::KeyboardModifiers modifiers)
    {
        QHeaderView* header = window.holdingsView().horizontalHeader();
        const QPoint at(header->sectionViewportPosition(col) + header->sectionSize(col) / 2, header->height() / 2);
        click(header->viewport(), at, modifiers);
    }
    // Alt+R as the keyboard sends it to the grid.
    static void pressAltR(frmPortSummary& window)
    {
        // Sent to the grid and not to the window, because the grid has the focus when a user
        // presses the keys; the window must still react.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_R, Qt::AltModifier, QStringLiteral("r"));
        QApplication::sendEvent(&window.holdingsView(), &press);
    }

    // While it exists, the overview finds this object wherever it would ask for the main window.
    FakeMainWindowService main;
};

// The figures weight each priced holding by its value, 1,000 and 3,000. The return is (12 x 1,000
// + 8 x 3,000) / 4,000 = 9.0 and the second figure (10 x 1,000 + 6 x 3,000) / 4,000 = 7.0. An
// average by count would give 10.0 and 8.0.
TEST_F(OverviewWindow, ShowsTheAskedPortfolioWithItsReportCardAndHoldings)
{
    QPointer<frmPortSummary> window = open(growth);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Portfolio Overview: Growth"));
    QComboBox& combo = window->portfolioCombo();
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("Growth"));
    EXPECT_EQ(combo.itemText(2), QStringLiteral("Watch"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("Growth"));
    EXPECT_EQ(combo.toolTip(), QStringLiteral("Use this to change the list of companys to select from"));

    // Cedarix has no price: it adds nothing; Birchmont's relative value 0 adds no rational value.
    EXPECT_EQ(cardTexts(*window),
              (QStringList{"9.0 %", "7.0 %", "1.3 To 1", "20.0", "$ 1,250.00", "$ 4,000.00"}));
    grid::FlexGrid& grid = window->holdingsGrid();
    EXPECT_EQ(column(grid, Column::Ticker), (QStringList{"AGR", "BMF", "CDX"})) << "by ticker when nothing is stored";
    EXPECT_EQ(column(grid, Column::Value), (QStringList{"1,000.00", "3,000.00", ""}));
    for (int r = 1; r < grid.Rows(); ++r) {
        const std::int32_t company = grid.TextMatrix(r, Column::CompanyId).toInt();
        // The grid keeps the holding's id beside the row, since the buttons act on holdings while
        // the bus reports companies.
        EXPECT_EQ(grid.RowData(r), holdingOf(growth, company)) << "row data is the holding";
    }
    EXPECT_EQ(grid.CellForeColor(2, Column::PriceDate), draw::Red) << "a day past the price period";
    EXPECT_FALSE(grid.CellForeColor(1, Column::PriceDate).has_value()) << "exactly the price period";
    EXPECT_EQ(grid.CellForeColor(3, Column::Name), draw::Red) << "an incomplete study";
    EXPECT_EQ(grid.Row(), 0) << "the heading row is current: no holding is selected";
    EXPECT_FALSE(enabled(*window, frmPortSummary::ChangeButton));
    EXPECT_TRUE(enabled(*window, frmPortSummary::AddButton));
    EXPECT_TRUE(enabled(*window, frmPortSummary::AlertsButton));
    EXPECT_EQ(window->helpContext(), frmPortSummary::OverviewHelpContext);
    SaveWidgetForReview(*window, QStringLiteral("portfolio-overview"));
    window->unload();
    // unload asks for the deletion, and one round of the event loop carries it out.
    runEventLoopOnce();
    EXPECT_TRUE(window.isNull());
}

// The same window is given new parameters instead of being replaced. Income holds only the
// unpriced company, so all six figures read N/A, and the unknown id 999 falls back to Growth, the
// first name in the list.
TEST_F(OverviewWindow, ANewRequestReAimsTheLoadedWindowAndAMissingPortfolioShowsTheFirst)
{
    QPointer<frmPortSummary> window = open(growth);
    window->parameters(portBag(income));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Portfolio Overview: Income"));
    EXPECT_EQ(cardTexts(*window), QStringList(6, QStringLiteral("N/A"))) << "no priced holding";
    window->parameters(portBag(999));
    EXPECT_EQ(window->currentPortfolio(), growth) << "the first in name order";
    EXPECT_EQ(window->portfolioCombo().currentText(), QStringLiteral("Growth"));

    // The user's choice in the combo box.
    window->portfolioCombo().setCurrentIndex(2);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
    // sends the signal itself.
    Q_EMIT window->portfolioCombo().activated(2);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Portfolio Overview: Watch"));

    // With no portfolio left the grid stays empty.
    library().execute(QStringLiteral("DELETE FROM PortfolioShares"));
    library().execute(QStringLiteral("DELETE FROM Portfolios"));
    // The rows were removed by plain SQL, which tells nobody. The event makes the window read the
    // library again and find no portfolio at all.
    fire("DatabaseEvent", "Updated");
    EXPECT_EQ(window->portfolioCombo().count(), 0);
    EXPECT_EQ(window->holdingsGrid().Rows(), 1);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Portfolio Overview: "));
    window->unload();
}

// A click selects by view row, and a heading click sorts and drops the selection, since the row
// number would then point at another holding. The sort is written to the settings at once, not
// when the window closes.
TEST_F(OverviewWindow, ClicksSelectWholeRowsAndHeadingsSortWithTheShiftKey)
{
    QPointer<frmPortSummary> window = open(growth);
    grid::FlexGrid& grid = window->holdingsGrid();
    clickCell(*window, 1, Column::Name);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.selStartCol(), 0);
    EXPECT_EQ(grid.selEndCol(), Column::ColumnCount - 1) << "the whole row";
    // The buttons that act on a holding were disabled while the heading row was current and must
    // come alive together.
    for (const auto button : {frmPortSummary::ChangeButton, frmPortSummary::DeleteButton,
                              frmPortSummary::DataUpdateButton, frmPortSummary::PriceUpdateButton,
                              frmPortSummary::ChallengeHoldingButton})
        EXPECT_TRUE(enabled(*window, button)) << button;

    // "Value" with Shift: descending by the plain value; the heading row current again.
    clickHeading(*window, Column::Value, Qt::ShiftModifier);
    EXPECT_EQ(column(grid, Column::Value), (QStringList{"3,000.00", "1,000.00", ""}));
    // The settings keep the column by its number and the direction as 2 for descending. Both are
    // stored as text.
    EXPECT_EQ(GetIniSetting(QStringLiteral("gridHoldings"), QStringLiteral("SortCol")), QStringLiteral("10"));
    EXPECT_EQ(GetIniSetting(QStringLiteral("gridHoldings"), QStringLiteral("SortOrder")), QStringLiteral("2"));
    EXPECT_EQ(grid.Row(), 0);
    EXPECT_FALSE(enabled(*window, frmPortSummary::ChangeButton));

    // The stored sort holds for the next refresh and for a new window.
    fire("PortfolioEvent", "ChangeHoldings");
    // Sorted by value, Birchmont's 3,000 stands before Ashgrove's 1,000 and the unpriced Cedarix
    // comes last. By ticker, the order without a stored sort, AGR would lead.
    EXPECT_EQ(column(grid, Column::Ticker), (QStringList{"BMF", "AGR", "CDX"}));
    window->unload();
    runEventLoopOnce();
    // The first window is gone by now, so the order can come only from the settings.
    QPointer<frmPortSummary> again = open(growth);
    EXPECT_EQ(column(again->holdingsGrid(), Column::Ticker), (QStringList{"BMF", "AGR", "CDX"}));
    again->unload();
}

// The same column serves both values, and its heading changes with them. One key press causes
// exactly one refresh, and a second press restores heading and figures.
TEST_F(OverviewWindow, AltRShowsTheRationalValueAndBack)
{
    QPointer<frmPortSummary> window = open(growth);
    grid::FlexGrid& grid = window->holdingsGrid();
    const int before = window->refreshCount();
    pressAltR(*window);
    EXPECT_TRUE(window->rationalValueShown());
    EXPECT_EQ(window->refreshCount(), before + 1);
    EXPECT_EQ(grid.TextMatrix(0, Column::RelativeValue), QStringLiteral("Rat. Value"));
    EXPECT_EQ(grid.TextMatrix(1, Column::RelativeValue), QStringLiteral("1,250.0")) << "100 x 1,000 / 80";
    pressAltR(*window);
    EXPECT_EQ(grid.TextMatrix(0, Column::RelativeValue), QStringLiteral("Rel. Value"));
    // Ashgrove's P/E of 16 is 80 percent of its average of 20.
    EXPECT_EQ(grid.TextMatrix(1, Column::RelativeValue), QStringLiteral("80.0"));
    window->unload();
}

// Calls the buttons by name and looks at what reaches the fake main window, the message service
// and the library. The steps build on one another, so their order matters: the first two leave the
// holdings alone, and the deletion changes the rows.
TEST_F(OverviewWindow, ButtonsReachTheMainWindowAndTheManager)
{
    QPointer<frmPortSummary> window = open(growth);
    window->buttonClick(QStringLiteral("Reports"));
    EXPECT_EQ(main.rovas, std::vector<std::int32_t>{growth});

    // Nothing happens to a holding while none is selected.
    window->buttonClick(QStringLiteral("ChallengeHolding"));
    EXPECT_TRUE(main.challenges.empty());
    // View row 0 is Ashgrove, as the rows are in ticker order. The challenge must pass the id of
    // the holding, not that of the company.
    clickCell(*window, 0, Column::Ticker);
    window->buttonClick(QStringLiteral("ChallengeHolding"));
    EXPECT_EQ(main.challenges, std::vector<std::int32_t>{holdingOf(growth, ashgrove())});

    // Off line, the price update says so; the window refreshes after it.
    const int before = window->refreshCount();
    window->buttonClick(QStringLiteral("UpdatePortfolioPrices"));
    EXPECT_EQ(messages.last().text, QStringLiteral("Please establish a connection to the internet"));
    // The refresh comes even though the update could not run, so the count rises by one in this
    // case too.
    EXPECT_EQ(window->refreshCount(), before + 1);

    // Delete asks; No keeps the holding.
    clickCell(*window, 1, Column::Ticker);
    messages.script({MessageAnswer::No});
    window->buttonClick(QStringLiteral("Delete"));
    // Four rows are the heading and three holdings, so the answer No has removed nothing.
    EXPECT_EQ(window->holdingsGrid().Rows(), 4);
    // The row is selected again so that the second Delete has a holding to act on whatever the
    // first attempt left selected.
    clickCell(*window, 1, Column::Ticker);
    messages.script({MessageAnswer::Yes});
    window->buttonClick(QStringLiteral("Delete"));
    EXPECT_EQ(column(window->holdingsGrid(), Column::Ticker), (QStringList{"AGR", "CDX"}));
    // The grid could merely hide the row; the lookup in the library shows that the holding itself
    // is gone.
    EXPECT_EQ(holdingOf(growth, birchmont()), 0);

    // OK closes the window; the main window lets it go.
    window->findChild<gelButtonPanel*>()->okClick();
    runEventLoopOnce();
    EXPECT_TRUE(window.isNull());
    // The main window must hear of the closing exactly once, so that it drops its reference to the
    // overview.
    EXPECT_EQ(main.summariesClosed, 1);
}

// The list must stay in name order and keep showing the same portfolio as entries come and go
// around it. Growth moves from the first place to the second when Alpha is added, and to the third
// when Income becomes Dividends.
TEST_F(OverviewWindow, ThePortfolioListFollowsNewRenamedAndDeletedPortfolios)
{
    QPointer<frmPortSummary> window = open(growth);
    QComboBox& combo = window->portfolioCombo();
    const auto names = [&combo] {
        QStringList shown;
        for (int i = 0; i < combo.count(); ++i)
            shown << combo.itemText(i);
        return shown.join(QLatin1Char('|'));
    };
    const int refreshes = window->refreshCount();

    // This helper writes to the library without telling the bus, so the event with the new id is
    // fired by hand below. Renaming and deleting go through the manager, which sends its own
    // events.
    const std::int32_t added = AddPortfolio(library(), QStringLiteral("Alpha"));
    auto parms = std::make_shared<clsCollector>();
    parms->item(QStringLiteral("Id"), added);
    fire("PortfolioEvent", "Add", rt::Variant(rt::ObjectRef(parms)));
    EXPECT_EQ(names(), QStringLiteral("Alpha|Growth|Income|Watch"));

    ASSERT_TRUE(manager.changePortfolioName(income, QStringLiteral("Dividends")));
    EXPECT_EQ(names(), QStringLiteral("Alpha|Dividends|Growth|Watch"));
    // The manager asks before it deletes, so the answer must be scripted before the call.
    messages.script({MessageAnswer::Yes});
    ASSERT_TRUE(manager.DeletePortfolioByID(watch));
    EXPECT_EQ(names(), QStringLiteral("Alpha|Dividends|Growth"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("Growth"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Portfolio Overview: Growth"));
    EXPECT_EQ(window->refreshCount(), refreshes) << "the portfolio shown is not read again";

    // Renaming the portfolio on show must change its entry in the list and leave it selected.
    ASSERT_TRUE(manager.changePortfolioName(growth, QStringLiteral("Growth 2026")));
    EXPECT_EQ(names(), QStringLiteral("Alpha|Dividends|Growth 2026"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("Growth 2026"));
}

// Checks which events concern this window. Names and company data of other portfolios pass by, and
// the refresh count shows whether the holdings were read again.
TEST_F(OverviewWindow, AnswersTheBusForItsOwnPortfolioOnly)
{
    QPointer<frmPortSummary> window = open(growth);
    // Another portfolio renamed: the caption stays.
    ASSERT_TRUE(manager.changePortfolioName(income, QStringLiteral("Dividends")));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Portfolio Overview: Growth"));
    ASSERT_TRUE(manager.changePortfolioName(growth, QStringLiteral("Growth 2026")));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Portfolio Overview: Growth 2026"));

    // A company not held here changes nothing; one held here, or any without an id, refreshes.
    const std::int32_t outsider = AddCompany(
        library(), studiedCompany({"Dunmore", "DUN", rt::Variant(5.0), 1, true, .3, 9, 8, 10, rt::Variant(10.0f), false}));
    // Kept in step by hand: it is raised only where a refresh is expected, so an unwanted refresh
    // fails the next comparison.
    int count = window->refreshCount();
    fire("StockLibraryEvent", "UpdateCompanyData", rt::Variant(outsider));
    EXPECT_EQ(window->refreshCount(), count);
    fire("StockLibraryEvent", "UpdateCompanyData", rt::Variant(birchmont()));
    EXPECT_EQ(window->refreshCount(), ++count);
    // Without an id the event could mean any company, so the window has to refresh.
    fire("StockLibraryEvent", "UpdateCompanyData");
    EXPECT_EQ(window->refreshCount(), ++count);
    // A company added to or removed from the library does not in itself cause a refresh here.
    fire("StockLibraryEvent", "AddRemoveCompany");
    EXPECT_EQ(window->refreshCount(), count);

    // Deleting another portfolio leaves the window; deleting its own closes it once the
    // event is over.
    messages.script({MessageAnswer::Yes, MessageAnswer::Yes});
    // The first of the two scripted answers is used here and the second for Growth below. The
    // event loop runs in between to show that no deletion of the window was pending.
    ASSERT_TRUE(manager.DeletePortfolioByID(watch));
    runEventLoopOnce();
    ASSERT_FALSE(window.isNull());
    ASSERT_TRUE(manager.DeletePortfolioByID(growth));
    // The window is still handling the event at this point. Deleting it there would destroy an
    // object whose code is running, so it waits for the event loop.
    EXPECT_FALSE(window.isNull()) << "not deleted inside the delivery";
    runEventLoopOnce();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(main.summariesClosed, 1);
}

} // namespace
