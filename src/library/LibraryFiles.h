#pragma once

#include <QString>

namespace db {
class Database;
}

// Writes a compacted copy of the open library to target, replacing a file there only
// once the copy is complete and on disk: the copy is written beside the target and
// renamed over it, so a failure leaves the target as it was. The error is thrown.
void CompactLibraryInto(db::Database& library, const QString& target);

// Whether two paths name the same existing file or folder (links and "." resolved).
bool SamePlace(const QString& a, const QString& b);
