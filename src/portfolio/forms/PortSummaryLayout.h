#pragma once

// The portfolio overview's design measures and text styles, shared by its two pages.

#include "platform/draw/Fonts.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QString>

namespace port_summary {

// The window as it was designed, in pixels; the grids take what a larger window gains.
constexpr int DesignWidth = 840;
constexpr int DesignHeight = 620;
constexpr int Margin = 12;
constexpr int TopStrip = 46;
constexpr int TitleHeight = 22;
constexpr int SideButtonWidth = 132;
constexpr int SideButtonHeight = 34;
constexpr int SideButtonGap = 8;
constexpr int PanelHeight = 79; // the button panel's design height
constexpr int SharedRowHeight = 46;
constexpr int ComboWidth = 240;
constexpr int GridRowHeight = 17; // the grid's default 240 twips and a line

inline QFont Arial(double points, bool bold)
{
    draw::FontSpec spec;
    spec.name = QStringLiteral("Arial");
    spec.size = static_cast<float>(points);
    spec.bold = bold;
    return draw::MakeFont(spec);
}

inline QLabel* NewLabel(QWidget* parent, const QString& name, const QString& text, const QFont& font,
                        const QColor& colour)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

} // namespace port_summary
