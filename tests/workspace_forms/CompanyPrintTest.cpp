// The company window's printing: its page and text-report dialogs, the pages on the
// printer, the text reports to a file and to the printer, and the failures.

#include "CompanyWindowSupport.h"

#include "FakeMessageService.h"
#include "FileSizeLimit.h"
#include "QtPrinters.h"
#include "RecordingPrintTarget.h"

#include "workspace/CompanyPrinting.h"
#include "workspace/forms/frmPrintASCII.h"
#include "workspace/forms/frmPrintCompany.h"

#include "study/BackPage.h"
#include "study/FrontPage.h"
#include "study/TextReports.h"

#include "frame/clsCollector.h"
#include "frame/forms/PrinterPrintTarget.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/forms/BusyCursor.h"
#include "platform/runtime/Codec1252.h"
#include "platform/runtime/Convert.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QRegularExpression>

#include <functional>

namespace {

// Drives the company window's printing from its dialogs to the finished output. Choices travel in
// a clsCollector bag, which the dialogs fill and PrintSheet or printASCIIReports reads; pages then
// go to whichever print target is registered, either a recorder whose drawing calls can be
// compared or a real PDF printer. The tests check page order, margins and copies, and after each
// failure that the user is told and no partial file stays behind. A test that registers its own
// target must put the fixture's recorder back, because the registration is global.
bool drawsForm(const RecordedPage& page, const QString& colour)
{
    return page.calls.contains(QStringLiteral("ForeColor ") + colour);
}

// The front page prints its chart's guide labels, the back page its section titles.
bool isBackPage(const RecordedPage& page)
{
    return !page.calls.filter(QStringLiteral("\"EVALUATING MANAGEMENT\"")).isEmpty();
}

// Inside this namespace the fixture's name hides the CompanyPrinting namespace, which is why the
// tests write ::CompanyPrinting for its functions.
class CompanyPrinting : public CompanyWindowTest {
protected:
    CompanyPrinting()
    {
        // The margins are globals in inches. The half inch set here is the base of the figures
        // expected in the margin test.
        LeftMargin = 0.5F;
        TopMargin = 0.5F;
        RightMargin = 0.5F;
        BottomMargin = 0.5F;
    }
    // Set back to zero so that later tests in the same program do not inherit these margins.
    ~CompanyPrinting() override { LeftMargin = RightMargin = TopMargin = BottomMargin = 0; }

    // The bag the page dialog hands back.
    static void choose(clsCollector& parms, std::array<bool, 7> pages, const rt::Variant& copies, bool black)
    {
        // The same four entries the page dialog writes, so PrintSheet can be tested without
        // opening it.
        parms.item(QStringLiteral("selections"), ::CompanyPrinting::SelectionsValue(pages));
        parms.item(QStringLiteral("Copies"), copies);
        parms.item(QStringLiteral("PrintBlack"), black);
        parms.item(QStringLiteral("result"), true);
    }

