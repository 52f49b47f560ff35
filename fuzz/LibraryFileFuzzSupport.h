#pragma once

// What the database-file fuzz targets share: a program folder of their own on a memory
// file system, services that answer as a user who gives up would (one file chosen at
// most, default buttons, quit), the input written under the file's name there, and the
// invariants: a refused file is left as it came, an opened library passes the engine's
// integrity and foreign-key checks.

#include "FakeLibraryWindows.h"
#include "FakeMessageService.h"
#include "PrinterDialogs.h"

#include "frame/clsEventMgr.h"
#include "library/LibraryChecks.h"
#include "platform/db/Database.h"
#include "platform/runtime/Error.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

inline void require(bool condition)
{
    if (!condition)
        std::abort();
}

class GivingUpUser {
public:
    GivingUpUser() { setEventMgr(&m_bus); }

    FakeMessageService messages; // what the program told, cleared for each input
    PrinterDialogs dialogs; // the open dialog gives the file scripted for it once, then is cancelled

private:
    clsEventMgr m_bus;
    // Quits the open-or-new window, and ends no program.
    FakeLibraryWindows m_windows;
};

inline GivingUpUser& fuzzUser()
{
    static GivingUpUser user;
    return user;
}

// The program folder, set up once for the run, in memory where the machine has one
// (every input is written, synced and read back there); the engine's temporary files too.
inline QDir& fuzzHome()
{
    static QTemporaryDir folder(QDir(QStringLiteral("/dev/shm")).exists()
                                    ? QStringLiteral("/dev/shm/veldrin-fuzz-XXXXXX")
                                    : QDir::tempPath() + QStringLiteral("/veldrin-fuzz-XXXXXX"));
    static QDir home = [] {
        require(folder.isValid());
        qputenv("VELDRIN_HOME", folder.path().toLocal8Bit());
        qputenv("VELDRIN_SYSDIR", folder.path().toLocal8Bit());
        qputenv("SQLITE_TMPDIR", folder.path().toLocal8Bit());
        fuzzUser();
        return QDir(folder.path());
    }();
    return home;
}

// Writes the input as the named file in the program folder (removing what the last run
// left beside it); its path.
inline QString placeInput(const QString& name, const std::uint8_t* data, std::size_t size)
{
    QDir& home = fuzzHome();
    for (const QString& left : home.entryList(QDir::Files))
        if (left != QLatin1String("vd.ini"))
            home.remove(left);
    fuzzUser().messages.clear();
    fuzzUser().dialogs.openAnswers.clear();
    const QString path = home.filePath(name);
    QFile file(path);
    require(file.open(QIODevice::WriteOnly));
    require(file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) == static_cast<qint64>(size));
    return path;
}

inline QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A damaged file is repaired in place before it is refused, as the user is told.
inline bool repairWasTried()
{
    for (const MessageRequest& message : fuzzUser().messages.calls())
        if (message.text.contains(QLatin1String("attempt to repair")))
            return true;
    return false;
}

// The engine's integrity and foreign-key checks find nothing; a check that cannot run
// counts as a fault.
inline bool passesEngineChecks(db::Database& database)
{
    try {
        return LibraryIntegrityFault(database).isEmpty();
    } catch (const rt::Error&) {
        return false;
    }
}

// Schema objects that would run when the file is read or written, listed without the
// program's own check: views and virtual tables as the engine classifies them, and
// every schema row typed as a trigger or a view in any case.
inline QStringList schemaObjectsThatRun(db::Database& database)
{
    QStringList names;
    db::Snapshot rows = database.openQuery(QStringLiteral(
        "SELECT name FROM pragma_table_list WHERE schema = 'main' AND type IN ('view', 'virtual') "
        "UNION ALL SELECT name FROM sqlite_master WHERE lower(type) IN ('trigger', 'view')"));
    for (; !rows.eof(); rows.moveNext())
        names << rows.field(0).toString();
    return names;
}
