/*
 * Places text on a report canvas and turns record values into what a cell shows. The printing
 * helpers end in PrintAt, and those that centre or right-align first measure the text in the
 * canvas's present font, so SetFont has to come before them. The value helpers keep Null, Empty
 * and zero apart, which decides whether a cell shows a figure, a marker or nothing.
 */
#include "RovaReportText.h"

#include "platform/draw/Canvas.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Format.h"

#include <cmath>

namespace rovapage {

const QString TimesNewRoman = QStringLiteral("Times New Roman");
const QString ArialNarrow = QStringLiteral("Arial Narrow");

// Sets all four font properties, so nothing of the font used before carries over. With a font
// scale of 1.5, 9.5 points become 14, as the frame cuts 14.25 down.
void SetFont(draw::Canvas& canvas, const QString& name, double points, const Frame& frame, bool bold, bool italic)
{
    canvas.setFontName(name);
    canvas.setFontSize(frame.fontSize(points));
    canvas.setFontBold(bold);
    canvas.setFontItalic(italic);
}

void PrintAt(draw::Canvas& canvas, double x, double y, const QString& text)
{
    canvas.setCurrentX(x);
    canvas.setCurrentY(y);
    canvas.printInline(text);
}

void PrintCentred(draw::Canvas& canvas, double centre, double y, const QString& text)
{
    PrintAt(canvas, centre - canvas.textWidth(text) / 2, y, text);
}

void PrintRightAligned(draw::Canvas& canvas, double right, double y, const QString& text)
{
    PrintAt(canvas, right - canvas.textWidth(text), y, text);
}

void SetZone(LandingZone& zone, const ColumnGeometry& columns, int from, int to, double top, double bottom)
{
    // Rounds down, so 120.9 becomes 120 and -0.5 becomes -1. The result is cast to 16 bits:
    // coordinates must stay within -32768 to 32767.
    const auto whole = [](double units) { return static_cast<std::int16_t>(std::floor(units)); };
    zone.x1 = whole(columns.boundary(from));
    zone.x2 = whole(columns.boundary(to));
    zone.y1 = whole(top);
    zone.y2 = whole(bottom);
}

void DrawReportTitle(draw::Canvas& canvas, const Frame& frame, const QString& title)
{
    canvas.setFontTransparent(true);
    canvas.setForeColor(draw::Black);
    const double x = frame.x(0.01);
    SetFont(canvas, TimesNewRoman, 25, frame, true, true);
    canvas.setCurrentX(x);
    canvas.setCurrentY(frame.y(0.005070137));
    canvas.print(QStringLiteral("VELDRIN"));
    SetFont(canvas, TimesNewRoman, 18, frame, true, true);
    canvas.setCurrentX(x);
    // Only x is set again: print has already moved the canvas to the next text line.
    canvas.printInline(title);
}

void PrintPageLines(draw::Canvas& canvas, double right, double top, double lineHeight, int page, int pages,
                    const QString& portName)
{
    // The font is the caller's, and lineHeight should be measured in that same font.
    PrintRightAligned(canvas, right, top, QStringLiteral("Page: %1 of %2").arg(page).arg(pages));
    PrintRightAligned(canvas, right, top + lineHeight, QStringLiteral("Portfolio: ") + portName);
    PrintRightAligned(canvas, right, top + 2 * lineHeight, QStringLiteral("Prepared using The Veldrin"));
}

void PrintPageHeading(draw::Canvas& canvas, const Frame& frame, int page, int pages, const QString& portName)
{
    canvas.setFontTransparent(true);
    canvas.setForeColor(draw::Black);
    SetFont(canvas, ArialNarrow, 9.5, frame);
    // Measured after the font is set, since the spacing of all four lines comes from it.
    const double t = canvas.textHeight(QStringLiteral("M"));
    const double right = frame.x(0.985);
    PrintPageLines(canvas, right, frame.top, t, page, pages, portName);
    PrintRightAligned(canvas, right, frame.top + 3 * t,
                      QStringLiteral("Date: ") + rt::Format(rt::Variant(rt::Today()), QStringLiteral("mm/dd/yyyy")));
}

bool IsSet(const rt::Variant& value)
{
    return !value.isNull() && !value.isEmpty();
}

bool IsZero(const rt::Variant& value)
{
    // Empty counts as zero but Null does not, so a Null base is not reported as a zero one.
    return !value.isNull() && (value.isEmpty() || value.toDouble() == 0.0);
}

QString Percent(const rt::Variant& value, const char* pattern)
{
    const QString text = rt::Format(value, QString::fromLatin1(pattern));
    return text.isEmpty() ? text : text + QStringLiteral("%");
}

bool Below(const rt::Variant& value, const rt::Variant& limit)
{
    // False when either side is unset, and for equal values: 4.9 is below 5, 5 is not.
    return IsSet(value) && IsSet(limit) && value.toDouble() < limit.toDouble();
}

std::optional<double> RatioValue(QString text)
{
    text = text.trimmed();
    double sign = 1;
    // "3.5-" gives -3.5 and "3.5+" gives 3.5. Text that is no number once the sign is cut, such as
    // an empty one, gives no value.
    if (text.endsWith(QLatin1Char('+')) || text.endsWith(QLatin1Char('-'))) {
        sign = text.endsWith(QLatin1Char('-')) ? -1 : 1;
        text.chop(1);
    }
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return sign * value;
}

QString ActionText(const rt::Variant& resolution)
{
    if (!IsSet(resolution) || !resolution.isNumber())
        return {};
    const double value = resolution.toDouble();
    if (value == 1)
        return QStringLiteral("SELL");
    if (value == 2)
        return QStringLiteral("HOLD");
    return {};
}

} // namespace rovapage
