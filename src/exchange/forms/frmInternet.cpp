/*
 * Shows the stored web links in two grids, one per tab, and turns tool bar clicks into adding,
 * editing, deleting or opening a link. Tool bar keys arrive in mb_click, which hands them to one
 * method each; these read the chosen row, pass a clsStrPass through the link dialog, store the
 * result and then bring the grid into line. The current tab decides which grid and list handler
 * the methods work on. A link counts as chosen only from a click on a data row until
 * disableLinkButtons runs, so methods read the row before they call it. Closing runs its steps
 * once, whether it starts at the close event or in the destructor.
 */
#include "frmInternet.h"

#include "frmAddURL.h"

#include "exchange/UrlDb.h"

#include "frame/MainWindowService.h"
#include "frame/MessageService.h"
#include "frame/WebAddress.h"
#include "frame/WindowBookkeeping.h"
#include "frame/clsStrPass.h"
#include "frame/forms/FormLoad.h"
#include "library/forms/ListGridEvents.h"
#include "shell/forms/ShellPictures.h"
#include "ui/clsLightMenu.h"
#include "ui/clsMouseTracker.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/LightMenuPicture.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/grid/forms/FlexGridView.h"
#include "platform/runtime/Error.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QPainter>
#include <QTabWidget>

using weblinks::Tab;

namespace {

// 5520 by 6090 twips.
constexpr int WindowWidth = 368;
// At 15 twips to the pixel, 5520 / 15 gives the width of 368 and 6090 / 15 the height of 406.
constexpr int WindowHeight = 406;
constexpr int PanelHeight = 79;
constexpr int ToolbarHeight = 24;

// The key is what the menu reports on a click and what addresses a button later; the caption is
// only shown. The button captioned "Open" has the key "Internet".
struct ToolButton {
    const char* key;
    const char* caption;
    const char* tip;
};
// A key changed here must change in mb_click and in the two methods that switch the link buttons,
// as they repeat the texts.
const ToolButton Buttons[] = {
    {"Add", "Add", "Click here to add a new web site to your favorites"},
    {"Edit", "Edit", "Click here to edit the selected web address"},
    {"Delete", "Delete", "Click here to delete the selected Internet address from favorites"},
    {"Internet", "Open", "Click here to open your browser to the selected Web Page"},
};

// The default for showLinkDialog. The dialog is modal and works on the caller's object by
// reference, so the answer is in link when this returns.
void showAddUrlDialog(clsStrPass& link)
{
    frmAddURL dialog(link, QApplication::activeWindow());
    dialog.exec();
}

// Id, name and ticker, tab separated, in the order of grid columns 0 to 2 from setUpList.
QString rowText(const clsStrPass& link)
{
    return QString::number(link.lngResult) + QLatin1Char('\t') + link.strResult + QLatin1Char('\t') +
           link.strResult2;
}

} // namespace

// The program's shared mouse tracker is used when there is one; otherwise the window owns one, and
// m_tracker refers to whichever applies. The controls come before the tool bar, which draws on
// m_picButtons, and the tool bar before selectTab, which switches its buttons.
frmInternet::frmInternet(QWidget* parent)
    : QWidget(parent),
      showLinkDialog(showAddUrlDialog),
      m_ownTracker(MouseTracker() ? nullptr : std::make_unique<clsMouseTracker>()),
      m_tracker(m_ownTracker ? *m_ownTracker : *MouseTracker())
{
    setObjectName(QStringLiteral("frmInternet"));
    setWindowTitle(QStringLiteral("Internet Access"));
    setFixedSize(WindowWidth, WindowHeight);
    PaintFormBackground(*this);
    RegisterFormLoad(*this);
    createControls();
    createToolbar();
    joinMainWindow();
    CenterForm(*this);
    selectTab(Tab::Companies);
}

frmInternet::~frmInternet()
{
    closeSteps();
    DecrementOpenWindowCount();
    CheckOpenWindows();
}

