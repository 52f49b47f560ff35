#pragma once

// A library with companies and portfolios for the portfolio manager, its dialogs
// scripted, its events recorded and its messages answered as scripted.

#include "portfolio/clsPortfolioMgr.h"

#include "FakeMessageService.h"
#include "FakePortfolioDialogs.h"
#include "LibraryBuilder.h"
#include "TempHome.h"

#include "frame/Settings.h"
#include "frame/clsCollector.h"
#include "frame/clsEventMgr.h"
#include "library/CurrentLibrary.h"
#include "workspace/clsCompanies.h"

#include "platform/db/Database.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// One PortfolioEvent as it was fired: its tag, the keys present then and their values.
struct HeardEvent {
    QString tag;
    std::map<std::string, rt::Variant> values;
    std::int32_t keyCount = 0;

    std::vector<std::string> keys() const
    {
        std::vector<std::string> names;
        for (const auto& [key, value] : values)
            names.push_back(key);
        return names;
    }
    // Keys compare without regard to case, as in the bag.
    rt::Variant operator[](const char* key) const
    {
        for (const auto& [name, value] : values) {
            if (QString::fromStdString(name).compare(QLatin1String(key), Qt::CaseInsensitive) == 0)
                return value;
        }
        return rt::Variant::missing();
    }
};

class PortfolioEventRecorder {
public:
    explicit PortfolioEventRecorder(clsEventMgr& bus)
        : m_event(bus.GetEventHandleFromId(QStringLiteral("PortfolioEvent"))),
          m_listener(m_event->notification.connect(
              [this](const QString& tag, const rt::Variant& parameter) { heard(tag, parameter); }))
    {
    }

    std::vector<HeardEvent> events;
    // Runs inside the handler, while the operation is still on the stack.
    std::function<void(const HeardEvent&)> whileHandling;

private:
    void heard(const QString& tag, const rt::Variant& parameter)
    {
        HeardEvent event{tag, {}, 0};
        if (const auto bag = parameter.objectAs<clsCollector>()) {
            // "PortfolioId" and "portfolioID" are one key.
            for (const char* key : {"result", "Name", "TaxRate", "BrokerType", "FlatFee", "Id", "PortID",
                                    "portfolioID", "companyID", "HoldingID", "Shares"}) {
                if (!bag->keyIsMissing(QString::fromLatin1(key)))
                    event.values[key] = bag->item(QString::fromLatin1(key));
            }
            event.keyCount = bag->Count();
        }
        events.push_back(event);
        if (whileHandling)
            whileHandling(events.back());
    }

    std::shared_ptr<clsEvent> m_event;
    clsEvent::Subscription m_listener;
};

// Two companies, the library open, a bus and a registry (for company names).
class PortfolioFixture : public ::testing::Test {
protected:
    PortfolioFixture()
        : built(BuildLibrary(home.file(QStringLiteral("vd.mdb")), {TenYearCompany(), secondCompany()})),
          manager(&dialogs)
    {
        SettingsFilePath = home.file(QStringLiteral("vd.ini"));
        setCurrentLibrary(built.database.get());
        setEventMgr(&bus);
        setCompanies(&registry);
    }
    ~PortfolioFixture() override
    {
        setCompanies(nullptr);
        setEventMgr(nullptr);
        setCurrentLibrary(nullptr);
        SettingsFilePath.clear();
    }

    static CompanyFixture secondCompany()
    {
        CompanyFixture c = TenYearCompany();
        c.name = QStringLiteral("Birchmont Foods");
        c.ticker = QStringLiteral("BMF");
        return c;
    }

    db::Database& library() { return *built.database; }
    std::int32_t ashgrove() const { return built.companyIds[0]; }
    std::int32_t birchmont() const { return built.companyIds[1]; }

    // The holding's shares, or nullopt when the portfolio does not hold the company.
    std::optional<float> sharesHeld(std::int32_t portfolio, std::int32_t company)
    {
        db::Snapshot row = library().openQuery(
            QStringLiteral("SELECT Shares FROM PortfolioShares WHERE PortfolioID = ? AND CompanyID = ?"),
            {rt::Variant(portfolio), rt::Variant(company)});
        if (row.eof())
            return std::nullopt;
        return row.field(0).toSingle();
    }
    std::int32_t holdingOf(std::int32_t portfolio, std::int32_t company)
    {
        db::Snapshot row = library().openQuery(
            QStringLiteral("SELECT HoldingID FROM PortfolioShares WHERE PortfolioID = ? AND CompanyID = ?"),
            {rt::Variant(portfolio), rt::Variant(company)});
        return row.eof() ? 0 : row.field(0).toLong();
    }
    std::int64_t count(const char* table)
    {
        return library().openQuery(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)).field(0).toLong();
    }

    TempHome home;
    BuiltLibrary built;
    clsEventMgr bus;
    clsCompanies registry;
    FakeMessageService messages;
    FakePortfolioDialogs dialogs;
    PortfolioEventRecorder recorder{bus};
    clsPortfolioMgr manager;
};
