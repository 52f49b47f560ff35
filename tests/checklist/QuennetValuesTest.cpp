// The check list's figures and the values drawn over its two page forms: the front
// page's sums, averages and growth, the back page's five-year table, and the cutting of
// the reason into lines.

#include "checklist/QuennetValues.h"
#include "checklist/PageForms.h"
#include "checklist/QuennetFigures.h"
#include "study/clsQNTData.h"

#include "CheckListFixture.h"
#include "ReviewPictures.h"

#include "platform/draw/ImageCanvas.h"
#include "platform/draw/PdfCanvas.h"
#include "platform/draw/RecordingCanvas.h"
#include "platform/runtime/Date.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using checklist::FrontEntries;
using checklist::PageRect;

// A drawn text and where it starts.
struct Printed {
    QString text;
    // The left edge of the text; tests add its measured width to check right alignment, or half of
    // it to check centring.
    double x;
    double y;
};

// Turns the canvas's recorded Print calls back into texts and positions, in drawing order. Lines
// that do not fit the pattern are left out, so a change in the recorded wording would empty the
// result.
std::vector<Printed> printedOn(const draw::RecordingCanvas& canvas)
{
    // The greedy group runs to the last quote before the position, so quotes inside a drawn text
    // stay part of it.
    static const QRegularExpression call(QStringLiteral(R"re(^Print "(.*)" at \((\S+), (\S+)\))re"));
    std::vector<Printed> printed;
    for (const QString& line : canvas.calls(QStringLiteral("Print"))) {
        const auto m = call.match(line);
        if (m.hasMatch())
            printed.push_back({m.captured(1), m.captured(2).toDouble(), m.captured(3).toDouble()});
    }
    return printed;
}

// Keeps the drawing order, which the block tests compare as a whole list.
QStringList textsOf(const std::vector<Printed>& printed)
{
    QStringList texts;
    for (const Printed& p : printed)
        texts << p.text;
    return texts;
}

struct Screen {
    // 816 by 1056 is a page of 8.5 by 11 inches at 96 pixels to the inch.
    draw::RecordingCanvas canvas{QSize(816, 1056)};
    PageRect page;

    explicit Screen(bool back = false)
    {
        // The values are placed by the rectangle that drawing the form returns, so the form has to
        // be drawn first.
        page = back ? checklist::DrawBack(canvas, canvas.width(), canvas.height(), 0, 0, 0, 0)
                    : checklist::DrawFront(canvas, canvas.width(), canvas.height(), 0, 0, 0, 0);
        // Drops the form's own calls, so that what a test reads afterwards comes from the values
        // alone.
        canvas.clearCalls();
    }
};

// Fills the four years the front page works with: columns 1 and 2 are the recent pair, 6 and 7 the
// older pair. Columns 3 to 5 stay as they are.
void setPair(clsQNTData& record, int row, float y1, float y2, float y6, float y7)
{
    record.setData(row, 1, y1);
    record.setData(row, 2, y2);
    record.setData(row, 6, y6);
    record.setData(row, 7, y7);
}

// Whether a figure was entered is kept apart from its value, so a 0 can count as an entry.
FrontEntries allEntered()
{
    FrontEntries entries;
    for (std::size_t c : {1U, 2U, 6U, 7U}) {
        entries.sales[c] = true;
        entries.eps[c] = true;
    }
    return entries;
}

