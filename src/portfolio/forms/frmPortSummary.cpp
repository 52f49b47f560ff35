/*
 * Builds the overview window of one portfolio and carries it through loading, painting, bus events
 * and unloading. The constructor creates the controls hidden; the first showInFront runs load,
 * which subscribes to the bus and picks a portfolio. Picking an entry of the list ends in
 * selectEntry, which sets m_portfolioID, after which refresh reads the records and derives the
 * grid, the alerts and the report card from them. Bus events lead back into the same methods. Once
 * the window is unloaded, requests, resizes and events are ignored.
 */
#include "frmPortSummary.h"
#include "PortSummaryLayout.h"

#include "portfolio/OverviewEvents.h"
#include "portfolio/clsPortfolioMgr.h"

#include "frame/DialogProcedures.h"
#include "frame/MainWindowService.h"
#include "frame/MessageService.h"
#include "frame/WindowBookkeeping.h"
#include "frame/clsCollector.h"
#include "frame/forms/FormLoad.h"
#include "frame/forms/WindowPlacement.h"
#include "ui/cButtonRoundRect.h"
#include "ui/forms/ButtonPicture.h"
#include "ui/forms/DrawnControl.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/grid/forms/FlexGridView.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalBlocker>

namespace {

using namespace port_summary;

// Holds the title and two rows of figures: the second row starts 36 + 26 = 62 below the card's top
// and is 22 high, so it ends at 84 and leaves 12 pixels below it.
constexpr int CardHeight = 96;
constexpr int HoldingsTitleHeight = TitleHeight;
constexpr int SharedButtonWidth = 176;

const QColor CardText(0, 0, 128);

// One row of a button table: index is the button's slot in m_buttons and must match the Button
// enum, tag is the action handed to buttonClick, caption is the text shown.
struct ButtonSpec {
    int index;
    const char* tag;
    const char* caption;
};

// The Overview page's buttons, from the top of the column right of the grid.
constexpr ButtonSpec HoldingButtons[] = {
    {frmPortSummary::AddButton, "Add", "Add Holding"},
    {frmPortSummary::ChangeButton, "Change", "Change Shares"},
    {frmPortSummary::DeleteButton, "Delete", "Delete Holding"},
    {frmPortSummary::DataUpdateButton, "DataUpdate", "Update Data"},
    {frmPortSummary::PriceUpdateButton, "PriceUpdate", "Update Price"},
    {frmPortSummary::ChallengeHoldingButton, "ChallengeHolding", "Challenge Stock"},
};
// Below both pages, from the left.
constexpr ButtonSpec SharedButtons[] = {
    {frmPortSummary::UpdatePortfolioDataButton, "UpdatePortfolioData", "Update Portfolio Data"},
    {frmPortSummary::UpdatePortfolioPricesButton, "UpdatePortfolioPrices", "Update Portfolio Prices"},
    {frmPortSummary::ReportsButton, "Reports", "Reports"},
};

// The order is shared with the figures array in showReportCard, and layOut puts three in a row, so
// "Relative Value:" at index 3 starts the second row. Move an entry here and its figure must move
// too.
constexpr const char* CardCaptions[6] = {"Total Return:",   "Projected Average Return:", "Upside/Downside Ratio:",
                                         "Relative Value:", "Rational Value:",           "Total Value:"};

// Reads the requested portfolio from the parameters. Missing parameters and an empty, null or
// non-numeric PortID all give 0, which choosePortfolio looks up in the list like any other number.
std::int32_t portIdOf(const std::shared_ptr<clsCollector>& parms)
{
    if (!parms)
        return 0;
    const rt::Variant id = parms->item(QStringLiteral("PortID"));
    if (id.isEmpty() || id.isNull() || !rt::IsNumeric(id))
        return 0;
    // A value that passes IsNumeric can still fail in the conversion; that counts as no request
    // instead of stopping the load.
    try {
        return rt::CLng(id);
    } catch (const rt::Error&) {
        return 0;
    }
}

} // namespace

