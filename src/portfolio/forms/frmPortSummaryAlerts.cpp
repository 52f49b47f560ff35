// The overview's page "Alerts": the holdings that need defense or offense, the data
// source of the defense grid, and the alert actions.
#include "PortSummaryLayout.h"
#include "frmPortSummary.h"

#include "portfolio/AlertResolution.h"
#include "portfolio/clsPortfolioMgr.h"

#include "frame/MainWindowService.h"
#include "ui/forms/ButtonPicture.h"
#include "ui/forms/DrawnControl.h"
#include "ui/forms/gelButtonPanel.h"
#include "workspace/clsCompanies.h"

#include "platform/grid/forms/FlexGridView.h"

#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>

using namespace port_summary;

namespace {

using Grid = HoldingAlerts::Grid;

// The company window's Rova-A view.
constexpr std::int16_t RovaAView = 5;
constexpr int DataSourceTop = TopStrip + 4;
constexpr int DataSourceHeight = 24;
constexpr int GridGap = 6;

// The grid decides two things: the column the button stands in, and the selection that enables it.
// The index must be a Button value, because it is cast to one, and the tag is what runAlertAction
// compares.
struct AlertButtonSpec {
    int index;
    const char* tag;
    const char* caption;
    Grid grid;
};

// Each grid's buttons, from the top of the column right of it.
constexpr AlertButtonSpec AlertButtons[] = {
    {frmPortSummary::ResearchButton, "Research", "Check ROVA-A", Grid::Defense},
    {frmPortSummary::SellDefenseButton, "SellDefense", "Sell", Grid::Defense},
    {frmPortSummary::IgnoreDefenseButton, "IgnoreDefense", "Hold", Grid::Defense},
    {frmPortSummary::ThresholdsButton, "Thresholds", "Thresholds", Grid::Offense},
    {frmPortSummary::ChallengeButton, "Challenge", "Challenge", Grid::Offense},
    {frmPortSummary::SellOffenseButton, "SellOffense", "Sell", Grid::Offense},
    {frmPortSummary::IgnoreOffenseButton, "IgnoreOffense", "Hold", Grid::Offense},
};

// Only the two defense toggles are named, so a toggle added later counts as Offense until it is
// listed here.
Grid gridOfToggle(alerts::Toggle toggle)
{
    return toggle == alerts::Toggle::SellDefense || toggle == alerts::Toggle::IgnoreDefense ? Grid::Defense
                                                                                           : Grid::Offense;
}

DrawnControl* newRadio(QWidget* parent, const QString& name, const QString& text)
{
    auto* radio = new DrawnControl(DrawnControl::Kind::Radio, name, text, parent);
    radio->setCaptionFont(Arial(9, true));
    radio->setTextColour(Qt::white);
    return radio;
}

} // namespace

// ---- the page ----

void frmPortSummary::createAlertsPage()
{
    m_alertsPage = new QWidget(this);
    m_alertsPage->setObjectName(QStringLiteral("picAlerts"));
    // The page stays hidden until showPage brings it forward. Its controls are its children, so
    // they are hidden and moved with it.
    m_alertsPage->hide();
    m_lblAlertsTitle =
        NewLabel(m_alertsPage, QStringLiteral("lblAlertsTitle"), QStringLiteral("Alerts"), Arial(16, true), Qt::white);
    createDataSourceChoice();
    m_lblDefense =
        NewLabel(m_alertsPage, QStringLiteral("lblDefense"), QStringLiteral("Defense"), Arial(11, true), Qt::white);
    m_lblOffense =
        NewLabel(m_alertsPage, QStringLiteral("lblOffense"), QStringLiteral("Offense"), Arial(11, true), Qt::white);
    m_defenseView = createAlertGrid(Grid::Defense, m_defense, QStringLiteral("gridDefense"));
    m_offenseView = createAlertGrid(Grid::Offense, m_offense, QStringLiteral("gridOffense"));
}

void frmPortSummary::createDataSourceChoice()
{
    m_lblDataSource = NewLabel(m_alertsPage, QStringLiteral("lblDataSource"), QStringLiteral("Data Source:"),
                               Arial(9, true), Qt::white);
    m_optQuarterly = newRadio(m_alertsPage, QStringLiteral("optQuarterly"), QStringLiteral("Quarterly"));
    m_optTrailing = newRadio(m_alertsPage, QStringLiteral("optTrailing"), QStringLiteral("Trailing 12 Mos"));
    connect(m_optQuarterly, &ButtonPicture::clicked, this,
            [this] { chooseDataSource(HoldingAlerts::DataSource::Quarterly); });
    connect(m_optTrailing, &ButtonPicture::clicked, this,
            [this] { chooseDataSource(HoldingAlerts::DataSource::Trailing12Months); });
    // Sets the first marks from m_dataSource, which must therefore hold the starting choice before
    // the page is created.
    showDataSource();
}

