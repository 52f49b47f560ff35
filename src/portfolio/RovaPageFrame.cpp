/*
 * Turns page fractions into canvas positions and draws the table parts that the report pages
 * share. FrameOf takes margins, size and font scale from a canvas registration, and the drawing
 * functions place column boundaries and the five horizontal lines through that frame. Bands, rules
 * and row text all start from the same boundaries and lines, which keeps them aligned. Pages draw
 * the bands before the rules and the highlight boxes before the text, since later drawing covers
 * earlier.
 */
#include "RovaPageFrame.h"

#include "frame/Settings.h"
#include "ui/clsCanvasRegistration.h"

#include "platform/draw/Canvas.h"

#include <algorithm>
#include <cmath>

namespace rovapage {

float Frame::fontSize(double points) const
{
    // Rounds down to whole points: 11.25 at scale 1 gives 11.
    return static_cast<float>(std::floor(points * double{fontScale}));
}

Frame FrameOf(const clsCanvasRegistration& registration)
{
    Frame frame;
    frame.left = registration.leftMarginUnits();
    frame.top = registration.topMarginUnits();
    frame.width = registration.drawingWidth();
    frame.height = registration.drawingHeight();
    frame.fontScale = registration.FontScale;
    frame.printer = registration.canvas() && registration.canvas()->isPrinter();
    return frame;
}

void PreparePen(draw::Canvas& canvas, const Frame& frame, bool trendReport)
{
    canvas.setDrawStyle(draw::DrawStyle::Solid);
    canvas.setDrawWidth(frame.printer ? (trendReport ? 3 : 4) : 1);
    canvas.setForeColor(draw::Black);
    canvas.setFontTransparent(true);
}

void DrawColumnRules(draw::Canvas& canvas, const Frame& frame, const std::vector<double>& columns,
                     const std::array<double, 5>& lines, const std::vector<int>& spannedAbove)
{
    for (std::size_t j = 0; j < columns.size(); ++j) {
        const bool spanned =
            std::find(spannedAbove.begin(), spannedAbove.end(), static_cast<int>(j)) != spannedAbove.end();
        const double x = frame.x(columns[j]);
        // A listed boundary starts at the middle line, leaving one open heading cell above it; the
        // others start at the top.
        canvas.line(x, frame.y(lines[spanned ? HeadingMiddle : HeadingTop]), x, frame.y(lines[BodyBottom]));
    }
}

void DrawTableRule(draw::Canvas& canvas, const Frame& frame, const std::vector<double>& columns, double fraction)
{
    if (columns.empty())
        return;
    const double y = frame.y(fraction);
    canvas.line(frame.x(columns.front()), y, frame.x(columns.back()), y);
}

double BandHeight(const Frame& frame, const std::array<double, 5>& lines, int bands)
{
    // Zero for no bands avoids a division by zero.
    return bands > 0 ? (lines[BodyBottom] - lines[HeadingBottom]) * frame.height / bands : 0.0;
}

void DrawBodyBands(draw::Canvas& canvas, const Frame& frame, const std::vector<double>& columns,
                   const std::array<double, 5>& lines, int bands)
{
    if (columns.empty() || bands <= 0)
        return;
    const double h = BandHeight(frame, lines, bands);
    const double first = frame.y(lines[HeadingBottom]);
    const double left = frame.x(columns.front());
    const double right = frame.x(columns.back());
    for (int band = 0; band < bands; ++band) {
        const double top = first + band * h;
        if (!frame.printer && band % 2 == 1)
            canvas.filledBox(left, top, right, top + h, BandYellow);
        // The top line is drawn again after the fill, which has just covered the lower line of the
        // band above.
        canvas.line(left, top, right, top);
        canvas.line(left, top + h, right, top + h);
    }
}

double CellTextX(const draw::Canvas& canvas, Align align, double left, double right, const QString& text)
{
    switch (align) {
    case Align::Centre: return (left + right) / 2 - canvas.textWidth(text) / 2;
    // Measuring the text with an added "M" leaves one M of space before the right boundary. The
    // result holds only for the font now set.
    case Align::Right: return right - canvas.textWidth(text + QStringLiteral("M"));
    case Align::Left: return left + canvas.textWidth(QStringLiteral("M"));
    }
    return left;
}

double RowTextTop(const Frame& frame, const std::array<double, 5>& lines, int band, int bands, double lineHeight,
                  bool offenseReport)
{
    const double headingBottom = std::floor(frame.y(lines[HeadingBottom]));
    const double h = BandHeight(frame, lines, bands);
    // Three-line rows start one line higher: with h = 600 and a line height of 150, text begins 50
    // below the band's top instead of 200.
    return headingBottom + band * h + h / 3 - (offenseReport ? 0.0 : lineHeight);
}

void HighlightBox(draw::Canvas& canvas, double left, double right, double top, double bottom, draw::Colour colour)
{
    // One pixel is left free at both sides so the column rules stay visible.
    canvas.filledBox(left + TwipsPerPixelX, top, right - TwipsPerPixelX, bottom, colour);
}

} // namespace rovapage