frmPortSummary::frmPortSummary(clsPortfolioMgr& manager, QWidget* parent)
    : DocumentWindow(parent),
      m_manager(manager),
      m_holdingsSort(QStringLiteral("gridHoldings")),
      m_defenseSort(HoldingAlerts::sortSection(HoldingAlerts::Grid::Defense)),
      m_offenseSort(HoldingAlerts::sortSection(HoldingAlerts::Grid::Offense))
{
    setObjectName(QStringLiteral("frmPortSummary"));
    setWindowTitle(QStringLiteral("Portfolio Overview: "));
    setProperty(gelButtonPanel::HelpContextProperty, m_helpContext);
    resize(DesignWidth, DesignHeight);
    // Narrower, the report card's captions would not fit.
    setMinimumSize(DesignWidth, DesignHeight * 3 / 4);
    m_holdingsSort.setDateColumn(HoldingsOverview::DataDate);
    m_holdingsSort.setKeyColumn(HoldingsOverview::Value, HoldingsOverview::PlainValue);
    createControls();
    joinMainWindow();
}

// The unload is started here and not left to the base destructor, because by then virtual calls
// would no longer reach this class's beforeUnload and unloadSteps.
frmPortSummary::~frmPortSummary()
{
    // Removing a filter that is not installed does nothing, so this may repeat what unloadSteps
    // did, and it also covers a window that was never loaded.
    qApp->removeEventFilter(this);
    unloadIfLoaded();
    if (m_counted)
        CheckOpenWindows();
}

// ---- the window ----

void frmPortSummary::createControls()
{
    // The order matters: layOut places buttons without testing for null, so it comes after
    // createButtons, and m_panel is created late because resizeEvent takes a null m_panel to mean
    // that the controls are not ready.
    m_overviewPage = new QWidget(this);
    m_overviewPage->setObjectName(QStringLiteral("picOverview"));
    m_lblTitle = NewLabel(m_overviewPage, QStringLiteral("lblTitle"), QStringLiteral("Overview"), Arial(16, true),
                          Qt::white);
    m_lblPortfolio = NewLabel(m_overviewPage, QStringLiteral("lblPortfolio"), QStringLiteral("Portfolio:"),
                              Arial(9.75, true), Qt::white);
    m_cboPortfolio = new QComboBox(m_overviewPage);
    m_cboPortfolio->setObjectName(QStringLiteral("cboPortfolio"));
    m_cboPortfolio->setToolTip(QStringLiteral("Use this to change the list of companys to select from"));
    // The activated signal comes only from the user's choice, not from setCurrentIndex, and also
    // when the same entry is picked again, which then rebuilds the portfolio shown.
    connect(m_cboPortfolio, &QComboBox::activated, this, &frmPortSummary::selectEntry);
    createReportCard();
    createGrid();
    createAlertsPage();
    createButtons();
    createButtonPanel();
    // The background and the button faces are painted by the resize that always comes
    // before the first show: painting them at the design size now would be thrown away.
    layOut();
}

