#include "ResToPicture.h"

#include "platform/runtime/Error.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

namespace {

constexpr int ResourceNotFound = 326;

// Listing the resource folders for every picture cost more than decoding it: the kinds,
// and the names of each kind, are listed once. Of names that differ only in case the
// first one listed counts. A name that is missing (or gone) lists them again, since
// libraries register their resources only as they are first used.
class ResourceIndex {
public:
    QString find(const QString& kind, const QString& name)
    {
        const QMutexLocker lock(&m_guard);
        QString path = lookUp(kind, name);
        if (path.isEmpty() || !QFile::exists(path)) {
            m_kinds.clear();
            m_names.clear();
            path = lookUp(kind, name);
        }
        return path;
    }

private:
    QString lookUp(const QString& kind, const QString& name)
    {
        if (m_kinds.isEmpty())
            m_kinds = firstListed(QStringLiteral(":/"), QDir::Dirs);
        const QString folder = m_kinds.value(kind.toCaseFolded());
        if (folder.isEmpty())
            return {};
        auto names = m_names.find(folder);
        if (names == m_names.end())
            names = m_names.insert(folder, firstListed(folder, QDir::Files));
        return names->value(name.toCaseFolded());
    }

    // Folders by their name, files by their name without the extension.
    static QHash<QString, QString> firstListed(const QString& folder, QDir::Filters kind)
    {
        QHash<QString, QString> entries;
        QDirIterator listing(folder, kind | QDir::NoDotAndDotDot);
        while (listing.hasNext()) {
            const QFileInfo entry(listing.next());
            const QString entryName = kind == QDir::Dirs ? entry.fileName() : entry.completeBaseName();
            const QString folded = entryName.toCaseFolded();
            if (!entries.contains(folded))
                entries.insert(folded, entry.filePath());
        }
        return entries;
    }

    QMutex m_guard;
    QHash<QString, QString> m_kinds;                 // folded kind -> its folder
    QHash<QString, QHash<QString, QString>> m_names; // folder -> folded name -> path
};

} // namespace

QString FindPictureResource(const QString& kind, const QString& name)
{
    static ResourceIndex index;
    const QString path = index.find(kind, name);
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
