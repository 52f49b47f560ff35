/*
 * Turns the bytes of a ticker list file into look-up keys. ReadFile opens the file, reads it under
 * a size cap and hands the bytes to FromFile, which picks the record or the line parser by the end
 * of the path. Both parsers send each raw ticker through addReduced and only append, so file order
 * and duplicates are kept.
 */
#include "TickerListFile.h"

#include "frame/PathProcedures.h"
#include "frame/TextProcedures.h"

#include "platform/runtime/Codec1252.h"
#include "platform/runtime/RegularFile.h"

#include <QFile>

namespace tickerlist {

namespace {

void addReduced(QStringList& keys, const QString& ticker)
{
    const QString key = FilterChars(ticker, FilterLetters);
    if (!key.isEmpty())
        keys << key;
}

QString beforeFirst(const QString& text, QChar separator)
{
    const qsizetype at = text.indexOf(separator);
    return at < 0 ? text : text.left(at);
}

} // namespace

QStringList FromScreenerResult(const QByteArray& bytes)
{
    QStringList keys;
    // A partial tail fails the bound: 120 bytes give records at 0 and 52, but not at 104, because
    // 104 + 52 exceeds 120.
    for (qsizetype start = 0; start + RecordBytes <= bytes.size(); start += RecordBytes)
        addReduced(keys, rt::fromCp1252(bytes.mid(start + TickerOffset, TickerBytes)));
    return keys;
}

QString TickerOfLine(const QString& line)
{
    // The nested cuts end at whichever separator comes first: "IBM,Intl Corp" becomes "IBM,Intl",
    // then "IBM". A line that starts with a separator gives an empty ticker.
    return beforeFirst(beforeFirst(beforeFirst(line, QLatin1Char(' ')), QLatin1Char(',')), QLatin1Char('\t'));
}

QStringList FromTextList(const QByteArray& bytes)
{
    QString text = rt::fromCp1252(bytes);
    // Pairs are replaced first, or one CR LF would count as two line ends.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList keys;
    for (const QString& line : text.split(QLatin1Char('\n')))
        addReduced(keys, TickerOfLine(line));
    return keys;
}

QStringList FromFile(const QString& path, const QByteArray& bytes)
{
    if (path.right(3).compare(QStringLiteral("FLS"), Qt::CaseInsensitive) == 0)
        return FromScreenerResult(bytes);
    return FromTextList(bytes);
}

std::optional<QStringList> ReadFile(const QString& path, QString& reason, qint64 maxBytes)
{
    QFile file;
    if (!rt::OpenRegularFile(file, path, reason))
        return std::nullopt;
    const std::optional<QByteArray> bytes = ReadAtMost(file, maxBytes);
    if (!bytes) {
        reason = QStringLiteral("it is larger than %1 MB").arg(maxBytes / (1024 * 1024));
        return std::nullopt;
    }
    return FromFile(path, *bytes);
}

} // namespace tickerlist
