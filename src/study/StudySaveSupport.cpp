/*
 * Supplies the steps from which the saving routines build one write: a search for a company of the
 * same name, a snapshot of the record marks, the clearing of old rows, the new Company row and the
 * carrying over of holdings. The snapshot is taken before the write changes the study and put back
 * if it throws. Database steps report failure by throwing and open no transaction themselves, so
 * the caller's transaction decides whether their work stays. The event is for after the commit.
 */
#include "StudySaveSupport.h"

#include "CaseBlindRanges.h"
#include "StudyLibraryMapping.h"
#include "clsTRS.h"

#include "frame/MessageService.h"
#include "frame/clsEventMgr.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <algorithm>
#include <cstring>

namespace {

// The name as the writer puts it into the Company row.
rt::Variant storedName(const clsTRS& trs)
{
    // The column's own value function supplies the name, so whatever it does to the text on
    // writing also counts in the comparison.
    for (const CompanyColumn& column : CompanyColumns()) {
        if (std::strcmp(column.name, "Name") == 0)
            return column.value(const_cast<clsTRS&>(trs));
    }
    return rt::Variant(trs.Name);
}

// Growth in percent of the latest quarter's figure over the one a year earlier; 0 when
// either figure is absent or the earlier one does not allow it.
double quarterGrowth(const clsQuarter& latest, const clsQuarter& yearEarlier, int index, bool earlierMustBePositive)
{
    if (!latest.notNull(index) || !yearEarlier.notNull(index))
        return 0;
    const double earlier = yearEarlier.GetValue(index).toDouble();
    // A negative base would turn the sign: from -2 to 1 the formula gives -150, although the
    // figure rose. Where negatives are let through, only the zero divisor is stopped.
    if (earlierMustBePositive ? earlier <= 0 : earlier == 0)
        return 0;
    return 100 * (latest.GetValue(index).toDouble() / earlier - 1);
}

// A Null projection is never above; a value that does not compare raises its error.
bool above(const rt::Variant& projected, double growth)
{
    return !projected.isNull() && rt::CDbl(projected) > growth;
}

} // namespace

std::optional<NamedCompany> FindCompanyNamed(db::Database& library, const clsTRS& trs, std::int32_t exceptId)
{
    const QString name = rt::CStr(storedName(trs));
    // The engine folds ASCII letters only: the Name index narrows the search to the
    // stretches that can hold the name in any case, the comparison is ours. The lowest
    // id wins, as in the library's own order, should two such names be stored.
    static const QString WithinAStretch =
        QStringLiteral("SELECT CompanyId, Name, Ticker, DataLocked FROM Company WHERE Name >= ? COLLATE NOCASE AND "
                       "Name < ? COLLATE NOCASE AND length(Name) = length(?)");
    static const QString AnyWhere =
        QStringLiteral("SELECT CompanyId, Name, Ticker, DataLocked FROM Company WHERE length(Name) = length(?)");
    std::optional<NamedCompany> found;
    // The result is shared by all runs of this search, so the lowest id wins across stretches, not
    // just within one.
    const auto search = [&](const QString& sql, const std::vector<rt::Variant>& params) {
        for (db::Snapshot rows = library.openQuery(sql, params); !rows.eof(); rows.moveNext()) {
            const std::int32_t id = rt::CLng(rows.field(0));
            // With 12 found so far, a matching row 7 replaces it and a matching row 30 is passed
            // over. The same row met twice does no harm.
            if (id == exceptId || (found && found->id < id) ||
                rt::CStr(rows.field(1)).compare(name, Qt::CaseInsensitive) != 0)
                continue;
            const rt::Variant locked = rows.field(3);
            // A Null lock counts as unlocked.
            found = NamedCompany{id, rt::CStr(rows.field(2)), !locked.isNull() && rt::CBool(locked)};
        }
    };
    const std::vector<TextRange> stretches = CaseBlindRanges(name);
    // Without a stretch to narrow by, the names of equal length are read from the whole table, and
    // the loop below has nothing to do.
    if (stretches.empty())
        search(AnyWhere, {rt::Variant(name)});
    for (const TextRange& stretch : stretches)
        search(WithinAStretch, {rt::Variant(stretch.from), rt::Variant(stretch.before), rt::Variant(name)});
    return found;
}

// ---- record marks ----

template <class Record> void StudyRecordMarks::keep(Record& record)
{
    // Holds pointers into the record beside the old values, so the record must stay alive at its
    // address until restore has run.
    m_records.push_back({&record.Id, &record.blnDirty, &record.blnNew, record.Id, record.blnDirty, record.blnNew});
}

StudyRecordMarks::StudyRecordMarks(clsTRS& trs)
    : m_trs(trs), m_companyId(trs.companyID), m_yearsId(trs.AnnualData.companyID()),
      m_pricesId(trs.prices.companyID()), m_needsDefense(trs.needsDefense), m_hasNote(trs.hasnote)
{
    ForEachRecord(trs, [this](auto& record) { keep(record); });
}

// Puts back ids and marks only; figures changed during the write stay. A record first held after
// the snapshot is not covered.
void StudyRecordMarks::restore() const
{
    m_trs.companyID = m_companyId;
    m_trs.needsDefense = m_needsDefense;
    m_trs.hasnote = m_hasNote;
    m_trs.AnnualData.setCompanyID(m_yearsId);
    m_trs.prices.setCompanyID(m_pricesId);
    // Comes after the setCompanyID calls, so that each listed record ends with its own former id
    // whatever those calls do.
    for (const Marks& marks : m_records) {
        *marks.id = marks.idWas;
        *marks.dirty = marks.dirtyWas;
        *marks.isNew = marks.newWas;
    }
}

