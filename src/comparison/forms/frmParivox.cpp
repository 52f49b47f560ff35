/*
 * Runs a comparison window from construction to unload. The constructor builds and connects the
 * parts, and load then takes the companies from the collector and the display options from the
 * settings. The sheet itself is set up at the first activation after load; later activations
 * redraw it only when m_redrawPending says that figures have changed. RefreshSavedCompany sets
 * that flag when it reloads a company, and unloadSteps stores the circled rows and lets go of what
 * load took.
 */
#include "frmParivox.h"

#include "ParivoxMenus.h"
#include "ParivoxToolStrip.h"

#include "comparison/PVXWindowRules.h"

#include "frame/MainWindowService.h"
#include "frame/Settings.h"
#include "frame/WindowBookkeeping.h"
#include "frame/clsCollector.h"
#include "frame/forms/FormLoad.h"
#include "library/CurrentLibrary.h"
#include "ui/forms/HelpKey.h"
#include "ui/forms/ScrollSheetArea.h"

#include "platform/db/Database.h"
#include "platform/runtime/Error.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>

frmParivox::frmParivox(QWidget* parent)
    : DocumentWindow(parent), ZoomablePageWindow(*this, WheelNotch::DesktopLines), m_pvx(std::make_unique<ClsPVX>())
{
    setObjectName(QStringLiteral("frmParivox"));
    OpenHelpOnF1(*this, [] { return ComparisonHelpContext; });
    // All rows count as circled until readSettings brings in the stored states.
    m_circled.fill(true);
    buildWindow();
    connectParts();
}

// The filter goes first so that no application event reaches a half-destroyed window. The parts
// are child widgets that outlive this destructor body, so their signals are cut before the
// unloading starts. A window that was never loaded was never counted and skips the final check.
frmParivox::~frmParivox()
{
    qApp->removeEventFilter(this);
    for (QObject* part : std::initializer_list<QObject*>{m_menus, m_toolStrip, &m_toolStrip->zoomBox(),
                                                         m_toolStrip->zoomBox().lineEdit()})
        part->disconnect(this);
    unloadIfLoaded();
    if (m_counted)
        CheckOpenWindows();
}

void frmParivox::buildWindow()
{
    m_menus = new ParivoxMenus(*this);
    m_toolStrip = new ParivoxToolStrip(this);
    m_toolStrip->setObjectName(QStringLiteral("picToolStrip"));
    m_clientArea = new ScrollSheetArea(this);
    m_clientArea->setObjectName(QStringLiteral("clientArea"));
    m_clientArea->sheet().setObjectName(QStringLiteral("canvas"));
    m_clientArea->rowHeader().setObjectName(QStringLiteral("picRowTitles"));
    m_clientArea->colHeader().setObjectName(QStringLiteral("picHeadings"));
    // With tracking on, both strips report mouse moves even when no button is held down.
    m_clientArea->rowHeader().setMouseTracking(true);
    m_clientArea->colHeader().setMouseTracking(true);
    m_headingLabel = new QLabel(&m_clientArea->sheet());
    m_headingLabel->setObjectName(QStringLiteral("lblHeading"));
    m_headingLabel->setToolTip(QStringLiteral("Click for quick view of company.  Right-click to open company."));
    m_headingLabel->setCursor(Qt::PointingHandCursor);
    m_headingLabel->setAttribute(Qt::WA_TranslucentBackground);
    m_headingLabel->hide();
}

// The filter is installed on the application, so eventFilter also receives events meant for other
// windows and has to sort out its own.
void frmParivox::connectParts()
{
    connect(m_menus, &ParivoxMenus::triggered, this, &frmParivox::menuItemClicked);
    connect(m_toolStrip, &ParivoxToolStrip::buttonClicked, this, &frmParivox::toolbarCtrl_click);
    connect(m_toolStrip, &ParivoxToolStrip::printClicked, this, [this] { PrintSheet(); });
    attachZoomBox(m_toolStrip->zoomBox());
    // Key preview, the strips' mouse and the zoom box's focus, all seen first here.
    qApp->installEventFilter(this);
}

