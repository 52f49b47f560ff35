// The Rova window's printing, the summary's file and clipboard, and the estimate dialog.
#include "frmPrintROVA.h"
#include "frmRova.h"
#include "frmRovaEPS.h"

#include "RovaMenus.h"

#include "portfolio/RovaSummary.h"
#include "portfolio/RovaWindowRules.h"

#include "frame/DialogProcedures.h"
#include "frame/PrintTarget.h"
#include "frame/Settings.h"
#include "frame/clsCollector.h"
#include "ui/forms/ScrollSheetArea.h"

#include "platform/draw/Canvas.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QTextEdit>
#include <QTextCursor>

#include <array>
#include <limits>
#include <vector>

namespace {

struct PrintedOutput {
    int view;
    const char* key;
    // Added to the [Global] bottom margin, inches; the summary adds its own.
    float extraBottom;
};

// In the order they print.
constexpr std::array<PrintedOutput, 5> PrintedOutputs{{
    {0, "PrintROVA", 0.1F},
    {1, "PrintTrend", 0.0F},
    {2, "PrintSummary", 0.0F},
    {3, "PrintDefense", 0.1F},
    {4, "PrintOffense", 0.1F},
}};

bool ticked(const clsCollector& parms, const char* key)
{
    try {
        const rt::Variant value = parms.item(QString::fromLatin1(key));
        return !value.isEmpty() && !value.isNull() && rt::CBool(value);
    } catch (const rt::Error&) {
        return false;
    }
}

std::int16_t firstPageOf(const clsCollector& parms)
{
    try {
        const std::int16_t page = rt::CInt(parms.item(QStringLiteral("PageFrom")));
        return page < 1 ? std::int16_t{1} : page;
    } catch (const rt::Error&) {
        return 1;
    }
}

// A bag without a usable "PageTo" prints every report to its last page.
std::int16_t lastPageOf(const clsCollector& parms)
{
    constexpr std::int16_t EveryPage = std::numeric_limits<std::int16_t>::max();
    try {
        const rt::Variant value = parms.item(QStringLiteral("PageTo"));
        if (value.isEmpty() || value.isNull())
            return EveryPage;
        const std::int16_t page = rt::CInt(value);
        return page < 1 ? EveryPage : page;
    } catch (const rt::Error&) {
        return EveryPage;
    }
}

// The box holds the text with bare line feeds; the file and the printer take CR LF.
QString withCrLf(const QString& text)
{
    QString lines = text;
    lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return lines;
}

} // namespace

void frmRova::PrintROVA(clsCollector* PrintParms)
{
    const PrintRequest request;
    if (isUnloaded() || !PrinterAvailable())
        return;
    if (!PrintParms) {
        showPrintDialog();
        return;
    }
    std::vector<int> views;
    for (const PrintedOutput& output : PrintedOutputs) {
        if (ticked(*PrintParms, output.key))
            views.push_back(output.view);
    }
    printOutputs(views, firstPageOf(*PrintParms), lastPageOf(*PrintParms));
    if (isUnloaded())
        return;
    // Each report stays on its last printed page, which the current view shows now.
    clearAllViewImages();
    setmenus();
    UpdatePageMenu();
}

void frmRova::showPrintDialog()
{
    clsCollector parms;
    {
        frmPrintROVA dialog(parms, this);
        dialog.setPages(m_rova->CurrentPage(m_currentView), mostPages());
        dialog.exec();
    }
    if (ticked(parms, "result"))
        PrintROVA(&parms);
}

std::int16_t frmRova::mostPages() const
{
    std::int16_t most = 1;
    for (const PrintedOutput& output : PrintedOutputs) {
        if (output.view != 2)
            most = std::max(most, m_rova->NumPages(output.view));
    }
    return most;
}

