/*
 * Runs the home page: what needs attention, three starting choices and the portfolio report card.
 * The constructor builds the widgets, loads the card and then subscribes to events. Clicks become
 * menu commands or calls on services, after which refreshAttention asks the task manager again
 * which attention regions are enabled. Events from the library, the database and the portfolios
 * reload the card where it may have changed. Services are looked up at each use and may be absent,
 * and a filter on the page's frame keeps it from staying maximised.
 */
#include "frmHome.h"

#include "ShellPictures.h"

#include "MouseWheelReport.h"

#include "shell/HomeReportCard.h"
#include "shell/RegistryCommands.h"
#include "shell/clsTaskMgr.h"
#include "workspace/clsCompanies.h"

#include "frame/DialogProcedures.h"
#include "frame/ExchangeService.h"
#include "frame/MenuCommandService.h"
#include "frame/PortfolioService.h"
#include "frame/WindowBookkeeping.h"
#include "frame/Settings.h"
#include "frame/WorkspaceService.h"
#include "frame/forms/FormLoad.h"
#include "frame/forms/WindowPlacement.h"
#include "ui/clsMouseTracker.h"
#include "ui/forms/ButtonPicture.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/RegionPicture.h"

#include "platform/grid/forms/FlexGridView.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

namespace {

constexpr std::int32_t HelpContextId = 1;
constexpr QSize DesignSize(476, 440); // 7140 by 6600 twips
// The panels are 12 pixels in from the sides, as 12 + 452 + 12 is 476, with 8 pixels between them:
// the first ends at 140 and the next starts at 148. The last ends at 432, 8 above the bottom.
constexpr QRect AttentionPanel(12, 8, 452, 132);
constexpr QRect ChoicePanel(12, 148, 452, 92);
constexpr QRect ReportCardPanel(12, 248, 452, 184);
constexpr QRect AttentionPicture(28, 50, 420, 84);
constexpr int ChoiceTop = 44; // below the panel's heading
constexpr QRect ReportCardGrid(26, 290, 424, 116);
constexpr QRect RedNote(26, 408, 424, 20);

struct AttentionItem {
    const char* tag;
    const char* tip;
};
// The order is left to right on the picture. The tags must match the names that refreshAttention
// enables and, in capitals, those that attentionClick compares.
const AttentionItem AttentionItems[] = {
    {"Prices", "Update all prices.  Right click for more optiions."},
    {"Data", "Update stale data"},
    {"Judgment", "Show companies with missing judgment"},
};

struct Choice {
    const char* caption;
    const char* tip;
};
// The position fixes the action: choiceClick gets FirstChoice plus this index, so reordering the
// entries means changing its cases too.
const Choice Choices[] = {
    {"Stock Selection", "Begin a stock study"},
    {"Stock Comparison", "Initiate the stock comparison process"},
    {"Portfolio Management", "Manage your portfolios"},
};

// The router's captions for what the choices and the price item start.
const QString UpdateAllPricesCommand = QStringLiteral("Update all Stock Prices from the Internet");
// These texts equal the File menu's captions in MainMenus, ampersand included, so the two are
// changed together.
const QString ComparisonCommand = QStringLiteral("New &Parivox ...");
const QString PortfolioCommand = QStringLiteral("Open &Portfolio/Rova ...");

QLabel* heading(QWidget& window, const QString& text, const QRect& panel, bool underline)
{
    auto* label = new QLabel(text, &window);
    QFont font(QStringLiteral("Arial"), 18);
    font.setUnderline(underline);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128);"));
    // Measures the text with the label's current font, so it comes after setFont.
    label->adjustSize();
    label->move(panel.left() + 14, panel.top() + 8);
    return label;
}

// Stays hidden: it holds a name and an area, which paintBackground passes to DrawRoundedPanel.
QWidget* shapeMarker(QWidget& window, const char* name, const QRect& area)
{
    auto* shape = new QWidget(&window);
    shape->setObjectName(QString::fromLatin1(name));
    shape->setGeometry(area);
    shape->hide();
    return shape;
}

} // namespace

