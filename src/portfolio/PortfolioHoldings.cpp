/*
 * Reads and changes the rows of PortfolioShares for the manager and announces changed holdings as
 * ChangeHoldings events. The interactive paths look up the holding, ask the user, refuse a
 * negative count, write the row and then fire the event, so a listener that reads the library
 * again finds the new state. The bag handed to the event is also the one returned, and its
 * "result" tells the caller whether the change was made. The resolution resets at the end only
 * write and fire nothing.
 */
#include "clsPortfolioMgr.h"

#include "PortfolioDialogs.h"
#include "PortfolioSupport.h"

#include "frame/MessageService.h"
#include "frame/clsCollector.h"
#include "frame/clsStrPass.h"

#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

namespace {

const QString ChangeHoldings = QStringLiteral("ChangeHoldings");

// Turns a missing row into a "no current record" error, so callers can use the bag without testing
// it. Use getHoldingInfo directly where a missing holding is an ordinary answer.
std::shared_ptr<clsCollector> requireHolding(clsPortfolioMgr& manager, std::int32_t holdingId)
{
    std::shared_ptr<clsCollector> holding = manager.getHoldingInfo(holdingId);
    if (!holding)
        throw db::err::make(db::err::NoCurrentRecord);
    return holding;
}

// A null count reads as 0, so adding 25 shares to such a holding in addShares stores 25.
float sharesOf(const clsCollector& holding)
{
    const rt::Variant shares = holding.item(QStringLiteral("Shares"));
    return shares.isNull() ? 0.0f : rt::CSng(shares);
}

// A holding of fewer than no shares is never stored.
bool refusedAsNegative(float count)
{
    // Zero passes, as a company may be held with no shares. A NaN fails this comparison and is
    // refused along with the negatives.
    if (count >= 0)
        return false;
    ShowMessage(QStringLiteral("You have entered in invalid amount."));
    // The user has been told by now, so callers just stop without a message of their own.
    return true;
}

// Replaces the stored count rather than adding to it; a caller that increases a holding must pass
// the new total.
void writeShares(std::int32_t holdingId, float shares)
{
    PortfolioLibrary().execute(QStringLiteral("UPDATE PortfolioShares SET Shares = ? WHERE HoldingID = ?"),
                               {rt::Variant(shares), rt::Variant(holdingId)});
}

// Each price of a price file resets one of them: the texts are built once.
const QString ResetOffenseSql = QStringLiteral("UPDATE PortfolioShares SET offenseResolution = 0 WHERE CompanyID = ?");
const QString ResetDefenseSql = QStringLiteral("UPDATE PortfolioShares SET defenseResolution = 0 WHERE CompanyID = ?");

// The statements select by company alone, so one call resets the row of every portfolio that holds
// it.
void resetResolutions(const QString& sql, std::int32_t companyID)
{
    PortfolioLibrary().execute(sql, {rt::Variant(companyID)});
}

} // namespace

// Answers nullptr when no row has this id. The bag is a copy of the row: changing its "Shares"
// does not reach the library until writeShares is called. The portfolio's id is under
// "portfolioID" here, while the bags built in addHolding and addShares use "PortID".
std::shared_ptr<clsCollector> clsPortfolioMgr::getHoldingInfo(std::int32_t holdingId)
{
    db::Snapshot row = PortfolioLibrary().openQuery(
        QStringLiteral("SELECT CompanyID, Shares, PortfolioID FROM PortfolioShares WHERE HoldingID = ?"),
        {rt::Variant(holdingId)});
    if (row.eof())
        return nullptr;
    auto holding = std::make_shared<clsCollector>();
    holding->item(QStringLiteral("HoldingID"), holdingId);
    holding->item(QStringLiteral("companyID"), row.field(QStringLiteral("CompanyID")));
    holding->item(QStringLiteral("Shares"), row.field(QStringLiteral("Shares")));
    holding->item(QStringLiteral("portfolioID"), row.field(QStringLiteral("PortfolioID")));
    return holding;
}

bool clsPortfolioMgr::CompanyInPortfolio(std::int32_t companyId, std::int32_t portId)
{
    return holdingIdOf(portId, companyId) != 0;
}

