/*
 * Builds the button bar from three pictures and answers the mouse over them. The views bar and the
 * refresh buttons are image maps whose labelled regions raise viewsBarClicked and refreshClicked
 * with the region's tag, while the tool buttons belong to a light menu that callers reach through
 * lightMenu(). All three share one mouse tracker. Every resize, and each change of the visible
 * buttons that is followed by refreshToolBar(), runs layOutButtons(), which places the tool bar
 * first and then the refresh buttons behind its last visible button. terminate() unhooks the
 * pictures from their maps and menu, and layout does nothing after it.
 */
#include "CompanyButtonBar.h"

#include "ui/ResToPicture.h"
#include "ui/clsGraphicRegionManager.h"
#include "ui/clsLightMenu.h"
#include "ui/clsMouseTracker.h"
#include "ui/forms/LightMenuPicture.h"
#include "ui/forms/RegionPicture.h"

#include <QEvent>
#include <QLabel>

#include <algorithm>
#include <array>

namespace {

// Pixels kept free in the light menu before its first button, for the window's zoom box.
constexpr int ButtonsPlaceholder = 80;

// The key names the button in later calls on the light menu, such as setVisible, and may differ
// from the caption: "Judgement" is shown as "Judgment Audit". The texts are read as Latin-1. The
// buttons are added in table order.
struct ToolButton {
    const char* key;
    const char* caption;
    const char* tooltip;
};

constexpr std::array<ToolButton, 9> ToolButtons = {{
    {"Data", "Data", "Open data screen"},
    {"HWKData", "HWK Data", "Enter additional historical data"},
    {"ROVAData", "ROVA Data", "Enter additional historical data"},
    {"Graph", "Adjust Graph", "Expand the graph full screen"},
    {"Notes", "Notes", "Open the notepad"},
    {"Export", "Export", "Export the current company"},
    {"Judgement", "Judgment Audit", "Display the judgment Audit"},
    {"Split", "Stock Split", "Open Split Screen to Perform Stock Split"},
    {"Help", "Help", "Get help about this company view"},
}};

clsMouseTracker* programTracker()
{
    return MouseTracker();
}

// The position in the array gives the state number: index 0 is loaded as state 1, index 3 as state
// 4. A null name leaves that state without a picture, as the refresh buttons do for their fourth.
void loadStatePictures(clsGraphicRegionManager& map, const std::array<const char*, 4>& names)
{
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i])
            map.loadPicture(QStringLiteral("GIF"), QString::fromLatin1(names[i]), static_cast<std::int32_t>(i + 1));
}

} // namespace

// The initializers depend on the order of the members in the class: m_ownTracker has to be settled
// before m_tracker binds to it, and m_tracker before the maps and the menu that are built on it.
// m_ownTracker stays null when the program has a tracker, so the bar then owns none.
CompanyButtonBar::CompanyButtonBar(QWidget* parent)
    : QWidget(parent), m_ownTracker(programTracker() ? nullptr : std::make_unique<clsMouseTracker>()),
      m_tracker(m_ownTracker ? *m_ownTracker : *programTracker()), m_viewsPicture(new RegionPicture(this)),
      m_viewSelector(new QLabel(m_viewsPicture)), m_buttonsPicture(new LightMenuPicture(this)),
      m_refreshPicture(new RegionPicture(this)),
      m_viewsMap(std::make_unique<clsGraphicRegionManager>(m_tracker)),
      m_buttons(std::make_unique<clsLightMenu>(m_tracker)),
      m_refreshMap(std::make_unique<clsGraphicRegionManager>(m_tracker))
{
    setMouseTracking(true);
    buildViewsBar();
    buildLightMenu();
    buildRefreshButtons();
    // Only a starting size, three times the width of the views bar. The build steps come first
    // because the width and height are taken from the loaded picture.
    resize(m_viewsPicture->width() * 3, viewsBarHeight());
}

CompanyButtonBar::~CompanyButtonBar()
{
    // The maps and the menu are members and go before the QWidget base deletes the child pictures,
    // so the pictures must drop their pointers to them here.
    terminate();
}

QWidget& CompanyButtonBar::viewSelector()
{
    return *m_viewSelector;
}

QWidget& CompanyButtonBar::refreshPicture()
{
    return *m_refreshPicture;
}

int CompanyButtonBar::viewsBarHeight() const
{
    return m_viewsPicture->height();
}

// The label carries a region's area, tag and tooltip to the map it is registered with. It belongs
// to the owner widget, which deletes it.
QLabel* CompanyButtonBar::regionLabel(QWidget& owner, const QRect& area, const QString& tag, const QString& tip)
{
    auto* label = new QLabel(&owner);
    label->setGeometry(area);
    label->setProperty("Tag", tag);
    label->setToolTip(tip);
    return label;
}

