#pragma once

#include <QString>

class clsQuarter;
class clsTRS;

// The .TRS text company file: one value per line at fixed line numbers, 8-bit text
// with CR LF line ends. The study's members TRSToString, TRSToFile, StringToTRS and
// filetoTRS write and read it; these are what they share with other readers.
namespace trsfile {

constexpr int LineCount = 537;
// The first line past which a text holds the quarterly pre-tax profits, and the
// extended part (earlier quarters, quarterly tax rates and monthly prices).
constexpr int PreTaxPieces = 317;
constexpr int ExtendedPieces = 403;
constexpr int MinimumPieces = 280;
constexpr int EarlierQuarters = 12;
constexpr int MonthlyPrices = 60;
// A file larger than this is not a company file; reading it is refused.
constexpr qsizetype MaxFileBytes = 1 << 20;

// The program marker of line 243.
QString ProgramMarker();

} // namespace trsfile

// The text up to the first CR, removed from text together with that CR and an LF that
// directly follows it; without a CR the whole text, leaving it empty.
QString ParceNext(QString& text);
