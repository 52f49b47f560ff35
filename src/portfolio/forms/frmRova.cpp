/*
 * Builds the window, loads its companies and keeps its cached pages in step with them until it
 * unloads. The constructor only creates and wires the parts; load() must run next to restore the
 * sort and subscribe to portfolio events, and LoadPort then fills Companies, the totals and the
 * page counts. A saved company or a portfolio event changes the records and then clears the cached
 * view images, so that no stale page is shown. A list that turns out empty closes the window
 * through closeEmpty. unloadSteps lets go of the records, the views and the subscriptions.
 */
#include "frmRova.h"

#include "RovaMenus.h"
#include "RovaToolStrip.h"

#include "portfolio/RovaRecordReader.h"
#include "portfolio/RovaWindowRules.h"
#include "portfolio/clsPortfolioMgr.h"

#include "frame/HeldEvent.h"
#include "frame/MainWindowService.h"
#include "frame/MessageService.h"
#include "frame/PortfolioService.h"
#include "frame/Settings.h"
#include "frame/WindowBookkeeping.h"
#include "frame/clsEventMgr.h"
#include "frame/forms/FormLoad.h"
#include "library/CurrentLibrary.h"
#include "ui/clsLightMenu.h"
#include "ui/clsMouseTracker.h"
#include "ui/frmCommonDialog.h"
#include "ui/forms/HelpKey.h"
#include "ui/forms/ScrollSheetArea.h"

#include "platform/db/Database.h"
#include "platform/db/Snapshot.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTextEdit>
#include <QPushButton>

#include <algorithm>

namespace {

const QString PortfolioEventName = QStringLiteral("PortfolioEvent");
const QString ViewSelectorKey = QStringLiteral("ViewSelector");
const QString EmptyMessage = QStringLiteral(
    "No companies to display!  ROVA will only show those companies that have had their stock studies completed.");

// The views' background and their lit row.
const QColor DropDownColour(102, 153, 204);
const QColor LitRowColour(0, 0, 255);

// The program's portfolio manager; a stateless one of our own while none is registered.
clsPortfolioMgr& PortfolioManager()
{
    // The cast gives null both when no service is registered and when the registered one is of
    // another type; either way the fallback serves.
    if (auto* registered = dynamic_cast<clsPortfolioMgr*>(portfolioService()))
        return *registered;
    // Built at the first need and kept until the program ends, so the returned reference stays
    // valid.
    static clsPortfolioMgr fallback;
    return fallback;
}

// One company's row as the list loads it: a holding of the portfolio, or the library's
// row; only while its study is complete.
db::Snapshot CompanyRow(db::Database& library, std::int32_t portID, std::int32_t companyID)
{
    // -1 stands for the whole library: no holding is joined, and the study flag alone decides
    // whether there is a row.
    if (portID == -1)
        return library.openQuery(
            QStringLiteral("SELECT * FROM Company WHERE CompanyId = ? AND SyncOutlierFlag <> 0"),
            {rt::Variant(companyID)});
    // The inner join gives no row once the portfolio has dropped the company, so reloadRecord
    // treats a removed holding just like an incomplete study.
    return library.openQuery(
        QStringLiteral(
            "SELECT Company.*, PortfolioShares.Shares AS Shares, PortfolioShares.HoldingID AS HoldingId, "
            "PortfolioShares.PortfolioID AS PortfolioID, PortfolioShares.offenseResolution AS offenseresolution, "
            "PortfolioShares.defenseResolution AS defenseresolution FROM Company INNER JOIN PortfolioShares ON "
            "Company.CompanyId = PortfolioShares.CompanyID WHERE PortfolioShares.PortfolioID = ? AND "
            "Company.CompanyId = ? AND Company.SyncOutlierFlag <> 0"),
        {rt::Variant(portID), rt::Variant(companyID)});
}

} // namespace

