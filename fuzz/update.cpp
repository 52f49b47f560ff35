// The update description's reader and the rules that turn its names into file names,
// on any bytes: whatever a description says, no name it yields may leave its folder.

#include "online/UpdateDescription.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

bool staysInFolder(const QString& name)
{
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && name != QStringLiteral("..") &&
           name != QStringLiteral(".");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const UpdateDescription description = UpdateDescription::read(input);
    for (const QString* value : {&description.updateAvailable, &description.patchLocation, &description.backupFiles,
                                 &description.releaseNotes})
        require(!value->isEmpty() && value->size() <= 126);
    if (IsBareFileName(description.patchLocation))
        require(staysInFolder(description.patchLocation));
    QString refused;
    if (const std::optional<QStringList> entries = BackupEntries(description.backupFiles, &refused)) {
        for (const QString& entry : *entries)
            require(staysInFolder(entry) && entry == entry.trimmed());
    } else {
        require(!IsBareFileName(refused));
    }
    return 0;
}
