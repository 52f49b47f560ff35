#pragma once

#include "frame/clsCollector.h"
#include "library/LibraryWindows.h"
#include "library/clsCompanyDBMgr.h"

#include "platform/runtime/Error.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <deque>
#include <vector>

// Registers itself as the library's windows for its lifetime, without windows. The
// open-or-new window, the drive selection and the locator's two windows answer as
// scripted and record what they were given; ending the program is only counted. The
// manager's windows and the repair's progress show nothing, as without windows.
class FakeLibraryWindows : public LibraryWindows {
public:
    // Open-or-new choices besides the window's own answers: the window raises an error,
    // or it closes leaving no result.
    static constexpr int Throws = -100;
    static constexpr int NoChoice = -101;

    FakeLibraryWindows() { setLibraryWindows(this); }
    ~FakeLibraryWindows() override { setLibraryWindows(nullptr); }
    FakeLibraryWindows(const FakeLibraryWindows&) = delete;
    FakeLibraryWindows& operator=(const FakeLibraryWindows&) = delete;

    void showOpenOrNew(clsCollector& bag) override
    {
        ++openOrNewShows;
        const int choice = openOrNewChoices.empty() ? QuitChoice : openOrNewChoices.front();
        if (!openOrNewChoices.empty())
            openOrNewChoices.pop_front();
        if (choice == Throws)
            throw rt::Error::invalidCall();
        if (choice != NoChoice)
            bag.item(QStringLiteral("result"), std::int32_t{choice});
    }
    void showDriveSelect(clsCollector& bag) override
    {
        driveRequests.push_back({bag.item(QStringLiteral("Mode")).toString(),
                                 bag.item(QStringLiteral("Caption")).toString(),
                                 bag.item(QStringLiteral("Label")).toString()});
        const QString drive = drives.empty() ? QString() : drives.front();
        if (!drives.empty())
            drives.pop_front();
        bag.item(QStringLiteral("result"), !drive.isEmpty());
        if (!drive.isEmpty())
            bag.item(QStringLiteral("Drive"), drive);
    }
    void endProgram() override { ++programEnds; }
    void showCompanyFinder(clsCollector& bag) override
    {
        ++finderShows;
        tickerGiven = bag.item(QStringLiteral("ticker")).toString();
        databaseGiven = bag.item(QStringLiteral("Database")).objectAs<FinderDatabase>() != nullptr;
        if (!chosenTicker.isEmpty()) {
            bag.item(QStringLiteral("result"), rt::Variant(true));
            bag.item(QStringLiteral("ticker"), rt::Variant(chosenTicker));
        }
    }
    OpenCompanyDBChoice showOpenCompanyDB() override
    {
        ++openCompanyDBShows;
        if (openCompanyDBChoices.empty())
            return OpenCompanyDBChoice::Cancel;
        const OpenCompanyDBChoice choice = openCompanyDBChoices.front();
        openCompanyDBChoices.pop_front();
        return choice;
    }

    // The open-or-new window's answers in turn (0 open, 1 new, 2 restore, 3 quit, or one
    // of the two above); quit past them.
    std::deque<int> openOrNewChoices;
    // The volume roots the drive selection chooses in turn; nothing chosen past them.
    std::deque<QString> drives;
    // The ticker the locator chooses; empty: it is cancelled.
    QString chosenTicker;
    // The missing-finder window's answers in turn; Cancel past them.
    std::deque<OpenCompanyDBChoice> openCompanyDBChoices;

    int openOrNewShows = 0;
    int programEnds = 0;
    // Each drive selection's "Mode", "Caption" and "Label".
    std::vector<QStringList> driveRequests;
    int finderShows = 0;
    int openCompanyDBShows = 0;
    // The last locator's "ticker", and whether it was given a finder database.
    QString tickerGiven;
    bool databaseGiven = false;

private:
    static constexpr int QuitChoice = 3;
};