// Ties a view to its model and turns the view's signals into calls of alertClicked and
// alertDoubleClicked. The handlers keep the model by reference, so it must outlive the
// connections; createAlertsPage passes the form's own member grids.
grid::FlexGridView* frmPortSummary::createAlertGrid(Grid which, grid::FlexGrid& model, const QString& name)
{
    auto* view = new grid::FlexGridView(m_alertsPage);
    view->setObjectName(name);
    // The grid's own small font, so that the columns' widths in twips hold their texts.
    view->setFont(QFont(QStringLiteral("Arial"), 8));
    view->horizontalHeader()->setFont(view->font());
    view->verticalHeader()->setDefaultSectionSize(GridRowHeight);
    view->setGrid(&model);
    // Filled from an empty list for now; fillAlerts puts the portfolio's records in later. Only
    // the defense grid takes the data source.
    if (which == Grid::Defense)
        HoldingAlerts::fillDefense(model, {}, m_dataSource);
    else
        HoldingAlerts::fillOffense(model, {});
    // The heading and selection signals do not carry the modifier keys, so the Shift state is
    // remembered here for the handlers below to pass on.
    connect(view, &grid::GridView::mouseDown, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers modifiers, double, double) {
                m_shiftDown = modifiers.testFlag(Qt::ShiftModifier);
            });
    connect(view, &grid::GridView::headClick, this,
            [this, which](int column) { alertClicked(which, 0, column, m_shiftDown); });
    // The mouse row is tested so that a selection change with the pointer over the headings is not
    // taken for a click on a holding. Headings arrive through headClick, which passes row 0.
    connect(view, &grid::GridView::selChange, this, [this, which, &model] {
        const int row = model.MouseRow();
        if (row >= model.FixedRows())
            alertClicked(which, row, model.MouseCol(), m_shiftDown);
    });
    // A keyboard step uses the grid's current cell, because the mouse pointer may be anywhere at
    // that moment.
    connect(view, &grid::GridView::keyStep, this,
            [this, which, &model](int) { alertClicked(which, model.Row(), model.Col(), m_shiftDown); });
    connect(view, &grid::GridView::dblClick, this, [this, which] { alertDoubleClicked(which); });
    return view;
}

void frmPortSummary::createAlertButtons()
{
    // Only this button stands outside the table, since it belongs to the page and not to a grid.
    addButton(OverviewButton, "Overview", "Overview", m_alertsPage);
    for (const AlertButtonSpec& spec : AlertButtons)
        addButton(spec.index, spec.tag, spec.caption, m_alertsPage);
}

// The top strip as on the Overview page, the data source under it, then the two grids
// one above the other, each with its buttons at the right.
void frmPortSummary::layOutAlertsPage(int pageHeight)
{
    const int w = width();
    m_alertsPage->setGeometry(0, 0, w, pageHeight);
    button(OverviewButton)->setGeometry(Margin, 8, 96, 30);
    m_lblAlertsTitle->setGeometry(Margin + 108, 8, 200, 30);

    m_lblDataSource->setGeometry(Margin, DataSourceTop, 96, DataSourceHeight);
    m_optQuarterly->setGeometry(Margin + 100, DataSourceTop, 100, DataSourceHeight);
    m_optTrailing->setGeometry(Margin + 204, DataSourceTop, 150, DataSourceHeight);

    const int buttonsLeft = w - Margin - SideButtonWidth;
    // Two margins come off: one left of the grid and one between the grid and its buttons.
    const int gridWidth = buttonsLeft - 2 * Margin;
    const int defenseTitleTop = DataSourceTop + DataSourceHeight + 4;
    // What remains for both grids once the titles, the gap between the grids and 4 pixels at the
    // bottom are taken off. The offense grid therefore ends exactly 4 pixels above the page's
    // lower edge.
    const int gridsHeight = pageHeight - 4 - defenseTitleTop - 2 * (TitleHeight + 2) - GridGap;
    const int defenseTop = defenseTitleTop + TitleHeight + 2;
    // Integer division rounds down, and the offense grid takes the rest: 301 pixels are split into
    // 150 and 151, so none is lost.
    const int defenseHeight = gridsHeight / 2;
    const int offenseTitleTop = defenseTop + defenseHeight + GridGap;
    const int offenseTop = offenseTitleTop + TitleHeight + 2;

    m_lblDefense->setGeometry(Margin, defenseTitleTop, 200, TitleHeight);
    m_defenseView->setGeometry(Margin, defenseTop, gridWidth, defenseHeight);
    m_lblOffense->setGeometry(Margin, offenseTitleTop, 200, TitleHeight);
    m_offenseView->setGeometry(Margin, offenseTop, gridWidth, gridsHeight - defenseHeight);

    int defenseY = defenseTop;
    int offenseY = offenseTop;
    for (const AlertButtonSpec& spec : AlertButtons) {
        // The reference picks the running position of the button's own column, so each column
        // fills downwards by itself, whatever the order in which the table mixes the two grids.
        int& y = spec.grid == Grid::Defense ? defenseY : offenseY;
        button(static_cast<Button>(spec.index))->setGeometry(buttonsLeft, y, SideButtonWidth, SideButtonHeight);
        y += SideButtonHeight + SideButtonGap;
    }
}