    // Stands in for the printer dialogs: tests set the answers it gives and read back what it was
    // asked.
    PrinterDialogs dialogs;
    // Takes the pages unless a test registers another target; it can also be told to refuse a
    // sheet or a whole document.
    RecordingPrintTarget target;
    // Catches the message boxes, so a failure can be checked by title and text instead of waiting
    // for a click.
    FakeMessageService messages;
};

// Covers the plain functions behind the dialogs, so it needs neither a window nor the fixture.
TEST(CompanyPrintChoices, PreselectionCopiesAndSelections)
{
    using ::CompanyPrinting::PreselectedPages;
    using P = std::array<bool, 7>;
    // Pages are preselected as a sheet, front and back: page 1 or 2 gives both, 3 brings 4, and 6
    // brings 5. Page 7 stands alone, and 0 chooses nothing.
    EXPECT_EQ(PreselectedPages(1), (P{true, true, false, false, false, false, false}));
    EXPECT_EQ(PreselectedPages(2), (P{true, true, false, false, false, false, false}));
    EXPECT_EQ(PreselectedPages(3), (P{false, false, true, true, false, false, false}));
    EXPECT_EQ(PreselectedPages(6), (P{false, false, false, false, true, true, false}));
    EXPECT_EQ(PreselectedPages(7), (P{false, false, false, false, false, false, true}));
    EXPECT_EQ(PreselectedPages(0), P{});

    // The count is held between 1 and 10, so "25" becomes 10 and "0" becomes 1. An empty or
    // unreadable value counts as one copy.
    const struct {
        rt::Variant copies;
        int expected;
    } copies[] = {{rt::Variant("2"), 2},   {rt::Variant(std::int16_t{10}), 10},
                  {rt::Variant("25"), 10}, {rt::Variant("0"), 1},
                  {rt::Variant(), 1},      {rt::Variant("x"), 1}};
    for (const auto& c : copies)
        EXPECT_EQ(::CompanyPrinting::CopiesOf(c.copies), c.expected) << rt::CStr(c.copies).toStdString();

    // Entry n - 1 for page n; further entries ignored, missing ones not chosen.
    rt::VariantArray flags{rt::Variant(false), rt::Variant(true)};
    EXPECT_EQ(::CompanyPrinting::ChosenPages(rt::Variant(flags)),
              (P{false, true, false, false, false, false, false}));
    // Entries 3 to 9 are now true while the first two keep their values; entries 8 and 9 have no
    // page and must be dropped.
    flags.resize(9, rt::Variant(true));
    EXPECT_EQ(::CompanyPrinting::ChosenPages(rt::Variant(flags)),
              (P{false, true, true, true, true, true, true}));
    // A null instead of an array means that no page is chosen.
    EXPECT_EQ(::CompanyPrinting::ChosenPages(rt::Variant::null()), P{});
}

// Collated means that each copy is complete before the next begins: two copies of pages 1 and 2
// come out as 1, 2, 1, 2.
TEST_F(CompanyPrinting, CopiesAreCollatedInOneDocumentOfPortraitSheets)
{
    frmCompany& w = openOnFront();
    clsCollector parms;
    choose(parms, {true, true, false, false, false, false, false}, rt::Variant("2"), false);
    w.PrintSheet(&parms);

    ASSERT_EQ(target.documents().size(), 1u);
    const RecordedDocument& document = target.documents().front();
    EXPECT_TRUE(document.finished);
    ASSERT_EQ(document.pages.size(), 4u) << "no blank sheet at the end";
    // Without collation this order would be false, false, true, true.
    const bool back[] = {false, true, false, true};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const RecordedPage& page = document.pages[i];
        EXPECT_EQ(isBackPage(page), back[i]);
        EXPECT_EQ(page.orientation, draw::Portrait);
        // Letter in twips at 1440 to the inch: 8.5 x 1440 = 12240 and 11 x 1440 = 15840.
        EXPECT_EQ(page.sheetTwips, QSizeF(12240, 15840));
        EXPECT_TRUE(drawsForm(page, QStringLiteral("&H8000"))) << "the form in green";
    }
    EXPECT_TRUE(messages.calls().empty());
}

// The lines a page draws, as the page routine draws them on a printer registered
// with the given margins.
QStringList linesOnPaper(clsTRS& trs, int page, float left, float top, float right, float bottom)
{
    // This registers the company's page on a canvas local to the function, so a test that checks
    // where the registrations stand must do so before calling it.
    draw::RecordingCanvas paper(draw::RecordingCanvas::PrinterPage{});
    if (page == 1) {
        RegisterFrontCanvasScaleAndMargins(trs, &paper, left, top, right, bottom);
        DrawFront(trs, true);
    } else {
        trs.BackCanvasReg.RegisterCanvasScaleAndMargins(&paper, left, top, right, bottom);
        DrawBackPage(trs, true);
    }
    // Only the line calls are compared, as they show the position of the form on the paper.
    return paper.calls(QStringLiteral("Line"));
}

QStringList linesOf(const RecordedPage& page)
{
    // Anchored at the start, so that printed text which merely contains the word is not taken for
    // a line.
    return page.calls.filter(QRegularExpression(QStringLiteral("^Line")));
}

