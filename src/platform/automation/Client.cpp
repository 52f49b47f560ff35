#include "Client.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <algorithm>

namespace automation {

namespace {

rt::Error unreachable(const QString& detail)
{
    return rt::Error(462, QStringLiteral("The remote server machine does not exist or is unavailable (%1)").arg(detail));
}

// The link stands: the server took the call and did not answer it in time.
rt::Error unanswered(int timeoutMs)
{
    return rt::Error(462, QStringLiteral("The server runs but has not answered within %1 seconds (for instance "
                                         "because a message waits for the user)")
                              .arg(timeoutMs / 1000.0));
}

} // namespace

bool Client::connectTo(const QString& socketName, int timeoutMs)
{
    m_socket.abort();
    m_buffer.clear();
    if (socketName.isEmpty())
        return false;
    m_socket.connectToServer(socketName);
    return m_socket.waitForConnected(timeoutMs);
}

bool Client::isConnected() const
{
    return m_socket.state() == QLocalSocket::ConnectedState;
}

Value Client::call(std::int32_t member, const QList<Value>& arguments, int timeoutMs)
{
    m_closedByServer = false;
    if (!isConnected())
        throw unreachable(QStringLiteral("not connected"));
    m_socket.write(Frame(EncodeRequest(Request{member, arguments})));
    if (!m_socket.waitForBytesWritten(timeoutMs) && m_socket.bytesToWrite() > 0) {
        m_closedByServer = !isConnected();
        throw unreachable(m_socket.errorString());
    }
    Answer answer = awaitAnswer(timeoutMs);
    if (answer.error)
        throw *answer.error;
    return answer.result;
}

Answer Client::awaitAnswer(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs == NoTimeout ? QDeadlineTimer::Forever : QDeadlineTimer(timeoutMs));
    QByteArray payload;
    for (;;) {
        m_buffer.append(m_socket.readAll());
        const FrameStatus status = TakeFrame(m_buffer, payload, MaxAnswerSize);
        if (status == FrameStatus::Complete) {
            std::optional<Answer> answer = DecodeAnswer(payload);
            if (!answer) {
                m_socket.abort();
                throw unreachable(QStringLiteral("malformed answer"));
            }
            return std::move(*answer);
        }
        if (status == FrameStatus::Invalid) {
            m_socket.abort();
            throw unreachable(QStringLiteral("malformed answer"));
        }
        if (deadline.hasExpired()) {
            // A late answer could be taken for the next call's.
            m_socket.abort();
            throw unanswered(timeoutMs);
        }
        if (!waitForMore(deadline) && m_socket.state() != QLocalSocket::ConnectedState
            && m_socket.bytesAvailable() == 0) {
            m_closedByServer = true;
            throw unreachable(QStringLiteral("connection lost"));
        }
    }
}

bool Client::waitForMore(const QDeadlineTimer& deadline)
{
    const int remaining = deadline.isForever() ? -1 : static_cast<int>(deadline.remainingTime());
    if (!m_eventsRun)
        return m_socket.waitForReadyRead(remaining);
    const bool arrived =
        m_socket.waitForReadyRead(remaining < 0 ? EventSliceMs : std::min(remaining, EventSliceMs));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return arrived || m_socket.bytesAvailable() > 0;
}

} // namespace automation