void frmPortSummary::createReportCard()
{
    // This widget stays hidden and only carries the card's rectangle for paintBackground. It is a
    // child of the window, not of the page, because the panel is drawn on the window's own
    // background.
    m_shapeCard = new QWidget(this);
    m_shapeCard->setObjectName(QStringLiteral("shpReportCard"));
    m_shapeCard->hide();
    m_lblCardTitle = NewLabel(m_overviewPage, QStringLiteral("lblReportCard"),
                              QStringLiteral("Portfolio Report Card - Dollar weighted averages"), Arial(11, true),
                              CardText);
    for (std::size_t i = 0; i < m_lblCardCaption.size(); ++i) {
        m_lblCardCaption[i] = NewLabel(m_overviewPage, QStringLiteral("lblCardCaption%1").arg(i),
                                       QString::fromLatin1(CardCaptions[i]), Arial(9, true), CardText);
        m_lblCardCaption[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_lblCardFigure[i] =
            NewLabel(m_overviewPage, QStringLiteral("lblCardFigure%1").arg(i), QString(), Arial(9, false), Qt::black);
    }
    m_lblHoldings = NewLabel(m_overviewPage, QStringLiteral("lblHoldings"), QStringLiteral("Holdings"),
                             Arial(11, true), Qt::white);
}

void frmPortSummary::createGrid()
{
    m_holdingsView = new grid::FlexGridView(m_overviewPage);
    m_holdingsView->setObjectName(QStringLiteral("gridHoldings"));
    // The grid's own small font, so that the columns' widths in twips hold their texts.
    m_holdingsView->setFont(QFont(QStringLiteral("Arial"), 8));
    m_holdingsView->horizontalHeader()->setFont(m_holdingsView->font());
    m_holdingsView->verticalHeader()->setDefaultSectionSize(GridRowHeight);
    m_holdingsView->setGrid(&m_holdings);
    // Filled with no records, so that the model is set up before load has chosen a portfolio. Row
    // 0 is the heading row, so no holding is current yet.
    HoldingsOverview::fill(m_holdings, {}, m_rationalValue, HoldingsOverview::currentAgeRules());
    m_holdings.setRow(0);
    // The signals for a heading click and a selection change bring no modifiers, so the Shift
    // state is kept from the press that comes before them.
    connect(m_holdingsView, &grid::GridView::mouseDown, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers modifiers, double, double) {
                m_shiftDown = modifiers.testFlag(Qt::ShiftModifier);
            });
    connect(m_holdingsView, &grid::GridView::headClick, this,
            [this](int column) { holdingsClicked(0, column, m_shiftDown); });
    connect(m_holdingsView, &grid::GridView::selChange, this, [this] {
        // The clicked cell is taken from the mouse position. Fixed rows are left out because
        // headClick already handles the headings; otherwise one click on a heading could be
        // handled twice.
        const int row = m_holdings.MouseRow();
        if (row >= m_holdings.FixedRows())
            holdingsClicked(row, m_holdings.MouseCol(), m_shiftDown);
    });
    // A step by key has no mouse position to go by, so the model's current cell is passed instead.
    connect(m_holdingsView, &grid::GridView::keyStep, this, [this](int) {
        holdingsClicked(m_holdings.Row(), m_holdings.Col(), m_shiftDown);
    });
    connect(m_holdingsView, &grid::GridView::dblClick, this, &frmPortSummary::holdingsDoubleClicked);
}

// Creates one button and files it under its index. The painter gets no canvas here; until
// renewButtonFaces gives it one, the picture itself holds the enabled state.
void frmPortSummary::addButton(int index, const char* tag, const char* caption, QWidget* parent)
{
    RoundButton button;
    button.picture = new ButtonPicture(parent);
    button.picture->setObjectName(QStringLiteral("picButton%1").arg(index));
    button.picture->setProperty("Index", index);
    button.picture->setProperty("Tag", QString::fromLatin1(tag));
    auto* label = new QLabel(QString::fromLatin1(caption), button.picture);
    label->setObjectName(QStringLiteral("lblButton%1").arg(index));
    label->setAlignment(Qt::AlignCenter);
    label->setFont(Arial(9, true));
    button.painter = std::make_unique<cButtonRoundRect>();
    // The picture keeps a plain pointer while m_buttons owns the painter. The painter lives on the
    // heap, so its address holds when the vector grows or the entry is moved.
    button.picture->setPainter(button.painter.get());
    const QString action = QString::fromLatin1(tag);
    connect(button.picture, &ButtonPicture::clicked, this, [this, action] { buttonClick(action); });
    // Indexes do not arrive in order. AlertsButton, 15, comes first and grows the vector from 0 to
    // 16 slots; ChallengeHoldingButton, 17, later needs 18. Slots not filled yet hold null
    // pointers, which is why the loops over m_buttons test picture.
    if (m_buttons.size() <= static_cast<std::size_t>(index))
        m_buttons.resize(static_cast<std::size_t>(index) + 1);
    m_buttons[static_cast<std::size_t>(index)] = std::move(button);
}

void frmPortSummary::createButtons()
{
    addButton(AlertsButton, "Alerts", "Alerts", m_overviewPage);
    for (const ButtonSpec& spec : HoldingButtons)
        addButton(spec.index, spec.tag, spec.caption, m_overviewPage);
    createAlertButtons();
    for (const ButtonSpec& spec : SharedButtons)
        addButton(spec.index, spec.tag, spec.caption, this);
}

