#pragma once

#include "PrinterDialogs.h" // the printer set-up and print-to-file questions that go with it

#include "frame/PrintTarget.h"

#include "platform/draw/RecordingCanvas.h"

#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// One sheet of a recorded document: the canvas calls from the end of the sheet before
// it (the first sheet: from the start) up to the next sheet, its orientation and its
// size in twips as the canvas had them when the first drawing reached it.
struct RecordedPage {
    int orientation = draw::Portrait;
    QSizeF sheetTwips;
    QStringList calls;
};

struct RecordedDocument {
    QString title;
    QString file; // the target's file when the document started; none on paper
    std::vector<RecordedPage> pages;
    bool finished = false; // finish() was called and answered true
    bool aborted = false;  // abort(), a failed finish() or dropped without finish()
};

// A print target for tests that records every document instead of printing it. It
// registers itself while it lives. Like a real printer, a page exists only once
// something is drawn on it, so a new page directly before the end makes no sheet.
// Failures can be scripted: no document at all, or the printer refusing a sheet.
class RecordingPrintTarget : public PrintTargetService {
public:
    RecordingPrintTarget();
    ~RecordingPrintTarget() override;
    RecordingPrintTarget(const RecordingPrintTarget&) = delete;
    RecordingPrintTarget& operator=(const RecordingPrintTarget&) = delete;

    std::unique_ptr<PrintDocument> startDocument(const QString& title) override;
    bool writesFile() const override { return toFile; }
    QString outputFile() const override { return toFile ? file : QString(); }
    void setOutputFile(const QString& fileName) override { file = fileName; }

    // Documents that have ended, in the order they ended.
    const std::vector<RecordedDocument>& documents() const { return m_documents; }
    // Every page of every ended document, in order.
    std::vector<RecordedPage> pages() const;
    int documentsStarted() const { return m_started; }

    // The paper of the documents to come (Letter, 600 dpi, no border by default).
    draw::RecordingCanvas::PrinterPage paper;
    // The documents go to a file, as a printer set to print to PDF sends them.
    bool toFile = false;
    QString file;
    // No document starts while set.
    bool refuseDocuments = false;
    // The printer fails when it would start this sheet (1 the first) of a document.
    int failAtSheet = 0;

private:
    friend class RecordingDocument;
    void ended(RecordedDocument document) { m_documents.push_back(std::move(document)); }

    std::vector<RecordedDocument> m_documents;
    int m_started = 0;
};
