/*
 * Lists portfolios, lets the user choose one, and reads the companies and weighted totals behind
 * them. PortList swallows a library error and answers an empty list, while the ticker, company and
 * report queries let theirs reach the caller. Those three use inner joins, so a holding whose
 * company has no row in Company drops out of their results.
 */
#include "clsPortfolioMgr.h"

#include "PortfolioDialogs.h"
#include "PortfolioSupport.h"

#include "frame/MessageService.h"
#include "frame/TextProcedures.h"
#include "frame/clsCollector.h"
#include "library/CurrentLibrary.h"

#include "platform/db/Database.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <QStringList>

namespace {

QString textOf(const rt::Variant& value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

std::vector<PortfolioService::PortfolioEntry> clsPortfolioMgr::PortList()
{
    // The windows below fill their lists from here without a trap of their own: a
    // library that cannot be read lists no portfolios.
    std::vector<PortfolioEntry> entries;
    db::Database* library = CurrentLibrary();
    if (!library)
        return entries;
    try {
        // The id breaks ties between names that differ only in case, which keeps the order the
        // same from one call to the next.
        db::Snapshot rows = library->openQuery(
            QStringLiteral("SELECT PortfolioID, Name FROM Portfolios ORDER BY Name COLLATE NOCASE, PortfolioID"));
        for (; !rows.eof(); rows.moveNext())
            entries.push_back({rows.field(0).toLong(), textOf(rows.field(1))});
    } catch (const rt::Error&) {
        // Drops the rows read before the failure, so a window shows no list rather than part of
        // one.
        entries.clear();
    }
    return entries;
}

// Answers the id left in the bag by the chooser, or 0 when it is cancelled or there are no
// dialogs. The bag carries the request in and the answer out.
std::int32_t clsPortfolioMgr::selectPortfolio(std::int16_t options, const QString& caption, const QString& title,
                                              std::int32_t helpTopic)
{
    auto pass = std::make_shared<clsCollector>();
    pass->item(QStringLiteral("Options"), options);
    pass->item(QStringLiteral("Caption"), caption);
    if (!title.isEmpty())
        pass->item(QStringLiteral("Title"), title);
    if (helpTopic != 0)
        pass->item(QStringLiteral("HelpTopic"), helpTopic);
    if (!m_dialogs)
        return 0;
    std::vector<PortfolioEntry> entries;
    PortList(entries, options);
    // The callback uses this manager and is meant to run while the modal chooser is open. Name and
    // id are valid only when it answers true.
    m_dialogs->showSelectPort(*pass, entries, [this](QString& name, std::int32_t& id) {
        // Runs in the chooser's OK handler: a library that refuses is told there.
        try {
            const std::shared_ptr<clsCollector> created = getNewPortfolioInfo();
            if (!ResultIsTrue(*created))
                return false;
            name = created->item(QStringLiteral("Name")).toString();
            id = rt::CLng(created->item(QStringLiteral("Id")));
            return true;
        } catch (const rt::Error& error) {
            ShowMessage(error.description(), MessageButtons::OK, MessageIcon::Critical);
            return false;
        }
    });
    if (!ResultIsTrue(*pass))
        return 0;
    return rt::CLng(pass->item(QStringLiteral("PortID")));
}

// Joins the tickers with plus signs: ABC and XYZ give "ABC+XYZ", and an empty portfolio gives an
// empty text. Sorting uses the stored tickers, before StripTrailingDigits, and tickers that become
// equal through it are not merged.
QString clsPortfolioMgr::GetPortfolioTickerList(std::int32_t portId, bool keepAsIs)
{
    db::Snapshot rows = PortfolioLibrary().openQuery(
        QStringLiteral("SELECT Company.Ticker FROM Company INNER JOIN PortfolioShares ON Company.CompanyId = "
                       "PortfolioShares.CompanyID WHERE PortfolioShares.PortfolioID = ? ORDER BY Company.Ticker "
                       "COLLATE NOCASE"),
        {rt::Variant(portId)});
    QStringList tickers;
    for (; !rows.eof(); rows.moveNext()) {
        const QString ticker = textOf(rows.field(0));
        tickers << (keepAsIs ? ticker : StripTrailingDigits(ticker));
    }
    return tickers.join(QLatin1Char('+'));
}

// Each row is a whole Company record with the holding's own columns added under aliases. No order
// is requested, so callers must not rely on one.
db::Snapshot clsPortfolioMgr::getCompanyRecordSetForPortfolio(std::int32_t portId, bool evaluatedOnly)
{
    QString sql = QStringLiteral(
        "SELECT Company.*, PortfolioShares.Shares AS Shares, PortfolioShares.HoldingID AS HoldingId, "
        "PortfolioShares.PortfolioID AS PortfolioID, PortfolioShares.offenseResolution AS offenseresolution, "
        "PortfolioShares.defenseResolution AS defenseresolution FROM Company INNER JOIN PortfolioShares ON "
        "Company.CompanyId = PortfolioShares.CompanyID WHERE PortfolioShares.PortfolioID = ?");
    // A null flag fails this condition too, so such companies are left out along with those
    // flagged 0.
    if (evaluatedOnly)
        sql += QStringLiteral(" AND Company.SyncOutlierFlag <> 0");
    return PortfolioLibrary().openQuery(sql, {rt::Variant(portId)});
}

// The risk and return columns are sums weighted by value, not averages; dividing by HoldingsValue
// gives the average. Holdings of 10 shares at 20 with return 15 and 5 shares at 40 with return 5
// give a value of 400 and a totreturn of 4000, so 10 on average. A portfolio without holdings has
// no row, and sums may be null, so test before dividing.
std::vector<PortfolioService::PortfolioReportRow> clsPortfolioMgr::getPortfolioReport()
{
    db::Snapshot rows = PortfolioLibrary().openQuery(QStringLiteral(
        "SELECT Portfolios.PortfolioID, Portfolios.Name, "
        "SUM(Company.CurrentPrice * PortfolioShares.Shares) AS HoldingsValue, "
        "SUM(Company.RiskIndex * PortfolioShares.Shares * Company.CurrentPrice) AS risk, "
        "SUM(Company.TotalReturn * PortfolioShares.Shares * Company.CurrentPrice) AS totreturn "
        "FROM (Portfolios INNER JOIN PortfolioShares ON Portfolios.PortfolioID = PortfolioShares.PortfolioID) "
        "INNER JOIN Company ON PortfolioShares.CompanyID = Company.CompanyId "
        "GROUP BY Portfolios.PortfolioID, Portfolios.Name ORDER BY Portfolios.PortfolioID"));
    std::vector<PortfolioReportRow> report;
    for (; !rows.eof(); rows.moveNext())
        report.push_back({rows.field(0).toLong(), textOf(rows.field(1)), rows.field(QStringLiteral("HoldingsValue")),
                          rows.field(QStringLiteral("risk")), rows.field(QStringLiteral("totreturn"))});
    return report;
}
