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

// A backup archive read into memory: the library entry and, when there, the web-links
// database, named by their base names.
struct RestoreContent {
    zipfile::ZipEntry library;
    std::optional<zipfile::ZipEntry> urlDb;
};

// Reads an archive that the plan accepts, refusing one that expands past cap bytes in
// all; nullopt with the reason in refusal otherwise.
std::optional<RestoreContent> ReadRestoreArchive(const QString& path, qsizetype cap, QString& refusal);

// The name of an archive or work copy made from a library file: its name up to the
// first dot ("My.Stock.mdb" gives "My").
QString LibraryBaseName(const QString& libraryPath);