void CompanyButtonBar::buildViewsBar()
{
    const QImage normal = ResDataToPicture(QStringLiteral("GIF"), QStringLiteral("TRSMENU_REGULAR"));
    m_viewsPicture->setObjectName(QStringLiteral("picMenuViews"));
    m_viewsPicture->setGeometry(QRect(QPoint(0, 0), normal.size()));
    m_viewsPicture->setPicture(normal);
    m_viewsMap->registerCanvas(m_viewsPicture);
    m_viewsPicture->setMap(m_viewsMap.get());
    loadStatePictures(*m_viewsMap, {"TRSMENU_REGULAR", "TRSMENU_OVER", "TRSMENU_DOWN", "TRSMENU_DISABLED"});
    QLabel* print = regionLabel(*m_viewsPicture, QRect(6, 5, 66, 28), QStringLiteral("Print"),
                                QStringLiteral("Open print dialog to print various form views"));
    QLabel* save = regionLabel(*m_viewsPicture, QRect(78, 5, 66, 28), QStringLiteral("Save"),
                               QStringLiteral("Save the company"));
    m_viewsMap->registerManagedReqionByLabel(WidgetRegionLabel(*print, *m_viewsPicture));
    m_viewsMap->registerManagedReqionByLabel(WidgetRegionLabel(*save, *m_viewsPicture));
    m_viewsMap->refresh();
    // The tag is passed on as it is, without the empty check made for the refresh buttons, so a
    // receiver has to cope with a tag it doesn't know.
    connect(m_viewsPicture, &OwnerDrawnPicture::clicked, this,
            [this] { Q_EMIT viewsBarClicked(m_viewsMap->tag()); });

    m_viewSelector->setObjectName(QStringLiteral("cboView"));
    m_viewSelector->setText(QStringLiteral("Select View..."));
    // Starts 8 pixels after the Save region, which ends at 78 + 66 = 144, and stops 6 pixels short
    // of the picture's right edge: a picture 400 wide gives a box of 242, from 152 to 394.
    m_viewSelector->setGeometry(152, 9, normal.width() - 158, 20);
    m_viewSelector->setIndent(4);
    m_viewSelector->setAutoFillBackground(true);
    m_viewSelector->setStyleSheet(QStringLiteral("QLabel { color: white; background-color: #6699CC; "
                                                 "border: 1px solid #336699; }"));
    // Without tracking, moves would arrive only while a button is held. The filter needs them all
    // to raise viewSelectorEntered.
    m_viewSelector->setMouseTracking(true);
    m_viewSelector->installEventFilter(this);
}

void CompanyButtonBar::buildLightMenu()
{
    m_buttonsPicture->setObjectName(QStringLiteral("picButtons"));
    m_buttons->Register(m_buttonsPicture);
    m_buttonsPicture->setMenu(m_buttons.get());
    m_buttons->addPlaceholder(ButtonsPlaceholder);
    for (const ToolButton& button : ToolButtons) {
        const QString key = QString::fromLatin1(button.key);
        m_buttons->add(key, QString::fromLatin1(button.caption));
        m_buttons->setToolTipText(key, QString::fromLatin1(button.tooltip));
    }
    // These two start hidden. Whoever shows them through lightMenu() must call refreshToolBar()
    // afterwards, or the refresh buttons keep their old place.
    m_buttons->setVisible(QStringLiteral("HWKData"), false);
    m_buttons->setVisible(QStringLiteral("ROVAData"), false);
}

void CompanyButtonBar::buildRefreshButtons()
{
    const QImage normal = ResDataToPicture(QStringLiteral("GIF"), QStringLiteral("refresh_normal"));
    m_refreshPicture->setObjectName(QStringLiteral("picbutton"));
    m_refreshPicture->resize(normal.size());
    m_refreshPicture->setPicture(normal);
    m_refreshMap->registerCanvas(m_refreshPicture);
    m_refreshPicture->setMap(m_refreshMap.get());
    loadStatePictures(*m_refreshMap, {"refresh_normal", "refresh_over", "refresh_down", nullptr});
    struct Refresh {
        QRect area;
        const char* tag;
        const char* tip;
    };
    const Refresh buttons[] = {{QRect(2, 6, 62, 26), "Refresh", "Download latest data and price"},
                               {QRect(68, 6, 46, 26), "Data", "Refresh Data"},
                               {QRect(118, 6, 52, 26), "Prices", "Download latest price"}};
    for (const Refresh& button : buttons) {
        QLabel* label = regionLabel(*m_refreshPicture, button.area, QString::fromLatin1(button.tag),
                                    QString::fromLatin1(button.tip));
        label->setObjectName(QStringLiteral("lblRefresh"));
        m_refreshMap->registerManagedReqionByLabel(WidgetRegionLabel(*label, *m_refreshPicture));
    }
    m_refreshMap->refresh();
    connect(m_refreshPicture, &OwnerDrawnPicture::clicked, this, [this] {
        const QString tag = m_refreshMap->tag();
        if (!tag.isEmpty())
            Q_EMIT refreshClicked(tag);
    });
}

