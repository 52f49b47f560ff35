/*
 * Checks the two things both ends of the link depend on: a socket name derived from the program
 * folder, and the identity of the user at the other end. The name must be the same for each
 * spelling of a folder, differ between folders and lie where other users cannot enter. The peer's
 * user is read from the socket and then compared with the allowed one.
 */
#include "platform/automation/PeerCredentials.h"
#include "platform/automation/SocketName.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

namespace {

TEST(SocketName, OneNamePerProgramFolderWhateverItsSpelling)
{
    QTemporaryDir first;
    QTemporaryDir second;
    const QString name = automation::SocketName(first.path());
    ASSERT_FALSE(name.isEmpty());
    EXPECT_EQ(automation::SocketName(first.path() + QStringLiteral("/")), name);
    // The folder "sub" is never created, so the spelling has to be reduced without each part
    // existing on disk.
    EXPECT_EQ(automation::SocketName(first.path() + QStringLiteral("/./sub/..")), name);
    EXPECT_NE(automation::SocketName(second.path()), name);
    EXPECT_LT(name.toUtf8().size(), 100) << "a socket address holds at most 108 bytes";
    EXPECT_TRUE(name.contains(QString::number(::geteuid())));
}

TEST(SocketName, LiesInAFolderOnlyTheUserCanEnter)
{
    QTemporaryDir folder;
    const QFileInfo runtime(QFileInfo(automation::SocketName(folder.path())).absolutePath());
    EXPECT_EQ(runtime.ownerId(), ::geteuid());
    // Masks out the owner's bits and expects nothing left: mode 0700 passes, 0750 does not.
    EXPECT_EQ(runtime.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                       | QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());
}

TEST(PeerCredentials, OnlyThePeerOfTheAllowedUserPasses)
{
    const uid_t me = ::geteuid();
    EXPECT_TRUE(automation::PeerAllowed(me, me));
    EXPECT_FALSE(automation::PeerAllowed(me + 1, me));
    EXPECT_FALSE(automation::PeerAllowed(uid_t{0}, uid_t{1000})) << "not even the superuser";
    EXPECT_FALSE(automation::PeerAllowed(std::nullopt, me)) << "an unknown peer is refused";
}

TEST(PeerCredentials, ReadsTheUserAtTheOtherEndOfALocalSocket)
{
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    // This process made both ends, so the peer is its own effective user.
    EXPECT_EQ(automation::PeerUser(ends[0]), std::optional<uid_t>(::geteuid()));
    ::close(ends[0]);
    ::close(ends[1]);
    EXPECT_FALSE(automation::PeerUser(-1).has_value());
    // The number may be reused by the next descriptor opened, so nothing may open one between the
    // close and this check.
    EXPECT_FALSE(automation::PeerUser(ends[0]).has_value()) << "a closed descriptor";
}

} // namespace