// The page comes to the front with the portfolio's label and combo box on it.
void frmPortSummary::showPage(bool alerts)
{
    m_alertsShown = alerts;
    QWidget* page = alerts ? m_alertsPage : m_overviewPage;
    // The casts give the label and the combo box one common type, which the braced list needs.
    for (QWidget* shared : {static_cast<QWidget*>(m_lblPortfolio), static_cast<QWidget*>(m_cboPortfolio)}) {
        // There is only one label and one combo box for both pages, so they move to the page
        // shown. Qt hides a widget when its parent changes, which is why show has to follow.
        shared->setParent(page);
        shared->show();
    }
    m_overviewPage->setVisible(!alerts);
    m_alertsPage->setVisible(alerts);
    page->raise();
    // The help context is kept both in the field and as a property of the form, and the two must
    // change together whenever the page does.
    m_helpContext = alerts ? AlertsHelpContext : OverviewHelpContext;
    setProperty(gelButtonPanel::HelpContextProperty, m_helpContext);
    paintBackground();
    renewButtonFaces();
    update();
}

void frmPortSummary::fillAlerts()
{
    // Both grids are filled from the same records, so they describe the same state of the
    // portfolio.
    HoldingAlerts::fillDefense(m_defense, m_records, m_dataSource);
    HoldingAlerts::fillOffense(m_offense, m_records);
}

void frmPortSummary::showDataSource()
{
    // Both marks are derived from the one field, so the two buttons can never be checked together.
    // A change of source has to set m_dataSource before calling this.
    m_optQuarterly->setChecked(m_dataSource == HoldingAlerts::DataSource::Quarterly);
    m_optTrailing->setChecked(m_dataSource == HoldingAlerts::DataSource::Trailing12Months);
}

void frmPortSummary::chooseDataSource(HoldingAlerts::DataSource source)
{
    if (isUnloaded())
        return;
    m_dataSource = source;
    HoldingAlerts::storeDataSource(source);
    showDataSource();
    // Only the defense grid depends on the source, so the offense grid keeps its contents and its
    // selection. The refill can change the selected defense row, so the buttons are checked again
    // afterwards.
    HoldingAlerts::fillDefense(m_defense, m_records, m_dataSource);
    enableAlertButtons();
}

void frmPortSummary::enableAlertButtons()
{
    // The two page buttons need no selection and stay enabled; each of the others follows the
    // selection in its own grid.
    enableButton(AlertsButton, true);
    enableButton(OverviewButton, true);
    for (const AlertButtonSpec& spec : AlertButtons)
        enableButton(static_cast<Button>(spec.index), alertRowSelected(spec.grid));
}

grid::FlexGrid& frmPortSummary::alertGrid(Grid which)
{
    return which == Grid::Defense ? m_defense : m_offense;
}

const grid::FlexGrid& frmPortSummary::alertGrid(Grid which) const
{
    return which == Grid::Defense ? m_defense : m_offense;
}

StoredGridSort& frmPortSummary::alertSort(Grid which)
{
    return which == Grid::Defense ? m_defenseSort : m_offenseSort;
}

// Guards the alert actions that read the current row. A grid with one fixed row and no holdings
// has Rows() equal to 1, so no row can pass both tests.
bool frmPortSummary::alertRowSelected(Grid which) const
{
    const grid::FlexGrid& grid = alertGrid(which);
    return grid.Row() >= grid.FixedRows() && grid.Row() < grid.Rows();
}

// ---- clicks and actions ----

void frmPortSummary::alertClicked(Grid which, int row, int column, bool shiftDown)
{
    m_shiftDown = shiftDown;
    grid::FlexGrid& grid = alertGrid(which);
    // A heading sorts through the grid's own stored sort. Only the offense grid widens the
    // selection to the whole row; in the defense grid it stays as the view set it. The buttons are
    // renewed in either case.
    if (row == 0)
        alertSort(which).headingClicked(grid, column, shiftDown);
    else if (which == Grid::Offense && row >= grid.FixedRows() && row < grid.Rows())
        grid.select(row, 0, row, grid.Cols() - 1);
    enableAlertButtons();
}

