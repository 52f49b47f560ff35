#pragma once

#include "clsEvent.h"

#include "platform/runtime/Variant.h"

#include <QHash>
#include <QString>

#include <memory>

// The program-wide event bus: named events, names compared without regard to case.
// Delivery is synchronous on the caller's thread.
class clsEventMgr {
public:
    clsEventMgr();
    ~clsEventMgr();
    clsEventMgr(const clsEventMgr&) = delete;
    clsEventMgr& operator=(const clsEventMgr&) = delete;

    // Raises the named event's notification; a name without an event does nothing.
    void FireEvent(const rt::Variant& eventName, const QString& tag,
                   const rt::Variant& parameter = rt::Variant::missing());
    // Drops one use of the event and removes it from the bus at zero uses.
    // rt::Error::elementNotFound() when the name has no event; nothing changes then.
    void Release(const rt::Variant& eventName);
    // The event of that name, created on first use; counts one more use.
    std::shared_ptr<clsEvent> GetEventHandleFromId(const rt::Variant& eventName);

private:
    static QString keyOf(const rt::Variant& eventName);

    std::unique_ptr<QHash<QString, std::shared_ptr<clsEvent>>> m_events;
};

// The program-wide bus that start-up (or a test) registers; not owned. nullptr while
// none is registered, for instance after the bus has been torn down.
void setEventMgr(clsEventMgr* bus);
clsEventMgr* EventMgr();