// Nothing is loaded or counted yet, so a window destroyed before load() has no open window count
// to give back.
frmRova::frmRova(QWidget* parent)
    : DocumentWindow(parent), ZoomablePageWindow(*this, WheelNotch::Pixels), m_rova(std::make_unique<clsRova>())
{
    setObjectName(QStringLiteral("frmRova"));
    // m_helpContext is 0 until load() sets it; the fallback lets F1 work before that.
    OpenHelpOnF1(*this, [this] { return m_helpContext != 0 ? m_helpContext : RovaWindowHelpContext; });
    buildWindow();
    connectParts();
}

// Qt deletes the child widgets in the base destructor, after this class's members are gone. The
// event filter and these signals are therefore cut first, or a late focus or index change would
// call into a half-destroyed window.
frmRova::~frmRova()
{
    qApp->removeEventFilter(this);
    for (QObject* part : std::initializer_list<QObject*>{m_menus, m_toolStrip, &m_toolStrip->zoomBox(),
                                                         m_toolStrip->zoomBox().lineEdit(), &m_toolStrip->sortBox()})
        part->disconnect(this);
    unloadIfLoaded();
    // The check comes after the unload, which has lowered the count by then.
    if (m_counted)
        CheckOpenWindows();
}

void frmRova::buildWindow()
{
    m_menus = new RovaMenus(*this);
    m_toolStrip = new RovaToolStrip(this);
    m_toolStrip->setObjectName(QStringLiteral("picToolStrip"));
    m_clientArea = new ScrollSheetArea(this);
    m_clientArea->setObjectName(QStringLiteral("clientArea"));
    m_clientArea->sheet().setObjectName(QStringLiteral("canvas"));
    m_clientArea->rowHeader().setObjectName(QStringLiteral("picRowHeader"));
    m_clientArea->colHeader().setObjectName(QStringLiteral("picColHeader"));
    m_clientArea->headerCorner().setObjectName(QStringLiteral("picCornerHeader"));
    // Without tracking Qt sends mouse moves only while a button is held, and hovering over the
    // page or its headings would go unnoticed.
    for (QWidget* part : std::initializer_list<QWidget*>{&m_clientArea->sheet(), &m_clientArea->rowHeader(),
                                                         &m_clientArea->colHeader(), &m_clientArea->headerCorner()})
        part->setMouseTracking(true);
    // A child of the sheet, so its position is given in the sheet's own coordinates.
    m_highlighter = new QLabel(&m_clientArea->sheet());
    m_highlighter->setObjectName(QStringLiteral("lblHighlighter"));
    m_highlighter->setAttribute(Qt::WA_TranslucentBackground);
    m_highlighter->setMouseTracking(true);
    m_highlighter->setCursor(GetCursorIcon(1));
    m_highlighter->hide();
    buildPageStrip();
    buildViewDropDown();
    m_summary = new QTextEdit(this);
    m_summary->setObjectName(QStringLiteral("rtfSummary"));
    // A wrapped company line would break the columns that its tabs form.
    m_summary->setLineWrapMode(QTextEdit::NoWrap);
    // A text box whose company lines carry tab stops of their own: it stays plain text.
    m_summary->setAcceptRichText(false);
    m_summary->hide();
}

void frmRova::buildPageStrip()
{
    m_pageStrip = new QWidget(this);
    m_pageStrip->setObjectName(QStringLiteral("picPageButtons"));
    auto* row = new QHBoxLayout(m_pageStrip);
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(2);
    m_previous = new QPushButton(QStringLiteral("Previous"), m_pageStrip);
    m_next = new QPushButton(QStringLiteral("Next"), m_pageStrip);
    m_previous->setObjectName(QStringLiteral("cmdPrevious"));
    m_next->setObjectName(QStringLiteral("cmdNext"));
    for (QPushButton* button : {m_previous, m_next}) {
        // A click on a page button leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        row->addWidget(button);
    }
    // The strip stands in no layout of the window, so it has to take its size from its own row of
    // buttons.
    m_pageStrip->adjustSize();
    m_pageStrip->hide();
}

