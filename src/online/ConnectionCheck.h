#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class QTcpSocket;
class clsCollector;

// The steps of the connection check, behind its window: after a pause, resolve the
// maker's data host, open a connection to the address it got (through the proxy of
// the settings when one is set), then resolve the association's host and the quote
// host. It writes into the bag it was given ("Connection", "CVAddress", "AmbrelAddress",
// "PriceAddress") and reports finished once; events after that change nothing.
class ConnectionCheck : public QObject {
    Q_OBJECT
public:
    // Looks the host up and calls done later (never within the call) with success and
    // the address.
    using Resolver = std::function<void(const QString& host, std::function<void(bool, const QString&)> done)>;
    // The system's look-ups, answered on the thread of the context.
    static Resolver SystemResolver(QObject* context);

    struct Intervals {
        int start = 1500; // ms before the first step
        int step = 15000; // ms that a look-up or the connection may take
    };

    // The bag holds "siteName", "PriceSiteName" and "AmbrelSiteName": host names, each
    // with an optional port and scheme. Without a resolver the system's is used.
    ConnectionCheck(clsCollector& bag, Resolver resolver, Intervals intervals, QObject* parent = nullptr);
    ConnectionCheck(clsCollector& bag, QObject* parent = nullptr);
    ~ConnectionCheck() override;

    void start();
    void cancel();
    bool isFinished() const { return m_state == State::Closed; }

Q_SIGNALS:
    void finished();

private:
    enum class State { Waiting, ResolvingMaker, Connecting, ResolvingOthers, Closed };
    enum class Lookup { Maker, Ambrel, Price };

    void resolve(Lookup which, const QString& bagKey);
    void resolved(Lookup which, bool ok, const QString& address);
    void beginConnection();
    void connectionDone(bool connected);
    void hostTimedOut();
    void connectionTimedOut();
    void close();
    void dropSocket();

    clsCollector& m_bag;
    Resolver m_resolver;
    Intervals m_intervals;
    State m_state = State::Waiting;
    QTimer m_startTimer;
    QTimer m_hostTimer;
    QTimer m_connectionTimer;
    QTcpSocket* m_socket = nullptr;
    int m_port = 80;
};
