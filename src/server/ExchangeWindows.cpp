/*
 * Passes each request on to one window call and adds no checks or state of its own. Price and
 * web-link requests go to the two member objects, which live as long as this one; the others go to
 * free functions that open their window. Arguments are handed over unchanged, and results come
 * straight back to the caller.
 */
#include "ExchangeWindows.h"

#include "exchange/forms/frmExport.h"
#include "exchange/forms/frmExportCompany.h"
#include "exchange/forms/frmImportFile.h"
#include "exchange/forms/frmImportTickerList.h"
#include "exchange/forms/frmSelectTRSs.h"
#include "online/forms/OnlineWindows.h"
#include "online/forms/UpdateWindows.h"

void ExchangeWindows::ImportPriceFile(bool userDefined)
{
    m_prices.ImportPriceFile(userDefined);
}

void ExchangeWindows::ShowManualPrices()
{
    m_prices.ShowManualPrices();
}

void ExchangeWindows::ShowStalePrices()
{
    m_prices.ShowStalePrices();
}

void ExchangeWindows::UpdateAllPrices()
{
    m_prices.UpdateAllPrices();
}

void ExchangeWindows::ImportTickerPrices(const QString& tickers)
{
    m_prices.ImportTickerPrices(tickers);
}

// The fetch callback is only passed along here, never run; the bool is whatever the status window
// answers.
bool ExchangeWindows::ShowPriceUpdateStatus(const std::function<bool()>& fetch)
{
    return ShowPriceUpdateStatusWindow(fetch);
}

void ExchangeWindows::ShowImportFileWindow(bool openAsCheckList)
{
    ShowImportFileDialog(openAsCheckList);
}

void ExchangeWindows::ShowSelectFilesWindow(const std::shared_ptr<clsCollector>& parms)
{
    ShowSelectTRSsWindow(parms);
}

void ExchangeWindows::ShowExportDialog(const NewLibraryMaker& makeNewLibrary)
{
    ShowExportWindow(makeNewLibrary);
}

void ExchangeWindows::ShowExportCompanyWindow(const std::shared_ptr<clsCollector>& parameters)
{
    ShowExportCompanyDialog(parameters);
}

void ExchangeWindows::ShowTickerListWindow()
{
    ShowImportTickerList();
}

void ExchangeWindows::ShowInternetAccess()
{
    m_webLinksWindows.ShowInternetAccess();
}

void ExchangeWindows::AddCompanyURL(const QString& ticker, const QString& name)
{
    m_webLinksWindows.AddCompanyURL(ticker, name);
}

void ExchangeWindows::ShowDataSubscriptionSetup()
{
    ShowDataSubscriptionSetupWindow();
}

// Both user and password are passed on by reference, so whatever the login window writes into them
// lands directly in the caller's strings.
bool ExchangeWindows::PromptUserToLogin(const QString& info, QString& user, QString& password)
{
    return ShowLoginWindow(info, user, password);
}

std::int16_t ExchangeWindows::QueryUpdateAvailable()
{
    return QueryProgramUpdate();
}

void ExchangeWindows::RunUpdateProcess()
{
    RunProgramUpdate();
}