void frmPortSummary::alertDoubleClicked(Grid which)
{
    if (!alertRowSelected(which))
        return;
    // A defense holding opens in the Rova-A view, as the "Research" button does. For offense no
    // view is given, which leaves the choice to the companies object.
    openAlertCompany(which, which == Grid::Defense ? std::optional<std::int16_t>(RovaAView) : std::nullopt);
}

// Reads the current row unchecked, so callers test alertRowSelected first.
void frmPortSummary::openAlertCompany(Grid which, std::optional<std::int16_t> view)
{
    const grid::FlexGrid& grid = alertGrid(which);
    const std::int32_t companyID = grid.TextMatrix(grid.Row(), HoldingAlerts::DefenseCompanyId).toInt();
    if (clsCompanies* companies = Companies())
        companies->OpenCompanyFormById(companyID, view);
}

// The page switches and the alert buttons; false for the other tags.
bool frmPortSummary::runAlertAction(const QString& tag)
{
    // Handled before anything that needs a row, so the pages can be switched with empty grids.
    if (tag == QStringLiteral("Alerts") || tag == QStringLiteral("Overview")) {
        showPage(tag == QStringLiteral("Alerts"));
        return true;
    }
    // Covers the sell and hold buttons of both grids. The toggle tells which grid's row is meant,
    // and the refresh is handed over as a callback instead of being called here.
    if (const std::optional<alerts::Toggle> toggle = alerts::ToggleOfTag(tag)) {
        const Grid which = gridOfToggle(*toggle);
        if (alertRowSelected(which)) {
            const grid::FlexGrid& grid = alertGrid(which);
            alerts::ToggleResolution(*toggle, grid.RowData(grid.Row()), [this] { refresh(); });
        }
        // True is returned even without a selected row: it says whose tag it was, not that
        // something was done. False would let runAction try the tag on the overview's selected
        // holding.
        return true;
    }
    if (tag == QStringLiteral("Research")) {
        if (alertRowSelected(Grid::Defense))
            openAlertCompany(Grid::Defense, RovaAView);
        return true;
    }
    if (tag == QStringLiteral("Thresholds")) {
        if (alertRowSelected(Grid::Offense))
            editTargetReturn();
        return true;
    }
    if (tag == QStringLiteral("Challenge")) {
        MainWindowService* main = mainWindowService();
        // Passes the row data of the offense row, where the holdings grid's "Challenge"
        // counterpart passes its own row's.
        if (main && alertRowSelected(Grid::Offense))
            main->challengeHolding(m_offense.RowData(m_offense.Row()));
        return true;
    }
    return false;
}

void frmPortSummary::editTargetReturn()
{
    // The caller has checked that an offense row is selected. The name and the target return are
    // passed on as the grid shows them, as text.
    const int row = m_offense.Row();
    const std::int32_t companyID = m_offense.TextMatrix(row, HoldingAlerts::OffenseCompanyId).toInt();
    // Without dialogs nothing can be edited, and only the refresh below takes place.
    if (PortfolioDialogs* dialogs = m_manager.dialogs())
        alerts::EditTargetReward(*dialogs, companyID, m_offense.TextMatrix(row, HoldingAlerts::OffenseName),
                                 m_offense.TextMatrix(row, HoldingAlerts::TargetReturn));
    refresh();
}

// The heading tips of the two grids: over a heading its column's tip, elsewhere none.
bool frmPortSummary::alertTip(QObject* watched, QEvent* event)
{
    // Runs only for tool tip events, which makes the cast to QHelpEvent valid. Both views must
    // exist before the event filter can receive such an event.
    for (const Grid which : {Grid::Defense, Grid::Offense}) {
        grid::FlexGridView& view = which == Grid::Defense ? *m_defenseView : *m_offenseView;
        QHeaderView* header = view.horizontalHeader();
        // Qt sends these events to the viewport inside a header or grid, not to the outer widget,
        // so the viewports are compared.
        const bool overHeading = watched == header->viewport();
        if (!overHeading && watched != view.viewport())
            continue;
        auto* help = static_cast<QHelpEvent*>(event);
        const QString tip =
            overHeading ? HoldingAlerts::headerTip(which, 0, header->logicalIndexAt(help->pos())) : QString();
        // Over the cells the tip is empty, so one still showing from a heading is taken away.
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, header->viewport());
        // Ends the event even when there was no tip, so the view does not handle it as well. For
        // other widgets the loop runs out and the event goes on its normal way.
        return true;
    }
    return false;
}