// Printing borrows the canvas registrations the screen uses. This checks the margins on paper and
// that the screen gets its registrations back.
TEST_F(CompanyPrinting, MarginsOfEachPageAndTheScreenAfterwards)
{
    frmCompany& w = openOnFront();
    clsTRS& trs = *w.trs;
    // Kept as a copy, since the registration itself changes while printing.
    const clsRectangle screenFront = trs.FrontCanvasReg.getCanvasRect();
    // Page 2 is shown once so that its registration holds screen values before they are read; then
    // the window returns to page 1, the page on screen when printing starts.
    const clsRectangle screenBack = [&] {
        w.showsheet(2);
        w.showsheet(1);
        return trs.BackCanvasReg.getCanvasRect();
    }();
    // Read after the page changes above, so that the one extra drawing expected below can only
    // come from printing.
    const int drawings = w.pageDrawings();
    clsCollector parms;
    choose(parms, {true, true, false, false, false, false, false}, rt::Variant("1"), true);
    w.PrintSheet(&parms);

    const std::vector<RecordedPage> pages = target.pages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_FALSE(drawsForm(pages[1], QStringLiteral("&H8000"))) << "black printing";

    // Both registrations are back on the window's picture at the screen margins, and the
    // page on the screen is drawn afresh.
    EXPECT_EQ(trs.FrontCanvasReg.canvas(), &w.canvas().canvas());
    EXPECT_EQ(trs.BackCanvasReg.canvas(), &w.canvas().canvas());
    EXPECT_EQ(trs.FrontCanvasReg.getCanvasRect().x1, screenFront.x1);
    EXPECT_EQ(trs.FrontCanvasReg.getCanvasRect().y2, screenFront.y2);
    EXPECT_EQ(trs.BackCanvasReg.getCanvasRect().x1, screenBack.x1);
    EXPECT_EQ(trs.BackCanvasReg.getCanvasRect().x2, screenBack.x2);
    EXPECT_EQ(w.pageDrawings(), drawings + 1);
    EXPECT_FALSE(w.getView(2).hasImage()) << "the printed back page is drawn afresh when next shown";

    // The front page at L, T + 0.25, R, B + 0.25 inches; the back page at L - 0.15,
    // T + 0.25, R - 0.15, B + 0.25.
    EXPECT_EQ(linesOf(pages[0]), linesOnPaper(trs, 1, 0.5F, 0.75F, 0.5F, 0.75F));
    // The back page also moves its sides: 0.5 - 0.15 = 0.35.
    EXPECT_EQ(linesOf(pages[1]), linesOnPaper(trs, 2, 0.35F, 0.75F, 0.35F, 0.75F));
    // Proves the comparison can tell the two apart: without the shift of 0.15 the lines come out
    // differently.
    EXPECT_NE(linesOf(pages[1]), linesOnPaper(trs, 2, 0.5F, 0.75F, 0.5F, 0.75F));
}

// Three failures in turn: a sheet refused midway, a document refused at the start, and no printer.
// The message count runs on through all three, from 1 to 3.
TEST_F(CompanyPrinting, AFailingPrinterStopsTheDocumentAndSaysSo)
{
    frmCompany& w = openOnFront();
    clsCollector parms;
    choose(parms, {true, true, false, false, false, false, false}, rt::Variant("1"), false);

    // The front page gets through and the back page is refused, so the aborted document holds one
    // page.
    target.failAtSheet = 2;
    w.PrintSheet(&parms);
    ASSERT_EQ(target.documents().size(), 1u);
    EXPECT_TRUE(target.documents()[0].aborted);
    EXPECT_EQ(target.documents()[0].pages.size(), 1u) << "nothing after the refused sheet";
    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_EQ(messages.last().title, QStringLiteral("Printer Error"));
    // The failure path must clean up as well: the canvas goes back to the window and the busy
    // cursor is taken away.
    EXPECT_EQ(w.trs->BackCanvasReg.canvas(), &w.canvas().canvas());
    EXPECT_FALSE(forms::BusyCursorShown());

    // Zero turns the sheet failure off, so that only the refused document is tested next.
    target.failAtSheet = 0;
    target.refuseDocuments = true;
    w.PrintSheet(&parms);
    // Still the document of the first attempt; a refused one is not recorded.
    EXPECT_EQ(target.documents().size(), 1u);
    EXPECT_EQ(messages.calls().size(), 2u);

    // No printer at all: the message of the printer check and nothing started.
    dialogs.printer.clear();
    target.refuseDocuments = false;
    w.PrintSheet(&parms);
    // The printer check comes before any document is started, so the count has not moved.
    EXPECT_EQ(target.documentsStarted(), 1);
    ASSERT_EQ(messages.calls().size(), 3u);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("There seems to be a problem with your printer.  Please check "
                             "your printer setup and try your request again."));
}

// ---- the pages on a PDF printer ----

