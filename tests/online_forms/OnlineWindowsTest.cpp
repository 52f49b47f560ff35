/*
 * Runs the price-update status window, the connection-check window and the update of all library
 * prices to their end, each blocking call in its own nested event loop. Outside answers come from
 * a callback, a scripted resolver and a loopback HTTP server. Because exec() and the modal preview
 * block the test, whatever has to happen meanwhile is queued on a timer beforehand. The price
 * tests share a fixture that installs process-wide objects and takes them out again when it is
 * destroyed.
 */
#include "online/forms/frmCheckConnect.h"
#include "online/forms/frmPriceUpdateStatus.h"

#include "online/ConnectionCheck.h"
#include "online/clsGateKeeper.h"

#include "FakeExchangeService.h"
#include "FakeMessageService.h"
#include "LoopbackHttp.h"
#include "OnlineFixture.h"
#include "PriceFixtures.h"
#include "WidgetReview.h"

#include "exchange/forms/PriceWindows.h"
#include "exchange/forms/frmImportPrices.h"
#include "frame/InternetService.h"
#include "frame/Settings.h"
#include "frame/clsCollector.h"
#include "frame/clsEventMgr.h"
#include "library/CurrentLibrary.h"
#include "ui/forms/DrawnControl.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/grid/FlexGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The run is paced by the 60 ms tick: the fetch is over and its outcome on show before 90 ms, and
// the window closes itself no sooner than the second tick.
TEST(PriceUpdateStatus, FetchesOnceShowsTheOutcomeAndClosesByItself)
{
    for (const bool fetched : {true, false}) {
        SCOPED_TRACE(fetched);
        int calls = 0;
        QString shownWhileFetching;
        // The callback needs the window it is being passed to, so it goes through this pointer,
        // which is set before exec() starts the ticks.
        frmPriceUpdateStatus* window = nullptr;
        frmPriceUpdateStatus status([&] {
            ++calls;
            shownWhileFetching = window->statusText();
            return fetched;
        });
        window = &status;
        status.setTickInterval(60);
        QString shownAfter;
        // 90 ms falls between the ticks due at 60 and 120 ms, when the outcome is shown and the
        // window is still open.
        QTimer::singleShot(90, &status, [&] { shownAfter = status.statusText(); });
        QElapsedTimer clock;
        clock.start();
        status.exec();
        // Two ticks of 60 ms less 10 ms of slack, so at least 110 ms, because a timer may fire
        // slightly early.
        EXPECT_GE(clock.elapsed(), 2 * 60 - 10);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(status.Status(), fetched);
        EXPECT_EQ(shownWhileFetching, QStringLiteral("Price update in progress.  Please Wait...."));
        EXPECT_EQ(shownAfter, fetched ? QStringLiteral("Price updated successfully!")
                                      : QStringLiteral("Prices could not be updated!"));
    }
}

// Without Cancel the resolver reports the host as not found after 10 ms; with Cancel it stays
// silent, so the key press is what ends the wait. Both ways leave the text False under Connection.
TEST(CheckConnectWindow, ClosesWhenTheCheckEndsAndCancelEndsItAtOnce)
{
    OnlineFixture fixture;
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel);
        // Declared before the window so that it outlives it; the result is read from here after
        // exec() returns.
        clsCollector bag;
        bag.add(QStringLiteral("maker.test"), QStringLiteral("siteName"));
        bag.add(QStringLiteral("quotes.test"), QStringLiteral("PriceSiteName"));
        bag.add(QStringLiteral("data.ambrel.test"), QStringLiteral("AmbrelSiteName"));
        // The maker's host is not found; with Cancel it is never answered.
        const auto resolver = [cancel](const QString&, std::function<void(bool, const QString&)> done) {
            // The answer comes later from the event loop, so the inner lambda copies done, which
            // as a parameter is gone by then.
            if (!cancel)
                QTimer::singleShot(10, [done] { done(false, QString()); });
        };
        frmCheckConnect window;
        window.initForm(new ConnectionCheck(bag, resolver, {30, 5000}));
        if (cancel)
            QTimer::singleShot(100, &window, [&window] {
                SaveWidgetForReview(window, QStringLiteral("check-connect"));
                // A failing ASSERT here leaves just this lambda; exec() goes on running.
                auto* picture = window.findChild<DrawnControl*>(QStringLiteral("picCancel"));
                ASSERT_TRUE(picture);
                EXPECT_EQ(picture->painter().Caption(), QStringLiteral("Cancel"));
                picture->setFocus();
                // Press and release are sent straight to the picture, so the click does not depend
                // on which window the desktop has made active.
                QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
                QCoreApplication::sendEvent(picture, &space);
                QKeyEvent released(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier);
                QCoreApplication::sendEvent(picture, &released);
            });
        QElapsedTimer clock;
        clock.start();
        window.exec();
        EXPECT_LT(clock.elapsed(), 2000);
        EXPECT_EQ(bag.item(QStringLiteral("Connection")).toString(), QStringLiteral("False"));
    }
}

