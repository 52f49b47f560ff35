#include "clsCompanies.h"

// Comes with the company export.
void clsCompanies::ExportOneCompany(std::int32_t /*companyID*/) {}
