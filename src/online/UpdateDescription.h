#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// The update service's description of one installed version, and the rules by which
// the program takes it. The description is outside input: its names become file names
// only when they cannot leave the program's folders.

// "Veldrin5Test" when winsyscf.ini of the folder says [Test5] UseTest "TRUE" (any case),
// else "Veldrin5".
QString UpdateChannel(const QString& systemFolder);

// "<service>/webservices/updates/<channel lower-cased>/<file>"; the service is
// "http://host[:port]" or a host setting that names its scheme.
QString UpdateFileURL(const QString& service, const QString& channel, const QString& fileName);

// An answer that is no description: empty, or holding "ERROR" or "THE PAGE CANNOT BE
// FOUND" anywhere, whatever the case.
bool IsRejectedAnswer(const QString& answer);

struct UpdateDescription {
    // Each read as the settings are ("Empty" for a missing key or an empty value, at
    // most 126 characters).
    QString updateAvailable;
    QString patchLocation;
    QString backupFiles;
    QString releaseNotes;

    static UpdateDescription read(const QByteArray& text);
    // The first character of [Product] UpdateAvailable is "1".
    bool offersUpdate() const;
};

// A name that stands for one file in one folder: no folder part, no "." or "..", no
// control characters.
bool IsBareFileName(const QString& name);

// The names of [Recovery] backupfiles, trimmed and split at ",", each trimmed; every
// one must resolve to a file directly inside the program folder. None when any does
// not; refused then names the first such entry.
std::optional<QStringList> BackupEntries(const QString& backupFiles, QString* refused = nullptr);

// "Backup/<month><day><year>/<hour><minute>" under the program folder, the numbers
// without leading zeros.
QString BackupFolderName(const QDateTime& moment);
