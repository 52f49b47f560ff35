/*
 * Tests the path helpers: joining and splitting at separators, existence checks, a recursive file
 * search, the system folder and a read with an upper limit. The text helpers are driven by tables
 * and touch no disk; the others work on real files in a temporary home. Both slash and backslash
 * count as separators for joining and splitting.
 */
#include "frame/PathProcedures.h"

#include "TempHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <string>

namespace {

// A failed ASSERT in here leaves only this helper, not the calling test, which would go on without
// the file.
void makeFile(const QString& path)
{
    QDir().mkpath(path.section('/', 0, -2));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

TEST(PathProcedures, AddBackslash)
{
    struct Case {
        const char* path;
        const char* expected;
    };
    // A slash is added unless the path already ends in either kind of separator. The empty path
    // becomes "/".
    const Case cases[] = {
        {"", "/"}, {"/data", "/data/"}, {"/data/", "/data/"}, {"C:\\data\\", "C:\\data\\"}, {"rel", "rel/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AddBackslash(c.path).toStdString(), c.expected) << c.path;
}

TEST(PathProcedures, SplitPathAtTheLastSeparatorOfEitherKind)
{
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
    };
    // The cut lies behind whichever separator comes last: "/a\b/c" is cut at the slash, "/a/b\c"
    // at the backslash.
    const Case cases[] = {
        {"/data/ibm.trs", "/data/", "ibm.trs"},
        {"C:\\vd\\IBM.TRS", "C:\\vd\\", "IBM.TRS"},
        {"/a\\b/c", "/a\\b/", "c"},
        {"/a/b\\c", "/a/b\\", "c"},
        {"ibm.trs", "", "ibm.trs"},
        {"/data/", "/data/", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        // Starting from "old" shows that both outputs are overwritten even when the result is
        // empty.
        QString folder = "old";
        QString name = "old";
        SplitPath(c.path, folder, name);
        EXPECT_EQ(folder.toStdString(), c.folder) << c.path;
        EXPECT_EQ(name.toStdString(), c.name) << c.path;
    }

    QString path = "/data/ibm.trs";
    QString name;
    // Input and folder output are the same variable, so the name has to come from the text as it
    // was before the folder replaced it.
    SplitPath(path, path, name); // the folder replaces the caller's path
    EXPECT_EQ(path, "/data/");
    EXPECT_EQ(name, "ibm.trs");
}

TEST(PathProcedures, FileAndFolderExistence)
{
    TempHome home;
    const QString file = home.file("vd.ini");
    makeFile(file);
    const QString current = QDir::currentPath();

    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FileExists(home.path()));
    EXPECT_FALSE(FileExists(home.file("missing.ini")));
    EXPECT_FALSE(FileExists(""));

    EXPECT_TRUE(FolderExists(home.path()));
    EXPECT_TRUE(FolderExists(home.path() + "/"));
    EXPECT_FALSE(FolderExists(file));
    EXPECT_FALSE(FolderExists(home.file("missing")));
    EXPECT_FALSE(FolderExists(""));
    // Looking for a folder must not move the process into it.
    EXPECT_EQ(QDir::currentPath(), current);
}

TEST(PathProcedures, FindFileUnderSearchesFilesBeforeSubfoldersDepthFirst)
{
    TempHome home;
    const QString root = home.file("files");
    makeFile(root + "/b/ibm.trs");
    makeFile(root + "/a/deep/IBM.TRS");
    makeFile(root + "/.hidden/ge.trs");
    makeFile(root + "/c/other.trs");

    // Subfolders are taken by name and each is searched to its bottom, so the deeper match under a
    // wins over the nearer one under b, although b was created first.
    EXPECT_EQ(FindFileUnder("Ibm.Trs", root), root + "/a/deep/IBM.TRS");
    // A closing slash on the start folder does not appear twice in the result.
    EXPECT_EQ(FindFileUnder("other.trs", root + "/"), root + "/c/other.trs");
    EXPECT_EQ(FindFileUnder("ge.trs", root), ""); // folders starting with "." are skipped
    EXPECT_EQ(FindFileUnder("deep", root), "");   // folders are no match
    EXPECT_EQ(FindFileUnder("ibm.trs", home.file("missing")), "");

    // Created only now, because a file in the start folder wins over the subfolders and would have
    // hidden the result checked above.
    makeFile(root + "/ibm.trs");
    EXPECT_EQ(FindFileUnder("ibm.trs", root), root + "/ibm.trs");
}

TEST(PathProcedures, SystemFolderAndItemIdList)
{
    TempHome home;
    EXPECT_EQ(GetSystemFolder(), home.path() + "/");
    qputenv("VELDRIN_SYSDIR", home.file("sys").toUtf8());
    // The variable's folder gets its closing slash without having been created.
    EXPECT_EQ(GetSystemFolder(), home.file("sys") + "/");

    EXPECT_EQ(PathFromItemIdList("/home/user/data"), "/home/user/data");
    EXPECT_EQ(PathFromItemIdList(""), "");
}

} // namespace

// What is read counts: a link to an endless device states no size at all.
TEST(PathProcedures, ReadAtMostRefusesWhatReadsPastTheLimit)
{
    TempHome home;
    const QString small = home.file(QStringLiteral("small.txt"));
    {
        QFile file(small);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(100, 'a'));
    }
    const QString endless = home.file(QStringLiteral("endless.txt"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), endless));
    // The limit is inclusive: 100 bytes pass with 100 and are refused with 99. For the endless
    // device the read has to stop by itself shortly past 1 << 20 bytes, or the test would never
    // finish.
    const struct {
        QString path;
        qint64 limit;
        bool read;
    } cases[] = {{small, 100, true}, {small, 99, false}, {small, 0, false}, {endless, 1 << 20, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString() + " " + std::to_string(c.limit));
        QFile file(c.path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const std::optional<QByteArray> bytes = ReadAtMost(file, c.limit);
        EXPECT_EQ(bytes.has_value(), c.read);
        if (bytes) {
            EXPECT_EQ(bytes->size(), 100);
        }
    }
}
