#include "FolderLock.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace automation {

FolderLock::FolderLock(const QString& folder)
{
    m_descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_descriptor >= 0 && ::flock(m_descriptor, LOCK_EX | LOCK_NB) == 0) {
        m_state = State::Taken;
        return;
    }
    m_state = errno == EWOULDBLOCK ? State::HeldElsewhere : State::Failed;
    m_error = QStringLiteral("%1: %2").arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
}

FolderLock::~FolderLock()
{
    // Closing the one descriptor of the lock releases it.
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

bool FolderLockHeld(const QString& folder)
{
    return FolderLock(folder).state() == FolderLock::State::HeldElsewhere;
}

} // namespace automation
