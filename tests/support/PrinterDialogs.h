#pragma once

#include "frame/CommonDialogs.h"

#include <QString>

#include <cstdint>
#include <deque>
#include <optional>
#include <ostream>
#include <vector>

// The common dialogs of a machine with a printer named "Office", registered while it
// lives. Each file and folder dialog answers the next of its scripted answers, then its
// fixed answer ("" by default: cancelled), and records what it was asked; the colour
// dialog keeps the colour unless one is chosen. The printer set-up is recorded, and
// when accepted it makes the set-up's choice (if any) the printer. Clearing the
// printer's name takes the printer away.
class PrinterDialogs : public CommonDialogService {
public:
    struct FolderRequest {
        QString start;
        QString title;
        std::int32_t help = 0;
        bool operator==(const FolderRequest&) const = default;
        friend void PrintTo(const FolderRequest& r, std::ostream* os)
        {
            *os << '{' << r.start.toStdString() << " | " << r.title.toStdString() << " | " << r.help << '}';
        }
    };

    PrinterDialogs() { setCommonDialogService(this); }
    ~PrinterDialogs() override { setCommonDialogService(nullptr); }
    PrinterDialogs(const PrinterDialogs&) = delete;
    PrinterDialogs& operator=(const PrinterDialogs&) = delete;

    QString openFile(const FileDialogRequest& request) override
    {
        opened = request;
        openRequests.push_back(request);
        return next(openAnswers, openAnswer);
    }
    QString saveFile(const FileDialogRequest& request) override
    {
        asked = request;
        saveRequests.push_back(request);
        ++saveQuestions;
        return next(saveAnswers, saveAnswer);
    }
    QString chooseFolder(const QString& start, const QString& title, std::int32_t help) override
    {
        folderAsked = {start, title, help};
        folderRequests.push_back(folderAsked);
        return next(folderAnswers, folderAnswer);
    }
    std::int32_t chooseColour(std::int32_t colour) override { return chosenColour.value_or(colour); }
    bool printerSetup(std::int16_t flags) override
    {
        setups.push_back(flags);
        if (acceptSetup && !setupChoice.isEmpty())
            printer = setupChoice;
        return acceptSetup;
    }
    QString printerName() override { return printer; }

    // The answers.
    std::deque<QString> openAnswers;
    QString openAnswer;
    std::deque<QString> saveAnswers;
    QString saveAnswer;
    std::deque<QString> folderAnswers;
    QString folderAnswer;
    std::optional<std::int32_t> chosenColour;
    QString printer = QStringLiteral("Office");
    bool acceptSetup = false; // the set-up dialog's OK
    QString setupChoice;      // the printer the accepted set-up picks; "" keeps the one there is

    // What was asked: every question in order, and the last one of each dialog.
    std::vector<FileDialogRequest> openRequests;
    std::vector<FileDialogRequest> saveRequests;
    std::vector<FolderRequest> folderRequests;
    std::vector<std::int16_t> setups;
    FileDialogRequest opened;
    FileDialogRequest asked; // the last save question
    FolderRequest folderAsked;
    int saveQuestions = 0;

private:
    static QString next(std::deque<QString>& answers, const QString& fixed)
    {
        if (answers.empty())
            return fixed;
        QString answer = answers.front();
        answers.pop_front();
        return answer;
    }
};
