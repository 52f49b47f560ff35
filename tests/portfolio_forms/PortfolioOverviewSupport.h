/*
 * Builds a temporary library with known figures and installs the global services that the
 * portfolio windows look up, so that tests can check exact results. Companies are described
 * briefly, expanded into library columns and stored; the fixture then adds three portfolios and
 * their holdings. Clock and settings file are global too and are replaced for the length of a
 * test. The globals point at members of the fixture, so they are set in its constructor and
 * withdrawn in its destructor before those members are destroyed.
 */
#pragma once

// A library of three studied companies in three portfolios, the portfolio manager with
// a scripted portfolio chooser and the real overview window, for the overview and the
// home page's report card.

#include "portfolio/clsPortfolioMgr.h"
#include "portfolio/forms/frmPortSummary.h"

#include "FakeMainWindowService.h"
#include "FakeMessageService.h"
#include "FakePortfolioDialogs.h"
#include "LibraryBuilder.h"
#include "QtPrinters.h"
#include "TempHome.h"

#include "frame/MainWindowService.h"
#include "frame/Settings.h"
#include "frame/clsCollector.h"
#include "frame/clsEventMgr.h"
#include "library/CurrentLibrary.h"
#include "ui/clsCtrlBitmaps.h"

#include "platform/db/Database.h"
#include "platform/runtime/Date.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <vector>

// Today is 15 June 2026.
inline rt::Date OverviewToday()
{
    // Must agree with the clock the fixture sets, as price dates are counted back from this day
    // while the windows ask the clock.
    return rt::DateSerial(2026, 6, 15);
}

// Price and average P/E are variants so that a case can leave them null; the other figures are
// always present.
struct StudiedCompany {
    const char* name;
    const char* ticker;
    rt::Variant price;
    int priceAgeDays;
    bool complete;
    double risk;
    double totalReturn;
    double par;
    double currentPE;
    rt::Variant averagePE; // Null: no relative value
    bool needsDefense;
};

// Turns the short description into a library row. The latest fiscal year is 2025 and the latest
// quarter the first of 2026, the same for all companies. Ratios are stored in single precision, so
// tests compare formatted text and not raw doubles.
inline CompanyFixture studiedCompany(const StudiedCompany& s)
{
    CompanyFixture c;
    c.name = QString::fromLatin1(s.name);
    c.ticker = QString::fromLatin1(s.ticker);
    c.lastFiscalYear = 2025;
    c.lastQuarterYear = 2026;
    c.lastQuarterQtr = 1;
    // The price date is today less the age: 7 days give 8 June 2026 and 8 days give 7 June, one on
    // each side of the limit at which the date turns red.
    c.columns = {
        {QStringLiteral("CurrentPrice"), s.price},
        {QStringLiteral("CurrentPriceDate"), rt::Variant(rt::DateAdd(QStringLiteral("d"), -s.priceAgeDays, OverviewToday()))},
        {QStringLiteral("SyncOutlierFlag"), rt::Variant(s.complete)},
        {QStringLiteral("RiskIndex"), rt::Variant(static_cast<float>(s.risk))},
        {QStringLiteral("TotalReturn"), rt::Variant(static_cast<float>(s.totalReturn))},
        {QStringLiteral("PAR"), rt::Variant(static_cast<float>(s.par))},
        {QStringLiteral("CurrentPE"), rt::Variant(static_cast<float>(s.currentPE))},
        {QStringLiteral("Avg5YrPE"), s.averagePE},
        {QStringLiteral("needsDefense"), rt::Variant(s.needsDefense)},
    };
    return c;
}

