#include "PrinterPrintTarget.h"

#include "platform/draw/printer/PrinterCanvas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrinter>

#include <cstdio>
#include <memory>

namespace {

bool printsToFile(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

class PrinterDocument : public PrintDocument {
public:
    PrinterDocument(QPrinter& printer, const QString& title)
        : m_printer(printer), m_layout(printer.pageLayout())
    {
        if (printsToFile(printer)) {
            m_fileName = printer.outputFileName();
            const QFileInfo target(m_fileName);
            m_partName =
                target.dir().filePath(QStringLiteral(".") + target.fileName() + QStringLiteral(".part"));
            QFile::remove(m_partName);
            printer.setOutputFileName(m_partName);
        }
        printer.setDocName(title);
        m_canvas = std::make_unique<draw::PrinterCanvas>(printer);
    }

    ~PrinterDocument() override
    {
        if (!m_done)
            abort();
    }

    PrinterDocument(const PrinterDocument&) = delete;
    PrinterDocument& operator=(const PrinterDocument&) = delete;

    draw::Canvas& canvas() override { return *m_canvas; }
    bool failed() const override { return m_canvas->failed(); }

    bool finish() override
    {
        if (m_done)
            return false;
        m_canvas->endDoc();
        bool ok = !m_canvas->failed();
        close();
        if (!m_partName.isEmpty()) {
            // rename() replaces the old file in one step; on failure the old one stays.
            ok = ok && std::rename(QFile::encodeName(m_partName).constData(),
                                   QFile::encodeName(m_fileName).constData()) == 0;
            QFile::remove(m_partName);
        }
        return ok;
    }

    void abort() override
    {
        if (m_done)
            return;
        if (m_partName.isEmpty())
            m_printer.abort();
        m_canvas->endDoc();
        close();
        if (!m_partName.isEmpty())
            QFile::remove(m_partName);
    }

private:
    void close()
    {
        m_canvas.reset();
        m_done = true;
        if (!m_partName.isEmpty())
            m_printer.setOutputFileName(m_fileName);
        m_printer.setPageLayout(m_layout);
    }

    QPrinter& m_printer;
    QPageLayout m_layout;
    QString m_fileName;
    QString m_partName;
    std::unique_ptr<draw::PrinterCanvas> m_canvas;
    bool m_done = false;
};

} // namespace

PrinterPrintTarget::PrinterPrintTarget(QPrinter& printer)
    : m_printer([&printer]() -> QPrinter& { return printer; })
{
}

PrinterPrintTarget::PrinterPrintTarget(std::function<QPrinter&()> printer) : m_printer(std::move(printer))
{
}

std::unique_ptr<PrintDocument> PrinterPrintTarget::startDocument(const QString& title)
{
    return std::make_unique<PrinterDocument>(m_printer(), title);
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
    m_printer().setOutputFileName(fileName);
}
