/*
 * Reaches the online services through the exchange service. Without one there is no gatekeeper,
 * and a price fetch runs directly instead of inside its status window, so the caller gets the
 * fetch's answer either way.
 */
#include "InternetService.h"

#include "ExchangeService.h"
#include "MessageService.h"
#include "Preferences.h"

InternetService* internetService()
{
    ExchangeService* exchange = exchangeService();
    return exchange ? exchange->internet() : nullptr;
}

bool ShowPriceUpdateStatus(const std::function<bool()>& fetch)
{
    ExchangeService* windows = exchangeService();
    return windows ? windows->ShowPriceUpdateStatus(fetch) : fetch();
}

void ShowNoInternetConnection()
{
    ShowMessage(QStringLiteral("Please establish a connection to the internet"), MessageButtons::OK, MessageIcon::None,
                QStringLiteral("No Internet Connection"));
}

ProxyValues InternetService::GetProxyInfo()
{
    // Default settings, in keeping with SaveProxyInfo below, which drops what it is given.
    return {};
}

void InternetService::SaveProxyInfo(const ProxyValues& /*proxy*/) {}
