// The instructions beside each check-list step: their paragraphs, emphasis and tab
// stops from the record's state, and how they land in a rich-text document.

#include "checklist/QuennetInstructions.h"
#include "checklist/QuennetFigures.h"
#include "study/clsQNTData.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

using checklist::Emphasis;
using checklist::InstructionFigures;

// Ten units for each character, whatever the font, so that expected tab stops can be worked out by
// hand and do not depend on the fonts installed.
const checklist::TextMeasure TenEach = [](const QString& t) { return 10.0 * static_cast<double>(t.size()); };
// A width of 900 puts the thirds at 300 and 600 and the quarter at 225, the places from which the
// expected tab stops are derived.
constexpr double BoxWidth = 900;

QStringList paragraphsOf(const checklist::InstructionText& text)
{
    QStringList out;
    for (const auto& p : text.paragraphs)
        out << p.text;
    return out;
}

// A record whose sales and EPS went through the front page's figures.
struct Worked {
    clsQNTData record;
    InstructionFigures figures;
};

// Fills sales (row 1) and earnings per share (row 2) for two pairs of years. Column 1 is the
// current year, 2020, and the numbers run back in time, so 2 is 2019, 6 is 2015 and 7 is 2014. A
// value left at 0 counts as not entered.
Worked worked(float s1, float s2, float s6, float s7, float e1 = 0, float e2 = 0, float e6 = 0, float e7 = 0)
{
    Worked w;
    w.record.CurrentYear = 2020;
    const float values[2][4] = {{s1, s2, s6, s7}, {e1, e2, e6, e7}};
    const int columns[] = {1, 2, 6, 7};
    for (int row = 1; row <= 2; ++row)
        for (int i = 0; i < 4; ++i)
            w.record.setData(row, columns[i], values[row - 1][i]);
    // The figures are worked out from the filled record, so this has to follow the loops. A test
    // that changes the record later does not run this step again.
    const auto front =
        checklist::ComputeFrontFigures(w.record, checklist::FrontEntries::fromRecord(w.record));
    w.figures = InstructionFigures::from(front);
    return w;
}

QStringList build(int step, const Worked& w)
{
    return paragraphsOf(checklist::BuildInstructions(step, w.record, w.figures, BoxWidth, TenEach));
}

// Closes the three cases with complete sales and is absent from the incomplete one. Doubling in
// five years is the fifth root of 2, about 1.149, hence the 14.9%.
const QString Goal3 =
    QStringLiteral("Our goal is 100 percent appreciation in five years, which is approximately 14.9% "
                   "compounded annually.");

