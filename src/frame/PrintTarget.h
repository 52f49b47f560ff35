#pragma once

#include <QString>

#include <memory>

namespace draw {
class Canvas;
}

// One printed document on the program's printer. Pages follow the canvas's newPage
// and orientation; the document is kept only when finish() succeeds.
class PrintDocument {
public:
    virtual ~PrintDocument() = default;
    // The printer canvas of the document, valid until the document goes.
    virtual draw::Canvas& canvas() = 0;
    // True once the printer refused a page or the output; nothing drawn after that
    // reaches the paper.
    virtual bool failed() const = 0;
    // Ends the document; false (and nothing kept under the output's name) when the
    // printer failed at any point.
    virtual bool finish() = 0;
    // Why the document failed, for the user ("" when the printer gives no reason).
    virtual QString failure() const { return {}; }
    // Throws the document away: a printer job is cancelled, an output file is not
    // written. A document that goes without finish() is aborted.
    virtual void abort() = 0;
};

// Where printed documents go. The server registers the program's printer at start-up;
// tests register a recording target. With none registered no document can start.
class PrintTargetService {
public:
    virtual ~PrintTargetService() = default;
    // A new document, or nullptr when the printer cannot start one.
    virtual std::unique_ptr<PrintDocument> startDocument(const QString& title) = 0;
    // Why the last document could not start ("" when the printer gives no reason).
    virtual QString startFailure() const { return {}; }
    // The documents go to a file, which each new document replaces.
    virtual bool writesFile() const { return false; }
    // The file the documents go to; none on paper. Setting it changes where the
    // documents to come go, and what the printer set-up shows next time.
    virtual QString outputFile() const { return {}; }
    virtual void setOutputFile(const QString& /*fileName*/) {}
};

// The service is not owned; nullptr unregisters it.
void setPrintTargetService(PrintTargetService* service);
PrintTargetService* printTargetService();
// A document on the registered target. A target that writes a file first asks for the
// file's name, proposing one after the title in the folder of the last file, and asks
// before an existing file is replaced; a file chosen in the printer set-up of the same
// print request is taken without a second question. nullptr when the user cancels, and
// (after telling the user) when there is no target or it cannot start the document.
std::unique_ptr<PrintDocument> StartPrintDocument(const QString& title);

// One print as the user asked for it, from the print command through its print window
// to its document; requests may nest (a window that prints through itself). A file
// chosen in the printer set-up while a request lives is the name of the next document
// of that request; it is forgotten when the request ends, printed or cancelled. A set-up
// outside any request (the menu's) waives no question.
class PrintRequest {
public:
    PrintRequest();
    ~PrintRequest();
    PrintRequest(const PrintRequest&) = delete;
    PrintRequest& operator=(const PrintRequest&) = delete;
};
// The user has just accepted the printer set-up.
void NotePrinterSetUp();
// The name proposed for a printed file with this title: the title without the
// characters a file name cannot hold, with ".pdf".
QString PrintFileNameFor(const QString& title);
// The registered target writes its documents to a file.
bool PrintTargetWritesFile();
// Tells the user that the printer failed and the document was stopped, with the
// printer's reason when it gave one.
void ShowPrintFailure(const QString& reason = QString());
// The same for a document that failed.
void ShowPrintFailure(const PrintDocument& document);