// Ashgrove: 10.00, relative value 80, a defensive action due; Birchmont: 20.00, no
// average P/E (relative value 0), its price a day too old; Cedarix: no price, its study
// incomplete. "Growth" holds 100, 150 and 50 of them; "Income" 50 of Cedarix; "Watch" no
// shares of Ashgrove.
class OverviewLibraryTest : public testing::Test {
protected:
    // The initializers depend on the member order: the library file needs the temporary folder,
    // and the manager takes the address of the dialogs. Ashgrove's relative value of 80 follows
    // from its P/E of 16 against an average of 20.
    OverviewLibraryTest()
        : built(BuildLibrary(home.file(QStringLiteral("vd.mdb")),
                             {studiedCompany({"Ashgrove", "AGR", rt::Variant(10.0), 7, true, .25, 12, 10, 16,
                                              rt::Variant(20.0f), true}),
                              studiedCompany({"Birchmont", "BMF", rt::Variant(20.0), 8, true, .5, 8, 6, 15,
                                              rt::Variant::null(), false}),
                              studiedCompany({"Cedarix", "CDX", rt::Variant::null(), 1, false, .9, 30, 30, 18,
                                              rt::Variant(15.0f), false})})),
          manager(&dialogs)
    {
        // Each test writes its settings to its own folder, so a stored sort order cannot reach the
        // next test.
        SettingsFilePath = home.file(QStringLiteral("vd.ini"));
        rt::setClockForTesting([] { return QDateTime(QDate(2026, 6, 15), QTime(9, 0)); });
        setCurrentLibrary(built.database.get());
        setCtrlBitmaps(&bitmaps);
        setEventMgr(&bus);
        setPortfolioService(&manager);
        // The factory returns a bare pointer. The window is not owned by the fixture and goes away
        // through its own unload and the event loop.
        dialogs.makeOverview = [](clsPortfolioMgr& owner) { return new frmPortSummary(owner); };
        growth = AddPortfolio(library(), QStringLiteral("Growth"));
        income = AddPortfolio(library(), QStringLiteral("Income"));
        watch = AddPortfolio(library(), QStringLiteral("Watch"));
        AddHolding(library(), growth, ashgrove(), 100);
        AddHolding(library(), growth, birchmont(), 150);
        AddHolding(library(), growth, cedarix(), 50);
        AddHolding(library(), income, cedarix(), 50);
        // A holding of zero shares is still a row, which separates a portfolio without value from
        // one without holdings.
        AddHolding(library(), watch, ashgrove(), 0);
    }
    ~OverviewLibraryTest() override
    {
        // Windows waiting for deletion are destroyed first, while the services they may still call
        // are installed. Only then are the globals reset, before the members behind them go.
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setPortfolioService(nullptr);
        setEventMgr(nullptr);
        setCtrlBitmaps(nullptr);
        setCurrentLibrary(nullptr);
        rt::setClockForTesting({});
        SettingsFilePath.clear();
    }

    db::Database& library() { return *built.database; }
    std::int32_t ashgrove() const { return built.companyIds[0]; }
    std::int32_t birchmont() const { return built.companyIds[1]; }
    std::int32_t cedarix() const { return built.companyIds[2]; }
    // Looks up the id of a holding from its portfolio and company, and gives 0 when there is none,
    // which tests also use to prove a deletion.
    std::int32_t holdingOf(std::int32_t portfolio, std::int32_t company)
    {
        db::Snapshot row = library().openQuery(
            QStringLiteral("SELECT HoldingID FROM PortfolioShares WHERE PortfolioID = ? AND CompanyID = ?"),
            {rt::Variant(portfolio), rt::Variant(company)});
        return row.eof() ? 0 : row.field(0).toLong();
    }
    // The bag is shared because the window's parameters are passed as a shared collection.
    static std::shared_ptr<clsCollector> portBag(std::int32_t id)
    {
        auto bag = std::make_shared<clsCollector>();
        bag->item(QStringLiteral("PortID"), rt::Variant(id));
        return bag;
    }
    // By default the event carries a missing parameter, which listeners can tell apart from a
    // given id.
    void fire(const char* event, const char* tag, const rt::Variant& parameter = rt::Variant::missing())
    {
        bus.FireEvent(QString::fromLatin1(event), QString::fromLatin1(tag), parameter);
    }
    // processEvents alone does not carry out a deleteLater requested at this level, so the
    // deferred deletions are sent explicitly. Without the second call a closed window would still
    // exist.
    static void runEventLoopOnce()
    {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The order of these members is part of the setup: later ones use earlier ones and are
    // destroyed before them.
    TempHome home;
    BuiltLibrary built;
    clsCtrlBitmaps bitmaps;
    clsEventMgr bus;
    FakeMessageService messages;
    FakePortfolioDialogs dialogs; // the overview windows are the real ones
    clsPortfolioMgr manager;
    std::int32_t growth = 0;
    std::int32_t income = 0;
    std::int32_t watch = 0;
};
