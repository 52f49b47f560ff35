#include "PrintTarget.h"

#include "DialogProcedures.h"
#include "MessageService.h"
#include "PathProcedures.h"

#include <QFileInfo>

#include <utility>

namespace {

PrintTargetService* registeredTarget = nullptr;
// The set-up has just chosen the file of the next document, asking before it would
// replace one.
bool fileChosenInSetUp = false;

// The file the next document is to go to, or "" when the user cancelled.
QString askForPrintFile(const QString& title, const QString& lastFile)
{
    const QString lastFolder = lastFile.isEmpty() ? QString() : QFileInfo(lastFile).absolutePath();
    const QString chosen =
        ShowSaveDialog(QStringLiteral("Print to File"), QStringLiteral("pdf"), PrintFileNameFor(title),
                       QStringLiteral("PDF File|*.pdf"), FolderExists(lastFolder) ? lastFolder : QString());
    if (chosen.isEmpty())
        return {};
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
    const bool chosenInSetUp = std::exchange(fileChosenInSetUp, false);
    if (registeredTarget && registeredTarget->writesFile() && !chosenInSetUp) {
        const QString file = askForPrintFile(title, registeredTarget->outputFile());
        if (file.isEmpty())
            return nullptr;
        // The file printed to is the one the set-up shows next, and its folder the
        // one the next print proposes.
        registeredTarget->setOutputFile(file);
    }
    std::unique_ptr<PrintDocument> document = registeredTarget ? registeredTarget->startDocument(title) : nullptr;
    if (!document)
        ShowPrintFailure();
    return document;
}

void NotePrinterSetUp()
{
    fileChosenInSetUp = PrintTargetWritesFile();
}

QString PrintFileNameFor(const QString& title)
{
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

void ShowPrintFailure()
{
    ShowMessage(QStringLiteral("The printer could not print the document; printing has been stopped.  Please "
                               "check your printer setup and try your request again."),
                MessageButtons::OK, MessageIcon::Critical, QStringLiteral("Printer Error"));
}
