// Saving a study in the library: over its own rows, as a new company, as a copy, and
// as a copy into another library file. Each write is one transaction; a failed one
// leaves the library as it was and puts the study's record marks back, and the
// StockLibraryEvent goes out only once the write is committed.

#include "StudySaveSupport.h"
#include "clsTRS.h"

#include "library/CompanyRows.h"
#include "library/ExchangeLookups.h"

#include "frame/MessageService.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Transaction.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Error.h"

namespace {

enum class Outcome { Written, Refused };

// Engine errors that a save over the stored rows tries again when the library is
// busy for the moment.
constexpr int SaveRetries = 6;

const QString CR = QStringLiteral("\r");

db::Database& libraryOf(const clsTRS& trs)
{
    if (!trs.library())
        throw rt::Error(91, QStringLiteral("Object variable or With block variable not set"));
    return *trs.library();
}

// One write with everything before its commit; a failure puts the record marks back,
// and a transient one is tried again from the start while retries last.
template <class Write> Outcome attemptWrite(clsTRS& trs, int retries, Write write)
{
    for (;;) {
        const StudyRecordMarks marks(trs);
        try {
            return write();
        } catch (const rt::Error& e) {
            marks.restore();
            if (!IsTransient(e) || retries-- <= 0)
                throw;
        }
    }
}

// A study that was never priced has no month to file its price under.
void storePriceOfPriceDate(clsTRS& trs)
{
    const int year = rt::Year(trs.CurrentPriceDate);
    const int month = rt::Month(trs.CurrentPriceDate);
    if (IsPriceMonth(year, month))
        trs.prices.SetPrice(year, month, rt::Variant(trs.CurrentPrice));
}

void saveQuarters(clsTRS& trs)
{
    for (clsQuarter* quarter : trs.quarters.all()) {
        if (!quarter->save())
            RaiseRecordLost();
    }
}

void saveRecords(clsTRS& trs)
{
    if (!trs.AnnualData.save())
        RaiseRecordLost();
    saveQuarters(trs);
    trs.prices.save();
}

void bindRecords(clsTRS& trs)
{
    trs.AnnualData.setCompanyID(trs.companyID);
    for (clsQuarter* quarter : trs.quarters.all())
        quarter->Id = trs.companyID;
    trs.prices.setCompanyID(trs.companyID);
}

// A new company has no rows yet: every record that holds figures is written, also one
// read from rows of another id. The ten years are taken in first, since they load only
// when used.
template <class Record> void markAsNew(Record& record)
{
    record.blnDirty = record.hasData();
    record.blnNew = true;
}

void markRecordsAsNew(clsTRS& trs)
{
    for (std::int16_t position = 1; position <= clsYears::NumPositions; ++position)
        trs.AnnualData.getYear(rt::Variant(position));
    ForEachRecord(trs, [](auto& record) { markAsNew(record); });
}

void copyStoredRows(db::Database& from, db::Database& to, std::int32_t oldId, std::int32_t newId)
{
    for (const char* table : {"Quarterly", "Annual", "Prices", "Notes"})
        CopyCompanyRows(from, to, QString::fromLatin1(table), oldId, newId);
}

// An exchange or data-source name the library does not know yet (read from a company
// file) goes in with the save, inside its transaction; the study's ids are put back when
// the save does not commit, so that they never name a row that is not there. Another
// library file has ids of its own: there every name is looked up (LookUp::EveryName).
class NewLookupNames {
public:
    enum class LookUp { Unknown, EveryName };

    NewLookupNames(db::Database& library, clsTRS& trs, LookUp which = LookUp::Unknown)
        : m_trs(trs), m_exchangeId(trs.ExchangeID), m_sourceId(trs.SourceID)
    {
        const bool every = which == LookUp::EveryName;
        if (every || trs.ExchangeID == 0)
            trs.ExchangeID = ExchangeIdAddedIfNew(library, trs.exchange);
        if (every || trs.SourceID == 0)
            trs.SourceID = DataSourceIdAddedIfNew(library, trs.Source);
    }
    ~NewLookupNames()
    {
        if (m_kept)
            return;
        m_trs.ExchangeID = m_exchangeId;
        m_trs.SourceID = m_sourceId;
    }
    NewLookupNames(const NewLookupNames&) = delete;
    NewLookupNames& operator=(const NewLookupNames&) = delete;

