/*
 * Draws a two-sided switch comparison onto recording canvases and reads the recorded calls back as
 * texts, positions and colours, so layout is checked without a real screen or printer. A
 * computation filled with known figures goes through the sheets' drawing; the recorded prints are
 * then parsed into a list in call order and looked up by text. Cell text, graph height and print
 * margins are plain functions and are checked directly against tables of cases. The screen
 * canvases must be bound before anything is drawn, and the printing test relies on their being
 * bound again afterwards.
 */
#include "comparison/ChallengeSheets.h"

#include "platform/draw/RecordingCanvas.h"
#include "platform/runtime/Format.h"

#include "QtPrinters.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using C = ChallengeComputation;

// A recorded print call taken apart. The colour stays as hex text without leading zeros, so black
// compares as "&H0".
struct Printed {
    QString text;
    double x = 0;
    double y = 0;
    QString colour;
};

// Keeps the order in which the texts were printed; the table test depends on that when it takes
// the first 27 entries as the row labels.
std::vector<Printed> printsOf(const draw::RecordingCanvas& canvas)
{
    // The text group is greedy and runs to the last quote that is followed by a position, so
    // quotes inside a text do no harm. The dot also matches line breaks, for texts of several
    // lines. Being static, the pattern is compiled once.
    static const QRegularExpression pattern(
        QStringLiteral("^Print \"(.*)\" at \\((-?[\\d.e+]+), (-?[\\d.e+]+)\\) font=.+ colour=(&H[0-9A-F]+)"),
        QRegularExpression::DotMatchesEverythingOption);
    std::vector<Printed> prints;
    for (const QString& call : canvas.calls(QStringLiteral("Print "))) {
        const QRegularExpressionMatch m = pattern.match(call);
        // A call that does not fit the pattern is dropped without a message, and then shows up in
        // a test as a text that was not found.
        if (m.hasMatch())
            prints.push_back({m.captured(1), m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4)});
    }
    return prints;
}

// Compares the whole text and returns the first match in print order, or null. The pointer goes
// into the caller's vector, so that vector has to outlive it and stay unchanged.
const Printed* find(const std::vector<Printed>& prints, const QString& text)
{
    for (const Printed& p : prints)
        if (p.text == text)
            return &p;
    return nullptr;
}

// A holding of 100 shares bought at 20, now at 45, beside a challenger at 30; the
// switch computed as the window computes it.
ChallengeComputation fixtureChallenge(float holdingReturn = 12.6f, float challengerReturn = 15.0f)
{
    ChallengeComputation c;
    ChallengeInputs in;
    in.shares = 100;
    in.price = 20;
    in.taxRate = 15;
    in.brokerType = BrokerTypes::Discount;
    c.setInputs(in);
    // Gives both sides the same figures except for ticker, name, price and total return. A shared
    // text such as "12.0" is therefore printed twice, and only its colour tells the sides apart.
    const auto side = [&c](int s, const char* ticker, const char* name, float price, float totalReturn) {
        c.setCell(s, C::Ticker, rt::Variant(QString::fromLatin1(ticker)));
        c.setCell(s, C::Company, rt::Variant(QString::fromLatin1(name)));
        c.setCell(s, C::HistSalesGrowth, rt::Variant(12.0f));
        c.setCell(s, C::HistEPSGrowth, rt::Variant(11.5f));
        // Null on purpose: the table has to print an empty text here, not a zero.
        c.setCell(s, C::SalesRSquared, rt::Variant::null());
        c.setCell(s, C::EPSRSquared, rt::Variant(0.87654f));
        c.setCell(s, C::ProfitMargin, rt::Variant(14.25f));
        c.setCell(s, C::ReturnEquity, rt::Variant(18.5f));
        c.setCell(s, C::ProfitMarginTrend, rt::Variant(QStringLiteral("UP")));
        c.setCell(s, C::ROETrend, rt::Variant(QStringLiteral("DOWN")));
        c.setCell(s, C::Quality, rt::Variant(QStringLiteral("Value Line/A")));
        c.setCell(s, C::CurrentPrice, rt::Variant(price));
        c.setCell(s, C::TotalReturn, rt::Variant(totalReturn));
    };
    side(C::Holding, "SWHC", "Smith & Wesson Holding Corp", 45, holdingReturn);
    side(C::Challenger, "TWL", "Twelve Co", 30, challengerReturn);
    // Comes last, once the inputs and the cells of both sides are in place.
    c.computeSwitch();
    return c;
}

