/*
 * Prints the chosen pages of a company and puts its text reports on the printer or into a file.
 * PrintSheet without a collector opens the dialog, which leads back to PrintSheet with the answers
 * filled in; printPages then draws page by page through printPage and printRovaPage. The collector
 * carries the answers by key from the dialogs to the printing code. Pages are drawn through the
 * same canvas registrations as on screen, so a print job must point them back at the window's
 * canvas when it ends.
 */
#include "frmCompany.h"
#include "RovaAGraphOptions.h"

#include "frmPrintASCII.h"
#include "frmPrintCompany.h"

#include "workspace/CompanyPrinting.h"
#include "workspace/CompanyViews.h"
#include "workspace/clsHWK.h"
#include "workspace/clsRovaB.h"
#include "workspace/clsRovaa.h"

#include "study/BackPage.h"
#include "study/FrontPage.h"
#include "study/LogChart.h"
#include "study/SheetCanvasSize.h"
#include "study/TextReports.h"
#include "study/clsTRS.h"

#include "frame/DialogProcedures.h"
#include "frame/MainWindowService.h"
#include "frame/MessageService.h"
#include "frame/PrintTarget.h"
#include "frame/Settings.h"
#include "frame/clsCollector.h"

#include "platform/draw/Canvas.h"
#include "platform/forms/BusyCursor.h"
#include "platform/runtime/Codec1252.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/ReplacingFile.h"

#include <array>

