/*
 * Supplies the Holdwick section 3 details that QuarterEditorWindow asks for through its virtual
 * methods: page scale, heading, cell rules and column definitions. register_ hands a sheet for the
 * study to the base class. scalePage sets the Front... measures, in twips, from which the heading,
 * the rules and the columns are all derived, so it must run before them. Everything is laid out on
 * twelve equal columns across FrontPrintwidth.
 */
#include "frmHWKEdit.h"

#include "workspace/WorksheetPage.h"
#include "workspace/clsHWK.h"

#include "study/clsTRS.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/draw/Canvas.h"
#include "platform/draw/Fonts.h"
#include "platform/forms/PictureBox.h"

#include <QApplication>

#include "platform/runtime/Convert.h"

#include <QScrollBar>

#include <cmath>

using namespace worksheet_page;

namespace {
constexpr draw::Colour Blue = HoldwickEditorSheet::Blue;
constexpr int Tpp = draw::TwipsPerPixel;
const QString Title = QStringLiteral("3 CUMULATIVE EARNINGS AND CURRENT PRICE-EARNINGS RATIO COMPUTATIONS");

// The column headings' lines, each with its top as c + n x d / 2.
struct HeadingLine {
    const char* text;
    int halfSteps;
};
// Tops are in half line steps, so that a block of any number of lines sits evenly about the
// centre: one line starts at -1, two at -2, three at -3, four at -4. Columns 1 to 3 have their own
// headings; from 4 on, date, price and ratio repeat. Column 8 gives (8 - 4) % 3 = 1, a price.
std::vector<HeadingLine> headingOf(int column)
{
    switch (column) {
    case 1:
        return {{"3 Months", -2}, {"Ending", 0}};
    case 2:
        return {{"Earnings", -2}, {"per Share", 0}};
    case 3:
        return {{"Total", -4}, {"Earnings", -2}, {"for last", 0}, {"4 Quarters", 2}};
    default:
        break;
    }
    switch ((column - 4) % 3) {
    case 0:
        return {{"Date", -1}};
    case 1:
        return {{"Price", -1}};
    default:
        return {{"P/E Ratio", -3}, {"at Time", -1}, {"of Meeting", 1}};
    }
}
} // namespace

frmHWKEdit::frmHWKEdit(QWidget* parent) : QuarterEditorWindow(Title, 12465, 9705, parent) {}

void frmHWKEdit::register_(clsHWK& CallingHWK)
{
    if (!CallingHWK.trs)
        return;
    // A null company name becomes empty text instead of going to CStr.
    if (clsTRS* trs = CallingHWK.trs)
        setCompanyName(trs->getCompanyData(1).isNull() ? QString() : rt::CStr(trs->getCompanyData(1)));
    bind(std::make_unique<HoldwickEditorSheet>(CallingHWK.parentForm, *CallingHWK.trs));
}

void frmHWKEdit::registerWith(WorksheetPage& page)
{
    // A page of another type is ignored, and the editor keeps what it had.
    if (auto* sheet = dynamic_cast<clsHWK*>(&page))
        register_(*sheet);
}

void frmHWKEdit::mapRows()
{
    // Needs a bound sheet, as holdwick() is used here without a test.
    holdwick()->cells.SetRowOffset();
}

void frmHWKEdit::scalePage(double W, double S)
{
    FrontFontScale = static_cast<float>(W / clsHWK::FrontFontScaleFactor);
    // The usable width leaves out the vertical scroll bar and one more pixel.
    FrontPrintwidth = std::round(S - Vs1().sizeHint().width() * Tpp - Tpp);
    FrontPrintHeight = std::round(W * 11 / 8.5);
    // Moves the whole-page origin up so that the section's top, at fraction 0.4974619 of the page,
    // falls at about 0 in the picture. With W = 8500 the page height is 11000 and this is -5472.
    FrontCanvasTop = std::round(-0.4974619 * FrontPrintHeight);
}

