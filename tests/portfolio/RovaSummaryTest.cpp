// The Rova text summary: its text byte for byte, the exported file, the fitted font,
// and the printed pages with their repeated heading in one document.

#include "portfolio/RovaSummary.h"
#include "portfolio/clsRova.h"

#include "FakeMessageService.h"
#include "FileSizeLimit.h"
#include "QtPrinters.h"
#include "RecordingPrintTarget.h"
#include "TempHome.h"

#include "frame/Settings.h"
#include "platform/draw/PdfCanvas.h"
#include "platform/draw/RecordingCanvas.h"
#include "platform/runtime/Date.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

namespace {

// Follows the summary from records to file and paper. RovaSummaryText joins the fields with tabs
// and the lines with CR LF; WriteRovaSummary and ExportRovaSummary save that text, while
// PrintRovaSummary lays it out on pages with its tabs expanded. Expected text comes from a golden
// file or from the summary's own lines, and printed text is read back from the recorded canvas
// calls. The fixture holds the clock at Today, so text that depends on the current day is the same
// on each run.
const rt::Date Today = rt::DateSerial(2004, 6, 15);

// An unreadable file gives an empty array and no error of its own, so a caller that must tell the
// two apart has to check for it.
QByteArray golden(const char* name)
{
    QFile file(QStringLiteral(VELDRIN_TEST_DATA "/reports/") + QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opens without text mode, so CR LF pairs arrive unchanged and the comparisons are truly byte for
// byte.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Sets just these four fields and leaves the rest as clsROVACompany starts them; a test that
// depends on a price or a ratio has to set it.
std::shared_ptr<clsROVACompany> record(const char* ticker, const char* name, rt::Date priceDate)
{
    auto c = std::make_shared<clsROVACompany>();
    c->ticker = QString::fromLatin1(ticker);
    c->Name = QString::fromLatin1(name);
    c->LastPriceDate = priceDate;
    c->recommend = rt::Variant(QStringLiteral("Buy"));
    return c;
}

// A ticker and a name cut; a buy with a ratio of 2.5, one above every cap (no star),
// one priced above its high (a star); a missing P/E, relative value and buy limit.
RovaCompanies threeRecords()
{
    // The ticker has eight letters and the name is long, so this record tests the cutting of both;
    // the later two fit as they are.
    auto a = record("ABCDEFGH", "Bramblecote Freight Systems", rt::DateSerial(2004, 6, 14));
    a->Currentprice = rt::Variant(1234.5);
    a->CurrPE = rt::Variant(23.456);
    a->TotalReturn = rt::Variant(0.5);
    a->RelativeValue = rt::Variant(95.25);
    a->iUpdownratio = rt::Variant(2.5);
    a->BottomRange = rt::Variant(1234.5);
    a->TopRange = rt::Variant(2000.0);
    a->PercOfPort = rt::Variant(0.125);

    auto b = record("HWO", "Harwell Optics", rt::DateSerial(2004, 6, 1));
    b->Currentprice = rt::Variant(30.0);
    b->CurrPE = rt::Variant::null();
    b->TotalReturn = rt::Variant(12.5);
    b->RelativeValue = rt::Variant(120.0);
    // The ratio and the relative value are both 120 here, to pass the caps, while the missing P/E
    // tests an empty field in the middle of the line.
    b->iUpdownratio = rt::Variant(120.0);
    b->BottomRange = rt::Variant(25.0);
    b->TopRange = rt::Variant(45.25);
    b->PercOfPort = rt::Variant(0.5);

    // The user's estimate of 1 with no growth: a five-year high of 50 under a price of 55.
    auto c = record("TNG", "Tanager Foods", rt::DateSerial(2003, 12, 31));
    c->UseEpsOverride = true;
    // The five-year high is the estimate grown by 0.0, still 1.0, times the high P/E of 50. That
    // gives 50, and the price of 55 stands above it.
    c->UserEstEPS = rt::Variant(1.0);
    c->ProjEPSGrowth = rt::Variant(0.0);
    c->Avg5YrPE = rt::Variant(30.0);
    c->Avg5YrHighPE = rt::Variant(50.0);
    c->Currentprice = rt::Variant(55.0);
    c->CurrPE = rt::Variant(8.0);
    c->TotalReturn = rt::Variant(-3.5);
    c->RelativeValue = rt::Variant::null();
    c->BottomRange = rt::Variant::null();
    c->TopRange = rt::Variant(60.0);
    c->PercOfPort = rt::Variant(0.375);
    return {a, b, c};
}

class RovaSummary : public ::testing::Test {
protected:
    RovaSummary()
    {
        // The lambda reads Today without a capture, which works because Today is at namespace
        // scope and outlives the fixture.
        rt::setClockForTesting([] { return QDateTime(rt::toQDate(Today), QTime(10, 0)); });
        AllowRovaEst = true;
    }
    ~RovaSummary() override
    {
        // The clock and AllowRovaEst are shared by the whole process. Without these two lines the
        // fixed day and the setting would carry over into later tests.
        rt::setClockForTesting({});
        AllowRovaEst = false;
    }

    TempHome home;
    FakeMessageService messages;
};

TEST_F(RovaSummary, TextOfThreeRecordsByteForByte)
{
    const QString text = RovaSummaryText(threeRecords(), QStringLiteral("Retirement"));
    const QByteArray expected = golden("rova-summary.txt");
    // Stops here when the golden file cannot be read, rather than reporting the whole summary as a
    // difference.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(text.toLatin1(), expected);
}

// One change to a plain record and the text expected in one tab-separated field, counted from 0;
// what names the case in a failure.
struct FieldCase {
    const char* what;
    std::function<void(clsROVACompany&)> change;
    int field; // 0 the ticker
    const char* text;
};

class RovaSummaryFields : public RovaSummary, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(RovaSummaryFields, CompanyLineField)
{
    auto company = record("HWO", "Harwell Optics", Today);
    // Set before the change runs, so a case can replace the ratio or keep 2.5, which is below the
    // limit of 3 tested in the cases.
    company->iUpdownratio = rt::Variant(2.5);
    GetParam().change(*company);
    const QStringList lines = RovaSummaryText({company}, QStringLiteral("All")).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 8); // six heading lines, the company, nothing after the last line end
    const QStringList fields = lines[6].split(QLatin1Char('\t'));
    // Asserted rather than expected, because the next line indexes the list with the field number
    // of the case.
    ASSERT_EQ(fields.size(), 12);
    EXPECT_EQ(fields[GetParam().field], QString::fromLatin1(GetParam().text)) << GetParam().what;
}

// The recommendation starts with a star or a blank: a buy at a ratio of 3 has none, a buy without
// a ratio has one. Tickers are padded to six characters, a share of 0.1 prints as 10.00%, and a
// P/E is rounded to one decimal and grouped, so 1234.56 becomes 1,234.6.
INSTANTIATE_TEST_SUITE_P(
    RovaSummary, RovaSummaryFields,
    ::testing::Values(
        FieldCase{"sell never starred",
                  [](clsROVACompany& c) { c.recommend = rt::Variant(QStringLiteral("Sell")); }, 11, " Sell"},
        FieldCase{"a buy at a ratio of 3", [](clsROVACompany& c) { c.iUpdownratio = rt::Variant(3.0); }, 11,
                  " Buy"},
        FieldCase{"a buy without a ratio", [](clsROVACompany& c) { c.iUpdownratio = rt::Variant::null(); }, 11,
                  "*Buy"},
        FieldCase{"no recommendation", [](clsROVACompany& c) { c.recommend = rt::Variant::null(); }, 11, " "},
        FieldCase{"the whole library", [](clsROVACompany&) {}, 10, "0.00%"},
        FieldCase{"a share of a tenth", [](clsROVACompany& c) { c.PercOfPort = rt::Variant(0.1); }, 10, "10.00%"},
        FieldCase{"a short ticker padded", [](clsROVACompany& c) { c.ticker = QStringLiteral("T"); }, 0,
                  "T     "},
        FieldCase{"a total return of 10", [](clsROVACompany& c) { c.TotalReturn = rt::Variant(10.0); }, 5,
                  "10.00"},
        FieldCase{"a large P/E grouped", [](clsROVACompany& c) { c.CurrPE = rt::Variant(1234.56); }, 4,
                  "1,234.6"}));

TEST_F(RovaSummary, ExportedFileIsWindows1252WithALineEndAfterTheText)
{
    const QString text = RovaSummaryText(threeRecords(), QStringLiteral("Épargne"));
    const QString path = home.file(QStringLiteral("Exprpt.txt"));
    ASSERT_TRUE(WriteRovaSummary(path, text));
    QByteArray expected = golden("rova-summary.txt");
    // In Windows-1252 the accented capital is the single byte C9; in UTF-8 it would take two. The
    // hex escape ends before the p, which is no hex digit.
    expected.replace("NAME: Retirement", "NAME: \xC9pargne");
    // The text already ends with CR LF and the file adds one more, so the saved report closes with
    // an empty line.
    EXPECT_EQ(bytesOf(path), expected + "\r\n");
    // A text box hands its lines back with LF or paragraph ends: the file keeps CR LF.
    QString boxText = text;
    // Each CR LF becomes one paragraph separator, yet the file must come out the same as from the
    // unchanged text.
    boxText.replace(QStringLiteral("\r\n"), QString(QChar::ParagraphSeparator));
    ASSERT_TRUE(WriteRovaSummary(path, boxText));
    EXPECT_EQ(bytesOf(path), expected + "\r\n");
    EXPECT_FALSE(WriteRovaSummary(home.file(QStringLiteral("missing/folder/Exprpt.txt")), text));
}

TEST_F(RovaSummary, OnAFullDiskTheOldFileStaysWholeAndTheReasonIsGiven)
{
    const QString path = home.file(QStringLiteral("Exprpt.txt"));
    ASSERT_TRUE(WriteRovaSummary(path, QStringLiteral("old report")));
    const QByteArray before = bytesOf(path);
    QString text = RovaSummaryText(threeRecords(), QStringLiteral("Retirement"));
    // Doubles the text until it has at least 8192 characters, well over the limit of 2048 bytes
    // set below, so that the write has to fail part of the way.
    while (text.size() < 8192)
        text += text;
    QString reason;
    {
        // The limit holds for this block alone; it is lifted before the old file is read back and
        // compared.
        FileSizeLimit full(2048);
        if (!full.available())
            GTEST_SKIP() << "no file size limit can be set here";
        EXPECT_FALSE(WriteRovaSummary(path, text, &reason));
    }
    // The old bytes survive a failed write, so the new text must not be written straight over the
    // old file.
    EXPECT_EQ(bytesOf(path), before);
    EXPECT_FALSE(reason.isEmpty());
}

TEST_F(RovaSummary, SaveAsksForTheFileAndBeforeItReplacesOne)
{
    PrinterDialogs dialogs;
    const QString path = home.file(QStringLiteral("Exprpt.txt"));
    const QString text = RovaSummaryText(threeRecords(), QStringLiteral("Retirement"));

    EXPECT_FALSE(ExportRovaSummary(text));
    EXPECT_EQ(dialogs.asked.title, QStringLiteral("Enter Name for Exported Report:"));
    EXPECT_EQ(dialogs.asked.defaultExtension, QStringLiteral("TXT"));
    EXPECT_EQ(dialogs.asked.fileName, QStringLiteral("Exprpt.txt"));
    EXPECT_TRUE(dialogs.asked.filter.isEmpty());
    EXPECT_FALSE(QFile::exists(path));

    dialogs.saveAnswers = {path};
    EXPECT_TRUE(ExportRovaSummary(text));
    // The file did not exist yet, so there was nothing to ask about replacing.
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(bytesOf(path), golden("rova-summary.txt") + "\r\n");

    // Replacing is asked; No asks for the file again, whose Cancel keeps the file.
    const QString other = RovaSummaryText({}, QStringLiteral("Other"));
    messages.script({MessageAnswer::No});
    // One answer for two questions: the first gives the path, the No to replacing brings the
    // dialog back, and the second finds no answer and so cancels.
    dialogs.saveAnswers = {path};
    // Set back to 0 because the two exports above have asked already; the 2 expected below counts
    // this export alone.
    dialogs.saveQuestions = 0;
    EXPECT_FALSE(ExportRovaSummary(other));
    EXPECT_EQ(dialogs.saveQuestions, 2);
    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_EQ(messages.last().title, QStringLiteral("File Exists"));
    EXPECT_EQ(bytesOf(path), golden("rova-summary.txt") + "\r\n");

    messages.script({MessageAnswer::Yes});
    dialogs.saveAnswers = {path};
    EXPECT_TRUE(ExportRovaSummary(other));
    EXPECT_EQ(bytesOf(path), (other + QStringLiteral("\r\n")).toLatin1());
}

TEST_F(RovaSummary, FittedFontIsTheLargestHalfPointWhere130BlanksFit)
{
    draw::RecordingCanvas canvas{QSize(1200, 800)};
    // Courier New gives each character the same width, so 130 blanks measure as wide as any line
    // of 130 characters.
    const QString blanks(130, QLatin1Char(' '));
    // The canvas starts once at a small and once at a large size, because the result must depend
    // on the width and not on the font found there.
    for (float start : {8.0F, 30.0F}) {
        for (double width : {9000.0, 14000.0, 17985.0}) {
            canvas.setFontSize(start);
            const float size = FitSummaryFont(canvas, width);
            EXPECT_EQ(canvas.fontName(), QStringLiteral("Courier New"));
            EXPECT_FLOAT_EQ(canvas.fontSize(), size);
            EXPECT_LE(canvas.textWidth(blanks), width) << start << " " << width;
            // Half a point more must be too wide. Together with the check above, this shows that
            // the size is the largest step that fits.
            canvas.setFontSize(size + 0.5F);
            EXPECT_GT(canvas.textWidth(blanks), width) << start << " " << width;
        }
    }
    // Nothing fits: it stops at 5.
    canvas.setFontSize(8.0F);
    // The floor wins over the fit: 130 blanks do not go into a width of 10, and the size still
    // stays at 5.
    EXPECT_FLOAT_EQ(FitSummaryFont(canvas, 10.0), 5.0F);
}

TEST_F(RovaSummary, TabsReachTheNextStopOfEightCharacters)
{
    EXPECT_EQ(ExpandSummaryTabs(QStringLiteral("\tA"), SummaryLine::Heading), QStringLiteral("        A"));
    // Six characters need two blanks to reach the stop at 8.
    EXPECT_EQ(ExpandSummaryTabs(QStringLiteral("ABCDEF\tB"), SummaryLine::Heading), QStringLiteral("ABCDEF  B"));
    // The date fills eight characters and so already stands on a stop; its tab goes on to 16. X
    // ends at 17, and the two tabs after it lead to 24 and 32, which leaves 15 blanks before Y.
    EXPECT_EQ(ExpandSummaryTabs(QStringLiteral("06/14/04\tX\t\tY"), SummaryLine::Heading),
              QStringLiteral("06/14/04        X               Y"));
}

// Many companies: the summary runs over three landscape sheets.
QString longSummary(int companies)
{
    RovaCompanies records;
    for (int i = 1; i <= companies; ++i) {
        auto c = record("T", "Company", Today);
        // Gives the tickers T001, T002 and so on, so that a lost, repeated or misplaced line shows
        // when the pages are compared.
        c->ticker = QStringLiteral("T%1").arg(i, 3, 10, QLatin1Char('0'));
        records.push_back(c);
    }
    return RovaSummaryText(records, QStringLiteral("Retirement"));
}

// Gives the printed strings in the order of the calls and skips calls that are not a Print.
QStringList printedTexts(const QStringList& calls)
{
    // The first group is greedy and runs to the last quote that is followed by a position, so
    // quotes inside the printed text do not cut it short.
    static const QRegularExpression pattern(QStringLiteral("^Print \"(.*)\" at \\(([^,]+), ([^)]+)\\)"));
    QStringList texts;
    for (const QString& call : calls) {
        const QRegularExpressionMatch m = pattern.match(call);
        if (m.hasMatch())
            texts.append(m.captured(1));
    }
    return texts;
}

// Sets the four global margins to half an inch for the life of the object and then puts the
// earlier values back, also when an assertion leaves the test early. Copying is deleted, since a
// copy would restore the margins a second time.
class MarginsOfHalfAnInch {
public:
    MarginsOfHalfAnInch() { LeftMargin = TopMargin = RightMargin = BottomMargin = 0.5F; }
    ~MarginsOfHalfAnInch()
    {
        LeftMargin = m_kept[0];
        TopMargin = m_kept[1];
        RightMargin = m_kept[2];
        BottomMargin = m_kept[3];
    }
    MarginsOfHalfAnInch(const MarginsOfHalfAnInch&) = delete;
    MarginsOfHalfAnInch& operator=(const MarginsOfHalfAnInch&) = delete;

private:
    // Member initializers run before the constructor body, so this holds the margins from before
    // they are set to 0.5. The order left, top, right, bottom must match the indexes in the
    // destructor.
    std::array<float, 4> m_kept{LeftMargin, TopMargin, RightMargin, BottomMargin};
};

// The printed lines of a summary on one sheet.
QStringList printedSummary(const QString& text)
{
    RecordingPrintTarget target;
    clsRova rova;
    std::unique_ptr<PrintDocument> document = StartPrintDocument(QStringLiteral("Summary"));
    // An ASSERT macro can only be used in a function returning void, so this pairs an expectation
    // with an ordinary early return.
    EXPECT_TRUE(document);
    if (!document)
        return {};
    PrintRovaSummary(rova, text, document->canvas());
    // The document is finished before the target is asked for its pages.
    EXPECT_TRUE(document->finish());
    EXPECT_EQ(target.documents().size(), 1u);
    return target.documents().empty() ? QStringList() : printedTexts(target.documents()[0].pages.at(0).calls);
}

struct EmptyFieldCase {
    const char* what;
    std::function<void(clsROVACompany&)> change;
};

class RovaSummaryColumns : public RovaSummary, public ::testing::WithParamInterface<EmptyFieldCase> {};

// On the printed page each figure of the company starts where its heading does, whatever
// field is empty; a figure's heading is its field's title on the fifth heading line.
TEST_P(RovaSummaryColumns, EveryFigureStandsUnderItsHeading)
{
    auto company = record("HWO", "Harwell Optics", Today);
    company->Currentprice = rt::Variant(50.0);
    company->CurrPE = rt::Variant(20.2);
    company->TotalReturn = rt::Variant(12.22);
    company->RelativeValue = rt::Variant(126.3);
    company->iUpdownratio = rt::Variant(2.5);
    company->BottomRange = rt::Variant(40.5);
    company->TopRange = rt::Variant(75.25);
    company->PercOfPort = rt::Variant(0.5);
    // Runs after the full set of figures is in place, so a case empties just the fields it names
    // and the others still have something to line up.
    GetParam().change(*company);
    const QString text = RovaSummaryText({company}, QStringLiteral("Retirement"));
    const QStringList fields = text.split(QStringLiteral("\r\n")).at(6).split(QLatin1Char('\t'));
    ASSERT_EQ(fields.size(), 12);

    const QStringList printed = printedSummary(text);
    // Six heading lines and one company line; the indexes 4 and 6 below rely on this count.
    ASSERT_EQ(printed.size(), 7);
    const QString& heading = printed[4];
    const QString& line = printed[6];
    const struct {
        const char* title;
        int field;
    } columns[] = {{"TICKER", 0}, {"COMPANY NAME", 1}, {"DATE", 2}, {"PRICE", 3}, {"P/E", 4},
                   {"RET", 5},    {"VAL", 6},          {"U / D", 7}, {"BLW", 8},   {"ABV", 9},
                   {"% Port", 10}, {"REC", 11}};
    for (const auto& column : columns) {
        // Takes the first place where the title occurs in the heading, so a new title that is part
        // of an earlier one would be looked up in the wrong column.
        const qsizetype at = heading.indexOf(QString::fromLatin1(column.title));
        ASSERT_GE(at, 0) << column.title;
        const QString figure = fields[column.field];
        // Compares just as many characters as the field has. For an empty field that is none, and
        // the check of the blank before it is what remains.
        EXPECT_EQ(line.mid(at, figure.size()), figure) << column.title << " in \"" << line.toStdString() << "\"";
        // TICKER starts the line at 0 and has no character before it. For the other columns the
        // blank shows that the figure before does not run into this one.
        if (at > 0) {
            EXPECT_EQ(line.at(at - 1), QLatin1Char(' ')) << column.title;
        }
    }
}

// An empty field leaves its tab directly behind the one before, so the figures after it would move
// left if tabs merely went to the next stop. The last case uses 30 December 1899 as its empty
// date.
INSTANTIATE_TEST_SUITE_P(
    RovaSummary, RovaSummaryColumns,
    ::testing::Values(
        EmptyFieldCase{"a full date", [](clsROVACompany&) {}},
        EmptyFieldCase{"the first day of the calendar",
                       [](clsROVACompany& c) { c.LastPriceDate = rt::DateSerial(1899, 12, 30); }},
        EmptyFieldCase{"a date past the years of figures",
                       [](clsROVACompany& c) { c.LastPriceDate = rt::DateSerial(3001, 1, 1); }},
        EmptyFieldCase{"no price", [](clsROVACompany& c) { c.Currentprice = rt::Variant::null(); }},
        EmptyFieldCase{"no P/E and no return",
                       [](clsROVACompany& c) {
                           c.CurrPE = rt::Variant::null();
                           c.TotalReturn = rt::Variant::null();
                       }},
        EmptyFieldCase{"no limits and no share",
                       [](clsROVACompany& c) {
                           c.BottomRange = rt::Variant::null();
                           c.TopRange = rt::Variant::null();
                           c.PercOfPort = rt::Variant::null();
                       }},
        EmptyFieldCase{"an empty ticker and name and date",
                       [](clsROVACompany& c) {
                           c.ticker.clear();
                           c.Name.clear();
                           c.LastPriceDate = rt::DateSerial(1899, 12, 30);
                       }}));

TEST_F(RovaSummary, PrintedPagesEachStartWithTheHeadingInOneDocument)
{
    RecordingPrintTarget target;
    MarginsOfHalfAnInch margins;
    clsRova rova;
    const QString text = longSummary(100);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    {
        std::unique_ptr<PrintDocument> document = StartPrintDocument(QStringLiteral("Summary"));
        ASSERT_TRUE(document);
        PrintRovaSummary(rova, text, document->canvas());
        // Printing must let go of the canvas, which belongs to the document and goes with it at
        // the end of this block, while rova lives on.
        EXPECT_EQ(rova.AsciiCanvasReg.canvas(), nullptr);
        EXPECT_TRUE(document->finish());
    }
    ASSERT_EQ(target.documents().size(), 1u);
    const std::vector<RecordedPage>& pages = target.documents()[0].pages;
    ASSERT_EQ(pages.size(), 3u);
    QStringList companyLines;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        EXPECT_EQ(pages[p].orientation, draw::Landscape);
        EXPECT_GT(pages[p].sheetTwips.width(), pages[p].sheetTwips.height());
        const QStringList texts = printedTexts(pages[p].calls);
        // More than six texts means at least one company below the heading, and it makes the
        // indexes up to 5 valid.
        ASSERT_GT(texts.size(), 6);
        // The page number is added in printing and is not part of the text: the first heading line
        // is followed by 28 blanks and PAGE: with a count from 1.
        EXPECT_EQ(texts[0], ExpandSummaryTabs(lines[0], SummaryLine::Heading) + QString(28, QLatin1Char(' ')) + QStringLiteral("PAGE: ") +
                                QString::number(p + 1));
        for (int h = 1; h < 6; ++h)
            EXPECT_EQ(texts[h], ExpandSummaryTabs(lines[h], SummaryLine::Heading)) << p << " " << h;
        // Drops the six heading lines of each sheet, so that the rest joins into one list across
        // the pages.
        companyLines += texts.mid(6);
    }
    // Every company once, in order.
    ASSERT_EQ(companyLines.size(), 100);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(companyLines[i], ExpandSummaryTabs(lines[6 + i], SummaryLine::Company));
}

TEST_F(RovaSummary, PrintedToPdfOnThreeSheets)
{
    const QString path = home.file(QStringLiteral("summary.pdf"));
    clsRova rova;
    {
        draw::PdfCanvas pdf(path);
        PrintRovaSummary(rova, longSummary(100), pdf);
        // The document is ended before its state and page count are read, and the canvas is gone
        // before the file is opened below.
        pdf.endDoc();
        EXPECT_FALSE(pdf.failed());
        EXPECT_EQ(pdf.pageCount(), 3);
    }
    // A PDF file begins with these four characters, so this shows that a real document reached the
    // disk.
    EXPECT_TRUE(bytesOf(path).startsWith("%PDF"));
}

} // namespace
