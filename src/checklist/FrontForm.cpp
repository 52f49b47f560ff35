// The front page form: the header box, the past sales and EPS records with the
// conversion table between them, and the reason lines at the foot. Grid 5790 x 3970.

#include "FormPainter.h"

#include "ui/frmCommonDialog.h"

#include "platform/draw/Canvas.h"

#include <iterator>

namespace checklist {

namespace {

// These sizes belong to this form alone; the back form has its own fonts under some of the same
// names.
constexpr FormFont Label{Face::Arial, 6.75};
constexpr FormFont LabelBold{Face::Arial, 6.75, true};
constexpr FormFont Small{Face::Arial, 6};
constexpr FormFont Figure{Face::Arial, 7.5};
constexpr FormFont SectionNumber{Face::Times, 18, true};
constexpr FormFont Heading{Face::Times, 9, true};
constexpr FormFont Note{Face::Times, 5.5, false, true};

// ---- header box ----

constexpr FormLine HeaderLines[] = {
    {1200, 40, 1200, 640}, // between the logo and the title
    {3620, 130, 5620, 130},
    {3700, 220, 5600, 220},
    {3440, 320, 4820, 320},
};

// The captions of the three blanks have their tops 50 to 60 units above the matching lines of
// HeaderLines.
constexpr FormText HeaderTexts[] = {
    {"for Beginning Investors", {Face::Times, 12, true, true}, 1320, 520},
    {"Company", Label, 3160, 70},
    {"Prepared by", Label, 3160, 170},
    {"Date", Label, 3160, 270},
    {"Each step is explained in the check-list chapter of the association's guide book.", Note, 3160, 380},
    {"While you learn to use the Tressel, fill in this check list for every stock", Note, 3160, 470},
    {"you consider: it takes you through the questions that a full study asks,", Note, 3160, 520},
    {"one step at a time.", Note, 3160, 570},
};

// ---- the numbered lines of sections 1 and 2 ----

enum class Entry { A, B4, B };

// The left and right ends of the line an answer is written on, in grid units.
struct EntryColumn {
    double x1;
    double x2;
};

// Column A takes the yearly figures and their totals, column B the results. Both are 800 units
// wide. B4 is column B moved 20 units to the left, and the fourth line of each section uses it.
EntryColumn columnOf(Entry entry)
{
    switch (entry) {
    case Entry::A:
        return {3280, 4080};
    case Entry::B4:
        return {4720, 5520};
    case Entry::B:
        break;
    }
    // B leaves the switch to arrive here, so the function has a return on every path.
    return {4740, 5540};
}

// One row of a section: its label, its number in brackets, an optional sign, the line to write on
// and the dots leading to it. The number is not stored, since drawSection takes it from the row's
// position in the array.
struct NumberedLine {
    const char* label;
    double labelX, labelY;
    double tagX, tagY;
    const char* sign; // "$", "%" or none
    double signX, signY;
    Entry entry;
    double entryY;
    // Draws a second line under the entry, as below the last figure before a total.
    bool doubled;
    double leaderX1, leaderX2, leaderY;
};

constexpr NumberedLine SalesLines[] = {
    {"Sales for most recent year were", 260, 850, 3020, 850, "$", 3180, 860, Entry::A, 910, false, 1680, 2990, 890},
    {"Sales for next most recent year were", 260, 940, 3020, 950, "$", 3180, 950, Entry::A, 1010, true, 1880, 2960,
     990},
    {"Total of above (1+ 2)", 500, 1040, 3020, 1050, "$", 3180, 1050, Entry::A, 1110, false, 1440, 2960, 1080},
    {"Figure above divided by 2", 480, 1130, 4500, 1140, "$", 4660, 1140, Entry::B4, 1190, false, 1680, 4400, 1180},
    {"Sales 5 years ago were", 280, 1230, 3020, 1240, "$", 3180, 1230, Entry::A, 1300, false, 1340, 2960, 1270},
    {"Sales 6 years ago were", 280, 1320, 3020, 1330, "$", 3180, 1330, Entry::A, 1380, true, 1320, 2960, 1370},
    {"Total of above (5 + 6)", 480, 1420, 3020, 1420, "$", 3180, 1420, Entry::A, 1480, false, 1440, 2960, 1460},
    {"Figure above divided by 2", 500, 1510, 4500, 1520, "$", 4660, 1520, Entry::B, 1570, false, 1700, 4400, 1560},
    {"Increase in sales in above period (8 from 4)", 300, 1610, 4500, 1620, "$", 4660, 1620, Entry::B, 1670, false,
     2220, 4380, 1660},
    {"Percentage increase in sales (9 divided by 8)", 300, 1700, 4460, 1710, "%", 5578, 1720, Entry::B, 1770, false,
     2260, 4380, 1750},
};

// The same ten steps as for sales, so the references between rows hold here too. Rows 5 to 7 have
// no sign, and the zeros after nullptr are not read.
constexpr NumberedLine EpsLines[] = {
    {"Earnings Per Share for most recent year were", 300, 2400, 3040, 2390, "$", 3200, 2400, Entry::A, 2450, false,
     2300, 2970, 2430},
    {"Earnings Per Share for next most recent year were", 300, 2490, 3040, 2490, "$", 3180, 2490, Entry::A, 2550, true,
     2500, 2960, 2530},
    {"Total of above (1+ 2)", 520, 2580, 3040, 2590, "$", 3180, 2590, Entry::A, 2650, false, 1440, 2960, 2620},
    {"Figure above divided by 2", 500, 2680, 4500, 2680, "$", 4680, 2690, Entry::B4, 2730, false, 1680, 4400, 2720},
    {"Earnings Per Share 5 years ago were", 300, 2770, 3040, 2780, nullptr, 0, 0, Entry::A, 2840, false, 1920, 2960,
     2810},
    {"Earnings Per Share 6 years ago were", 300, 2870, 3040, 2870, nullptr, 0, 0, Entry::A, 2920, true, 1900, 2960,
     2910},
    {"Total of above (5 + 6)", 520, 2960, 3040, 2960, nullptr, 0, 0, Entry::A, 3020, false, 1500, 2960, 3000},
    {"Figure above divided by 2", 520, 3060, 4500, 3060, "$", 4680, 3060, Entry::B, 3110, false, 1700, 4400, 3100},
    {"Increase in Earnings Per Share in above period (8 from 4)", 320, 3150, 4500, 3150, "$", 4680, 3160, Entry::B,
     3210, false, 2800, 4380, 3200},
    {"Percentage increase in Earnings Per Share (9 divided by 8)", 320, 3240, 4480, 3250, "%", 5578, 3260, Entry::B,
     3310, false, 2860, 4380, 3290},
};

// In grid units: the second sales row has its lines at 1010 and 1020.
constexpr double DoubleLineGap = 10;

struct Section {
    const char* number;
    double numberX, numberY;
    const char* heading;
    double headingX, headingY;
    double ruleX1, ruleX2, ruleY;
};

// The rules leave 40 units or more before the first label of each section. The conversion table
// fits between the last sales entry at 1770 and the second heading at 2210.
constexpr Section SalesSection{"1", 140, 670, "PAST SALES RECORD", 300, 710, 100, 5660, 810};
constexpr Section EpsSection{"2", 120, 2210, "PAST EARNINGS PER SHARE RECORD", 280, 2250, 80, 5640, 2350};

// ---- conversion table ----

constexpr double ConversionColumns[] = {1460, 1680, 1900, 2120, 2340, 2560, 2780, 3000, 3220, 3440};

struct ConversionFigure {
    const char* increase; // the form's printed five-year increase, not a computed one
    double increaseX;
    const char* rate;
    double rateX;
};

// Each pair is a five-year increase and the yearly rate beside it: 10 percent compounded for five
// years gives 1.1^5, about 1.61, hence 61. Working the figures out afresh would change the form,
// as 16 percent gives about 110 where it prints 112. The x places are set by hand for each figure,
// so a changed number may need a new place.
constexpr ConversionFigure ConversionFigures[] = {
    {"27", 1260, "5", 1300},    {"33", 1500, "6", 1520},    {"46", 1720, "8", 1760},    {"61", 1960, "10", 1940},
    {"76", 2160, "12", 2160},   {"93", 2380, "14", 2380},   {"112", 2580, "16", 2600},  {"129", 2800, "18", 2820},
    {"148", 3020, "20", 3040},  {"205", 3240, "25", 3260},  {"271", 3460, "30", 3480},
};

constexpr double IncreaseRowY = 1894;
// The first two increases are printed 4 units higher than the others; drawConversionTable picks
// them by index, so their order in the array matters.
constexpr double IncreaseRowYFirstTwo = 1890;
constexpr double RateRowY = 1990;

constexpr FormText ConversionTexts[] = {
    {"CONVERSION TABLE", Label, 1940, 1810},
    {"This % increase in", Label, 300, 1860},
    {"Sales Gives", Label, 540, 1910},
    {"This % Compounded", Label, 280, 1970},
    {"Annual Growth Rate", Label, 280, 2030},
    {"Look for the percent increase that meets the objective you have set.", Label, 300, 2110},
    {"COMPOUND ANNUAL", Small, 4380, 1860},
    {"RATE OF SALES", Small, 4380, 1930},
    {"GROWTH WAS", Small, 4380, 2000},
    {"%", Label, 5578, 1990},
};

// ---- foot of the page ----

constexpr FormText FootTexts[] = {
    {"See Conversion Table above to determine", Label, 300, 3340},
    {"COMPOUND ANNUAL RATE OF", Small, 4380, 3370},
    {"EARNINGS PER SHARE", Small, 4380, 3440},
    {"GROWTH WAS", Small, 4380, 3510},
    {"%", Small, 5578, 3510},
    {"Earnings Per Share have increased", Label, 300, 3460},
    {"(more)", Label, 1840, 3530},
    {"(less)", Label, 2500, 3520},
    {"than sales this period.", Label, 2980, 3470},
    {"Explain Apparent Reason for Difference in Sales and Earnings Per Share Growth:", LabelBold, 300, 3610},
};

// The first line takes the growth rate, the second lies over "(more)" and "(less)", and the third
// begins the written reason beside its question. The last two continue it across the page, 80
// units apart.
constexpr FormLine FootLines[] = {
    {4960, 3560, 5520, 3560},
    {1840, 3510, 2900, 3510},
    {4160, 3670, 5680, 3670},
    {320, 3750, 5680, 3750},
    {320, 3830, 5680, 3830},
};

// The arrow runs from the "See Conversion Table" text to the growth rate caption, which starts at
// 4380.
constexpr double ArrowX1 = 2160;
constexpr double ArrowX2 = 4160;
constexpr double ArrowY = 3390;
constexpr double ArrowHead = 0.01; // of W across and of H down

// ---- drawing ----

void drawTitle(FormPainter& form)
{
    // The title is set in the middle of its band, its mark after it, half a line lower.
    const QString title = QStringLiteral("Quennet");
    // The font must be set before measuring, because textHeight and textWidth use the current one.
    form.setFont({Face::Times, 25, true, true});
    const double lineHeight = form.textHeight(title);
    // The page rectangle is given small fractions here, whereas form.x below takes grid units.
    const double bandTop = form.page().y(0.01504);
    const double bandBottom = form.page().y(0.13);
    // For a band from 100 to 200 and a line height of 40, the top is (300 - 40) / 2 = 130, which
    // leaves 30 above and below.
    const double top = (bandTop + bandBottom - lineHeight) / 2;
    const double left = form.x(1320);
    form.print(title, left, top);
    // Measured while the title's font is still set; after the next call the width would be that of
    // the small font.
    const double markX = left + form.textWidth(title);
    form.setFont({Face::Times, 10, true, true});
    form.print(QStringLiteral("\u00AE"), markX, top + lineHeight / 2);
}

void drawHeader(FormPainter& form)
{
    form.box(80, 40, 5690, 645);
    form.lines(HeaderLines);
    const PageRect& page = form.page();
    // The right value, 0.1973 of 5790, is about 1142 grid units and stays short of the divider at
    // 1200.
    DrawLogoWithText(form.canvas(), draw::Black, page.x(0.025), page.y(0.04), page.x(0.1973), page.y(0.14));
    drawTitle(form);
    form.texts(HeaderTexts);
}

// Taking the array by reference keeps its length in N, so the loop follows the table when rows are
// added.
template <std::size_t N> void drawSection(FormPainter& form, const Section& section, const NumberedLine (&lines)[N])
{
    form.text({section.number, SectionNumber, section.numberX, section.numberY});
    form.text({section.heading, Heading, section.headingX, section.headingY});
    form.rule(section.ruleX1, section.ruleX2, section.ruleY);

    for (std::size_t i = 0; i < N; ++i) {
        const NumberedLine& l = lines[i];
        form.text({l.label, Label, l.labelX, l.labelY});
        form.setFont(Label);
        // The first row prints "(1)", as i starts at 0. print() takes target units and the current
        // font, hence the conversions here and the font set just before.
        form.print(QStringLiteral("(%1)").arg(i + 1), form.x(l.tagX), form.y(l.tagY));
        if (l.sign)
            form.text({l.sign, Label, l.signX, l.signY});
        const EntryColumn column = columnOf(l.entry);
        form.hline(column.x1, column.x2, l.entryY);
        if (l.doubled)
            form.hline(column.x1, column.x2, l.entryY + DoubleLineGap);
        // The leader puts the pen back to solid, so the next row's entry line is not dotted.
        form.leader(l.leaderX1, l.leaderX2, l.leaderY);
    }
}

void drawConversionTable(FormPainter& form)
{
    form.box(1220, 1880, 3690, 2075);
    form.hline(1220, 3680, 1970);
    // Ten dividers make the eleven cells that the eleven pairs of figures fill. Cells and figures
    // have separate x places, so a new pair needs a divider as well.
    for (double columnX : ConversionColumns)
        form.line(columnX, 1880, columnX, 2075);
    for (std::size_t i = 0; i < std::size(ConversionFigures); ++i) {
        const ConversionFigure& f = ConversionFigures[i];
        form.text({f.increase, Figure, f.increaseX, i < 2 ? IncreaseRowYFirstTwo : IncreaseRowY});
        form.text({f.rate, Figure, f.rateX, RateRowY});
    }
    form.texts(ConversionTexts);
    // The blank for the sales growth rate, outside the table and just below the "%" printed at its
    // right.
    form.hline(5020, 5580, 2050);
}

void drawFoot(FormPainter& form)
{
    form.texts(FootTexts);
    form.lines(FootLines);
    // The tip is converted once and shared by all three strokes, so they meet in one point.
    // thickStroke expects target units, unlike rule().
    const double tipX = form.x(ArrowX2);
    const double tipY = form.y(ArrowY);
    // The head follows the page's proportions: with W 600 and H 400, its strokes go back 6 and
    // spread 4 up and 4 down.
    const double headX = ArrowHead * form.page().W;
    const double headY = ArrowHead * form.page().H;
    form.thickStroke(form.x(ArrowX1), tipY, tipX, tipY);
    form.thickStroke(tipX, tipY, tipX - headX, tipY - headY);
    form.thickStroke(tipX, tipY, tipX - headX, tipY + headY);
}

} // namespace

// The parts run from top to bottom. Each has fixed places and sets its own fonts, so none needs a
// position left by the one before.
void DrawFrontForm(FormPainter& form)
{
    drawHeader(form);
    drawSection(form, SalesSection, SalesLines);
    drawConversionTable(form);
    drawSection(form, EpsSection, EpsLines);
    drawFoot(form);
}

} // namespace checklist
