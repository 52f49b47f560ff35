/*
 * Prints a record's entries and worked-out figures at fixed places over a page form.
 * DrawFrontValues and DrawBackValues first have the figures computed, then pass one ValuePainter
 * through the section routines, which hold their places as fractions of the page. The painter
 * turns those into canvas coordinates and sets the current position before it prints. Font
 * settings live on the shared canvas, so the order matters: tick() switches to Arial, and
 * figureFont() must run again before more figures are printed.
 */
#include "QuennetValues.h"

#include "frame/DateProcedures.h"

#include "study/clsQNTData.h"

#include "platform/draw/Canvas.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Format.h"

#include <algorithm>
#include <cmath>

namespace checklist {

namespace {

// A place on the page as fractions of its width and height.
struct Place {
    double fx;
    double fy;
};

// Where a value stands against its place.
enum class Align { Start, Right, Centre };

class ValuePainter {
public:
    // The canvas is held by reference and must outlive the painter; the page rectangle is copied.
    ValuePainter(draw::Canvas& canvas, const PageRect& page) : m_canvas(canvas), m_page(page) {}

    // The figures' type: Courier New at the whole points of 8 times the page's scale.
    void figureFont(bool bold = false)
    {
        m_canvas.setFontName(QStringLiteral("Courier New"));
        // Rounds down, so a scale of 1.3 gives 10.4 and then 10 points.
        m_canvas.setFontSize(static_cast<float>(std::floor(8 * m_page.fontScale)));
        m_canvas.setFontBold(bold);
        m_canvas.setFontItalic(false);
    }

    void text(const QString& value, Place at, Align align = Align::Start)
    {
        textAt(value, x(at.fx), y(at.fy), align);
    }

    // Takes canvas coordinates, not fractions. The width is measured in the font now set, so the
    // font must be chosen before the call; atX is the left edge, the right edge or the middle of
    // the text as align says.
    void textAt(const QString& value, double atX, double atY, Align align)
    {
        if (align == Align::Right)
            atX -= m_canvas.textWidth(value);
        else if (align == Align::Centre)
            atX -= m_canvas.textWidth(value) / 2;
        m_canvas.setCurrentX(atX);
        m_canvas.setCurrentY(atY);
        m_canvas.printInline(value);
    }

    // The tick of the answers, drawn as a shape in the cell of a 12-point character.
    void tick(Place at)
    {
        // Leaves the canvas in this font; only the line width is put back at the end.
        m_canvas.setFontName(QStringLiteral("Arial"));
        m_canvas.setFontSize(static_cast<float>(12 * m_page.fontScale));
        m_canvas.setFontBold(false);
        const double w = m_canvas.textWidth(QStringLiteral("M"));
        const double h = m_canvas.textHeight(QStringLiteral("M"));
        const double left = x(at.fx);
        const double top = y(at.fy);
        const int saved = m_canvas.drawWidth();
        // A tenth of the character's height, turned from twips to pixels: a height of 240 at 15
        // twips a pixel gives 1.6, rounded to 2. The least is 1, so a small page still gets a
        // stroke.
        const double pixels = h / 10 / m_canvas.twipsPerPixelY();
        m_canvas.setDrawWidth(std::max(1, static_cast<int>(std::lround(pixels))));
        m_canvas.line(left + 0.15 * w, top + 0.55 * h, left + 0.4 * w, top + 0.8 * h);
        m_canvas.line(left + 0.4 * w, top + 0.8 * h, left + 0.9 * w, top + 0.25 * h);
        m_canvas.setDrawWidth(saved);
    }

