/*
 * Builds the address of an update description, sorts out error pages and reads the description's
 * ini values into plain strings. BackupEntries passes every listed name through IsBareFileName,
 * while read returns patchLocation unchecked, so a caller must apply that test before making a
 * path of it.
 */
#include "UpdateDescription.h"

#include "frame/Settings.h"

#include "platform/ini/IniDocument.h"

QString UpdateChannel(const QString& systemFolder)
{
    const QString useTest = GetIniSetting(QStringLiteral("Test5"), QStringLiteral("UseTest"),
                                          systemFolder + QStringLiteral("/winsyscf.ini"));
    return useTest.toUpper() == QStringLiteral("TRUE") ? QStringLiteral("Veldrin5Test") : QStringLiteral("Veldrin5");
}

QString UpdateFileURL(const QString& service, const QString& channel, const QString& fileName)
{
    return service + QStringLiteral("/webservices/updates/") + channel.toLower() + QLatin1Char('/') + fileName;
}

// The whole text is searched, so a description whose release notes contain the word "error" is
// refused as well.
bool IsRejectedAnswer(const QString& answer)
{
    const QString upper = answer.toUpper();
    return answer.isEmpty() || upper.contains(QStringLiteral("ERROR")) ||
           upper.contains(QStringLiteral("THE PAGE CANNOT BE FOUND"));
}

namespace {

QString settingOf(const ini::IniDocument& document, const QString& section, const QString& key)
{
    const std::optional<QString> value = document.value(section, key);
    return !value || value->isEmpty() ? IniEmpty : *value;
}

} // namespace

UpdateDescription UpdateDescription::read(const QByteArray& text)
{
    const ini::IniDocument document = ini::IniDocument::fromBytes(text);
    UpdateDescription description;
    description.updateAvailable = settingOf(document, QStringLiteral("Product"), QStringLiteral("UpdateAvailable"));
    description.patchLocation = settingOf(document, QStringLiteral("PatchFile"), QStringLiteral("PatchLocation"));
    description.backupFiles = settingOf(document, QStringLiteral("Recovery"), QStringLiteral("backupfiles"));
    description.releaseNotes = settingOf(document, QStringLiteral("VersionInfo"), QStringLiteral("ReleaseNotes"));
    return description;
}

// A missing key reads as "Empty" and so offers nothing, while "1" and "10" both count as an offer.
bool UpdateDescription::offersUpdate() const
{
    return updateAvailable.left(1).toUpper() == QStringLiteral("1");
}

bool IsBareFileName(const QString& name)
{
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
        return false;
    // Backslash and colon are refused on every platform, so "a\b" and "c:x" fail just as "a/b"
    // does.
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

// An empty piece is no bare name: "a.dll,,b.dll" or a trailing comma gives no list at all, and
// refused is then the empty text. A caller must therefore judge by the result, not by whether
// refused holds something.
std::optional<QStringList> BackupEntries(const QString& backupFiles, QString* refused)
{
    QStringList entries;
    for (const QString& entry : backupFiles.trimmed().split(QLatin1Char(','))) {
        const QString name = entry.trimmed();
        // The program folder holds its files directly: a name with a folder part could
        // leave it, so none is taken.
        if (!IsBareFileName(name)) {
            if (refused)
                *refused = name;
            return std::nullopt;
        }
        entries << name;
    }
    return entries;
}

// 5 March 2024 at 09:07 gives "Backup/352024/97". Two calls within the same minute give the same
// folder.
QString BackupFolderName(const QDateTime& moment)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    return QStringLiteral("Backup/%1%2%3/%4%5")
        .arg(date.month())
        .arg(date.day())
        .arg(date.year())
        .arg(time.hour())
        .arg(time.minute());
}
