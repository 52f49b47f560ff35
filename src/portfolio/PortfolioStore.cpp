/*
 * Creates, reads, edits, renames and deletes the portfolio rows of the open library. A
 * clsCollector bag carries a portfolio's values: the dialog fills it, showAddPortfolio trims the
 * name, and the name check sends the user back to the dialog until the name is free or the dialog
 * is cancelled. OptionalColumns drives reading, inserting and updating alike, so an optional
 * column is handled the same way in all three. Events follow a finished write. insertPortfolio
 * fires none itself, because the package import calls it inside a transaction and announces the
 * portfolio after the commit.
 */
#include "clsPortfolioMgr.h"

#include "PortfolioDialogs.h"
#include "PortfolioSupport.h"

#include "frame/MessageService.h"
#include "frame/clsCollector.h"

#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Transaction.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

namespace {

const QString TryAgainTitle = QStringLiteral("Try Again!");

// The optional columns as the dialog hands them: singles and the broker type.
struct OptionalColumn {
    const char* key;
    bool integer;
};
// Each key is both the bag's key and the column's name in Portfolios. editPortfolioData puts it
// into the SQL text as it stands, so the keys must remain fixed column names; a new entry also
// needs its column in the SELECT of getPortInfo.
constexpr OptionalColumn OptionalColumns[] = {{"TaxRate", false}, {"BrokerType", true}, {"FlatFee", false}};

rt::Variant columnValue(const rt::Variant& value, bool integer)
{
    // Null is handed on unconverted, so it is stored as Null and not as a number.
    if (value.isNull())
        return value;
    return integer ? rt::Variant(rt::CInt(value)) : rt::Variant(rt::CSng(value));
}

// The dialog's answer: without dialogs the bag reads as cancelled.
bool showAddPortfolio(PortfolioDialogs* dialogs, clsCollector& parms)
{
    if (dialogs)
        dialogs->showAddPortfolio(parms);
    else
        parms.item(QStringLiteral("result"), false);
    // A cancelled bag goes back with its name as it was; the trimming below is for an accepted
    // one.
    if (!ResultIsTrue(parms))
        return false;
    // Blanks around a name are not part of it: "Club " would otherwise pass beside "Club".
    parms.item(QStringLiteral("Name"), parms.item(QStringLiteral("Name")).toString().trimmed());
    return true;
}

} // namespace

clsPortfolioMgr::clsPortfolioMgr(PortfolioDialogs* dialogs) : m_dialogs(dialogs) {}

// Compares without regard to case, so "club" collides with "Club". The exempted id lets a
// portfolio under edit keep its own name or change just its capitals.
bool clsPortfolioMgr::nameInUse(const QString& name, std::int32_t exceptPortfolioID)
{
    db::Snapshot rows = PortfolioLibrary().openQuery(
        QStringLiteral("SELECT COUNT(*) FROM Portfolios WHERE Name = ? COLLATE NOCASE AND PortfolioID <> ?"),
        {rt::Variant(name), rt::Variant(exceptPortfolioID)});
    return rows.field(0).toLong() > 0;
}

// Expects a name already trimmed and checked, as askNewPortfolio leaves it. It neither fires an
// event nor sets "result"; that is left to the caller, who may still roll the insert back.
std::int32_t clsPortfolioMgr::insertPortfolio(const clsCollector& parms)
{
    db::TableRecordset table = PortfolioLibrary().openTable(QStringLiteral("Portfolios"));
    table.addNew();
    table.setField(QStringLiteral("Name"), parms.item(QStringLiteral("Name")));
    for (const OptionalColumn& column : OptionalColumns) {
        const QString key = QString::fromLatin1(column.key);
        // A column without a key is not set at all, which differs from a key holding Null: that
        // one is written.
        if (!parms.keyIsMissing(key))
            table.setField(key, columnValue(parms.item(key), column.integer));
    }
    table.update();
    // The counter belongs to the row just stored, so it is read after update().
    return table.newCounterValue().toLong();
}

std::shared_ptr<clsCollector> clsPortfolioMgr::getNewPortfolioInfo()
{
    return newPortfolio(QString());
}

