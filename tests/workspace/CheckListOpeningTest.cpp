// The ways a check list opens: blank, from the new-company dialog, from a library
// company and from a company file or text. Check lists stay out of the registry.

#include "FakeCheckListService.h"
#include "RegistrySupport.h"

#include "frame/clsCollector.h"
#include "frame/clsStrPass.h"
#include "study/clsQNTData.h"

#include "platform/runtime/Date.h"
#include "workspace/WorkspaceWindows.h"

#include <QDateTime>

#include <QFile>

namespace {

using Opened = FakeCheckListService::Opened;

// Adds a fake check list service to the registry fixture. The fake keeps what was opened, so the
// tests read the record, the company data and the unsaved mark from it instead of from a real
// window.
class CheckListOpening : public Registry {
protected:
    // The clock and the new-company callback outlive a single test, so both are put back here,
    // even when an assertion has ended the test early.
    ~CheckListOpening() override
    {
        rt::setClockForTesting({});
        workspaceWindows().newCompany = {};
    }

    static void fixClock(int year, int month, int day)
    {
        // The date is captured by value, as the clock is read long after this call has returned.
        // It stands at 10:00 on that day until the next change.
        rt::setClockForTesting([=] { return QDateTime(QDate(year, month, day), QTime(10, 0)); });
    }

    FakeCheckListService checkLists;
};

TEST_F(CheckListOpening, ABlankListIsForLastYearOrFromJanuaryToMarchTheYearBefore)
{
    // With the clock in 2026, 31 March still gives 2024, two years back, and 1 April gives 2025.
    // The two middle cases pin down that border.
    const struct {
        int month;
        int day;
        int year;
    } cases[] = {{1, 2, 2024}, {3, 31, 2024}, {4, 1, 2025}, {12, 31, 2025}};
    for (const auto& c : cases) {
        fixClock(2026, c.month, c.day);
        // The fake keeps adding to this list, so it is emptied each round for the count of one and
        // index 0 to mean the present round.
        checkLists.opened.clear();
        registry.NewQNTFromSelection(0);
        ASSERT_EQ(checkLists.opened.size(), 1u);
        const Opened& list = checkLists.opened[0];
        EXPECT_EQ(list.record->CurrentYear, c.year) << c.month << "/" << c.day;
        EXPECT_EQ(rt::toQDate(list.record->dateofstudy), QDate(2026, c.month, c.day));
        EXPECT_TRUE(list.dirty);
        EXPECT_EQ(list.trs->TRSDataLoadSource(), clsTRS::New);
    }
    EXPECT_EQ(registry.Count(), 0) << "check lists are not registered";
}

TEST_F(CheckListOpening, TheTickOfTheNewCompanyDialogOpensACheckListFromTheChosenCompany)
{
    // Plays the dialog: its answers go back through the collector, and selection 3 together with
    // useQNT leads on to the company picker.
    workspaceWindows().newCompany = [](clsCollector& parms) {
        parms.item(QStringLiteral("result"), rt::Variant(true));
        parms.item(QStringLiteral("selection"), rt::Variant(std::int16_t{3}));
        parms.item(QStringLiteral("useQNT"), rt::Variant(true));
    };
    std::vector<std::pair<QString, std::int32_t>> asked;
    // The picker captures this variable by reference, so setting it to 0 further down turns the
    // same callback into a cancelled choice.
    std::int32_t chosen = bwf();
    workspaceWindows().companyPicker = [&](clsStrPass& pass, std::int32_t help) {
        // The picker is handed its title in strResult, which is noted here with the help number
        // before the answer is filled in.
        asked.emplace_back(pass.strResult, help);
        pass.lngResult = chosen;
        pass.blnResult = chosen != 0;
    };
    registry.NewCompany();
    ASSERT_EQ(checkLists.opened.size(), 1u);
    const Opened& list = checkLists.opened[0];
    EXPECT_FALSE(list.dirty);
    EXPECT_EQ(list.trs->companyID, bwf());
    EXPECT_EQ(list.trs->TRSDataLoadSource(), clsTRS::StockLibrary);
    EXPECT_EQ(list.record->Company, QStringLiteral("Birchwood Foods"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], std::make_pair(QStringLiteral("Select Company Record to Open"), std::int32_t{1000}));
    EXPECT_EQ(registry.Count(), 0);

    chosen = 0;
    registry.NewCompany();
    EXPECT_EQ(checkLists.opened.size(), 1u) << "a cancelled choice opens nothing";
}

// A library company is open in one window that can save it at most, in whichever order
// the windows are asked for.
class OneSavingWindow : public CheckListOpening {
protected:
    // The picker answers with the same company each time, so every selection 3 in these tests asks
    // for the company that is already open.
    OneSavingWindow()
    {
        workspaceWindows().companyPicker = [this](clsStrPass& pass, std::int32_t) {
            pass.lngResult = bwf();
            pass.blnResult = true;
        };
    }
    // The callback captures this fixture, so it is removed before the fixture is gone.
    ~OneSavingWindow() override { workspaceWindows().companyPicker = {}; }