// Answers 0 for a company that is not held, which CompanyInPortfolio and addShares both test for,
// so 0 must not be used as a real HoldingID.
std::int32_t clsPortfolioMgr::holdingIdOf(std::int32_t portId, std::int32_t companyId)
{
    db::Snapshot row = PortfolioLibrary().openQuery(
        QStringLiteral("SELECT HoldingID FROM PortfolioShares WHERE PortfolioID = ? AND CompanyID = ?"),
        {rt::Variant(portId), rt::Variant(companyId)});
    return row.eof() ? 0 : row.field(0).toLong();
}

// Does not look for an existing row. Callers check with CompanyInPortfolio or holdingIdOf first;
// skipping that would give the company a second row in the portfolio, and holdingIdOf reads just
// one.
std::int32_t clsPortfolioMgr::insertHolding(std::int32_t portId, std::int32_t companyId, float shares)
{
    db::TableRecordset table = PortfolioLibrary().openTable(QStringLiteral("PortfolioShares"));
    table.addNew();
    table.setField(QStringLiteral("PortfolioID"), portId);
    table.setField(QStringLiteral("CompanyID"), companyId);
    table.setField(QStringLiteral("Shares"), shares);
    table.update();
    // The counter is read after update, from the same recordset that added the row, to give
    // callers the id for their event bag.
    return table.newCounterValue().toLong();
}

// The count goes in as the dialog's starting value and comes out as the user's entry. The wording
// depends on whether the company is already held. Without dialogs it answers false and leaves the
// count alone.
bool clsPortfolioMgr::askShares(std::int32_t companyId, std::int32_t portId, float& count)
{
    const QString company = CompanyNameOf(companyId);
    clsStrPass pass;
    if (CompanyInPortfolio(companyId, portId)) {
        pass.strResult = QStringLiteral("Please specify a new number of shares of ") + company;
        pass.strTitle = QStringLiteral("Change shares for ") + company;
    } else {
        pass.strResult = QStringLiteral("Enter the number of shares for ") + company;
        pass.strTitle = QStringLiteral("Add stock to portfolio: ") + GetPortfolioName(portId);
    }
    pass.sngResult = count;
    if (!m_dialogs)
        return false;
    m_dialogs->showPortShares(pass);
    // Copied back whatever the user answered, so the count means something only when the return
    // value is true.
    count = pass.sngResult;
    return pass.blnResult;
}

std::shared_ptr<clsCollector> clsPortfolioMgr::addHolding(std::int32_t portId, std::int32_t companyId)
{
    if (CompanyInPortfolio(companyId, portId)) {
        ShowMessage(QStringLiteral("Stock is already in the portfolio."), MessageButtons::OKCancel, MessageIcon::None,
                    QStringLiteral("No Action"));
        return ResultBag(false);
    }
    float count = 0;
    // The order matters: a cancelled dialog ends the test before the count is looked at, so
    // cancelling never brings up the message about an invalid amount.
    if (!askShares(companyId, portId, count) || refusedAsNegative(count))
        return ResultBag(false);
    const std::int32_t holdingId = insertHolding(portId, companyId, count);
    std::shared_ptr<clsCollector> added = ResultBag(true);
    added->item(QStringLiteral("companyID"), companyId);
    added->item(QStringLiteral("PortID"), portId);
    added->item(QStringLiteral("HoldingID"), holdingId);
    added->item(QStringLiteral("Shares"), count);
    FirePortfolioEvent(ChangeHoldings, added);
    return added;
}

std::shared_ptr<clsCollector> clsPortfolioMgr::changeHolding(std::int32_t holdingId)
{
    std::shared_ptr<clsCollector> holding = requireHolding(*this, holdingId);
    // Set before anything can be refused, so the early returns below all report failure. With 100
    // shares held, entering 0 and then answering No returns a bag with "Shares" 100 and "result"
    // false.
    holding->item(QStringLiteral("result"), false);
    float count = sharesOf(*holding);
    const std::int32_t companyId = rt::CLng(holding->item(QStringLiteral("companyID")));
    const std::int32_t portId = rt::CLng(holding->item(QStringLiteral("portfolioID")));
    if (!askShares(companyId, portId, count) || refusedAsNegative(count))
        return holding;
    // Zero shares keeps the row and the company stays in the portfolio; only
    // removeCompanyFromPortfolio deletes it. The question guards against a zero entered by
    // mistake.
    if (count == 0 && ShowMessage(QStringLiteral("Are you sure you want 0 shares?"), MessageButtons::YesNo,
                                  MessageIcon::None, QStringLiteral("Entered Zero Shares")) != MessageAnswer::Yes)
        return holding;
    writeShares(holdingId, count);
    // The bag must carry the new count before the event fires, since listeners receive this same
    // bag.
    holding->item(QStringLiteral("Shares"), count);
    holding->item(QStringLiteral("result"), true);
    FirePortfolioEvent(ChangeHoldings, holding);
    return holding;
}

