#include "OnlineWindows.h"

#include "frmCheckConnect.h"
#include "frmPriceUpdateStatus.h"
#include "UpdateWindows.h"

#include "online/clsGateKeeper.h"

#include "frame/InternetService.h"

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
}

void UnregisterOnlineWindows()
{
    clsGateKeeper::setConnectionCheck({});
    setPriceStatusWindow({});
    UnregisterUpdateWindows();
}
