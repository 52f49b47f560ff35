#pragma once

// Helpers shared by the front page's files.

#include "FrontPage.h"

#include <QString>

namespace draw {
class Canvas;
}
struct PageGeometry;

namespace front_page {

// Int(points * fs), but never below 1 point, so a tiny zoom still measures text.
float scaledSize(double points, float fs);
void setFont(draw::Canvas& canvas, const QString& name, double points, float fs, bool bold = false,
             bool italic = false);
// Prints the text at canvas x (its left end, right end or centre) and top y.
void printPlaced(draw::Canvas& canvas, const QString& text, double x, double y,
                 PlacedText::Placement placement);
void printPlaced(draw::Canvas& canvas, const PageGeometry& page, const PlacedText& text);

} // namespace front_page
