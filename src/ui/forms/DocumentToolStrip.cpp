/*
 * Builds the strip from an image map with the print region and a tool bar beside it, and lays both
 * out again at each resize. The map's picture sets the height; the tool bar takes the width left
 * over. Map and tool bar share one mouse tracker. terminate separates the pictures from their
 * painters, after which the layout does nothing.
 */
#include "DocumentToolStrip.h"

#include "ui/ResToPicture.h"
#include "ui/clsGraphicRegionManager.h"
#include "ui/clsLightMenu.h"
#include "ui/clsMouseTracker.h"
#include "ui/forms/LightMenuPicture.h"
#include "ui/forms/RegionPicture.h"

#include <QComboBox>
#include <QLabel>

#include <algorithm>
#include <array>

DocumentToolStrip::DocumentToolStrip(QWidget* parent)
    : QWidget(parent), m_ownTracker(MouseTracker() ? nullptr : std::make_unique<clsMouseTracker>()),
      m_tracker(m_ownTracker ? *m_ownTracker : *MouseTracker()), m_mapPicture(new RegionPicture(this)),
      m_buttonsPicture(new LightMenuPicture(this)), m_zoomBox(&NewZoomBox(m_buttonsPicture)),
      m_map(std::make_unique<clsGraphicRegionManager>(m_tracker)),
      m_buttons(std::make_unique<clsLightMenu>(m_tracker))
{
    buildImageMap();
    buildToolBar();
}

DocumentToolStrip::~DocumentToolStrip()
{
    // The pictures are child widgets, destroyed by the base class after the map and the buttons,
    // so they must let go of them first.
    terminate();
}

int DocumentToolStrip::stripHeight() const
{
    return m_mapPicture->height();
}

void DocumentToolStrip::buildImageMap()
{
    const QImage normal = ResDataToPicture(QStringLiteral("GIF"), QStringLiteral("TRSMENU_REGULAR"));
    m_mapPicture->setObjectName(QStringLiteral("picMenu"));
    m_mapPicture->setGeometry(0, 0, MapWidth, normal.height());
    m_mapPicture->setPicture(normal);
    m_map->registerCanvas(m_mapPicture);
    m_mapPicture->setMap(m_map.get());
    const std::array<const char*, 4> pictures{"TRSMENU_REGULAR", "TRSMENU_OVER", "TRSMENU_DOWN", "TRSMENU_DISABLED"};
    // The states get the numbers 1 to 4 in the order of the array: regular, over, down, disabled.
    for (std::size_t i = 0; i < pictures.size(); ++i)
        m_map->loadPicture(QStringLiteral("GIF"), QString::fromLatin1(pictures[i]), static_cast<std::int32_t>(i + 1));
    auto* print = new QLabel(m_mapPicture);
    // The region ends at 6 + 66 = 72, inside the map's width of 76.
    print->setGeometry(6, 5, 66, 28);
    print->setProperty("Tag", QStringLiteral("Print"));
    print->setToolTip(QStringLiteral("Print"));
    m_map->registerManagedReqionByLabel(WidgetRegionLabel(*print, *m_mapPicture));
    m_map->refresh();
    connect(m_mapPicture, &OwnerDrawnPicture::clicked, this, [this] {
        // The picture reports a click anywhere on it; the map's tag tells whether it belongs to
        // the print region.
        if (m_map->tag() == QStringLiteral("Print"))
            Q_EMIT printClicked();
    });
}

void DocumentToolStrip::buildToolBar()
{
    m_buttonsPicture->setObjectName(QStringLiteral("toolbarCtrl"));
    m_buttons->Register(m_buttonsPicture);
    m_buttonsPicture->setMenu(m_buttons.get());
    connect(m_buttons.get(), &clsLightMenu::clicked, this, &DocumentToolStrip::buttonClicked);
}

QComboBox& NewZoomBox(QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("cboZoomFactor"));
    box->setEditable(true);
    // A typed zoom is not added to the list.
    box->setInsertPolicy(QComboBox::NoInsert);
    for (int percent = 160; percent >= 60; percent -= 10)
        box->addItem(QString::number(percent) + QLatin1Char('%'));
    return *box;
}

void DocumentToolStrip::terminate()
{
    // The destructor calls this again after the window's unload step; the second call does
    // nothing.
    if (m_terminated)
        return;
    m_terminated = true;
    // The pictures let go before the map and the buttons shut down, so no later mouse event
    // reaches those through them.
    m_mapPicture->setMap(nullptr);
    m_buttonsPicture->setMenu(nullptr);
    m_map->terminate();
    m_buttons->terminate();
}

void DocumentToolStrip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut();
}

// The tool bar's background is the map's second pixel column stretched over the strip.
void DocumentToolStrip::layOut()
{
    if (m_terminated)
        return;
    const int barHeight = stripHeight();
    // At least 1, so that a strip narrower than the map still gives a valid size to scale to. A
    // strip 476 wide leaves 400.
    const int barWidth = std::max(1, width() - MapWidth);
    m_buttonsPicture->setGeometry(MapWidth, 0, barWidth, barHeight);
    const QImage column = m_mapPicture->picture().copy(1, 0, 1, barHeight);
    m_buttonsPicture->setPicture(column.scaled(barWidth, barHeight));
    // Follows setPicture, so that the buttons are drawn on the new background.
    m_buttons->refresh();
    const int boxHeight = m_zoomBox->sizeHint().height();
    // A box 22 high in a bar of 38 stands at (38 - 22) / 2 = 8. placeBoxes is pure virtual here,
    // so the layout must not run from the constructor.
    placeBoxes((barHeight - boxHeight) / 2, boxHeight);
}
