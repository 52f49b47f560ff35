#include "clsCompanies.h"

#include <QtDebug>

clsCompanies::clsCompanies() = default;

void clsCompanies::openCompanyFromTicker(const QString& ticker)
{
    // Quoted, so that what came from outside is shown escaped.
    qInfo() << "openCompanyFromTicker" << ticker << "- company windows are not built yet; nothing opened";
}

void clsCompanies::ImportAndOpenCompanyData(const QString& path)
{
    qInfo() << "ImportAndOpenCompanyData" << path << "- company import is not built yet; nothing opened";
}