// The shared tracker is used where there is one; otherwise the page makes its own, and m_tracker
// refers to whichever it is. Members are initialised in the order of their declaration, so
// m_ownTracker must be declared before m_tracker, and that before m_attention.
frmHome::frmHome(QWidget* parent)
    : QWidget(parent),
      m_ownTracker(MouseTracker() ? nullptr : std::make_unique<clsMouseTracker>()),
      m_tracker(m_ownTracker ? *m_ownTracker : *MouseTracker()),
      m_attention(m_tracker)
{
    setObjectName(QStringLiteral("frmHome"));
    setWindowTitle(QStringLiteral("Veldrin 5 Home Page"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(DesignSize);
    RegisterShellPictures();
    SetFormIcon(*this);
    m_shape1 = shapeMarker(*this, "Shape1", AttentionPanel);
    m_shape3 = shapeMarker(*this, "Shape3", ChoicePanel);
    m_shape4 = shapeMarker(*this, "Shape4", ReportCardPanel);
    // Needs the three markers, whose areas it draws as panels.
    paintBackground();
    createHeadings();
    createAttention();
    createChoices();
    createHelpButton();
    createPriceMenu();
    createReportCard();
    loadReportCard();
    // Subscribed after the widgets are built, because the handlers use the grid, the red note and
    // the attention regions.
    subscribe();
    refreshAttention();
}

frmHome::~frmHome()
{
    // The destructor's body runs before the members and the child widgets are destroyed, so the
    // painters are ended while the tracker and their canvases still exist.
    for (auto& choice : m_choices)
        choice->terminate();
    m_attention.terminate();
    m_helpButton.terminate();
}

void frmHome::paintBackground()
{
    // Remembered so that resizeEvent can tell whether the background already fits.
    m_backgroundSize = size();
    // The picture goes first, since the panels are drawn over it.
    SetWindowBackground(*this, ScaledShellPicture(QStringLiteral("HomeBackground"), size()));
    DrawRoundedPanel(*this, *m_shape1);
    DrawRoundedPanel(*this, *m_shape3);
    DrawRoundedPanel(*this, *m_shape4);
}

void frmHome::createHeadings()
{
    heading(*this, QStringLiteral("Requires Attention"), AttentionPanel, true);
    heading(*this, QStringLiteral("What do I do now?"), ChoicePanel, false);
    heading(*this, QStringLiteral("Portfolio Report Card"), ReportCardPanel, false);
}

void frmHome::createAttention()
{
    m_picAttention = new RegionPicture(this);
    m_picAttention->setObjectName(QStringLiteral("picAttention"));
    m_picAttention->setGeometry(AttentionPicture);
    m_picAttention->installEventFilter(this);
    m_attention.registerCanvas(m_picAttention);
    m_picAttention->setMap(&m_attention);
    m_attention.loadPicture(QStringLiteral("GIF"), QStringLiteral("Attention"), 1);
    m_attention.loadPicture(QStringLiteral("GIF"), QStringLiteral("Attention_Over"), 2);
    m_attention.loadPicture(QStringLiteral("GIF"), QStringLiteral("Attention_Down"), 3);
    m_attention.loadPicture(QStringLiteral("GIF"), QStringLiteral("Attention_Disabled"), 4);
    m_picAttention->setPicture(ScaledShellPicture(QStringLiteral("Attention"), AttentionPicture.size()));
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(m_picAttention);
        label->setObjectName(QStringLiteral("lblAttention%1").arg(i));
        // The labels start at 6, 144 and 282 and are 132 wide, which leaves 6 pixels between them
        // and 6 after the last in a picture 420 wide.
        label->setGeometry(6 + i * 138, 4, 132, 76);
        label->setProperty("Tag", QString::fromLatin1(AttentionItems[i].tag));
        label->setToolTip(QString::fromLatin1(AttentionItems[i].tip));
        m_attention.registerManagedReqionByLabel(WidgetRegionLabel(*label, *m_picAttention));
    }
    // clicked brings neither region nor button: the region's tag is read from m_attention and the
    // button is given as the left one. Right clicks come through eventFilter.
    connect(m_picAttention, &OwnerDrawnPicture::clicked, this,
            [this] { attentionClick(m_attention.tag(), Qt::LeftButton); });
}

void frmHome::createChoices()
{
    for (int i = 0; i < ChoiceCount; ++i) {
        auto* picture = new ButtonPicture(this);
        picture->setObjectName(QStringLiteral("picChoice"));
        picture->setProperty("Index", FirstChoice + i);
        // The buttons start at 26, 172 and 318 and are 136 wide, so 10 pixels lie between them.
        picture->setGeometry(ChoicePanel.left() + 14 + i * 146, ChoicePanel.top() + ChoiceTop, 136, 36);
        picture->setToolTip(QString::fromLatin1(Choices[i].tip));
        auto* caption = new QLabel(QString::fromLatin1(Choices[i].caption), picture);
        caption->setObjectName(QStringLiteral("lblChoice"));
        caption->setProperty("Index", FirstChoice + i);
        QFont font(QStringLiteral("Arial"), 10, QFont::Bold);
        caption->setFont(font);
        caption->setAlignment(Qt::AlignCenter);
        caption->setGeometry(0, 0, 136, 36);
        auto painter = std::make_unique<clsMouseOverLabel>(m_tracker);
        painter->setHighlightBox(true);
        painter->setCanvas(picture);
        // The picture gets a bare pointer; m_choices owns the painter and must keep it while the
        // picture can use it.
        picture->setPainter(painter.get());
        painter->show();
        connect(picture, &ButtonPicture::clicked, this, [this, i] { choiceClick(FirstChoice + i); });
        m_choicePictures[static_cast<std::size_t>(i)] = picture;
        // Moved last, because the local pointer is null afterwards. The painter's address does not
        // change, so the pointer given to the picture holds.
        m_choices[static_cast<std::size_t>(i)] = std::move(painter);
    }
}

void frmHome::createHelpButton()
{
    m_picHelp = new ButtonPicture(this);
    m_picHelp->setObjectName(QStringLiteral("picHelp"));
    // QRect::right is the last pixel inside the panel, 463 here, so the button stands at 423, 18.
    m_picHelp->move(AttentionPanel.right() - 40, AttentionPanel.top() + 10);
    m_picHelp->setToolTip(QStringLiteral("Help"));
    m_helpButton.loadPicture(QStringLiteral("GIF"), QStringLiteral("Help"), 1);
    m_helpButton.loadPicture(QStringLiteral("GIF"), QStringLiteral("Help_over"), 2);
    m_helpButton.loadPicture(QStringLiteral("GIF"), QStringLiteral("Help_Down"), 3);
    m_helpButton.setCanvas(m_picHelp);
    m_picHelp->setPainter(&m_helpButton);
    connect(m_picHelp, &ButtonPicture::clicked, this, [] { ShowHelpContext(HelpContextId); });
    // Shown after its pictures, canvas and painter are set.
    m_helpButton.show();
}

void frmHome::createPriceMenu()
{
    // Has the same captions and numbers as the price popup of MainMenus, but its items act here
    // directly instead of emitting a number.
    m_priceMenu = new QMenu(QStringLiteral("StalePrices"), this);
    m_priceMenu->setObjectName(QStringLiteral("mnuPriceUpdateBar"));
    QAction* all = m_priceMenu->addAction(QStringLiteral("Update All Prices"));
    all->setData(10);
    connect(all, &QAction::triggered, this, [] { DoMenuCommand(UpdateAllPricesCommand); });
    QAction* stale = m_priceMenu->addAction(QStringLiteral("Show Stale Prices"));
    stale->setData(20);
    connect(stale, &QAction::triggered, this, [] {
        // Asked for when the item is chosen, so a service that appears after the page was built is
        // found; without one the item does nothing.
        if (ExchangeService* prices = exchangeService())
            prices->ShowStalePrices();
    });
}

void frmHome::createReportCard()
{
    m_gridReportCard = new grid::FlexGridView(this);
    m_gridReportCard->setObjectName(QStringLiteral("gridReportCard"));
    m_gridReportCard->setFont(QFont(QStringLiteral("Arial"), 8));
    m_gridReportCard->horizontalHeader()->setFont(m_gridReportCard->font());
    m_gridReportCard->verticalHeader()->setDefaultSectionSize(17);
    m_gridReportCard->setGeometry(ReportCardGrid);
    m_gridReportCard->setGrid(&m_reportCard);
    // The Shift state of the press is the one that counts: headClick brings none, and the release
    // handler ignores its own.
    connect(m_gridReportCard, &grid::GridView::mouseDown, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers modifiers, double, double) {
                m_shiftDown = modifiers.testFlag(Qt::ShiftModifier);
            });
    connect(m_gridReportCard, &grid::GridView::headClick, this,
            [this](int column) { reportCardClicked(0, column, m_shiftDown); });
    connect(m_gridReportCard, &grid::GridView::mouseUp, this, [this](Qt::MouseButton, Qt::KeyboardModifiers, double, double) {
        const int row = m_reportCard.MouseRow();
        // A release on a heading is left out, because headClick deals with headings and the click
        // would otherwise count twice.
        if (row >= m_reportCard.FixedRows())
            reportCardClicked(row, m_reportCard.MouseCol(), m_shiftDown);
    });
    connect(m_gridReportCard, &grid::GridView::dblClick, this, &frmHome::reportCardDoubleClicked);

    m_lblRed = new QLabel(QStringLiteral("*Items in Red indicate need for Portfolio Management"), this);
    m_lblRed->setObjectName(QStringLiteral("lblRed"));
    QFont font(QStringLiteral("Arial"), 11, QFont::Bold);
    m_lblRed->setFont(font);
    m_lblRed->setStyleSheet(QStringLiteral("color: rgb(255, 128, 128);"));
    m_lblRed->setGeometry(RedNote);
    // loadReportCard decides later whether it shows.
    m_lblRed->hide();
}

