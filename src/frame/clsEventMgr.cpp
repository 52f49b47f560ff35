/*
 * Maps upper-cased event names to shared clsEvent objects and forwards a firing to the one found.
 * GetEventHandleFromId creates the event on demand and counts a use; Release takes one use back,
 * so each handle obtained needs one matching Release. An event erased at zero uses lives on for
 * those who still hold it, but a later request for its name makes a new event that their handlers
 * are not attached to.
 */
#include "clsEventMgr.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

namespace {

clsEventMgr* registeredBus = nullptr;

} // namespace

clsEventMgr::clsEventMgr() : m_events(std::make_unique<QHash<QString, std::shared_ptr<clsEvent>>>())
{
}

clsEventMgr::~clsEventMgr()
{
    // Releases from subscribers that end while the events are dropped find no collection.
    auto events = std::move(m_events);
    events->clear();
}

QString clsEventMgr::keyOf(const rt::Variant& eventName)
{
    return rt::UCase(rt::CStr(eventName));
}

void clsEventMgr::FireEvent(const rt::Variant& eventName, const QString& tag, const rt::Variant& parameter)
{
    // The collection is null once the destructor has begun; a late firing is then ignored, whereas
    // GetEventHandleFromId throws.
    if (!m_events)
        return;
    const auto found = m_events->constFind(keyOf(eventName));
    if (found == m_events->constEnd())
        return;
    // The bus may drop the event while it is delivered.
    const std::shared_ptr<clsEvent> event = found.value();
    event->FireEvent(tag, parameter);
}

void clsEventMgr::Release(const rt::Variant& eventName)
{
    if (!m_events)
        return;
    const QString key = keyOf(eventName);
    const auto found = m_events->find(key);
    if (found == m_events->end())
        throw rt::Error::elementNotFound();
    // Keeps the event alive until the function returns, so that it is not destroyed in the middle
    // of the erase.
    const std::shared_ptr<clsEvent> event = found.value();
    event->IncUsage(-1);
    if (!event->Inuse())
        m_events->erase(found);
}

std::shared_ptr<clsEvent> clsEventMgr::GetEventHandleFromId(const rt::Variant& eventName)
{
    if (!m_events)
        throw rt::Error::invalidCall();
    const QString name = rt::CStr(eventName);
    // For an unknown name operator[] inserts an empty pointer, and the reference lets the next
    // step fill that same slot.
    std::shared_ptr<clsEvent>& slot = (*m_events)[rt::UCase(name)];
    if (!slot)
        slot = std::make_shared<clsEvent>(name);
    slot->IncUsage(1);
    return slot;
}

void setEventMgr(clsEventMgr* bus)
{
    registeredBus = bus;
}

clsEventMgr* EventMgr()
{
    return registeredBus;
}
