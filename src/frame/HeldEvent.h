#pragma once

#include <QString>

#include <memory>

class clsEvent;
class clsEventMgr;

// One use of a named event of the registered bus, held by a singleton for its
// lifetime: taken when it is created, given back when it ends.
class HeldEvent {
public:
    // rt::Error 91 when no bus is registered.
    explicit HeldEvent(const QString& eventName);
    ~HeldEvent();
    HeldEvent(const HeldEvent&) = delete;
    HeldEvent& operator=(const HeldEvent&) = delete;

    clsEvent& event() const { return *m_event; }

private:
    QString m_name;
    clsEventMgr* m_bus;
    std::shared_ptr<clsEvent> m_event;
};
