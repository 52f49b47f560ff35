/*
 * Builds the text of one check-list step and puts it into a rich-text document. BuildInstructions
 * hands a Builder to buildStep, whose step function appends text and notes emphasis spans and tab
 * stops by position; result() then splits the text into paragraphs and attaches the stops. The
 * Builder's text only grows, so a noted position stays valid, and emphasis can be found only in
 * text already added. RenderInstructions writes the paragraphs first and applies the spans
 * afterwards, relying on one position per paragraph break.
 */
#include "QuennetInstructions.h"

#include "InstructionPassages.h"

#include "study/clsQNTData.h"

#include "platform/draw/Fonts.h"
#include "platform/runtime/Format.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace checklist {

namespace {

// The reports' names must match the passages' wording exactly, case included, or italicReports()
// finds nothing to set in italics.
const QString ValueLine = QStringLiteral("Value Line");
const QString StandardAndPoors = QStringLiteral("Standard & Poor's");
const QString PerShareData = QStringLiteral("Per Share Data ($)");
// The yearly rate that doubles a value in five years: 1.149 to the fifth power is about 2.003, so
// 100 % growth.
const QString Goal = QStringLiteral("14.9%");

QString formatted(double value, const char* pattern)
{
    return rt::Format(rt::Variant(value), QString::fromLatin1(pattern));
}

// Builds one step's text: paragraphs end at "\n"; emphasis is found by word.
class Builder {
public:
    // Keeps only a reference to the measure, which must therefore outlive the builder.
    Builder(double width, const TextMeasure& measure) : m_width(width), m_measure(measure) {}

    Builder& add(const QString& text)
    {
        m_text += text;
        return *this;
    }
    Builder& add(int number) { return add(QString::number(number)); }
    Builder& add(Passage passage) { return add(PassageText(passage)); }
    Builder& end() { return add(QStringLiteral("\n")); }
    Builder& emptyLine() { return add(QStringLiteral("\n\n")); }

    // The offset the next added character will get. Steps take it before adding a passage, so that
    // a later search skips the text in front of it.
    qsizetype position() const { return m_text.size(); }
    // Counts the line breaks so far, which is the zero-based index of the paragraph being written:
    // after two breaks it is 2.
    int paragraph() const { return static_cast<int>(m_text.count(QLatin1Char('\n'))); }

    // Where the word ends after the position, or the position when the text does not hold it.
    qsizetype find(const QString& word, qsizetype from) const
    {
        const qsizetype at = m_text.indexOf(word, from);
        return at < 0 ? from : at + word.size();
    }

    // Emphasises the word's first occurrence from the position on; answers where it ends,
    // or the position when the text does not hold it.
    qsizetype emphasise(const QString& word, Emphasis kind, qsizetype from = 0)
    {
        const qsizetype at = m_text.indexOf(word, from);
        if (at < 0)
            return from;
        m_result.spans.push_back({at, word.size(), kind});
        return at + word.size();
    }
    // Scans the whole text from its start, so call it once, after everything that may name a
    // report has been added; a second call would record the same spans again.
    void italicReports()
    {
        for (const QString& report : {ValueLine, StandardAndPoors})
            for (qsizetype from = 0; (from = m_text.indexOf(report, from)) >= 0; from += report.size())
                m_result.spans.push_back({from, report.size(), Emphasis::Italic});
    }

    // Only notes the stops; result() attaches them once the paragraphs exist. A later entry for
    // the same paragraph replaces an earlier one.
    void tabs(int paragraph, std::vector<double> stops) { m_tabs.emplace_back(paragraph, std::move(stops)); }

    double width() const { return m_width; }
    double measure(const QString& text) const { return m_measure(text); }