class ChallengeSheetsTest : public testing::Test {
protected:
    ChallengeSheetsTest() { sheets.bindScreen(table, graph); }

    // The canvases are declared ahead of the sheets, which keep their addresses. They are thus
    // built before the constructor binds them and destroyed after the sheets.
    draw::RecordingCanvas table{QSize(445, 409)};
    draw::RecordingCanvas graph{QSize(273, 217)};
    ChallengeSheets sheets;
};

TEST_F(ChallengeSheetsTest, TheTableSheetLabelsItsRowsAndPrintsBothSidesInTheirFormatsAndColours)
{
    const ChallengeComputation c = fixtureChallenge();
    sheets.draw(c, c.explanation());
    const std::vector<Printed> prints = printsOf(table);

    const clsRectangle r = sheets.table().getCanvasRect();
    const double h = sheets.table().drawingHeight();
    // The drawing height is cut into 27 equal strips, one per label, the empty one included.
    const double rowStep = h / 27;
    // The 27 labels, one under each rule; row 11 is the empty one.
    const std::vector<QString> expected{
        "Ticker:", "Company:", "Hist Sales Growth:", "Hist EPS Growth:", "Sales R-Squared:", "EPS R-Squared:",
        "5-Year Profit Margin:", "5-Year Avg. ROE:", "Profit Margin Trend:", "ROE Trend:", "Quality Source/Rating:",
        "", "Current Price:", "Gross Proceeds:", "Brokerage on Sale:", "Net On Sale:", "Capital Gain/Loss:",
        "Shares of Challenger:", "Tax on Gain/Loss:", "Brokerage on Purchase:", "After Tax Starting Value:",
        "After Tax Value End Year 1", "After Tax Value End Year 2", "After Tax Value End Year 3",
        "After Tax Value End Year 4", "After Tax Value End Year 5", "Total Return:"};
    // Stops the test here if labels are missing, because the loop below indexes the first 27
    // prints.
    ASSERT_GE(prints.size(), 27u);
    // Label i has to lie strictly inside strip i, between y1 + i * rowStep and the start of the
    // next strip.
    for (int i = 0; i < 27; ++i) {
        EXPECT_EQ(prints[static_cast<std::size_t>(i)].text, expected[static_cast<std::size_t>(i)]) << i;
        EXPECT_GT(prints[static_cast<std::size_t>(i)].y, r.y1 + i * rowStep) << i;
        EXPECT_LT(prints[static_cast<std::size_t>(i)].y, r.y1 + (i + 1) * rowStep) << i;
    }
    EXPECT_EQ(table.calls(QStringLiteral("Line ")).size(), 2 + 27);

    struct Cell {
        const char* text;
        // Counts strips down from the ticker, including the empty strip 11. The current price is
        // thus at 12 and the total return at 26, the last strip.
        int sheetRow;
        const char* colour;
    };
    // Expected texts after formatting: 0.87654 becomes "0.9" with one decimal, and the holding's
    // name ends at the H of Holding, its 16th character.
    const Cell cells[] = {
        {"SWHC", 0, "&H0"},
        {"TWL", 0, "&HFF0000"},
        {"Smith & Wesson H", 1, "&H0"}, // cut at 16 characters
        {"12.0", 2, "&H0"},
        {"0.9", 5, "&H0"},              // "##,##0.0"
        {"UP", 8, "&H0"},
        {"45.00", 12, "&H0"},           // row 11, one line lower
        {"30.00", 12, "&HFF0000"},
        {"12.6", 26, "&H0"},
        {"15.0", 26, "&HFF0000"},
    };
    // The holding's ticker serves as the origin: other cells are measured from its y, so the exact
    // offset of a text within its strip need not be known.
    const Printed* ticker = find(prints, QStringLiteral("SWHC"));
    ASSERT_NE(ticker, nullptr);
    const double y0 = ticker->y;
    for (const Cell& cell : cells) {
        // Matches text and colour together, since a figure shared by both sides would otherwise be
        // found in the wrong column.
        const auto match = std::find_if(prints.begin(), prints.end(), [&cell](const Printed& p) {
            return p.text == QString::fromLatin1(cell.text) && p.colour == QString::fromLatin1(cell.colour);
        });
        ASSERT_NE(match, prints.end()) << cell.text << " " << cell.colour;
        EXPECT_NEAR(match->y, y0 + cell.sheetRow * rowStep, 0.01) << cell.text;
    }
    // Sales R-Squared is Null: an empty text in both columns of row 4.
    int empties = 0;
    // The height has to be checked too, because the label of strip 11 is also an empty text.
    for (const Printed& p : prints)
        if (p.text.isEmpty() && std::abs(p.y - (y0 + 4 * rowStep)) < 0.01)
            ++empties;
    EXPECT_EQ(empties, 2);
    // The challenger's column is a third of the width right of the holding's.
    const Printed* challenger = find(prints, QStringLiteral("TWL"));
    ASSERT_NE(challenger, nullptr);
    EXPECT_NEAR(challenger->x - ticker->x, sheets.table().drawingWidth() / 3.0, 0.01);
}

