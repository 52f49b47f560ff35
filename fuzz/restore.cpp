// The choice of what a backup archive restores, on any bytes: read as an archive's
// listing when they are one, else as entry names one a line. An accepted plan names
// files by plain base names only.

#include "library/RestoreArchive.h"
#include "platform/zip/ZipReading.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

namespace {

bool plainLibraryName(const QString& name, const QString& suffix)
{
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && !name.startsWith(u'.') &&
           name.endsWith(suffix, Qt::CaseInsensitive);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<QStringList> listed = zipfile::ListEntries(bytes);
    const QStringList names = listed ? *listed : QString::fromUtf8(bytes).split(u'\n');
    const RestorePlan plan = PlanRestore(names);
    if (!plan.accepted())
        return 0;
    if (!plainLibraryName(RestoredFileName(plan.libraryEntry), QStringLiteral(".mdb")))
        std::abort();
    if (!plan.urlDbEntry.isEmpty() &&
        RestoredFileName(plan.urlDbEntry).compare(QStringLiteral("Urldb.mdb"), Qt::CaseInsensitive) != 0)
        std::abort();
    return 0;
}
