/*
 * Opens the export window for one company, handing it the company's id under the key "companyID".
 */
#include "clsCompanies.h"

#include "frame/ExportWindows.h"
#include "frame/clsCollector.h"

#include <memory>

void clsCompanies::ExportOneCompany(std::int32_t companyID)
{
    auto parameters = std::make_shared<clsCollector>();
    parameters->add(rt::Variant(companyID), QStringLiteral("companyID"));
    ShowExportCompanyWindow(parameters);
}