// The list neither selects, takes focus nor scrolls: fillViewDropDown makes it tall enough for its
// rows, and the rows answer to hovering and clicking alone.
void frmRova::buildViewDropDown()
{
    m_viewPanel = new QWidget(this);
    m_viewPanel->setObjectName(QStringLiteral("picViewDropDown"));
    m_viewGrid = new QListWidget(m_viewPanel);
    m_viewGrid->setObjectName(QStringLiteral("grdViews"));
    m_viewGrid->setMouseTracking(true);
    m_viewGrid->setFrameShape(QFrame::NoFrame);
    m_viewGrid->setSelectionMode(QAbstractItemView::NoSelection);
    m_viewGrid->setFocusPolicy(Qt::NoFocus);
    m_viewGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_viewGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = m_viewGrid->palette();
    palette.setColor(QPalette::Base, DropDownColour);
    palette.setColor(QPalette::Text, Qt::white);
    m_viewGrid->setPalette(palette);
    m_viewPanel->hide();
}

void frmRova::connectParts()
{
    connect(m_menus, &RovaMenus::triggered, this, &frmRova::menuItemClicked);
    connect(m_toolStrip, &RovaToolStrip::buttonClicked, this, &frmRova::toolbarCtrl_click);
    connect(m_toolStrip, &RovaToolStrip::printClicked, this, [this] { PrintSheet(); });
    attachZoomBox(m_toolStrip->zoomBox());
    // This signal also fires when code changes the index, which is why restoreSort raises
    // m_selectingSortBox around its own change.
    connect(&m_toolStrip->sortBox(), qOverload<int>(&QComboBox::currentIndexChanged), this, &frmRova::sortBoxChosen);
    connect(m_previous, &QPushButton::clicked, this, [this] { StepPage(-1); });
    connect(m_next, &QPushButton::clicked, this, [this] { StepPage(1); });
    // itemEntered depends on the mouse tracking that buildViewDropDown turns on.
    connect(m_viewGrid, &QListWidget::itemEntered, this,
            [this](QListWidgetItem* item) { viewRowMoved(m_viewGrid->row(item)); });
    connect(m_viewGrid, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { viewRowChosen(m_viewGrid->row(item)); });
    // Key preview, the sheet's mouse and the zoom box's focus, all seen first here.
    qApp->installEventFilter(this);
}

void frmRova::load()
{
    // A second call does nothing; otherwise the window would be registered and subscribed twice.
    if (m_loaded)
        return;
    m_loaded = true;
    RegisterFormLoad(*this);
    // Remembers that the window was registered, so that unloadSteps and the destructor touch the
    // open window count only for a window that got this far.
    m_counted = true;
    // The portfolio is usually not known yet; LoadPort fills the list again once it is, as -1
    // offers fewer views.
    fillViewDropDown();
    joinMainWindow();
    // A plain back pointer, which unloadSteps sets to null again.
    m_rova->parentForm = this;
    m_helpContext = RovaWindowHelpContext;
    m_menus->enterEstimatedEps->setEnabled(AllowRovaEst);
    restoreSort();
    subscribe();
}

