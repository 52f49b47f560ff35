#include "HeldEvent.h"

#include "clsEventMgr.h"

#include "platform/runtime/Error.h"

HeldEvent::HeldEvent(const QString& eventName) : m_name(eventName), m_bus(EventMgr())
{
    if (!m_bus)
        throw rt::Error(91, QStringLiteral("Object variable or With block variable not set"));
    m_event = m_bus->GetEventHandleFromId(m_name);
}

HeldEvent::~HeldEvent()
{
    // A bus that was torn down or replaced meanwhile has nothing of ours to release.
    if (EventMgr() != m_bus)
        return;
    try {
        m_bus->Release(m_name);
    } catch (const rt::Error&) {
    }
}
