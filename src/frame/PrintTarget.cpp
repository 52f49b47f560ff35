/*
 * Starts print documents on the registered target and, when that target writes files, settles the
 * file name first. A PrintRequest spans one print action; a printer set-up noted during it spares
 * the next document the file question. Open requests and that note are shared by the whole file,
 * and the note is used up by the first document or dropped when the last request ends.
 */
#include "PrintTarget.h"

#include "DialogProcedures.h"
#include "MessageService.h"
#include "PathProcedures.h"

#include <QFileInfo>

#include <utility>

namespace {

PrintTargetService* registeredTarget = nullptr;
// The print requests that live now.
int openRequests = 0;
// The set-up of the open request has chosen the file of its next document, asking
// before it would replace one.
bool fileChosenInSetUp = false;

// The file the next document is to go to, or "" when the user cancelled.
QString askForPrintFile(const QString& title, const QString& lastFile)
{
    // The last folder is proposed only while it still exists.
    const QString lastFolder = lastFile.isEmpty() ? QString() : QFileInfo(lastFile).absolutePath();
    const QString chosen =
        ShowSaveDialog(QStringLiteral("Print to File"), QStringLiteral("pdf"), PrintFileNameFor(title),
                       QStringLiteral("PDF File|*.pdf"), FolderExists(lastFolder) ? lastFolder : QString());
    if (chosen.isEmpty())
        return {};
    // Declining to overwrite cancels the print; the save dialog does not open again.
    if (QFileInfo::exists(chosen) &&
        ShowMessage(QStringLiteral("File already exists at the selected destination.  Do you want to overwrite it?"),
                    MessageButtons::YesNo, MessageIcon::None, QStringLiteral("File Exists")) != MessageAnswer::Yes)
        return {};
    return chosen;
}

} // namespace

void setPrintTargetService(PrintTargetService* service)
{
    registeredTarget = service;
}

PrintTargetService* printTargetService()
{
    return registeredTarget;
}

std::unique_ptr<PrintDocument> StartPrintDocument(const QString& title)
{
    // Reading the note also clears it, so a second document in the same request asks for its own
    // file.
    const bool chosenInSetUp = std::exchange(fileChosenInSetUp, false);
    if (registeredTarget && registeredTarget->writesFile() && !chosenInSetUp) {
        const QString file = askForPrintFile(title, registeredTarget->outputFile());
        // A cancelled choice returns nullptr without a message, whereas a failed start below
        // returns nullptr after showing one.
        if (file.isEmpty())
            return nullptr;
        // The file printed to is the one the set-up shows next, and its folder the
        // one the next print proposes.
        registeredTarget->setOutputFile(file);
    }
    std::unique_ptr<PrintDocument> document = registeredTarget ? registeredTarget->startDocument(title) : nullptr;
    if (!document)
        ShowPrintFailure(registeredTarget ? registeredTarget->startFailure() : QString());
    return document;
}

PrintRequest::PrintRequest()
{
    ++openRequests;
}

PrintRequest::~PrintRequest()
{
    // Requests may nest, so the note survives until the outermost one ends.
    if (--openRequests == 0)
        fileChosenInSetUp = false;
}

void NotePrinterSetUp()
{
    // A set-up outside a request leaves no note, and one that switches to a target without a file
    // clears an earlier note.
    fileChosenInSetUp = openRequests > 0 && PrintTargetWritesFile();
}

QString PrintFileNameFor(const QString& title)
{
    // Characters unfit for file names become blanks and runs of blanks shrink to one: "A/B: Q1?"
    // gives "A B Q1.pdf". Leading dots go, since they would hide the file, so "..." ends as
    // "Printout.pdf".
    QString name = title;
    for (QChar& c : name) {
        if (c.category() == QChar::Other_Control || QStringLiteral("\\/:*?\"<>|").contains(c))
            c = QLatin1Char(' ');
    }
    name = name.simplified();
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    if (name.isEmpty())
        name = QStringLiteral("Printout");
    return name + QStringLiteral(".pdf");
}

bool PrintTargetWritesFile()
{
    return registeredTarget && registeredTarget->writesFile();
}

void ShowPrintFailure(const QString& reason)
{
    const QString stopped = QStringLiteral("The printer could not print the document; printing has been stopped.  ");
    const QString text = reason.isEmpty()
                             ? stopped + QStringLiteral("Please check your printer setup and try your request again.")
                             : stopped + reason;
    ShowMessage(text, MessageButtons::OK, MessageIcon::Critical, QStringLiteral("Printer Error"));
}

void ShowPrintFailure(const PrintDocument& document)
{
    ShowPrintFailure(document.failure());
}