int pdfPages(const QByteArray& pdf)
{
    // The character after the name matters: it keeps the page tree's "/Type /Pages" entry out of
    // the count.
    return static_cast<int>(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") +
                            pdf.count("/Type /Page "));
}

// Goes through a real QPrinter, so this covers what the recorder cannot: the paper size and the
// files left on disk.
TEST_F(CompanyPrinting, PdfPrinterGetsPortraitLetterPagesOrNoFileAtAll)
{
    frmCompany& w = openOnFront();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = home.file(QStringLiteral("pages.pdf"));
    printer.setOutputFileName(pdf);
    // The question for the file name is answered with the printer's own output file, so both name
    // the same path.
    dialogs.saveAnswer = pdf;
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    PrinterPrintTarget onPaper(printer);
    // Replaces the fixture's recorder until the last line of the test.
    setPrintTargetService(&onPaper);
    clsCollector parms;
    choose(parms, {true, true, false, false, false, false, false}, rt::Variant("1"), false);
    w.PrintSheet(&parms);

    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    EXPECT_EQ(pdfPages(content), 2);
    // Letter in points at 72 to the inch, 8.5 x 72 = 612 wide and 11 x 72 = 792 high. Width first
    // means portrait, and the decimals are optional.
    static const QRegularExpression letter(QStringLiteral(R"(/MediaBox \[0 0 612(\.0+)? 792(\.0+)?\])"));
    EXPECT_EQ(QString::fromLatin1(content).count(letter), 2) << "portrait Letter";
    // Output is built under this hidden name beside the target, and nothing of it may remain after
    // a successful print.
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral(".pages.pdf.part"))));
    // The printer must carry the final name again afterwards, not that of the partial file.
    EXPECT_EQ(printer.outputFileName(), pdf);
    if (qEnvironmentVariableIsSet("VELDRIN_KEEP_PRINTS"))
        QFile::copy(pdf, QStringLiteral(VELDRIN_BINARY_DIR "/company-pages.pdf"));

    // Both text reports in one file, each from a new sheet.
    const QString reports = home.file(QStringLiteral("reports.pdf"));
    // The new path has to be given in all three places: to the printer, as the chosen printer and
    // as the answer to the file question.
    printer.setOutputFileName(reports);
    dialogs.printer = reports;
    dialogs.saveAnswer = reports;
    clsCollector report;
    report.item(QStringLiteral("Destination"), QStringLiteral("Printer"));
    report.item(QStringLiteral("Copies"), std::int16_t{1});
    report.item(QStringLiteral("Data"), true);
    report.item(QStringLiteral("Analysis"), true);
    w.printASCIIReports(report);
    QFile reportFile(reports);
    ASSERT_TRUE(reportFile.open(QIODevice::ReadOnly));
    const QByteArray reportContent = reportFile.readAll();
    // One sheet for each report; two reports run together would not fill two sheets this way.
    EXPECT_EQ(pdfPages(reportContent), 2);
    EXPECT_EQ(QString::fromLatin1(reportContent).count(letter), 2);
    if (qEnvironmentVariableIsSet("VELDRIN_KEEP_PRINTS"))
        QFile::copy(reports, QStringLiteral(VELDRIN_BINARY_DIR "/company-reports.pdf"));

    // A folder that is not there: the message, and no file under the name.
    const QString nowhere = home.file(QStringLiteral("missing/pages.pdf"));
    printer.setOutputFileName(nowhere);
    dialogs.printer = nowhere;
    dialogs.saveAnswer = nowhere;
    w.PrintSheet(&parms);
    EXPECT_FALSE(QFile::exists(nowhere));
    // A count of exactly one also shows that the two successful prints above raised no message.
    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_EQ(messages.last().title, QStringLiteral("Printer Error"));
    // The local target dies with this test, so the global must point to the fixture's recorder
    // again.
    setPrintTargetService(&target);
}

// ---- the text reports ----