// ---- the defense flag ----

bool DefenseNeeded(clsTRS& trs)
{
    try {
        const clsQuarter& latest = trs.visibleQuarter(clsTRS::VisibleQuarters);
        const clsQuarter& yearEarlier = trs.visibleQuarter(clsTRS::VisibleQuarters - 4);
        const double sales = quarterGrowth(latest, yearEarlier, QuarterIndex::Sales, false);
        const double eps = quarterGrowth(latest, yearEarlier, QuarterIndex::EPS, true);
        const double preTax = quarterGrowth(latest, yearEarlier, QuarterIndex::PreTaxProfit, true);
        // Pre-tax profit has no projection of its own and is held against the EPS projection.
        // Sales up from 100 to 105 grow 5 percent, so a projection of 10 sets the flag. Absent
        // figures give growth 0, so that a positive projection sets it too.
        return above(trs.ProjSalesGrowth, sales) || above(trs.ProjEPSGrowth, eps) || above(trs.ProjEPSGrowth, preTax);
    } catch (const rt::Error&) {
        // A study whose figures cannot be compared is flagged rather than passed.
        return true;
    }
}

// ---- rows ----

void DeleteRowsOutsideWindows(db::Database& library, const clsTRS& trs)
{
    const rt::Variant id(trs.companyID);
    const int lastYear = trs.LastFiscalYearofData();
    // Year and quarter form one number that sorts by time: the second quarter of 2023 is 20232.
    // The first one kept is then 20142, which makes 37 quarters with both ends.
    const int lastQuarter = trs.LastQuarterYear() * 10 + trs.LastQuarterNumber();
    const int firstQuarter = (trs.LastQuarterYear() - 9) * 10 + trs.LastQuarterNumber();
    library.execute(QStringLiteral("DELETE FROM Annual WHERE CompanyID = ? AND (Year > ? OR Year < ?)"),
                    {id, rt::Variant(lastYear), rt::Variant(lastYear - 9)});
    library.execute(QStringLiteral("DELETE FROM Quarterly WHERE CompanyID = ? AND "
                                   "(Year * 10 + Quarter < ? OR Year * 10 + Quarter > ?)"),
                    {id, rt::Variant(firstQuarter), rt::Variant(lastQuarter)});
    // Also without a price date: a month no company file can carry, stored before the
    // months were checked, goes.
    const int firstPriceYear = std::max(rt::Year(trs.CurrentPriceDate) - 6, FirstPriceYear);
    // A price date in 2023 keeps prices from 2017 on, or from FirstPriceYear if that is later. The
    // upper bound does not depend on the price date, so later months stay.
    library.execute(QStringLiteral("DELETE FROM Prices WHERE CompanyId = ? AND "
                                   "(Year < ? OR Year > ? OR Month < 1 OR Month > 12)"),
                    {id, rt::Variant(firstPriceYear), rt::Variant(LastPriceYear)});
}

std::vector<Holding> HoldingsOf(db::Database& library, std::int32_t companyId)
{
    std::vector<Holding> holdings;
    // Read in HoldingID order, so that AddHoldings inserts them in the same order. An overwrite
    // calls this before it deletes the replaced company.
    db::Snapshot rows = library.openQuery(
        QStringLiteral("SELECT PortfolioID, Shares FROM PortfolioShares WHERE CompanyID = ? ORDER BY HoldingID"),
        {rt::Variant(companyId)});
    for (; !rows.eof(); rows.moveNext())
        holdings.push_back({rows.field(0), rows.field(1)});
    return holdings;
}

void AddHoldings(db::Database& library, std::int32_t companyId, const std::vector<Holding>& holdings)
{
    for (const Holding& holding : holdings) {
        library.execute(QStringLiteral("INSERT INTO PortfolioShares (PortfolioID, CompanyID, Shares) VALUES (?, ?, ?)"),
                        {holding.portfolioId, rt::Variant(companyId), holding.shares});
    }
}

std::int32_t AppendCompanyRow(db::Database& library, clsTRS& trs)
{
    db::TableRecordset company = library.openTable(QStringLiteral("Company"));
    company.addNew();
    // A nonzero result is an engine error number; throwing here leaves the new row without its
    // update.
    if (const std::int32_t failure = trs.MoveTRSCompanyDataToRecordSetBuffer(company))
        throw db::err::make(static_cast<db::err::Number>(failure));
    company.update();
    return rt::CLng(company.newCounterValue());
}

void ShowCompanyNotAdded(const rt::Error& error)
{
    ShowMessage(QStringLiteral("An error occurred writing to the database: ") + error.description() +
                QStringLiteral("\r\nRecord was not added."));
}

void RaiseRecordLost()
{
    // Turns a False answer into an error, so that the save ends before its commit and the marks
    // are put back. It is not the Locked error, so attemptWrite does not try again.
    throw db::err::make(db::err::RecordDeleted);
}

bool IsTransient(const rt::Error& error)
{
    // With six retries allowed, a library that stays locked is tried seven times before the error
    // reaches the user.
    return error.number() == db::err::Locked;
}

void FireStockLibraryEvent(const QString& tag, const rt::Variant& parameter)
{
    clsEventMgr* bus = EventMgr();
    if (!bus)
        return;
    try {
        bus->FireEvent(rt::Variant(QStringLiteral("StockLibraryEvent")), tag, parameter);
    } catch (const rt::Error&) {
        // A listener's own failure is its own; the company is in the library.
    }
}
