/*
 * Drives an automation server from a test in the same thread by running the event loop while
 * waiting, so that neither side blocks the other. A call goes out with send, and answer, polled by
 * awaitAnswer, gathers the incoming bytes until a whole frame can be decoded.
 */
#include "AsyncCaller.h"

#include "platform/automation/SocketName.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

bool SpinUntil(const std::function<bool()>& condition, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        // One last check, as the events just run may have met the condition when time ran out.
        if (deadline.hasExpired())
            return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

void SpinFor(int ms)
{
    SpinUntil([] { return false; }, ms);
}

bool AsyncCaller::connectTo(const QString& socketName)
{
    m_socket.connectToServer(socketName);
    // A refused connection returns to UnconnectedState, which ends the wait early instead of using
    // up the full 5000 ms.
    return SpinUntil([this] { return connected() || m_socket.state() == QLocalSocket::UnconnectedState; })
        && connected();
}

void AsyncCaller::send(std::int32_t member, const QList<automation::Value>& arguments)
{
    // Otherwise awaitAnswer would return the previous call's answer at once.
    m_answer.reset();
    sendRaw(automation::Frame(automation::EncodeRequest(automation::Request{member, arguments})));
}

void AsyncCaller::sendRaw(const QByteArray& bytes)
{
    m_socket.write(bytes);
    m_socket.flush();
}

const std::optional<automation::Answer>& AsyncCaller::answer()
{
    // A frame may arrive in pieces; m_buffer keeps the incomplete part between calls.
    m_buffer.append(m_socket.readAll());
    QByteArray payload;
    if (!m_answer
        && automation::TakeFrame(m_buffer, payload, automation::MaxAnswerSize) == automation::FrameStatus::Complete)
        m_answer = automation::DecodeAnswer(payload);
    return m_answer;
}

automation::Answer AsyncCaller::awaitAnswer()
{
    if (!SpinUntil([this] { return answer().has_value(); })) {
        ADD_FAILURE() << "no answer";
        return {};
    }
    return *m_answer;
}

// m_folder is declared before m_name, so its path exists when the name is derived from it.
TestSocket::TestSocket() : m_name(automation::SocketName(m_folder.path()))
{
}
