#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstdint>

class QIODevice;
class QNetworkAccessManager;
class QNetworkReply;
class QUrl;

// The request frame: one HTTP(S) GET at a time through the proxy of the settings, with
// an idle time-out that every header and data block restarts. The call returns when the
// transfer has ended; the events of the program run meanwhile.
class clsHTTP : public QObject {
    Q_OBJECT
public:
    static constexpr int DefaultIdleTimeout = 15000; // ms

    explicit clsHTTP(QObject* parent = nullptr);
    ~clsHTTP() override;

    // The body of a 2xx answer that arrived whole; the empty array on any failure, and
    // at once while another request runs. A body of more than maxBytes fails: refused
    // by its Content-Length before it comes, or stopped once it passes the cap.
    QByteArray requestPageFromURL(const QString& theURL, qint64 maxBytes);
    // The body into destPath: true only for a 2xx answer with a Content-Length of at
    // most maxBytes that many bytes came; the file is replaced only then, and an answer
    // that cannot succeed is ended at its headers.
    bool requestFileFromURL(const QString& theURL, const QString& destPath, qint64 maxBytes);
    // Ends the request that runs, which then fails.
    void abort();
    bool busy() const { return m_reply != nullptr; }

    void setIdleTimeout(int milliseconds) { m_idleTimeout = milliseconds; }

Q_SIGNALS:
    void filesize(std::int32_t size);
    void Transfer(std::int32_t total, std::int32_t BytesTransferred);

private:
    struct Result {
        bool succeeded = false;
        qint64 contentLength = -1;
        qint64 received = 0;
        bool writeFailed = false;
        bool tooLarge = false;
    };
    Result run(const QString& theURL, QIODevice* file, qint64 maxBytes);
    QNetworkReply* start(const QUrl& url);
    void headersArrived(QIODevice* file, Result& result);
    void blockArrived(QIODevice* file, Result& result);

    QNetworkAccessManager* m_manager;
    QNetworkReply* m_reply = nullptr;
    QByteArray m_received;
    int m_idleTimeout = DefaultIdleTimeout;
    qint64 m_maxBytes = 0;
    bool m_ended = false;
};

// The Content-Length value as the client reads it: its leading number; -1 when there
// is none or it does not fit 32 bits.
qint64 ContentLengthValue(const QByteArray& value);