// The card from the library's figures; a library that cannot answer leaves it empty.
void frmHome::loadReportCard()
{
    std::vector<PortfolioService::PortfolioReportRow> rows;
    std::vector<clsTaskMgr::Portfolio> needingManagement;
    // An absent service leaves its list empty. When either call throws, both lists are cleared, so
    // that rows are not shown without the marks that belong to them.
    try {
        if (PortfolioService* portfolios = portfolioService())
            rows = portfolios->getPortfolioReport();
        if (const clsTaskMgr* tasks = TaskMgr())
            needingManagement = tasks->getPortfoliosNeedingManagement();
    } catch (const rt::Error&) {
        rows.clear();
        needingManagement.clear();
    }
    // Runs with empty lists as well, so that a failed load does not leave old figures standing.
    // The result tells whether the red note applies.
    m_lblRed->setVisible(home::LoadReportCard(m_reportCard, rows, needingManagement));
}

bool frmHome::redNoteShown() const
{
    // True also while the page itself is not on screen, since isHidden looks at the label's own
    // setting.
    return !m_lblRed->isHidden();
}

void frmHome::reportCardClicked(int row, int column, bool shiftDown)
{
    // Stored again because the caller's value may differ from that of the last press.
    m_shiftDown = shiftDown;
    if (row == 0) {
        home::ReportCardHeadingClicked(m_reportCard, column, shiftDown);
        return;
    }
    // A place below the last row, or a second heading row, keeps the present selection.
    if (row < m_reportCard.FixedRows() || row >= m_reportCard.Rows())
        return;
    // The highlight keeps the row's own colour, so that a red row stays red.
    m_reportCard.setForeColorSel(m_reportCard.CellForeColor(row, home::CardName).value_or(draw::White));
    // From column 0 to the last one, so that the whole row is highlighted.
    m_reportCard.select(row, 0, row, m_reportCard.Cols() - 1);
}

