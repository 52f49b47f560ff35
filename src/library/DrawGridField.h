#pragma once

#include "platform/runtime/Variant.h"

#include <QString>

#include <cstdint>

namespace draw {
class Canvas;
}

// Draws one field of a data-entry grid on the canvas, lengths in its units (twips):
// a sunken edge for statuses below 10, the inside in the status's background colour
// for every status but 9, and the value, unless Null: as text without a format, cut
// from the end to fit with the format "URL", else formatted by the pattern. Justify 0
// puts it at the left, 1 at the right, 2 in the middle; other values leave the
// canvas's current x.
void DrawGridField(draw::Canvas& canvas, const rt::Variant& value, const QString& format,
                   std::int16_t justify, double left, double top, double width, double height,
                   std::int16_t status);
