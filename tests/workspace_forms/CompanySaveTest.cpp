/*
 * Checks how a company window saves its study: as a new record, over its existing one, as a copy,
 * from the menu and on closing. The tests open a window on a library company or on an imported
 * study with its id cleared, and then call save, the menu item or unload. Results are read from
 * the database, from the window and its study, and from what the fakes for messages and the main
 * window recorded. Those fakes live as long as the test, so their counts cover everything since
 * its start.
 */
#include "CompanyWindowSupport.h"
#include "EvaluationSupport.h"
#include "FakeMainWindowService.h"
#include "FakePortfolioService.h"

#include "FakeMessageService.h"
#include "QtPrinters.h"

#include "frame/MainWindowService.h"

#include "platform/runtime/Convert.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenuBar>

#include <vector>

namespace {

class CompanySaving : public CompanyWindowTest {
protected:
    int companyRows()
    {
        db::Snapshot rows = built.database->openQuery(QStringLiteral("SELECT COUNT(*) AS n FROM Company"));
        return rt::CInt(rows.field(0));
    }

    // The fixture company as a file would bring it: not yet in the library.
    std::shared_ptr<clsTRS> importedStudy()
    {
        auto study = judgedStudy();
        study->Name = QStringLiteral("Birchfield Optics");
        study->ticker = QStringLiteral("BFO");
        study->companyID = 0;
        return study;
    }

    // Matches the exact menu text, ampersand included, and gives null if there is no such item.
    // Callers use the result directly, so renaming the item breaks them.
    QAction* saveItem(frmCompany& w)
    {
        for (QAction* action : w.menuBar()->findChildren<QAction*>())
            if (action->text() == QLatin1String("&Save"))
                return action;
        return nullptr;
    }

    FakeMainWindowService main;
    FakeMessageService messages;
};

TEST_F(CompanySaving, AnImportedStudyIsSavedAsANewCompanyFirstAndOverItsRecordAfterwards)
{
    frmCompany& w = open(importedStudy(), clsTRS::LoadedFromFile);
    w.setCaption(QStringLiteral("Birchfield Optics (Imported)"));
    w.showsheet(1);
    const int before = companyRows();
    EXPECT_TRUE(w.save());
    EXPECT_EQ(companyRows(), before + 1);
    EXPECT_EQ(w.TRSDataLoadSource, clsTRS::StockLibrary);
    EXPECT_EQ(w.Caption(), QStringLiteral("Birchfield Optics (From the Stock Library)"));
    const std::int32_t id = w.trs->companyID;
    EXPECT_GT(id, 0);
    // Compares the whole list, so the main window must have been told exactly once and with the
    // newly assigned id.
    EXPECT_EQ(main.refreshed, std::vector<std::int32_t>{id});

    w.trs->Industry = QStringLiteral("Optics");
    EXPECT_TRUE(w.save());
    EXPECT_EQ(companyRows(), before + 1) << "the second save writes over the record";
    EXPECT_EQ(w.trs->companyID, id);
    db::Snapshot row = built.database->openQuery(QStringLiteral("SELECT Industry FROM Company WHERE CompanyId = ?"),
                                                 {rt::Variant(id)});
    EXPECT_EQ(rt::CStr(row.field(0)), QStringLiteral("Optics"));
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(CompanySaving, AsACopyALibraryStudyNeedsANameOfItsOwn)
{
    frmCompany& w = openOnFront();
    const std::int32_t original = w.trs->companyID;
    const int before = companyRows();
    // The argument asks for a copy. The study still has the name of its own stored record, so the
    // write is refused; the same call succeeds below once the name differs.
    EXPECT_FALSE(w.save(true));
    ASSERT_EQ(messages.calls().size(), 1U);
    EXPECT_EQ(messages.last().title, QStringLiteral("Save Company As Error"));
    EXPECT_EQ(companyRows(), before);
    EXPECT_EQ(main.refreshed, std::vector<std::int32_t>{original}) << "told even after a failed write";

    w.trs->Name = QStringLiteral("Ashgrove Instruments Copy");
    EXPECT_TRUE(w.save(true));
    EXPECT_EQ(companyRows(), before + 1);
    EXPECT_NE(w.trs->companyID, original);
    EXPECT_EQ(w.Caption(), QStringLiteral("Ashgrove Instruments Copy (From the Stock Library)"));
}

TEST_F(CompanySaving, ABlankNameOrTickerIsRefusedBeforeAnythingIsWritten)
{
    struct Case {
        const char* name;
        const char* ticker;
        const char* message;
    };
    for (const Case& c : {Case{"Birchfield Optics", "  ", "The ticker must not be blank.  No data was saved!"},
                          Case{"   ", "BFO", "The company name must not be blank.  No data was saved!"}}) {
        // Closes the window of the previous case before the next one opens. On the first pass
        // there is none, and deleting a null pointer does nothing.
        delete window.data();
        auto study = importedStudy();
        study->Name = QString::fromLatin1(c.name);
        study->ticker = QString::fromLatin1(c.ticker);
        frmCompany& w = open(study, clsTRS::LoadedFromFile);
        const int before = companyRows();
        EXPECT_FALSE(w.save());
        EXPECT_EQ(messages.last().text, QString::fromLatin1(c.message));
        EXPECT_EQ(companyRows(), before);
        EXPECT_EQ(w.TRSDataLoadSource, clsTRS::LoadedFromFile);
    }
    EXPECT_TRUE(main.refreshed.empty()) << "the main window hears of no refused save";
}

TEST_F(CompanySaving, TheSaveItemSavesOnceCleansTheWindowAndThenReachesTheRouter)
{
    RecordingRouter router{main};
    frmCompany& w = openOnFront();
    w.setBlnDirty(true);
    saveItem(w)->trigger();
    EXPECT_FALSE(w.blnDirty());
    EXPECT_FALSE(saveItem(w)->isEnabled());
    EXPECT_EQ(main.refreshed.size(), 1U);
    EXPECT_EQ(router.captions, QStringList{QStringLiteral("&Save")});
}

TEST_F(CompanySaving, OnlyASaveOfChangedFiguresReopensTheOffenseAlerts)
{
    frmCompany& w = openOnFront();
    ASSERT_TRUE(w.trs->StockStudyDone);
    FakePortfolioService portfolios;
    ASSERT_FALSE(w.blnDirty());
    // The save itself succeeds here, so the empty list of calls comes from the clean window and
    // not from a failed write.
    ASSERT_TRUE(w.save());
    EXPECT_TRUE(portfolios.offenseCalls.empty()) << "nothing changed: the user's answers stay";

    w.setBlnDirty(true);
    ASSERT_TRUE(w.save());
    ASSERT_EQ(portfolios.offenseCalls.size(), 1U);
    EXPECT_EQ(portfolios.offenseCalls[0].first, w.trs->companyID);
}

TEST_F(CompanySaving, YesToTheCloseQuestionSavesAndCloses)
{
    frmCompany& w = open(importedStudy(), clsTRS::LoadedFromFile);
    w.showsheet(1);
    w.setBlnDirty(true);
    const int before = companyRows();
    messages.script({MessageAnswer::Yes});
    EXPECT_TRUE(w.unload());
    EXPECT_EQ(companyRows(), before + 1);
    EXPECT_EQ(messages.calls().size(), 1U);
    // A deferred deletion waits for an event loop, and none is running here. The pending events
    // are delivered by hand so that the guarded pointer can show the window is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

} // namespace