void frmHWKEdit::drawHeading(draw::Canvas& c)
{
    const double pw = FrontPrintwidth;
    // Turns a fraction of the full page height into a position in the heading picture. With a
    // height of 11000, y(0.5441625) is about 514.
    auto y = [this](double f) { return f * FrontPrintHeight + FrontCanvasTop; };
    c.setBackColor(draw::White);
    c.cls();
    c.setForeColor(Blue);
    worksheet_page::setFont(c, QStringLiteral("Times New Roman"), 26.25, FrontFontScale, true);
    printAt(c, QStringLiteral("3"), 0, y(0.4974619));
    worksheet_page::setFont(c, QStringLiteral("Times New Roman"), 9.75, FrontFontScale, true);
    // The leading "3 " is cut off because the digit has just been printed by itself in larger
    // type.
    printAt(c, Title.mid(2), 0.02890933 * pw, y(0.515736));
    c.setDrawWidth(2);
    c.line(0, y(0.5441625), pw, y(0.5441625), Blue);
    c.setDrawWidth(1);
    const double bottom = std::floor(y(0.6101523));
    for (int k = 0; k <= 12; ++k)
        c.line(k * pw / 12, y(0.5441625), k * pw / 12, bottom, Blue);
    c.line(0, y(0.5664974), pw, y(0.5664974), Blue);
    // Drawn one pixel above the bottom, so that the line stays inside the heading.
    c.line(0, bottom - Tpp, pw, bottom - Tpp, Blue);
    for (int k = 1; k <= 12; ++k)
        printCentred(c, QString::number(k), (k - 0.5) * pw / 12, y(0.5441625));
    worksheet_page::setFont(c, QStringLiteral("Arial"), 7.5, FrontFontScale);
    const double centre = std::round(y(0.5857487));
    // The distance between two heading lines. With a height of 11000, centre is 971 and d is 106,
    // so "Total" starts at 971 - 4 x 106 / 2 = 759 and "4 Quarters" at 1077.
    const double d = std::round(0.00962565 * FrontPrintHeight);
    for (int k = 1; k <= 12; ++k) {
        for (const HeadingLine& line : headingOf(k))
            printCentred(c, QString::fromLatin1(line.text), (k - 0.5) * pw / 12, centre + line.halfSteps * d / 2);
    }
}

void frmHWKEdit::ruleCells(draw::Canvas& c, double rowPitch)
{
    const double pw = FrontPrintwidth;
    const double h = c.scaleHeight();
    c.setForeColor(Blue);
    for (int k = 0; k <= 12; ++k)
        c.line(k * pw / 12, 0, k * pw / 12, h, Blue);
    // Six years of four quarters make 24 rows and so 25 lines; every fourth line is thicker and
    // marks off a year.
    for (int r = 0; r <= 24; ++r) {
        c.setDrawWidth(r % 4 == 0 ? 2 : 1);
        c.line(0, r * rowPitch, pw, r * rowPitch, Blue);
    }
    c.setDrawWidth(1);
}

void frmHWKEdit::defineColumns(clsDataGrid& grid)
{
    static const char* const formats[12] = {"mm/yy",     "#,##0.00", "##,##0.00",  "mm/yy",    "#,##0.00",
                                            "##,##0.0",  "mm/yy",    "###,##0.00", "###,##0.0", "mm/yy",
                                            "##,##0.00", "##,##0.0"};
    // Cut down to whole pixels. At 15 twips per pixel, a print width of 9100 gives 758, which
    // becomes 750. The left edges below come from the full print width instead, so the loss does
    // not add up and the cells stay on the ruled lines.
    const double width = std::floor(std::round(FrontPrintwidth / 12) / Tpp) * Tpp;
    for (int k = 1; k <= 12; ++k) {
        const bool typed = HoldwickEditorCells::editable(k);
        // True for columns 1, 4, 7 and 10, the same ones that have the "mm/yy" format.
        const bool date = (k - 1) % 3 == 0 && k != 2;
        grid.SetFldDef(static_cast<std::int16_t>(k), static_cast<std::int16_t>(width), QString::fromLatin1(formats[k - 1]),
                       static_cast<std::int16_t>(std::round((k - 1) * FrontPrintwidth / 12)),
                       rt::Variant(static_cast<std::int16_t>(k)), static_cast<std::int16_t>(typed ? 1 : 0),
                       static_cast<std::int16_t>(typed ? HoldwickEditorCells::Rows : 0),
                       static_cast<std::int16_t>(date ? 2 : 1));
    }
}

QString frmHWKEdit::captionSuffix() const
{
    return QStringLiteral(" -") + Title;
}

void frmHWKEdit::PutDataIntoSect3()
{
    // Nothing to print until register_ has bound a sheet.
    if (!holdwick())
        return;
    holdwick()->PutDataIntoSect3(FrontPrintwidth / 12, rowPitch());
    PicData().update();
}

void frmHWKEdit::tabbedTo(const clsDataGrid::Cell& cell)
{
    if (cell.col == 2)
        beep();
}

void frmHWKEdit::beep()
{
    QApplication::beep();
}

void frmHWKEdit::resizeEvent(QResizeEvent* event)
{
    PaintFormBackground(*this);
    QuarterEditorWindow::resizeEvent(event);
    gbp().refresh();
}