// Sales of 100 and 120 add to 220 and average 110; 80 and 70 add to 150 and average 75. The
// increase is 35, and 35 / 75 is 46.7 %. Over five years the yearly rate is the fifth root of 110
// / 75, less 1: 7.96 %, drawn as 8.0.
TEST(FrontValues, WorkTheExampleOutAndRightAlignEachFigure)
{
    clsQNTData record;
    setPair(record, 1, 100, 120, 80, 70);
    FrontEntries entries;
    for (std::size_t c : {1U, 2U, 6U, 7U})
        entries.sales[c] = true;
    Screen screen;
    const auto figures = checklist::DrawFrontValues(screen.canvas, screen.page, record, entries);

    const auto printed = printedOn(screen.canvas);
    const QStringList texts = textsOf(printed);
    for (const char* expected : {"100.00", "120.00", "220.00", "110.00", "80.00", "70.00", "150.00", "75.00",
                                 "35.00", "46.7", "8.0"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(expected))) << expected << "\n"
                                                                   << texts.join('|').toStdString();
    EXPECT_NEAR(record.SalesGrowth, 7.96, 0.005);
    EXPECT_NEAR(record.sLinPerc, 46.667, 0.001);
    EXPECT_FLOAT_EQ(figures.A1(), 110);
    EXPECT_FLOAT_EQ(figures.A2(), 75);
    EXPECT_TRUE(record.SectionDone(1) && record.SectionDone(2));
    // No EPS was entered, so the last two sections stay open while the sales sections are done.
    EXPECT_FALSE(record.SectionDone(3) || record.SectionDone(4));

    // Line (3) ends at its place; the type is Courier New at the whole points of 8 x the scale.
    const auto sum =
        std::find_if(printed.begin(), printed.end(), [](const Printed& p) { return p.text == "220.00"; });
    ASSERT_NE(sum, printed.end());
    // The start plus the measured width must meet the column's right edge, whatever the number of
    // digits.
    EXPECT_NEAR(sum->x + screen.canvas.textWidth(QStringLiteral("220.00")), screen.page.x(.7046632), 0.01);
    EXPECT_NEAR(sum->y, screen.page.y(.264597), 0.01);
    const QString size = QString::number(std::floor(8 * screen.page.fontScale));
    EXPECT_TRUE(screen.canvas.calls(QStringLiteral("FontName Courier New")).size() >= 1);
    EXPECT_TRUE(screen.canvas.calls(QStringLiteral("FontSize ") + size).size() >= 1);
}

