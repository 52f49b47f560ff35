#include "CaseBlindRanges.h"

#include <QHash>
#include <QList>

namespace {

// Enough for a name whose opening holds a few letters with more than two cases.
constexpr qsizetype MaxRanges = 16;
// Characters from here on end the opening: the one after them must be a character too.
constexpr char16_t FirstUnbounded = 0xD7FF;

// The characters that fold into another one, listed under the one they fold into.
const QHash<char16_t, QList<char16_t>>& foldedInto()
{
    static const QHash<char16_t, QList<char16_t>> table = [] {
        QHash<char16_t, QList<char16_t>> into;
        for (char32_t code = 0; code <= 0xFFFF; ++code) {
            const QChar c(static_cast<char16_t>(code));
            if (c.isSurrogate())
                continue;
            const char16_t folded = c.toCaseFolded().unicode();
            if (folded != c.unicode())
                into[folded].push_back(c.unicode());
        }
        return into;
    }();
    return table;
}

char16_t asTheEngineSortsIt(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

// Every character equal to c without regard to case, once for each place the
// engine's order gives them.
QList<char16_t> caseVariants(QChar c)
{
    const QChar folded = c.toCaseFolded();
    QList<char16_t> variants;
    const auto add = [&variants](char16_t v) {
        v = asTheEngineSortsIt(v);
        if (!variants.contains(v))
            variants.push_back(v);
    };
    if (folded.toCaseFolded() == folded)
        add(folded.unicode());
    for (const char16_t other : foldedInto().value(folded.unicode()))
        add(other);
    return variants;
}

bool endsTheOpening(const QList<char16_t>& variants)
{
    for (const char16_t v : variants)
        if (v >= FirstUnbounded)
            return true;
    return variants.isEmpty();
}

} // namespace

std::vector<TextRange> CaseBlindRanges(const QString& name)
{
    QList<QString> openings{QString()};
    for (const QChar c : name) {
        if (c.isSurrogate())
            break;
        const QList<char16_t> variants = caseVariants(c);
        if (endsTheOpening(variants) || openings.size() * variants.size() > MaxRanges)
            break;
        QList<QString> longer;
        for (const QString& opening : openings)
            for (const char16_t v : variants)
                longer.push_back(opening + QChar(v));
        openings = std::move(longer);
    }
    std::vector<TextRange> ranges;
    if (openings.front().isEmpty())
        return ranges;
    for (const QString& opening : openings) {
        QString before = opening;
        before.back() = QChar(static_cast<char16_t>(before.back().unicode() + 1));
        ranges.push_back({opening, before});
    }
    return ranges;
}