    void expectRefusal()
    {
        // Stops before last() is read from an empty list. A failure here leaves only this helper;
        // the calling test is marked as failed but runs on.
        ASSERT_FALSE(messages.calls().empty());
        EXPECT_EQ(messages.last().text, QStringLiteral("Birchwood Foods is in an active window.  Please close it first!"));
    }
};

TEST_F(OneSavingWindow, ACheckListIsRefusedForACompanyOpenInACompanyWindow)
{
    registry.OpenCompanyFormById(bwf());
    CompanyWindow* window = registry.GetOpenCompanybyIdOrTicker(bwf());
    ASSERT_NE(window, nullptr);
    // Opening the window may already have activated it, so the count is taken now and only a rise
    // after the refusal matters.
    const int activations = fake(window).activations;
    registry.NewQNTFromSelection(3);
    EXPECT_TRUE(checkLists.opened.empty());
    expectRefusal();
    EXPECT_GT(fake(window).activations, activations) << "the company window comes forward";
    EXPECT_EQ(registry.Count(), 1);
}

TEST_F(OneSavingWindow, ACompanyWindowIsRefusedForACompanyOpenInACheckList)
{
    registry.NewQNTFromSelection(3);
    ASSERT_EQ(checkLists.opened.size(), 1u);
    // The test itself marks the company as held by a check list; clearing the list further down
    // plays the closing of that window.
    checkLists.held.push_back(bwf());
    registry.OpenCompanyFormById(bwf());
    EXPECT_EQ(registry.Count(), 0);
    expectRefusal();
    EXPECT_EQ(checkLists.broughtForward, std::vector<std::int32_t>{bwf()});

    // A second check list on it likewise.
    registry.NewQNTFromSelection(3);
    EXPECT_EQ(checkLists.opened.size(), 1u);
    // The calls add up: the refused company window brought the check list forward once, and the
    // refused second check list did so again.
    EXPECT_EQ(checkLists.broughtForward, (std::vector<std::int32_t>{bwf(), bwf()}));

    // Once the check list has closed, the company window opens.
    checkLists.held.clear();
    registry.OpenCompanyFormById(bwf());
    EXPECT_EQ(registry.Count(), 1);
}

TEST_F(CheckListOpening, ACompanyTextOpensMarkedUnsavedAndABrokenOneOpensNothing)
{
    QFile file(QStringLiteral(VELDRIN_TEST_DATA "/AGI.TRS"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(file.readAll());

    EXPECT_TRUE(registry.ImportAndOpenQNTData(text, QStringLiteral("MEMORY")));
    ASSERT_EQ(checkLists.opened.size(), 1u);
    EXPECT_TRUE(checkLists.opened[0].dirty);
    EXPECT_EQ(checkLists.opened[0].record->ticker, checkLists.opened[0].trs->ticker);
    EXPECT_FALSE(checkLists.opened[0].record->ticker.isEmpty());
    EXPECT_TRUE(messages.calls().empty());

    // The first 200 characters alone make a text that breaks off, so the import returns false and
    // the earlier check list remains the only one.
    EXPECT_FALSE(registry.ImportAndOpenQNTData(text.left(200), QStringLiteral("MEMORY")));
    EXPECT_EQ(checkLists.opened.size(), 1u);
    EXPECT_FALSE(messages.calls().empty()) << "the reader says why";
    EXPECT_EQ(registry.Count(), 0);
    // The library still has its three companies: neither the good text nor the broken one was
    // stored there.
    EXPECT_EQ(built.database->openQuery(QStringLiteral("SELECT COUNT(*) FROM Company")).field(0).toLong(), 3);
}

} // namespace
