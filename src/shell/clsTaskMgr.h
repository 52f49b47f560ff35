#pragma once

#include "clsTask.h"
#include "frame/HeldEvent.h"

#include <QString>

#include <cstdint>
#include <vector>

// The task manager behind the home page's attention items: four questions to the open
// stock library, asked afresh on every call. It holds "Tasks" from its creation, so
// the event bus must exist before it. Without an open library, or when the library
// cannot answer, every question answers that nothing needs attention.
class clsTaskMgr {
public:
    clsTaskMgr();

    // A company's price is older than [Global] StatePricePeriod days, unless the
    // company ignores its price date or is locked. Companies without a price date
    // never count.
    bool pricesNeedUpdate() const;
    // An unlocked company's next figures are past due (DataDueDate).
    bool dataNeedsUpdate() const;
    // A company's study is incomplete, locked or not.
    bool trssNeedJudgment() const;

    struct Portfolio {
        std::int32_t PortfolioID = 0;
        QString Name;
    };
    // Portfolios with a holding of a completed study whose defensive or offensive
    // action is not yet resolved for that holding, by id; holdings without shares
    // count only with includeZeroShares.
    std::vector<Portfolio> getPortfoliosNeedingManagement(bool includeZeroShares = false) const;

    clsTask getTask(const QString& key) const;

private:
    HeldEvent m_tasksEvent;
};

// The program-wide task manager; nullptr until the server registers it. Not owned.
clsTaskMgr* TaskMgr();
void setTaskMgr(clsTaskMgr* taskMgr);