TEST_F(CompanyPrinting, BothReportsToAFileInOrderAndNothingOnFailure)
{
    frmCompany& w = openOnFront();
    // The two special letters tell the encodings apart: the euro sign is byte 0x80 in Windows-1252
    // and does not exist in Latin-1.
    w.trs->Name = QStringLiteral("Caf\u00e9 \u20acuro Holdings");
    const QString path = home.file(QStringLiteral("Ascii.txt"));
    clsCollector parms;
    parms.item(QStringLiteral("Destination"), QStringLiteral("File"));
    parms.item(QStringLiteral("Filename"), path);
    parms.item(QStringLiteral("Data"), true);
    parms.item(QStringLiteral("Analysis"), true);
    w.printASCIIReports(parms);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is the data report, then the analysis, each closed by one more CR LF.
    const QByteArray expected = rt::toCp1252(DataReport(*w.trs) + QStringLiteral("\r\n") +
                                             BuildTRSAsciiReport(*w.trs) + QStringLiteral("\r\n"));
    const QByteArray written = file.readAll();
    // The closing lines carry the time of writing; the rest is the same.
    static const QRegularExpression stamp(QStringLiteral(R"(Veldrin\.?  ?[^\r\n]*)"));
    // Latin-1 turns each byte into one character, so nothing is lost in the comparison. The
    // pattern is case-sensitive and leaves the VELDRIN headings alone.
    EXPECT_EQ(QString::fromLatin1(written).replace(stamp, QStringLiteral("Veldrin")),
              QString::fromLatin1(expected).replace(stamp, QStringLiteral("Veldrin")));
    // Equal counts mean that no line feed stands without its carriage return.
    EXPECT_EQ(written.count("\n"), written.count("\r\n")) << "CR LF only";
    EXPECT_TRUE(written.startsWith("VELDRIN DATA REPORT"));
    EXPECT_TRUE(written.contains("  Company: Caf\xE9 \x80uro Holdings")) << "Windows-1252";
    EXPECT_TRUE(written.endsWith("\r\n"));
    // A report to a file must not start a print document.
    EXPECT_TRUE(target.documents().empty());

    const QString nowhere = home.file(QStringLiteral("missing/Ascii.txt"));
    // Only the file name changes; the bag keeps its other entries from the first run.
    parms.item(QStringLiteral("Filename"), nowhere);
    w.printASCIIReports(parms);
    EXPECT_FALSE(QFile::exists(nowhere));
    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_EQ(messages.last().title, QStringLiteral("File Error"));
}

// A full disk: both the pages to a PDF file and the text report to a file keep the old
// file byte for byte and tell why, with nothing left beside it.
TEST_F(CompanyPrinting, OnAFullDiskTheOldFileStaysWholeAndTheUserIsTold)
{
    frmCompany& w = openOnFront();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    PrinterPrintTarget onFile(printer);
    setPrintTargetService(&onFile);
    // One row for each way of writing a file, so both go through the same checks below.
    struct Case {
        const char* file;
        const char* title;
        std::function<void(const QString&)> write;
    };
    const Case cases[] = {
        {"AGI.pdf", "Printer Error",
         [&](const QString& path) {
             printer.setOutputFileName(path);
             dialogs.saveAnswer = path;
             clsCollector parms;
             // One page: Qt's PDF output writes it all at the end, where its own check
             // of a new page sees nothing.
             choose(parms, {true, false, false, false, false, false, false}, rt::Variant("1"), false);
             // The old file is already there, so the window asks before replacing it; without this
             // answer the print would not get as far as the full disk.
             messages.script({MessageAnswer::Yes}); // replace the file there
             w.PrintSheet(&parms);
         }},
        {"rep.txt", "File Error",
         [&](const QString& path) {
             clsCollector parms;
             parms.item(QStringLiteral("Destination"), QStringLiteral("File"));
             parms.item(QStringLiteral("Filename"), path);
             parms.item(QStringLiteral("Data"), true);
             parms.item(QStringLiteral("Analysis"), true);
             w.printASCIIReports(parms);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = home.file(QString::fromLatin1(c.file));
        // 13 + 1500 = 1513 bytes, which fits under the limit of 2048, while the new output does
        // not.
        const QByteArray old = QByteArray("the old file ") + QByteArray(1500, 'o');
        {
            // The block closes the file, so the old content is on disk before the limit is set.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(old);
        }
        const std::size_t before = messages.calls().size();
        {
            // The limit stands in for a full disk and is held only while the output is written.
            FileSizeLimit full(2048);
            if (!full.available())
                GTEST_SKIP() << "no file size limit on this machine";
            c.write(path);
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), old);
        // The partial file's name begins with a dot, so without the Hidden flag a leftover would
        // go unseen.
        EXPECT_TRUE(QDir(home.path()).entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden).isEmpty());
        // Makes sure there is a new message before last() is read; otherwise an older one could
        // pass for it.
        ASSERT_FALSE(messages.calls().size() == before);
        EXPECT_EQ(messages.last().title, QString::fromLatin1(c.title));
        // The system's own reason has to reach the user, not just a general failure text.
        EXPECT_TRUE(messages.last().text.contains(QStringLiteral("File too large"))) << messages.last().text.toStdString();
    }
    setPrintTargetService(&target);
}

