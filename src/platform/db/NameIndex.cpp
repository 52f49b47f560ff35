#include "NameIndex.h"

namespace db {

namespace {

char16_t fold(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 128)
        return u >= u'A' && u <= u'Z' ? static_cast<char16_t>(u + 32) : u;
    return c.toCaseFolded().unicode();
}

} // namespace

// Qt's own case-insensitive compare folds through the full Unicode tables for every
// character; names are nearly always plain ASCII, and mostly spelled alike.
bool NameIndex::FoldedEqual::operator()(const QString& a, const QString& b) const noexcept
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && fold(a[i]) != fold(b[i]))
            return false;
    return true;
}

std::size_t NameIndex::FoldedHash::operator()(const QString& s) const noexcept
{
    std::size_t hash = 1469598103934665603ull; // FNV-1a
    for (QChar c : s)
        hash = (hash ^ fold(c)) * 1099511628211ull;
    return hash;
}

int NameCache::find(const QString& name, const NameIndex& index)
{
    if (const auto it = m_entries.find(name.constData()); it != m_entries.end() && it->second.name == name)
        return it->second.position;
    const int position = index.find(name);
    if (position < 0 || name.isEmpty())
        return position;
    if (m_entries.size() >= Limit)
        m_entries.clear();
    m_entries.insert_or_assign(name.constData(), Entry{name, position});
    return position;
}

} // namespace db