// The sprite's transparent corners show the form's background, for a window opened over
// another one as the program opens it and for one standing alone.
TEST(CheckConnectWindow, TheCancelSpriteStandsOnTheFormsBackground)
{
    QWidget owner;
    for (QWidget* parent : {&owner, static_cast<QWidget*>(nullptr)}) {
        SCOPED_TRACE(parent != nullptr);
        frmCheckConnect window(parent);
        window.show();
        QApplication::processEvents();
        auto* picture = window.findChild<DrawnControl*>(QStringLiteral("picCancel"));
        ASSERT_TRUE(picture);
        // The sprite's geometry is in its parent's coordinates, which fit this image as long as
        // the picture is a direct child of the window.
        const QImage shot = window.grab().toImage();
        const QRect sprite = picture->geometry();
        for (const QPoint corner : {sprite.topLeft(), QPoint(sprite.right(), sprite.top())}) {
            // One point lies a pixel inside the sprite, the other two pixels outside. With left()
            // 100 and right() 179, the left corner compares x 101 with x 98, the right corner x
            // 178 with x 181, both one row below the top.
            const QColor behind = shot.pixelColor(corner + QPoint(sprite.left() == corner.x() ? 1 : -1, 1));
            const QColor beside = shot.pixelColor(corner + QPoint(sprite.left() == corner.x() ? -2 : 2, 1));
            // Checked apart from the comparison below, which two black points would pass.
            EXPECT_NE(behind, QColor(Qt::black)) << corner.x();
            // The red and blue differences are added: 3 and 2 make 5 and pass, 4 and 3 make 7 and
            // fail.
            EXPECT_LE(std::abs(behind.blue() - beside.blue()) + std::abs(behind.red() - beside.red()), 6)
                << corner.x();
        }
        window.close();
    }
}

// All library prices from the quote service, previewed and applied.
class UpdateAllPrices : public testing::Test {
protected:
    // The answer lists ABC before XYZ while the library is built with XYZ first, so prices
    // assigned by position instead of by ticker would fail the test.
    UpdateAllPrices()
        : server([](const ReceivedRequest&) {
              return ScriptedAnswer::whole(200, "\"ABC\",20.5,\"3/4/2005\",a,b,c,d,e,f,9,30\r\n"
                                                "\"XYZ\",31.47,\"3/4/2005\",a,b,c,d,e,f,9,30\r\n");
          }),
          built(BuildLibrary(fixture.home.file(QStringLiteral("vd.mdb")),
                             {PricedCompany("Xylo", "XYZ"), PricedCompany("Abbot", "ABC")}))
    {
        setEventMgr(&bus);
        setCurrentLibrary(built.database.get());
        PutIniSetting(QStringLiteral("Internet"), QStringLiteral("QuoteHost"), server.address());
        gateKeeper = std::make_unique<clsGateKeeper>();
        exchange.gateKeeper = gateKeeper.get();
        // The replacement check reads the flag when it is called, so a test can still go off line
        // after construction. It captures this, which is why the destructor has to remove it.
        clsGateKeeper::setConnectionCheck([this](clsCollector& hosts) {
            hosts.item(QStringLiteral("Connection"), online);
        });
    }
    // The exchange lets go of the gate keeper before it is deleted, and the global pointers are
    // cleared while the objects they point to still exist.
    ~UpdateAllPrices() override
    {
        clsGateKeeper::setConnectionCheck({});
        exchange.gateKeeper = nullptr;
        gateKeeper.reset();
        setCurrentLibrary(nullptr);
        setEventMgr(nullptr);
    }
    // The index follows the order in which the companies were given to BuildLibrary: 0 is Xylo, 1
    // is Abbot. An index out of range throws from at().
    float price(int i)
    {
        return CompanyFigure(*built.database, built.companyIds.at(static_cast<std::size_t>(i)), "CurrentPrice");
    }

    // Must stay ahead of the library, whose file lies in this fixture's home: members are built in
    // this order and destroyed in reverse.
    OnlineFixture fixture;
    FakeMessageService messages;
    clsEventMgr bus;
    LoopbackHttpServer server;
    BuiltLibrary built;
    FakeExchangeService exchange;
    std::unique_ptr<clsGateKeeper> gateKeeper;
    bool online = true;
    PriceWindows prices;
};

TEST_F(UpdateAllPrices, TheQuotesOfEveryTickerArePreviewedAndApplied)
{
    int previewRows = 0;
    // Queued first because UpdateAllPrices blocks in the modal preview; the timer fires inside
    // that loop and presses OK.
    QTimer::singleShot(50, [&] {
        auto* preview = qobject_cast<frmImportPrices*>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        // One grid row is not a quote, so 3 rows count as 2.
        previewRows = preview->grdAvailable().Rows() - 1;
        preview->gbp().okClick();
    });
    prices.UpdateAllPrices();
    EXPECT_EQ(previewRows, 2);
    // Both tickers travel in a single request, joined by a plus sign.
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_TRUE(server.requests().front().target.startsWith("/d/quotes.csv?s=ABC+XYZ&"));
    EXPECT_FLOAT_EQ(price(0), 31.47f);
    EXPECT_FLOAT_EQ(price(1), 20.5f);
}

TEST_F(UpdateAllPrices, OffLineNothingIsAsked)
{
    online = false;
    prices.UpdateAllPrices();
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(messages.last().text, QStringLiteral("Please establish a connection to the internet"));
    EXPECT_EQ(messages.last().title, QStringLiteral("No Internet Connection"));
    // 25 is the price the company had before any quote, so nothing was written.
    EXPECT_FLOAT_EQ(price(0), 25.0f);
}

} // namespace
