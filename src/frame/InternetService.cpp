#include "InternetService.h"

#include "MessageService.h"
#include "Preferences.h"

namespace {
InternetService* registered = nullptr;
PriceStatusWindow statusWindow;
} // namespace

void setInternetService(InternetService* service)
{
    registered = service;
}

InternetService* internetService()
{
    return registered;
}

void setPriceStatusWindow(PriceStatusWindow window)
{
    statusWindow = std::move(window);
}

bool ShowPriceUpdateStatus(const std::function<bool()>& fetch)
{
    return statusWindow ? statusWindow(fetch) : fetch();
}

void ShowNoInternetConnection()
{
    ShowMessage(QStringLiteral("Please establish a connection to the internet"), MessageButtons::OK, MessageIcon::None,
                QStringLiteral("No Internet Connection"));
}

ProxyValues InternetService::GetProxyInfo()
{
    return {};
}

void InternetService::SaveProxyInfo(const ProxyValues& /*proxy*/) {}
