#pragma once

#include "platform/draw/Colour.h"

#include <cstdint>

namespace draw {
class Canvas;
}

// A worksheet zone with its entry status, in canvas units.
struct StatusBoxRecord {
    std::int16_t x1 = 0;
    std::int16_t y1 = 0;
    std::int16_t x2 = 0;
    std::int16_t y2 = 0;
    std::int16_t status = 0;
    std::int16_t spare = 0;
};

// The entry-grid cell background of a status: 0 required, 1 optional, 2 not
// available, 9 and 10 computed, 11 and 99 other kinds of entry.
draw::Colour StatusBackColor(std::int16_t status);
// The highlight colour of a status box.
draw::Colour StatusLineColor(std::int16_t status);

// An unfilled box 3 pixels wide in the status's highlight colour; nothing on the
// printer, for status 2, or while ShowHighlighter is off. The canvas's pen and fill
// are left as they were.
void DrawStatusBox(draw::Canvas& canvas, const StatusBoxRecord& box);

bool IsPrinterCanvas(const draw::Canvas& canvas);
