#include "OnlineWindows.h"

#include "frmCheckConnect.h"
#include "frmDataSubSetup.h"
#include "frmLogin.h"
#include "frmPriceUpdateStatus.h"
#include "UpdateWindows.h"

#include "online/clsGateKeeper.h"

#include "frame/DataSubscription.h"
#include "frame/InternetService.h"
#include "frame/SubscriptionLogins.h"

#include <QApplication>

void RegisterOnlineWindows()
{
    clsGateKeeper::setConnectionCheck([](clsCollector& hosts) {
        frmCheckConnect window(QApplication::activeWindow());
        window.initForm(hosts);
        window.exec();
    });
    RegisterUpdateWindows();
    setPriceStatusWindow([](const std::function<bool()>& fetch) {
        frmPriceUpdateStatus window(fetch, QString(), QApplication::activeWindow());
        window.exec();
        return window.Status();
    });
    setDataSubscriptionSetupWindow([] {
        frmDataSubSetup window(QApplication::activeWindow());
        window.exec();
    });
    setLoginWindow([](const QString& info, QString& user, QString& password) {
        frmLogin window(QApplication::activeWindow());
        window.setInfo(info);
        window.setLogin(user, password);
        if (!window.PromptUserToLogin())
            return false;
        user = window.MyUser;
        password = window.MyPassword;
        return true;
    });
}

void UnregisterOnlineWindows()
{
    clsGateKeeper::setConnectionCheck({});
    setPriceStatusWindow({});
    setDataSubscriptionSetupWindow({});
    setLoginWindow({});
    UnregisterUpdateWindows();
}
