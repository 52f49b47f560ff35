// The INI reader on any bytes. The input is a document, optionally followed by NUL
// bytes that separate a section, a key and a value to write into it; without them the
// names of the document's own lines are looked up.

#include "platform/ini/IniDocument.h"
#include "platform/runtime/Codec1252.h"

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r';
}

bool hasOuterBlank(const QString& text)
{
    return !text.isEmpty() && (isBlank(text.front()) || isBlank(text.back()));
}

// A section and key that a written line reads back under: one line each, no blanks
// around them, no "]" in the section and no "=" in the key, and a key that does not
// look like a section header.
bool readsBack(const QString& section, const QString& key)
{
    const auto oneLine = [](const QString& s) { return !s.contains(u'\r') && !s.contains(u'\n'); };
    return oneLine(section) && oneLine(key) && !hasOuterBlank(section) && !hasOuterBlank(key) &&
           !section.contains(u']') && !key.contains(u'=') && !key.startsWith(u'[');
}

// What value() gives back for a value written with setValue.
QString expectedValue(QString value)
{
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    qsizetype start = 0;
    qsizetype end = value.size();
    while (start < end && isBlank(value.at(start)))
        ++start;
    while (end > start && isBlank(value.at(end - 1)))
        --end;
    value = value.mid(start, end - start);
    if (value.size() >= 2 && value.front() == value.back() && (value.front() == u'"' || value.front() == u'\''))
        value = value.mid(1, value.size() - 2);
    return value.left(ini::MaxValueLength);
}

void lookUpOwnNames(const ini::IniDocument& document, const QByteArray& text)
{
    QString section;
    int lookUps = 0;
    for (const QByteArray& line : text.split('\n')) {
        if (++lookUps > 64)
            break;
        const QString decoded = rt::fromCp1252(line);
        if (decoded.trimmed().startsWith(u'[')) {
            section = decoded.trimmed().mid(1).section(u']', 0, 0);
            continue;
        }
        const QString key = decoded.section(u'=', 0, 0).trimmed();
        const std::optional<QString> value = document.value(section, key);
        require(!value || value->size() <= ini::MaxValueLength);
        // The cut value is the start of the whole one.
        const std::optional<QString> whole = document.wholeValue(section, key);
        require(value.has_value() == whole.has_value() && (!whole || whole->left(ini::MaxValueLength) == *value));
    }
}

void writeAndReadBack(ini::IniDocument& document, const QList<QByteArray>& parts)
{
    const QString section = rt::fromCp1252(parts.value(1));
    const QString key = rt::fromCp1252(parts.value(2));
    const QString value = rt::fromCp1252(parts.value(3));
    document.setValue(section, key, value);
    if (!readsBack(section, key))
        return;
    require(document.value(section, key) == expectedValue(value));
    require(document.wholeValue(section, key).value_or(QString()).left(ini::MaxValueLength) == expectedValue(value));

    // Writing the same value again changes nothing.
    const QByteArray once = document.toBytes();
    document.setValue(section, key, value);
    require(document.toBytes() == once);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QList<QByteArray> parts = input.split('\0');
    ini::IniDocument document = ini::IniDocument::fromBytes(parts.front());

    // What is written reads back as the same text.
    const QByteArray written = document.toBytes();
    require(ini::IniDocument::fromBytes(written).toBytes() == written);

    if (parts.size() > 1)
        writeAndReadBack(document, parts);
    else
        lookUpOwnNames(document, parts.front());
    return 0;
}
