// The file search over a temporary tree: its order, its stops, and the folders it
// never enters (links, loops, dotted names, other file systems).

#include "frame/FileFinder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace {

// Receives the matches of a search, writes each down as a full path and then lets the test step in
// through onMatch, for example to stop the search or to start another one in the middle of it.
class Collector : public clsFindReceiver {
public:
    void nextMatch(const QString& fileName, const QString& folder, bool& continueSearch) override
    {
        // Plain joining gives a valid path because the folder arrives with its closing slash.
        found << folder + fileName;
        // Calling an empty std::function throws, and tests that only collect leave it unset.
        if (onMatch)
            onMatch(continueSearch);
    }

    QStringList found;
    std::function<void(bool&)> onMatch;
};

class FileFinder : public ::testing::Test {
protected:
    FileFinder()
    {
        for (const char* file : {"top/IBM.trs", "top/ibm2.TRS", "top/note.txt", "top/b/deep/IBM3.TRS",
                                 "top/a.b/IBM4.trs", "top/.hidden/IBM5.TRS", "top/C/IBM6.TRS"})
            make(QString::fromLatin1(file));
        // A link to a folder above it, and one to a folder beside it: neither is entered.
        EXPECT_TRUE(QFile::link(path("top"), path("top/b/loop")));
        EXPECT_TRUE(QFile::link(path("top/C"), path("top/linked")));
    }

    QString path(const char* relative) const { return dir.filePath(QString::fromLatin1(relative)); }
    // Creates the missing parent folders first, since opening a file for writing does not. The
    // file stays empty because the search looks at names only.
    void make(const QString& relative) const
    {
        const QString full = dir.filePath(relative);
        QDir().mkpath(QFileInfo(full).path());
        QFile file(full);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Takes the temporary folder off each path, as its name differs from run to run.
    QStringList relative(const QStringList& paths) const
    {
        QStringList out;
        for (const QString& p : paths)
            out << QDir(dir.path()).relativeFilePath(p);
        return out;
    }

    QTemporaryDir dir;
};

TEST_F(FileFinder, ReportsAFoldersFilesBeforeItsSubfoldersAndNeverFollowsLinks)
{
    clsFileFinder finder;
    finder.setFileNameToSearchFor(QStringLiteral("ibm*.trs"));
    finder.setInitialSearchPath(path("top"));
    Collector collector;
    const QString last = finder.findall(&collector);
    // Case is ignored in the pattern, so ibm*.trs finds ibm2.TRS, and also in the order of the
    // subfolders: a.b, b, C. A plain character order would put C first.
    EXPECT_EQ(relative(collector.found),
              (QStringList{"top/IBM.trs", "top/ibm2.TRS", "top/a.b/IBM4.trs", "top/b/deep/IBM3.TRS", "top/C/IBM6.TRS"}))
        << "a dotted folder is searched, a folder beginning with a dot and the links are not";
    // The search returns the full path of its last match, the same text the receiver got.
    EXPECT_EQ(last, collector.found.last());

    clsFileFinder first;
    first.setFileNameToSearchFor(QStringLiteral("*.TRS"));
    first.setInitialSearchPath(path("top/b"));
    // The start folder has no files of its own, so the first match comes from the level below; the
    // link inside it leads back to the top and is passed over.
    EXPECT_EQ(relative({first.findFirst()}), QStringList{"top/b/deep/IBM3.TRS"});
    clsFileFinder none;
    none.setFileNameToSearchFor(QStringLiteral("*.VDX"));
    none.setInitialSearchPath(path("top"));
    EXPECT_EQ(none.findFirst(), QString());
    EXPECT_EQ(none.findall(nullptr), QString());
}

TEST_F(FileFinder, TheReceiverOrCancelStopsTheSearchAndASecondSearchMustWait)
{
    clsFileFinder finder;
    finder.setFileNameToSearchFor(QStringLiteral("*.trs"));
    finder.setInitialSearchPath(path("top"));
    Collector stopping;
    // Clearing the flag at the second match ends the search there, although five files in reach of
    // it fit the pattern.
    stopping.onMatch = [&](bool& go) {
        if (stopping.found.size() == 2)
            go = false;
    };
    finder.findall(&stopping);
    EXPECT_EQ(stopping.found.size(), 2);

    Collector cancelling;
    // This runs in the middle of the outer search. The searching state is shared by all finders,
    // so the second one sees it and gives up at once with an empty result and no call to its
    // receiver.
    cancelling.onMatch = [&](bool&) {
        EXPECT_TRUE(clsFileFinder::searching());
        clsFileFinder second;
        second.setFileNameToSearchFor(QStringLiteral("*.trs"));
        second.setInitialSearchPath(path("top"));
        Collector inner;
        EXPECT_EQ(second.findall(&inner), QString());
        EXPECT_TRUE(inner.found.isEmpty()) << "not twice at once";
        // Cancel works on the finder and leaves the receiver's flag alone; the search still ends
        // after this first match.
        finder.Cancel();
    };
    finder.findall(&cancelling);
    EXPECT_EQ(cancelling.found.size(), 1);
    // A cancelled search must clear the shared state as well, or no later search could start.
    EXPECT_FALSE(clsFileFinder::searching());
}

TEST(FileFinderNames, TextsAreCutAtTheirFirstNul)
{
    QString text = QStringLiteral("IBM.TRS") + QChar(0) + QStringLiteral("junk");
    EXPECT_EQ(clsFileFinder::strWithoutNull(text), QStringLiteral("IBM.TRS"));
    // The argument itself is shortened too, not only the returned text.
    EXPECT_EQ(text, QStringLiteral("IBM.TRS"));
}

} // namespace

