#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// Ticker list files: a screener result (".fls", fixed records of 52 bytes with the
// ticker in bytes 30 to 35) or a text list (one entry a line, the ticker before the first
// blank, "," or TAB). Every ticker is reduced to the look-up key of the list import:
// lower case, only the letters a to z and "_"; an entry that leaves nothing is dropped.
// A file is only ever a source of look-up keys.
namespace tickerlist {

constexpr int RecordBytes = 52;
constexpr int TickerOffset = 30;
constexpr int TickerBytes = 6;

// The keys of the records; a partial record at the end is ignored.
QStringList FromScreenerResult(const QByteArray& bytes);
// The keys of the lines (CR LF, LF or CR ends).
QStringList FromTextList(const QByteArray& bytes);
// By the name's extension: "FLS" in any case is a screener result.
QStringList FromFile(const QString& path, const QByteArray& bytes);
constexpr qint64 MaxFileBytes = 16 * 1024 * 1024;
// The keys of the file read whole; nullopt with the reason when it cannot be opened as
// a regular file or holds more than maxBytes.
std::optional<QStringList> ReadFile(const QString& path, QString& reason, qint64 maxBytes = MaxFileBytes);

// The ticker of one text line, not yet reduced.
QString TickerOfLine(const QString& line);

} // namespace tickerlist
