#pragma once

#include <QString>

#include <cstdint>

// The child of the kill test: the study's save members over and over on one library.
// Operation n is fixed by the seed and n and by what the library holds, so that it
// can be run again on a copy and give the same file.
//
// It reports on the descriptor as lines: "R" once the library is open, "B n" before
// operation n starts, "W n" and "S n" before and after its save member, "C n digest"
// once it has committed (with the library's digest then), "E text" when something
// failed. It runs operations first to last (last 0: until it
// is killed) and answers the exit code: 0 when all went well.
int RunLibraryWriter(const QString& path, std::uint64_t seed, std::int64_t first, std::int64_t last, int reportFd);
