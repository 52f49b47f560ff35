#pragma once

#include "clsTask.h"
#include "frame/HeldEvent.h"

#include "platform/db/Connection.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The task manager behind the home page's attention items: four questions to the open
// stock library. It holds "Tasks" from its creation, so the event bus must exist
// before it. Without an open library, or when the library cannot answer, every
// question answers that nothing needs attention.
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
    // An answer with what it was asked on. The home page asks on every event, mostly
    // of an unchanged library: the same connection, unchanged, on the same day with
    // the same settings answers the same again.
    struct Answer {
        std::weak_ptr<db::Connection> connection;
        db::ChangeMark changes;
        double today = 0;
        std::array<std::int16_t, 3> settings{};
        bool needed = false;
    };
    template <typename Question> bool askOnce(std::optional<Answer>& last, Question question) const;

    HeldEvent m_tasksEvent;
    mutable std::optional<Answer> m_prices;
    mutable std::optional<Answer> m_data;
    mutable std::optional<Answer> m_judgment;
};

// The program-wide task manager; nullptr until the server registers it. Not owned.
clsTaskMgr* TaskMgr();
void setTaskMgr(clsTaskMgr* taskMgr);
