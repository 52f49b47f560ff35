#include "shell/forms/frmHome.h"
#include "shell/forms/frmStockLibrary.h"
#include "shell/forms/frmVeldrin.h"

#include "frame/Settings.h"
#include "frame/clsEventMgr.h"
#include "library/CurrentLibrary.h"

#include "LibraryBuilder.h"
#include "QtPrinters.h"
#include "TempHome.h"
#include "WidgetReview.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

// A fresh program folder with one company in its library and an event bus.
class MainWindowPanels : public testing::Test {
protected:
    MainWindowPanels() : built(BuildLibrary(home.file(QStringLiteral("vd.mdb")), {TenYearCompany()}))
    {
        setEventMgr(&bus);
        setCurrentLibrary(built.database.get());
    }
    ~MainWindowPanels() override
    {
        setCurrentLibrary(nullptr);
        setEventMgr(nullptr);
    }

    static std::unique_ptr<frmVeldrin> shownMainWindow()
    {
        auto window = std::make_unique<frmVeldrin>();
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        QApplication::processEvents();
        return window;
    }

    TempHome home;
    clsEventMgr bus;
    BuiltLibrary built;
};

// The main window docks the stock library under its bars and opens the home page as a
// document window, which slides the library away.
TEST_F(MainWindowPanels, TheLibraryStandsUnderTheBarsAndTheHomePageSendsItAway)
{
    PutIniSetting(QStringLiteral("MDI"), QStringLiteral("OpenWidth"), QStringLiteral("13500"));
    PutIniSetting(QStringLiteral("MDI"), QStringLiteral("OpenHeight"), QStringLiteral("10500"));
    {
        const std::unique_ptr<frmVeldrin> window = shownMainWindow();
        auto* library = window->findChild<frmStockLibrary*>(QStringLiteral("frmStockLibrary"));
        ASSERT_NE(library, nullptr);
        EXPECT_EQ(library->parentWidget(), window.get());
        const int clientTop = window->mdiArea()->viewport()->mapTo(window.get(), QPoint()).y();
        EXPECT_EQ(library->y(), clientTop + 1);
        EXPECT_FALSE(library->isShown()) << "the home page slides it away";
        EXPECT_EQ(library->x(), 13 - library->width());

        auto* page = qobject_cast<frmHome*>(window->Home.data());
        ASSERT_NE(page, nullptr);
        EXPECT_NE(qobject_cast<QMdiSubWindow*>(page->parentWidget()), nullptr);
        SaveWidgetForReview(*window, QStringLiteral("main-with-home"));

        bus.FireEvent(QStringLiteral("StockLibraryEvent"), QStringLiteral("Show"));
        EXPECT_EQ(library->x(), 0);
        EXPECT_EQ(library->height(), window->height() - library->y());
        SaveWidgetForReview(*window, QStringLiteral("main-with-library"));

        window->closeHome();
        QApplication::processEvents();
        EXPECT_TRUE(window->Home.isNull());
    }
}

// The holding dialogs' open-window check brings up the home page that already shows: the
// stock library the user opened beside it stays. A home page brought up afresh still
// sends the library away.
TEST_F(MainWindowPanels, TheHomePageAlreadyShownLeavesTheOpenLibraryAlone)
{
    {
        const std::unique_ptr<frmVeldrin> window = shownMainWindow();
        auto* library = window->findChild<frmStockLibrary*>(QStringLiteral("frmStockLibrary"));
        ASSERT_NE(library, nullptr);
        ASSERT_FALSE(window->Home.isNull());
        bus.FireEvent(QStringLiteral("StockLibraryEvent"), QStringLiteral("Show"));
        ASSERT_TRUE(library->isShown());

        window->showHome();
        EXPECT_TRUE(library->isShown()) << "the home page was already shown";
        PutIniSetting(QStringLiteral("Setup"), QStringLiteral("AssistantFlag"), QStringLiteral("True"));
        window->checkopenwindows();
        EXPECT_TRUE(library->isShown());

        window->closeHome();
        QApplication::processEvents();
        bus.FireEvent(QStringLiteral("StockLibraryEvent"), QStringLiteral("Show"));
        window->showHome();
        EXPECT_FALSE(library->isShown()) << "a home page brought up afresh";
        window->closeHome();
    }
}
