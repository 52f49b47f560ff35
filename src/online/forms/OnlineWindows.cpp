/*
 * Wraps modal windows in plain functions, so callers need none of the form classes. Each window
 * lives on the stack with the active window as its parent, and its result is read before the
 * function returns. The connection check is instead handed to the gatekeeper as a callback.
 */
#include "OnlineWindows.h"

#include "frmCheckConnect.h"
#include "frmDataSubSetup.h"
#include "frmLogin.h"
#include "frmPriceUpdateStatus.h"

#include "online/clsGateKeeper.h"

#include <QApplication>

void RegisterOnlineWindows()
{
    clsGateKeeper::setConnectionCheck([](clsCollector& hosts) {
        frmCheckConnect window(QApplication::activeWindow());
        window.initForm(hosts);
        window.exec();
    });
}

void UnregisterOnlineWindows()
{
    clsGateKeeper::setConnectionCheck({});
}

bool ShowPriceUpdateStatusWindow(const std::function<bool()>& fetch)
{
    frmPriceUpdateStatus window(fetch, QString(), QApplication::activeWindow());
    window.exec();
    return window.Status();
}

void ShowDataSubscriptionSetupWindow()
{
    frmDataSubSetup window(QApplication::activeWindow());
    window.exec();
}

bool ShowLoginWindow(const QString& info, QString& user, QString& password)
{
    frmLogin window(QApplication::activeWindow());
    window.setInfo(info);
    window.setLogin(user, password);
    // When the login is not confirmed, user and password keep the caller's values.
    if (!window.PromptUserToLogin())
        return false;
    user = window.MyUser;
    password = window.MyPassword;
    return true;
}
