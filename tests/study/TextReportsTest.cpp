// The data and analysis reports of the fixture company, byte for byte, and the
// printing of a report on paper.

#include "study/TextReports.h"

#include "study/FrontPage.h"

#include "StudyTestSupport.h"

#include "LibraryBuilder.h"
#include "QtPrinters.h"
#include "TempHome.h"

#include "frame/Settings.h"
#include "ui/clsCanvasRegistration.h"

#include "platform/draw/RecordingCanvas.h"
#include "platform/runtime/Codec1252.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Builds one study with fixed figures and a fixed clock, turns it into the data and analysis
// reports, and compares these with golden files or with single lines picked by index. Further
// cases change a few fields or a global setting first, to reach figures that cannot be computed,
// dates that are not shown, and notes. The last two tests cover how a note is wrapped and how text
// is spread over printed pages, the latter on a canvas that records its calls.
QByteArray golden(const char* name)
{
    QFile file(QStringLiteral(VELDRIN_TEST_DATA "/reports/") + QString::fromLatin1(name));
    // A golden file that cannot be opened gives an empty array, so the comparison with a report
    // that has text fails and does not pass unnoticed.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Keeps what a report gave beside the build, to compare by eye with its golden file.
void keep(const char* name, const QByteArray& bytes)
{
    QFile file(QStringLiteral(VELDRIN_BINARY_DIR "/") + QString::fromLatin1(name));
    // A copy that cannot be written is passed over, since the comparison uses the bytes in memory
    // and not this file.
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

class TextReports : public ::testing::Test {
protected:
    TextReports() : built(BuildLibrary(home.file(QStringLiteral("vd.mdb")), {TenYearCompany()}))
    {
        trs = std::make_unique<clsTRS>(built.database.get());
        // Loads the stored company first; the assignments that follow then overwrite or fill in
        // single fields, so the order matters.
        EXPECT_TRUE(trs->DBtoTRS(built.companyIds.at(0)));
        trs->Industry = QStringLiteral("Scientific Instruments");
        trs->exchange = QStringLiteral("NYSE");
        trs->Source = QStringLiteral("Ambrel");
        trs->DateOfData = day(2005, 3, 15);
        trs->Reference = QStringLiteral("VL 2005");
        trs->PreparedBy = QStringLiteral("Jo Ames");
        trs->CurrentPriceDate = day(2005, 3, 18);
        trs->WeekHigh52 = 52.5F;
        trs->WeekLow52 = 38.25F;
        trs->TotalDebt = 40;
        trs->PreferredStock = 2.5F;
        trs->PreferredDiv = 0.2F;
        trs->CommonIssued = 10;
        trs->CurrentDiv = 0.74F;
        trs->Perc_inside_owner = 12.5;
        trs->InstOwner = 4500;
        trs->full_Dil_shares = 10.25;
        trs->ACE_EarningsGrowthRate = 11;
        trs->ACE_FutureEarnings = 2.75F;
        trs->QualitySource = QStringLiteral("VL");
        trs->QualityRating = QStringLiteral("1");
        trs->EstTaxRate = 35;
        trs->ProjSalesGrowth = rt::Variant(9.5);
        trs->ProjEPSGrowth = rt::Variant(11.0);
        trs->SelectedHighPE = 20;
        trs->SelectedLowPE = 12;
        trs->LowEPSEstimate = 2.47F;
        trs->SelectedLowPrice = 30;
        trs->Perc_div_payout = rt::Variant(25.0);
        trs->setCurrentprice(45);
        // Comes after the prices, P/E choices and estimates above, so that the derived figures
        // rest on them and not on what the database held.
        trs->CalcDataOnTRS();
        trs->note = QString();
        trs->noteLoaded = true;
    }

    ~TextReports() override
    {
        // Both are globals that single tests change to 5 or 4. Putting them back here also covers
        // a test that stops early at a failed ASSERT, so the next one starts from 3 and 3.
        RovaEntryCount = 3;
        ZoningFactor = 3;
    }

    // The member order matters. The database file of built lies in home, and trs holds a bare
    // pointer to that database, so trs is declared last and destroyed first. The clock's 14:05:09
    // is what the reports print as 2:05:09 PM.
    FixedClock clock{QDateTime(QDate(2005, 3, 21), QTime(14, 5, 9))};
    TempHome home;
    BuiltLibrary built;
    std::unique_ptr<clsTRS> trs;
};

TEST_F(TextReports, DataReportAsGolden)
{
    // The comparison is made on code page 1252 bytes, so line ends and blanks count as well as the
    // visible text.
    const QByteArray report = rt::toCp1252(DataReport(*trs));
    keep("data-report.txt", report);
    EXPECT_EQ(report, golden("data-report.txt"));
}

TEST_F(TextReports, AnalysisReportAsGolden)
{
    const QByteArray report = rt::toCp1252(BuildTRSAsciiReport(*trs));
    keep("analysis-report.txt", report);
    EXPECT_EQ(report, golden("analysis-report.txt"));
}

QStringList linesOf(const QString& report)
{
    // Text that ends in a line break gives one more, empty, entry at the end; the indexes used by
    // the tests count empty lines too.
    return report.split(QStringLiteral("\r\n"));
}

TEST_F(TextReports, DataReportWithTheRovaColumnsAndANote)
{
    // Must be set before the report is built. With 5 the quarter table has the PTP and Tax%
    // columns next to sales and EPS.
    RovaEntryCount = 5;
    trs->note = QStringLiteral("Strong balance sheet.");
    const QStringList lines = linesOf(DataReport(*trs));
    EXPECT_EQ(lines[23],
              QStringLiteral("Quarter                       Sales        EPS        PTP       Tax%"));
    EXPECT_EQ(lines[31],
              QStringLiteral("4th Quarter FY 2004            61.3       0.65       10.0        3.5"));
    // The heading is filled up to the width of the closing rule: 5 letters and 92 signs make 97.
    const qsizetype notes = lines.indexOf(QStringLiteral("NOTES") + QString(92, QLatin1Char('=')));
    ASSERT_EQ(notes, 51);
    EXPECT_EQ(lines[50], QString());
    // Takes all lines from 52 to the end, so it also proves that nothing follows the line with the
    // time.
    EXPECT_EQ(lines.mid(52), (QStringList{"Strong balance sheet.", "", "", QString(97, QLatin1Char('=')),
                                          "Prepared using the Veldrin.  3/21/2005 2:05:09 PM"}));
    EXPECT_FALSE(DataReport(*trs).endsWith(QStringLiteral("\r\n")));
}

TEST_F(TextReports, AnalysisReportEdges)
{
    // No year-ago EPS, debt over no capital at all, the quartered zoning and a stored note.
    trs->SetQtrData(1, 3, rt::Variant(0.0));
    trs->TotalDebt = 10;
    // Cancels the debt: 10 - 10 + 0 leaves a total of zero, for which the report prints 0.0% as
    // the ratio.
    trs->PreferredStock = -10;
    trs->CommonIssued = 0;
    ZoningFactor = 4;
    // The study's own note is empty and marked as loaded, so the text expected below can only come
    // from this row: the analysis report takes the note from the database.
    built.database->execute(QStringLiteral("INSERT INTO Notes (Companyid, note) VALUES (?, ?)"),
                            {rt::Variant(trs->companyID), rt::Variant(QStringLiteral("Watch the margins."))});
    const QStringList lines = linesOf(BuildTRSAsciiReport(*trs));
    EXPECT_EQ(lines[6], QStringLiteral("Total Debt ($M):  $10.0       Debt/Capital: 0.0%"));
    EXPECT_EQ(lines[9], QStringLiteral("Common Sh(M):        .0             12.5     "));
    EXPECT_TRUE(lines[15].endsWith(QStringLiteral("         NMF%"))) << lines[15].toStdString();
    EXPECT_EQ(lines[48], QStringLiteral("Zoning set at: 25%-50%-25%"));
    const qsizetype notes = lines.indexOf(QStringLiteral("NOTES:") + QString(88, QLatin1Char('=')));
    // A heading that is not found gives -1; stopping here keeps the slices below from being taken
    // at a wrong place.
    ASSERT_GT(notes, 60);
    EXPECT_EQ(lines.mid(notes - 2, 2), (QStringList{"", ""}));
    EXPECT_EQ(lines.mid(notes + 1), (QStringList{"", "Watch the margins.", QString(94, QLatin1Char('=')),
                                                 "Prepared using the Veldrin 3/21/2005 2:05:09 PM"}));
}

TEST_F(TextReports, ACurrentPEOfZeroIsNoFigure)
{
    // The study stores 0 when the last four quarters hold no EPS; a loss gives a P/E below 0.
    const struct {
        float pe;
        float relativeValue;
        const char* heading;
        const char* average;
        const char* relative;
    } cases[] = {
        {0, 0, "Current P/E: NMF", "Current P/E:  NMF", "Relative Value:        NMF"},
        {-8.5f, -53.1f, "Current P/E: -8.5", "Current P/E:  -8.50", "Relative Value:        -53.1"},
        {18.2f, 113.8f, "Current P/E: 18.2", "Current P/E:  18.20", "Relative Value:        113.8"},
    };
    for (const auto& c : cases) {
        // Set straight on the study with no CalcDataOnTRS afterwards, which could replace them
        // with figures derived from the quarters.
        trs->CurrentPE = c.pe;
        trs->RelativeValue = c.relativeValue;
        const QStringList lines = linesOf(BuildTRSAsciiReport(*trs));
        EXPECT_TRUE(lines[1].endsWith(QString::fromLatin1(c.heading))) << lines[1].toStdString();
        EXPECT_TRUE(lines[35].contains(QString::fromLatin1(c.average))) << lines[35].toStdString();
        EXPECT_TRUE(lines[53].startsWith(QString::fromLatin1(c.relative))) << lines[53].toStdString();
    }
}

TEST_F(TextReports, NoForecastFromALastFiscalYearWithoutFigures)
{
    // The last fiscal year set past the data: 2005 holds no EPS to project from.
    trs->setLastFiscalYearofData(2005);
    // The new year reaches the derived figures only through this recalculation; the selected low
    // P/E of 12 and low price of 30 are inputs and still show below.
    trs->CalcDataOnTRS();
    const QStringList lines = linesOf(BuildTRSAsciiReport(*trs));
    // Splits at blanks and drops the empty parts, so these checks look at the figures and not at
    // the padding between them.
    const auto figures = [](const QString& line) {
        return line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    };
    EXPECT_EQ(lines[40], QStringLiteral("Estimated High EPS                 NMF"));
    EXPECT_EQ(lines[41], QStringLiteral("Forecast High Price:               NMF"));
    EXPECT_EQ(lines[42], QStringLiteral("4B Average Low P/E:              12.00"));
    EXPECT_EQ(figures(lines[47]),
              (QStringList{"30.00", "--Buy", "--", "NMF", "--Hold--", "NMF", "--Sell--", "NMF"}));
    EXPECT_EQ(lines[49], QStringLiteral("Current Price of 45.00 is in the 'NMF' range"));
    EXPECT_EQ(lines[52], QStringLiteral("Upside/Downside Ratio: NMF"));
    EXPECT_EQ(figures(lines[56]).last(), QStringLiteral("NMF")); // the average yield
    EXPECT_EQ(lines[57],
              QStringLiteral("5C Total Return(simple):     NMF  Total Return(compounded):    NMF  Projected Avg. Ret:    NMF"));
}

// Day zero, which other programs leave in an empty date field, and any other date before
// the years of figures show nowhere; the study keeps them as they are.
TEST_F(TextReports, ADateBeforeTheYearsShowsEmptyOnTheFrontPageAndInTheReports)
{
    // The text that follows the caption on the line of the report that holds it.
    const auto after = [](const QString& report, const QString& lineStart, const QString& caption) {
        for (const QString& line : report.split(QStringLiteral("\r\n"))) {
            // The first word after the caption is the date. When the date is empty, a blank or the
            // line's end follows at once and the result is empty.
            if (line.startsWith(lineStart))
                return line.mid(line.indexOf(caption) + caption.size()).section(u' ', 0, 0);
        }
        // Text and not an empty string, so that a missing line cannot pass for a date shown empty.
        return QStringLiteral("(no line)");
    };
    const auto frontPriceDate = [](clsTRS& study) {
        for (const PlacedText& t : FrontDataTexts(study)) {
            // The price date is known only by its place on the page, compared exactly. If the
            // layout moves, nothing matches and the cases that expect a date fail.
            if (t.fx == 0.879617 && t.fy == 0.004228)
                return t.text;
        }
        return QString();
    };
    const struct {
        const char* field;
        // A pointer to member lets one loop set either date field and then ask the matching output
        // for it.
        rt::Date clsTRS::*date;
        std::function<QString(clsTRS&)> shown;
    } fields[] = {
        {"front page, price date", &clsTRS::CurrentPriceDate, frontPriceDate},
        {"data report, price date", &clsTRS::CurrentPriceDate,
         [&](clsTRS& t) { return after(DataReport(t), QStringLiteral("  Company: "), QStringLiteral("Date: ")); }},
        {"data report, date of data", &clsTRS::DateOfData,
         [&](clsTRS& t) { return after(DataReport(t), QStringLiteral("   Source: "), QStringLiteral("Date: ")); }},
        {"analysis report, date of data", &clsTRS::DateOfData, [&](clsTRS& t) {
             // The word found here ends with the character that closes the bracket, so one is cut
             // off. An empty date leaves just that character, and cutting it gives an empty
             // string; chopped needs at least one to cut.
             return after(BuildTRSAsciiReport(t), QStringLiteral("Prepared by: "), QStringLiteral(" (")).chopped(1);
         }},
    };
    // The edge lies between the last day of 1899 and the first of 1900. Day zero is 30 December
    // 1899, and the June date before it has a negative serial, so a test for zero alone would not
    // do.
    const struct {
        rt::Date date;
        bool shown;
    } dates[] = {
        {rt::DateSerial(1899, 12, 30), false},
        {rt::DateSerial(1899, 6, 15), false},
        {rt::DateSerial(1900, 1, 1), true},
        {rt::DateSerial(2005, 3, 16), true},
    };
    for (const auto& f : fields) {
        for (const auto& d : dates) {
            SCOPED_TRACE(std::string(f.field) + " " + std::to_string(d.date.serial));
            (*trs).*f.date = d.date;
            const QString shown = f.shown(*trs);
            EXPECT_EQ(!shown.isEmpty(), d.shown) << shown.toStdString();
            // Checked after the output was built, so hiding a date by clearing it in the study
            // would fail here.
            EXPECT_EQ((*trs).*f.date, d.date) << "the study keeps the date";
        }
    }
}

// A date of data shown empty keeps its width: the total debt stays in the column of the
// preferred stock below it.
TEST_F(TextReports, AnEmptyDateOfDataKeepsTheColumnsOfItsLine)
{
    const auto lineStarting = [](const QStringList& lines, const QString& start) {
        for (const QString& line : lines) {
            if (line.startsWith(start))
                return line;
        }
        // A missing line gives an empty string, which the ASSERT checks on the captions below then
        // catch.
        return QString();
    };
    // An ordinary date, day zero and a date in the year 3001 must all leave the columns in place.
    for (const rt::Date date : {rt::DateSerial(2005, 3, 16), rt::DateSerial(1899, 12, 30), rt::DateSerial(3001, 1, 1)}) {
        SCOPED_TRACE(date.serial);
        trs->DateOfData = date;
        const QStringList lines = linesOf(DataReport(*trs));
        const QString source = lineStarting(lines, QStringLiteral("   Source: "));
        const QString reference = lineStarting(lines, QStringLiteral("Reference: "));
        const QString debt = QStringLiteral("Total Debt($M): ");
        const QString stock = QStringLiteral("Pfd Stock($M): ");
        ASSERT_TRUE(source.contains(debt));
        ASSERT_TRUE(reference.contains(stock));
        // Compares where the captions end, not where they start: they are 16 and 15 characters
        // long, so their starts differ by one when the figures line up.
        EXPECT_EQ(source.indexOf(debt) + debt.size(), reference.indexOf(stock) + stock.size()) << source.toStdString();
        EXPECT_EQ(source.size(), reference.size()) << "the figures end in one column";
    }
}

TEST(ReportNote, WrapsAtTheRulesOfTheAnalysisReport)
{
    // Puts the first blank at index 60, too early to break at, and after nine letters the next at
    // 70. The first line therefore runs to 70 characters and the blank itself is dropped.
    const QString sixty = QString(60, QLatin1Char('a'));
    // Cut as 65 + 65 + 65 + 5, so the last piece is shorter than the others.
    const QString long200 = QString(200, QLatin1Char('x'));
    const struct {
        QString note;
        QStringList lines;
    } cases[] = {
        {QStringLiteral("short"), {"short"}},
        {QStringLiteral("one\r\ntwo\rthree"), {"one", "two", "three"}},
        {QStringLiteral("lead\r\n   blanks dropped"), {"lead", "blanks dropped"}},
        // A line runs on to the first blank from position 65.
        {sixty + QStringLiteral(" bbbbbbbbb cc"), {sixty + QStringLiteral(" bbbbbbbbb"), "cc"}},
        // No blank: cut after 65 characters, and no character is lost.
        {long200, {long200.left(65), long200.mid(65, 65), long200.mid(130, 65), long200.mid(195)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note.left(20).toStdString());
        QString expected;
        // Each wrapped line has its line break in front, the first one too, and none follows the
        // last: "short" becomes a break and then "short".
        for (const QString& line : c.lines)
            expected += QStringLiteral("\r\n") + line;
        EXPECT_EQ(WrapReportNote(c.note), expected);
    }
}

TEST_F(TextReports, PrintedReportRunsOnNewPagesAndEndsItsDocument)
{
    draw::RecordingCanvas printer(draw::RecordingCanvas::PrinterPage{});
    clsCanvasRegistration& reg = trs->AsciiCanvasReg;
    reg.FontScaleFactor = 15195;
    reg.RegisterCanvasScaleAndMargins(&printer, 1.0F, 1.0F, 1.0F, 1.0F);
    QString text;
    for (int i = 1; i <= 120; ++i)
        text += QStringLiteral("line %1\r\n").arg(i);
    // Has no line break after it, so the text holds exactly 121 lines and no empty one at the end.
    text += QStringLiteral("last");
    // Drops what the registration recorded, so that the counts below concern the printing alone.
    printer.clearCalls();
    PrintAsciiText(text, reg);

    // Keeps the calls of the first print; the canvas is cleared and used again below, while the
    // later counts still refer to this list.
    const QStringList calls = printer.calls();
    EXPECT_EQ(calls.filter(QStringLiteral("FontName Courier New")).size(), 1);
    EXPECT_EQ(printer.fontSize(), 11.5F * reg.FontScale) << "not cut to whole points";
    EXPECT_EQ(calls.last(), QStringLiteral("EndDoc"));
    printer.clearCalls();
    // With false as the last argument the document stays open: the final call is NewPage and not
    // EndDoc.
    PrintAsciiText(QStringLiteral("one\r\ntwo"), reg, false);
    EXPECT_EQ(printer.calls().last(), QStringLiteral("NewPage"))
        << "the next text of the document on a new sheet";
    const clsRectangle page = reg.getCanvasRect();
    // Rounds down, since a line that fits only in part has to go to the next page.
    const int perPage = static_cast<int>((page.y2 - page.y1) / printer.textHeight(QStringLiteral("X")));
    ASSERT_GT(perPage, 20);
    // Divides rounding up to get the sheets, less one for the breaks between them. With 50 lines a
    // page, (121 + 49) / 50 gives 3 sheets and 2 calls of NewPage.
    EXPECT_EQ(calls.filter(QStringLiteral("NewPage")).size(), (121 + perPage - 1) / perPage - 1);
    // Every line is printed once, each from the rectangle's left edge and none below its foot.
    static const QRegularExpression at(QStringLiteral(R"re(^Print "(.*)" at \(([-\d.e]+), ([-\d.e]+)\))re"));
    const clsRectangle area = reg.getCanvasRect();
    const double lineHeight = printer.textHeight(QStringLiteral("X"));
    QStringList texts;
    for (const QString& call : calls) {
        const QRegularExpressionMatch m = at.match(call);
        // Calls for fonts, new pages and the like do not match the pattern and are passed over.
        if (!m.hasMatch())
            continue;
        texts << m.captured(1);
        EXPECT_EQ(m.captured(2).toDouble(), area.x1);
        EXPECT_GE(m.captured(3).toDouble(), area.y1);
        // The recorded position is the top of the line, so its height is added to make sure that
        // the whole line fits above the foot.
        EXPECT_LE(m.captured(3).toDouble() + lineHeight, area.y2) << call.toStdString();
    }
    // The count, together with the first and last text, shows that no line was lost or printed
    // twice at a page break.
    ASSERT_EQ(texts.size(), 121);
    EXPECT_EQ(texts.first(), QStringLiteral("line 1"));
    EXPECT_EQ(texts.last(), QStringLiteral("last"));
}

} // namespace