void frmHome::reportCardDoubleClicked()
{
    const int row = m_reportCard.Row();
    // A double click on a heading can leave a fixed row current, which names no portfolio.
    if (row < m_reportCard.FixedRows() || row >= m_reportCard.Rows())
        return;
    PortfolioService* portfolios = portfolioService();
    if (!portfolios)
        return;
    // rt::Error is caught below so that the busy state is switched off after a failure too; an
    // early return added in between would leave it on.
    SetBusy(QStringLiteral("On"));
    try {
        // The id is read as text from the row's own cell, so it stays right after the rows are
        // sorted. Text that is no number gives 0.
        portfolios->PortfolioSummary(m_reportCard.TextMatrix(row, home::CardPortfolioID).toInt());
    } catch (const rt::Error&) {
        // The overview tells its own failures.
    }
    SetBusy(QStringLiteral("Off"));
}

void frmHome::MouseWheelEvent_notification(const QString& tag, const rt::Variant& parameter)
{
    // The wheel may have turned over another window, so only tags of the grid and the widgets
    // inside it are taken.
    if (!WheelTagIsWithin(tag, *m_gridReportCard))
        return;
    try {
        // CInt can raise an error for a value that is no number, and such an event is dropped.
        WheelRotate(rt::CInt(parameter));
    } catch (const rt::Error&) {
        // Not a rotation.
    }
}

