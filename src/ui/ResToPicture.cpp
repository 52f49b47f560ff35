#include "ResToPicture.h"

#include "platform/runtime/Error.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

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

QImage ResDataToPicture(const QString& kind, const QString& name)
{
    QFile resource(FindPictureResource(kind, name));
    if (!resource.open(QIODevice::ReadOnly))
        return {};
    return QImage::fromData(resource.readAll());
}
