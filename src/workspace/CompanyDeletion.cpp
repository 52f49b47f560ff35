// The registry's deletion of library companies: one company after a question, or the
// companies chosen in the delete window.
#include "clsCompanies.h"

#include "CompanyDialogs.h"
#include "CompanyWindow.h"

#include "frame/MessageService.h"
#include "library/CurrentLibrary.h"
#include "study/StudySaveSupport.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <array>

namespace {

const QString CR = QStringLiteral("\r");
const QString LockedTitle = QStringLiteral("Attempt to delete locked company!");

// A company's rows, the company row last; each statement may be repeated this often in
// all before the deletion gives up.
constexpr std::array<const char*, 6> DeletedTables{"Annual", "Quarterly", "Prices", "Notes", "PortfolioShares",
                                                     "Company"};
constexpr int Repetitions = 6;

// One tab-indented line per portfolio that holds the company, sorted by name. The text is empty
// when no portfolio holds it, and DeleteQuestion takes that as the sign to ask the short question.
QString portfolioList(db::Database& library, std::int32_t id)
{
    QString list;
    db::Snapshot rows = library.openQuery(
        QStringLiteral("SELECT a.Name FROM Portfolios a, PortfolioShares b "
                       "WHERE a.PortfolioID = b.PortfolioID AND b.CompanyID = ? ORDER BY a.Name"),
        {id});
    for (; !rows.eof(); rows.moveNext())
        list += QStringLiteral("\t") + rt::CStr(rows.field(0)) + QStringLiteral("\r\n");
    return list;
}

// Each statement in turn; a failing one runs again until the shared repetitions are
// used up. False when the last failure rolled everything back.
bool deleteRows(db::Database& library, std::int32_t id)
{
    int repeated = 0;
    // Opened before the first DELETE, so that giving up at a later table also brings back the rows
    // already removed from the earlier ones.
    db::Transaction transaction(library);
    for (const char* table : DeletedTables) {
        // A placeholder can bind a value but not a table name, so the name is put into the text;
        // it comes only from the fixed list above, while the id is bound.
        const QString sql = QStringLiteral("DELETE FROM %1 WHERE CompanyID = ?").arg(QLatin1String(table));
        for (;;) {
            try {
                library.execute(sql, {id});
                break;
            } catch (const rt::Error&) {
                // The count is not reset between tables. Failures one to six see 0 to 5 and run
                // the statement again at once; the seventh sees 6 and rolls back, whichever tables
                // the failures fell on.
                if (repeated++ == Repetitions) {
                    transaction.rollback();
                    return false;
                }
            }
        }
    }
    // Outside the inner try: an error here is not repeated but passes to DeleteCompany, which
    // turns it into False.
    transaction.commit();
    return true;
}

QString DeleteQuestion(const QString& name, const QString& portfolios)
{
    QString text = portfolios.isEmpty()
                       ? QStringLiteral("Are you sure you want to delete ") + name + QStringLiteral("?")
                       : QStringLiteral("This copy of ") + name +
                             QStringLiteral(" is included in the these portfolios:") + CR + CR + portfolios;
    return text + CR + CR + QStringLiteral("  Yes - Will delete this TRS and all its data.") + CR +
           QStringLiteral("  No - Cancels this action and leaves the company data intact.");
}

} // namespace

// Deletes without a question and without looking for an open window, so callers check for one
// first. False means locked, no library or a failed deletion; only the lock is told to the user
// here.
bool clsCompanies::DeleteCompany(std::int32_t companyID)
{
    bool locked = false;
    const QString name = getCompanyNameFromId(companyID, &locked);
    if (locked) {
        ShowMessage(name + QStringLiteral(" is locked and will not be deleted.  Unlock the data screen for this "
                                          "company in order to delete it."),
                    MessageButtons::OK, MessageIcon::Information, LockedTitle);
        return false;
    }
    db::Database* library = CurrentLibrary();
    if (!library)
        return false;
    try {
        if (!deleteRows(*library, companyID))
            return false;
    } catch (const rt::Error&) {
        return false; // the commit itself failed: the transaction is gone with it
    }
    // Raised only after the commit, so listeners that read the library again no longer find the
    // company.
    FireStockLibraryEvent(QStringLiteral("AddRemoveCompany"));
    return true;
}

// The checks run from open window to lock to library, and the question comes only when all have
// passed. True is returned only once the company is deleted.
bool clsCompanies::QueryDeleteCompany(std::int32_t companyID)
{
    if (CompanyWindow* open = GetOpenCompanybyIdOrTicker(companyID)) {
        ShowMessage(open->trs->Name + QStringLiteral(" is in an active window.  Please close it first!"));
        OpenCompanyFormById(companyID, std::int16_t{-1});
        return false;
    }
    bool locked = false;
    const QString name = getCompanyNameFromId(companyID, &locked);
    // Tested before the question, so that nobody confirms a deletion that would then be refused.
    // DeleteCompany reads the lock again after the answer.
    if (locked) {
        ShowMessage(name + QStringLiteral(" is locked and will not be deleted.  Unlock the data first if you want "
                                          "to delete this company."),
                    MessageButtons::OK, MessageIcon::Information, LockedTitle);
        return false;
    }
    db::Database* library = CurrentLibrary();
    if (!library)
        return false;
    QString portfolios;
    try {
        // The list arrives whole or not at all: on an error the text stays empty and the short
        // question is asked.
        portfolios = portfolioList(*library, companyID);
    } catch (const rt::Error&) {
        // Asked without the list.
    }
    if (ShowMessage(DeleteQuestion(name, portfolios), MessageButtons::YesNo, MessageIcon::None,
                    QStringLiteral("Delete Company?")) != MessageAnswer::Yes)
        return false;
    if (!DeleteCompany(companyID)) {
        ShowMessage(QStringLiteral("An error occurred.  Company was not deleted!"));
        return false;
    }
    return true;
}

// Asks nothing itself. A database failure comes back only as False, without a message, so telling
// the user is left to the caller.
bool clsCompanies::DeleteChosenCompany(std::int32_t companyID)
{
    // A window's later save would write the company back half.
    if (CompanyWindow* open = GetOpenCompanybyIdOrTicker(companyID)) {
        ShowMessage(open->trs->Name + QStringLiteral(" is in an active window and will not be deleted.  Close it "
                                                     "first in order to delete it."),
                    MessageButtons::OK, MessageIcon::Information);
        return false;
    }
    return DeleteCompany(companyID);
}

void clsCompanies::UserFindAndDeleteMultiCompanies()
{
    // Nothing happens when no delete window is registered.
    ShowDeleteWindow();
}
