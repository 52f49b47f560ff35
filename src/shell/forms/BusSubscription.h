#pragma once

#include "frame/clsEvent.h"

#include <QString>

#include <memory>

class HeldEvent;

// A window's subscription to one named event of the program-wide bus: the use of the
// event, held from creation to destruction, and the handler that hears it. Without a
// registered bus it hears nothing.
class BusSubscription {
public:
    BusSubscription();
    BusSubscription(const QString& eventName, clsEvent::Handler handler);
    BusSubscription(BusSubscription&& other) noexcept;
    BusSubscription& operator=(BusSubscription&& other) noexcept;
    ~BusSubscription();

private:
    std::unique_ptr<HeldEvent> m_event;
    clsEvent::Subscription m_handler; // goes before the event's use
};