// Returns true with a trimmed, unused name in the bag, and false when the dialog is cancelled.
// Nothing is stored here, so the caller inserts the row afterwards.
bool clsPortfolioMgr::askNewPortfolio(clsCollector& parms, const QString& suggestedName)
{
    if (!suggestedName.isEmpty())
        parms.item(QStringLiteral("Name"), suggestedName);
    for (;;) {
        if (!showAddPortfolio(m_dialogs, parms))
            return false;
        if (!nameInUse(parms.item(QStringLiteral("Name")).toString()))
            return true;
        // The dialog opens again with what was entered, whichever button is pressed.
        ShowMessage(QStringLiteral("Sorry, that portfolio name is already in use.  You must use a unique name to "
                                   "create a new portfolio"),
                    MessageButtons::OKCancel, MessageIcon::None, TryAgainTitle);
    }
}

// The bag comes back after a cancel too, with a "result" that does not read True and no "Id" set
// here. Callers therefore look at "result" rather than test for a null pointer.
std::shared_ptr<clsCollector> clsPortfolioMgr::newPortfolio(const QString& suggestedName)
{
    auto parms = std::make_shared<clsCollector>();
    if (!askNewPortfolio(*parms, suggestedName))
        return parms;
    parms->item(QStringLiteral("Id"), insertPortfolio(*parms));
    parms->item(QStringLiteral("result"), true);
    FirePortfolioEvent(QStringLiteral("Add"), parms);
    return parms;
}

bool clsPortfolioMgr::editPortfolio(std::int32_t portId)
{
    const std::shared_ptr<clsCollector> parms = getPortInfo(portId);
    // An id without a row is an error here, whereas a cancelled dialog returns false.
    if (!parms)
        throw db::err::make(db::err::NoCurrentRecord);
    for (;;) {
        if (!showAddPortfolio(m_dialogs, *parms))
            return false;
        // Passing portId leaves this portfolio's own row out of the check; otherwise saving with
        // an unchanged name would be turned down each time.
        if (!nameInUse(parms->item(QStringLiteral("Name")).toString(), portId))
            break;
        ShowMessage(QStringLiteral("Sorry, that portfolio name is already in use.  You must rename your portfolio "
                                   "to a unique name"),
                    MessageButtons::OKCancel, MessageIcon::None, TryAgainTitle);
    }
    const bool stored = editPortfolioData(parms);
    // Until here "result" meant that the dialog was accepted. It now tells whether the row was
    // really updated.
    parms->item(QStringLiteral("result"), stored);
    return stored;
}

// Builds the UPDATE from the keys the bag holds, adding each placeholder together with its value,
// since they are matched by position. With TaxRate and FlatFee present the text becomes SET Name =
// ?, TaxRate = ?, FlatFee = ? WHERE PortfolioID = ?, with four values and the id last.
bool clsPortfolioMgr::editPortfolioData(const std::shared_ptr<clsCollector>& parms)
{
    try {
        QString sql = QStringLiteral("UPDATE Portfolios SET Name = ?");
        std::vector<rt::Variant> values{parms->item(QStringLiteral("Name"))};
        for (const OptionalColumn& column : OptionalColumns) {
            const QString key = QString::fromLatin1(column.key);
            // A missing key keeps the stored value of its column.
            if (parms->keyIsMissing(key))
                continue;
            sql += QStringLiteral(", ") + key + QStringLiteral(" = ?");
            values.push_back(columnValue(parms->item(key), column.integer));
        }
        values.emplace_back(rt::CLng(parms->item(QStringLiteral("PortID"))));
        // No row changed means that no portfolio has this id; the caller gets false and no event
        // goes out.
        if (PortfolioLibrary().execute(sql + QStringLiteral(" WHERE PortfolioID = ?"), values) == 0)
            return false;
    } catch (const rt::Error&) {
        return false;
    }
    FirePortfolioEvent(QStringLiteral("Update"), parms);
    return true;
}

