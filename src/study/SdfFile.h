#pragma once

#include <QByteArray>
#include <QString>

class clsTRS;

// The .SDF exchange file of company studies: one field per line, 8-bit text with CR LF
// line ends, the first line the format version. Fields count from 0 (field n is line
// n + 1). The study's members TRSToSDFString, TRSToSDF and SDFFileToTRS write and read it.
namespace sdffile {

constexpr int LineCount = 480;
// The fields that a file must have: of the format 2.01 and older, and of the newer ones.
constexpr int OldFieldCount = 415;
constexpr int FieldCount = 478;
// The most quarters and monthly prices a file carries.
constexpr int MaxQuarters = 37;
constexpr int MaxPrices = 72;
// A file larger than this is not a company file; reading it is refused.
constexpr qsizetype MaxFileBytes = 1 << 20;
// Stands for a line break inside the note and the check-list answers.
constexpr char16_t LineBreakMark = 0x00FE;

QString Version();
QString ProgramMarker();

// Reads the bytes of a file into the newly created study, asking about a version other
// than the current one; False after telling the user.
bool ReadSdfBytes(clsTRS& trs, const QByteArray& bytes);

} // namespace sdffile
