/*
 * Tests a bus that hands out shared events by name, ignoring the case of the name, and delivers a
 * tag with an optional parameter to the subscribers of an event. A subscriber takes the event from
 * the bus, connects a handler and keeps the subscription; a fire then reaches it through the bus
 * by name or directly on the event. The bus counts the handles it gave out and Release takes one
 * back, so the last release makes it forget the name while holders keep their object. Deliveries
 * run inside the call that fires them, so handlers may nest fires, change subscribers or throw to
 * the sender.
 */
#include "frame/clsEventMgr.h"

#include "platform/runtime/Error.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// One subscriber: takes the event from the bus and records what it receives.
struct Listener {
    // The handler keeps a reference to the log and the bare label pointer, so both must outlive
    // the subscription. The tests declare the log before their listeners, which destroys it after
    // them.
    Listener(clsEventMgr& bus, const char* name, QStringList& log, const char* label)
        : event(bus.GetEventHandleFromId(name)),
          subscription(event->notification.connect([&log, label](const QString& tag, const rt::Variant& param) {
              log << QStringLiteral("%1:%2:%3").arg(QLatin1String(label), tag,
                                                    param.isMissing() ? QStringLiteral("missing") : param.toString());
          }))
    {
    }

    // Must stay above the subscription: members are initialised in declaration order and the
    // subscription is made from the event. On destruction the subscription goes first, while the
    // event still exists.
    std::shared_ptr<clsEvent> event;
    clsEvent::Subscription subscription;
};

} // namespace

TEST(EventBus, DeliversToEverySubscriberWhateverTheCaseOfTheName)
{
    clsEventMgr bus;
    QStringList log;
    Listener first(bus, "StockLibraryEvent", log, "a");
    Listener second(bus, "stocklibraryevent", log, "b");

    EXPECT_EQ(first.event, second.event);
    // The spelling of the first request stays the event's name; asking again in lower case neither
    // renames it nor makes a second event.
    EXPECT_EQ(second.event->EventName, QStringLiteral("StockLibraryEvent"));

    bus.FireEvent("STOCKLIBRARYEVENT", QStringLiteral("Hide"), QStringLiteral("x"));
    bus.FireEvent("StockLibraryEvent", QStringLiteral("Show"));
    first.event->FireEvent(QStringLiteral("Direct"), 7);

    // Sorting keeps the test independent of the order in which the two subscribers are called.
    log.sort();
    EXPECT_EQ(log, (QStringList{"a:Direct:7", "a:Hide:x", "a:Show:missing", "b:Direct:7", "b:Hide:x",
                                "b:Show:missing"}));
}

TEST(EventBus, AFireWithoutSubscriberDoesNothing)
{
    clsEventMgr bus;
    EXPECT_NO_THROW(bus.FireEvent("Nobody", QStringLiteral("Tag"), 1));
}

TEST(EventBus, TheLastReleaseRemovesTheEvent)
{
    clsEventMgr bus;
    QStringList log;
    Listener first(bus, "DatabaseEvent", log, "a");
    Listener second(bus, "DatabaseEvent", log, "b");

    // Two handles were taken, so this release leaves one. The fire that follows still reaches both
    // listeners and gives the 2 log entries.
    bus.Release("databaseevent");
    bus.FireEvent("DatabaseEvent", QStringLiteral("one"));
    EXPECT_EQ(log.size(), 2) << "one release of two keeps the event";

    bus.Release("DatabaseEvent");
    bus.FireEvent("DatabaseEvent", QStringLiteral("two"));
    EXPECT_EQ(log.size(), 2) << "the bus no longer knows the event";
    first.event->FireEvent(QStringLiteral("three"));
    EXPECT_TRUE(log.contains(QStringLiteral("b:three:missing"))) << "the held object still delivers";

    // With the old name forgotten, asking again creates a different object, although the listeners
    // still hold the first one.
    const auto renewed = bus.GetEventHandleFromId("DatabaseEvent");
    EXPECT_NE(renewed, first.event);
    EXPECT_TRUE(renewed->Inuse());
}