std::shared_ptr<clsCollector> clsPortfolioMgr::removeCompanyFromPortfolio(std::int32_t holdingId)
{
    // The holding and both names are read before the delete, because afterwards the row that links
    // them is gone. The question needs them, and the returned bag still identifies what was
    // removed.
    std::shared_ptr<clsCollector> holding = requireHolding(*this, holdingId);
    const QString company = CompanyNameOf(rt::CLng(holding->item(QStringLiteral("companyID"))));
    const QString portfolio = GetPortfolioName(rt::CLng(holding->item(QStringLiteral("portfolioID"))));
    const bool remove = ShowMessage(RemoveHoldingQuestion(sharesOf(*holding), company, portfolio),
                                    MessageButtons::YesNo, MessageIcon::None,
                                    QStringLiteral("Remove from portfolio")) == MessageAnswer::Yes;
    if (remove)
        PortfolioLibrary().execute(QStringLiteral("DELETE FROM PortfolioShares WHERE HoldingID = ?"),
                                   {rt::Variant(holdingId)});
    holding->item(QStringLiteral("result"), remove);
    FirePortfolioEvent(ChangeHoldings, holding);
    return holding;
}

std::shared_ptr<clsCollector> clsPortfolioMgr::selectAndAddCompanyToPortfolio(std::int32_t portId)
{
    auto parms = std::make_shared<clsCollector>();
    if (m_dialogs)
        m_dialogs->showAddToPortfolio(*parms);
    if (!ResultIsTrue(*parms)) {
        // Writes an explicit false, so the caller finds "result" in the bag even when no dialog
        // filled it.
        parms->item(QStringLiteral("result"), false);
        return parms;
    }
    return addShares(portId, rt::CLng(parms->item(QStringLiteral("companyID"))),
                     rt::CSng(parms->item(QStringLiteral("Shares"))));
}

// Adds to a holding that exists and creates one that does not. With 100 shares held, a count of 25
// asks first and then stores 125; with none held, it inserts a row of 25 without asking.
std::shared_ptr<clsCollector> clsPortfolioMgr::addShares(std::int32_t portfolioId, std::int32_t companyId, float count)
{
    if (refusedAsNegative(count))
        return ResultBag(false);
    std::int32_t holdingId = holdingIdOf(portfolioId, companyId);
    if (holdingId == 0) {
        holdingId = insertHolding(portfolioId, companyId, count);
    } else {
        if (ShowMessage(IncreaseHoldingQuestion(CompanyNameOf(companyId), count), MessageButtons::YesNo,
                        MessageIcon::None, QStringLiteral("Already in portfolio")) != MessageAnswer::Yes)
            return ResultBag(false);
        // The stored count is read again after the question is answered, so the sum starts from
        // the current figure. If the row has gone by then, requireHolding throws instead of
        // updating nothing.
        writeShares(holdingId, sharesOf(*requireHolding(*this, holdingId)) + count);
    }
    std::shared_ptr<clsCollector> added = ResultBag(true);
    added->item(QStringLiteral("companyID"), companyId);
    added->item(QStringLiteral("PortID"), portfolioId);
    added->item(QStringLiteral("HoldingID"), holdingId);
    // This bag has no "Shares", unlike the one from addHolding, so a listener that wants the total
    // must read the holding.
    FirePortfolioEvent(ChangeHoldings, added);
    return added;
}

void clsPortfolioMgr::showHoldings(std::int32_t companyID)
{
    if (m_dialogs)
        m_dialogs->showHoldings(companyID);
}

// Offense and defense are kept in separate columns; this leaves defenseResolution as it stands.
void clsPortfolioMgr::setOffenseFlag(std::int32_t companyID, bool /*needsOffense*/)
{
    resetResolutions(ResetOffenseSql, companyID);
}

void clsPortfolioMgr::setDefenseFlag(std::int32_t companyID, bool /*needsDefense*/)
{
    resetResolutions(ResetDefenseSql, companyID);
}