    double x(double fraction) const { return m_page.x(fraction); }
    double y(double fraction) const { return m_page.y(fraction); }
    draw::Canvas& canvas() { return m_canvas; }
    const PageRect& page() const { return m_page; }

private:
    draw::Canvas& m_canvas;
    PageRect m_page;
};

QString formatted(double value, const char* pattern)
{
    return rt::Format(rt::Variant(value), QString::fromLatin1(pattern));
}

// ---- front page ----

struct BlockPlaces {
    // Line n stands at index n - 1. Each place is the right edge of its number, as the block
    // prints right-aligned.
    Place lines[10]; // (1) to (10)
    Place rate;
    const char* figures; // the format of lines (1) to (9)
    const char* percent; // the format of line (10)
};

constexpr BlockPlaces SalesPlaces{{{.7046632, .2142191},
                                   {.7046632, .2394081},
                                   {.7046632, .264597},
                                   {.9533679, .2847481},
                                   {.7046632, .3124559},
                                   {.7046632, .332607},
                                   {.7046632, .357796},
                                   {.9568221, .380466},
                                   {.9568221, .4056549},
                                   {.9568221, .4308438}},
                                  {.9637306, .5013728},
                                  "#.00",
                                  "#.0"};

constexpr BlockPlaces EpsPlaces{{{.7046632, .6021285},
                                 {.7046632, .6273174},
                                 {.7046632, .6525063},
                                 {.9533679, .6726574},
                                 {.7046632, .7003652},
                                 {.7046632, .7205164},
                                 {.7046632, .7457053},
                                 {.9568221, .7683753},
                                 {.9568221, .7935642},
                                 {.9568221, .8187532}},
                                {.9568221, .8817254},
                                "##.00",
                                "##.00"};

void drawPair(ValuePainter& p, const PairFigures& pair, const BlockPlaces& places, int firstLine)
{
    const auto line = [&](int n, double value) {
        p.text(formatted(value, places.figures), places.lines[n - 1], Align::Right);
    };
    if (pair.firstEntered)
        line(firstLine, pair.first);
    if (pair.secondEntered)
        line(firstLine + 1, pair.second);
    // A pair that is not complete shows its entries alone, without a sum or an average.
    if (pair.complete()) {
        line(firstLine + 2, pair.sum);
        line(firstLine + 3, pair.average);
    }
}

void drawBlock(ValuePainter& p, const BlockFigures& block, const BlockPlaces& places)
{
    drawPair(p, block.recent, places, 1);
    drawPair(p, block.older, places, 5);
    if (block.hasIncrease)
        p.text(formatted(block.increase, places.figures), places.lines[8], Align::Right);
    if (block.hasPercent)
        p.text(formatted(block.percent, places.percent), places.lines[9], Align::Right);
    if (block.hasRate)
        p.text(formatted(block.rate, "#.0"), places.rate, Align::Right);
}

void drawIdentity(ValuePainter& p, const clsQNTData& record)
{
    p.text(record.Company, {.6252159, .01774559});
    p.text(record.Preparedby, {.6390328, .04041562});
    p.text(ShownDate(record.dateofstudy, QStringLiteral("mm/dd/yyyy")), {.5941278, .06560453});
    p.text(record.ticker, {.9, .08});
}

// The reason in at most three lines: the first beside its caption, two more below.
void drawReason(ValuePainter& p, const QString& reason)
{
    // Line breaks of the reason would restart a line at the page's edge; the lines are
    // cut by width alone.
    QString rest = reason;
    // The pair goes first: taken singly, its two characters would leave two spaces in place of
    // one.
    rest.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\r'), QLatin1Char(' '));
    rest.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (rest.isEmpty())
        return;
    draw::Canvas& canvas = p.canvas();
    const auto measure = [&canvas](const QString& t) { return canvas.textWidth(t); };
    const double W = p.page().W;
    const struct {
        double width;
        Place at;
    } lines[] = {
        {.2625216, {.7184801, .9094332}}, {.925734, {.0552677, .9295844}}, {.925734, {.0552677, .9497355}}};
    for (const auto& line : lines) {
        if (rest.isEmpty())
            return;
        p.text(SplitLine(rest, std::nearbyint(line.width * W), measure), line.at);
    }
}

// ---- back page ----

struct TickPlace {
    int answer;
    Place at;
};

// The reasons are independent flags, so several can be ticked; the growth outlook is one number
// from 1 to 3, and another value ticks nothing. Once anything is ticked, the canvas is left in the
// tick's font.
void drawReasonTicks(ValuePainter& p, const clsQNTData& record)
{
    constexpr Place reasons[] = {
        {.4, .036},           {.5, .054},           {.74789915, .07041975}, {.35462185, .0877037},
        {.4857143, .1074568}, {.31764705, .1247407}};
    for (int i = 0; i < 6; ++i)
        if (record.PastGrowth(i))
            p.tick(reasons[i]);
    constexpr TickPlace growth[] = {
        {1, {.2739496, .1691852}}, {2, {.38487395, .1691852}}, {3, {.62184875, .1691852}}};
    for (const TickPlace& t : growth)
        if (record.optGrowthFactors == t.answer)
            p.tick(t.at);
}

// The five-year table: six equal columns, each text centred in its column and standing
// on its row's line.
void drawTable(ValuePainter& p, const BackFigures& back)
{
    constexpr double L = .08067227;
    constexpr double R = .9630252;
    constexpr double T = .3061728;
    constexpr double B = .4222222;
    // Column 1 is centred at .0807 + .5 * .1471 = .1542, and row 1 stands on .3062 + .0232 =
    // .3294.
    constexpr double d = (R - L) / 6;
    constexpr double f = (B - T) / 5;
    draw::Canvas& canvas = p.canvas();
    for (int row = 1; row <= BackFigures::Rows; ++row) {
        for (int column = 1; column <= BackFigures::Columns; ++column) {
            const QString& cell =
                back.cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
            if (cell.isEmpty())
                continue;
            // Text is placed by its top, so its height is taken off to set its foot on the line.
            const double bottom = p.y(T + row * f);
            p.textAt(cell, p.x(L + (column - 0.5) * d), bottom - canvas.textHeight(cell), Align::Centre);
        }
    }
}

void drawAnalysis(ValuePainter& p, const clsQNTData& record, const BackFigures& back)
{
    p.text(formatted(record.Currentprice, "##.00"), {.25, .235}, Align::Centre);
    p.text(formatted(record.CurrentEPS, "##.00"), {.555, .235}, Align::Centre);
    drawTable(p, back);
    p.text(back.averagePE, {.8184874, .478}, Align::Centre);
    p.text(back.priceWord, {.28907565, .503}, Align::Centre);
    // An empty percentage skips the sign as well, which would otherwise stand alone.
    if (!back.pricePercent.isEmpty()) {
        // Centred by the number alone; the sign follows it.
        const double at = p.x(.27058825) - p.canvas().textWidth(back.pricePercent) / 2;
        p.textAt(back.pricePercent + QLatin1Char('%'), at, p.y(.5380864), Align::Start);
    }
    p.text(back.compareWord, {.8117647, .5701852}, Align::Centre);
    p.text(QString::number(back.yearsAtPrice), {.5016807, .6022839}, Align::Centre);
    p.text(back.soldWord, {.44033615, .619}, Align::Centre);
    p.text(back.ratioWord, {.72605045, .619}, Align::Centre);
    p.text(back.presentPE, {.41008405, .655}, Align::Centre);
}

void drawRatioTicks(ValuePainter& p, const clsQNTData& record)
{
    constexpr TickPlace ratio[] = {{1, {.22633055, .689}}, {2, {.22633055, .7075}}, {3, {.22633055, .726}}};
    for (const TickPlace& t : ratio)
        if (record.optSellRatio == t.answer)
            p.tick(t.at);
    if (record.optExpected == 1)
        p.tick({.6975, .746});
}

void drawConclusions(ValuePainter& p, const BackFigures& back)
{
    p.text(back.estHighPE, {.62352945, .7603087}, Align::Centre);
    p.text(back.estLowPE, {.7462185, .7603087}, Align::Centre);
    p.text(back.salesObjective, {.44201685, .8146296}, Align::Centre);
    p.text(back.epsObjective, {.5226891, .8442592}, Align::Centre);
    p.text(back.conclusion, {.7260504, .8714198}, Align::Centre);
    p.text(back.priceConclusion, {.51680675, .9059877}, Align::Centre);
}

void drawFooter(ValuePainter& p, const clsQNTData& record)
{
    // Read once, so the date and the time printed belong to the same moment even around midnight.
    const rt::Variant now(rt::Now());
    p.figureFont(true);
    // Height 1 is the page's foot and text hangs down from its place, so the footer stands just
    // below the page rectangle.
    p.text(QStringLiteral("Printed: ") + rt::Format(now, QStringLiteral("mm/dd/yy")) + QLatin1Char(' ') +
               rt::Format(now, QStringLiteral("Medium Time")) + QStringLiteral(" Prepared by: ") +
               record.Preparedby + QStringLiteral("  Using The Veldrin"),
           {.5, 1}, Align::Centre);
    // Bold stays set on the canvas until changed, so it is cleared for whatever prints next.
    p.canvas().setFontBold(false);
}

} // namespace

FrontFigures DrawFrontValues(draw::Canvas& target, const PageRect& page, clsQNTData& record,
                             const FrontEntries& entries)
{
    // Runs before any drawing, so that the values printed below belong to the entries as they
    // stand now.
    const FrontFigures figures = ComputeFrontFigures(record, entries);
    ValuePainter p(target, page);
    p.figureFont();
    drawIdentity(p, record);
    drawBlock(p, figures.sales, SalesPlaces);
    drawBlock(p, figures.eps, EpsPlaces);
    if (!figures.comparison.isEmpty())
        p.text(figures.comparison, {.40932645, .869131}, Align::Centre);
    drawReason(p, record.txtGrowth);
    return figures;
}

void DrawBackValues(draw::Canvas& target, const PageRect& page, const clsQNTData& record)
{
    const BackFigures back = ComputeBackFigures(record);
    ValuePainter p(target, page);
    // Ticks come first and the figure font is set after them; the second figureFont() below
    // follows the ratio ticks for the same reason.
    drawReasonTicks(p, record);
    p.figureFont();
    drawAnalysis(p, record, back);
    drawRatioTicks(p, record);
    p.figureFont();
    drawConclusions(p, back);
    if (target.isPrinter())
        drawFooter(p, record);
}

} // namespace checklist