TEST(EventBus, ReleaseOfAnUnknownNameIsAnErrorAndChangesNothing)
{
    clsEventMgr bus;
    QStringList log;
    Listener listener(bus, "NoteEvent", log, "a");

    // Written as try and catch instead of EXPECT_THROW because the error number is checked too;
    // FAIL covers the case that nothing is thrown.
    try {
        bus.Release("OtherEvent");
        FAIL() << "no error";
    } catch (const rt::Error& error) {
        EXPECT_EQ(error.number(), rt::Error::elementNotFound().number());
    }
    bus.FireEvent("NoteEvent", QStringLiteral("still"));
    EXPECT_EQ(log, QStringList{"a:still:missing"});
}

TEST(EventBus, HandlersMayChangeTheSubscribersDuringADelivery)
{
    clsEventMgr bus;
    const auto event = bus.GetEventHandleFromId("Tasks");
    QStringList log;
    clsEvent::Subscription late;
    clsEvent::Subscription second;
    // Fire "1": this handler runs, drops the second subscriber before its turn and connects the
    // late one, which is not called in the delivery already under way. Fire "2": this handler and
    // the late one run. That gives first:1, first:2, late:2.
    const auto first = event->notification.connect([&](const QString& tag, const rt::Variant&) {
        log << "first:" + tag;
        second.reset();
        // Without this check the second fire would connect the late handler anew.
        if (!late.connected())
            late = event->notification.connect([&](const QString& t, const rt::Variant&) { log << "late:" + t; });
    });
    second = event->notification.connect([&](const QString& tag, const rt::Variant&) { log << "second:" + tag; });

    bus.FireEvent("Tasks", QStringLiteral("1"));
    bus.FireEvent("Tasks", QStringLiteral("2"));

    EXPECT_EQ(log, (QStringList{"first:1", "first:2", "late:2"}));
}

TEST(EventBus, NestedFiresRunToTheEndFirst)
{
    clsEventMgr bus;
    QStringList log;
    const auto outer = bus.GetEventHandleFromId("CompanyEvent");
    const auto inner = bus.GetEventHandleFromId("QuickGraph");
    const auto a = outer->notification.connect([&](const QString&, const rt::Variant&) {
        log << "outer begins";
        // The inner delivery finishes before this call returns, so "nested" lands between the two
        // outer entries. A bus that queued its fires would log it last.
        bus.FireEvent("QuickGraph", QStringLiteral("nested"));
        log << "outer ends";
    });
    const auto b = inner->notification.connect([&](const QString& tag, const rt::Variant&) { log << tag; });

    bus.FireEvent("CompanyEvent", QStringLiteral("go"));

    EXPECT_EQ(log, (QStringList{"outer begins", "nested", "outer ends"}));
}

TEST(EventBus, AHandlerMayDropTheLastHoldOfItsEvent)
{
    clsEventMgr bus;
    std::shared_ptr<clsEvent> event = bus.GetEventHandleFromId("TransferEvent");
    // The optional can be captured before the subscription exists, and it lets the handler destroy
    // its own subscription while it runs.
    std::optional<clsEvent::Subscription> subscription;
    int calls = 0;
    subscription = event->notification.connect([&](const QString&, const rt::Variant&) {
        ++calls;
        bus.Release("TransferEvent");
        subscription.reset();
        event.reset();
    });

    // Fired directly, so nothing but the handler's own hold keeps the event alive.
    clsEvent* const raw = event.get();
    // Goes through a raw pointer because the handler empties the shared pointer during this very
    // call. The event object has to survive until the delivery has returned.
    raw->FireEvent(QStringLiteral("done"));
    bus.FireEvent("TransferEvent", QStringLiteral("again"));

    EXPECT_EQ(calls, 1);
}

TEST(EventBus, AnErrorInAHandlerReachesTheSender)
{
    clsEventMgr bus;
    const auto event = bus.GetEventHandleFromId("PortfolioEvent");
    const auto subscription = event->notification.connect(
        [](const QString&, const rt::Variant&) { throw rt::Error::divisionByZero(); });

    EXPECT_THROW(bus.FireEvent("PortfolioEvent", QStringLiteral("x")), rt::Error);
}

TEST(EventBus, TheProgramWideBusIsTheRegisteredOne)
{
    clsEventMgr bus;
    setEventMgr(&bus);
    EXPECT_EQ(EventMgr(), &bus);
    // The global is a plain pointer to a local bus, so it must be cleared before that bus goes out
    // of scope.
    setEventMgr(nullptr);
    EXPECT_EQ(EventMgr(), nullptr);
}