void frmInternet::createControls()
{
    m_picButtons = new LightMenuPicture(this);
    m_picButtons->setObjectName(QStringLiteral("picButtons"));
    m_picButtons->setGeometry(10, 10, WindowWidth - 21, ToolbarHeight);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    // The tabs start at 42 and are 406 - 79 - 24 - 22 = 281 high, so they end at 323, four pixels
    // above the button panel.
    m_tabs->setGeometry(10, 10 + ToolbarHeight + 8, WindowWidth - 20, WindowHeight - PanelHeight - ToolbarHeight - 22);
    for (const Tab tab : {Tab::Companies, Tab::Favorites}) {
        auto* view = new grid::FlexGridView(m_tabs);
        view->setObjectName(tab == Tab::Companies ? QStringLiteral("gdCompanies") : QStringLiteral("gdFavorites"));
        m_views[index(tab)] = view;
        m_tabs->addTab(view, tab == Tab::Companies ? QStringLiteral("Companies") : QStringLiteral("Favorites"));
        // Both views stay connected, so each handler checks that its own tab is the current one.
        // Row 0 is the heading and never enables the buttons.
        connect(view, &grid::GridView::mouseUp, this, [this, tab] {
            if (tab == m_tab && !handler().GridIsEmpty() && grid().Row() > 0)
                enableLinkButtons();
        });
        connect(view, &grid::GridView::dblClick, this, [this, tab] {
            if (tab == m_tab)
                openSelectedLink();
        });
    }
    // Connected only after the tabs are added: the first addTab already emits currentChanged, and
    // selectTab would then use a tool bar that does not exist yet.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int tab) { selectTab(static_cast<Tab>(tab)); });

    m_gbp = new gelButtonPanel(this);
    m_gbp->setObjectName(QStringLiteral("gbp"));
    m_gbp->setCancelvisible(false);
    m_gbp->setHelpVisible(false);
    m_gbp->setGeometry(0, WindowHeight - PanelHeight, WindowWidth, PanelHeight);
    m_gbp->setOkEnabled(true);
    connect(m_gbp, &gelButtonPanel::OkClicked, this, &frmInternet::okClick);
}

void frmInternet::createToolbar()
{
    m_mb = std::make_unique<clsLightMenu>(m_tracker);
    m_picButtons->setPicture(MenuBackgroundPicture(m_picButtons->size()));
    m_mb->Register(m_picButtons);
    m_picButtons->setMenu(m_mb.get());
    for (const ToolButton& b : Buttons) {
        m_mb->add(QString::fromLatin1(b.key), QString::fromLatin1(b.caption));
        m_mb->setToolTipText(QString::fromLatin1(b.key), QString::fromLatin1(b.tip));
    }
    m_mb->setMargins(20);
    m_mb->refresh();
    connect(m_mb.get(), &clsLightMenu::clicked, this, &frmInternet::mb_click);
}

// Without a main window frame, m_frame stays null and frameWindow falls back to the widget itself.
void frmInternet::joinMainWindow()
{
    QMdiSubWindow* frame = JoinMainWindow(*this);
    m_frame = frame;
    if (frame) {
        // CustomizeWindowHint drops the default buttons, which leaves a title and a close box for
        // this window of fixed size.
        frame->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint);
        frame->setWindowTitle(windowTitle());
    }
}

QWidget& frmInternet::frameWindow()
{
    return m_frame ? *m_frame : static_cast<QWidget&>(*this);
}

void frmInternet::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // The tool bar's shadow.
    QPainter painter(this);
    // The tool bar is a child and covers this rectangle except for one pixel at its right and
    // bottom edges.
    painter.fillRect(m_picButtons->geometry().translated(1, 1), Qt::black);
}

// m_tab is set first because handler() and grid() depend on it. A tab's list is set up on its
// first visit; later visits only give it the query again.
void frmInternet::selectTab(Tab tab)
{
    m_tab = tab;
    setProperty(gelButtonPanel::HelpContextProperty, weblinks::WindowHelpId(tab));
    if (m_tabs->currentIndex() != static_cast<int>(tab)) {
        // When the change comes from code, the signal would call selectTab a second time.
        const QSignalBlocker quiet(m_tabs);
        m_tabs->setCurrentIndex(static_cast<int>(tab));
    }
    if (!m_listSetUp[index(tab)])
        setUpList(tab);
    else
        handler().setSql(weblinks::TabQuery(tab));
    handler().SelectNothing();
    disableLinkButtons();
}

// Runs once per tab. Column 0 holds the link id that editing, deleting and opening read back; its
// width of 1 keeps it out of sight, as it does the ticker on the favourites tab.
void frmInternet::setUpList(Tab tab)
{
    const std::size_t at = index(tab);
    clsListHandler& list = m_lists[at];
    m_grids[at].setCols(3);
    list.RegisterGrid(&m_grids[at]);
    list.SetCol(0, 1, QStringLiteral("Id"));
    if (tab == Tab::Companies) {
        list.SetCol(1, 3470, QStringLiteral("Company"));
        list.SetCol(2, 810, QStringLiteral("Ticker"));
    } else {
        list.SetCol(1, 3560, QStringLiteral("Name"));
        list.SetCol(2, 1, QStringLiteral("Ticker"));
    }
    m_views[at]->setGrid(&m_grids[at]);
    ForwardListGridEvents(*m_views[at], list);
    list.lstctrlDB(OpenUrlDb() ? &UrlDb() : nullptr);
    list.setSql(weblinks::TabQuery(tab));
    m_listSetUp[at] = true;
}

int frmInternet::selectedRow()
{
    // The grid keeps a current row when its selection is cleared: a link is chosen
    // only by a click since.
    if (!m_linkChosen || handler().GridIsEmpty())
        return 0;
    const int row = grid().Row();
    return row > 0 && row < grid().Rows() ? row : 0;
}

// 0 stands for no link, which also covers an id cell that holds no number.
std::int32_t frmInternet::selectedId()
{
    const int row = selectedRow();
    return row > 0 ? grid().TextMatrix(row, 0).toInt() : 0;
}

