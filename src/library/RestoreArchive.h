#pragma once

#include "platform/zip/ZipArchive.h"

#include <QString>
#include <QStringList>

#include <optional>

// What a library backup archive (.VDB) may hold, decided on its entry names alone: one
// library (a name ending ".mdb") and at most one web-links database ("Urldb.mdb"),
// each taken by its base name only. Anything else refuses the whole archive, so that
// nothing from it is written.
struct RestorePlan {
    QString libraryEntry; // the entry names as stored; empty when refused
    QString urlDbEntry;   // empty when the archive holds none
    QString refusal;      // why the archive is refused; empty when it is not

    bool accepted() const { return refusal.isEmpty(); }
};

RestorePlan PlanRestore(const QStringList& entryNames);

// The file name an entry is restored under: its base name.
QString RestoredFileName(const QString& entryName);

// The plan of the archive at path, read from its entry names alone (nothing inflated);
// nullopt with the reason in refusal for an archive that cannot be read or is refused.
std::optional<RestorePlan> PlanRestoreArchive(const QString& path, QString& refusal);

// Inflates one planned entry into a new file at destination, a piece at a time, refusing
// it as soon as it passes cap bytes; False with the reason in refusal, and nothing left
// at destination then.
bool StageRestoreEntry(const QString& path, const QString& entryName, const QString& destination, qsizetype cap,
                       QString& refusal);

// The name of an archive or work copy made from a library file: its name up to the
// first dot ("My.Stock.mdb" gives "My").
QString LibraryBaseName(const QString& libraryPath);
