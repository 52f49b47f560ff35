/*
 * Gives each test a company registry wired into the program's global services, with fakes for the
 * windows and messages around it. The constructor registers the registry and the main window,
 * supplies a maker of company windows and opens a library; the destructor takes these out again
 * before the members go. Tests name companies through their ids and use a window's fake side to
 * see what the registry did with it.
 */
#pragma once

// A registry over fake company windows and a small library of three companies.

#include "FakeCompanyWindow.h"
#include "FakeMainWindowService.h"
#include "FakeMessageService.h"
#include "LibraryBuilder.h"
#include "QtPrinters.h"
#include "TempHome.h"

#include "frame/MainWindowService.h"
#include "library/CurrentLibrary.h"
#include "study/clsTRS.h"
#include "workspace/WorkspaceWindows.h"
#include "workspace/clsCompanies.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The library's companies: Ashgrove Instruments (AGI, NASDAQ, "Instruments", judged
// and locked), Birchwood Foods (BWF, NYSE, no industry, not judged) and D'Amico Marine
// (D'AMC).
inline std::vector<CompanyFixture> RegistryCompanies()
{
    CompanyFixture agi = TenYearCompany();
    agi.columns = {{QStringLiteral("ExchangeID"), rt::Variant(std::int16_t{2})},
                   {QStringLiteral("Industry"), rt::Variant("Instruments")},
                   {QStringLiteral("SyncOutlierFlag"), rt::Variant(true)},
                   {QStringLiteral("DataLocked"), rt::Variant(true)}};
    CompanyFixture bwf = TenYearCompany();
    bwf.name = QStringLiteral("Birchwood Foods");
    bwf.ticker = QStringLiteral("BWF");
    bwf.columns = {{QStringLiteral("ExchangeID"), rt::Variant(std::int16_t{1})},
                   {QStringLiteral("DataLocked"), rt::Variant(false)}};
    CompanyFixture damc = TenYearCompany();
    damc.name = QStringLiteral("D'Amico Marine");
    damc.ticker = QStringLiteral("D'AMC");
    // The order counts: agi(), bwf() and damc() take the ids at positions 0, 1 and 2.
    return {agi, bwf, damc};
}

class Registry : public ::testing::Test {
protected:
    Registry()
    {
        setCompanies(&registry);
        setMainWindowService(&mainWindow);
        workspaceWindows().companyWindow = [this]() -> CompanyWindow* {
            // The fixture owns the window and hands out a bare pointer. The pointer stays good
            // while the entry is held, since growth of the vector moves the owners and not the
            // windows.
            windows.push_back(std::make_unique<FakeCompanyWindow>(registry));
            return windows.back().get();
        };
        useLibrary(RegistryCompanies());
    }
    ~Registry() override
    {
        // The constructor sets neither this nor the picker; both are emptied so that one a test
        // filled in does not reach the next test.
        workspaceWindows().dataEntry = {};
        workspaceWindows().companyPicker = {};
        workspaceWindows().companyWindow = {};
        setMainWindowService(nullptr);
        setCompanies(nullptr);
        setCurrentLibrary(nullptr);
    }

    void useLibrary(const std::vector<CompanyFixture>& companies)
    {
        // The old library is unregistered before it is dropped, so the current library does not
        // point to a destroyed database. The counter gives each library a file of its own:
        // vd1.mdb, then vd2.mdb.
        setCurrentLibrary(nullptr);
        built = BuiltLibrary();
        built = BuildLibrary(home.file(QStringLiteral("vd%1.mdb").arg(++libraries)), companies);
        setCurrentLibrary(built.database.get());
    }

    std::int32_t agi() const { return built.companyIds.at(0); }
    std::int32_t bwf() const { return built.companyIds.at(1); }
    std::int32_t damc() const { return built.companyIds.at(2); }

    // The fake behind a window the registry handed out.
    static FakeCompanyWindow& fake(CompanyWindow* window)
    {
        EXPECT_NE(window, nullptr);
        return *dynamic_cast<FakeCompanyWindow*>(window);
    }

    // A study that came from a company data file (never found as a library company).
    static std::shared_ptr<clsTRS> importedStudy(const QString& ticker, std::int32_t id = 0)
    {
        auto trs = std::make_shared<clsTRS>();
        trs->Name = QStringLiteral("Imported ") + ticker;
        trs->ticker = ticker;
        trs->companyID = id;
        trs->setTRSDataLoadSource(clsTRS::LoadedFromFile);
        return trs;
    }

    // Members are destroyed in reverse order: the database before the home that its file lies in,
    // and the windows before the registry they were made with.
    TempHome home;
    FakeMessageService messages;
    FakeMainWindowService mainWindow;
    clsCompanies registry;
    std::vector<std::unique_ptr<FakeCompanyWindow>> windows;
    BuiltLibrary built;
    int libraries = 0;
};