namespace {

using CompanyPrinting::Pages;
constexpr std::int32_t AsciiFontScaleFactor = 15195;
// Follows each report in the file, so that two reports are parted and the last line is ended.
const QString CrLf = QStringLiteral("\r\n");

// Holds the busy cursor for the length of a block, so that a return or an exception turns it off
// too. It cannot be copied, because the end of a copy would turn the cursor off too early.
class BusyPointer {
public:
    BusyPointer() { forms::SetBusyCursor(true); }
    ~BusyPointer() { forms::SetBusyCursor(false); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

// Either the service or its window may be absent; the caller's own window then owns the dialog.
QWidget* DialogOwner(QWidget* fallback)
{
    MainWindowService* main = mainWindowService();
    QWidget* window = main ? main->window() : nullptr;
    return window ? window : fallback;
}

} // namespace

// Runs in two rounds: a call without a collector only asks, and an accepted dialog calls again
// with one. A document that could not be started ends the call before any registration has been
// touched.
void frmCompany::PrintSheet(clsCollector* parms)
{
    const PrintRequest request;
    if (isUnloaded() || !trs || !PrinterAvailable())
        return;
    if (!parms) {
        showPrintDialog();
        return;
    }
    std::unique_ptr<PrintDocument> document = StartPrintDocument(trs->Name);
    if (!document)
        return;
    bool printed = false;
    {
        // The block ends the busy cursor before the redraw, which sets its own, and before any
        // failure message.
        BusyPointer busy;
        printed = printPages(*parms, *document);
        // The pages left their registrations on the printer's canvas. They return to the window's
        // canvas whether or not the pages came out.
        registerScreenCanvases();
        // finish() is reached only after all pages succeeded; a failure in either place leads to
        // abort().
        printed = printed && document->finish();
        if (!printed)
            document->abort();
    }
    // Printing dropped the stored pictures of the printed pages and set up their sheets for paper,
    // so the page on view is drawn again.
    drawCurrentView();
    if (!printed)
        ShowPrintFailure(*document);
}

// Two dialogs share one collector: the first chooses pages or asks for the text reports, the
// second sets up those reports.
void frmCompany::showPrintDialog()
{
    clsCollector parms;
    parms.item(QStringLiteral("selections"),
               CompanyPrinting::SelectionsValue(CompanyPrinting::PreselectedPages(currentViewNumber())));
    // Pages count from 1 and the array from 0, so page 3 is kept at index 2.
    std::array<bool, Pages> shown{};
    for (int page = 1; page <= Pages; ++page)
        shown[static_cast<std::size_t>(page - 1)] = CompanyView::mayShow(page, *trs);
    parms.item(QStringLiteral("Offered"), CompanyPrinting::SelectionsValue(shown));
    bool asciiReport = false;
    {
        frmPrintCompany dialog(parms, DialogOwner(this));
        dialog.exec();
        // Read while the dialog still exists; it is destroyed at the end of the block.
        asciiReport = dialog.asciiReportChosen();
    }
    if (rt::CBool(parms.item(QStringLiteral("result")))) {
        PrintSheet(&parms);
        return;
    }
    if (!asciiReport)
        return;
    {
        frmPrintASCII dialog(parms, DialogOwner(this));
        dialog.exec();
    }
    // The value was false when the second dialog opened, so a true one can only be its answer.
    if (rt::CBool(parms.item(QStringLiteral("result"))))
        printASCIIReports(parms);
}

// Prints set after set: two copies of pages 1 and 3 come out as 1, 3, 1, 3. A false result stops
// the whole job, not just one page, and PrintSheet then aborts the document.
bool frmCompany::printPages(clsCollector& parms, PrintDocument& document)
{
    const std::array<bool, Pages> chosen =
        CompanyPrinting::ChosenPages(parms.item(QStringLiteral("selections")));
    const int copies = CompanyPrinting::CopiesOf(parms.item(QStringLiteral("Copies")));
    const bool black = rt::CBool(clsTRS::nullToZero(parms.item(QStringLiteral("PrintBlack"))));
    draw::Canvas& printer = document.canvas();
    try {
        for (int copy = 1; copy <= copies; ++copy) {
            for (int page = 1; page <= Pages; ++page) {
                // A chosen page must also pass mayShow at this point, so a selection alone does
                // not print it.
                if (!chosen[static_cast<std::size_t>(page - 1)] || !CompanyView::mayShow(page, *trs))
                    continue;
                // Without its stored picture the page is drawn afresh when showsheet next turns to
                // it.
                clearViewImage(page);
                printPage(page, printer, black);
                if (document.failed())
                    return false;
                printer.newPage();
            }
        }
    } catch (const rt::Error&) {
        return false;
    }
    return !document.failed();
}

// Each branch registers the printer's canvas with its margins first, then calculates and draws,
// because the drawing calls go to the canvas registered last.
void frmCompany::printPage(int page, draw::Canvas& printer, bool black)
{
    printer.setOrientation(CompanyView::isLandscape(page) ? draw::Landscape : draw::Portrait);
    if (page == SheetView::TRSFront) {
        RegisterFrontCanvasScaleAndMargins(*trs, &printer, LeftMargin, TopMargin + 0.25F, RightMargin,
                                           BottomMargin + 0.25F);
        SetBestGraphScale(*trs);
        DrawFront(*trs, black);
    } else if (page == SheetView::TRSBack) {
        trs->BackCanvasReg.RegisterCanvasScaleAndMargins(&printer, LeftMargin - 0.15F, TopMargin + 0.25F,
                                                         RightMargin - 0.15F, BottomMargin + 0.25F);
        DrawBackPage(*trs, black);
    } else if (page == SheetView::HWKFront) {
        clsHWK& sheet = hwk();
        sheet.FrontCanvasReg.RegisterCanvasScaleAndMargins(&printer, LeftMargin + 0.25F, TopMargin + 0.25F,
                                                           RightMargin, BottomMargin + 0.3F);
        sheet.CalcHWKArrays();
        sheet.DrawHWKFront(black);
        // On screen these figures are painted over the cached picture by drawOverlay. Paper has no
        // such second layer, so they follow the page here.
        sheet.PutDataIntoSect3();
    } else if (page == SheetView::HWKBack) {
        clsHWK& sheet = hwk();
        sheet.BackCanvasReg.RegisterCanvasScaleAndMargins(&printer, LeftMargin + 0.25F, TopMargin + 0.25F,
                                                          RightMargin, BottomMargin + 0.4F);
        sheet.CalcHWKArrays();
        sheet.DrawHWKBack();
    } else {
        printRovaPage(page, printer);
    }
}

// Takes the pages printPage does not know itself. A number that matches none of the three draws
// nothing.
void frmCompany::printRovaPage(int page, draw::Canvas& printer)
{
    const float left = LeftMargin + 0.25F;
    const float top = TopMargin + 0.25F;
    const float bottom = BottomMargin + 0.2F;
    if (page == SheetView::ROVAA) {
        clsRovaa& sheet = Rovaa();
        sheet.FrontCanvasReg.setOrientation(draw::Landscape);
        sheet.FrontCanvasReg.RegisterCanvasScaleAndMargins(&printer, left, top, RightMargin, bottom);
        sheet.DrawRovaAFront();
        sheet.PutDataIntoRovaA();
    } else if (page == SheetView::ROVAAGraph) {
        // The options must exist before the setup and the drawing below read the items, data
        // source and choices from them.
        m_graphOptions->createGraphOptions();
        clsRovaa& sheet = Rovaa();
        sheet.BackCanvasReg.setOrientation(draw::Landscape);
        sheet.BackCanvasReg.RegisterCanvasScaleAndMargins(&printer, left, top, RightMargin, bottom);
        // Sets up the graph on the registered canvas; the call after it adds the chosen items.
        prepareRovaAGraph();
        sheet.drawrovaagraph(m_graphOptions->itemsToGraph(), m_graphOptions->dataSource(), m_graphOptions->toShow());
    } else if (page == SheetView::ROVAB) {
        clsRovaB& sheet = rovab();
        sheet.FrontCanvasReg.setOrientation(draw::Landscape);
        sheet.FrontCanvasReg.RegisterCanvasScaleAndMargins(&printer, left, top, RightMargin, bottom);
        sheet.DrawRovaB();
        // The true part belongs to the cached picture on screen and the false part to the overlay,
        // so a printed page needs both.
        sheet.PutDataIntoRovaB(true);
        sheet.PutDataIntoRovaB(false);
    }
}

void frmCompany::printASCIIReports(clsCollector& parms)
{
    if (isUnloaded() || !trs)
        return;
    const bool dataReport = rt::CBool(clsTRS::nullToZero(parms.item(QStringLiteral("Data"))));
    const bool analysis = rt::CBool(clsTRS::nullToZero(parms.item(QStringLiteral("Analysis"))));
    // The file branch leaves before the printer test, so a report can be written with no printer
    // at hand.
    if (rt::CStr(parms.item(QStringLiteral("Destination"))) == QStringLiteral("File")) {
        BusyPointer busy;
        writeReportFile(parms);
        return;
    }
    if (!PrinterAvailable())
        return;
    const int copies = CompanyPrinting::CopiesOf(parms.item(QStringLiteral("Copies")));
    BusyPointer busy;
    std::unique_ptr<PrintDocument> document = StartPrintDocument(trs->Name);
    if (!document)
        return;
    // One document, each report from a new sheet: a printer that writes a file would
    // otherwise keep only the last report.
    clsCanvasRegistration& registration = trs->AsciiCanvasReg;
    registration.FontScaleFactor = AsciiFontScaleFactor;
    bool printed = true;
    try {
        document->canvas().setOrientation(draw::Portrait);
        registration.RegisterCanvasScaleAndMargins(&document->canvas(), LeftMargin + 0.25F, TopMargin + 0.25F,
                                                   RightMargin + 0.25F, BottomMargin + 0.25F);
        // Copies are whole sets: two copies of both reports give data, analysis, data, analysis. A
        // failed document starts no further copy.
        for (int copy = 1; copy <= copies && !document->failed(); ++copy) {
            if (dataReport)
                PrintAsciiText(DataReport(*trs), registration, false);
            if (analysis)
                PrintAsciiText(BuildTRSAsciiReport(*trs), registration, false);
        }
    } catch (const rt::Error&) {
        printed = false;
    }
    // The registration is part of the study and outlives the document, so it must not keep a
    // pointer to the document's canvas.
    registration.setCanvas(nullptr);
    printed = printed && document->finish();
    if (!printed) {
        document->abort();
        ShowPrintFailure(*document);
    }
}

// The whole text is composed before the file is touched, so an error in a report leaves an
// existing file as it was.
bool frmCompany::writeReportFile(clsCollector& parms)
{
    const QString fileName = rt::CStr(parms.item(QStringLiteral("Filename")));
    QString text;
    try {
        if (rt::CBool(clsTRS::nullToZero(parms.item(QStringLiteral("Data")))))
            text += DataReport(*trs) + CrLf;
        if (rt::CBool(clsTRS::nullToZero(parms.item(QStringLiteral("Analysis")))))
            text += BuildTRSAsciiReport(*trs) + CrLf;
    } catch (const rt::Error& error) {
        ShowMessage(QStringLiteral("The report could not be composed: ") + error.description(),
                    MessageButtons::OK, MessageIcon::Critical, QStringLiteral("File Error"));
        return false;
    }
    // Written beside the chosen name and renamed over it only when whole and on disk.
    QString reason;
    // An empty name stops the test before any write; the message then carries no reason.
    const bool written = !fileName.isEmpty() && rt::ReplaceFileWith(fileName, rt::toCp1252(text), reason);
    if (!written) {
        ShowMessage(QStringLiteral("The report could not be written to ") + fileName + QStringLiteral(".  ") + reason,
                    MessageButtons::OK, MessageIcon::Critical, QStringLiteral("File Error"));
    }
    return written;
}
