#include "CompanyWindowSupport.h"

#include "FakeMainWindowService.h"
#include "FakeMessageService.h"
#include "FakeWorkspaceService.h"
#include "QtPrinters.h"

#include "ui/forms/ScrollSheetArea.h"

#include "workspace/clsView.h"

#include "platform/forms/PictureBox.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>

namespace {

// A main window whose client area takes the company windows as document windows.
struct MdiMainWindow {
    MdiMainWindow()
    {
        frame.setCentralWidget(area);
        frame.resize(1200, 900);
        frame.show();
        service.mainWidget = &frame;
        service.addDocument = [this](QWidget& document) { return area->addSubWindow(&document); };
        service.clientRoom = area->viewport();
    }

    QMainWindow frame;
    QMdiArea* area = new QMdiArea;
    FakeMainWindowService service;
};

// The stored company's study file one quarter on, as the subscription would give it;
// empty when it cannot be loaded.
QString withNextQuarter(db::Database& library, std::int32_t id)
{
    clsTRS fresh(&library);
    if (!fresh.DBtoTRS(id))
        return {};
    fresh.setLastQuarterDate(fresh.GetDateFromYearAndQuarter(fresh.LastQuarterYear() + 1, 1));
    return fresh.TRSToString();
}

TEST_F(CompanyWindowTest, InTheMainWindowTheFrameFitsThePageWithinTheClientArea)
{
    MdiMainWindow main;
    frmCompany& w = openOnFront();
    QApplication::processEvents();
    QMdiSubWindow* frame = main.area->subWindowList().value(0);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->widget(), &w);
    const QSize room = main.area->viewport()->size();
    // The Tressel front is 1056 pixels high: too tall for the room, so the frame takes
    // the whole height from the top, and its width leaves room for the vertical bar.
    EXPECT_EQ(frame->height(), room.height());
    EXPECT_EQ(frame->y(), 0);
    EXPECT_LT(frame->width(), room.width());
    EXPECT_GE(frame->width(), w.canvas().width() + w.clientArea().verticalBar().width());
    EXPECT_TRUE(w.clientArea().verticalBar().isVisible());
    EXPECT_FALSE(w.clientArea().horizontalBar().isVisible());
    main.frame.grab().save(reviewPath(QStringLiteral("company-in-main-window")));

    // Closing the frame asks the window; a clean one goes with it.
    frame->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(main.area->subWindowList().isEmpty());
}

// Coming back to a page drawn before, the window takes that page's size again, not the
// size of the last page drawn.
TEST_F(CompanyWindowTest, BackOnACachedPageTheFrameFitsThatPage)
{
    MdiMainWindow main;
    frmCompany& w = openOnFront();
    w.applyZoom(60, QStringLiteral("TRSFront"));
    QApplication::processEvents();
    QMdiSubWindow* frame = main.area->subWindowList().value(0);
    ASSERT_NE(frame, nullptr);
    const QSize fitted = frame->size();
    ASSERT_LT(fitted.width(), main.area->viewport()->width()) << "the page fits the room";
    w.showsheet(5);
    QApplication::processEvents();
    ASSERT_NE(frame->size(), fitted);
    w.showsheet(1);
    QApplication::processEvents();
    EXPECT_EQ(frame->size(), fitted);
}

// The Rova-A graph has no page of its own: it fills whatever the window gives it.
TEST_F(CompanyWindowTest, TheRovaAGraphStretchesToTheWindow)
{
    MdiMainWindow main;
    frmCompany& w = openOnFront();
    w.showsheet(6);
    QApplication::processEvents();
    QMdiSubWindow* frame = main.area->subWindowList().value(0);
    ASSERT_NE(frame, nullptr);
    for (const QSize size : {QSize(700, 500), QSize(1100, 800)}) {
        SCOPED_TRACE(size.width());
        const int drawings = w.pageDrawings();
        frame->resize(size);
        QApplication::processEvents();
        EXPECT_EQ(w.canvas().size(), w.clientArea().size());
        EXPECT_FALSE(w.clientArea().horizontalBar().isVisible());
        EXPECT_FALSE(w.clientArea().verticalBar().isVisible());
        EXPECT_GT(w.pageDrawings(), drawings) << "drawn again at the new size";
    }
}

TEST_F(CompanyWindowTest, AChangedWindowInTheMainWindowStaysWhenTheCloseIsCancelled)
{
    MdiMainWindow main;
    FakeMessageService messages;
    frmCompany& w = openOnFront();
    w.setBlnDirty(true);
    messages.script({MessageAnswer::Cancel});
    EXPECT_FALSE(w.unload());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window.isNull());
    EXPECT_EQ(main.area->subWindowList().size(), 1);
    EXPECT_EQ(messages.calls().size(), 1U);
}