// The stored sort, or Name ascending.
void frmRova::restoreSort()
{
    std::int16_t key = 2;
    std::int16_t order = 0;
    // Only a key of the sort box is a stored sort.
    const auto field = StoredNumber(QStringLiteral("RovaSort"), QStringLiteral("SortField"), 0, 32767);
    const auto known = [](std::int16_t candidate) {
        const std::vector<RovaSortKey>& keys = RovaSortKeys();
        return std::any_of(keys.begin(), keys.end(), [candidate](const RovaSortKey& k) { return k.key == candidate; });
    };
    // StoredNumber is asked for 0 to 32767, so the casts to 16 bits lose nothing. With an unknown
    // key the stored order is not read either, and key 2 with order 0 stands.
    if (field && known(static_cast<std::int16_t>(*field))) {
        key = static_cast<std::int16_t>(*field);
        const QString storedOrder = GetIniSetting(QStringLiteral("RovaSort"), QStringLiteral("SortOrder"));
        // Any number but zero means descending: "1" and "5" both give 1, while "0" or "abc" gives
        // 0.
        order = rt::IsNumeric(storedOrder) && rt::Val(storedOrder) != 0 ? std::int16_t{1} : std::int16_t{0};
    }
    m_rova->setCurrentSortField(key);
    m_rova->setCurrentSortOrder(order);
    for (const auto& [menuKey, item] : m_menus->sortKeys)
        item->setChecked(menuKey == key);
    // The flag marks the index change as the window's own and not a choice of the user.
    m_selectingSortBox = true;
    m_toolStrip->sortBox().setCurrentIndex(m_toolStrip->sortBox().findData(static_cast<int>(key)));
    m_selectingSortBox = false;
    m_menus->ascending->setChecked(order == 0);
    m_menus->decending->setChecked(order != 0);
    // The tool bar offers the order that is not in force: with order 0 Z-A is enabled and A-Z
    // disabled.
    m_toolStrip->toolBar().setEnabled(QStringLiteral("Z-A"), order == 0);
    m_toolStrip->toolBar().setEnabled(QStringLiteral("A-Z"), order != 0);
    m_toolStrip->toolBar().refresh();
}

void frmRova::subscribe()
{
    // Without an event manager the mouse wheel is not subscribed either.
    if (!EventMgr())
        return;
    try {
        // The event must exist before its notification can be connected; unloadSteps releases the
        // two in the opposite order.
        m_portfolioEvent = std::make_unique<HeldEvent>(PortfolioEventName);
        m_portfolioSubscription = m_portfolioEvent->event().notification.connect(
            [this](const QString& tag, const rt::Variant& parameter) { PortfolioEvent_notification(tag, parameter); });
    } catch (const rt::Error&) {
        // Without the bus the window only misses the reloads.
    }
    // Still reached when the portfolio event could not be had, since that error is swallowed
    // above.
    subscribeMouseWheel();
}

// The drop-down offers the views that exist; the whole library only its first three.
void frmRova::fillViewDropDown()
{
    m_viewGrid->clear();
    for (const RovaViewInfo& info : RovaViewTable()) {
        if (!viewAvailable(info.view) || (m_portID == -1 && !info.forWholeLibrary))
            continue;
        auto* row = new QListWidgetItem(QString::fromUtf8(info.dropDownRow), m_viewGrid);
        // Skipped views make row numbers and view numbers differ, so the row carries its view
        // number with it.
        row->setData(Qt::UserRole, info.view);
        row->setForeground(Qt::white);
        row->setBackground(DropDownColour);
    }
    // The menu goes by availability alone; the narrower choice for the whole library applies only
    // to the drop-down.
    for (const RovaViewInfo& info : RovaViewTable())
        m_menus->views[static_cast<std::size_t>(info.view)]->setVisible(viewAvailable(info.view));
    const QLabel& box = m_toolStrip->viewBox();
    // An empty list has no row to measure and answers -1, so the height of the view box stands in.
    const int rowHeight = m_viewGrid->sizeHintForRow(0) > 0 ? m_viewGrid->sizeHintForRow(0) : box.height();
    // Leaves a border of one pixel: with a box 150 wide and three rows of 18, the list is 148 by
    // 54 and the panel 150 by 56.
    m_viewGrid->setGeometry(1, 1, box.width() - 2, rowHeight * std::max(1, m_viewGrid->count()));
    m_viewPanel->resize(m_viewGrid->width() + 2, m_viewGrid->height() + 2);
}