void frmHome::WheelRotate(int amount)
{
    // A positive amount scrolls up: from top row 5, an amount of 3 gives row 2, and 6 would give
    // -1, which is raised to 1. Row 0 is the heading and is not scrolled to.
    const int top = m_reportCard.TopRow() - amount;
    m_reportCard.setTopRow(top > 1 ? top : 1);
}

void frmHome::subscribe()
{
    // Wraps a member function as a callable of tag and parameter. The callable holds a bare
    // pointer to the page, so the subscriptions kept in these members must not outlive it.
    const auto handler = [this](void (frmHome::*member)(const QString&, const rt::Variant&)) {
        return [this, member](const QString& tag, const rt::Variant& parameter) { (this->*member)(tag, parameter); };
    };
    m_portfolioEvent = {QStringLiteral("PortfolioEvent"), handler(&frmHome::PortfolioEvent_notification)};
    m_databaseEvent = {QStringLiteral("DatabaseEvent"), handler(&frmHome::DatabaseEvent_notification)};
    m_stockLibraryEvent = {QStringLiteral("StockLibraryEvent"), handler(&frmHome::StockLibraryEvent_notification)};
    m_mouseWheelEvent = {QStringLiteral("MouseWheelEvent"), handler(&frmHome::MouseWheelEvent_notification)};
}

void frmHome::refreshAttention()
{
    const clsTaskMgr* tasks = TaskMgr();
    // Without a task manager each condition is false, so the three regions are disabled.
    m_attention.setRegionEnable(QStringLiteral("Prices"), tasks && tasks->pricesNeedUpdate());
    m_attention.setRegionEnable(QStringLiteral("Data"), tasks && tasks->dataNeedsUpdate());
    m_attention.setRegionEnable(QStringLiteral("Judgment"), tasks && tasks->trssNeedJudgment());
    m_attention.refresh();
}

void frmHome::attentionClick(const QString& tag, Qt::MouseButton button)
{
    // Capitals make the comparison ignore case, so the tag "Prices" matches. An empty or unknown
    // tag does nothing beyond the refresh at the end.
    const QString item = tag.toUpper();
    if (item == QStringLiteral("PRICES")) {
        // Prices alone tells the buttons apart; the other two items act the same for both. The
        // popup returns at once, so the refresh below runs before anything is chosen from it.
        if (button == Qt::RightButton)
            m_priceMenu->popup(QCursor::pos());
        else
            DoMenuCommand(UpdateAllPricesCommand);
    } else if (item == QStringLiteral("JUDGMENT")) {
        if (WorkspaceService* companies = workspaceService())
            companies->showCompaniesMissingJudgment();
    } else if (item == QStringLiteral("DATA")) {
        if (clsCompanies* companies = Companies())
            companies->updateStaleData();
    }
    // The action may have settled the matter, in which case its region is disabled now.
    refreshAttention();
}

void frmHome::choiceClick(int index)
{
    // The indexes follow the order of Choices, whatever the order of the cases. Any other index
    // does no more than refresh.
    switch (index) {
    case FirstChoice + 1:
        DoMenuCommand(ComparisonCommand);
        break;
    case FirstChoice + 2:
        DoMenuCommand(PortfolioCommand);
        break;
    case FirstChoice:
        NewCompany();
        break;
    default:
        break;
    }
    refreshAttention();
}

