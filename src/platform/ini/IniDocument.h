#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace ini {

// The profile reader returns at most this many characters of a value.
inline constexpr int MaxValueLength = 126;

// The text of one INI file, line by line. Section and key names compare without
// regard to case and the first occurrence wins; a change touches only the line of
// its key, so every other line keeps its text and its line end.
class IniDocument {
public:
    // Windows-1252 bytes, or UTF-8 after a leading byte-order mark (kept when written
    // back); CR LF, LF and a lone CR each end a line.
    static IniDocument fromBytes(const QByteArray& bytes);
    QByteArray toBytes() const;

    // The value with blanks around it and one pair of matching quotes removed, cut to
    // MaxValueLength; nothing when the section or key is missing.
    std::optional<QString> value(const QString& section, const QString& key) const;
    // As value, without the cut.
    std::optional<QString> wholeValue(const QString& section, const QString& key) const;
    // Replaces the key's line, or adds the key at the end of its section and the
    // section at the end of the text. New lines end as the text's first line does, in
    // CR LF when none has an end yet.
    void setValue(const QString& section, const QString& key, const QString& value);

private:
    struct Line {
        QString text;
        QString ending;
    };

    std::optional<std::size_t> findSection(const QString& section) const;
    std::size_t sectionEnd(std::size_t header) const;
    std::optional<std::size_t> findKey(std::size_t header, const QString& key) const;
    std::size_t lastContentLine(std::size_t header) const;
    void insertLine(std::size_t position, const QString& text);
    QString newLineEnding() const;

    std::vector<Line> m_lines;
    // The first header line of each section, by its name case-folded: built at the
    // first look-up, dropped when a line is inserted.
    mutable QHash<QString, std::size_t> m_sections;
    mutable bool m_sectionsIndexed = false;
    bool m_marked = false; // began with a UTF-8 byte-order mark
    bool m_utf8 = false;
};

} // namespace ini
