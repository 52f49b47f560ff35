#include "PrintTarget.h"

#include "MessageService.h"

namespace {

PrintTargetService* registeredTarget = nullptr;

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
    return registeredTarget ? registeredTarget->startDocument(title) : nullptr;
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
