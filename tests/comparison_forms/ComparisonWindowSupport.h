/*
 * Gives comparison-window tests a scripted company picker and a fixture that keeps the library,
 * the event bus and the opened windows together. The picker registers itself as the comparison
 * service for as long as it lives, and answers through the collector it is handed. A test can
 * therefore open windows through the program's own path, or call open(), which skips the picker
 * and passes the companies in parms. The bus is registered before a window is opened and withdrawn
 * only after the remaining windows are deleted.
 */
#pragma once

#include "ComparisonFixtures.h"

#include "comparison/PVXWindowRules.h"
#include "comparison/forms/ComparisonWindows.h"
#include "comparison/forms/frmParivox.h"

#include "frame/ComparisonService.h"
#include "frame/clsCollector.h"
#include "frame/clsEventMgr.h"

#include <QApplication>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The program's comparison windows with a picker that answers as scripted.
class ScriptedPicker : public ComparisonWindows {
public:
    ScriptedPicker() { setComparisonService(this); }
    ~ScriptedPicker() override { setComparisonService(nullptr); }
    ScriptedPicker(const ScriptedPicker&) = delete;
    ScriptedPicker& operator=(const ScriptedPicker&) = delete;

    void pickCompanies(const std::shared_ptr<clsCollector>& parms) override
    {
        ++shown;
        // Recorded before the answer is written into the same collector.
        offered = CompaniesOf(*parms);
        parms->item(QStringLiteral("Companies"), rt::Variant(rt::ObjectRef(std::make_shared<PVXCompanies>(choice))));
        parms->item(QStringLiteral("result"), rt::Variant(confirm));
    }

    std::vector<clsPVXCompany> choice;
    std::vector<clsPVXCompany> offered;
    bool confirm = true;
    int shown = 0;
};

// Three studied companies in a fresh program folder, with an event bus.
class ComparisonWindowTest : public testing::Test {
protected:
    ComparisonWindowTest()
        : library({StudiedCompany(QStringLiteral("Alpha Mills"), QStringLiteral("ALP")),
                   StudiedCompany(QStringLiteral("Beta Works"), QStringLiteral("BET")),
                   StudiedCompany(QStringLiteral("Gamma Foods"), QStringLiteral("GAM"))})
    {
        setEventMgr(&bus);
        // The default answer is all three companies, in library order; openThree() uses the same
        // list.
        picker.choice = {library.load(0), library.load(1), library.load(2)};
    }
    ~ComparisonWindowTest() override
    {
        // A window that has already been destroyed leaves a null QPointer, and deleting null does
        // nothing, so tests may unload windows themselves.
        for (QPointer<frmParivox>& window : windows)
            delete window.data();
        QApplication::processEvents();
        setEventMgr(nullptr);
    }

    // A comparison standing on its own (no main window), loaded and shown.
    frmParivox& open(std::vector<clsPVXCompany> companies)
    {
        auto parms = std::make_shared<clsCollector>();
        parms->item(QStringLiteral("Companies"),
                    rt::Variant(rt::ObjectRef(std::make_shared<PVXCompanies>(std::move(companies)))));
        auto* window = new frmParivox;
        // load() takes no arguments, so the companies have to be in parms before it runs.
        window->parms = parms;
        window->load();
        window->setTag(QStringLiteral("1"));
        window->show();
        windows.emplace_back(window);
        return *window;
    }
    frmParivox& openThree() { return open(picker.choice); }

    ComparisonLibrary library;
    clsEventMgr bus;
    ScriptedPicker picker;
    std::vector<QPointer<frmParivox>> windows;
};
