#pragma once

#include "RovaPageFrame.h"

#include "platform/runtime/Variant.h"
#include "study/LandingZone.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class clsROVACompany;

// Text placement and cell values shared by the Rova report pages.
namespace rovapage {

extern const QString TimesNewRoman;
extern const QString ArialNarrow;

void SetFont(draw::Canvas& canvas, const QString& name, double points, const Frame& frame, bool bold = false,
             bool italic = false);
void PrintAt(draw::Canvas& canvas, double x, double y, const QString& text);
void PrintCentred(draw::Canvas& canvas, double centre, double y, const QString& text);
void PrintRightAligned(draw::Canvas& canvas, double right, double y, const QString& text);

// A report's column boundaries in canvas units.
struct ColumnGeometry {
    const Frame& frame;
    const std::vector<double>& bounds;

    double boundary(int j) const { return frame.x(bounds[static_cast<std::size_t>(j)]); }
    // A position inside column j, as a fraction of its width.
    double at(int j, double fraction) const { return boundary(j) + fraction * (boundary(j + 1) - boundary(j)); }
    double centre(int j) const { return at(j, 0.5); }
};

// The zone over boundaries from to to, between two heights, in whole canvas units.
void SetZone(LandingZone& zone, const ColumnGeometry& columns, int from, int to, double top, double bottom);

// "VELDRIN" and, on the next text line, the report's title.
void DrawReportTitle(draw::Canvas& canvas, const Frame& frame, const QString& title);

// Page, portfolio and "Prepared using", one text line of height lineHeight apart from top
// down, each ending at right.
void PrintPageLines(draw::Canvas& canvas, double right, double top, double lineHeight, int page, int pages,
                    const QString& portName);

// Page, portfolio, "Prepared using" and date, each ending at x 0.985, in the body font
// (Arial Narrow 9.5), which the canvas keeps for the rows.
void PrintPageHeading(draw::Canvas& canvas, const Frame& frame, int page, int pages, const QString& portName);

bool IsSet(const rt::Variant& value);
// A zero base figure: a change against it means nothing.
bool IsZero(const rt::Variant& value);
// A change with its "%"; an unset change stays an empty cell.
QString Percent(const rt::Variant& value, const char* pattern);
bool Below(const rt::Variant& value, const rt::Variant& limit);

// The upside-downside text as a number; a trailing sign is the number's sign.
std::optional<double> RatioValue(QString text);

// "SELL" for a resolution of 1, "HOLD" for 2, nothing for any other value or Null.
QString ActionText(const rt::Variant& resolution);

} // namespace rovapage