void frmRova::LoadPort(std::int32_t portnum)
{
    m_portID = portnum;
    clsPortfolioMgr& manager = PortfolioManager();
    m_rova->setIsAPortfolio(portnum != -1);
    // Cleared first, so the totals of an earlier load do not survive for the whole library, which
    // gets none, or after a failed load.
    m_totalValue = m_small = m_medium = m_large = 0;
    QString failure;
    // A failure in either call leaves an empty list, never a partial one; its text is kept and
    // shown further down, ahead of the message for an empty list.
    try {
        m_rova->portName = manager.GetPortfolioName(portnum);
        Companies = manager.getCompanyCollectionFromPortID(portnum, rt::Variant(true));
    } catch (const rt::Error& error) {
        Companies.clear();
        failure = error.description();
    }
    // Depends on the m_portID set above.
    fillViewDropDown();
    if (m_rova->isAPortfolio()) {
        const RovaTotals totals = TotalPortfolio(Companies);
        m_totalValue = totals.total;
        m_small = totals.small;
        m_medium = totals.medium;
        m_large = totals.large;
    }
    // The page menu needs the new counts, so they come first.
    recountPages();
    UpdatePageMenu();
    m_rova->SortCollection(Companies);
    if (Companies.empty()) {
        if (!failure.isEmpty())
            ShowMessage(failure);
        closeEmpty();
    }
}

void frmRova::recountPages()
{
    // View 2 is the text summary and has no pages to count.
    for (int view : {0, 1, 3, 4})
        m_rova->setNumPages(view, RovaPageCount(view, Companies.size()));
}

void frmRova::closeEmpty()
{
    // m_closing goes up before the message is shown, so a portfolio event arriving meanwhile
    // neither reloads the list nor shows the message again.
    if (m_closing || isUnloaded())
        return;
    m_closing = true;
    ShowMessage(EmptyMessage);
    // Often inside a notification: the frame deletes the window later, never now.
    unload();
}

void frmRova::RefreshSavedCompany(std::int32_t companyID)
{
    if (isUnloaded())
        return;
    // A company outside the list is ignored, even if its study has just been completed.
    const auto found = std::find_if(Companies.begin(), Companies.end(),
                                    [companyID](const auto& record) { return record->Id == companyID; });
    if (found == Companies.end())
        return;
    // reloadRecord may take this record out of Companies, so the reference must not be used after
    // that call.
    clsROVACompany& record = **found;
    try {
        reloadRecord(record);
    } catch (const rt::Error&) {
        // The record keeps its last figures.
    }
    // Also needed after a removal, as the pages were drawn with the old list.
    clearAllViewImages();
}

void frmRova::reloadRecord(clsROVACompany& record)
{
    db::Database* library = CurrentLibrary();
    if (!library)
        return;
    db::Snapshot row = CompanyRow(*library, m_portID, record.Id);
    if (row.eof()) {
        // The id is passed by value, so it outlives the record that it came from.
        removeRecord(record.Id);
        return;
    }
    // The old figures must be taken out before LoadCurrentCompany overwrites them. With a total of
    // 1000 and a company counted at 200, 800 remains, and a new value of 250 makes 1050.
    RovaTotals totals{m_totalValue, m_small, m_medium, m_large};
    if (m_rova->isAPortfolio())
        totals.add(record, -1);
    RovaRecordReader reader(*library, row);
    record.LoadCurrentCompany(reader);
    if (!m_rova->isAPortfolio())
        return;
    totals.add(record);
    // Written back only once the load has succeeded; if it throws, the window's totals stay as
    // they were.
    m_totalValue = totals.total;
    m_small = totals.small;
    m_medium = totals.medium;
    m_large = totals.large;
    // A new total shifts the share of the other companies too, so the whole list is worked out
    // again.
    SetShares(Companies, m_totalValue);
}

