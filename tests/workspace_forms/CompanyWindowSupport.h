/*
 * Builds a library with one company, points the program-wide settings file, library and event
 * manager at the fixture's own, and opens company windows on a study with its judgements filled
 * in. As the setup goes through globals, the destructor has to clear them before the members they
 * point to are gone. Windows are made here directly, or by a registry for which a factory is
 * installed.
 */
#pragma once

#include "TempHome.h"
#include "LibraryBuilder.h"
#include "FakeMainWindowService.h"

#include "workspace/WorkspaceWindows.h"
#include "workspace/clsCompanies.h"
#include "workspace/forms/frmCompany.h"

#include "study/clsTRS.h"

#include "frame/Settings.h"
#include "frame/clsEventMgr.h"
#include "library/CurrentLibrary.h"

#include <QDir>
#include <QPointer>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

// A company window on the fixture company of a fresh library, judged so that both
// pages carry their figures; the window stands alone (no main window).
class CompanyWindowTest : public ::testing::Test {
protected:
    CompanyWindowTest() : built(BuildLibrary(home.file(QStringLiteral("vd.mdb")), {TenYearCompany()}))
    {
        SettingsFilePath = home.file(QStringLiteral("vd.ini"));
        setCurrentLibrary(built.database.get());
        setEventMgr(&bus);
    }

    ~CompanyWindowTest() override
    {
        // The window goes first, while the library and the event manager are still set; the
        // members themselves die after this body.
        delete window.data();
        setEventMgr(nullptr);
        setCurrentLibrary(nullptr);
        SettingsFilePath.clear();
    }

    std::shared_ptr<clsTRS> judgedStudy()
    {
        auto study = std::make_shared<clsTRS>(built.database.get());
        EXPECT_TRUE(study->DBtoTRS(built.companyIds.at(0)));
        study->ProjSalesGrowth = rt::Variant(9.5);
        study->ProjEPSGrowth = rt::Variant(11.0);
        study->SelectedHighPE = 20;
        study->SelectedLowPE = 12;
        study->LowEPSEstimate = 2.47F;
        study->SelectedLowPrice = 30;
        study->Perc_div_payout = rt::Variant(25.0);
        study->setCurrentprice(45);
        // Comes last, so the derived figures rest on the judgements set above.
        study->CalcDataOnTRS();
        return study;
    }

    // Loaded as the registry loads it, not yet shown.
    frmCompany& open(std::shared_ptr<clsTRS> study, std::int16_t loadSource = clsTRS::StockLibrary)
    {
        // The pointer is overwritten, so a test that opens a second window deletes the first. The
        // study is in place before load().
        window = new frmCompany;
        window->trs = std::move(study);
        window->TRSDataLoadSource = loadSource;
        window->setTag(QStringLiteral("1"));
        window->setCaption(window->trs->Name + QStringLiteral(" (From the Stock Library)"));
        window->load();
        return *window;
    }

    frmCompany& openOnFront()
    {
        frmCompany& w = open(judgedStudy());
        w.showsheet(1);
        return w;
    }

    static QString reviewPath(const QString& name)
    {
        // Saving a picture does not create its folder.
        QDir().mkpath(QStringLiteral(VELDRIN_BINARY_DIR "/review"));
        return QStringLiteral(VELDRIN_BINARY_DIR "/review/") + name + QStringLiteral(".png");
    }

    // Declaration order matters: the library is built in this home, so home comes first.
    TempHome home;
    BuiltLibrary built;
    clsEventMgr bus;
    QPointer<frmCompany> window;
};

// The registry makes the windows, as the server has it make them.
class RegistryOfCompanyWindows {
public:
    RegistryOfCompanyWindows()
    {
        setCompanies(&registry);
        workspaceWindows().companyWindow = [] { return new frmCompany; };
    }
    ~RegistryOfCompanyWindows()
    {
        workspaceWindows().companyWindow = {};
        setCompanies(nullptr);
    }
    // The global points at this object's registry, which a copy would not own.
    RegistryOfCompanyWindows(const RegistryOfCompanyWindows&) = delete;
    RegistryOfCompanyWindows& operator=(const RegistryOfCompanyWindows&) = delete;
    clsCompanies registry;
};