#include "frame/Drives.h"

namespace {

TEST(Drives, OnlyRemovableFixedAndNetworkVolumesAreOfferedForASearch)
{
    struct Case {
        Volume volume;
        DriveType type;
    };
    // The kind of file system or device counts before the place of the mount: the iso9660 volume
    // lies under /media like the vfat stick, yet it is a CD drive and not a removable one. An
    // empty root is reported as such even with an ordinary ext4 file system.
    const std::vector<Case> cases{
        {{"/", "ext4", "/dev/sda1"}, DriveFixed},
        {{"/media/ann/STICK", "vfat", "/dev/sdb1"}, DriveRemovable},
        {{"/run/media/ann/DISK", "exfat", "/dev/sdc1"}, DriveRemovable},
        {{"/mnt/share", "cifs", "//server/share"}, DriveRemote},
        {{"/net/home", "nfs4", "server:/home"}, DriveRemote},
        {{"/media/cdrom", "iso9660", "/dev/sr0"}, DriveCDRom},
        {{"/tmp", "tmpfs", "tmpfs"}, DriveRamDisk},
        {{"/proc", "proc", "proc"}, DriveUnknown},
        {{"/sys/fs/cgroup", "cgroup2", "cgroup2"}, DriveUnknown},
        {{"", "ext4", "/dev/sda2"}, DriveNoRootDir},
    };
    std::vector<Volume> volumes;
    for (const Case& c : cases) {
        EXPECT_EQ(DriveTypeOf(c.volume), c.type) << c.volume.root.toStdString();
        volumes.push_back(c.volume);
    }
    // Of the ten volumes, five remain in their given order; the CD, the RAM disk, the two unknown
    // ones and the one without a root are left out.
    const QStringList entries = SearchableDriveEntries(volumes);
    EXPECT_EQ(entries, (QStringList{"/: -Fixed", "/media/ann/STICK: -Removable", "/run/media/ann/DISK: -Removable",
                                    "/mnt/share: -Network", "/net/home: -Network"}));
    // Undoes the entry format by cutting off the ": -Removable" behind the root.
    EXPECT_EQ(RootOfDriveEntry(entries.at(1)), QStringLiteral("/media/ann/STICK"));
}

} // namespace
