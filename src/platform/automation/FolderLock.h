#pragma once

#include <QString>

namespace automation {

// Keeps a second server off a program folder: an exclusive flock on a descriptor of
// the folder itself. No lock file is needed (none for a cleaner to remove), so a
// read-only folder is locked as well. Held while the object lives; a process that the
// holder starts does not inherit it.
class FolderLock {
public:
    enum class State { Taken, HeldElsewhere, Failed };

    explicit FolderLock(const QString& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return m_state; }
    QString errorString() const { return m_error; }

private:
    int m_descriptor = -1;
    State m_state = State::Failed;
    QString m_error;
};

// Whether a process holds the folder's lock now. It takes the lock for a moment when
// free: a server starting in that moment would take the folder for held.
bool FolderLockHeld(const QString& folder);

} // namespace automation
