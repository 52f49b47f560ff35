#include "CompanyLocator.h"

#include "clsCompanyDBMgr.h"

#include "frame/clsCollector.h"

namespace {

class NoFinderWindows : public CompanyFinderWindows {
public:
    void showCompanyFinder(clsCollector&) override {}
    OpenCompanyDBChoice showOpenCompanyDB() override { return OpenCompanyDBChoice::Cancel; }
};

NoFinderWindows noWindows;
CompanyFinderWindows* registered = &noWindows;

} // namespace

void setCompanyFinderWindows(CompanyFinderWindows* windows)
{
    registered = windows ? windows : &noWindows;
}

CompanyFinderWindows& companyFinderWindows()
{
    return *registered;
}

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
    bag->item(QStringLiteral("result"), rt::Variant(false));
    companyFinderWindows().showCompanyFinder(*bag);
    if (!bag->item(QStringLiteral("result")).toBoolean())
        return false;
    ticker = bag->item(QStringLiteral("ticker")).toString();
    return true;
}
