/*
 * Lays out the comparison window's tool strip, with a gap reserved for the zoom box followed by
 * the text buttons.
 */
#include "ParivoxToolStrip.h"

#include "ui/clsLightMenu.h"

#include <QComboBox>

#include <array>

namespace {

constexpr int ZoomBoxSpacer = 130;

struct ToolButton {
    const char* key;
    const char* caption;
};

constexpr std::array<ToolButton, 5> ToolButtons = {{
    {"Companies", "Companies"},
    {"Criteria", "Criteria"},
    {"CircleAll", "Circle All"},
    {"CircleNone", "Circle None"},
    {"Help", "Help"},
}};

} // namespace

ParivoxToolStrip::ParivoxToolStrip(QWidget* parent) : DocumentToolStrip(parent)
{
    // Added before the buttons so that they start to the right of the zoom box.
    toolBar().addPlaceholder(ZoomBoxSpacer);
    for (const ToolButton& button : ToolButtons)
        toolBar().add(QString::fromLatin1(button.key), QString::fromLatin1(button.caption));
    resize(MapWidth * 6, stripHeight());
}

void ParivoxToolStrip::placeBoxes(int boxTop, int boxHeight)
{
    // The box starts at 6 and takes 118 of the reserved 130, leaving 6 free at its right.
    zoomBox().setGeometry(6, boxTop, ZoomBoxSpacer - 12, boxHeight);
}
