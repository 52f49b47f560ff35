#pragma once

#include <QString>

#include <functional>
#include <optional>

class clsTRS;

// The kinds of company data that the import reads, each with its reader into a newly
// created study. A reader tells the user itself why it failed.
namespace companyfiles {

// Reads the path (or, for "MEMORY", the text) into the study; True on success.
using StudyReader = std::function<bool(clsTRS& trs, const QString& pathOrText)>;

// The kind as the import takes it from a path: its last three characters, upper-cased.
QString KindOfPath(const QString& path);

// The reader of a kind, compared exactly; nullopt for a kind without one.
std::optional<StudyReader> ReaderOf(const QString& kind);

// What the user is told of a file whose kind has no reader.
QString NoReaderText(const QString& path);

} // namespace companyfiles
