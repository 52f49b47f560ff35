/*
 * Lays out the tool strip of a Rova window as a row of buttons with two gaps, over which the view,
 * zoom and sort boxes are placed. The constructor creates its boxes first, since buildToolBar
 * fills them as well as the button row. placeBoxes then takes the sort box's position from the
 * slot that the row gave to the second gap.
 */
#include "RovaToolStrip.h"

#include "portfolio/RovaWindowRules.h"

#include "ui/clsLightMenu.h"
#include "ui/forms/LightMenuPicture.h"

#include <QComboBox>
#include <QLabel>

namespace {

// The view box and the zoom box stand on the strip's left, before the buttons.
constexpr int ViewBoxWidth = 110;
constexpr int ZoomBoxWidth = 76;
// 110 + 76 + 16 = 202 pixels. placeBoxes ends the zoom box at 116 + 76 = 192, which leaves 10 of
// the gap free.
constexpr int BoxesSpacer = ViewBoxWidth + ZoomBoxWidth + 16;
// 3000 twips, where "Sort On:" and the sort box stand.
constexpr int SortSpacer = 200;
constexpr int SortLabelWidth = 52;

} // namespace

RovaToolStrip::RovaToolStrip(QWidget* parent)
    : DocumentToolStrip(parent), m_viewBox(new QLabel(&toolBarPicture())),
      m_sortLabel(new QLabel(&toolBarPicture())), m_sortBox(new QComboBox(&toolBarPicture()))
{
    buildToolBar();
    resize(MapWidth * 10, stripHeight());
}

void RovaToolStrip::buildToolBar()
{
    clsLightMenu& buttons = toolBar();
    // The order of these calls fixes the slot numbers. The sort gap must stay the fourth entry,
    // because placeBoxes looks it up by that number.
    buttons.addPlaceholder(BoxesSpacer);
    buttons.add(QStringLiteral("A-Z"), QStringLiteral("Sort A-Z"));
    buttons.add(QStringLiteral("Z-A"), QStringLiteral("Sort Z-A"));
    buttons.addPlaceholder(SortSpacer);
    buttons.add(QStringLiteral("Internet"), QStringLiteral("Internet"));
    buttons.setToolTipText(QStringLiteral("Internet"), QStringLiteral("Open your browser and load the current portfolio"));
    buttons.add(QStringLiteral("Help"), QStringLiteral("Help"));

    m_viewBox->setObjectName(QStringLiteral("lblSelectView"));
    m_viewBox->setText(QStringLiteral("Select View..."));
    m_viewBox->setAlignment(Qt::AlignCenter);
    m_viewBox->setFrameShape(QFrame::Box);
    m_viewBox->setAutoFillBackground(true);
    // The colours of the drop-down it opens.
    m_viewBox->setStyleSheet(QStringLiteral("background: rgb(102, 153, 204); color: white;"));
    m_viewBox->setMouseTracking(true);

    m_sortLabel->setText(QStringLiteral("Sort On:"));
    m_sortBox->setObjectName(QStringLiteral("cboSort"));
    // Each entry carries its sort key as item data, so a choice can be read without relying on its
    // position in the list.
    for (const RovaSortKey& key : RovaSortKeys())
        m_sortBox->addItem(QString::fromUtf8(key.boxEntry), static_cast<int>(key.key));
}

void RovaToolStrip::placeBoxes(int boxTop, int boxHeight)
{
    m_viewBox->setGeometry(6, boxTop, ViewBoxWidth - 6, boxHeight);
    zoomBox().setGeometry(ViewBoxWidth + 6, boxTop, ZoomBoxWidth, boxHeight);
    // The sort box takes the spacer after "Z-A" (the bar's fourth slot).
    const int sortLeft = toolBar().buttonCount() >= 4 ? toolBar().button(4).left : BoxesSpacer;
    m_sortLabel->setGeometry(sortLeft + 4, boxTop, SortLabelWidth, boxHeight);
    // 200 - 52 - 8 = 140 pixels wide, starting 56 into the gap, so the box ends 4 pixels before
    // the next button.
    m_sortBox->setGeometry(sortLeft + 4 + SortLabelWidth, boxTop, SortSpacer - SortLabelWidth - 8, boxHeight);
}
