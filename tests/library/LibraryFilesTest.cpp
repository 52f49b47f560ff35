/*
 * Checks CompactLibraryInto by itself, without a manager, on files in a temporary folder. One test
 * lets the copy replace an existing target; the other makes the copy fail and expects the target's
 * bytes unchanged. Both list the folder afterwards, so a work file left behind fails them.
 */
#include "LibMgrTestSupport.h"
#include "QtPrinters.h"

#include "library/LibraryFiles.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Hidden files are included, so a work file with a hidden name would show up too.
QStringList filesIn(const QTemporaryDir& folder)
{
    return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

TEST(CompactLibraryInto, ReplacesTheTargetWithACompleteCopy)
{
    QTemporaryDir folder;
    const QString source = folder.filePath(QStringLiteral("source.mdb"));
    const QString target = folder.filePath(QStringLiteral("target.mdb"));
    MakeLibrary(source, QStringLiteral("Source"));
    MakeLibrary(target, QStringLiteral("Target"));
    // The source is handed over as an open database, not as a path.
    std::unique_ptr<db::Database> library = db::Database::open(source);

    CompactLibraryInto(*library, target);

    EXPECT_EQ(MarkerOfFile(target), QStringLiteral("Source"));
    EXPECT_EQ(MarkerOf(*library), QStringLiteral("Source")) << "the source stays open and as it was";
    EXPECT_EQ(filesIn(folder), (QStringList{QStringLiteral("source.mdb"), QStringLiteral("target.mdb")}));
}

TEST(CompactLibraryInto, AFailedCopyLeavesTheTargetAsItWas)
{
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("target.mdb"));
    MakeLibrary(target, QStringLiteral("Target"));
    // Taken before the attempt, as the comparison covers the whole file and not just its marker.
    const QByteArray before = FileBytes(target);
    MakeLibrary(folder.filePath(QStringLiteral("source.mdb")), QStringLiteral("Source"));
    std::unique_ptr<db::Database> library = db::Database::open(folder.filePath(QStringLiteral("source.mdb")));
    library->beginTrans(); // SQLite copies no database inside a transaction

    EXPECT_THROW(CompactLibraryInto(*library, target), rt::Error);

    EXPECT_EQ(FileBytes(target), before);
    EXPECT_EQ(filesIn(folder), (QStringList{QStringLiteral("source.mdb"), QStringLiteral("target.mdb")}))
        << "no copy left behind";
}

} // namespace
