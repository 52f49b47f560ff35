/*
 * Tests the main window's web links popup, its shutdown and its wheel reports, with a fake links
 * database that counts how often it is opened and closed. The popup is built when it is shown and
 * kept until an event on the bus marks it stale. The tests therefore read both the captions and
 * the counters, to tell a rebuild from a reuse.
 */
#include "shell/forms/frmVeldrin.h"
#include "shell/forms/MainMenus.h"

#include "FakeExchangeService.h"
#include "TempHome.h"
#include "QtPrinters.h"

#include "frame/Settings.h"
#include "frame/WebLinksService.h"
#include "frame/clsEventMgr.h"

#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// Writes a separator as "-", so a line left visible by mistake shows up in the comparison.
QStringList visibleCaptions(const QMenu& menu)
{
    QStringList captions;
    for (const QAction* item : menu.actions()) {
        if (item->isVisible())
            captions << (item->isSeparator() ? QStringLiteral("-") : item->text());
    }
    return captions;
}

class MainWindowPopups : public testing::Test {
protected:
    MainWindowPopups()
    {
        // Filled in before the window exists, so the first popup already finds a link to offer.
        links.searchLinks = {{QStringLiteral("Filings"), QStringLiteral("https://filings.example.com/?t=$*")}};
        setEventMgr(&bus);
        window = std::make_unique<frmVeldrin>();
        window->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    ~MainWindowPopups() override
    {
        // The window is destroyed first, while the bus and the fake links are still there for it
        // to use.
        window.reset();
        setEventMgr(nullptr);
    }

    TempHome home;
    clsEventMgr bus;
    FakeExchangeService exchange;
    FakeWebLinks links{exchange};
    std::unique_ptr<frmVeldrin> window;
};

TEST_F(MainWindowPopups, WebLinksAreRebuiltOnlyWhenStale)
{
    // Stored after the window was built, so "Oak Club" can appear only if the settings are read
    // when the popup is built.
    PutIniSetting(QStringLiteral("Internet"), QStringLiteral("ShowClub"), QStringLiteral("True"));
    PutIniSetting(QStringLiteral("Internet"), QStringLiteral("ClubName"), QStringLiteral("Oak Club"));
    PutIniSetting(QStringLiteral("Internet"), QStringLiteral("ClubURL"), QStringLiteral("https://club.example.com/"));
    EXPECT_TRUE(window->webLinksPopupStale());
    window->showWebLinksMenu();
    // This reference is used across the later rebuilds, so a rebuild has to refill the same menu
    // object and not replace it.
    QMenu& popup = *window->menus().mnuWebLinksBar();
    popup.hide();
    EXPECT_FALSE(window->webLinksPopupStale());
    EXPECT_EQ(visibleCaptions(popup), (QStringList{"Manage Web Links", "Harrowgate", "Ambrel", "-", "Oak Club"}))
        << "no company window: the company links stay hidden";
    window->showWebLinksMenu();
    popup.hide();
    EXPECT_EQ(links.opens, 1) << "a fresh popup is not rebuilt";

    bus.FireEvent(QStringLiteral("URLUpdateEvent"), QStringLiteral("Update"));
    EXPECT_TRUE(window->webLinksPopupStale());
    // A failed open must not count as a build: the popup is shown without the query links, ending
    // in "Open Company URL", and stays stale so that the next showing tries again.
    links.available = false;
    window->showWebLinksMenu();
    popup.hide();
    EXPECT_TRUE(window->webLinksPopupStale()) << "the database did not open";
    EXPECT_EQ(window->webLinkItems().back().caption, QStringLiteral("Open Company URL"));
}

TEST_F(MainWindowPopups, ManageWebLinksShowsTheInternetAccessWindow)
{
    FakeExchangeService windows;
    windows.linkDatabase = &links;
    window->showWebLinksMenu();
    QMenu& popup = *window->menus().mnuWebLinksBar();
    popup.hide();
    popup.actions().at(0)->trigger();
    // The local service is destroyed when the test ends, so the global pointer is cleared before
    // that.
    setExchangeService(nullptr);
    EXPECT_EQ(windows.shown, 1);
}

TEST_F(MainWindowPopups, ShutDownClosesTheWebLinksDatabase)
{
    EXPECT_TRUE(window->close());
    // No popup was shown in this test, so the close comes from the shutdown itself.
    EXPECT_EQ(links.closes, 1);
}

TEST_F(MainWindowPopups, WheelTurnsAreReportedOnceWithTheWidgetAndTheStep)
{
    window->show();
    QApplication::processEvents();
    QStringList reports;
    auto event = bus.GetEventHandleFromId(QStringLiteral("MouseWheelEvent"));
    auto subscription = event->notification.connect([&reports](const QString& tag, const rt::Variant& step) {
        reports << tag + QLatin1Char(':') + step.toString();
    });
    QWidget* under = window->mdiArea()->viewport();
    // Qt counts 120 units for one wheel notch, so -240 is reported as step -2.
    QWheelEvent wheel(QPointF(10, 10), under->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -240),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(under, &wheel);
    // A wheel event that a widget ignores is offered to its parents in turn, so one turn can pass
    // through several widgets; it must still give a single report.
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports.front().endsWith(QStringLiteral(":-2"))) << reports.front().toStdString();
    // The subscription ends before the event is released and before the list its callback writes
    // to goes away.
    subscription.reset();
    bus.Release(QStringLiteral("MouseWheelEvent"));
}

} // namespace
