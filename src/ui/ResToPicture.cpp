#include "ResToPicture.h"

#include "platform/runtime/Error.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

namespace {

constexpr int ResourceNotFound = 326;

QString findEntry(const QString& folder, const QString& name, QDir::Filters kind)
{
    QDirIterator entries(folder, kind | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        const QString entryName = kind == QDir::Dirs ? entry.fileName() : entry.completeBaseName();
        if (entryName.compare(name, Qt::CaseInsensitive) == 0)
            return entry.filePath();
    }
    return {};
}

} // namespace

QString FindPictureResource(const QString& kind, const QString& name)
{
    const QString folder = findEntry(QStringLiteral(":/"), kind, QDir::Dirs);
    const QString path = folder.isEmpty() ? QString() : findEntry(folder, name, QDir::Files);
    if (path.isEmpty())
        throw rt::Error(ResourceNotFound,
                        QStringLiteral("Resource with identifier '%1' not found").arg(name));
    return path;
}

// The built-in pictures never change, and windows ask for the same ones again and again:
// each is found and decoded once.
QImage ResDataToPicture(const QString& kind, const QString& name)
{
    static QMutex guard;
    static QHash<QString, QImage> decoded;
    const QString key = kind + QLatin1Char('/') + name;
    {
        const QMutexLocker lock(&guard);
        const auto found = decoded.constFind(key);
        if (found != decoded.cend())
            return *found;
    }
    QFile resource(FindPictureResource(kind, name));
    if (!resource.open(QIODevice::ReadOnly))
        return {};
    const QImage picture = QImage::fromData(resource.readAll());
    const QMutexLocker lock(&guard);
    decoded.insert(key, picture);
    return picture;
}
