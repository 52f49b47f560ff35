#pragma once

#include "frame/InternetService.h"
#include "frame/clsCollector.h"

#include <QStringList>

// Registers itself as the internet for its lifetime: on line or not as set, and the
// quote of every ticker asked is the one set here (none when price is empty).
class FakeInternet : public InternetService {
public:
    FakeInternet() { setInternetService(this); }
    ~FakeInternet() override { setInternetService(nullptr); }
    FakeInternet(const FakeInternet&) = delete;
    FakeInternet& operator=(const FakeInternet&) = delete;

    bool isOnLine() override { return online; }
    void getPice(const QString& ticker, clsCollector& bag) override
    {
        asked << ticker;
        bag.item(QStringLiteral("result"), !price.isEmpty());
        if (price.isEmpty())
            return;
        bag.item(QStringLiteral("price"), price);
        bag.item(QStringLiteral("Date"), date);
        bag.item(QStringLiteral("high"), high);
        bag.item(QStringLiteral("low"), low);
    }
    QString getPriceDataFromTickerList(const QString& tickers) override
    {
        asked << tickers;
        return {};
    }
    void getPortInfoFromTickerList(const QString& tickers) override { pagesOpened << tickers; }

    bool online = true;
    QString price = QStringLiteral("47.25");
    QString date = QStringLiteral("12/1/2006");
    QString high = QStringLiteral("60");
    QString low = QStringLiteral("30.5");
    QStringList asked;
    QStringList pagesOpened;
};