TEST(Instructions, SalesGrowthOnceBothPairsAreWhole)
{
    // The growth compares the sums of the two pairs: 100 + 120 against 80 + 70 is 220 / 150 =
    // 1.467, an increase of 46.7%, and the fifth root of that is about 1.080, or 8.0% a year. The
    // decrease is 150 / 220 = 0.682, giving -31.8% and -7.4%. One missing value leaves just the
    // opening sentence and an empty paragraph.
    const QString first = QStringLiteral("Enter the Sales information for 2015 and 2014.");
    const struct {
        const char* name;
        Worked state;
        QStringList paragraphs;
    } cases[] = {
        {"incomplete", worked(100, 120, 80, 0), {first, ""}},
        {"increase",
         worked(100, 120, 80, 70),
         {first, "",
          "Sales have increased by 46.7% over the last five years. By the conversion table this "
          "corresponds to a compounded annual growth rate of 8.0%.",
          Goal3}},
        {"decrease",
         worked(80, 70, 100, 120),
         {first, "",
          "Sales have decreased by -31.8% over the last five years. By the conversion table this "
          "corresponds to a compounded annual growth rate of -7.4%.",
          Goal3}},
        {"equal averages",
         worked(100, 100, 120, 80),
         {first, "", "Sales have not grown over the last five years.", Goal3}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(build(3, c.state), c.paragraphs) << c.name;
}

// The earnings are chosen to give the same ratio as the sales above, 4.4 / 3.0 = 1.467. The
// wording differs, though: "8.0 %" has a blank before the sign, and incomplete earnings leave two
// empty paragraphs where incomplete sales leave one.
TEST(Instructions, EarningsGrowthKeepsItsSpacing)
{
    EXPECT_EQ(
        build(5, worked(0, 0, 0, 0, 2, 2.4F, 1.6F, 1.4F)),
        (QStringList{"Enter the Earnings information for 2015 and 2014.", "",
                     "Earnings Per Share have increased by 46.7% over the last five years. By the conversion "
                     "table this corresponds to a 8.0 % compounded annual growth rate.",
                     "Ideally we seek 100% growth over five years, which is approximately 14.9% compounded "
                     "annually."}));
    EXPECT_EQ(build(5, worked(0, 0, 0, 0, 2, 2.4F, 1.6F, 0)),
              (QStringList{"Enter the Earnings information for 2015 and 2014.", "", ""}));
}

TEST(Instructions, TablesOfFiguresAndTheirTabStops)
{
    Worked w = worked(100, 120, 80, 70);
    auto step6 = checklist::BuildInstructions(6, w.record, w.figures, BoxWidth, TenEach);
    // Stops the test before the fixed indexes below could run past the end.
    ASSERT_GE(step6.paragraphs.size(), 5U);
    EXPECT_EQ(step6.paragraphs[2].text, "\t% Increase\tCompounded");
    // Headings are centred on the thirds of the box: both are ten characters, 100 units wide, so
    // their stops lie 50 before 300 and 600. The rows beneath start on the thirds themselves.
    EXPECT_EQ(step6.paragraphs[2].tabStops, (std::vector<double>{300 - 50, 600 - 50}));
    EXPECT_EQ(step6.paragraphs[3].text, "Sales:\t46.7%\t8.0%");
    EXPECT_EQ(step6.paragraphs[4].text, "Earnings:\t0.0%\t0.0%"); // not worked out yet
    EXPECT_EQ(step6.paragraphs[3].tabStops, (std::vector<double>{300, 600}));
    EXPECT_EQ(step6.paragraphs[4].tabStops, (std::vector<double>{300, 600}));
    EXPECT_EQ(step6.indent, 18);

    // Step 12: each P/E centred on a third of the box by its own width.
    w.record.setData(3, 1, 30);
    // Rows 3 and 4 hold the year's high and low price and row 2 its earnings per share. For 2020
    // that gives 30 / 2 = 15.0 and 20 / 2 = 10.0; 2019 has prices but earnings of 0, so its ratios
    // must stay blank.
    w.record.setData(4, 1, 20);
    w.record.setData(2, 1, 2);
    w.record.setData(3, 2, 25);
    w.record.setData(4, 2, 15);
    w.record.setData(2, 2, 0);
    auto step12 = checklist::BuildInstructions(12, w.record, w.figures, BoxWidth, TenEach);
    const QStringList p = paragraphsOf(step12);
    ASSERT_EQ(p.size(), 11);
    EXPECT_EQ(p[2], "Year\tHigh P/E\tLow P/E");
    // "High P/E" is 80 units wide and "Low P/E" 70, so half of each, 40 and 35, is taken off the
    // thirds.
    EXPECT_EQ(step12.paragraphs[2].tabStops, (std::vector<double>{300 - 40, 600 - 35}));
    EXPECT_EQ(p[3], "----------\t-------------\t-------------");
    // The five years run from the oldest to the current one, in paragraphs 4 to 8, and a year
    // without ratios keeps its two tabs.
    EXPECT_EQ(p[4], "2016\t\t");
    EXPECT_EQ(p[7], "2019\t\t"); // no EPS that year
    EXPECT_EQ(p[8], "2020\t15.0 \t10.0");
    // The blank after "15.0" is measured with it: five characters make 50 units and a shift of 25,
    // while "10.0" with four makes a shift of 20.
    EXPECT_EQ(step12.paragraphs[8].tabStops, (std::vector<double>{300 - 25, 600 - 20}));
    EXPECT_EQ(p[10], "Ambrel considers P/E ratios above 20 to be high.");
}

TEST(Instructions, PriceChangeAndConclusion)
{
    Worked w = worked(100, 120, 80, 70);
    auto step11 = checklist::BuildInstructions(11, w.record, w.figures, BoxWidth, TenEach);
    QStringList p = paragraphsOf(step11);
    ASSERT_GE(p.size(), 8);
    EXPECT_EQ(p[2], "\tPercent Change");
    // The heading ends at the quarter of the box, 225, where the figures below begin: its full
    // width of 14 * 10 = 140 is taken off, not half of it.
    EXPECT_EQ(step11.paragraphs[2].tabStops, (std::vector<double>{225 - 140}));
    EXPECT_EQ(p[3], "Price\tNMF");
    EXPECT_EQ(p[4], "Sales\t46.7%");
    EXPECT_EQ(p[5], "EPS\t0.0%");
    EXPECT_EQ(step11.paragraphs[3].tabStops, (std::vector<double>{225}));
    EXPECT_EQ(p[6], "");

    // With a current price of 30 against the 20 in row 3, column 5, the change is (30 - 20) / 20 =
    // 50.0%, and the NMF shown before the prices were set gives way to it.
    w.record.Currentprice = 30;
    w.record.setData(3, 5, 20);
    EXPECT_EQ(build(11, w)[3], "Price\t50.0%");

    // The growth rates come from the figures made in worked(), so the prices set above do not
    // alter them; earnings that were not entered show as 0.0%.
    EXPECT_EQ(build(14, w), (QStringList{"Select the appropriate options.", "", "Sales growth rate is 8.0%",
                                         "Earnings Per Share growth rate is 0.0%", "",
                                         "Ideally, we look for a 14.9% compounded annual rate of growth."}));
}

TEST(Instructions, EmphasisFoundByWord)
{
    const Worked w = worked(0, 0, 0, 0);
    const auto step1 = checklist::BuildInstructions(1, w.record, w.figures, BoxWidth, TenEach);
    const QString text = step1.text();
    // A span's start counts from the beginning of the whole text and not of its paragraph, so it
    // is cut out of text().
    const auto spanText = [&](const checklist::EmphasisSpan& s) { return text.mid(s.start, s.length); };
    QStringList italic;
    QStringList underlined;
    for (const auto& s : step1.spans) {
        if (s.kind == Emphasis::Italic)
            italic << spanText(s);
        if (s.kind == Emphasis::Underline)
            underlined << spanText(s);
    }
    EXPECT_EQ(italic, (QStringList{"Value Line", "Standard & Poor's"}));
    EXPECT_EQ(underlined, QStringList{"complete"});
    EXPECT_EQ(step1.paragraphs.back().text, "Finally, enter your name as the preparer.");

    // Spans are compared in the order they are listed, so the three bold phrases must also be
    // found in this sequence.
    const auto step4 = checklist::BuildInstructions(4, w.record, w.figures, BoxWidth, TenEach);
    QStringList bold;
    for (const auto& s : step4.spans)
        if (s.kind == Emphasis::Bold)
            bold << step4.text().mid(s.start, s.length);
    EXPECT_EQ(bold, (QStringList{"Earnings Per Share", "Per Share Data ($)", "Earnings"}));
    // A step without instructions gives an empty text and no error.
    EXPECT_TRUE(checklist::BuildInstructions(15, w.record, w.figures, BoxWidth, TenEach).text().isEmpty());
}

TEST(Instructions, LandInTheDocumentWithTheirFormats)
{
    Worked w = worked(100, 120, 80, 70);
    const auto step6 = checklist::BuildInstructions(6, w.record, w.figures, BoxWidth, TenEach);
    const auto step1 = checklist::BuildInstructions(1, w.record, w.figures, BoxWidth, TenEach);
    QTextDocument document;
    // Text put in beforehand shows that rendering replaces the document's content and does not add
    // to it.
    document.setPlainText(QStringLiteral("what was there before"));
    checklist::RenderInstructions(step6, document);
    EXPECT_EQ(document.blockCount(), static_cast<int>(step6.paragraphs.size()));
    // Qt puts one line break between blocks here, so equality means that text() joins its
    // paragraphs the same way and that span positions fit the document unchanged.
    EXPECT_EQ(document.toPlainText(), step6.text());
    const QTextBlock table = document.findBlockByNumber(2);
    ASSERT_EQ(table.blockFormat().tabPositions().size(), 2);
    // This is the heading row, whose first stop was worked out as 300 - 50; both side margins are
    // the text's indent.
    EXPECT_DOUBLE_EQ(table.blockFormat().tabPositions()[0].position, 250);
    EXPECT_DOUBLE_EQ(table.blockFormat().leftMargin(), 18);
    EXPECT_DOUBLE_EQ(table.blockFormat().rightMargin(), 18);

    // Rendering a second step into the same document must leave nothing of the first.
    checklist::RenderInstructions(step1, document);
    EXPECT_EQ(document.toPlainText(), step1.text());
    // The index in the text serves directly as a document position, since a block's end takes up
    // one position just as the line break does in the text.
    const qsizetype at = step1.text().indexOf(QLatin1String("Value Line"));
    const QTextBlock block = document.findBlock(static_cast<int>(at));
    bool italic = false;
    // Qt splits a block into fragments where the format changes. Finding one that is exactly
    // "Value Line" therefore shows that the italics begin and end with the words.
    for (auto it = block.begin(); !it.atEnd(); ++it)
        if (it.fragment().text() == QLatin1String("Value Line"))
            italic = it.fragment().charFormat().fontItalic();
    EXPECT_TRUE(italic);
}

// The tab stops are worked out in the box's type: it must be the one the box shows.
TEST(Instructions, BoxTypeIsFixed)
{
    const QFont font = checklist::InstructionFont();
    // QFontInfo tells which font the system really chose, so this also fails where the family is
    // not installed and another takes its place.
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 9);
    EXPECT_FALSE(font.bold() || font.italic());
}

} // namespace
