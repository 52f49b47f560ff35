#pragma once

#include "platform/draw/Colour.h"
#include "platform/runtime/Variant.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace draw {
class Canvas;
}

// What the entry grids move over their canvas: a text box or a combo box that the
// owner placed there. Positions and widths are in the canvas's twips.
class EntryBox {
public:
    virtual ~EntryBox() = default;
    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
    virtual void selectAll() = 0;
    virtual void setBackColor(draw::Colour colour) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void place(double left, double top, double width) = 0;
    virtual void setEntryFocus() = 0;
    // The grid's typing filter judges each change as it came; boxes that clean what is
    // typed into them on their own leave that to it.
    virtual void leaveToTypingFilter() {}
};

class EntryCombo {
public:
    virtual ~EntryCombo() = default;
    virtual int listIndex() const = 0;
    virtual void setListIndex(int index) = 0;
    virtual void setBackColor(draw::Colour colour) = 0;
    virtual void place(double left, double top, double width) = 0;
    virtual void setEntryFocus() = 0;
};

// The drawing of one field or cell, in the form of DrawGridField; the owner supplies
// it, since the primitive lives above the controls.
using GridFieldPainter =
    std::function<void(draw::Canvas& canvas, const rt::Variant& value, const QString& format, std::int16_t justify,
                       double left, double top, double width, double height, std::int16_t status)>;

// Field and cell statuses shared by both grids.
namespace EntryStatus {
constexpr std::int16_t Required = 0;
constexpr std::int16_t Optional = 1;
constexpr std::int16_t Locked = 9;
constexpr std::int16_t DisplayOnly = 10;
constexpr std::int16_t OptionalNoEdge = 11;
constexpr std::int16_t Hidden = 99;
} // namespace EntryStatus

// The value as an entry box shows it: Null as nothing, no format (or "URL") as the
// plain text, ">" or "<" with "&" place holders in upper or lower case, otherwise
// by the display pattern.
QString EntryText(const rt::Variant& value, const QString& format);
// A typed number: grouping commas are dropped before the whole number and fraction
// are read, so "1,234.5" is 1234.5, not 1.
float ParseEnteredFraction(const QString& text);
// Whether a typed text is a number as the grids read one: digits (grouped by commas as
// shown, or not), one decimal point, a leading sign, or a whole number with a fraction
// ("12 3/8"). A second point, an exponent, a lone sign or a pasted row are not.
bool IsEnteredNumber(const QString& text);
// The message and the box showing the stored value again, for a text that is not a
// number or not a date where the field wants one.
void RefuseEnteredText(EntryBox& box, const QString& storedText);
// The characters an entry of that format can take, for the typing filter: digits, "/"
// for dates ("m..."); digits, sign, point, grouping comma, the blank and "/" of a
// fraction, and "%" where asked, for numbers ("#..."); empty for any other format,
// which takes every character.
QString EntryCharacters(const QString& format, bool percent);

// The typing filter of an entry box: a change that brings a character the format cannot
// take (a letter, the tab of a pasted row) is undone as a whole, so the box goes back to
// the text it held before.
class EntryTypingFilter {
public:
    // True when the box's text was put back.
    bool textChanged(EntryBox& box, const QString& allowed);
    // The grid filled the box itself: that is the text to go back to.
    void hold(const QString& text) { m_lastText = text; }

private:
    QString m_lastText;
};
