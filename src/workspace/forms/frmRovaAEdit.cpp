/*
 * Lays out and paints the quarterly editor as an enlarged cut-out of a worksheet page. Positions
 * across and down are kept as fractions of the whole page; scalePage turns the window's measures
 * into a page width, a page height and a top offset, and the heading, the cell rules and the grid
 * columns are all computed from those. scalePage therefore has to run before any of them.
 * Registering a page binds a new editor sheet over its study, which the row mapping and the column
 * definitions then reach through rova().
 */
#include "frmRovaAEdit.h"

#include "workspace/WorksheetPage.h"
#include "workspace/clsRovaa.h"

#include "study/clsTRS.h"

#include "platform/draw/Canvas.h"
#include "platform/draw/Fonts.h"

#include <QPlainTextEdit>
#include <QStringList>

#include <algorithm>
#include <array>
#include "platform/runtime/Convert.h"

#include <QScrollBar>

#include <cmath>

using namespace worksheet_page;

namespace {
constexpr int Tpp = draw::TwipsPerPixel;
// Vertical rules as fractions of the page width, left to right. The last one is the right edge of
// the part shown and recurs as a literal in scalePage, so the two must change together.
constexpr std::array<double, 11> Rules = {0,         0.05593945, 0.08766042, 0.1156301, 0.1753866, 0.2313261,
                                          0.2910168, 0.3507075,  0.4067127,  0.4664034, 0.5241856};
// Horizontal lines as fractions of the page height. The first and last recur as literals in
// scalePage and the fourth in bodyTopFraction; a change here has to be made there too.
constexpr std::array<double, 5> Lines = {0.09146653, 0.1204224, 0.1518481, 0.1784194, 0.9654233};
// The rule at each key's left edge; key 9 ends on rule 10.
constexpr std::array<int, 10> KeyEdges = {0, 1, 3, 4, 5, 6, 7, 8, 9, 10};
} // namespace

