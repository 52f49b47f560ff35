#include "RovaToolStrip.h"

#include "portfolio/RovaWindowRules.h"

#include "ui/ResToPicture.h"
#include "ui/clsGraphicRegionManager.h"
#include "ui/clsLightMenu.h"
#include "ui/clsMouseTracker.h"
#include "ui/forms/LightMenuPicture.h"
#include "ui/forms/RegionPicture.h"

#include <QComboBox>
#include <QLabel>

#include <array>

namespace {

// Only the map's "Print" part shows here.
constexpr int MapWidth = 76;
// The view box and the zoom box stand on the strip's left, before the buttons.
constexpr int ViewBoxWidth = 110;
constexpr int ZoomBoxWidth = 76;
constexpr int BoxesSpacer = ViewBoxWidth + ZoomBoxWidth + 16;
// 3000 twips, where "Sort On:" and the sort box stand.
constexpr int SortSpacer = 200;
constexpr int SortLabelWidth = 52;

} // namespace

RovaToolStrip::RovaToolStrip(QWidget* parent)
    : QWidget(parent), m_ownTracker(MouseTracker() ? nullptr : std::make_unique<clsMouseTracker>()),
      m_tracker(m_ownTracker ? *m_ownTracker : *MouseTracker()), m_mapPicture(new RegionPicture(this)),
      m_buttonsPicture(new LightMenuPicture(this)), m_viewBox(new QLabel(m_buttonsPicture)),
      m_zoomBox(new QComboBox(m_buttonsPicture)), m_sortLabel(new QLabel(m_buttonsPicture)),
      m_sortBox(new QComboBox(m_buttonsPicture)), m_map(std::make_unique<clsGraphicRegionManager>(m_tracker)),
      m_buttons(std::make_unique<clsLightMenu>(m_tracker))
{
    buildImageMap();
    buildToolBar();
    resize(MapWidth * 10, stripHeight());
}

RovaToolStrip::~RovaToolStrip()
{
    terminate();
}

int RovaToolStrip::stripHeight() const
{
    return m_mapPicture->height();
}

void RovaToolStrip::buildImageMap()
{
    const QImage normal = ResDataToPicture(QStringLiteral("GIF"), QStringLiteral("TRSMENU_REGULAR"));
    m_mapPicture->setObjectName(QStringLiteral("picMenu"));
    m_mapPicture->setGeometry(0, 0, MapWidth, normal.height());
    m_mapPicture->setPicture(normal);
    m_map->registerCanvas(m_mapPicture);
    m_mapPicture->setMap(m_map.get());
    const std::array<const char*, 4> pictures{"TRSMENU_REGULAR", "TRSMENU_OVER", "TRSMENU_DOWN", "TRSMENU_DISABLED"};
    for (std::size_t i = 0; i < pictures.size(); ++i)
        m_map->loadPicture(QStringLiteral("GIF"), QString::fromLatin1(pictures[i]), static_cast<std::int32_t>(i + 1));
    auto* print = new QLabel(m_mapPicture);
    print->setGeometry(6, 5, 66, 28);
    print->setProperty("Tag", QStringLiteral("Print"));
    print->setToolTip(QStringLiteral("Print"));
    m_map->registerManagedReqionByLabel(WidgetRegionLabel(*print, *m_mapPicture));
    m_map->refresh();
    connect(m_mapPicture, &OwnerDrawnPicture::clicked, this, [this] {
        if (m_map->tag() == QStringLiteral("Print"))
            Q_EMIT printClicked();
    });
}

void RovaToolStrip::buildToolBar()
{
    m_buttonsPicture->setObjectName(QStringLiteral("toolbarCtrl"));
    m_buttons->Register(m_buttonsPicture);
    m_buttonsPicture->setMenu(m_buttons.get());
    m_buttons->addPlaceholder(BoxesSpacer);
    m_buttons->add(QStringLiteral("A-Z"), QStringLiteral("Sort A-Z"));
    m_buttons->add(QStringLiteral("Z-A"), QStringLiteral("Sort Z-A"));
    m_buttons->addPlaceholder(SortSpacer);
    m_buttons->add(QStringLiteral("Internet"), QStringLiteral("Internet"));
    m_buttons->setToolTipText(QStringLiteral("Internet"), QStringLiteral("Open your browser and load the current portfolio"));
    m_buttons->add(QStringLiteral("Help"), QStringLiteral("Help"));
    connect(m_buttons.get(), &clsLightMenu::clicked, this, &RovaToolStrip::buttonClicked);

    m_viewBox->setObjectName(QStringLiteral("lblSelectView"));
    m_viewBox->setText(QStringLiteral("Select View..."));
    m_viewBox->setAlignment(Qt::AlignCenter);
    m_viewBox->setFrameShape(QFrame::Box);
    m_viewBox->setAutoFillBackground(true);
    // The colours of the drop-down it opens.
    m_viewBox->setStyleSheet(QStringLiteral("background: rgb(102, 153, 204); color: white;"));
    m_viewBox->setMouseTracking(true);

    m_zoomBox->setObjectName(QStringLiteral("cboZoomFactor"));
    m_zoomBox->setEditable(true);
    m_zoomBox->setInsertPolicy(QComboBox::NoInsert);
    for (int percent = 160; percent >= 60; percent -= 10)
        m_zoomBox->addItem(QString::number(percent) + QLatin1Char('%'));

    m_sortLabel->setText(QStringLiteral("Sort On:"));
    m_sortBox->setObjectName(QStringLiteral("cboSort"));
    for (const RovaSortKey& key : RovaSortKeys())
        m_sortBox->addItem(QString::fromUtf8(key.boxEntry), static_cast<int>(key.key));
}

void RovaToolStrip::terminate()
{
    if (m_terminated)
        return;
    m_terminated = true;
    m_mapPicture->setMap(nullptr);
    m_buttonsPicture->setMenu(nullptr);
    m_map->terminate();
    m_buttons->terminate();
}

void RovaToolStrip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut();
}

// The tool bar's background is the map's second pixel column stretched over the strip.
void RovaToolStrip::layOut()
{
    if (m_terminated)
        return;
    const int barHeight = stripHeight();
    const int barWidth = std::max(1, width() - MapWidth);
    m_buttonsPicture->setGeometry(MapWidth, 0, barWidth, barHeight);
    const QImage column = m_mapPicture->picture().copy(1, 0, 1, barHeight);
    m_buttonsPicture->setPicture(column.scaled(barWidth, barHeight));
    const int boxHeight = m_zoomBox->sizeHint().height();
    const int boxTop = (barHeight - boxHeight) / 2;
    m_viewBox->setGeometry(6, boxTop, ViewBoxWidth - 6, boxHeight);
    m_zoomBox->setGeometry(ViewBoxWidth + 6, boxTop, ZoomBoxWidth, boxHeight);
    m_buttons->refresh();
    // The sort box takes the spacer after "Z-A" (the bar's fourth slot).
    const int sortLeft = m_buttons->buttonCount() >= 4 ? m_buttons->button(4).left : BoxesSpacer;
    m_sortLabel->setGeometry(sortLeft + 4, boxTop, SortLabelWidth, boxHeight);
    m_sortBox->setGeometry(sortLeft + 4 + SortLabelWidth, boxTop, SortSpacer - SortLabelWidth - 8, boxHeight);
}