void frmPortSummary::createButtonPanel()
{
    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setCancelvisible(false);
    connect(m_panel, &gelButtonPanel::OkClicked, this, [this] { unload(); });
    // Inside the main window the panel would ask the main window for its topic.
    connect(m_panel, &gelButtonPanel::HelpClicked, this, [this](bool& cancel) {
        // Setting cancel tells the panel that the help request is dealt with here. m_helpContext
        // is read at the click, so the topic current at that moment is opened.
        cancel = true;
        ShowHelpContext(m_helpContext);
    });
}

ButtonPicture* frmPortSummary::button(Button index) const
{
    // Gives null for an index beyond the vector and for a slot that has not been filled.
    const auto at = static_cast<std::size_t>(index);
    return at < m_buttons.size() ? m_buttons[at].picture : nullptr;
}

// The top strip, the report card, the grid with its buttons at the right, the shared
// buttons and the button panel at the foot.
void frmPortSummary::layOut()
{
    // The page starts at the window's origin, so coordinates on the page and in the window agree.
    // That lets the card's rectangle serve both the labels on the page and the panel drawn on the
    // window.
    const int w = width();
    const int h = height();
    const int pageHeight = h - PanelHeight - SharedRowHeight;
    m_overviewPage->setGeometry(0, 0, w, pageHeight);
    layOutAlertsPage(pageHeight);

    button(AlertsButton)->setGeometry(Margin, 8, 96, 30);
    m_lblTitle->setGeometry(Margin + 108, 8, 200, 30);
    m_cboPortfolio->setGeometry(w - Margin - ComboWidth, 12, ComboWidth, 24);
    m_lblPortfolio->setGeometry(m_cboPortfolio->x() - 80, 12, 74, 24);
    m_lblPortfolio->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    const QRect card(Margin, TopStrip + 4, w - 2 * Margin, CardHeight);
    m_shapeCard->setGeometry(card);
    m_lblCardTitle->setGeometry(card.left() + 14, card.top() + 8, card.width() - 28, 22);
    // For a card 628 wide a column is (628 - 28) / 3 = 200: the caption takes 120, the figure
    // starts at 126 and is 74 wide, which ends exactly at the column's edge.
    const int columnWidth = (card.width() - 28) / 3;
    for (std::size_t i = 0; i < m_lblCardCaption.size(); ++i) {
        // The remainder gives the column and the quotient the row: i = 4 lands in the middle
        // column of the second row.
        const int x = card.left() + 14 + static_cast<int>(i % 3) * columnWidth;
        const int y = card.top() + 36 + static_cast<int>(i / 3) * 26;
        m_lblCardCaption[i]->setGeometry(x, y, columnWidth * 3 / 5, 22);
        m_lblCardFigure[i]->setGeometry(x + columnWidth * 3 / 5 + 6, y, columnWidth * 2 / 5 - 6, 22);
    }

    // QRect::bottom is the last row inside the rectangle, one less than top plus height, so 8 more
    // leaves 7 free pixels under the card.
    const int holdingsTop = card.bottom() + 8;
    m_lblHoldings->setGeometry(Margin, holdingsTop, 200, HoldingsTitleHeight);
    const int gridTop = holdingsTop + HoldingsTitleHeight + 2;
    const int buttonsLeft = w - Margin - SideButtonWidth;
    // The grid starts one Margin from the left, so taking off two leaves one Margin between its
    // right edge and the buttons.
    m_holdingsView->setGeometry(Margin, gridTop, buttonsLeft - 2 * Margin, pageHeight - gridTop - 4);
    int y = gridTop;
    for (const ButtonSpec& spec : HoldingButtons) {
        button(static_cast<Button>(spec.index))->setGeometry(buttonsLeft, y, SideButtonWidth, SideButtonHeight);
        y += SideButtonHeight + SideButtonGap;
    }
    int x = Margin;
    for (const ButtonSpec& spec : SharedButtons) {
        // These buttons are children of the window and sit below the page, centred in the shared
        // row, so they stay in view whichever page is in front.
        button(static_cast<Button>(spec.index))
            ->setGeometry(x, pageHeight + (SharedRowHeight - SideButtonHeight) / 2, SharedButtonWidth,
                          SideButtonHeight);
        x += SharedButtonWidth + SideButtonGap;
    }
    m_panel->setGeometry(0, h - PanelHeight, w, PanelHeight);
}

