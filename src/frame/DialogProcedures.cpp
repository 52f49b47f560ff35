/*
 * Puts the program's questions to the user through the registered dialog, help and shell services,
 * adding start folders, stored settings and error messages. Each call fetches its service anew, so
 * a newly registered one takes effect at once. An empty text from a file or folder dialog means
 * that nothing was chosen, and callers must test for it before using the path.
 */
#include "DialogProcedures.h"

#include "CommonDialogs.h"
#include "MessageService.h"
#include "PathProcedures.h"
#include "PrintTarget.h"
#include "Settings.h"

#include <QDir>

QString ShowOpenDialog(const QString& title, const QString& defaultExtension, const QString& startPath,
                       const QString& filter)
{
    FileDialogRequest request{title, defaultExtension, QString(), QString(), filter};
    // The start path supplies two fields of the request: its folder part and its file name.
    SplitPath(startPath, request.folder, request.fileName);
    return commonDialogs().openFile(request);
}

QString ShowSaveDialog(const QString& title, const QString& defaultExtension, const QString& fileName,
                       const QString& filter, const QString& folder)
{
    // The values follow the field order of FileDialogRequest, with folder before fileName, unlike
    // the parameters here. Both are QString, so swapping them would still compile.
    return commonDialogs().saveFile({title, defaultExtension, folder, fileName, filter});
}

QString BrowseForFolder(const QString& startFolder, const QString& title, std::int32_t helpTopic)
{
    const QString start = FolderExists(startFolder) ? startFolder : QDir::currentPath();
    return commonDialogs().chooseFolder(start, title, helpTopic);
}

std::int32_t ChooseColor(std::int32_t& colour)
{
    // A cancelled dialog answers the colour it was given, so the assignment then changes nothing.
    colour = commonDialogs().chooseColour(colour);
    return colour;
}

void ShowPrinterDialog(std::int16_t flags)
{
    // Noted only after the user accepted; a cancelled dialog leaves the earlier set-up in force.
    if (commonDialogs().printerSetup(flags))
        NotePrinterSetUp();
}

bool PrinterAvailable()
{
    if (!commonDialogs().printerName().isEmpty())
        return true;
    // Without a system printer the set-up dialog still offers a PDF file to print to.
    ShowPrinterDialog(64);
    // The dialog's outcome is not passed back, so the printer name is asked for again to tell
    // whether there is a printer now.
    if (!commonDialogs().printerName().isEmpty())
        return true;
    ShowMessage(QStringLiteral("There seems to be a problem with your printer.  Please check your printer "
                               "setup and try your request again."),
                MessageButtons::OK, MessageIcon::Critical, QStringLiteral("Printer Error"));
    return false;
}

void ShowHelpContext(std::int32_t contextId)
{
    help().showContext(contextId);
}

void ShowHelpTopic(std::int32_t contextId)
{
    help().showContext(contextId);
}

void ShowHelpTopic(const QString& keyword)
{
    help().showKeyword(keyword);
}

void OpenWithShell(const QString& documentOrAddress)
{
    if (!shell().open(documentOrAddress))
        ShowMessage(QStringLiteral("Error launching Internet browser"));
}

bool ChooseAttachmentFolder()
{
    // When the stored path names no existing folder, BrowseForFolder starts at the current one.
    const QString folder = BrowseForFolder(GetIniSetting(QStringLiteral("Default"), QStringLiteral("AttachmentPath")),
                                           QStringLiteral("Select your e-mail attachments folder"), 235);
    if (folder.isEmpty())
        return false;
    PutIniSetting(QStringLiteral("Default"), QStringLiteral("AttachmentPath"), folder);
    return true;
}
