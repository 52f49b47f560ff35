#include "SocketName.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace automation {

namespace {

QString normalisedFolder(const QString& folder)
{
    const QFileInfo info(folder);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

} // namespace

QString SocketName(const QString& programFolder)
{
    // Qt creates the runtime folder with mode 0700 and refuses one owned by another user.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return {};
    const QByteArray digest =
        QCryptographicHash::hash(normalisedFolder(programFolder).toUtf8(), QCryptographicHash::Sha256).toHex();
    // The digest keeps the path well inside the 108 bytes a socket address allows.
    return runtime + QStringLiteral("/veldrin5-%1-%2").arg(::geteuid()).arg(QString::fromLatin1(digest.left(16)));
}

} // namespace automation