void frmInternet::mb_click(const QString& key)
{
    const QString action = key.toUpper();
    if (action == QStringLiteral("ADD"))
        AddURL();
    else if (action == QStringLiteral("EDIT"))
        editSelectedLink();
    else if (action == QStringLiteral("DELETE"))
        deleteSelectedLink();
    else if (action == QStringLiteral("INTERNET"))
        openSelectedLink();
}

// A ticker given without a name is ignored. In link, intResult carries the help topic in and
// blnResult tells whether the dialog was confirmed.
void frmInternet::AddURL(const QString& ticker, const QString& name)
{
    disableLinkButtons();
    clsStrPass link;
    link.strTitle = QStringLiteral("Add New Internet Address");
    link.intResult = weblinks::AddHelpId(m_tab);
    if (!name.isEmpty()) {
        link.strResult = name;
        link.strResult2 = ticker;
    }
    showLinkDialog(link);
    if (link.blnResult && SaveUrl(link)) {
        // The saved ticker, not the tab on show, decides which list gets the row. A list not yet
        // set up is skipped, since its first visit runs the query anyway.
        const Tab target = weblinks::TabOfLink(link.strResult2);
        const std::size_t at = index(target);
        if (m_listSetUp[at])
            m_lists[at].add(rowText(link),
                            m_lists[at].FindInsertRowByColValue(1, link.strResult, true));
        if (const QString notice = weblinks::PlacementNotice(link.strResult2, m_tab); !notice.isEmpty())
            ShowMessage(notice);
    }
    handler().SelectNothing();
}

// The row number is taken before the buttons are disabled, because that clears the choice and
// selectedRow would then return 0. The buttons come back even after a cancelled dialog, so the
// same link can be edited again at once.
void frmInternet::editSelectedLink()
{
    const int row = selectedRow();
    if (row == 0)
        return;
    disableLinkButtons();
    clsStrPass link;
    link.lngResult = grid().TextMatrix(row, 0).toInt();
    link.strResult = grid().TextMatrix(row, 1);
    link.strResult2 = grid().TextMatrix(row, 2);
    link.strResult3 = weblinks::LinkUrl(link.lngResult).value_or(QString());
    link.strTitle = QStringLiteral("Edit Internet Address");
    link.intResult = weblinks::EditHelpId(m_tab);
    showLinkDialog(link);
    if (link.blnResult && SaveUrl(link)) {
        grid().setTextMatrix(row, 1, link.strResult);
        grid().setTextMatrix(row, 2, link.strResult2);
    }
    enableLinkButtons();
}

void frmInternet::deleteSelectedLink()
{
    const int row = selectedRow();
    if (row == 0)
        return;
    if (ShowMessage(QStringLiteral("Are you certain you want to delete this internet address (URL) from your "
                                   "database?"),
                    MessageButtons::YesNo, MessageIcon::None, QStringLiteral("Delete Internet Address")) !=
        MessageAnswer::Yes)
        return;
    disableLinkButtons();
    if (!weblinks::DeleteLink(grid().TextMatrix(row, 0).toInt()))
        return;
    // The row leaves the grid only after the link was deleted from the database.
    handler().removeitem(row);
    handler().SelectNothing();
}

void frmInternet::openSelectedLink()
{
    const std::int32_t id = selectedId();
    if (id == 0)
        return;
    const std::optional<QString> url = weblinks::LinkUrl(id);
    if (!url)
        return;
    // An address that is not to be opened gives a message to show instead.
    const weblinks::Opening opening = weblinks::OpeningOf(*url);
    if (opening.open)
        OpenWebLink(*url);
    else
        ShowMessage(opening.message);
}

// Clearing m_linkChosen makes selectedRow return 0 even though the grid keeps its current row.
// "Internet" is hidden, while the other two stay visible but disabled.
void frmInternet::disableLinkButtons()
{
    m_linkChosen = false;
    m_mb->setVisible(QStringLiteral("Internet"), false);
    m_mb->setEnabled(QStringLiteral("Edit"), false);
    m_mb->setEnabled(QStringLiteral("Delete"), false);
    m_mb->refresh();
}

void frmInternet::enableLinkButtons()
{
    m_linkChosen = true;
    m_mb->setVisible(QStringLiteral("Internet"), true);
    m_mb->setEnabled(QStringLiteral("Edit"), true);
    m_mb->setEnabled(QStringLiteral("Delete"), true);
    m_mb->refresh();
}

void frmInternet::okClick()
{
    frameWindow().close();
}

void frmInternet::closeEvent(QCloseEvent* event)
{
    closeSteps();
    event->accept();
}

// The close event and the destructor both come here; the flag keeps the panel and the menu from
// being terminated twice. The window count is left to the destructor.
void frmInternet::closeSteps()
{
    if (m_closed)
        return;
    m_closed = true;
    m_gbp->terminate();
    m_mb->terminate();
}