void frmParivox::load()
{
    if (m_loaded)
        return;
    // Set before the rest, so that a call arriving during the load returns at once.
    m_loaded = true;
    RegisterFormLoad(*this);
    m_counted = true;
    m_pvx->frmParent = this;
    if (parms)
        Companies = CompaniesOf(*parms);
    readSettings();
    joinMainWindow();
    subscribeMouseWheel();
}

void frmParivox::readSettings()
{
    // The options start from 0, so a read that throws leaves no old choice in the lines after it.
    m_line23 = 0;
    m_line27 = 0;
    m_line28 = 0;
    m_circled = ReadRowCircleStatuses();
    m_line23 = ReadLine23Option();
    m_line27 = ReadLine27Option();
    m_line28 = ReadLine28Option();
    m_useWeights = ReadUseWeights();
    m_weights = ReadWeights();
}

// The surrounding frame is shown before its content. activated is called directly, so the first
// set-up need not wait for an activation event.
void frmParivox::show()
{
    if (m_frame)
        m_frame->show();
    QWidget::show();
    activated();
}

// Does nothing before load or after unloading. The first set-up takes precedence over a pending
// redraw.
void frmParivox::activated()
{
    if (!m_loaded || isUnloaded())
        return;
    if (!m_sheetSetUp)
        setUpSheet();
    else if (m_redrawPending)
        redraw();
}

bool frmParivox::event(QEvent* event)
{
    notePageActivation(*event);
    return QWidget::event(event);
}

// The circles are stored while m_circled is still current. m_pvx holds a plain pointer back to
// this window, so it is cleared here. The count is lowered only if load raised m_counted, matching
// the check in the destructor.
void frmParivox::unloadSteps()
{
    m_toolStrip->terminate();
    dropMouseWheel();
    PutIniSetting(QStringLiteral("PVX"), QStringLiteral("Xs"), XsText(m_circled));
    m_pvx->frmParent = nullptr;
    parms.reset();
    Companies.clear();
    if (MainWindowService* main = mainWindowService())
        main->ClosePVX(m_tag);
    if (m_counted)
        DecrementOpenWindowCount();
}

void frmParivox::RefreshSavedCompany(std::int32_t companyID)
{
    db::Database* library = CurrentLibrary();
    if (!library || isUnloaded())
        return;
    // The loop does not stop at the first match, so a company listed twice is refreshed in both
    // places. The try block is inside it, so a failure on one record does not keep the others from
    // being tried.
    for (clsPVXCompany& record : Companies) {
        if (record.companyID != companyID)
            continue;
        try {
            // A company gone from the library keeps its last figures.
            if (LoadPVXCompany(*library, companyID, record))
                m_redrawPending = true;
        } catch (const rt::Error&) {
            // The record keeps its last figures.
        }
    }
    // The active comparison shows the new figures at once; another one when it is next activated.
    const QMdiSubWindow* frame = DocumentFrame(*this);
    const bool active = frame && frame->mdiArea() && frame->mdiArea()->activeSubWindow() == frame;
    // The flag may also be left from an earlier call, in which case the sheet is redrawn even if
    // nothing was loaded this time.
    if (m_redrawPending && active && m_sheetSetUp)
        redraw();
}

// A row outside 0..PVXRowCount - 1 counts as not circled. The range is tested before the cast,
// which would turn -1 into a huge index.
bool frmParivox::getRowCircleStatus(int row) const
{
    return row >= 0 && row < PVXRowCount && m_circled[static_cast<std::size_t>(row)];
}

forms::PictureBox& frmParivox::sheet() const
{
    return m_clientArea->sheet();
}

QWidget& frmParivox::rowTitleWidget() const
{
    return m_clientArea->rowHeader();
}

QWidget& frmParivox::headingWidget() const
{
    return m_clientArea->colHeader();
}

QMenuBar* frmParivox::menuBar() const
{
    return m_menus->bar();
}