// On paper every report is a job of its own; a file holds them all, or else each
// report would replace the one before.
void frmRova::printOutputs(const std::vector<int>& views, std::int16_t firstPage, std::int16_t lastPage)
{
    std::vector<int> printed;
    for (int view : views) {
        if (view == 2 || m_rova->NumPages(view) >= firstPage)
            printed.push_back(view);
    }
    if (printed.empty())
        return;
    const bool oneDocument = PrintTargetWritesFile();
    std::unique_ptr<PrintDocument> document;
    for (int view : printed) {
        if (isUnloaded())
            return;
        if (!document) {
            const QString prefix = oneDocument && printed.size() > 1
                                       ? QStringLiteral("Portfolio: ")
                                       : QString::fromUtf8(RovaViewOf(view)->captionPrefix);
            document = StartPrintDocument(prefix + m_rova->portName);
            if (!document)
                return;
        }
        // Only a page already drawn is followed by one: each report begins on its own.
        document->canvas().newPage();
        printOutput(view, firstPage, lastPage, document->canvas());
        if (!oneDocument || document->failed()) {
            if (!document->finish())
                ShowPrintFailure(*document);
            document.reset();
            if (oneDocument)
                return;
        }
    }
    if (document && !document->finish())
        ShowPrintFailure(*document);
}

void frmRova::printOutput(int view, std::int16_t firstPage, std::int16_t lastPage, draw::Canvas& printer)
{
    try {
        if (view == 2)
            PrintSummaryReport(printer);
        else
            printPages(view, firstPage, lastPage, printer);
    } catch (const rt::Error&) {
        // What could be printed is printed.
    }
    if (view != 2) {
        try {
            m_rova->registration(view).RegisterCanvasScaleAndMargins(&sheet().canvas(), 0, 0, 0, 0);
        } catch (const rt::Error&) {
            // The next drawing of the view registers the window's canvas again.
        }
    }
}

void frmRova::printPages(int view, std::int16_t firstPage, std::int16_t lastPage, draw::Canvas& printer)
{
    const RovaViewInfo& info = *RovaViewOf(view);
    const PrintedOutput& output = PrintedOutputs.at(static_cast<std::size_t>(view));
    const int orientation = info.portrait ? draw::Portrait : draw::Landscape;
    clsCanvasRegistration& registration = m_rova->registration(view);
    registration.setOrientation(static_cast<std::int16_t>(orientation));
    const std::int16_t last = std::min(lastPage, m_rova->NumPages(view));
    for (std::int16_t page = firstPage; page <= last; ++page) {
        m_rova->setCurrentPage(view, page);
        printer.setOrientation(orientation);
        registration.RegisterCanvasScaleAndMargins(&printer, LeftMargin, TopMargin, RightMargin,
                                                   BottomMargin + output.extraBottom);
        switch (view) {
        case 0:
            m_rova->DrawROVAFRONT();
            m_rova->PutDataIntoRova(Companies);
            break;
        case 1:
            m_rova->DrawROVATREND();
            m_rova->PutDataIntoTrend(Companies);
            break;
        case 3:
            m_rova->DrawDEFENSEFRONT();
            m_rova->PutDataIntoDefense(Companies);
            break;
        default:
            m_rova->DrawOFFENSEFRONT();
            m_rova->PutDataIntoOffense(Companies);
            break;
        }
        if (page < last)
            printer.newPage();
    }
}

void frmRova::PrintSummaryReport(draw::Canvas& printer)
{
    // The box keeps the text of its last showing; a re-sort, a save or a new price since
    // then would print old figures.
    SummaryReport();
    PrintRovaSummary(*m_rova, withCrLf(m_summary->toPlainText()), printer);
}

void frmRova::exportSummary()
{
    if (m_currentView == 2)
        ExportRovaSummary(withCrLf(m_summary->toPlainText()));
}

void frmRova::copySummary()
{
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setText(m_summary->textCursor().selectedText().replace(QChar::ParagraphSeparator, QStringLiteral("\r\n")));
}

void frmRova::enterEstimatedEps()
{
    if (isUnloaded() || m_currentView != 0 || !AllowRovaEst)
        return;
    {
        frmRovaEPS dialog(this);
        dialog.setCompanies(Companies);
        dialog.exec();
    }
    if (isUnloaded())
        return;
    // The stored estimates change the evaluation page's projections.
    clearViewImage(0);
    setmenus();
}