frmRovaAEdit::frmRovaAEdit(QWidget* parent) : QuarterEditorWindow(QStringLiteral("Edit Quarterly Data"), 11145, 7740, parent)
{
    // Closing must leave the object alive for whoever holds it.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void frmRovaAEdit::register_(clsRovaa& CallingRova)
{
    // A page without a study leaves the editor's name and sheet as they were.
    if (!CallingRova.trs)
        return;
    clsTRS& trs = *CallingRova.trs;
    setCompanyName(trs.getCompanyData(1).isNull() ? QString() : rt::CStr(trs.getCompanyData(1)));
    bind(std::make_unique<RovaAEditorSheet>(CallingRova.parentForm, trs));
}

void frmRovaAEdit::registerWith(WorksheetPage& page)
{
    // Pages of another type are ignored without a message.
    if (auto* sheet = dynamic_cast<clsRovaa*>(&page))
        register_(*sheet);
}

void frmRovaAEdit::mapRows()
{
    rova()->cells.SetRowOffset();
}

void frmRovaAEdit::scalePage(double W, double S)
{
    FrontFontScale = static_cast<float>(W / clsRovaa::FontScaleFactor / 0.5241856);
    // The space left beside the scroll bar, less one pixel, has to hold only the shown fraction of
    // the page, so dividing by it gives the whole page's width: 5242 twips free make a page of
    // 10000, whose last rule falls at 5242 again.
    FrontPrintwidth = std::round(std::round(S - Vs1().sizeHint().width() * Tpp - Tpp) / 0.5241856);
    // The height keeps the proportion 11 to 8.5: W = 8500 gives 11000, and 11000 / 0.9654233
    // rounds to 11394.
    FrontPrintHeight = std::round(std::round(W * 11 / 8.5) / 0.9654233);
    // Shifts the page up so that its first line lands at the top of the canvas; for a height of
    // 11394 the offset is -1042. It needs the height computed just above.
    FrontCanvasTop = std::round(-0.09146653 * FrontPrintHeight);
}

// The last column's heading, three words on three lines, fills its cell almost to the
// line above it at the window's size; at the screen's whole-pixel text heights it would
// cut through that line. The three lines are centred in the cell instead, and where they
// still do not fit with a pixel to spare round them the font steps down until they do.
void frmRovaAEdit::printTaxHeading(draw::Canvas& c, double left, double right, double top, double bottom) const
{
    static const QStringList words{QStringLiteral("INCOME"), QStringLiteral("TAX"), QStringLiteral("DOLLARS")};
    constexpr float Step = 0.25F;
    // One pixel is kept free on either side, and likewise above and below.
    const double width = right - left - 2 * Tpp;
    const double height = bottom - top - 2 * Tpp;
    const auto widest = [&] {
        double w = 0;
        for (const QString& word : words)
            w = std::max(w, c.textWidth(word));
        return w;
    };
    // Both measures are taken anew at each step because they depend on the current font. The floor
    // of 1 point ends the loop even in a cell too small for the words.
    while (c.fontSize() > 1 && (widest() > width || 3 * c.textHeight(QStringLiteral("M")) > height))
        c.setFontSize(std::max(1.0F, c.fontSize() - Step));
    const double line = c.textHeight(QStringLiteral("M"));
    // Half of the three lines goes above the middle: in a cell from 0 to 600 with lines of 150 the
    // words start at 75, 225 and 375.
    double y = (top + bottom) / 2 - 1.5 * line;
    for (const QString& word : words) {
        printCentred(c, word, (left + right) / 2, y);
        y += line;
    }
}

void frmRovaAEdit::drawHeading(draw::Canvas& c)
{
    const double pw = FrontPrintwidth;
    auto x = [pw](int rule) { return Rules[static_cast<std::size_t>(rule)] * pw; };
    auto y = [this](int line) { return Lines[static_cast<std::size_t>(line)] * FrontPrintHeight + FrontCanvasTop; };
    c.setBackColor(draw::Rgb(255, 255, 192));
    c.cls();
    c.setForeColor(draw::Black);
    for (int rule = 0; rule <= 10; ++rule) {
        // Rule 2 is not drawn; it only marks where the "$" caption is centred.
        if (rule == 2)
            continue;
        // The outer rules start at the top, those between the groups (1, 4, 7, 9) under the title,
        // and the ones that split a group (3, 5, 6, 8) under the group names.
        const int from = rule == 0 || rule == 10 ? 0 : (rule == 1 || rule == 4 || rule == 7 || rule == 9) ? 1 : 2;
        c.setDrawWidth(rule == 10 ? 2 : 1);
        c.line(x(rule), y(from), x(rule), y(3));
    }
    c.setDrawWidth(1);
    for (int line : {0, 1, 3})
        c.line(x(0), y(line), x(10), y(line));
    c.line(x(1), y(2), x(9), y(2));
    // Measuring also leaves the 12-point font set, and the title below is printed in it.
    const double mHeight = [&] {
        worksheet_page::setFont(c, QStringLiteral("Arial"), 12, FrontFontScale);
        return c.textHeight(QStringLiteral("M"));
    }();
    printCentred(c, QStringLiteral("QUARTERLY DATA"), (x(0) + x(10)) / 2, (y(0) + y(1) - mHeight) / 2);
    worksheet_page::setFont(c, QStringLiteral("Arial"), 9, FrontFontScale);
    const double h9 = c.textHeight(QStringLiteral("M"));
    printCentred(c, QStringLiteral("PERIOD"), (x(0) + x(1)) / 2, (y(1) + y(3) - h9) / 2);
    const double middle = (y(1) + y(2) - h9) / 2;
    printCentred(c, QStringLiteral("EPS"), x(3), middle);
    printCentred(c, QStringLiteral("PRE-TAX PROFIT"), (x(4) + x(7)) / 2, middle);
    printCentred(c, QStringLiteral("SALES"), x(8), middle);
    printTaxHeading(c, x(9), x(10), y(1), y(3));
    // printTaxHeading may have stepped the font down, so it is set afresh here.
    worksheet_page::setFont(c, QStringLiteral("Arial"), 6.5, FrontFontScale);
    const double bottom = (y(2) + y(3) - c.textHeight(QStringLiteral("M"))) / 2;
    printCentred(c, QStringLiteral("$"), x(2), bottom);
    // The six captions fill the columns from rule 3 to rule 9, one each.
    int rule = 3;
    for (const char* text : {"% CHANGE", "$ MIL", "% SALES", "% CHANGE", "$ MIL", "% CHANGE"}) {
        printCentred(c, QString::fromLatin1(text), (x(rule) + x(rule + 1)) / 2, bottom);
        ++rule;
    }
}

void frmRovaAEdit::ruleCells(draw::Canvas& c, double rowPitch)
{
    const double pw = FrontPrintwidth;
    const double h = c.scaleHeight();
    c.setForeColor(draw::Black);
    for (int rule = 0; rule <= 10; ++rule) {
        if (rule != 2)
            c.line(Rules[static_cast<std::size_t>(rule)] * pw, 0, Rules[static_cast<std::size_t>(rule)] * pw, h);
    }
    // 37 lines bound the 36 quarters of nine years; every fourth is thick and so parts the years.
    for (int r = 0; r <= 36; ++r) {
        c.setDrawWidth(r % 4 == 0 ? 2 : 1);
        c.line(0, r * rowPitch, Rules[10] * pw, r * rowPitch);
    }
    c.setDrawWidth(1);
}

void frmRovaAEdit::defineColumns(clsDataGrid& grid)
{
    static const char* const formats[9] = {"mm/yy",    "###,##0.00", "###,##0.0", "###,##0.00", "###,##0.0",
                                           "###,##0.0", "##,##0.0",  "###,##0.0", "###,##0.0"};
    static const int aligns[9] = {2, 1, 2, 1, 2, 2, 1, 2, 1};
    const int lastRow = rova()->cells.LastEditRow();
    for (int k = 1; k <= 9; ++k) {
        const double left = Rules[static_cast<std::size_t>(KeyEdges[static_cast<std::size_t>(k - 1)])] * FrontPrintwidth;
        // A key may span more than one rule: key 2 runs from rule 1 to rule 3, over the undrawn
        // rule 2.
        double width = Rules[static_cast<std::size_t>(KeyEdges[static_cast<std::size_t>(k)])] * FrontPrintwidth - left;
        const bool typed = RovaAEditorCells::editable(k);
        // Typed columns are cut to whole pixels and so never exceed their cell: at 15 twips a
        // pixel, 1000 becomes 990.
        width = typed ? std::floor(width / Tpp) * Tpp : std::round(width);
        // Typed columns are given rows 1 to lastRow, the others 0 and 0. Widths and offsets are
        // twips in 16 bits, so they must stay below 32768.
        grid.SetFldDef(static_cast<std::int16_t>(k), static_cast<std::int16_t>(width), QString::fromLatin1(formats[k - 1]),
                       static_cast<std::int16_t>(std::round(left)), rt::Variant(static_cast<std::int16_t>(k)),
                       static_cast<std::int16_t>(typed ? 1 : 0), static_cast<std::int16_t>(typed ? lastRow : 0),
                       static_cast<std::int16_t>(aligns[k - 1]));
    }
}

void frmRovaAEdit::activated()
{
    txtentry().setFocus();
}