void CompanyButtonBar::setSaveEnabled(bool on)
{
    // "Save" is the tag given to the label in buildViewsBar; the two must stay the same.
    m_viewsMap->setRegionEnable(QStringLiteral("Save"), on);
    m_viewsMap->refresh();
}

void CompanyButtonBar::setRefreshVisible(bool on)
{
    // isVisibleTo gives the picture's own setting even while the bar itself is not on screen,
    // where isVisible would be false. An unchanged state costs no new layout.
    if (m_refreshPicture->isVisibleTo(this) == on)
        return;
    m_refreshPicture->setVisible(on);
    layOutButtons();
}

QWidget& CompanyButtonBar::toolBar()
{
    return *m_buttonsPicture;
}

// With a views bar of 400, a last button ending at 600 and refresh buttons 172 wide, the result is
// 400 + 600 + 8 + 172 + 8 = 1188, or 1008 when the refresh buttons are hidden.
int CompanyButtonBar::neededWidth() const
{
    constexpr int EndMargin = 8;
    const int right = m_viewsPicture->width() + lastButtonRight();
    return (m_refreshPicture->isVisibleTo(this) ? refreshLeft() + m_refreshPicture->width() : right) + EndMargin;
}

// The right edge of the last tool bar button shown, in the tool bar.
int CompanyButtonBar::lastButtonRight() const
{
    int right = 0;
    // The menu counts its buttons from 1. Hidden buttons are skipped, and with none visible the
    // result is 0, which puts the refresh buttons just behind the views bar.
    for (int i = 1; i <= m_buttons->buttonCount(); ++i) {
        const LightMenuButton& button = m_buttons->button(i);
        if (button.visible)
            right = std::max<int>(right, button.right);
    }
    return right;
}

int CompanyButtonBar::refreshLeft() const
{
    constexpr int Gap = 8;
    return m_viewsPicture->width() + lastButtonRight() + Gap;
}

void CompanyButtonBar::terminate()
{
    if (m_terminated)
        return;
    // Set before anything is let go, so that a second call, such as the destructor's after the
    // window's unload step, returns at once and a late resize no longer touches the menu.
    m_terminated = true;
    m_viewsPicture->setMap(nullptr);
    m_buttonsPicture->setMenu(nullptr);
    m_refreshPicture->setMap(nullptr);
    m_viewsMap->terminate();
    m_buttons->terminate();
    m_refreshMap->terminate();
}

void CompanyButtonBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOutButtons();
}

// The tool bar follows the views bar, on the views bar's second pixel column stretched
// over it. The refresh buttons stand after the tool bar's last button: showing them after
// the first save moves no button a click may be aimed at.
void CompanyButtonBar::layOutButtons()
{
    if (m_terminated)
        return;
    const int barHeight = m_viewsPicture->height();
    const int left = m_viewsPicture->width();
    // A bar no wider than the views bar would give zero or a negative width, which cannot be
    // scaled to. For a width of 300 and a left edge of 400 the tool bar gets 1 pixel.
    const int barWidth = std::max(1, width() - left);
    m_buttonsPicture->setGeometry(left, 0, barWidth, barHeight);
    const QImage column = m_viewsPicture->picture().copy(1, 0, 1, barHeight);
    m_buttonsPicture->setPicture(column.scaled(barWidth, barHeight));
    m_buttons->refresh();
    // refreshLeft() reads the buttons' right edges, so this has to follow the menu's refresh.
    m_refreshPicture->move(refreshLeft(), 0);
    // The tool bar picture runs to the bar's right edge and lies under the refresh picture, which
    // must be on top to be seen and clicked.
    m_refreshPicture->raise();
}

void CompanyButtonBar::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    unsetCursor();
}

bool CompanyButtonBar::eventFilter(QObject* watched, QEvent* event)
{
    // Raised on entry and again on every move over the box, so receivers must stand repeated
    // signals. The event itself goes on to the label.
    if (watched == m_viewSelector && (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove))
        Q_EMIT viewSelectorEntered();
    return QWidget::eventFilter(watched, event);
}
