/*
 * Checks the quick graph that the main window shows as one of its documents. A request names a
 * library company, a file or a subscribed ticker; each is loaded into a study, and the one graph
 * window is opened for it or, if already open, aimed at it. The reader for files and the source
 * for tickers can be replaced by functions, which the fixture clears again before it takes down
 * the window, the bus and the library.
 */
#include "shell/forms/frmVeldrin.h"

#include "LibraryBuilder.h"
#include "TempHome.h"
#include "WidgetReview.h"

#include "workspace/QuickGraphStudies.h"
#include "workspace/forms/frmQuickGraph.h"

#include "frame/Settings.h"
#include "frame/clsEventMgr.h"
#include "library/CurrentLibrary.h"
#include "study/clsTRS.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// A main window over a library holding the fixture company.
class QuickGraph : public testing::Test {
protected:
    // The library is built in the initializer list, after home, whose folder it is written to.
    QuickGraph() : built(BuildLibrary(home.file(QStringLiteral("vd.mdb")), {TenYearCompany()}))
    {
        setCurrentLibrary(built.database.get());
        setEventMgr(&bus);
        // Without the home window the MDI area starts empty, so documentCount counts graph windows
        // alone.
        PutIniSetting(QStringLiteral("Setup"), QStringLiteral("StartWithHome"), QStringLiteral("False"));
        main = std::make_unique<frmVeldrin>();
        main->setAttribute(Qt::WA_DeleteOnClose, false);
        main->resize(1000, 800);
        main->show();
    }
    ~QuickGraph() override
    {
        // The replacements capture locals of a test that has ended by now, so they must not stay
        // behind for the next one.
        setQuickGraphFileReader({});
        setQuickGraphSubscriptionSource({});
        main.reset();
        setEventMgr(nullptr);
        setCurrentLibrary(nullptr);
    }

    // Null while no graph window is open, which the tests use to tell that nothing was shown.
    frmQuickGraph* graph() const { return qobject_cast<frmQuickGraph*>(main->quickGraphWindow()); }
    int documentCount() const { return static_cast<int>(main->mdiArea()->subWindowList().size()); }

    TempHome home;
    BuiltLibrary built;
    clsEventMgr bus;
    std::unique_ptr<frmVeldrin> main;
};

TEST_F(QuickGraph, CompanyOpensOneWindowInsideTheMainWindowAndReAimsIt)
{
    main->QuickGraphCompany(built.companyIds.at(0));
    ASSERT_NE(graph(), nullptr);
    ASSERT_TRUE(graph()->trs());
    EXPECT_EQ(graph()->trs()->companyID, built.companyIds.at(0));
    EXPECT_EQ(documentCount(), 1);
    SaveWidgetForReview(*main, QStringLiteral("QuickGraphInMainWindow"));
    // Holding the first study keeps its address in use. Otherwise the second could be created at
    // the same address and the comparison below would fail by chance.
    const std::shared_ptr<clsTRS> first = graph()->trs();
    main->QuickGraphCompany(built.companyIds.at(0));
    EXPECT_EQ(documentCount(), 1);
    EXPECT_NE(graph()->trs(), first);
}

TEST_F(QuickGraph, NothingShowsForWhatDoesNotLoad)
{
    // The three requests fail in their own ways: an id the library does not hold, a file that was
    // never written, and a ticker with no source set. A failed load must not leave an empty window
    // behind.
    main->QuickGraphCompany(built.companyIds.at(0) + 100);
    main->QuickGraphFile(home.file(QStringLiteral("AGI.SDF")));
    main->QuickGraphSubscribedTicker(QStringLiteral("AGI"));
    EXPECT_EQ(graph(), nullptr);
    EXPECT_EQ(documentCount(), 0);
}

TEST_F(QuickGraph, FilesAndTickersGoThroughTheirReaders)
{
    auto library = std::make_shared<clsTRS>(built.database.get());
    ASSERT_TRUE(library->DBtoTRS(built.companyIds.at(0)));
    const QString text = library->TRSToString();
    ASSERT_FALSE(text.isEmpty());
    QString asked;
    setQuickGraphSubscriptionSource([&](const QString& ticker) {
        asked = ticker;
        return text;
    });
    main->QuickGraphSubscribedTicker(QStringLiteral("AGI"));
    EXPECT_EQ(asked, QStringLiteral("AGI"));
    ASSERT_NE(graph(), nullptr);
    EXPECT_EQ(graph()->trs()->ticker, library->ticker);

    QStringList read;
    setQuickGraphFileReader([&](clsTRS& study, const QString& path) {
        read << path;
        return study.StringToTRS(text);
    });
    const QString sdf = home.file(QStringLiteral("AGI.SDF"));
    main->QuickGraphFile(sdf);
    EXPECT_EQ(read, QStringList{sdf});
    // The file went into the window already opened for the ticker.
    EXPECT_EQ(documentCount(), 1);

    // Without a stand-in the file import's own readers read the file.
    setQuickGraphFileReader({});
    main->QuickGraphFile(QStringLiteral(VELDRIN_TEST_DATA "/AGI.SDF"));
    ASSERT_NE(graph(), nullptr);
    EXPECT_EQ(graph()->trs()->TRSDataLoadSource(), clsTRS::LoadedFromFile);
}

TEST_F(QuickGraph, ClosingLetsTheNextRequestOpenAFreshWindow)
{
    main->QuickGraphCompany(built.companyIds.at(0));
    ASSERT_NE(graph(), nullptr);
    graph()->cmdClose().click();
    // The closed window is deleted later, and without this the old one could still be found below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(graph(), nullptr);
    // Closing has stored the window's position.
    EXPECT_NE(GetIniSetting(QStringLiteral("DefaultOpen"), QStringLiteral("QuickGraphtop")), IniEmpty);
    main->QuickGraphCompany(built.companyIds.at(0));
    EXPECT_NE(graph(), nullptr);
}

} // namespace
