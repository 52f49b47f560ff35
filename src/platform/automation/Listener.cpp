#include "Listener.h"

#include <QFile>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace automation {

namespace {

bool outOfResources(int error)
{
    return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM;
}

} // namespace

Listener::Listener(QObject* parent) : QObject(parent) {}

Listener::~Listener()
{
    close();
}

void Listener::fail(const char* step)
{
    m_error = QStringLiteral("%1 %2: %3").arg(QString::fromLatin1(step), m_path, QString::fromLocal8Bit(std::strerror(errno)));
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
}

bool Listener::listen(const QString& path)
{
    close();
    m_path = path;
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (name.isEmpty() || static_cast<std::size_t>(name.size()) >= sizeof address.sun_path) {
        m_error = QStringLiteral("The socket path is too long: %1").arg(path);
        return false;
    }
    std::copy(name.begin(), name.end(), address.sun_path);
    m_descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_descriptor < 0) {
        fail("Cannot make a socket for");
        return false;
    }
    if (::bind(m_descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        fail("Cannot bind");
        return false;
    }
    // Nobody can connect before listen(): the mode is set in time.
    struct stat bound {};
    if (::chmod(name.constData(), S_IRUSR | S_IWUSR) != 0 || ::stat(name.constData(), &bound) != 0) {
        fail("Cannot restrict");
        ::unlink(name.constData());
        return false;
    }
    m_device = bound.st_dev;
    m_inode = bound.st_ino;
    if (::listen(m_descriptor, SOMAXCONN) != 0) {
        fail("Cannot listen on");
        ::unlink(name.constData());
        return false;
    }
    m_notifier = new QSocketNotifier(m_descriptor, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &Listener::connectionsWaiting);
    m_error.clear();
    return true;
}

// The socket keeps its path's inode alive, so while it is open no other file can
// come to have the same device and inode.
bool Listener::ownsPath() const
{
    if (m_descriptor < 0)
        return false;
    struct stat now {};
    return ::lstat(QFile::encodeName(m_path).constData(), &now) == 0 && S_ISSOCK(now.st_mode)
           && now.st_dev == m_device && now.st_ino == m_inode;
}

void Listener::close()
{
    delete m_notifier;
    m_notifier = nullptr;
    if (m_descriptor < 0)
        return;
    if (ownsPath())
        ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_descriptor);
    m_descriptor = -1;
}

// Not checked for the dynamic type of the notifier: when the process has run out of
// descriptors, the sanitizer's own check needs one and would report the sound call
// below as a fault.
__attribute__((no_sanitize("vptr"))) int Listener::accept()
{
    if (m_descriptor < 0)
        return -1;
    for (;;) {
        const int connection = ::accept4(m_descriptor, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (connection >= 0)
            return connection;
        if (errno == EINTR || errno == ECONNABORTED)
            continue;
        // The connection stays queued; reading the socket again at once would only
        // fail again, as fast as the loop can turn.
        if (outOfResources(errno) && m_notifier)
            m_notifier->setEnabled(false);
        return -1;
    }
}

void Listener::resumeAccepting()
{
    if (m_notifier && !m_notifier->isEnabled()) {
        m_notifier->setEnabled(true);
        Q_EMIT connectionsWaiting();
    }
}

} // namespace automation
