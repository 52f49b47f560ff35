#pragma once

#include <QByteArray>
#include <QString>

struct sqlite3;

// What the kill test reads of a library file: its whole content as one digest, and
// the engine's own checks.

// Every definition and every row of every table (the counters' table too), in a
// stable order, as one hex digest: two libraries with the same digest hold the same.
QByteArray LibraryDigest(sqlite3* handle);

// The bytes of a file as one hex digest; empty when it cannot be read.
QByteArray FileDigest(const QString& path);

struct LibraryState {
    QString problem; // empty when the file opened and passed both checks
    QByteArray digest;
};

// Opens the file through the db layer (which rolls back a transaction a killed writer
// left), runs the integrity and foreign-key checks and takes the digest.
LibraryState CheckLibrary(const QString& path);

// A backup archive: it lists, and its library entry vd.mdb inflates (into work, a
// folder the caller empties) and passes CheckLibrary; the digest is that library's.
LibraryState CheckArchive(const QString& archive, const QString& work);

// A settings file: it must exist and hold at least one section.
LibraryState CheckSettingsFile(const QString& path);