TEST(ChallengeCellText, FormatsFirstThenCutsTo16Characters)
{
    struct Case {
        int row;
        rt::Variant value;
        const char* text;
    };
    // The row picks the format: growth and share counts get one decimal, money two. The cut
    // follows, so 12345678901234 first becomes "12,345,678,901,234.00" and then loses everything
    // after its 16th character. Null and Empty both give an empty text.
    const Case cases[] = {
        {C::Ticker, rt::Variant(QStringLiteral("SWHC")), "SWHC"},
        {C::Company, rt::Variant(QStringLiteral("A Very Long Company Name Inc")), "A Very Long Comp"},
        {C::HistSalesGrowth, rt::Variant(1234.56f), "1,234.6"},
        {C::ChallengerShares, rt::Variant(150.0f), "150.0"},
        {C::CurrentPrice, rt::Variant(45.0f), "45.00"},
        {C::CapitalGain, rt::Variant(-2500.0f), "-2,500.00"},
        {C::NetOnSale, rt::Variant(123456789.0), "123,456,789.00"},
        {C::StartingValue, rt::Variant(12345678901234.0), "12,345,678,901,2"},
        {C::Quality, rt::Variant(QStringLiteral("Value Line/A")), "Value Line/A"},
        {C::HistEPSGrowth, rt::Variant::null(), ""},
        {C::HistEPSGrowth, rt::Variant(), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChallengeCellText(c.row, c.value), QString::fromLatin1(c.text)) << c.row;
}

// Canvas y grows downwards, so the largest value sits at the top of the plot. For 25 between 0 and
// 100 the distance from the top is 1000 * 75 / 100 = 750, giving y 850. Equal bounds would divide
// by zero and take the middle instead.
TEST(ChallengeGraphY, PlacesAValueBetweenTheSmallestAndTheLargest)
{
    struct Case {
        float value;
        float smallest;
        float largest;
        double y;
    };
    // A plot from y 100, 1000 high.
    const Case cases[] = {
        {100, 0, 100, 100},  {0, 0, 100, 1100},   {50, 0, 100, 600},     {25, 0, 100, 850},
        {5000, 4000, 6000, 600}, {4000, 4000, 4000, 600}, // equal values: flat at mid-height
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChallengeGraphY(100, 1000, c.value, c.smallest, c.largest), c.y) << c.value;
    // Half of 999 is 499.5, so the middle lies at 599.5 and goes to the even 600.
    EXPECT_EQ(ChallengeGraphY(100, 999, 1, 1, 1), 600) << "half to even";
}

TEST_F(ChallengeSheetsTest, TheGraphDrawsSixYearsAndAPolylinePerSideWithItsTicker)
{
    const ChallengeComputation c = fixtureChallenge();
    sheets.draw(c, c.explanation());
    const std::vector<Printed> prints = printsOf(graph);
    for (int j = 0; j <= 5; ++j)
        EXPECT_NE(find(prints, QStringLiteral("Yr %1").arg(j)), nullptr) << j;
    const Printed* holding = find(prints, QStringLiteral("SWHC"));
    const Printed* challenger = find(prints, QStringLiteral("TWL"));
    ASSERT_NE(holding, nullptr);
    ASSERT_NE(challenger, nullptr);
    EXPECT_EQ(holding->colour, QStringLiteral("&H0"));
    EXPECT_EQ(challenger->colour, QStringLiteral("&HFF0000"));
    // Six yearly points are joined by five segments, and two sides make ten.
    EXPECT_EQ(graph.calls(QStringLiteral("Line -")).size(), 10) << "five segments a side";
    // The largest of both sides heads the scale.
    float largest = 0;
    for (int side = 0; side < 2; ++side)
        for (const auto& v : c.yearValues(side))
            largest = std::max(largest, *v);
    // The label is rebuilt from the computed maximum with thousands separators and no decimals, so
    // no amount is fixed in the test.
    EXPECT_NE(find(prints, rt::Format(rt::Variant(largest), QStringLiteral("#,###,##0"))), nullptr);
    EXPECT_TRUE(graph.calls(QStringLiteral("DrawWidth 6")).isEmpty()) << "the screen pen is 1";
    // On the screen the explanation stays in its label.
    EXPECT_EQ(find(prints, QStringLiteral("From the sale of your")), nullptr);
}

TEST_F(ChallengeSheetsTest, EqualYearValuesLieFlatAtMidHeight)
{
    // Nothing to sell and no return: every value of both sides is the same.
    ChallengeComputation c;
    // Filled by hand, without computing the switch. Equal starting values of 1000 and a return of
    // 0 keep both sides at 1000 in every year.
    for (int side = 0; side < 2; ++side) {
        c.setCell(side, C::Ticker, rt::Variant(QStringLiteral("T%1").arg(side)));
        c.setCell(side, C::CurrentPrice, rt::Variant(10.0f));
        c.setCell(side, C::TotalReturn, rt::Variant(0.0f));
        for (int row : {C::GrossProceeds, C::StartingValue})
            c.setCell(side, row, rt::Variant(1000.0f));
        for (int row : {C::BrokerageOnSale, C::BrokerageOnPurchase})
            c.setCell(side, row, rt::Variant(0.0f));
    }
    // 100 shares bought at 10 and still priced at 10 match the proceeds of 1000, so there is no
    // gain to tax.
    ChallengeInputs in;
    in.shares = 100;
    in.price = 10;
    c.setInputs(in);
    sheets.draw(c, QString());
    const QStringList segments = graph.calls(QStringLiteral("Line -"));
    // Must hold before the first segment is read below.
    ASSERT_EQ(segments.size(), 10);
    // Takes the end point's y as text, from the first comma to the next closing bracket: "-(120,
    // 600)" gives " 600". The other segments are cut the same way, so the leading space does not
    // matter.
    const QString firstEnd = segments.first().section(QLatin1Char(','), 1).section(QLatin1Char(')'), 0, 0);
    for (const QString& segment : segments)
        EXPECT_EQ(segment.section(QLatin1Char(','), 1).section(QLatin1Char(')'), 0, 0), firstEnd) << segment.toStdString();
}

struct MarginCase {
    ChallengeMargins printer;
    // The expected half width in inches: 11 less the left and right margins, halved and rounded to
    // a whole number.
    float a;
};

class ChallengePrintMarginsTest : public testing::TestWithParam<MarginCase> {};

// The layout holds margins, that is distances from the page edges, not positions. With margins of
// 0.5 and a half width of 5, the table's right margin is 6, so it ends 5 inches across, while the
// graph starts at 6. That leaves an inch between them.
TEST_P(ChallengePrintMarginsTest, SplitsThePageBetweenTheTableAndTheGraph)
{
    const MarginCase& m = GetParam();
    const ChallengePrintLayout layout = ChallengePrintMargins(m.printer);
    const ChallengeMargins& p = m.printer;
    EXPECT_FLOAT_EQ(layout.table.left, p.left);
    EXPECT_FLOAT_EQ(layout.table.top, p.top + 1);
    EXPECT_FLOAT_EQ(layout.table.right, p.right + m.a + 0.5f);
    EXPECT_FLOAT_EQ(layout.table.bottom, p.bottom + 1);
    EXPECT_FLOAT_EQ(layout.graph.left, p.left + m.a + 0.5f);
    EXPECT_FLOAT_EQ(layout.graph.top, p.top + 1);
    EXPECT_FLOAT_EQ(layout.graph.right, p.right);
    EXPECT_FLOAT_EQ(layout.graph.bottom, p.bottom + 1.5f);
    EXPECT_FLOAT_EQ(layout.frame.left, p.left);
    EXPECT_FLOAT_EQ(layout.frame.bottom, p.bottom);
}

// Halves go to the even number in both directions: margins of 0 leave 5.5, which becomes 6, while
// side margins of 0.5 and 1.5 leave 4.5, which becomes 4. That uneven pair also shows that left
// and right are both subtracted.
INSTANTIATE_TEST_SUITE_P(Margins, ChallengePrintMarginsTest,
                         testing::Values(MarginCase{{0.5f, 0.5f, 0.5f, 0.5f}, 5},
                                         MarginCase{{1, 1, 1, 1}, 4}, // 4.5 rounds to the even 4
                                         MarginCase{{0.75f, 0.5f, 0.75f, 0.5f}, 5},
                                         MarginCase{{0.25f, 0.25f, 0.25f, 0.25f}, 5},
                                         MarginCase{{0.5f, 1, 1.5f, 1}, 4},
                                         MarginCase{{0, 0, 0, 0}, 6}));

TEST_F(ChallengeSheetsTest, PrintingGivesOneLandscapePageAndBindsTheScreenAgain)
{
    const ChallengeComputation c = fixtureChallenge();
    sheets.draw(c, c.explanation());
    // Empties both recordings, so whatever they hold at the end of the test was drawn during
    // printing.
    table.clearCalls();
    graph.clearCalls();
    draw::RecordingCanvas printer{draw::RecordingCanvas::PrinterPage{}};
    // The date is passed bare; printing puts "Print Date: " in front of it.
    ChallengePageTexts texts{c.explanation(), QStringLiteral("Challenge for: SWHC - Smith & Wesson Holding Corp"),
                             QStringLiteral("12/19/2026")};
    sheets.print(printer, c, texts, {0.5f, 0.5f, 0.5f, 0.5f});

    EXPECT_EQ(printer.orientation(), draw::Landscape);
    EXPECT_GT(printer.width(), printer.height());
    EXPECT_EQ(printer.calls(QStringLiteral("EndDoc")).size(), 1);
    EXPECT_TRUE(printer.calls(QStringLiteral("NewPage")).isEmpty());
    EXPECT_EQ(printer.calls(QStringLiteral("DrawWidth 6")).size(), 1) << "the printer pen";
    const std::vector<Printed> prints = printsOf(printer);
    const Printed* caption = find(prints, texts.caption);
    const Printed* date = find(prints, QStringLiteral("Print Date: 12/19/2026"));
    const Printed* footer = find(prints, QStringLiteral("Printed using the Veldrin 5"));
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(date, nullptr);
    ASSERT_NE(footer, nullptr);
    // The page is taken as 11 by 8 inches.
    EXPECT_NEAR(caption->x, 0.5 * printer.width() / 11, 1);
    EXPECT_NEAR(caption->y, 0.5 * printer.height() / 8, 1);
    // Positions are in twips, 1440 to the inch, so the footer has to lie in the last of the 8
    // inches.
    EXPECT_GT(footer->y, 7 * 1440);
    // The table on the left half, the graph's years on the right half.
    const Printed* ticker = find(prints, QStringLiteral("SWHC"));
    const Printed* year0 = find(prints, QStringLiteral("Yr 0"));
    ASSERT_NE(ticker, nullptr);
    ASSERT_NE(year0, nullptr);
    EXPECT_LT(ticker->x, 5.5 * 1440);
    EXPECT_GT(year0->x, 6 * 1440);
    // The explanation under the graph, in lines of at most 55 characters.
    int explanationLines = 0;
    for (const Printed& p : prints) {
        // The explanation starts at the graph's left margin, 0.5 + 5 + 0.5 = 6 inches or 8640
        // twips. A whole number survives the recorded text unchanged, so the exact comparison
        // works.
        if (p.x == 6 * 1440 && p.y > year0->y) {
            ++explanationLines;
            EXPECT_LE(p.text.size(), 55) << p.text.toStdString();
        }
    }
    // Proves that the text was wrapped, and keeps the length check above from passing with no
    // lines at all.
    EXPECT_GE(explanationLines, 3);

    // Printing borrows the same two sheets for the printer, so they have to point at the screen
    // canvases again afterwards.
    EXPECT_EQ(sheets.table().canvas(), &table);
    EXPECT_EQ(sheets.graph().canvas(), &graph);
    EXPECT_TRUE(table.calls(QStringLiteral("Print ")).isEmpty()) << "the screen pictures keep their drawing";
    EXPECT_TRUE(table.calls(QStringLiteral("Cls")).isEmpty());
}

} // namespace