void frmHome::StockLibraryEvent_notification(const QString& tag, const rt::Variant&)
{
    // These two tags reload the card; other library events touch the attention regions alone.
    if (tag == QStringLiteral("AddRemoveCompany") || tag == QStringLiteral("UpdateCompanyData"))
        loadReportCard();
    refreshAttention();
}

void frmHome::DatabaseEvent_notification(const QString& tag, const rt::Variant&)
{
    // The figures are read again when the database becomes available or was updated, which also
    // fills a card left empty by an earlier failure.
    if (tag == QStringLiteral("Available") || tag == QStringLiteral("Updated"))
        loadReportCard();
    refreshAttention();
}

void frmHome::PortfolioEvent_notification(const QString&, const rt::Variant&)
{
    // Reloaded whatever the tag, since the card is made of portfolio figures.
    loadReportCard();
    refreshAttention();
}

void frmHome::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The event comes on losing activation as well, so the test limits the refresh to the page
    // becoming active.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        refreshAttention();
}

// Placed once it stands in its frame in the main window.
void frmHome::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Placed at its first showing only, so hiding and showing it again keeps where the user moved
    // it.
    if (m_placed)
        return;
    // Set before the placing, so that a show event caused by it does not start it again.
    m_placed = true;
    // A fixed-size page is never maximised, whatever an older run stored.
    if (GetIniSetting(objectName(), QStringLiteral("Maximized")) == QLatin1String("True"))
        PutIniSetting(objectName(), QStringLiteral("Maximized"), QStringLiteral("False"));
    // Comes after the stored flag is put right, so that an old "True" is no longer there to be
    // restored.
    RestoreWindowPlacement(*this);
    if (QMdiSubWindow* frame = DocumentFrame(*this)) {
        // Lets eventFilter see later state changes of the frame; the call below deals with a frame
        // that is maximised already.
        frame->installEventFilter(this);
        keepNormal(*frame);
    }
}

// The main window maximises a document that becomes active while another one is
// maximised; this page keeps its own size and place.
void frmHome::keepNormal(QWidget& frame)
{
    if (!(frame.windowState() & Qt::WindowMaximized))
        return;
    QPointer<QWidget> held(&frame);
    // A zero timer waits until the current state change is finished before undoing it. The frame
    // is the timer's context, so nothing runs once it is deleted, and the state is tested again
    // because it may have changed meanwhile.
    QTimer::singleShot(0, &frame, [held] {
        if (held && (held->windowState() & Qt::WindowMaximized))
            held->showNormal();
    });
}

// While its frame still stands, so that a document window keeps its place in the main window.
void frmHome::closeEvent(QCloseEvent* event)
{
    SaveWindowPlacement(*this);
    QWidget::closeEvent(event);
}

void frmHome::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The page is fixed in size: its first showing brings a resize to the size it was
    // painted at, and painting it again would give the same picture.
    if (size() != m_backgroundSize)
        paintBackground();
    // A slot is empty until createChoices fills it, so a resize before that must not reach through
    // it.
    for (auto& choice : m_choices) {
        if (choice)
            choice->show();
    }
}

// The right button on the attention picture: the picture's own click is the left one's.
bool frmHome::eventFilter(QObject* watched, QEvent* event)
{
    // The frame is looked up afresh, so a state change of any other watched object is not mistaken
    // for it.
    if (event->type() == QEvent::WindowStateChange && watched == DocumentFrame(*this))
        keepNormal(*DocumentFrame(*this));
    // Remembered so that the release counts as a right click only when the press on the picture
    // was with the right button too.
    if (watched == m_picAttention && event->type() == QEvent::MouseButtonPress)
        m_lastButton = static_cast<QMouseEvent*>(event)->button();
    if (watched == m_picAttention && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton && m_lastButton == Qt::RightButton) {
        const QPointF at = static_cast<QMouseEvent*>(event)->position();
        // The region is the one under the point of release; a point outside the regions should
        // bring no action, as attentionClick ignores tags it does not know.
        attentionClick(m_attention.getRegionTag(at.x(), at.y()), Qt::RightButton);
    }
    // Nothing is swallowed here, so the picture and the frame still handle these events
    // themselves.
    return QWidget::eventFilter(watched, event);
}
