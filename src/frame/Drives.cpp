/*
 * Sorts mounted volumes into drive kinds and builds the list of those a file search offers.
 * MountedVolumes takes a snapshot from Qt, DriveTypeOf judges each volume by its file system,
 * device and mount point, and SearchableDriveEntries writes the entries that RootOfDriveEntry
 * later takes apart.
 */
#include "Drives.h"

#include <QStorageInfo>

namespace {

// Shared by the code that writes entries and the code that splits them, so both must agree on it:
// "/home: -Fixed".
const QString KindSeparator = QStringLiteral(": -");

bool oneOf(const QByteArray& type, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        if (type == name)
            return true;
    }
    return false;
}

} // namespace

// The first match wins, so the order matters. Network and RAM file systems come before the device
// test, since a source such as "server:/share" or "tmpfs" does not start with "/dev/". Discs come
// before the mount point test, so one under /media is still a CD-ROM.
DriveType DriveTypeOf(const Volume& volume)
{
    const QByteArray& type = volume.fileSystemType;
    if (volume.root.isEmpty())
        return DriveNoRootDir;
    if (oneOf(type, {"nfs", "nfs4", "cifs", "smb3", "smbfs", "sshfs", "fuse.sshfs", "9p", "afs"}))
        return DriveRemote;
    if (oneOf(type, {"iso9660", "udf"}))
        return DriveCDRom;
    if (oneOf(type, {"tmpfs", "ramfs"}))
        return DriveRamDisk;
    if (!volume.device.startsWith("/dev/"))
        return DriveUnknown;
    if (volume.root.startsWith(QStringLiteral("/media/")) || volume.root.startsWith(QStringLiteral("/run/media/")))
        return DriveRemovable;
    return DriveFixed;
}

std::vector<Volume> MountedVolumes()
{
    std::vector<Volume> volumes;
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes())
        volumes.push_back({storage.rootPath(), storage.fileSystemType(), storage.device()});
    return volumes;
}

QStringList SearchableDriveEntries(const std::vector<Volume>& volumes)
{
    QStringList entries;
    for (const Volume& volume : volumes) {
        switch (DriveTypeOf(volume)) {
        case DriveRemovable:
            entries << volume.root + KindSeparator + QStringLiteral("Removable");
            break;
        case DriveFixed:
            entries << volume.root + KindSeparator + QStringLiteral("Fixed");
            break;
        case DriveRemote:
            entries << volume.root + KindSeparator + QStringLiteral("Network");
            break;
        // CD-ROMs, RAM disks, unknown volumes and those without a root are left out.
        default:
            break;
        }
    }
    return entries;
}

QString RootOfDriveEntry(const QString& entry)
{
    // Searching from the end keeps a root that itself contains the separator whole, since the kind
    // after it never does.
    const qsizetype at = entry.lastIndexOf(KindSeparator);
    return at < 0 ? entry : entry.left(at);
}