void frmPortSummary::paintBackground()
{
    PaintFormBackground(*this);
    // The report card's panel is drawn on the window's background: the Alerts page has none.
    if (!m_alertsShown)
        DrawRoundedPanel(*this, *m_shapeCard);
    KeepCaptionsReadable(*this);
}

// The buttons' faces are cut from the background under them; a button takes its painter
// at the first layout of its page, with the state it was given before. The hidden page's
// buttons wait: showing a page renews its faces.
void frmPortSummary::renewButtonFaces()
{
    const QWidget* hiddenPage = m_alertsShown ? m_overviewPage : m_alertsPage;
    for (RoundButton& button : m_buttons) {
        if (!button.picture || button.picture->parentWidget() == hiddenPage)
            continue;
        // A painter that already has its canvas only needs new bitmaps. Giving the canvas again
        // would also overwrite its enabled state with the picture's older one.
        if (button.painter->canvas()) {
            button.painter->createBitmaps();
        } else {
            button.painter->setCanvas(button.picture);
            // isEnabledTo leaves the window's own state out, so a button does not start disabled
            // just because the whole window is disabled at the moment.
            button.painter->setEnabled(button.picture->isEnabledTo(this));
        }
        button.painter->show();
    }
    for (DrawnControl* radio : {m_optQuarterly, m_optTrailing}) {
        if (radio)
            radio->renewFace();
    }
}

void frmPortSummary::joinMainWindow()
{
    QMdiSubWindow* frame = JoinMainWindow(*this);
    m_frame = frame;
    // Without a frame the window stands alone; showInFront allows for that as well.
    if (!frame)
        return;
    frame->hide();
    // The frame opens at the window's design size; a stored placement may change it.
    frame->adjustSize();
}

QSize frmPortSummary::sizeHint() const
{
    return {DesignWidth, DesignHeight};
}

// ---- load, showing and unload ----

void frmPortSummary::parameters(const std::shared_ptr<clsCollector>& parms)
{
    // Before the first load the request is only stored, since load calls choosePortfolio itself.
    // Afterwards a new request switches the window at once.
    m_parms = parms;
    if (m_loaded && !isUnloaded())
        choosePortfolio();
}

void frmPortSummary::load()
{
    // A size set while hidden comes with the first show, and its resize lays the window
    // out and paints it then: painting now would be thrown away.
    if (!testAttribute(Qt::WA_PendingResizeEvent))
        paintBackground();
    // The handlers capture this window, so unloadSteps has to reset all three subscriptions before
    // it goes away.
    m_stockLibraryEvent = {QStringLiteral("StockLibraryEvent"), [this](const QString& tag, const rt::Variant& p) {
                               StockLibraryEvent_notification(tag, p);
                           }};
    m_databaseEvent = {QStringLiteral("DatabaseEvent"),
                       [this](const QString& tag, const rt::Variant& p) { DatabaseEvent_notification(tag, p); }};
    RegisterFormLoad(*this);
    // Records that the window was registered as open, so that unloadSteps lowers the count only
    // for a window that raised it.
    m_counted = true;
    m_dataSource = HoldingAlerts::storedDataSource();
    showDataSource();
    m_portfolioEvent = {QStringLiteral("PortfolioEvent"),
                        [this](const QString& tag, const rt::Variant& p) { PortfolioEvent_notification(tag, p); }};
    choosePortfolio();
    RestoreWindowPlacement(*this, true);
    // Set after the first choice, so that a call of parameters during load only stores its request
    // and does not start a second choice.
    m_loaded = true;
    // The window sees the keys before its controls: Shift for the sorts, Alt+R.
    qApp->installEventFilter(this);
}

// Brings the window to the front and loads it on the first call, so the portfolio is filled in
// before anything becomes visible.
void frmPortSummary::showInFront()
{
    if (isUnloaded())
        return;
    if (!m_loaded)
        load();
    auto* frame = qobject_cast<QMdiSubWindow*>(m_frame.data());
    if (frame) {
        frame->show();
        frame->raise();
        if (QMdiArea* area = frame->mdiArea())
            area->setActiveSubWindow(frame);
    }
    QWidget::show();
    raise();
    activateWindow();
    m_panel->refresh();
}

