#pragma once

#include <QString>

#include <cstdint>

// What the shell asks of the open-company registry.

// The number of open company windows; 0 while there is no registry.
int OpenCompanyWindowCount();
// The library first, the data subscription when the library has no such ticker;
// with subscribed the subscription only.
void OpenCompanyFromTicker(const QString& ticker, bool subscribed = false);
// The user picks a company, which is fetched from the data subscription.
void FindSubscribedCompany();
// The association's data files: the ticker-list window once a subscription is usable.
void ImportAmbrelDataFiles();
// A new blank company in the data entry window.
void OpenNewCompany();
// The new company dialog: where the new study's data come from.
void NewCompany();
// The company picker, then the chosen company's window.
void SelectAndOpenCompany();
// Asks, then deletes the library company; True when deleted.
bool QueryDeleteCompany(std::int32_t companyID);
// The one-company export window for the library company.
void ExportOneCompany(std::int32_t companyID);
// The delete window for several library companies.
void DeleteCompanies();
// The selection of several company files (.TRS) for a batch import.
void ImportOtherDataFiles();
// The file-import window of one company file.
void ImportOneLocalFile();
// Every company window asked to close; True when none stayed open.
bool CloseAllCompanies();
// The company windows asked to close one after another until one stays open; True when
// none stayed open.
bool CloseCompaniesUntilOneStays();
