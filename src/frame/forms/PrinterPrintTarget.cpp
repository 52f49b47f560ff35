/*
 * Starts print documents on a QPrinter: into a PDF file when the printer has the PDF format and an
 * output file name, otherwise on the printer itself. The caller draws on canvas() and ends with
 * finish() or abort(); both destroy the canvas, so it must not be used afterwards. A paper
 * document borrows the printer, which has to outlive it, and puts the page layout back at the end.
 * A file document keeps no reference to the printer and commits its file only in finish(). When
 * that file cannot be opened, startDocument() answers nullptr and startFailure() holds the reason.
 */
#include "PrinterPrintTarget.h"

#include "platform/draw/PdfCanvas.h"
#include "platform/draw/printer/PrinterCanvas.h"
#include "platform/runtime/ReplacingFile.h"

#include <QDir>
#include <QPageLayout>
#include <QPrinter>

#include <memory>

namespace {

bool printsToFile(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

// A document on paper.
class PaperDocument : public PrintDocument {
public:
    PaperDocument(QPrinter& printer, const QString& title) : m_printer(printer), m_layout(printer.pageLayout())
    {
        printer.setDocName(title);
        m_canvas = std::make_unique<draw::PrinterCanvas>(printer);
    }

    ~PaperDocument() override
    {
        // A document dropped unfinished is cancelled; after finish() or abort() the canvas is gone
        // and nothing more happens.
        if (m_canvas)
            abort();
    }

    PaperDocument(const PaperDocument&) = delete;
    PaperDocument& operator=(const PaperDocument&) = delete;

    draw::Canvas& canvas() override { return *m_canvas; }
    // Also True once the document has ended, because the canvas is gone by then; whether the print
    // succeeded is what finish() answered.
    bool failed() const override { return !m_canvas || m_canvas->failed(); }

    bool finish() override
    {
        if (!m_canvas)
            return false;
        m_canvas->endDoc();
        // Read after endDoc(), so that an error on ending counts, and before close() destroys the
        // canvas.
        const bool ok = !m_canvas->failed();
        close();
        return ok;
    }

    void abort() override
    {
        if (!m_canvas)
            return;
        // The job is cancelled before endDoc() ends it; the other way round the pages would
        // already have been handed over.
        m_printer.abort();
        m_canvas->endDoc();
        close();
    }

private:
    void close()
    {
        // The canvas goes first, so that it no longer uses the printer when the saved layout is
        // put back.
        m_canvas.reset();
        m_printer.setPageLayout(m_layout);
    }

    QPrinter& m_printer;
    QPageLayout m_layout;
    std::unique_ptr<draw::PrinterCanvas> m_canvas;
};

// A document that the printer's set-up sends to a PDF file. Qt's own PDF output does
// not tell of a write that failed, so the document is written through a file of ours
// on the printer's page layout, resolution and colour mode; the printer itself is not
// touched.
class FileDocument : public PrintDocument {
public:
    FileDocument(const QPrinter& printer, const QString& title)
        : m_target(printer.outputFileName()), m_file(m_target)
    {
        // The canvas stays null on failure, which is what opened() tests.
        if (!m_file.open(QIODevice::WriteOnly))
            return;
        m_canvas = std::make_unique<draw::PdfCanvas>(m_file, printer.pageLayout(), printer.resolution(), title);
        // The set-up's colour mode, which Qt's writer does not take.
        m_canvas->setGreyscale(printer.colorMode() == QPrinter::GrayScale);
    }

    ~FileDocument() override = default;

    FileDocument(const FileDocument&) = delete;
    FileDocument& operator=(const FileDocument&) = delete;

    // The file could be made; else failure() tells why.
    bool opened() const { return m_canvas != nullptr; }
    draw::Canvas& canvas() override { return *m_canvas; }
    bool failed() const override { return (m_canvas && m_canvas->failed()) || m_file.hasFailed(); }
    QString failure() const override
    {
        if (!m_file.hasFailed())
            return {};
        return QStringLiteral("%1 could not be written (%2); a file there before is kept as it was.")
            .arg(QDir::toNativeSeparators(m_target), m_file.failure());
    }

    bool finish() override
    {
        // A second finish(), or one after abort(), answers False and leaves the file alone.
        if (!m_canvas || m_done)
            return false;
        m_canvas->endDoc();
        const bool drawn = !m_canvas->failed();
        // The canvas writes into m_file, so it has to be gone before the commit.
        m_canvas.reset();
        m_done = true;
        // After a drawing error the commit is skipped, so an incomplete document is not put in
        // place.
        return drawn && m_file.commit();
    }

    void abort() override
    {
        m_canvas.reset();
        m_file.discard();
        m_done = true;
    }

private:
    QString m_target;
    rt::ReplacingFile m_file;
    // Declared after m_file and so destroyed before it, because the canvas writes into that file.
    // m_file in turn is built from m_target, so the order of all three matters.
    std::unique_ptr<draw::PdfCanvas> m_canvas;
    bool m_done = false;
};

} // namespace

// Wraps the reference so that both constructors leave one callable; the printer has to outlive
// this target.
PrinterPrintTarget::PrinterPrintTarget(QPrinter& printer)
    : m_printer([&printer]() -> QPrinter& { return printer; })
{
}

PrinterPrintTarget::PrinterPrintTarget(std::function<QPrinter&()> printer) : m_printer(std::move(printer))
{
}

std::unique_ptr<PrintDocument> PrinterPrintTarget::startDocument(const QString& title)
{
    // Asked for anew at each start, so the callable may answer a different printer from one
    // document to the next.
    QPrinter& printer = m_printer();
    m_startFailure.clear();
    if (!printsToFile(printer))
        return std::make_unique<PaperDocument>(printer, title);
    auto document = std::make_unique<FileDocument>(printer, title);
    if (document->opened())
        return document;
    // Copied out before the failed document is destroyed on return.
    m_startFailure = document->failure();
    return nullptr;
}

QString PrinterPrintTarget::startFailure() const
{
    return m_startFailure;
}

bool PrinterPrintTarget::writesFile() const
{
    return printsToFile(m_printer());
}

QString PrinterPrintTarget::outputFile() const
{
    return writesFile() ? m_printer().outputFileName() : QString();
}

void PrinterPrintTarget::setOutputFile(const QString& fileName)
{
    // The name can change the output format too: Qt turns to PDF for one ending in ".pdf", and
    // writesFile() then follows.
    m_printer().setOutputFileName(fileName);
}
