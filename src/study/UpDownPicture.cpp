/*
 * Turns a window size and three prices into lists of shapes, and separately paints such lists on a
 * canvas. The small helpers only append to the picture handed to them, so one bar is the sum of
 * its frame, its blocks with ticks, and its brackets. Both bars get the same top and height, which
 * lets a single vertical scale serve the price lines running between them. Painting takes its
 * positions from the lists and adds only what depends on the font, the text widths and heights.
 */
#include "UpDownPicture.h"

#include "platform/draw/Canvas.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Variant.h"

#include <cmath>

namespace {

constexpr double Top = 30;
constexpr double BarWidth = 30;
constexpr double Inset = 3;
constexpr double Stub = 50;
constexpr double Tick = 6;
constexpr double Leader = 30;
constexpr double CaptionGap = 4;
constexpr draw::Colour Yellow = draw::Rgb(255, 255, 0);
constexpr draw::Colour ZoneRed = draw::Rgb(255, 0, 0);
constexpr draw::Colour ZoneGreen = draw::Rgb(0, 192, 0);

QString price(float value)
{
    return rt::Format(rt::Variant(value), QStringLiteral("##,###.00"));
}

void addBar(UpDownPicture& p, double left, double height, const QString& caption)
{
    p.texts.push_back({caption, left + BarWidth / 2, 8, true});
    p.frames.push_back({left, Top, left + BarWidth, height + Top});
}

void addTick(UpDownPicture& p, double left, double y)
{
    p.lines.push_back({left + Inset, y, left + Inset + Tick, y});
}

// Blocks from the top of the bar down, each with a tick at its lower border.
void addZones(UpDownPicture& p, double left, double height,
              const std::vector<std::pair<double, draw::Colour>>& zones)
{
    // Starting and ending Inset pixels inside the frame keeps its edges visible around the blocks.
    // Each zone's number is the depth of its lower border below Top, except the last, whose number
    // is not used because it runs to the inset bottom.
    double y = Top + Inset;
    const double bottom = Top + height - Inset;
    for (std::size_t i = 0; i < zones.size(); ++i) {
        const double end = i + 1 == zones.size() ? bottom : Top + zones[i].first;
        p.blocks.push_back({left + Inset, y, left + BarWidth - Inset, end, zones[i].second});
        if (i + 1 < zones.size())
            addTick(p, left, end);
        y = end;
    }
}

void addPriceLine(UpDownPicture& p, double leftBar, double rightBar, double yLeft, double yRight, float value,
                  const QString& caption)
{
    // A stub leaves each bar towards the gap, with the price centred between the bars.
    p.lines.push_back({leftBar + BarWidth, yLeft, leftBar + BarWidth + Stub, yLeft});
    p.lines.push_back({rightBar - Stub, yRight, rightBar, yRight});
    p.texts.push_back({price(value), (leftBar + BarWidth + rightBar) / 2, (yLeft + yRight) / 2, true});
    const double captionX = rightBar + 100;
    p.lines.push_back({captionX - CaptionGap - Leader, yRight, captionX - CaptionGap, yRight});
    p.texts.push_back({caption, captionX, yRight, false});
}

} // namespace

