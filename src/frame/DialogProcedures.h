#pragma once

#include <QString>

#include <cstdint>

// What the program asks of the user through the common dialogs, and help and the
// shell, over the services of CommonDialogs.h. Cancel, and any failure to show a
// dialog, gives the empty text.

// filter: pairs of description and pattern ("Text File|*.txt"); the default extension
// is added to a typed name without one. The start path's folder is where the dialog
// opens and its name is filled in.
QString ShowOpenDialog(const QString& title, const QString& defaultExtension, const QString& startPath,
                       const QString& filter);
// Any file name may be chosen, existing or not; the caller asks about overwriting. The
// dialog opens in the folder when one is given.
QString ShowSaveDialog(const QString& title, const QString& defaultExtension, const QString& fileName,
                       const QString& filter, const QString& folder = QString());
// Starts at the given folder when it exists, otherwise at the current folder.
QString BrowseForFolder(const QString& startFolder, const QString& title, std::int32_t helpTopic);
// The colour (blue-green-red) the user chose, also left in colour; the given one
// after Cancel.
std::int32_t ChooseColor(std::int32_t& colour);
// The printer set-up dialog (callers pass 64); the choice becomes the program's printer,
// and a file chosen there, within a print request, the name of that print's next
// document (PrintRequest).
void ShowPrinterDialog(std::int16_t flags);
// True when the program's printer can be reached; otherwise says so and answers False.
bool PrinterAvailable();

// Help opens in the user's browser, so it has neither an owner window nor a window
// of its own to hand back.
void ShowHelpContext(std::int32_t contextId);
void ShowHelpTopic(std::int32_t contextId);
void ShowHelpTopic(const QString& keyword);

// A web address (http or https) in the browser, or a document in its program;
// anything that cannot be opened says "Error launching Internet browser".
void OpenWithShell(const QString& documentOrAddress);

// Asks for the e-mail attachments folder, starting at [Default] AttachmentPath, and
// stores the choice there; False when nothing was chosen.
bool ChooseAttachmentFolder();
