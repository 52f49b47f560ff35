#pragma once

#include "frame/PrintTarget.h"

#include <functional>

class QPrinter;

// Documents on the program's printer (the one the print set-up chose). A printer that
// writes a PDF file writes it under a temporary name beside it and renames it over
// the chosen name only when the whole document is on disk; a write that fails (a full
// disk) fails the document and leaves the file there as it was. Each document leaves
// the printer's page layout as it found it.
class PrinterPrintTarget : public PrintTargetService {
public:
    // The printer is not owned and must outlive the target and its documents.
    explicit PrinterPrintTarget(QPrinter& printer);
    // The printer is asked for when the first document starts: finding the printers
    // can take a while.
    explicit PrinterPrintTarget(std::function<QPrinter&()> printer);

    std::unique_ptr<PrintDocument> startDocument(const QString& title) override;
    QString startFailure() const override;
    // The printer writes a PDF file.
    bool writesFile() const override;
    QString outputFile() const override;
    // The printer keeps the name: its set-up shows it.
    void setOutputFile(const QString& fileName) override;

private:
    std::function<QPrinter&()> m_printer;
    QString m_startFailure;
};
