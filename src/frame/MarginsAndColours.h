#pragma once

#include <QString>

#include <array>
#include <cstdint>

// The printer margins and graph colours dialogs without their widgets.

// The four margins in the order of the dialog: left, right, top, bottom.
constexpr int MarginCount = 4;
using MarginTexts = std::array<QString, MarginCount>;

// The program-wide margins formatted "#0.00".
MarginTexts ShownMargins();
// A text as typing leaves it: emptied unless it is empty, "." or a number.
QString MarginTextAfterChange(const QString& text);
// A text as the focus leaves it: "0.00" when empty, else its number formatted "#0.00".
QString MarginTextOnLeave(const QString& text);
// OK: the texts as shown go to [Global] LeftMargin, RightMargin, TopMargin and
// BottomMargin, their numbers to the program-wide margins.
void SaveMargins(const MarginTexts& texts);

// The sales, earnings and pre-tax profit line colours (blue-green-red values).
struct GraphColours {
    std::int32_t sales;
    std::int32_t eps;
    std::int32_t ptp;
    bool operator==(const GraphColours&) const = default;
};
GraphColours CurrentGraphColours();
// Green, blue and magenta.
GraphColours ResetGraphColours();
// OK: the program-wide colours, and [TRS] SalesColor, EPSColor and PTPColor as
// decimal numbers.
void SaveGraphColours(const GraphColours& colours);
