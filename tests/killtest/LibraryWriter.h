#pragma once

#include <QString>

#include <cstdint>

// What one child of the kill test writes over and over.
enum class WriteKind {
    StudySaves, // a study saved over its rows, as a new company, as a copy
    PriceFile,  // a price file of every company's ticker applied
    StockSplit, // one company's stock split
    Deletion,   // a company saved as new, then deleted again
    Holdings,   // a holding added, its shares changed, the holding removed
    PortfolioDeletion, // a portfolio created, given holdings, deleted with them
    CheckList,  // a company's check list saved with its study
    DataUpdate, // companies updated from the data service's newer figures, one at a time
    PackageImport, // a portfolio package (exported once from "Club") imported as a new portfolio
    Compact,    // by turns a study saved, the library compacted in place by the library manager
    Repair,     // by turns a study saved, the library repaired in place by the library manager
    Restore,    // by turns a study saved, the library restored from a backup the manager made
    SaveCopy,   // by turns a study saved, the library saved as a copy under a fixed name beside it
    Backup,     // by turns a study saved, the library backed up by the manager into an archive beside it
    Settings,   // values written to vd.ini through the settings layer
};
inline constexpr WriteKind AllWriteKinds[] = {WriteKind::StudySaves, WriteKind::PriceFile,  WriteKind::StockSplit,
                                             WriteKind::Deletion,   WriteKind::Holdings,   WriteKind::PortfolioDeletion, WriteKind::CheckList,
                                             WriteKind::DataUpdate, WriteKind::PackageImport,
                                             WriteKind::Compact,    WriteKind::Repair,     WriteKind::Restore,
                                             WriteKind::SaveCopy,   WriteKind::Backup,     WriteKind::Settings};
QString NameOf(WriteKind kind);
// The file the kind writes, in the child's folder: the library or vd.ini.
QString TargetNameOf(WriteKind kind);
// The second file a kind writes beside the library (the copy, the archive); empty when none.
QString SecondTargetNameOf(WriteKind kind);

// The child of the kill test: one kind of write over and over on the file at path (the
// program folder is the folder of path). Operation n is fixed by the seed and n and by
// what the file holds, so that it can be run again on a copy and give the same file.
//
// It reports on the descriptor as lines: "R" once the file is open, "B n" before
// operation n starts, "W n" and "S n" around the part of it that the kills aim at
// (the save member, the compaction, the file write), "C n digest" once it has
// committed (with the file's digest then), "E text" when something failed. It runs
// operations first to last (last 0: until it is killed) and answers the exit code: 0
// when all went well.
int RunLibraryWriter(WriteKind kind, const QString& path, std::uint64_t seed, std::int64_t first, std::int64_t last,
                     int reportFd);
