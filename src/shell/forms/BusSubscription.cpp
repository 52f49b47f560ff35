/*
 * Ties a handler to a named bus event for the object's lifetime, always disconnecting the handler
 * before letting go of the event it is connected to.
 */
#include "BusSubscription.h"

#include "frame/HeldEvent.h"
#include "frame/clsEventMgr.h"

BusSubscription::BusSubscription() = default;

BusSubscription::BusSubscription(const QString& eventName, clsEvent::Handler handler)
{
    if (!EventMgr())
        return;
    m_event = std::make_unique<HeldEvent>(eventName);
    m_handler = m_event->event().notification.connect(std::move(handler));
}

BusSubscription::BusSubscription(BusSubscription&& other) noexcept = default;

BusSubscription& BusSubscription::operator=(BusSubscription&& other) noexcept
{
    // The old handler must go first, because the next line may release the event it listens to.
    m_handler.reset();
    m_event = std::move(other.m_event);
    m_handler = std::move(other.m_handler);
    return *this;
}

BusSubscription::~BusSubscription()
{
    m_handler.reset();
}
