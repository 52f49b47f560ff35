#pragma once

#include "clsROVACompany.h"

#include <QString>

#include <vector>

class clsRova;
namespace draw {
class Canvas;
}

// The plain-text summary of a Rova window's companies: six heading lines (title and
// date, portfolio name, rule, two heading rows, rule), then one line a company in the
// list's order, columns parted by tabs, every line ending in CR LF.
QString RovaSummaryText(const RovaCompanies& companies, const QString& portName);

// The size of Courier New at which 130 blanks fit the width (canvas units), in steps
// of 0.5 from the canvas's present size and not below 5; the canvas keeps that font.
float FitSummaryFont(draw::Canvas& canvas, double innerWidth);

// A tab on the printed summary reaches the next multiple of this many characters.
constexpr int SummaryTabWidth = 8;
// The six heading lines, or a company line below them.
enum class SummaryLine { Heading, Company };
// Tabs as the blanks up to the next tab stop; on a company line an empty ticker, name
// or date still takes the width its format gives it, so each figure stays under its
// heading.
QString ExpandSummaryTabs(const QString& line, SummaryLine kind);
// The columns (in characters) where the fields of a company line after the first start
// as ExpandSummaryTabs places them: the tab stops of the company lines in a text box.
std::vector<int> SummaryCompanyTabStops();

// The text and a line end, in Windows-1252 with CR LF line ends; false when the file
// cannot be written (an existing file is then left as it was).
bool WriteRovaSummary(const QString& path, const QString& text, QString* reason = nullptr);
// File "Save" of the summary: asks for the file (asking again before it replaces one),
// writes it and says so when it cannot. False when nothing was written.
bool ExportRovaSummary(const QString& text);

// Prints the text landscape on the printer canvas, which the caller has started as one
// document and finishes afterwards: the summary's registration gets its font scale and
// the [Global] margins (the bottom a quarter inch more), the pages are printed and the
// registration lets the printer go. A registration the page cannot hold (rt::Error)
// reaches the caller.
void PrintRovaSummary(clsRova& rova, const QString& text, draw::Canvas& printer);