// What the sales and EPS blocks draw from the entries as they are.
struct BlockCase {
    const char* name;
    float eps[4]; // years 1, 2, 6 and 7
    // In the order of eps. A figure can stand in the record while its flag is false, and then it
    // must not be drawn.
    bool entered[4];
    QStringList drawn; // every figure of the EPS block, in drawing order
    // Whether a growth rate is left in the record; 0 there stands for no rate.
    bool hasRate;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of the raw bytes of
// the structure.
void PrintTo(const BlockCase& c, std::ostream* os)
{
    *os << c.name;
}

class FrontBlocks : public ::testing::TestWithParam<BlockCase> {};

TEST_P(FrontBlocks, DrawOnlyWhatTheEntriesSupport)
{
    const BlockCase& c = GetParam();
    clsQNTData record;
    // A fixed date makes its drawn text known, so it can be taken out below before the lists are
    // compared.
    record.dateofstudy = rt::fromQDate(QDate(2026, 1, 2));
    setPair(record, 2, c.eps[0], c.eps[1], c.eps[2], c.eps[3]);
    FrontEntries entries;
    // Maps the four positions of a case to the record columns for years 1, 2, 6 and 7.
    const std::size_t columns[] = {1, 2, 6, 7};
    for (int i = 0; i < 4; ++i)
        entries.eps[columns[i]] = c.entered[i];
    Screen screen;
    checklist::DrawFrontValues(screen.canvas, screen.page, record, entries);
    QStringList texts = textsOf(printedOn(screen.canvas));
    // The identity block: the date and the empty name, preparer and ticker.
    texts.removeAll(QString());
    texts.removeAll(QStringLiteral("01/02/2026"));
    // The whole list is compared, so an extra figure, a missing one or a changed order fails the
    // case.
    EXPECT_EQ(texts, c.drawn);
    EXPECT_EQ(record.EpsGrowth != 0, c.hasRate);
}

// Sums and averages need both entries of a pair. An older average of 0 still gives the increase
// but no percentage, as that would divide by 0. From 1 to -3 the change is -4 or -400 %, but the
// ratio is negative, so no yearly rate follows. In the whole block 2.50 against 1.00 gives 1.50,
// 150 % and a fifth root of 1.201, so 20.1.
INSTANTIATE_TEST_SUITE_P(
    Eps, FrontBlocks,
    ::testing::Values(
        BlockCase{"one entry of a pair", {2, 3, 0, 0}, {true, false, false, false}, {"2.00"}, false},
        BlockCase{"older average of 0",
                  {2, 3, 0, 0},
                  {true, true, true, true},
                  {"2.00", "3.00", "5.00", "2.50", ".00", ".00", ".00", ".00", "2.50"},
                  false},
        BlockCase{"a fall of more than 100 %",
                  {-3, -3, 1, 1},
                  {true, true, true, true},
                  {"-3.00", "-3.00", "-6.00", "-3.00", "1.00", "1.00", "2.00", "1.00", "-4.00", "-400.00"},
                  false},
        BlockCase{"an entry emptied after the block was whole",
                  {2, 3, 1, 1},
                  {true, true, true, false},
                  {"2.00", "3.00", "5.00", "2.50", "1.00"},
                  false},
        BlockCase{"a whole block",
                  {2, 3, 1, 1},
                  {true, true, true, true},
                  {"2.00", "3.00", "5.00", "2.50", "1.00", "1.00", "2.00", "1.00", "1.50", "150.00", "20.1"},
                  true}));

TEST(FrontValues, EmptyingAnEntryTakesTheResultsBack)
{
    clsQNTData record;
    setPair(record, 1, 100, 120, 80, 70);
    FrontEntries entries = allEntered();
    // The results are written into the record itself. A second computation must therefore clear
    // what the first one left, or a stale rate would remain after an entry is emptied.
    checklist::ComputeFrontFigures(record, entries);
    ASSERT_NE(record.SalesGrowth, 0);
    // The figure 70 is still in the record; taking away the flag alone is enough to undo the
    // section.
    entries.sales[7] = false;
    const auto figures = checklist::ComputeFrontFigures(record, entries);
    EXPECT_FALSE(record.SectionDone(2));
    EXPECT_EQ(record.sLinPerc, 0);
    EXPECT_EQ(record.SalesGrowth, 0);
    EXPECT_EQ(figures.A2(), 0);
    EXPECT_TRUE(figures.comparison.isEmpty());
}

TEST(FrontValues, ComparisonWordOnceBothBlocksAreWhole)
{
    // Sales grow by 8.0 % a year in all three cases. The same EPS figures give the same rate; 210
    // against 75 gives about 22.9 %, more; four equal figures give 0 %, less. A rate of 0 from a
    // whole block is still compared.
    const struct {
        float eps[4];
        const char* word;
    } cases[] = {
        {{100, 120, 80, 70}, "no different"}, {{200, 220, 80, 70}, "more"}, {{100, 100, 100, 100}, "less"}};
    for (const auto& c : cases) {
        clsQNTData record;
        setPair(record, 1, 100, 120, 80, 70);
        setPair(record, 2, c.eps[0], c.eps[1], c.eps[2], c.eps[3]);
        Screen screen;
        const auto figures = checklist::DrawFrontValues(screen.canvas, screen.page, record, allEntered());
        EXPECT_EQ(figures.comparison, QString::fromLatin1(c.word));
        EXPECT_TRUE(textsOf(printedOn(screen.canvas)).contains(QString::fromLatin1(c.word))) << c.word;
    }
}

TEST(FrontValues, ReasonInAtMostThreeLines)
{
    clsQNTData record;
    QStringList words;
    for (int i = 0; i < 120; ++i)
        words << QStringLiteral("word%1").arg(i);
    // The words are parted by line breaks, which must come out as spaces: the drawn text begins
    // "word0 word1".
    record.txtGrowth = words.join(QStringLiteral("\r\n"));
    Screen screen;
    // No entry is flagged, so the reason is drawn whether or not the figures are complete.
    checklist::DrawFrontValues(screen.canvas, screen.page, record, FrontEntries{});
    std::vector<Printed> reason;
    for (const Printed& p : printedOn(screen.canvas))
        if (p.text.startsWith(QLatin1String("word")))
            reason.push_back(p);
    // The 120 words need more room than three lines give; the rest is dropped, which is why
    // word119 must be missing below.
    ASSERT_EQ(reason.size(), 3U);
    // The first line starts well to the right at .718 of the page, while the third starts near the
    // left edge at .055.
    EXPECT_NEAR(reason[0].x, screen.page.x(.7184801), 0.01);
    EXPECT_NEAR(reason[1].y, screen.page.y(.9295844), 0.01);
    EXPECT_NEAR(reason[2].x, screen.page.x(.0552677), 0.01);
    EXPECT_TRUE(reason[0].text.startsWith(QLatin1String("word0 word1")));
    EXPECT_FALSE(reason[2].text.contains(QLatin1String("word119")));
    for (const Printed& p : reason) {
        EXPECT_FALSE(p.text.contains(QLatin1Char('\r')) || p.text.contains(QLatin1Char('\n')));
        // Each line keeps the space after its last word, as SplitLine returns it.
        EXPECT_TRUE(p.text.endsWith(QLatin1Char(' ')));
    }
}

TEST(LineSplitter, CutsAtTheLastWordThatFits)
{
    // Ten units for each character make the widths easy to count: "one two " has 8 characters and
    // just fills 80, while adding "three " would need 140.
    const checklist::TextMeasure tenEach = [](const QString& t) {
        return 10.0 * static_cast<double>(t.size());
    };
    // The space after a word counts towards the width: "ab cd " needs all of 60. A word too long
    // for the line is returned whole, so a caller that splits until nothing is left still gets on.
    // An empty text gives a single space.
    const struct {
        const char* text;
        double width;
        const char* line;
        const char* rest;
    } cases[] = {
        {"one two three", 80, "one two ", "three "},
        {"ab cd", 60, "ab cd ", ""},                   // an exact fit
        {"abcdefghij klm", 30, "abcdefghij ", "klm "}, // a word longer than the line
        {"  a   b  ", 1000, "a   b ", ""},             // spaces at the ends go, inner ones stay
        {"", 100, " ", ""},
    };
    for (const auto& c : cases) {
        // SplitLine takes the line off the front of this string and leaves the remainder in it, so
        // every case needs its own copy.
        QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(checklist::SplitLine(text, c.width, tenEach), QString::fromLatin1(c.line)) << c.text;
        EXPECT_EQ(text, QString::fromLatin1(c.rest)) << c.text;
    }
}

// ---- back page ----

// Five years: the high, low and EPS of each, most recent first.
clsQNTData backRecord(const float years[5][3], float price)
{
    clsQNTData record;
    record.CurrentYear = 2020;
    record.Currentprice = price;
    for (int c = 1; c <= 5; ++c) {
        record.setData(3, c, years[c - 1][0]);
        record.setData(4, c, years[c - 1][1]);
        record.setData(2, c, years[c - 1][2]);
    }
    return record;
}

TEST(BackFigures, TableTotalsAddTheDrawnTexts)
{
    // 1.0006 is drawn as 1.001, so a total of the drawn texts differs from a total of the stored
    // figures in the third decimal.
    const float years[5][3] = {{1.0006F, 0.5F, 0.1F},
                               {1.0006F, 0.5F, 0.1F},
                               {1.0006F, 0.5F, 0},
                               {1.0006F, 0.5F, 0.1F},
                               {1.0006F, 0.5F, 0.1F}};
    const auto back = checklist::ComputeBackFigures(backRecord(years, 0));
    // Oldest year first: row 1 is 2016, table column 5.
    EXPECT_EQ(back.cells[0][0], "2016");
    EXPECT_EQ(back.cells[4][0], "2020");
    EXPECT_EQ(back.cells[0][1], "1.001");
    EXPECT_EQ(back.cells[5][1], "5.005"); // not the 5.003 of the figures
    EXPECT_EQ(back.cells[6][1], "1.001");
    // 2018 has no EPS: its ratios are empty and count as 0.
    EXPECT_EQ(back.cells[2][4], "");
    EXPECT_EQ(back.cells[2][5], "");
    EXPECT_EQ(back.cells[0][4], "10.01");
    // Four ratios drawn as 10.01 add to 40.040; the unrounded 10.006 would add to 40.024. The
    // average below divides by 5 even though only four years have a ratio.
    EXPECT_EQ(back.cells[5][4], "40.040");
    EXPECT_EQ(back.cells[6][4], "8.008"); // always by 5
    EXPECT_EQ(back.cells[5][5], "20.000");
    EXPECT_EQ(back.averagePE, "6.004"); // (40.04 + 20) / 10
    EXPECT_TRUE(back.cells[5][0].isEmpty() && back.cells[6][0].isEmpty());
    // Without a present price every year has sold as high.
    EXPECT_EQ(back.yearsAtPrice, 5);
    EXPECT_TRUE(back.presentPE.isEmpty());
}

TEST(BackFigures, PresentPriceAgainstThePast)
{
    // The percentage is the change from the high of five years ago: (30 - 20) / 20 is 50.0. With a
    // high of 0 there is nothing to divide by, so the word stands without a figure. At a price of
    // 20 the highs 25, 30 and 20 reach it, which makes 3 years.
    const struct {
        float price;
        float fiveYearsAgo;
        const char* word;
        const char* percent;
        int years;
    } cases[] = {
        {30, 20, "higher", "50.0", 1}, {10, 20, "lower", "-50.0", 5}, {20, 20, "no different", "0.0", 3},
        {0, 0, "no different", "", 5}, {5, 0, "higher", "", 4},
        // A high equal to the price counts: 12.3 is no whole binary fraction.
        {12.3f, 12.3f, "no different", "0.0", 4},
    };
    for (const auto& c : cases) {
        // The varied high is in the last line, the oldest year; the other four highs are the same
        // in every case.
        float years[5][3] = {{25, 10, 1}, {30, 10, 1}, {15, 10, 1}, {10, 5, 1}, {c.fiveYearsAgo, 5, 1}};
        const auto back = checklist::ComputeBackFigures(backRecord(years, c.price));
        EXPECT_EQ(back.priceWord, QString::fromLatin1(c.word)) << c.price;
        EXPECT_EQ(back.pricePercent, QString::fromLatin1(c.percent)) << c.price;
        EXPECT_EQ(back.yearsAtPrice, c.years) << c.price;
    }
}

TEST(BackValues, TicksAnswersAndTheFooterOnPaperOnly)
{
    const float years[5][3] = {{25, 10, 1}, {30, 10, 1}, {15, 10, 1}, {10, 5, 1}, {20, 5, 1}};
    clsQNTData record = backRecord(years, 30);
    // With the price of 30 this gives the present P/E of 15.000 looked for below.
    record.CurrentEPS = 2;
    record.setPastGrowth(0, true);
    record.setPastGrowth(6, true); // carried, never drawn
    record.optGrowthFactors = 2;
    record.optPricetoEarningsGrowth = 1.4F;
    record.optSoldStock = 2;
    record.optSoldratio = 1;
    record.optSellRatio = 3;
    record.optExpected = 2;
    record.EstHighPE = 18;
    record.EstLowPE = 9.5F;
    record.optSalesObj = 1;
    record.optEPSObj = 2;
    record.OptConclusion = 1;
    record.optPriceConclusion = 2;
    record.Preparedby = QStringLiteral("Pat");
    // The footer prints the time of drawing, so the clock is fixed; 15:07 must come out as 03:07
    // PM.
    rt::setClockForTesting([] { return QDateTime(QDate(2026, 3, 4), QTime(15, 7)); });

    Screen screen(true);
    checklist::DrawBackValues(screen.canvas, screen.page, record);
    const QStringList texts = textsOf(printedOn(screen.canvas));
    // The highs add to 100 with an EPS of 1 each, so their average ratio is 20.000, and 30 against
    // the 20 of 2016 is 50.0 % higher.
    for (const char* expected : {"30.00", "2.00", "2016", "20.000", "15.000", "favorably", "has not", "low",
                                 "higher", "50.0%", "18.00", "9.50", "does", "does not", "will", "too high"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(expected))) << expected << "\n"
                                                                   << texts.join('|').toStdString();
    // Two reason ticks, one growth tick and one ratio tick: two strokes each.
    EXPECT_EQ(screen.canvas.calls(QStringLiteral("Line")).size(), 2 * 3);
    // The same record is drawn on both canvases; the footer depends on the canvas being a printer
    // page.
    EXPECT_FALSE(texts.join(' ').contains(QLatin1String("Printed:")));

    draw::RecordingCanvas paper{draw::RecordingCanvas::PrinterPage{}};
    // The printer page is measured in inches, 8.5 by 11, where the screen passes its size in
    // pixels.
    const PageRect page = checklist::DrawBack(paper, 8.5, 11, 0.45, 0.45, 0.45, 0.45);
    // As in Screen, the form's own calls are dropped before the values are drawn.
    paper.clearCalls();
    checklist::DrawBackValues(paper, page, record);
    const auto printed = printedOn(paper);
    const QString footer = QStringLiteral("Printed: 03/04/26 03:07 PM Prepared by: Pat  Using The Veldrin");
    const auto found =
        std::find_if(printed.begin(), printed.end(), [&](const Printed& p) { return p.text == footer; });
    ASSERT_NE(found, printed.end()) << textsOf(printed).join('|').toStdString();
    // The footer starts exactly at the foot of the page rectangle, below the form.
    EXPECT_NEAR(found->y, page.top + page.H, 0.01);
    rt::setClockForTesting({});
}

TEST(BackValues, TableCellsCentredInTheirColumnsOnTheirRows)
{
    const float years[5][3] = {{25, 10, 1}, {30, 10, 1}, {15, 10, 0}, {10, 5, 1}, {20, 5, 1}};
    Screen screen(true);
    checklist::DrawBackValues(screen.canvas, screen.page, backRecord(years, 30));
    const auto printed = printedOn(screen.canvas);
    const auto year =
        std::find_if(printed.begin(), printed.end(), [](const Printed& p) { return p.text == "2016"; });
    ASSERT_NE(year, printed.end());
    // The table's six equal columns share the width between its two edges, about .147 of the page
    // each.
    const double d = (.9630252 - .08067227) / 6;
    // Five year rows lie between these two heights, about .0232 of the page each. The totals and
    // averages follow as rows 6 and 7 at the same pitch.
    const double f = (.4222222 - .3061728) / 5;
    // Half the text width added to its start gives the centre of the first column.
    EXPECT_NEAR(year->x + screen.canvas.textWidth(QStringLiteral("2016")) / 2,
                screen.page.x(.08067227 + d / 2), 0.01);
    // A cell stands on the lower line of its row, so its top plus its height must meet the foot of
    // row 1, the oldest year.
    EXPECT_NEAR(year->y + screen.canvas.textHeight(QStringLiteral("2016")), screen.page.y(.3061728 + f),
                0.01);
    // The year without EPS draws no ratios: 7 rows, 6 columns less the two empty year
    // cells of the totals and averages, less the two missing ratios.
    int cells = 0;
    // Counts the texts whose top lies between .28 and the foot of row 7. The upper limit is a
    // little above the table, as a text placed by its foot may begin above its row.
    for (const Printed& p : printed)
        cells += p.y < screen.page.y(.3061728 + 7 * f) && p.y > screen.page.y(.28) ? 1 : 0;
    // 42 cells less 2 and 2 leaves 38; a stray text in this band would fail the test as surely as
    // a missing one.
    EXPECT_EQ(cells, 7 * 6 - 2 - 2);
}

// A check list with every answer given, on both pages as pictures and on paper.
TEST(QuennetValuesReview, BothPagesFilledIn)
{
    clsQNTData record = FilledInCheckList();

    // Here the flags are taken from the record itself, not set by hand as in the tests above.
    const FrontEntries entries = FrontEntries::fromRecord(record);
    // The front page comes first, and drawing its values also writes the results into the record,
    // on which the section check after the loop depends.
    for (bool back : {false, true}) {
        draw::ImageCanvas picture(816, 1056);
        const PageRect page =
            back ? checklist::DrawBack(picture, picture.width(), picture.height(), 0, 0, 0, 0)
                 : checklist::DrawFront(picture, picture.width(), picture.height(), 0, 0, 0, 0);
        if (back)
            checklist::DrawBackValues(picture, page, record);
        else
            checklist::DrawFrontValues(picture, page, record, entries);
        SaveForReview(picture.image(), back ? QStringLiteral("checklist-back-values")
                                            : QStringLiteral("checklist-front-values"));
    }
    EXPECT_TRUE(record.SectionDone(4));

    // The folder is deleted with this object, so it has to outlive the size check at the end.
    QTemporaryDir temporary;
    // When the variable names a folder the PDF stays there; otherwise it goes into the temporary
    // one and vanishes after the test.
    const QString folder = qEnvironmentVariable("VELDRIN_REVIEW_DIR");
    const QString pdf =
        QDir(folder.isEmpty() ? temporary.path() : folder).filePath(QStringLiteral("checklist-values.pdf"));
    {
        // The inner block destroys the printer canvas before the file is measured, so nothing
        // still holds the PDF by then.
        draw::PdfCanvas printer(pdf);
        const PageRect front = checklist::DrawFront(printer, 8.5, 11, 0.45, 0.45, 0.45, 0.45);
        checklist::DrawFrontValues(printer, front, record, entries);
        // The back page needs a page of its own; without this call both forms would land on one
        // sheet and the count of 2 would fail.
        printer.newPage();
        const PageRect back = checklist::DrawBack(printer, 8.5, 11, 0.45, 0.45, 0.45, 0.45);
        checklist::DrawBackValues(printer, back, record);
        printer.endDoc();
        EXPECT_EQ(printer.pageCount(), 2);
    }
    // A rough lower bound on the size, which tells a PDF with drawn pages from one that is almost
    // empty.
    EXPECT_GT(QFileInfo(pdf).size(), 10000);
}

} // namespace
