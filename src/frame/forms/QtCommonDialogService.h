#pragma once

#include "frame/CommonDialogs.h"

#include <QStringList>

#include <functional>
#include <memory>

class QFileDialog;
class QPrinter;

// "Text File|*.txt|Any File|*.*" as the file dialog's name filters, "Text File (*.txt)"
// and "Any File (*.*)"; patterns joined by ";" stay together. A description without
// a pattern is dropped.
QStringList NameFiltersFromPairs(const QString& pairs);

// The file, folder, colour and printer dialogs on the screen. The program's printer
// lives here: it follows the system's default printer until the user sets it up.
class QtCommonDialogService : public CommonDialogService {
public:
    QtCommonDialogService();
    ~QtCommonDialogService() override;

    // File patterns match without regard to case; saving never asks about
    // overwriting; a chosen file in a folder that does not exist is refused with a
    // message and the dialog shows again.
    QString openFile(const FileDialogRequest& request) override;
    QString saveFile(const FileDialogRequest& request) override;
    // Through the folder picker window; cancelled while none is set.
    QString chooseFolder(const QString& startFolder, const QString& title, std::int32_t helpTopic) override;
    using FolderPicker = std::function<QString(const QString& startFolder, const QString& title, std::int32_t helpTopic)>;
    void setFolderPicker(FolderPicker picker) { m_folderPicker = std::move(picker); }
    std::int32_t chooseColour(std::int32_t colour) override;
    bool printerSetup(std::int16_t flags) override;
    QString printerName() override;

    QPrinter& printer();

private:
    std::unique_ptr<QPrinter> m_printer;
    FolderPicker m_folderPicker;
};