// A company whose study is no longer complete leaves the list, and the totals, shares
// and pages follow.
void frmRova::removeRecord(std::int32_t companyID)
{
    Companies.erase(std::remove_if(Companies.begin(), Companies.end(),
                                   [companyID](const auto& record) { return record->Id == companyID; }),
                    Companies.end());
    if (m_rova->isAPortfolio()) {
        // The old shares refer to a total that still held the removed company, so they are emptied
        // before the totals are built anew.
        for (const auto& record : Companies)
            record->PercOfPort = rt::Variant();
        const RovaTotals totals = TotalPortfolio(Companies);
        m_totalValue = totals.total;
        m_small = totals.small;
        m_medium = totals.medium;
        m_large = totals.large;
    }
    // Read before the counts change and then held within the new count: page 3 of 3 becomes page 2
    // when only two pages remain.
    const std::int16_t page = m_currentView >= 0 ? m_rova->CurrentPage(m_currentView) : std::int16_t{1};
    recountPages();
    if (m_currentView >= 0 && m_currentView != 2)
        m_rova->setCurrentPage(m_currentView, std::min(page, m_rova->NumPages(m_currentView)));
    UpdatePageMenu();
    if (Companies.empty())
        closeEmpty();
}

// Tag and parameter are not looked at: whatever the event says, the whole portfolio is loaded
// again.
void frmRova::PortfolioEvent_notification(const QString& /*tag*/, const rt::Variant& /*parameter*/)
{
    if (isUnloaded() || m_closing)
        return;
    Companies.clear();
    LoadPort(m_portID);
    // LoadPort closes the window when the list comes back empty, so the state has to be checked a
    // second time.
    if (isUnloaded() || m_closing)
        return;
    clearAllViewImages();
    // Only the active window sounds and sets its menus; another one does so in pageActivated when
    // its turn comes.
    const bool active = m_frame && m_frame->mdiArea() && m_frame->mdiArea()->activeSubWindow() == m_frame;
    if (active) {
        QApplication::beep();
        setmenus();
    }
}

void frmRova::mouseExit(const QString& key, const QObject* /*window*/)
{
    if (key == ViewSelectorKey)
        m_viewPanel->hide();
}

clsView& frmRova::getView(int view)
{
    // View 3 is kept under "3v". The entry is made at the first request and lives until
    // unloadSteps clears the map.
    const QString key = QString::number(view) + QLatin1Char('v');
    std::unique_ptr<clsView>& entry = m_views[key];
    if (!entry) {
        entry = std::make_unique<clsView>();
        entry->setViewType(view);
    }
    return *entry;
}

void frmRova::clearViewImage(int view)
{
    getView(view).clearImage();
}

void frmRova::clearAllViewImages()
{
    // Touches only views that already exist, whereas clearViewImage creates a missing one.
    for (auto& [key, view] : m_views)
        view->clearImage();
}

bool frmRova::event(QEvent* event)
{
    notePageActivation(*event);
    return QWidget::event(event);
}

void frmRova::pageActivated()
{
    // Before a view has been chosen there is nothing to set the menus for.
    if (m_loaded && !isUnloaded() && m_currentView >= 0)
        setmenus();
}

void frmRova::unloadSteps()
{
    m_toolStrip->terminate();
    // The tracker may already be gone when the program closes down.
    if (clsMouseTracker* tracker = MouseTracker())
        tracker->unregister(this, m_viewGrid->viewport());
    Companies.clear();
    m_views.clear();
    m_rova->parentForm = nullptr;
    if (MainWindowService* main = mainWindowService())
        main->CloseRova(m_tag);
    dropMouseWheel();
    // The connection goes before the event it hangs on.
    m_portfolioSubscription.reset();
    m_portfolioEvent.reset();
    if (m_counted)
        DecrementOpenWindowCount();
}

QComboBox& frmRova::sortBox() const
{
    return m_toolStrip->sortBox();
}

QMenuBar* frmRova::menuBar() const
{
    return m_menus->bar();
}

forms::PictureBox& frmRova::sheet() const
{
    return m_clientArea->sheet();
}
