#pragma once

#include "platform/runtime/Variant.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// One named event of the bus. Subscribers hold the event by shared reference and attach
// handlers to its notification; the subscription count is kept apart from the handlers.
class clsEvent {
public:
    using Handler = std::function<void(const QString& tag, const rt::Variant& parameter)>;

    // A live handler. Delivery to it stops as soon as the subscription is reset or
    // destroyed, also in the middle of a delivery.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept = default;
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription();

        void reset();
        bool connected() const;

    private:
        friend class clsEvent;
        struct Entry;
        struct List;
        Subscription(std::weak_ptr<List> list, std::shared_ptr<Entry> entry);

        std::weak_ptr<List> m_list;
        std::shared_ptr<Entry> m_entry;
    };

    // The event's handlers: notification.connect(handler) keeps the handler attached
    // for the lifetime of the returned subscription.
    class Notification {
    public:
        Notification();
        [[nodiscard]] Subscription connect(Handler handler);
        // Calls every handler attached when the delivery starts and still attached when
        // its turn comes; an error from a handler ends the delivery and reaches the caller.
        void raise(const QString& tag, const rt::Variant& parameter) const;

    private:
        std::shared_ptr<Subscription::List> m_list;
    };

    explicit clsEvent(QString eventName);
    clsEvent(const clsEvent&) = delete;
    clsEvent& operator=(const clsEvent&) = delete;

    void FireEvent(const QString& tag, const rt::Variant& parameter = rt::Variant::missing());
    void IncUsage(std::int32_t n);
    bool Inuse() const;

    const QString EventName; // as the first subscriber spelled it
    Notification notification;

private:
    std::int32_t m_usage = 0;
};
