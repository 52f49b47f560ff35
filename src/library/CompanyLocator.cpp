/*
 * Passes the finder database work to a short-lived clsCompanyDBMgr and runs the locator window,
 * with one bag carrying the ticker in and the choice out.
 */
#include "CompanyLocator.h"

#include "clsCompanyDBMgr.h"

#include "frame/clsCollector.h"

std::shared_ptr<clsCollector> OpenFinderDatabase()
{
    clsCompanyDBMgr manager;
    return manager.OpenCompanyDB();
}

std::shared_ptr<clsCollector> GetCompanyFinderData(const QString& ticker)
{
    clsCompanyDBMgr manager;
    return manager.getCompanyData(ticker);
}

bool FindCompanyDialog(QString& ticker)
{
    std::shared_ptr<clsCollector> bag = OpenFinderDatabase();
    if (!bag->item(QStringLiteral("result")).toBoolean())
        return false;
    bag->item(QStringLiteral("ticker"), rt::Variant(ticker));
    // Opening left "result" True; it is cleared so that a window closed without setting it reads
    // as cancelled.
    bag->item(QStringLiteral("result"), rt::Variant(false));
    libraryWindows().showCompanyFinder(*bag);
    if (!bag->item(QStringLiteral("result")).toBoolean())
        return false;
    ticker = bag->item(QStringLiteral("ticker")).toString();
    return true;
}
