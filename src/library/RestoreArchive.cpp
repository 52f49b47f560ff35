/*
 * Judges an archive by its entry names, picks the entry that fills each role, and leaves reading
 * and extraction to the zip layer. Checks run on a copy of the name with forward slashes, while
 * the plan keeps each name as stored, because that is the name handed back for extraction. One
 * refused entry discards the whole plan, including roles already filled.
 */
#include "RestoreArchive.h"

#include <QFileInfo>

namespace {

const QString UrlDbName = QStringLiteral("URLDB.MDB");

QString flattened(const QString& name)
{
    QString flat = name;
    flat.replace(u'\\', u'/');
    return flat;
}

// Expects a flattened name: "a\..\b" arrives as "a/../b" and is caught, as are "/x" and "C:x".
// Only a whole part equal to ".." counts, so "a..b/c.mdb" passes.
bool leavesFolder(const QString& flat)
{
    if (flat.startsWith(u'/') || (flat.size() > 1 && flat.at(1) == u':'))
        return true;
    return flat.split(u'/').contains(QStringLiteral(".."));
}

bool isFolder(const QString& flat)
{
    return flat.endsWith(u'/');
}

bool hasControlCharacter(const QString& name)
{
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    }
    return false;
}

// Why an entry cannot be part of a restore; empty when it may be.
QString entryRefusal(const QString& entryName, const QString& base)
{
    if (leavesFolder(flattened(entryName)))
        return QStringLiteral("An entry leaves the folder: ") + entryName;
    if (base.isEmpty() || base.startsWith(u'.') || hasControlCharacter(base))
        return QStringLiteral("An entry has no usable name: ") + entryName;
    if (!base.endsWith(QStringLiteral(".mdb"), Qt::CaseInsensitive))
        return QStringLiteral("The archive holds a file that is no library: ") + base;
    return {};
}

} // namespace

QString RestoredFileName(const QString& entryName)
{
    return flattened(entryName).section(u'/', -1);
}

RestorePlan PlanRestore(const QStringList& entryNames)
{
    RestorePlan plan;
    for (const QString& name : entryNames) {
        // A plain folder entry holds no file and is skipped; one that leaves the folder falls
        // through, so that entryRefusal refuses the archive.
        if (isFolder(flattened(name)) && !leavesFolder(flattened(name)))
            continue;
        const QString base = RestoredFileName(name);
        const QString refusal = entryRefusal(name, base);
        if (!refusal.isEmpty())
            return {{}, {}, refusal};
        const bool urlDb = base.toUpper() == UrlDbName;
        // One reference serves both roles, so a second entry for either is refused: "a/One.mdb"
        // and "b/Two.mdb" compete for the library slot.
        QString& slot = urlDb ? plan.urlDbEntry : plan.libraryEntry;
        if (!slot.isEmpty())
            return {{}, {}, urlDb ? QStringLiteral("The archive holds more than one web-links database.")
                                  : QStringLiteral("The archive holds more than one library.")};
        slot = name;
    }
    if (plan.libraryEntry.isEmpty())
        return {{}, {}, QStringLiteral("The archive holds no library.")};
    return plan;
}

std::optional<RestorePlan> PlanRestoreArchive(const QString& path, QString& refusal)
{
    const std::optional<QStringList> names = zipfile::EntryNames(path, refusal);
    if (!names)
        return std::nullopt;
    RestorePlan plan = PlanRestore(*names);
    if (!plan.accepted()) {
        refusal = plan.refusal;
        return std::nullopt;
    }
    return plan;
}

bool StageRestoreEntry(const QString& path, const QString& entryName, const QString& destination, qsizetype cap,
                       QString& refusal)
{
    return zipfile::ExtractEntry(path, entryName, destination, cap, refusal);
}

QString LibraryBaseName(const QString& libraryPath)
{
    return QFileInfo(libraryPath).fileName().section(u'.', 0, 0);
}
