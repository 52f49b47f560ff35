#pragma once

#include "Message.h"

#include <QLocalSocket>

namespace automation {

// The caller's end of the link. Calls block until the server answers: a call may
// wait on a dialog that the server shows, so by default there is no time-out.
class Client {
public:
    static constexpr int NoTimeout = -1;

    bool connectTo(const QString& socketName, int timeoutMs);
    bool isConnected() const;

    // The member's result. rt::Error with the server's number and description when the
    // member raised one; 462 when the server cannot be reached or stops answering.
    Value call(std::int32_t member, const QList<Value>& arguments = {}, int timeoutMs = NoTimeout);

private:
    Answer awaitAnswer(int timeoutMs);

    QLocalSocket m_socket;
    QByteArray m_buffer;
};

} // namespace automation