    void keep() { m_kept = true; }

private:
    clsTRS& m_trs;
    std::int16_t m_exchangeId;
    std::int16_t m_sourceId;
    bool m_kept = false;
};

// ---- over the stored rows ----

Outcome saveOverStoredRows(clsTRS& trs)
{
    db::Database& library = libraryOf(trs);
    if (const std::optional<NamedCompany> other = FindCompanyNamed(library, trs, trs.companyID)) {
        ShowMessage(QStringLiteral("You have changed the name of this company to a name that ") +
                    QStringLiteral("belongs to Ticker:") + other->ticker +
                    QStringLiteral(" which is already in the database.") + CR + QStringLiteral("Either delete ") +
                    trs.Name + QStringLiteral(" from the database first, or change ") +
                    QStringLiteral("the name of this company before attempting to save again."));
        return Outcome::Refused;
    }
    db::TableRecordset company = library.openTable(QStringLiteral("Company"));
    company.setIndex(QStringLiteral("PrimaryKey"));
    company.seek(QStringLiteral("="), {rt::Variant(trs.companyID)});
    if (company.noMatch()) {
        ShowMessage(QStringLiteral("Sorry, I seem to have lost track of this record in the database.  Try reopening it"));
        return Outcome::Refused;
    }
    storePriceOfPriceDate(trs);

    db::Transaction transaction(library);
    NewLookupNames names(library, trs);
    DeleteRowsOutsideWindows(library, trs);
    company.edit();
    if (const std::int32_t failure = trs.MoveTRSCompanyDataToRecordSetBuffer(company))
        throw db::err::make(static_cast<db::err::Number>(failure));
    company.update();
    saveRecords(trs);
    transaction.commit();
    names.keep();
    return Outcome::Written;
}

// ---- as a new company ----

bool mayOverwrite(const clsTRS& trs, const NamedCompany& existing)
{
    if (existing.locked) {
        ShowMessage(QStringLiteral("The company you are attempting to save already exists in the database and is "
                                   "Locked.  You must save this company with a different name."));
        return false;
    }
    const QString question =
        QStringLiteral("The company name must be unique to save a new record.") + CR + QStringLiteral("(") +
        trs.ticker + QStringLiteral(") ") + trs.Name +
        QStringLiteral(" already exists in the database.  Do you want to overwrite the existing company "
                       "information?") +
        CR + CR +
        QStringLiteral("  Yes - will overwrite the information in the database with the current company data.") +
        CR +
        QStringLiteral("  No - will cancel this save operation.  Your current data will remain in memory but will "
                       "not be saved to disk");
    return ShowMessage(question, MessageButtons::YesNo, MessageIcon::None,
                       QStringLiteral("Overwrite Database Data?")) == MessageAnswer::Yes;
}

// The company it replaces goes in the same transaction, so that a failed write keeps it.
Outcome writeNewCompany(clsTRS& trs, const std::optional<NamedCompany>& replaced)
{
    db::Database& library = libraryOf(trs);
    if (trs.StockStudyDone)
        trs.needsDefense = DefenseNeeded(trs);
    const std::vector<Holding> holdings = replaced ? HoldingsOf(library, replaced->id) : std::vector<Holding>{};
    // Before the records become new: a month first asked for now would load the row of
    // the old id and count as stored, and the new company would never get it.
    storePriceOfPriceDate(trs);
    markRecordsAsNew(trs);

    db::Transaction transaction(library);
    NewLookupNames names(library, trs);
    if (replaced)
        DeleteCompanyRows(library, replaced->id);
    trs.companyID = AppendCompanyRow(library, trs);
    bindRecords(trs);
    saveRecords(trs);
    AddHoldings(library, trs.companyID, holdings);
    trs.WriteCompanyNote();
    transaction.commit();
    names.keep();
    return Outcome::Written;
}

// ---- copies ----

bool refuseCopyName(db::Database& library, const clsTRS& trs)
{
    if (!FindCompanyNamed(library, trs))
        return false;
    ShowMessage(QStringLiteral("The company name must be unique to save a copy of this record. ") + trs.Name +
                    QStringLiteral(" already exists in the stock library."),
                MessageButtons::OKCancel, MessageIcon::None, QStringLiteral("Save Company As Error"));
    return true;
}

// The copied rows are the library's: figures the study has not saved stay out.
Outcome writeCopy(clsTRS& trs, std::int32_t oldId)
{
    db::Database& library = libraryOf(trs);
    if (refuseCopyName(library, trs))
        return Outcome::Refused;
    db::Transaction transaction(library);
    NewLookupNames names(library, trs);
    trs.companyID = AppendCompanyRow(library, trs);
    copyStoredRows(library, library, oldId, trs.companyID);
    bindRecords(trs);
    transaction.commit();
    names.keep();
    return Outcome::Written;
}

// The other file is a database of its own: the rows are read from the open library
// and written to it, so no file name goes into a statement. The Company row names the
// exchange and source by the other file's ids; the study keeps this library's.
Outcome writeExternalCopy(clsTRS& trs, db::Database& other, std::int32_t oldId)
{
    if (refuseCopyName(other, trs))
        return Outcome::Refused;
    db::Transaction transaction(other);
    const NewLookupNames namesThere(other, trs, NewLookupNames::LookUp::EveryName);
    trs.companyID = AppendCompanyRow(other, trs);
    copyStoredRows(libraryOf(trs), other, oldId, trs.companyID);
    transaction.commit();
    return Outcome::Written;
}

} // namespace

