/*
 * Delivers a named event synchronously to the handlers attached to it. connect() puts a shared
 * entry into the notification's list and returns a subscription that holds the entry strongly but
 * the list weakly, so a subscription may outlive its event. raise() walks a copy of the list and
 * skips entries whose live flag reset() has cleared. The usage count is separate: connecting or
 * resetting a handler does not change it.
 */
#include "clsEvent.h"

#include <utility>

struct clsEvent::Subscription::Entry {
    explicit Entry(Handler h) : handler(std::move(h)) {}
    Handler handler;
    bool live = true;
};

struct clsEvent::Subscription::List {
    std::vector<std::shared_ptr<Entry>> entries;
};

clsEvent::Subscription::Subscription(std::weak_ptr<List> list, std::shared_ptr<Entry> entry)
    : m_list(std::move(list)), m_entry(std::move(entry))
{
}

clsEvent::Subscription& clsEvent::Subscription::operator=(Subscription&& other) noexcept
{
    if (this != &other) {
        // Without this the old entry would stay in its list, still live, with no subscription left
        // to detach it.
        reset();
        m_list = std::move(other.m_list);
        m_entry = std::move(other.m_entry);
    }
    return *this;
}

clsEvent::Subscription::~Subscription()
{
    reset();
}

void clsEvent::Subscription::reset()
{
    if (!m_entry)
        return;
    // Marked first: a delivery in progress holds its own copy of the list.
    m_entry->live = false;
    // The lock fails when the event is already gone; then there is no list to clean.
    if (const auto list = m_list.lock())
        std::erase(list->entries, m_entry);
    m_entry.reset();
    m_list.reset();
}

bool clsEvent::Subscription::connected() const
{
    return m_entry && !m_list.expired();
}

clsEvent::Notification::Notification() : m_list(std::make_shared<Subscription::List>())
{
}

clsEvent::Subscription clsEvent::Notification::connect(Handler handler)
{
    auto entry = std::make_shared<Subscription::Entry>(std::move(handler));
    m_list->entries.push_back(entry);
    return Subscription(m_list, std::move(entry));
}

void clsEvent::Notification::raise(const QString& tag, const rt::Variant& parameter) const
{
    // Handlers may subscribe, release or destroy this event while they run, so the
    // delivery works on copies only.
    const auto snapshot = m_list->entries;
    const QString tagCopy = tag;
    const rt::Variant parameterCopy = parameter;
    for (const auto& entry : snapshot) {
        // Read at each turn: when the first of three handlers resets the third's subscription, the
        // third is skipped although the snapshot still holds it. A handler connected meanwhile
        // waits for the next raise.
        if (entry->live)
            entry->handler(tagCopy, parameterCopy);
    }
}

clsEvent::clsEvent(QString eventName) : EventName(std::move(eventName))
{
}

void clsEvent::FireEvent(const QString& tag, const rt::Variant& parameter)
{
    notification.raise(tag, parameter);
}

void clsEvent::IncUsage(std::int32_t n)
{
    m_usage += n;
}

bool clsEvent::Inuse() const
{
    return m_usage > 0;
}