// Two copies of two reports go into a single document, collated like the pages: data, analysis,
// data, analysis.
TEST_F(CompanyPrinting, ReportsToThePrinterInOneDocumentEachFromANewSheet)
{
    frmCompany& w = openOnFront();
    clsCollector parms;
    parms.item(QStringLiteral("Destination"), QStringLiteral("Printer"));
    parms.item(QStringLiteral("Copies"), std::int16_t{2});
    parms.item(QStringLiteral("Data"), true);
    parms.item(QStringLiteral("Analysis"), true);
    w.printASCIIReports(parms);

    ASSERT_EQ(target.documents().size(), 1u);
    const RecordedDocument& document = target.documents()[0];
    EXPECT_TRUE(document.finished);
    QStringList firstLines;
    for (const RecordedPage& page : document.pages) {
        EXPECT_EQ(page.orientation, draw::Portrait);
        const QStringList printed = page.calls.filter(QRegularExpression(QStringLiteral("^Print ")));
        ASSERT_FALSE(printed.isEmpty());
        EXPECT_TRUE(printed[0].contains(QStringLiteral("font=Courier New/")));
        static const QRegularExpression report(QStringLiteral("^Print \"(VELDRIN [A-Z]+ REPORT)"));
        // Only a sheet that opens with a report title matches, and continuation sheets add
        // nothing. A report starting halfway down a sheet would be missing from the list.
        const QRegularExpressionMatch m = report.match(printed[0]);
        if (m.hasMatch())
            firstLines << m.captured(1);
    }
    EXPECT_EQ(firstLines, (QStringList{"VELDRIN DATA REPORT", "VELDRIN ANALYSIS REPORT",
                                       "VELDRIN DATA REPORT", "VELDRIN ANALYSIS REPORT"}));
    EXPECT_EQ(w.trs->AsciiCanvasReg.FontScaleFactor, 15195);
    // The report canvas belongs to the print run, so no registration may be left once it ends.
    EXPECT_EQ(w.trs->AsciiCanvasReg.canvas(), nullptr);

    target.failAtSheet = 2;
    w.printASCIIReports(parms);
    ASSERT_EQ(target.documents().size(), 2u);
    // The second document breaks off at its second sheet, and the first one stays finished.
    EXPECT_TRUE(target.documents()[1].aborted);
    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_EQ(messages.last().title, QStringLiteral("Printer Error"));
}

// ---- the dialogs ----