    // Call once: it appends the paragraphs to m_result, so a second call would double them.
    // Splitting keeps empty parts, so a blank line becomes an empty paragraph and an empty text
    // still yields one.
    InstructionText result()
    {
        const QStringList paragraphs = m_text.split(QLatin1Char('\n'));
        for (const QString& p : paragraphs)
            m_result.paragraphs.push_back({p, {}});
        for (auto& [index, stops] : m_tabs)
            if (index < static_cast<int>(m_result.paragraphs.size()))
                m_result.paragraphs[static_cast<std::size_t>(index)].tabStops = stops;
        m_result.indent = 0.02 * m_width;
        return m_result;
    }

private:
    double m_width;
    const TextMeasure& m_measure;
    QString m_text;
    std::vector<std::pair<int, std::vector<double>>> m_tabs;
    InstructionText m_result;
};

void basicData(Builder& b)
{
    b.add(Passage::NameAndTicker).end().add(Passage::TickerHelp).emptyLine();
    // Marks where the year passage begins, so that the underline goes to a "complete" from here on
    // and not to one in the ticker text.
    const qsizetype year = b.position();
    b.add(Passage::MostRecentYear)
        .emptyLine()
        .add(QStringLiteral("Finally, enter your name as the preparer."));
    b.italicReports();
    b.emphasise(QStringLiteral("complete"), Emphasis::Underline, year);
}

void recentSales(Builder& b, int Y)
{
    b.add(QStringLiteral("Enter Sales information for ")).add(Y).add(QStringLiteral(" and ")).add(Y - 1);
    b.add(QStringLiteral(".")).end();
    const qsizetype passage = b.position();
    b.add(Passage::WhereSales);
    b.italicReports();
    // The searches begin at the passage or later, since the sentence before it already holds
    // "Sales". Looking for "either " moves the start past that word for the plain "Sales", and
    // "Revenues" is then sought after it; a missing word leaves the start where it was.
    b.emphasise(QStringLiteral("Sales ($mil)"), Emphasis::Bold, passage);
    b.emphasise(QStringLiteral("Income Statement Analysis"), Emphasis::Bold, passage);
    // Where the passage names the figure itself.
    const qsizetype named =
        b.emphasise(QStringLiteral("Sales"), Emphasis::Bold, b.find(QStringLiteral("either "), passage));
    b.emphasise(QStringLiteral("Revenues"), Emphasis::Bold, named);
}

// The growth a block of the front page shows, as steps 3 and 5 tell it.
void growthPassage(Builder& b, const QString& subject, float recent, float older, const QString& increase,
                   const QString& rate)
{
    if (recent == older) {
        b.add(subject + QStringLiteral(" have not grown over the last five years.")).end();
        return;
    }
    b.add(subject).add(recent > older ? QStringLiteral(" have increased by ")
                                      : QStringLiteral(" have decreased by "));
    b.add(increase).add(rate).end();
}

void olderSales(Builder& b, const clsQNTData& r, const InstructionFigures& f, int Y)
{
    b.add(QStringLiteral("Enter the Sales information for "))
        .add(Y - 5)
        .add(QStringLiteral(" and "))
        .add(Y - 6);
    b.add(QStringLiteral(".")).end();
    // Until both sales pairs are marked done the step stops at the request for entries, since the
    // growth text compares the two.
    if (!r.SectionDone(1) || !r.SectionDone(2))
        return;
    b.end();
    growthPassage(b, QStringLiteral("Sales"), f.A1, f.A2, formatted(r.sLinPerc, "##.0") + QLatin1Char('%'),
                  QStringLiteral(" over the last five years. By the conversion table this corresponds to a "
                                 "compounded annual growth rate of ") +
                      formatted(r.SalesGrowth, "#.0") + QStringLiteral("%."));
    b.add(QStringLiteral("Our goal is 100 percent appreciation in five years, which is approximately ") +
          Goal + QStringLiteral(" compounded annually."));
}

void recentEarnings(Builder& b, int Y)
{
    b.add(QStringLiteral("Enter the Earnings information for "))
        .add(Y)
        .add(QStringLiteral(" and "))
        .add(Y - 1);
    b.add(QStringLiteral(".")).emptyLine();
    const qsizetype passage = b.position();
    b.add(Passage::WhereEarnings);
    b.italicReports();
    // The end of "Earnings Per Share" is kept so that the last search finds a separate "Earnings"
    // and does not mark the same word twice.
    const qsizetype after = b.emphasise(QStringLiteral("Earnings Per Share"), Emphasis::Bold, passage);
    b.emphasise(PerShareData, Emphasis::Bold, passage);
    b.emphasise(QStringLiteral("Earnings"), Emphasis::Bold, after);
}

void olderEarnings(Builder& b, const clsQNTData& r, const InstructionFigures& f, int Y)
{
    b.add(QStringLiteral("Enter the Earnings information for "))
        .add(Y - 5)
        .add(QStringLiteral(" and "))
        .add(Y - 6);
    b.add(QStringLiteral(".")).emptyLine();
    if (!r.SectionDone(3) || !r.SectionDone(4))
        return;
    growthPassage(b, QStringLiteral("Earnings Per Share"), f.A3, f.A4,
                  formatted(r.eLinPerc, "##.0") + QStringLiteral("% "),
                  QStringLiteral("over the last five years. By the conversion table this corresponds to a ") +
                      formatted(r.EpsGrowth, "#.0") + QStringLiteral(" % compounded annual growth rate."));
    b.add(QStringLiteral("Ideally we seek 100% growth over five years, which is approximately ") + Goal +
          QStringLiteral(" compounded annually."));
}

QString percent(float value)
{
    return formatted(value, "#0.0") + QLatin1Char('%');
}

void growthDifference(Builder& b, const clsQNTData& r)
{
    b.add(QStringLiteral(
        "Explain the apparent reason for any difference in Sales and Earnings Per Share growth."));
    b.emptyLine();
    const double third = b.width() / 3;
    const QString increase = QStringLiteral("% Increase");
    const QString compounded = QStringLiteral("Compounded");
    // Each heading starts half its own width before its column, which centres it there: with a
    // width of 9000 and a heading 800 wide, the first stop is 3000 - 400 = 2600. Set the stops
    // before end(), while paragraph() still names this line.
    b.tabs(b.paragraph(), {third - b.measure(increase) / 2, 2 * third - b.measure(compounded) / 2});
    b.add(QStringLiteral("\t") + increase + QStringLiteral("\t") + compounded).end();
    const int first = b.paragraph();
    b.add(QStringLiteral("Sales:\t") + percent(r.sLinPerc) + QStringLiteral("\t") + percent(r.SalesGrowth))
        .end();
    b.add(QStringLiteral("Earnings:\t") + percent(r.eLinPerc) + QStringLiteral("\t") + percent(r.EpsGrowth));
    const bool allDone = r.SectionDone(1) && r.SectionDone(2) && r.SectionDone(3) && r.SectionDone(4);
    if (allDone && r.EpsGrowth > r.SalesGrowth)
        b.emptyLine().add(Passage::FasterEarnings);
    // The value rows begin at the columns themselves; the loop also covers any passage added
    // above.
    for (int p = first; p <= b.paragraph(); ++p)
        b.tabs(p, {third, 2 * third});
}

void reasons(Builder& b)
{
    b.add(QStringLiteral("Check the boxes that apply.")).emptyLine();
    b.add(Passage::LearnAbout).end().add(Passage::WhereToLearn);
    b.italicReports();
}

void fivePrices(Builder& b)
{
    b.add(QStringLiteral("Enter the five year High/Low Prices and Earnings Per Share.")).emptyLine();
    const qsizetype passage = b.position();
    b.add(Passage::WherePricesFirst).end().add(Passage::WherePricesOther);
    b.italicReports();
    b.emphasise(PerShareData, Emphasis::Bold, passage);
}

void priceChange(Builder& b, const clsQNTData& r)
{
    b.add(QStringLiteral("Select the appropriate option.")).emptyLine();
    const double quarter = b.width() / 4;
    const QString heading = QStringLiteral("Percent Change");
    // The heading starts its own width before the quarter mark and so ends there, which is where
    // the values below begin.
    b.tabs(b.paragraph(), {quarter - b.measure(heading)});
    b.add(QStringLiteral("\t") + heading).end();
    // The high price of the oldest of the five years: row 3 holds the highs and column 5 the year
    // Y - 4, as pastRatios() reads them.
    const float then = r.Data(3, 5);
    // A price of 0 on either side gives "NMF", which also avoids dividing by 0. A present price of
    // 50 against 40 gives (50 / 40 - 1) * 100, shown as 25.0%.
    const QString price =
        r.Currentprice == 0 || then == 0
            ? QStringLiteral("NMF")
            : percent(static_cast<float>((static_cast<double>(r.Currentprice) / then - 1) * 100));
    const int first = b.paragraph();
    b.add(QStringLiteral("Price\t") + price).end();
    b.add(QStringLiteral("Sales\t") + percent(r.sLinPerc)).end();
    b.add(QStringLiteral("EPS\t") + percent(r.eLinPerc)).end();
    for (int p = first; p <= b.paragraph(); ++p)
        b.tabs(p, {quarter});
    b.end().add(Passage::PriceFollows);
}

// A P/E of the step's table, "" when the year has no EPS.
QString ratioText(float price, float eps, const char* trailing)
{
    // Only an EPS of exactly 0 leaves the ratio out; a negative EPS gives a negative ratio. A
    // price of 30 and an EPS of 2 give 15.0.
    return eps == 0 ? QString()
                    : formatted(static_cast<double>(price) / eps, "#0.0") + QLatin1String(trailing);
}

void pastRatios(Builder& b, const clsQNTData& r, int Y)
{
    b.add(QStringLiteral("Select the appropriate options.")).emptyLine();
    const double third = b.width() / 3;
    // Sets the stops for the line being written, then adds it. Each row measures its own texts, so
    // cells of different lengths are all centred on the thirds.
    const auto row = [&](const QString& first, const QString& second, const QString& third_) {
        b.tabs(b.paragraph(), {third - b.measure(second) / 2, 2 * third - b.measure(third_) / 2});
        b.add(first + QLatin1Char('\t') + second + QLatin1Char('\t') + third_).end();
    };
    row(QStringLiteral("Year"), QStringLiteral("High P/E"), QStringLiteral("Low P/E"));
    row(QString(10, QLatin1Char('-')), QString(13, QLatin1Char('-')), QString(13, QLatin1Char('-')));
    for (int year = Y - 4; year <= Y; ++year) {
        // The record counts years backwards from the current one, so Y - 4 reads column 5 and Y
        // reads column 1; the table runs oldest year first.
        const int c = Y - year + 1;
        const float eps = r.Data(2, c);
        row(QString::number(year), ratioText(r.Data(3, c), eps, " "), ratioText(r.Data(4, c), eps, ""));
    }
    b.end().add(QStringLiteral("Ambrel considers P/E ratios above 20 to be high."));
}

void conclusion(Builder& b, const clsQNTData& r)
{
    b.add(QStringLiteral("Select the appropriate options.")).emptyLine();
    b.add(QStringLiteral("Sales growth rate is ") + percent(r.SalesGrowth)).end();
    b.add(QStringLiteral("Earnings Per Share growth rate is ") + percent(r.EpsGrowth)).emptyLine();
    b.add(Passage::IdealRate);
}

void buildStep(Builder& b, int step, const clsQNTData& r, const InstructionFigures& f)
{
    const int Y = r.CurrentYear;
    switch (step) {
    case 1:
        return basicData(b);
    case 2:
        return recentSales(b, Y);
    case 3:
        return olderSales(b, r, f, Y);
    case 4:
        return recentEarnings(b, Y);
    case 5:
        return olderEarnings(b, r, f, Y);
    case 6:
        return growthDifference(b, r);
    case 7:
        return reasons(b);
    case 8:
        b.add(QStringLiteral("Select the appropriate option.")).emptyLine().add(Passage::GrowthContinue);
        return;
    case 9:
        b.add(QStringLiteral("Enter Present Price and Earnings Per Share."))
            .emptyLine()
            .add(Passage::WherePrice);
        return;
    case 10:
        return fivePrices(b);
    case 11:
        return priceChange(b, r);
    case 12:
        return pastRatios(b, r, Y);
    case 13:
        b.add(QStringLiteral("Select the appropriate options.")).emptyLine();
        b.add(Passage::CurrentPE).end().add(Passage::SameMultiple);
        return;
    case 14:
        return conclusion(b, r);
    // A step outside 1 to 14 adds no text, so the result holds a single empty paragraph.
    default:
        return;
    }
}

} // namespace

