#include "frmCompany.h"

#include "CompanyButtonBar.h"
#include "CompanyHitZones.h"
#include "CompanyMenus.h"
#include "CompanyViewDropDown.h"
#include "RovaAGraphOptions.h"

#include "workspace/clsCompanies.h"
#include "workspace/clsHWK.h"
#include "workspace/clsRovaB.h"
#include "workspace/clsRovaa.h"

#include "study/clsTRS.h"

#include "frame/HeldEvent.h"
#include "frame/MainWindowService.h"
#include "frame/clsCollector.h"
#include "frame/Settings.h"
#include "frame/WindowBookkeeping.h"
#include "frame/clsEventMgr.h"
#include "frame/forms/FormLoad.h"
#include "ui/clsLightMenu.h"
#include "ui/forms/DocumentToolStrip.h"
#include "ui/forms/ScrollSheetArea.h"

#include "platform/runtime/Error.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

frmCompany::frmCompany(QWidget* parent) : DocumentWindow(parent), ZoomablePageWindow(*this, WheelNotch::DesktopLines)
{
    setObjectName(QStringLiteral("frmCompany"));
    // The window's shortcuts act while the focus is in it: activating its frame by the
    // title bar or a click on the page hands the focus to the window.
    setFocusPolicy(Qt::ClickFocus);
    buildWindow();
    connectParts();
}

frmCompany::~frmCompany()
{
    qApp->removeEventFilter(this);
    // It filters the page's events, and the page goes with the window's children.
    delete m_hitZones;
    // The parts die after this window: none of them may reach it any more.
    for (QObject* part : std::initializer_list<QObject*>{m_menus, m_buttonBar, &m_buttonBar->lightMenu(), &zoomBox(),
                                                         zoomBox().lineEdit(), m_viewDropDown, m_graphOptions})
        part->disconnect(this);
    unloadIfLoaded();
    if (m_counted)
        CheckOpenWindows();
}

void frmCompany::buildWindow()
{
    m_menus = new CompanyMenus(*this);
    m_buttonBar = new CompanyButtonBar(this);
    m_buttonBar->setObjectName(QStringLiteral("ButtonBar"));
    QComboBox& zoom = NewZoomBox(&m_buttonBar->toolBar());
    zoom.setToolTip(QStringLiteral("Zoom the form"));
    m_clientArea = new ScrollSheetArea(this);
    m_clientArea->setObjectName(QStringLiteral("clientArea"));
    m_clientArea->sheet().setObjectName(QStringLiteral("canvas"));
    m_clientArea->rowHeader().installEventFilter(this);
    attachZoomBox(zoom);
    m_viewDropDown = new CompanyViewDropDown(this);
    m_graphOptions = new RovaAGraphOptions(this);
    m_graphOptions->setObjectName(QStringLiteral("GraphCtrl"));
    m_graphOptions->hide();
}

void frmCompany::connectParts()
{
    connect(m_menus, &CompanyMenus::triggered, this, &frmCompany::menuItemClicked);
    connect(&m_buttonBar->lightMenu(), &clsLightMenu::clicked, this, &frmCompany::buttons_click);
    connect(m_buttonBar, &CompanyButtonBar::viewsBarClicked, this, &frmCompany::viewsBarClicked);
    connect(m_buttonBar, &CompanyButtonBar::refreshClicked, this, &frmCompany::refreshClicked);
    connect(m_buttonBar, &CompanyButtonBar::viewSelectorEntered, this, &frmCompany::showViewDropDown);
    connect(m_viewDropDown, &CompanyViewDropDown::viewChosen, this, &frmCompany::showsheet);
    connect(m_viewDropDown, &CompanyViewDropDown::left, this, &frmCompany::hideViewDropDown);
    connect(m_graphOptions, &RovaAGraphOptions::repaintAsked, this, &frmCompany::repaintCanvas);
    connect(m_graphOptions, &RovaAGraphOptions::rebuildAsked, this, &frmCompany::rebuildRovaAGraph);
    // Key preview, the page's paint and the zoom box's focus, all seen first here.
    qApp->installEventFilter(this);
}

// The registry has set trs, the load source, the Tag and the caption before this.
void frmCompany::load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    RegisterFormLoad(*this);
    m_counted = true;
    m_viewDropDown->setCurrentView(1);
    // The page is drawn in twips from the widget's top left; scrolling moves the widget.
    m_hitZones = new CompanyHitZones(
        canvas(), *this, [](QPointF pixel) { return pixel * static_cast<double>(ScreenTwipsPerPixel()); }, this);
    joinMainWindow();
    if (clsCompanies* registry = Companies())
        registry->FixInternetMenu(*this);
    subscribeMouseWheel();
    subscribeNoteReports();
    layoutButtonBar();
    setmenus();
}

// The Notes button shows whether the company has a note: a saved note window changes that.
void frmCompany::subscribeNoteReports()
{
    if (!EventMgr())
        return;
    try {
        m_noteEvent = std::make_unique<HeldEvent>(QStringLiteral("NoteEvent"));
        m_noteReports = m_noteEvent->event().notification.connect(
            [this](const QString&, const rt::Variant& parameter) { noteReported(parameter); });
    } catch (const rt::Error&) {
        m_noteEvent.reset();
    }
}

void frmCompany::noteReported(const rt::Variant& parameter)
{
    const auto bag = std::dynamic_pointer_cast<clsCollector>(parameter.object());
    if (!bag || !trs || bag->item(QStringLiteral("trs")).object().get() != trs.get())
        return;
    // After the study has heard the report and written its note.
    QTimer::singleShot(0, this, [this] { setmenus(); });
}

void frmCompany::show()
{
    if (m_frame)
        m_frame->show();
    QWidget::show();
}

void frmCompany::activate()
{
    if (m_frame) {
        m_frame->show();
        m_frame->raise();
        m_frame->setFocus();
    }
    raise();
    activateWindow();
    setFocus();
}

void frmCompany::setBlnDirty(bool dirty)
{
    m_dirty = dirty;
    m_menus->save->setEnabled(dirty);
    m_buttonBar->setSaveEnabled(dirty);
}

void frmCompany::setSearchMenu(const QStringList& linkNames)
{
    m_menus->setSearchLinks(linkNames);
}

QMenuBar* frmCompany::menuBar() const
{
    return m_menus->bar();
}

QMenu* frmCompany::internetMenu() const
{
    return m_menus->internetMenu();
}

forms::PictureBox& frmCompany::canvas() const
{
    return m_clientArea->sheet();
}

void frmCompany::unloadSteps()
{
    m_painting = false;
    m_currentView = nullptr;
    m_views.clear();
    m_buttonBar->terminate();
    if (clsCompanies* registry = Companies())
        registry->Remove(m_tag);
    m_noteReports.reset();
    m_noteEvent.reset();
    dropMouseWheel();
    if (m_counted)
        DecrementOpenWindowCount();
    trs.reset();
}