// Returns false for a name that is too short, an unknown id or a database error. The length is
// judged on the trimmed name, the same form that is stored: " ab " counts two characters and fails
// the minimum of three.
bool clsPortfolioMgr::changePortfolioName(std::int32_t id, const QString& newName)
{
    if (!PortfolioNameLongEnough(newName))
        return false;
    try {
        if (PortfolioLibrary().execute(QStringLiteral("UPDATE Portfolios SET Name = ? WHERE PortfolioID = ?"),
                                       {rt::Variant(newName.trimmed()), rt::Variant(id)}) == 0)
            return false;
    } catch (const rt::Error&) {
        return false;
    }
    auto parms = std::make_shared<clsCollector>();
    parms->item(QStringLiteral("PortID"), id);
    FirePortfolioEvent(QStringLiteral("Update"), parms);
    return true;
}

// Returns nullptr for an unknown id. Optional columns that are Null get no key, so when the bag
// comes back to editPortfolioData without them, those columns stay untouched.
std::shared_ptr<clsCollector> clsPortfolioMgr::getPortInfo(std::int32_t portId)
{
    db::Snapshot row = PortfolioLibrary().openQuery(
        QStringLiteral("SELECT Name, TaxRate, BrokerType, FlatFee FROM Portfolios WHERE PortfolioID = ?"),
        {rt::Variant(portId)});
    if (row.eof())
        return nullptr;
    auto info = std::make_shared<clsCollector>();
    info->item(QStringLiteral("PortID"), portId);
    info->item(QStringLiteral("Name"), row.field(QStringLiteral("Name")));
    for (const OptionalColumn& column : OptionalColumns) {
        const QString key = QString::fromLatin1(column.key);
        const rt::Variant value = row.field(key);
        if (!value.isNull())
            info->item(key, value);
    }
    return info;
}

QString clsPortfolioMgr::GetPortfolioName(std::int32_t id)
{
    // The id -1 stands for the whole library and has no row in Portfolios, so it is answered
    // before the query.
    if (id == -1)
        return QStringLiteral("Complete Stock Library");
    db::Snapshot row = PortfolioLibrary().openQuery(QStringLiteral("SELECT Name FROM Portfolios WHERE PortfolioID = ?"),
                                                    {rt::Variant(id)});
    if (row.eof() || row.field(0).isNull())
        return {};
    return row.field(0).toString();
}

bool clsPortfolioMgr::DeletePortfolioByID(std::int32_t portId)
{
    db::Database& library = PortfolioLibrary();
    db::Snapshot count = library.openQuery(QStringLiteral("SELECT COUNT(*) FROM PortfolioShares WHERE PortfolioID = ?"),
                                           {rt::Variant(portId)});
    // The count just chooses the wording of the question; the holdings are deleted below in either
    // case.
    const bool hasHoldings = count.field(0).toLong() > 0;
    if (ShowMessage(DeletePortfolioQuestion(GetPortfolioName(portId), hasHoldings), MessageButtons::YesNo,
                    MessageIcon::None, QStringLiteral("Delete Portfolio")) != MessageAnswer::Yes)
        return false;
    try {
        // Both deletes succeed or fail together, so a failure cannot leave a portfolio stripped of
        // its holdings. The holdings go first because they refer to the portfolio by its id.
        db::Transaction transaction(library);
        library.execute(QStringLiteral("DELETE FROM PortfolioShares WHERE PortfolioID = ?"), {rt::Variant(portId)});
        library.execute(QStringLiteral("DELETE FROM Portfolios WHERE PortfolioID = ?"), {rt::Variant(portId)});
        transaction.commit();
    } catch (const rt::Error& error) {
        ShowMessage(QStringLiteral("An error occurred.  ") + error.description() +
                        QStringLiteral("  Portfolio was not deleted!"),
                    MessageButtons::OKCancel, MessageIcon::None, QStringLiteral("No Action"));
        return false;
    }
    auto parms = std::make_shared<clsCollector>();
    // Listeners to "Delete" find the id under "PortfolioId", while the "Update" bags carry it as
    // "PortID".
    parms->item(QStringLiteral("PortfolioId"), portId);
    FirePortfolioEvent(QStringLiteral("Delete"), parms);
    return true;
}