TEST_F(CompanyPrinting, PageDialogEnablesOkForPagesOnlyAndKeepsTheBlackChoice)
{
    openOnFront();
    clsCollector parms;
    parms.item(QStringLiteral("selections"),
               ::CompanyPrinting::SelectionsValue(::CompanyPrinting::PreselectedPages(2)));
    {
        // The dialog lives in this block; the bag outlives it and is read afterwards.
        frmPrintCompany dialog(parms);
        EXPECT_TRUE(dialog.choiceValue(0));
        EXPECT_TRUE(dialog.choiceValue(1));
        EXPECT_TRUE(dialog.buttonPanel().okEnabled());
        // A click toggles, and choices count from 0, so these two clicks take pages 1 and 2 away
        // again.
        dialog.choiceClick(0);
        dialog.choiceClick(1);
        EXPECT_FALSE(dialog.buttonPanel().okEnabled());
        dialog.choiceClick(frmPrintCompany::BlackChoice);
        EXPECT_FALSE(dialog.buttonPanel().okEnabled()) << "black alone prints nothing";
        // The Rova pages are offered like the others.
        EXPECT_TRUE(dialog.picChoice(6).isEnabled());
        dialog.choiceClick(4);
        EXPECT_TRUE(dialog.choiceValue(4));
        EXPECT_TRUE(dialog.buttonPanel().okEnabled());
        dialog.choiceClick(4);
        EXPECT_FALSE(dialog.buttonPanel().okEnabled());
        // Page 2 is switched back on while page 1 stays off, which gives the single true entry
        // read from the bag below.
        dialog.choiceClick(1);
        EXPECT_TRUE(dialog.buttonPanel().okEnabled());
        // The list starts at one copy, so index 2 is handed over as "3".
        dialog.cboCopies().setCurrentIndex(2);
        dialog.printerSetupClick();
        dialog.okClick();
    }
    EXPECT_EQ(dialogs.setups, std::vector<std::int16_t>{64});
    EXPECT_TRUE(rt::CBool(parms.item(QStringLiteral("result"))));
    EXPECT_EQ(rt::CStr(parms.item(QStringLiteral("Copies"))), QStringLiteral("3"));
    EXPECT_TRUE(rt::CBool(parms.item(QStringLiteral("PrintBlack"))));
    EXPECT_EQ(::CompanyPrinting::ChosenPages(parms.item(QStringLiteral("selections"))),
              (std::array<bool, 7>{false, true, false, false, false, false, false}));
    // The black choice is also written to the settings, which is where the next dialog gets it
    // from.
    EXPECT_EQ(GetIniSetting(QStringLiteral("Printing"), QStringLiteral("Black")), QStringLiteral("True"));

    // An empty bag preselects no page, so whatever is ticked must come from the settings.
    clsCollector next;
    frmPrintCompany again(next);
    EXPECT_TRUE(again.choiceValue(frmPrintCompany::BlackChoice)) << "the last black choice";
    EXPECT_FALSE(again.buttonPanel().okEnabled());
    EXPECT_FALSE(rt::CBool(next.item(QStringLiteral("result"))));
    // Asking for the text reports is not an OK: result stays false, and the caller has to look at
    // asciiReportChosen().
    again.asciiReportClick();
    EXPECT_TRUE(again.asciiReportChosen());
    EXPECT_FALSE(rt::CBool(next.item(QStringLiteral("result"))));
}

// Choosing File opens the file question at once, and the destination changes only when a name
// comes back.
TEST_F(CompanyPrinting, ReportDialogNeverHandsOverAFileWithoutAName)
{
    clsCollector parms;
    frmPrintASCII dialog(parms);
    EXPECT_FALSE(dialog.buttonPanel().okEnabled());
    EXPECT_TRUE(dialog.copiesShown());
    EXPECT_FALSE(dialog.fileNameShown());
    // One report is enough for OK; the data report is left out on purpose and must come back
    // false.
    dialog.reportClick(frmPrintASCII::Analysis);
    EXPECT_TRUE(dialog.buttonPanel().okEnabled());

    dialog.destinationChosen(1); // cancelled
    EXPECT_EQ(dialogs.asked.title, QStringLiteral("Select destination path and filename"));
    EXPECT_EQ(dialogs.asked.fileName, QStringLiteral("Ascii.txt"));
    EXPECT_EQ(dialogs.asked.filter, QStringLiteral("Text File|*.txt"));
    // With no name given the choice falls back to Printer, so File never stands without a name.
    EXPECT_EQ(dialog.cboDestination().currentText(), QStringLiteral("Printer"));
    EXPECT_FALSE(dialog.fileNameShown());

    dialogs.saveAnswer = QStringLiteral("/tmp/report.txt");
    dialog.destinationChosen(1);
    EXPECT_EQ(dialog.cboDestination().currentText(), QStringLiteral("File"));
    // The file name and the number of copies take turns: only the one that fits the destination is
    // shown.
    EXPECT_TRUE(dialog.fileNameShown());
    EXPECT_FALSE(dialog.copiesShown());
    EXPECT_EQ(dialog.txtFileName().text(), dialogs.saveAnswer);
    dialog.okClick();
    EXPECT_TRUE(rt::CBool(parms.item(QStringLiteral("result"))));
    EXPECT_EQ(rt::CStr(parms.item(QStringLiteral("Destination"))), QStringLiteral("File"));
    EXPECT_EQ(rt::CStr(parms.item(QStringLiteral("Filename"))), dialogs.saveAnswer);
    EXPECT_FALSE(rt::CBool(parms.item(QStringLiteral("Data"))));
    EXPECT_TRUE(rt::CBool(parms.item(QStringLiteral("Analysis"))));
    // Copies is handed over even for a file, with its starting value of 1 as a 16-bit number.
    EXPECT_EQ(parms.item(QStringLiteral("Copies")), rt::Variant(std::int16_t{1}));
}

} // namespace
