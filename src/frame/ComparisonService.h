#pragma once

#include <QString>

#include <cstdint>
#include <memory>

class clsCollector;

// A comparison window as the main window sees it while it creates one.
class ComparisonWindow {
public:
    virtual ~ComparisonWindow() = default;
    virtual void setTag(const QString& tag) = 0;
    virtual void setCaption(const QString& caption) = 0;
    virtual void show() = 0;
};

// A challenge window as the main window sees it while it creates one.
class ChallengeWindow {
public:
    virtual ~ChallengeWindow() = default;
    virtual void setTag(const QString& tag) = 0;
    // Loads both sides, computes and draws.
    virtual void setParameters(const std::shared_ptr<clsCollector>& challenge) = 0;
    virtual void show() = 0;
};

// The comparison windows with their company picker and the challenge dialogs and
// windows, which live above the main window. The server registers them at start-up;
// tests register their own. With none registered no comparison opens and no challenge
// starts.
class ComparisonService {
public:
    virtual ~ComparisonService() = default;
    // Shows the company picker modally on the collector; its "result" says whether the
    // user confirmed, its "Companies" what was chosen.
    virtual void pickCompanies(const std::shared_ptr<clsCollector>& parms) = 0;
    // A new comparison window on the picker's collector, not shown yet; nullptr when
    // none could be made.
    virtual ComparisonWindow* newComparison(const std::shared_ptr<clsCollector>& parms) = 0;
    // The parameters dialog and the candidate list for the holding: the challenge
    // collector after OK in both, nullptr after a Cancel or for an unknown holding.
    virtual std::shared_ptr<clsCollector> chooseChallenge(std::int32_t holdingID) = 0;
    // A new challenge window, hidden; nullptr when none could be made.
    virtual ChallengeWindow* newChallenge() = 0;
};

// The service is not owned; nullptr unregisters it.
void setComparisonService(ComparisonService* service);
ComparisonService* comparisonService();
