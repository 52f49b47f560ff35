#pragma once

#include "platform/automation/Message.h"

#include <QLocalSocket>
#include <QTemporaryDir>

#include <functional>
#include <optional>

// Runs pending events until the condition holds or the time is up; the condition's
// last value.
bool SpinUntil(const std::function<bool()>& condition, int timeoutMs = 5000);
// Runs pending events for the whole time.
void SpinFor(int ms);

// A caller that does not block, so that a test drives the server on its own thread.
class AsyncCaller {
public:
    bool connectTo(const QString& socketName);
    void send(std::int32_t member, const QList<automation::Value>& arguments = {});
    void sendRaw(const QByteArray& bytes);

    // The answer to the call sent last, once it has come.
    const std::optional<automation::Answer>& answer();
    // Waits for the answer (bounded); fails the test when none comes.
    automation::Answer awaitAnswer();
    bool connected() const { return m_socket.state() == QLocalSocket::ConnectedState; }
    void disconnect() { m_socket.abort(); }

private:
    QLocalSocket m_socket;
    QByteArray m_buffer;
    std::optional<automation::Answer> m_answer;
};

// A socket path of its own for each test, as the servers of two program folders get.
class TestSocket {
public:
    TestSocket();
    const QString& name() const { return m_name; }

private:
    QTemporaryDir m_folder;
    QString m_name;
};
