/*
 * Answers which attention items the home page should show, by querying the current library. The
 * three yes/no questions go through askOnce, which keeps the last answer until the connection, its
 * change mark, the day or a period setting differs. The portfolio list is read afresh on each
 * call. Both routes go through ask, so having no library or meeting a runtime error reads as
 * nothing to do.
 */
#include "clsTaskMgr.h"

#include "workspace/DataDue.h"
#include "frame/Settings.h"
#include "library/CurrentLibrary.h"
#include "study/FiscalCalendar.h"
#include "platform/db/Database.h"
#include "platform/runtime/Error.h"

namespace {

// Not owned: whoever registers a manager must register null or another one before destroying it.
clsTaskMgr* registeredTaskMgr = nullptr;

// The library's answer to a question, or the neutral one when there is no library
// or it fails: attention items must never take the home page down.
template <typename Answer, typename Question> Answer ask(Answer neutral, Question question)
{
    db::Database* library = CurrentLibrary();
    if (!library)
        return neutral;
    try {
        return question(*library);
    } catch (const rt::Error&) {
        return neutral;
    }
}

bool hasRows(db::Database& library, const QString& sql, const std::vector<rt::Variant>& parameters = {})
{
    return !library.openQuery(sql, parameters).eof();
}

ReportingPeriod periodOf(const db::Snapshot& company)
{
    // Fields are read by place, so the order must match the Select in anyDataPastDue.
    ReportingPeriod period;
    period.lastQuarterYear = company.field(0).toLong();
    period.lastQuarterQtr = company.field(1).toLong();
    period.fiscalYearEndMonth = company.field(2).toLong();
    period.fiscalYearStartsInFiscalYear = FiscalYearNamedAfterEnd(period.fiscalYearEndMonth, company.field(3).toBoolean());
    return period;
}

bool anyDataPastDue(db::Database& library)
{
    // Missing figures make the due date unknown, and such a company never counts.
    db::Snapshot companies = library.openQuery(
        QStringLiteral("SELECT LastQuarterYear, LastQuarterQtr, FiscalYearEndMonth, "
                       "FiscalYearStartsInFiscalYear FROM Company "
                       "WHERE DataLocked = 0 AND LastQuarterYear IS NOT NULL AND LastQuarterQtr IS NOT NULL "
                       "AND FiscalYearEndMonth IS NOT NULL"));
    // Read once, so all companies are measured against the same day even when midnight passes
    // during the loop.
    const rt::Date today = rt::Today();
    for (; !companies.eof(); companies.moveNext()) {
        const std::optional<rt::Date> due =
            DataDueDate(periodOf(companies), TimeToReportFYEnd, TimeToReportQuarterEnd);
        // Strictly later: data due today are not yet past due. One such company settles the answer
        // and ends the loop.
        if (due && today > *due)
            return true;
    }
    return false;
}

QString portfoliosSql(bool includeZeroShares)
{
    // A null resolution counts as 0, hence as unresolved. A company matches when its defense or
    // its offense is both needed and unresolved; DISTINCT lists a portfolio once however many of
    // its holdings match.
    return QStringLiteral(
               "SELECT DISTINCT a.PortfolioID, a.Name FROM Portfolios a, PortfolioShares b, Company c "
               "WHERE a.PortfolioID = b.PortfolioID AND b.CompanyId = c.CompanyId AND "
               "((c.needsDefense AND (COALESCE(b.defenseResolution, 0) < 1)) OR "
               "(c.needsOffense AND (COALESCE(b.offenseResolution, 0) < 1))) AND c.SyncOutlierFlag ") +
           (includeZeroShares ? QString() : QStringLiteral("AND b.Shares > 0 ")) +
           QStringLiteral("ORDER BY a.PortfolioID");
}

bool sameConnection(const std::weak_ptr<db::Connection>& a, const std::weak_ptr<db::Connection>& b)
{
    // Compares ownership without locking, so a new connection at a reused address does not pass
    // for the old one. Two empty pointers would compare equal, which is why askOnce tests for
    // expiry first.
    return !a.owner_before(b) && !b.owner_before(a);
}

} // namespace

clsTaskMgr::clsTaskMgr() : m_tasksEvent(QStringLiteral("Tasks"))
{
}

template <typename Question> bool clsTaskMgr::askOnce(std::optional<Answer>& last, Question question) const
{
    return ask(false, [&](db::Database& library) {
        db::Connection& connection = library.connection();
        Answer now;
        now.connection = connection.weak_from_this();
        now.changes = connection.changeMark();
        now.today = rt::Today().serial;
        // All three settings are part of each answer, so changing one makes every question be
        // asked again.
        now.settings = {StatePricePeriod, TimeToReportQuarterEnd, TimeToReportFYEnd};
        if (last && !last->connection.expired() && sameConnection(last->connection, now.connection) &&
            last->changes == now.changes && last->today == now.today && last->settings == now.settings)
            return last->needed;
        // Cleared before asking: if the question throws, ask returns false and no outdated answer
        // is left to be reused.
        last.reset();
        now.needed = question(library);
        last = now;
        return now.needed;
    });
}

bool clsTaskMgr::pricesNeedUpdate() const
{
    return askOnce(m_prices, [](db::Database& library) {
        // With a period of 7 on 20 March the cutoff is 13 March; a price of the 12th counts as
        // old, one of the 13th does not. A null price date does not satisfy the comparison, so
        // that company is not reported.
        const rt::Date cutoff = rt::DateAdd(QStringLiteral("d"), -StatePricePeriod, rt::Today());
        return hasRows(library,
                       QStringLiteral("SELECT CompanyId FROM Company WHERE CurrentPriceDate < ? "
                                      "AND NOT (IgnorePriceDate OR DataLocked) LIMIT 1"),
                       {rt::Variant(cutoff)});
    });
}

bool clsTaskMgr::dataNeedsUpdate() const
{
    return askOnce(m_data, anyDataPastDue);
}

bool clsTaskMgr::trssNeedJudgment() const
{
    return askOnce(m_judgment, [](db::Database& library) {
        // One row is enough for a yes, so the query stops at the first match.
        return hasRows(library,
                       QStringLiteral("SELECT CompanyId FROM Company WHERE NOT SyncOutlierFlag LIMIT 1"));
    });
}

std::vector<clsTaskMgr::Portfolio> clsTaskMgr::getPortfoliosNeedingManagement(bool includeZeroShares) const
{
    return ask(std::vector<Portfolio>{}, [includeZeroShares](db::Database& library) {
        std::vector<Portfolio> portfolios;
        // Rows gathered before a failure are lost with the lambda's vector; the caller gets an
        // empty list, not a partial one. A portfolio without a name gets an empty string.
        for (db::Snapshot rows = library.openQuery(portfoliosSql(includeZeroShares)); !rows.eof();
             rows.moveNext())
            portfolios.push_back(
                {rows.field(0).toLong(), rows.field(1).isNull() ? QString() : rows.field(1).toString()});
        return portfolios;
    });
}

clsTask clsTaskMgr::getTask(const QString& key) const
{
    // The key is not checked; an unknown one gives a task whose description is empty.
    clsTask task;
    task.initialize(key);
    return task;
}

clsTaskMgr* TaskMgr()
{
    // Null until setTaskMgr has been called, so callers need to test it.
    return registeredTaskMgr;
}

void setTaskMgr(clsTaskMgr* taskMgr)
{
    registeredTaskMgr = taskMgr;
}