UpDownPicture LayOutUpDown(int width, int height, int zoningFactor, float high, float low, float current)
{
    UpDownPicture p;
    // Any factor other than 4 is laid out as 3.
    const double z = zoningFactor == 4 ? 4 : 3;
    const double a = std::round(width / 5.0 - 4);
    // The 60 pixels are the 30 above the bar and 30 below it: a height of 360 gives a bar of 300,
    // from y 30 to 330.
    const double b = std::round(height - 60.0);
    const double zone = b / z;
    addBar(p, a, b, QStringLiteral("Price Ranges"));
    addZones(p, a, b, {{zone, ZoneRed}, {b - zone, Yellow}, {b, ZoneGreen}});
    // Keeps the brackets level with the colour borders, since zone + hold equals b - zone either
    // way. With b = 300, factor 4 gives borders at depths 75 and 225, factor 3 at 100 and 200.
    const double hold = z == 4 ? 2 * zone : zone;
    const bool quarters = z == 4;
    p.brackets.push_back({a - 10, Top, Top + zone, QStringLiteral("Sell"),
                          quarters ? QStringLiteral("25%") : QStringLiteral("33%")});
    p.brackets.push_back({a - 10, Top + zone, Top + zone + hold, QStringLiteral("Hold"),
                          quarters ? QStringLiteral("50%") : QStringLiteral("33%")});
    p.brackets.push_back({a - 10, Top + zone + hold, Top + b, QStringLiteral("Buy"),
                          quarters ? QStringLiteral("25%") : QStringLiteral("33%")});

    const double u = std::round(width / 2.0 - 15);
    const double v = std::round(height - 60.0);
    addBar(p, u, v, QStringLiteral("Upside DownSide"));
    addZones(p, u, v, {{v * 3 / 4, Yellow}, {v, ZoneGreen}});
    // The rule reads in quarters, so the quarters above the zone border are marked too.
    addTick(p, u, Top + v / 4);
    addTick(p, u, Top + v / 2);
    p.brackets.push_back({u + BarWidth + 10, Top, Top + v * 3 / 4, QStringLiteral("3"), QString()});
    p.brackets.push_back({u + BarWidth + 10, Top + v * 3 / 4, Top + v, QStringLiteral("1"), QString()});

    addPriceLine(p, a, u, Top, Top, high, QStringLiteral("Forcasted High Price"));
    addPriceLine(p, a, u, b + Top, v + Top, low, QStringLiteral("Select Low Price"));
    // Without a range there is no place for the current price.
    if (high > 0 && current > 0 && high != low) {
        p.currentShown = true;
        // The bar's top stands for the high and its foot for the low. With v = 300, low 20, high
        // 60 and current 30, a quarter of the range is 75 pixels, so y is 330 - 75 = 255, exactly
        // the 3-to-1 border.
        p.currentY = (v + Top) - (double{current} - low) / (double{high} - low) * v;
        addPriceLine(p, a, u, p.currentY, p.currentY, current, QStringLiteral("Current Price"));
    }
    return p;
}

void DrawUpDown(draw::Canvas& canvas, const UpDownPicture& picture)
{
    // Frames go first because their filled boxes would otherwise cover the blocks, and the blocks
    // in turn would cover the ticks.
    for (const auto& f : picture.frames) {
        canvas.filledBox(f.x1, f.y1, f.x2, f.y2, draw::Rgb(212, 208, 200));
        canvas.line(f.x1, f.y1, f.x2, f.y1, draw::White);
        canvas.line(f.x1, f.y1, f.x1, f.y2, draw::White);
        canvas.line(f.x1, f.y2, f.x2, f.y2, draw::Rgb(64, 64, 64));
        canvas.line(f.x2, f.y1, f.x2, f.y2 + 1, draw::Rgb(64, 64, 64));
    }
    for (const auto& b : picture.blocks)
        canvas.filledBox(b.x1, b.y1, b.x2, b.y2, b.colour);
    for (const auto& l : picture.lines)
        canvas.line(l.x1, l.y1, l.x2, l.y2, draw::Black);
    canvas.setForeColor(draw::Black);
    const double half = canvas.textHeight(QStringLiteral("T")) / 2;
    for (const auto& br : picture.brackets) {
        // The side is not stored: a bracket with a share or a name longer than one character is
        // taken as left of its bar. Its arms then point right, towards the bar.
        const bool leftSide = br.share.size() > 0 || br.name.size() > 1;
        const double arm = leftSide ? 6 : -6;
        canvas.line(br.x, br.top + 2, br.x, br.bottom - 2, draw::Black);
        canvas.line(br.x, br.top + 2, br.x + arm, br.top + 2, draw::Black);
        canvas.line(br.x, br.bottom - 2, br.x + arm, br.bottom - 2, draw::Black);
        const double middle = (br.top + br.bottom) / 2;
        if (leftSide) {
            canvas.setCurrentX(br.x - 8 - canvas.textWidth(br.name));
            canvas.setCurrentY(middle - 2 * half);
            canvas.print(br.name);
            canvas.setCurrentX(br.x - 8 - canvas.textWidth(br.share));
            // Only x is set again here, so the share's row depends on where printing the name left
            // the current y.
            canvas.print(br.share);
        } else {
            canvas.setCurrentX(br.x + 8);
            canvas.setCurrentY(middle - half);
            canvas.print(br.name);
        }
    }
    for (const auto& t : picture.texts) {
        canvas.setCurrentX(t.centred ? t.x - canvas.textWidth(t.text) / 2 : t.x);
        // Centred texts below y 20 are prices and sit just above their line; the bar titles at y 8
        // and the captions are centred vertically on their y.
        canvas.setCurrentY(t.y - (t.centred && t.y > 20 ? 2 * half + 1 : half));
        canvas.print(t.text);
    }
}
