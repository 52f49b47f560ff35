#include "platform/automation/FolderLock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using automation::FolderLock;
using State = FolderLock::State;

TEST(FolderLock, OneHolderAtATimeAlsoInAReadOnlyFolder)
{
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only" : "writable");
        QTemporaryDir folder;
        const QByteArray path = QFile::encodeName(folder.path());
        ASSERT_EQ(::chmod(path.constData(), readOnly ? 0500 : 0700), 0);
        {
            const FolderLock first(folder.path());
            EXPECT_EQ(first.state(), State::Taken) << first.errorString().toStdString();
            EXPECT_EQ(FolderLock(folder.path()).state(), State::HeldElsewhere);
            EXPECT_TRUE(automation::FolderLockHeld(folder.path()));
        }
        EXPECT_EQ(FolderLock(folder.path()).state(), State::Taken) << "released with its holder";
        EXPECT_FALSE(automation::FolderLockHeld(folder.path()));
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList())
            << "no lock file";
        ::chmod(path.constData(), 0700);
    }
    const FolderLock missing(QStringLiteral("/nonexistent/veldrin"));
    EXPECT_EQ(missing.state(), State::Failed) << "a folder that is not there is held by no one";
}

// A process started by the server (a browser, the updater) may outlive it; the
// folder must be free once the server has ended.
TEST(FolderLock, AProcessStartedByTheHolderDoesNotKeepIt)
{
    QTemporaryDir folder;
    pid_t child = -1;
    {
        const FolderLock lock(folder.path());
        ASSERT_EQ(lock.state(), State::Taken);
        // Returns once the child runs its program: a fork not yet past exec would still
        // hold every descriptor.
        char program[] = "sleep";
        char seconds[] = "30";
        char* arguments[] = {program, seconds, nullptr};
        ASSERT_EQ(::posix_spawnp(&child, program, nullptr, nullptr, arguments, environ), 0);
    }
    EXPECT_EQ(FolderLock(folder.path()).state(), State::Taken);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

} // namespace
