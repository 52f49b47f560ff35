#pragma once

#include <QString>

#include <unordered_map>

namespace db {

// Positions of names that compare without regard to case, found without building a
// folded copy of the name asked for: field look-ups by name are the hot path of
// reading and writing rows.
class NameIndex {
public:
    void add(const QString& name, int position) { m_positions.emplace(name, position); }
    // -1 when absent.
    int find(const QString& name) const
    {
        const auto it = m_positions.find(name);
        return it == m_positions.end() ? -1 : it->second;
    }

private:
    struct FoldedHash {
        std::size_t operator()(const QString& s) const noexcept;
    };
    struct FoldedEqual {
        bool operator()(const QString& a, const QString& b) const noexcept;
    };

    std::unordered_map<QString, int, FoldedHash, FoldedEqual> m_positions;
};

// Remembers, for the recordsets of one table, where the names they were asked for
// sit, keyed by the text's storage: callers ask with the same strings again and again
// (literals, the names of a definition), and an exact compare with the text kept is
// much cheaper than a look-up without regard to case.
class NameCache {
public:
    int find(const QString& name, const NameIndex& index);

private:
    struct Entry {
        QString name;
        int position;
    };
    static constexpr std::size_t Limit = 512;
    std::unordered_map<const QChar*, Entry> m_entries;
};

} // namespace db