// The overview keeps its place when the user closes it, not when it goes with the program.
bool frmPortSummary::beforeUnload()
{
    SaveWindowPlacement(*this, true);
    return true;
}

// Takes apart what load and renewButtonFaces set up. Keys are cut off first, so none arrives while
// the painters are being shut down.
void frmPortSummary::unloadSteps()
{
    qApp->removeEventFilter(this);
    m_panel->terminate();
    for (RoundButton& button : m_buttons) {
        if (!button.picture)
            continue;
        button.painter->terminate();
        // The painters go with m_buttons, before the base class destructor deletes the child
        // widgets. Without this the pictures would be left with pointers to destroyed painters.
        button.picture->setPainter(nullptr);
    }
    if (MainWindowService* main = mainWindowService())
        main->closeSummary();
    m_stockLibraryEvent = {};
    m_databaseEvent = {};
    m_portfolioEvent = {};
    if (m_counted)
        DecrementOpenWindowCount();
}

void frmPortSummary::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!m_panel || isUnloaded())
        return;
    // The order is fixed: the card's panel is drawn at the place layOut gives it, and the button
    // faces are cut from the finished background.
    layOut();
    paintBackground();
    renewButtonFaces();
    m_panel->refresh();
}

// ---- the portfolio shown ----

bool frmPortSummary::fillPortfolioList()
{
    // A failed read is reported and then treated like an empty list, so callers need only the
    // return value. The portfolio's id is stored as item data, where selectEntry reads it back.
    std::vector<PortfolioService::PortfolioEntry> entries;
    try {
        m_manager.PortList(entries, 0);
    } catch (const rt::Error& error) {
        ShowMessage(error.description(), MessageButtons::OK, MessageIcon::Critical);
        entries.clear();
    }
    // Clearing and filling the combo moves its current index; blocked signals keep these steps
    // from looking like a choice.
    const QSignalBlocker quiet(m_cboPortfolio);
    m_cboPortfolio->clear();
    for (const PortfolioService::PortfolioEntry& entry : entries)
        m_cboPortfolio->addItem(entry.name, entry.id);
    return !entries.empty();
}

// Renews the list and keeps the portfolio shown selected. As long as it is still listed, the
// records are not read again.
void frmPortSummary::relistPortfolios()
{
    fillPortfolioList();
    const int index = ComboIndexOfItemData(*m_cboPortfolio, m_portfolioID);
    if (index < 0) {
        // The portfolio shown went without its own event: choose as on a new request.
        choosePortfolio();
        return;
    }
    const QSignalBlocker quiet(m_cboPortfolio);
    m_cboPortfolio->setCurrentIndex(index);
}

// Renews the list and selects the portfolio asked for in m_parms. A later choice in the combo box
// does not change m_parms, so this method returns to the last request, not to that choice.
void frmPortSummary::choosePortfolio()
{
    if (!fillPortfolioList()) {
        // With nothing to show, the id, the records, the grid and the card are all emptied
        // together, so no part goes on showing the former portfolio.
        m_portfolioID = 0;
        m_records.clear();
        m_card = HoldingsOverview::fill(m_holdings, m_records, m_rationalValue, HoldingsOverview::currentAgeRules());
        m_holdings.setRow(0);
        fillAlerts();
        showReportCard();
        enableButtons();
        retitle();
        return;
    }
    // With ids 4, 7 and 9 listed, PortID 7 gives index 1; PortID 5, or no request at all, falls
    // back to index 0, the first entry.
    int index = ComboIndexOfItemData(*m_cboPortfolio, portIdOf(m_parms));
    if (index < 0)
        index = 0;
    {
        const QSignalBlocker quiet(m_cboPortfolio);
        m_cboPortfolio->setCurrentIndex(index);
    }
    // Called directly, because setting the combo's index does not raise the signal that would lead
    // here.
    selectEntry(index);
}

void frmPortSummary::selectEntry(int index)
{
    if (index < 0 || index >= m_cboPortfolio->count())
        return;
    // Set before the two calls below, which both read m_portfolioID.
    m_portfolioID = m_cboPortfolio->itemData(index).toInt();
    refresh();
    retitle();
}