QString InstructionText::text() const
{
    QStringList lines;
    for (const InstructionParagraph& p : paragraphs)
        lines << p.text;
    return lines.join(QLatin1Char('\n'));
}

QFont InstructionFont()
{
    draw::FontSpec spec;
    spec.name = QStringLiteral("Arial");
    spec.size = 9;
    return draw::MakeFont(spec);
}

InstructionText BuildInstructions(int step, const clsQNTData& record, const InstructionFigures& figures,
                                  double width, const TextMeasure& measure)
{
    Builder b(width, measure);
    buildStep(b, step, record, figures);
    return b.result();
}

void RenderInstructions(const InstructionText& instructions, QTextDocument& document)
{
    document.clear();
    document.setDefaultFont(InstructionFont());
    QTextCursor cursor(&document);
    for (std::size_t i = 0; i < instructions.paragraphs.size(); ++i) {
        const InstructionParagraph& p = instructions.paragraphs[i];
        QTextBlockFormat block;
        block.setLeftMargin(instructions.indent);
        block.setRightMargin(instructions.indent);
        QList<QTextOption::Tab> tabs;
        for (double stop : p.tabStops)
            tabs << QTextOption::Tab(stop, QTextOption::LeftTab);
        block.setTabPositions(tabs);
        // A cleared document still has one empty block, which the first paragraph fills. Inserting
        // a block for it too would put an empty line on top and shift every emphasis span by one.
        if (i == 0)
            cursor.setBlockFormat(block);
        else
            cursor.insertBlock(block, QTextCharFormat());
        cursor.insertText(p.text, QTextCharFormat());
    }
    // Emphasis comes last, once every position exists. A block break counts as one position, just
    // as the line break does in the builder, so spans need no conversion; merging adds to the
    // format, so overlapping spans of different kinds keep both.
    for (const EmphasisSpan& span : instructions.spans) {
        cursor.setPosition(static_cast<int>(span.start));
        cursor.setPosition(static_cast<int>(span.start + span.length), QTextCursor::KeepAnchor);
        QTextCharFormat format;
        if (span.kind == Emphasis::Bold)
            format.setFontWeight(QFont::Bold);
        else if (span.kind == Emphasis::Italic)
            format.setFontItalic(true);
        else
            format.setFontUnderline(true);
        cursor.mergeCharFormat(format);
    }
    cursor.setPosition(0);
}

} // namespace checklist
