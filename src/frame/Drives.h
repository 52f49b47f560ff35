#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// The mounted volumes in place of drive letters: each has its mount point as its root.
struct Volume {
    QString root;
    QByteArray fileSystemType;
    QByteArray device;
};

// The drive kinds as the system numbers them.
enum DriveType : std::int16_t {
    DriveUnknown = 0,
    DriveNoRootDir = 1,
    DriveRemovable = 2,
    DriveFixed = 3,
    DriveRemote = 4,
    DriveCDRom = 5,
    DriveRamDisk = 6,
};

// Network file systems are remote; media under /media or /run/media removable; disc
// images CD-ROM; tmpfs and ramfs RAM disks; other volumes on a device fixed; pseudo
// file systems (proc, sysfs, cgroups and the like) unknown.
DriveType DriveTypeOf(const Volume& volume);

// Every mounted volume, in the system's order.
std::vector<Volume> MountedVolumes();

// The volumes a file search offers: removable, fixed and network ones, each as its
// root, ": -" and "Removable", "Fixed" or "Network".
QStringList SearchableDriveEntries(const std::vector<Volume>& volumes);
// The root of such an entry.
QString RootOfDriveEntry(const QString& entry);
