#pragma once

#include <QString>

#include <cstdint>

// The seams through which any layer asks the user for files, folders, colours and the
// printer set-up, opens help, and opens documents and web addresses. The server
// registers the window-system implementations at start-up; tests register fakes. With
// none registered a default answers as if the user cancelled, and shows nothing.
// None of them is owned; registering nullptr brings the default back.

struct FileDialogRequest {
    QString title;
    QString defaultExtension; // added to a typed name without one
    QString folder;           // initial folder; empty: the dialog's own choice
    QString fileName;         // initial file name
    QString filter;           // pairs of description and pattern: "Text File|*.txt"
};

class CommonDialogService {
public:
    virtual ~CommonDialogService() = default;
    // The full path of an existing file, or "" when cancelled.
    virtual QString openFile(const FileDialogRequest& request) = 0;
    // The full path of a file to write (it need not exist), or "" when cancelled.
    virtual QString saveFile(const FileDialogRequest& request) = 0;
    // The chosen folder, or "" when cancelled.
    virtual QString chooseFolder(const QString& startFolder, const QString& title,
                                 std::int32_t helpTopic) = 0;
    // The chosen colour (blue-green-red value); the given one when cancelled.
    virtual std::int32_t chooseColour(std::int32_t colour) = 0;
    // The print set-up dialog; what the user chooses becomes the program's printer.
    // True when the user accepted a choice (a file that exists only after agreeing to
    // replace it).
    virtual bool printerSetup(std::int16_t flags) = 0;
    // The program's printer's device name (the file's name for a printer that writes a
    // PDF file), or "" when no printer can be reached.
    virtual QString printerName() = 0;
};

class HelpService {
public:
    virtual ~HelpService() = default;
    // Opens the program's help at the topic of that context id (a missing topic says so).
    virtual void showContext(std::int32_t contextId) = 0;
    virtual void showKeyword(const QString& keyword) = 0;
};

class ShellService {
public:
    virtual ~ShellService() = default;
    // Opens a web address (http and https only) in the browser or a document in its
    // program; false when that could not be done.
    virtual bool open(const QString& documentOrAddress) = 0;
};

void setCommonDialogService(CommonDialogService* service);
CommonDialogService& commonDialogs();

void setHelpService(HelpService* service);
HelpService& help();

void setShellService(ShellService* service);
ShellService& shell();
