/*
 * Adapts Qt edit and combo boxes to the interfaces through which an entry grid drives its boxes.
 * Each adapter passes calls on to a widget it only refers to, so the widget must outlive it.
 * Positions and widths arrive in twips and are converted on the way.
 */
#include "EntryWidgets.h"

#include "frame/forms/OneLineEntry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>

#include <cmath>

namespace {

constexpr double TwipsPerPixel = 15;

int pixels(double twips)
{
    // Rounds to the nearest pixel: 100 twips are 6.67 pixels and become 7.
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}

void paintBase(QWidget& widget, draw::Colour colour)
{
    // Works on a copy of the widget's palette, so its other colours stay as they were.
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Base, draw::ToQColor(colour));
    widget.setPalette(palette);
}

} // namespace

QString LineEditEntry::text() const
{
    return m_edit.text();
}

void LineEditEntry::setText(const QString& text)
{
    m_edit.setText(text);
}

void LineEditEntry::selectAll()
{
    m_edit.selectAll();
}

void LineEditEntry::setBackColor(draw::Colour colour)
{
    paintBase(m_edit, colour);
}

void LineEditEntry::setVisible(bool visible)
{
    m_edit.setVisible(visible);
}

void LineEditEntry::place(double left, double top, double width)
{
    m_edit.move(pixels(left), pixels(top));
    // At least 8 pixels wide, so a column of 60 twips (4 pixels) still gets a box; the height
    // stays the widget's own.
    m_edit.resize(std::max(pixels(width), 8), m_edit.height());
}

void LineEditEntry::leaveToTypingFilter()
{
    LeaveToTypingFilter(m_edit);
}

void LineEditEntry::setEntryFocus()
{
    // Qt remembers setFocus on a hidden widget and grants it once the widget appears, so a hidden
    // box is not asked.
    if (m_edit.isVisible())
        m_edit.setFocus();
}

QString PlainTextEntry::text() const
{
    return m_edit.toPlainText();
}

void PlainTextEntry::setText(const QString& text)
{
    m_edit.setPlainText(text);
}

void PlainTextEntry::selectAll()
{
    m_edit.selectAll();
}

void PlainTextEntry::setBackColor(draw::Colour colour)
{
    paintBase(m_edit, colour);
}

void PlainTextEntry::setVisible(bool visible)
{
    m_edit.setVisible(visible);
}

void PlainTextEntry::place(double left, double top, double width)
{
    m_edit.move(pixels(left), pixels(top));
    m_edit.resize(std::max(pixels(width), 8), m_edit.height());
}

void PlainTextEntry::setEntryFocus()
{
    if (m_edit.isVisible())
        m_edit.setFocus();
}

int ComboEntry::listIndex() const
{
    return m_combo.currentIndex();
}

void ComboEntry::setListIndex(int index)
{
    // An index past the end selects nothing: with 3 entries, 2 is chosen and 3 becomes -1.
    m_combo.setCurrentIndex(index < m_combo.count() ? index : -1);
}

void ComboEntry::setBackColor(draw::Colour colour)
{
    paintBase(m_combo, colour);
}

void ComboEntry::place(double left, double top, double width)
{
    m_combo.move(pixels(left), pixels(top));
    m_combo.resize(std::max(pixels(width), 8), m_combo.height());
}

void ComboEntry::setEntryFocus()
{
    m_combo.setFocus();
}
