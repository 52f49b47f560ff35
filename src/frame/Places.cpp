/*
 * Finds the program's folders and the files in them: an environment variable wins when it holds
 * something, the folder of the running executable serves otherwise. Nothing is cached, so each
 * call reads the environment again. File lookup and work folders both start from ProgramFolder(),
 * so they agree while VELDRIN_HOME stays unchanged.
 */
#include "Places.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QString folderFromEnv(const char* name)
{
    const QString value = qEnvironmentVariable(name);
    if (value.isEmpty())
        return {};
    return QDir::cleanPath(value);
}

QString executableFolder()
{
    // applicationDirPath() needs the application object. Before it exists the /proc link is
    // resolved and its last part cut off: /opt/v/bin/vd gives /opt/v/bin.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
}

} // namespace

QString ProgramFolder()
{
    const QString fromEnv = folderFromEnv("VELDRIN_HOME");
    return fromEnv.isEmpty() ? executableFolder() : fromEnv;
}

QString InstalledFolder()
{
    return executableFolder();
}

QString SystemFolder()
{
    const QString fromEnv = folderFromEnv("VELDRIN_SYSDIR");
    return fromEnv.isEmpty() ? ProgramFolder() : fromEnv;
}

QString ProgramFile(const QString& name)
{
    const QDir folder(ProgramFolder());
    if (folder.exists(name))
        return folder.filePath(name);
    // With no exact match, VD.INI on disk answers a request for vd.ini. A name found in no
    // spelling still gives a path, which can serve to create the file.
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    }
    return folder.filePath(name);
}

QString WorkFolderTemplate(const QString& purpose)
{
    return QDir(ProgramFolder()).filePath(QLatin1Char('.') + purpose + QStringLiteral("-XXXXXX"));
}

int RemoveLeftWorkFolders()
{
    // The names start with a dot, so the listing needs the Hidden filter to see them.
    QDir folder(ProgramFolder());
    // A link of such a name is not ours: only real folders are removed, and the removal
    // does not follow links inside them.
    const QStringList left = folder.entryList(
        {QLatin1Char('.') + PackageWork + QStringLiteral("-*"), QLatin1Char('.') + RestoreWork + QStringLiteral("-*")},
        QDir::Dirs | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot | QDir::CaseSensitive);
    int removed = 0;
    // A folder that could not be removed completely is not counted.
    for (const QString& name : left)
        removed += QDir(folder.filePath(name)).removeRecursively() ? 1 : 0;
    return removed;
}