// Reads the holdings again and renews everything derived from them. When the read fails, the
// message appears and the window shows an empty portfolio instead of the former records.
void frmPortSummary::refresh()
{
    ++m_refreshCount;
    try {
        m_records = m_manager.getCompanyCollectionFromPortID(m_portfolioID);
    } catch (const rt::Error& error) {
        m_records.clear();
        ShowMessage(error.description(), MessageButtons::OK, MessageIcon::Critical);
    }
    m_card = HoldingsOverview::fill(m_holdings, m_records, m_rationalValue, HoldingsOverview::currentAgeRules());
    // The fill has just rewritten the rows, so the chosen sort must be applied again. The buttons
    // come last because their state depends on the selection in the finished grids.
    m_holdingsSort.apply(m_holdings);
    fillAlerts();
    showReportCard();
    enableButtons();
}

// Id 0 or a name that can't be read leaves the bare prefix as the title, without a message.
void frmPortSummary::retitle()
{
    QString name;
    if (m_portfolioID != 0) {
        try {
            name = m_manager.GetPortfolioName(m_portfolioID);
        } catch (const rt::Error&) {
            name.clear();
        }
    }
    setWindowTitle(QStringLiteral("Portfolio Overview: ") + name);
}

void frmPortSummary::showReportCard()
{
    // Index i here belongs to caption i in CardCaptions; a figure out of place would appear under
    // the wrong caption.
    const std::array<const QString*, 6> figures{&m_card.totalReturn,   &m_card.projectedReturn,
                                                &m_card.upDownRatio,   &m_card.relativeValue,
                                                &m_card.rationalValue, &m_card.totalValue};
    for (std::size_t i = 0; i < figures.size(); ++i)
        m_lblCardFigure[i]->setText(*figures[i]);
}

// Covers the actions that work on one holding and so need a selected row. Adding, reports and the
// updates of the whole portfolio are not switched here.
void frmPortSummary::enableButtons()
{
    const bool selected = holdingSelected();
    for (const Button dependent :
         {ChangeButton, DeleteButton, DataUpdateButton, PriceUpdateButton, ChallengeHoldingButton})
        enableButton(dependent, selected);
    enableAlertButtons();
}

void frmPortSummary::enableButton(Button index, bool on)
{
    // The index is not checked, so it must belong to a button that addButton has already filed.
    const RoundButton& entry = m_buttons[static_cast<std::size_t>(index)];
    // Once the painter has its canvas, it takes the state. Before that the picture keeps it, and
    // renewButtonFaces hands it over at the first layout.
    if (entry.painter && entry.painter->canvas())
        entry.painter->setEnabled(on);
    else if (entry.picture)
        entry.picture->setEnabled(on);
}

// ---- bus ----

void frmPortSummary::PortfolioEvent_notification(const QString& tag, const rt::Variant& parameter)
{
    // A delivery may still arrive after the unload, when the painters are already shut down.
    if (isUnloaded())
        return;
    switch (PortfolioEventReaction(tag, parameter, m_portfolioID)) {
    case OverviewReaction::Refresh:
        refresh();
        break;
    case OverviewReaction::Retitle:
        // The name appears in the combo box as well as in the title. The list goes first because
        // relisting may switch to another portfolio, and the title must name the one then shown.
        relistPortfolios();
        retitle();
        break;
    case OverviewReaction::Relist:
        relistPortfolios();
        break;
    case OverviewReaction::Close:
        // The frame is deleted later, after the delivery.
        unload();
        break;
    default:
        break;
    }
}

void frmPortSummary::StockLibraryEvent_notification(const QString& tag, const rt::Variant& parameter)
{
    if (isUnloaded())
        return;
    // Lets the reaction ask whether this portfolio holds a company.
    const auto held = [this](std::int32_t companyID) { return heldHere(companyID); };
    if (StockLibraryEventReaction(tag, parameter, held) == OverviewReaction::Refresh)
        refresh();
}

void frmPortSummary::DatabaseEvent_notification(const QString& tag, const rt::Variant& /*parameter*/)
{
    if (isUnloaded())
        return;
    // A reselect renews the list of portfolios too, which refresh alone would not do.
    if (DatabaseEventReaction(tag) == OverviewReaction::Reselect)
        choosePortfolio();
}
