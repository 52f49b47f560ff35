#pragma once

#include <QObject>
#include <QString>

#include <sys/types.h>

class QSocketNotifier;

namespace automation {

// The listening end of a Unix socket under a path, which only the user may use. It
// knows its socket by the device and inode that the path had once bound, and it
// removes the path only while the path still names that socket: a path removed under
// it (by hand, by a cleaner of temporary files) may soon be another server's.
class Listener : public QObject {
    Q_OBJECT
public:
    explicit Listener(QObject* parent = nullptr);
    ~Listener() override;
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    // Fails when something exists under the path.
    bool listen(const QString& path);
    bool isListening() const { return m_descriptor >= 0; }
    QString errorString() const { return m_error; }
    // Whether the path still names this listener's socket.
    bool ownsPath() const;
    // Closes the socket; the path goes too while it is this listener's.
    void close();

    // A connection taken from the queue (its descriptor, now the caller's), -1 when none
    // waits. Out of descriptors, the queue is left alone until resumeAccepting().
    int accept();
    void resumeAccepting();

Q_SIGNALS:
    void connectionsWaiting();

private:
    void fail(const char* step);

    int m_descriptor = -1;
    QString m_path;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    QSocketNotifier* m_notifier = nullptr;
    QString m_error;
};

} // namespace automation