// The data update closes the window and opens the company again. When it changed
// nothing (the company is not in the subscription, or is locked) the window comes back
// as it was: maximised on the back page at its zoom. After a real update it comes back
// maximised too, on its first page.
TEST_F(CompanyWindowTest, TheDataUpdateGivesTheWindowBackAsItWas)
{
    const std::int32_t id = built.companyIds.at(0);
    const QString newQuarter = withNextQuarter(*built.database, id);
    ASSERT_FALSE(newQuarter.isEmpty());
    auto storedLastQuarter = [&] {
        return built.database
            ->openQuery(QStringLiteral("SELECT LastQuarterYear * 10 + LastQuarterQtr FROM Company WHERE CompanyId = ?"),
                        {rt::Variant(id)})
            .field(0)
            .toInteger();
    };
    const struct {
        const char* label;
        QString subscribed;
        bool locked;
        bool updated;
        int view;
        std::optional<int> zoom;
    } cases[] = {
        {"not in the subscription", QString(), false, false, 2, 70},
        {"locked", newQuarter, true, false, 2, 70},
        {"updated", newQuarter, false, true, 1, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        MdiMainWindow main;
        FakeMessageService messages;
        FakeWorkspaceService subscription;
        subscription.text = c.subscribed;
        PutIniSetting(QStringLiteral("Setup"), QStringLiteral("SubscriptionType"), QStringLiteral("2"));
        built.database->execute(QStringLiteral("UPDATE Company SET DataLocked = ? WHERE CompanyId = ?"),
                                {rt::Variant(c.locked), rt::Variant(id)});
        RegistryOfCompanyWindows companies;
        companies.registry.OpenCompanyFormById(id, std::int16_t{2});
        auto* before = dynamic_cast<frmCompany*>(companies.registry.GetOpenCompanybyIdOrTicker(id));
        ASSERT_NE(before, nullptr);
        before->applyZoom(70, before->currentView()->viewName());
        main.area->subWindowList().value(0)->showMaximized();
        QApplication::processEvents();

        const auto stored = storedLastQuarter();

        CompanyWindow* pressed = before;
        companies.registry.updateCompanyData(pressed);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();

        EXPECT_EQ(storedLastQuarter() != stored, c.updated);
        EXPECT_EQ(messages.calls().size(), c.updated ? 0U : 1U) << "told why nothing changed";
        auto* after = dynamic_cast<frmCompany*>(companies.registry.GetOpenCompanybyIdOrTicker(id));
        ASSERT_NE(after, nullptr);
        ASSERT_EQ(main.area->subWindowList().size(), 1);
        EXPECT_TRUE(main.area->subWindowList().value(0)->isMaximized());
        ASSERT_NE(after->currentView(), nullptr);
        EXPECT_EQ(after->currentView()->viewType(), c.view);
        if (c.zoom) {
            EXPECT_EQ(after->zoomPercent(), *c.zoom);
        }
        window = after;
        delete window.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The data update gives the window back in the state it had, on both roads, and a
// minimised or maximised window keeps its normal place and size: restored, it shows
// there and not in the minimised strip.
TEST_F(CompanyWindowTest, TheDataUpdateKeepsTheWindowsStateAndItsNormalPlace)
{
    const std::int32_t id = built.companyIds.at(0);
    const QString newQuarter = withNextQuarter(*built.database, id);
    ASSERT_FALSE(newQuarter.isEmpty());
    const QRect normalPlace(40, 30, 760, 560);
    const struct {
        const char* label;
        Qt::WindowState state;
    } states[] = {{"normal", Qt::WindowNoState}, {"minimised", Qt::WindowMinimized}, {"maximised", Qt::WindowMaximized}};
    const struct {
        const char* label;
        QString subscribed;
    } roads[] = {{"not in the subscription", QString()}, {"updated", newQuarter}};
    PutIniSetting(QStringLiteral("Setup"), QStringLiteral("SubscriptionType"), QStringLiteral("2"));
    for (const auto& road : roads) {
        for (const auto& shown : states) {
            SCOPED_TRACE(std::string(road.label) + ", " + shown.label);
            MdiMainWindow main;
            FakeMessageService messages;
            FakeWorkspaceService subscription;
            subscription.text = road.subscribed;
            RegistryOfCompanyWindows companies;
            companies.registry.OpenCompanyFormById(id, std::int16_t{1});
            CompanyWindow* pressed = companies.registry.GetOpenCompanybyIdOrTicker(id);
            ASSERT_NE(pressed, nullptr);
            QMdiSubWindow* frame = main.area->subWindowList().value(0);
            frame->setGeometry(normalPlace);
            QApplication::processEvents();
            if (shown.state == Qt::WindowMinimized)
                frame->showMinimized();
            else if (shown.state == Qt::WindowMaximized)
                frame->showMaximized();
            QApplication::processEvents();

            companies.registry.updateCompanyData(pressed);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();

            ASSERT_EQ(main.area->subWindowList().size(), 1);
            frame = main.area->subWindowList().value(0);
            EXPECT_EQ(frame->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized), shown.state);
            frame->showNormal();
            QApplication::processEvents();
            EXPECT_EQ(frame->geometry(), normalPlace);
            window = dynamic_cast<frmCompany*>(companies.registry.GetOpenCompanybyIdOrTicker(id));
            delete window.data();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

} // namespace

// A stored name that holds a CR, LF or TAB: the caption of the window and of its frame
// stay one line, also when a save sets the caption again; the study keeps the name.
TEST_F(CompanyWindowTest, TheCaptionOfAStoredNameWithControlCharactersIsOneLine)
{
    MdiMainWindow main;
    const QString stored = QStringLiteral("Ashgrove\r\nInstruments\tCo");
    std::shared_ptr<clsTRS> study = judgedStudy();
    study->Name = stored;
    frmCompany& w = open(study);
    QApplication::processEvents();
    QMdiSubWindow* frame = main.area->subWindowList().value(0);
    ASSERT_NE(frame, nullptr);
    const QString shown = QStringLiteral("AshgroveInstrumentsCo (From the Stock Library)");
    EXPECT_EQ(w.Caption(), shown);
    EXPECT_EQ(frame->windowTitle(), shown);
    w.setCaption(stored + QStringLiteral(" (From the Stock Library)"));
    EXPECT_EQ(w.Caption(), shown);
    EXPECT_EQ(frame->windowTitle(), shown);
    EXPECT_EQ(w.trs->Name, stored);
}