bool clsTRS::SaveTRSToExistingDBRecord()
{
    try {
        if (attemptWrite(*this, SaveRetries, [&] { return saveOverStoredRows(*this); }) == Outcome::Refused)
            return false;
    } catch (const rt::Error& e) {
        ShowMessage(QStringLiteral("An error occured while attempting to save company. ") + CR + e.description() + CR +
                    QStringLiteral("No data was saved!"));
        return false;
    }
    FireStockLibraryEvent(QStringLiteral("UpdateCompanyData"), rt::Variant(companyID));
    return true;
}

bool clsTRS::WriteNewCompanyToDB(bool overwriteWithoutAsking)
{
    try {
        if (!WriteNewCompanyWithin(overwriteWithoutAsking))
            return false;
    } catch (const rt::Error& e) {
        ShowCompanyNotAdded(e);
        return false;
    }
    FireStockLibraryEvent(QStringLiteral("AddRemoveCompany"));
    return true;
}

bool clsTRS::WriteNewCompanyWithin(bool overwriteWithoutAsking)
{
    const std::optional<NamedCompany> replaced = FindCompanyNamed(libraryOf(*this), *this);
    if (replaced && (replaced->locked || !overwriteWithoutAsking) && !mayOverwrite(*this, *replaced))
        return false;
    noteText(); // a note stored under another id comes along
    attemptWrite(*this, 0, [&] { return writeNewCompany(*this, replaced); });
    setTRSDataLoadSource(StockLibrary);
    lockAnnualData();
    // The link as the study answers it: one already stored under the ticker stays when
    // the study itself came without one (a company file carries no link).
    setCompanyURL(GetCompanyURL());
    return true;
}

bool clsTRS::SaveCopyTRS()
{
    const std::int32_t oldId = companyID;
    try {
        if (attemptWrite(*this, 0, [&] { return writeCopy(*this, oldId); }) == Outcome::Refused)
            return false;
    } catch (const rt::Error& e) {
        ShowCompanyNotAdded(e);
        return false;
    }
    FireStockLibraryEvent(QStringLiteral("AddRemoveCompany"));
    return true;
}

bool clsTRS::WriteTRStoExternalDB(const QString& path)
{
    const std::int32_t oldId = companyID;
    try {
        const std::unique_ptr<db::Database> other = db::Database::open(path, db::OpenMode::Exclusive);
        const Outcome outcome = attemptWrite(*this, 0, [&] { return writeExternalCopy(*this, *other, oldId); });
        other->close();
        return outcome == Outcome::Written;
    } catch (const rt::Error& e) {
        ShowCompanyNotAdded(e);
        return false;
    }
}
