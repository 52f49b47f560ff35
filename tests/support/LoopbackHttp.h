#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QSslConfiguration;
class QTcpServer;
class QTcpSocket;

// An HTTP request as a loopback fixture received it.
struct ReceivedRequest {
    QByteArray method;
    QByteArray target; // as sent: a path, or the whole address for a proxy
    QMap<QByteArray, QByteArray> headers; // names lower-cased
};

// A scripted answer: pieces sent one after the other, each after its pause; the
// connection closes after the last one unless keepOpen.
struct ScriptedAnswer {
    struct Piece {
        int pauseMs = 0;
        QByteArray bytes;
    };
    std::vector<Piece> pieces;
    bool keepOpen = false;
    // When set, sent again and again after the pieces until the client goes away.
    QByteArray endlessBlock;

    // A complete answer with Content-Length.
    static ScriptedAnswer whole(int status, const QByteArray& body, const QByteArray& extraHeaders = {});
    // Headers without Content-Length, then the blocks each after pauseMs, then close.
    static ScriptedAnswer dripped(const QList<QByteArray>& blocks, int pauseMs);
    // The body in chunked transfer coding, one chunk a block.
    static ScriptedAnswer chunked(const QList<QByteArray>& blocks);
    // A 200 with the extra headers whose body never ends: the block over and over.
    static ScriptedAnswer endless(const QByteArray& block, const QByteArray& extraHeaders = {});
};

// An HTTP server on 127.0.0.1 at a free port, in the test's own thread: it serves while
// the client under test waits in its event loop.
class LoopbackHttpServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<ScriptedAnswer(const ReceivedRequest&)>;

    explicit LoopbackHttpServer(Handler handler);
    // Serves https with the certificate and key of the configuration.
    LoopbackHttpServer(Handler handler, const QSslConfiguration& tls);
    ~LoopbackHttpServer() override;

    quint16 port() const;
    // "http://127.0.0.1:<port>", or "https://..." for a TLS server
    QString address() const;
    // "127.0.0.1:<port>", as a host setting names it
    QString hostAndPort() const;
    const std::vector<ReceivedRequest>& requests() const { return m_requests; }

private:
    void accept();
    void readFrom(QTcpSocket* socket);
    void play(QTcpSocket* socket, ScriptedAnswer answer, std::size_t piece);
    void sendWithoutEnd(QTcpSocket* socket, const QByteArray& block);

    Handler m_handler;
    QTcpServer* m_server;
    bool m_tls = false;
    std::vector<ReceivedRequest> m_requests;
};

// The self-signed certificate and key of 127.0.0.1 in tests/data, for a TLS server; a
// client trusts it only when its own configuration adds the certificate.
QSslConfiguration LoopbackTlsServerConfiguration();

// A forward proxy on 127.0.0.1: a request with the expected Proxy-Authorization (when
// one is expected) goes on to its origin without the proxy's headers, a CONNECT opens a
// tunnel to its origin; any other gets 407. It records what it received.
class LoopbackProxy : public QObject {
    Q_OBJECT
public:
    explicit LoopbackProxy(QByteArray expectedAuthorization = {});
    ~LoopbackProxy() override;

    quint16 port() const;
    const std::vector<ReceivedRequest>& requests() const { return m_requests; }

private:
    void accept();
    void readFrom(QTcpSocket* socket);
    void forward(QTcpSocket* client, const ReceivedRequest& request);
    void tunnel(QTcpSocket* client, const ReceivedRequest& request);

    QByteArray m_expected;
    QTcpServer* m_server;
    std::vector<ReceivedRequest> m_requests;
};

// The request of the text up to its empty line; nullopt while it is incomplete.
bool ParseRequest(const QByteArray& text, ReceivedRequest& request);
