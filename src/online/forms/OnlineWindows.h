#pragma once

#include <QString>

#include <functional>

// The connection check's window behind the gatekeeper; Unregister undoes it.
void RegisterOnlineWindows();
void UnregisterOnlineWindows();

// The price update status, modal: runs fetch once painted and answers what it answered.
bool ShowPriceUpdateStatusWindow(const std::function<bool()>& fetch);
// The data-subscription set-up, modal.
void ShowDataSubscriptionSetupWindow();
// The login of a data service, modal: True on OK with the entered values.
bool ShowLoginWindow(const QString& info, QString& user, QString& password);
