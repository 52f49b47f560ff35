#pragma once

#include "Message.h"

#include <QDeadlineTimer>
#include <QLocalSocket>

namespace automation {

// The caller's end of the link. Calls block until the server answers: a call may
// wait on a dialog that the server shows, so by default there is no time-out.
class Client {
public:
    static constexpr int NoTimeout = -1;

    // How often a wait that keeps the caller's events running lets them run.
    static constexpr int EventSliceMs = 50;

    // While a call waits, the caller's events (the paints of its windows; no user input)
    // run every EventSliceMs. Off by default: a caller without windows blocks.
    void setEventsRunWhileWaiting(bool run) { m_eventsRun = run; }

    bool connectTo(const QString& socketName, int timeoutMs);
    bool isConnected() const;

    // The member's result. rt::Error with the server's number and description when the
    // member raised one; 462 when the server cannot be reached or stops answering.
    Value call(std::int32_t member, const QList<Value>& arguments = {}, int timeoutMs = NoTimeout);

    // Whether the last call failed because the server closed the link without answering
    // (not for want of an answer in time): a server refuses a newcomer so.
    bool serverClosedLink() const { return m_closedByServer; }

private:
    Answer awaitAnswer(int timeoutMs);
    // Waits for more of the answer up to the deadline, or a slice of it while events run.
    bool waitForMore(const QDeadlineTimer& deadline);

    QLocalSocket m_socket;
    QByteArray m_buffer;
    bool m_eventsRun = false;
    bool m_closedByServer = false;
};

} // namespace automation
