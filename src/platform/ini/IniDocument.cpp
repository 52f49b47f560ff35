#include "IniDocument.h"

#include "platform/runtime/Codec1252.h"
#include "platform/runtime/Convert.h"

#include <QStringDecoder>

namespace ini {

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QByteArray Utf8Mark = QByteArrayLiteral("\xEF\xBB\xBF");

std::optional<QString> fromUtf8(const QByteArray& bytes)
{
    // The mark itself is already cut off; a second one belongs to the text.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// Where the line that starts at start ends: at its CR or LF, or at the end of the text.
qsizetype lineEnd(const QString& text, qsizetype start)
{
    for (qsizetype i = start; i < text.size(); ++i)
        if (text.at(i) == QLatin1Char('\r') || text.at(i) == QLatin1Char('\n'))
            return i;
    return text.size();
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r');
}

QString trimmed(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isBlank(text.at(start)))
        ++start;
    while (end > start && isBlank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

QString withoutQuotes(const QString& text)
{
    if (text.size() >= 2 && text.front() == text.back()
        && (text.front() == QLatin1Char('"') || text.front() == QLatin1Char('\'')))
        return text.mid(1, text.size() - 2);
    return text;
}

// A line break inside a name or value would start a line of its own in the file.
QString singleLine(const QString& text)
{
    QString result = text;
    result.replace(QLatin1Char('\r'), QLatin1Char(' '));
    result.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return result;
}

bool sameName(const QString& a, const QString& b)
{
    return rt::CompareText(a, b) == 0;
}

// The section name of a "[name]" line; nothing for any other line.
std::optional<QString> sectionName(const QString& line)
{
    // Most lines are keys: they are told apart without copying them.
    qsizetype first = 0;
    while (first < line.size() && isBlank(line.at(first)))
        ++first;
    if (first == line.size() || line.at(first) != QLatin1Char('['))
        return std::nullopt;
    const QString text = trimmed(line);
    const qsizetype close = text.indexOf(QLatin1Char(']'));
    return trimmed(close < 0 ? text.mid(1) : text.mid(1, close - 1));
}

} // namespace

IniDocument IniDocument::fromBytes(const QByteArray& bytes)
{
    IniDocument document;
    document.m_marked = bytes.startsWith(Utf8Mark);
    const QByteArray body = document.m_marked ? bytes.mid(Utf8Mark.size()) : bytes;
    // Text after a byte-order mark that is not UTF-8 after all is read as the code page.
    const std::optional<QString> utf8 = document.m_marked ? fromUtf8(body) : std::nullopt;
    document.m_utf8 = utf8.has_value();
    const QString text = utf8 ? *utf8 : rt::fromCp1252(body);
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype end = lineEnd(text, start);
        if (end == text.size()) {
            document.m_lines.push_back({text.mid(start), QString()});
            break;
        }
        const bool crlf = text.at(end) == QLatin1Char('\r') && end + 1 < text.size() &&
                          text.at(end + 1) == QLatin1Char('\n');
        const qsizetype next = end + (crlf ? 2 : 1);
        document.m_lines.push_back({text.mid(start, end - start), text.mid(end, next - end)});
        start = next;
    }
    return document;
}

QByteArray IniDocument::toBytes() const
{
    QString text;
    for (const Line& line : m_lines)
        text += line.text + line.ending;
    const QByteArray body = m_utf8 ? text.toUtf8() : rt::toCp1252(text);
    return m_marked ? Utf8Mark + body : body;
}

std::optional<QString> IniDocument::value(const QString& section, const QString& key) const
{
    const std::optional<QString> whole = wholeValue(section, key);
    if (!whole)
        return std::nullopt;
    return whole->left(MaxValueLength);
}

std::optional<QString> IniDocument::wholeValue(const QString& section, const QString& key) const
{
    const auto header = findSection(section);
    if (!header)
        return std::nullopt;
    const auto line = findKey(*header, key);
    if (!line)
        return std::nullopt;
    const QString& text = m_lines[*line].text;
    const QString raw = text.mid(text.indexOf(QLatin1Char('=')) + 1);
    return withoutQuotes(trimmed(raw));
}

void IniDocument::setValue(const QString& section, const QString& key, const QString& value)
{
    const QString sectionText = singleLine(section);
    const QString keyText = singleLine(key);
    const QString valueText = singleLine(value);

    auto header = findSection(sectionText);
    if (!header) {
        insertLine(m_lines.size(), QLatin1Char('[') + sectionText + QLatin1Char(']'));
        header = m_lines.size() - 1;
    }
    if (const auto line = findKey(*header, keyText)) {
        QString& text = m_lines[*line].text;
        text = trimmed(text.left(text.indexOf(QLatin1Char('=')))) + QLatin1Char('=') + valueText;
        return;
    }
    insertLine(lastContentLine(*header) + 1, keyText + QLatin1Char('=') + valueText);
}

std::optional<std::size_t> IniDocument::findSection(const QString& section) const
{
    if (!m_sectionsIndexed) {
        m_sections.clear();
        for (std::size_t i = 0; i < m_lines.size(); ++i) {
            const auto name = sectionName(m_lines[i].text);
            if (name && !m_sections.contains(name->toCaseFolded()))
                m_sections.insert(name->toCaseFolded(), i);
        }
        m_sectionsIndexed = true;
    }
    const auto found = m_sections.constFind(section.toCaseFolded());
    if (found == m_sections.constEnd())
        return std::nullopt;
    return found.value();
}

std::size_t IniDocument::sectionEnd(std::size_t header) const
{
    std::size_t i = header + 1;
    while (i < m_lines.size() && !sectionName(m_lines[i].text))
        ++i;
    return i;
}

std::optional<std::size_t> IniDocument::findKey(std::size_t header, const QString& key) const
{
    const std::size_t end = sectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        const QString& text = m_lines[i].text;
        const qsizetype equals = text.indexOf(QLatin1Char('='));
        if (equals >= 0 && sameName(trimmed(text.left(equals)), key))
            return i;
    }
    return std::nullopt;
}

// The last line of the section that is not blank, so that blank lines before the
// next section stay there.
std::size_t IniDocument::lastContentLine(std::size_t header) const
{
    std::size_t last = header;
    const std::size_t end = sectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        if (!trimmed(m_lines[i].text).isEmpty())
            last = i;
    }
    return last;
}

void IniDocument::insertLine(std::size_t position, const QString& text)
{
    m_sectionsIndexed = false; // the lines after it move
    const QString ending = newLineEnding();
    // The line before gets a line end of its own when the file ended without one.
    if (position > 0 && m_lines[position - 1].ending.isEmpty())
        m_lines[position - 1].ending = ending;
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(position), Line{text, ending});
}

QString IniDocument::newLineEnding() const
{
    for (const Line& line : m_lines)
        if (!line.ending.isEmpty())
            return line.ending;
    return CrLf;
}

} // namespace ini
