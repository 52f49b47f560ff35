#pragma once

#include "platform/draw/Colour.h"

#include <QString>

#include <array>
#include <vector>

class clsCanvasRegistration;
namespace draw {
class Canvas;
}

// The frame the four Rova report pages share: coordinates from fractions of the drawing
// rectangle, the rule pen, the table's rules and body bands, cell text placement and
// highlight boxes. Lines are given as the report set holds them: heading top, heading
// middle, heading bottom, body bottom, foot line.
namespace rovapage {

constexpr draw::Colour BandYellow = 0xA0FFFF;
constexpr draw::Colour Pink = 0xC0C0FF;
constexpr draw::Colour Yellow = 0x00FFFF;
constexpr draw::Colour RedText = 0x0000FF;
constexpr draw::Colour BlueText = 0xFF0000;

enum LineIndex { HeadingTop = 0, HeadingMiddle = 1, HeadingBottom = 2, BodyBottom = 3, FootLine = 4 };

struct Frame {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    float fontScale = 0;
    bool printer = false;

    double x(double fraction) const { return left + fraction * width; }
    double y(double fraction) const { return top + fraction * height; }
    // Int(points x FontScale).
    float fontSize(double points) const;
};

// The drawing rectangle of the registration and its canvas.
Frame FrameOf(const clsCanvasRegistration& registration);

// Solid black rules, 1 unit wide on the screen, 4 on the printer (the trend report 3);
// text drawn transparently so that boxes drawn first stay visible behind it.
void PreparePen(draw::Canvas& canvas, const Frame& frame, bool trendReport);

// Vertical rules at every column boundary from the heading top to the body bottom;
// where spannedAbove holds a boundary, the rule starts at the heading middle.
void DrawColumnRules(draw::Canvas& canvas, const Frame& frame, const std::vector<double>& columns,
                     const std::array<double, 5>& lines, const std::vector<int>& spannedAbove = {});
// A rule across the table (boundary 0 to the last) at the height fraction.
void DrawTableRule(draw::Canvas& canvas, const Frame& frame, const std::vector<double>& columns, double fraction);
// The body in equal bands, one per company row; on the screen every second band (1, 3,
// ...) is filled light yellow before the band edges are ruled.
void DrawBodyBands(draw::Canvas& canvas, const Frame& frame, const std::vector<double>& columns,
                   const std::array<double, 5>& lines, int bands);
double BandHeight(const Frame& frame, const std::array<double, 5>& lines, int bands);

enum class Align { Centre, Right, Left };
// Where the text starts in the cell from left to right (canvas units): centred, right
// of the text's width plus an "M", or an "M" in from the left.
double CellTextX(const draw::Canvas& canvas, Align align, double left, double right, const QString& text);
// The first text line of band r: the heading bottom rounded down, r bands down, a third
// of a band in, less one line of body text (the offense report keeps the line).
double RowTextTop(const Frame& frame, const std::array<double, 5>& lines, int band, int bands, double lineHeight,
                  bool offenseReport);
// A filled box inside the cell's boundaries, one pixel in from each side.
void HighlightBox(draw::Canvas& canvas, double left, double right, double top, double bottom, draw::Colour colour);

} // namespace rovapage
