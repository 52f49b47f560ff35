#pragma once

#include <QString>

#include <optional>
#include <vector>

// How callers name an entry of a numbered table: by its number or by its key, which
// compares without regard to case.
class IndexOrKey {
public:
    IndexOrKey(int index) : m_index(index) {}
    IndexOrKey(const QString& key) : m_key(key) {}
    IndexOrKey(const char* key) : m_key(QString::fromUtf8(key)) {}

    // The number given, or the first entry from `first` on whose key matches; -1 when
    // none does. The number is not checked.
    template <typename Record>
    int resolve(const std::vector<Record>& table, QString Record::*key, int first = 0) const
    {
        if (m_index)
            return *m_index;
        for (std::size_t i = static_cast<std::size_t>(first); i < table.size(); ++i) {
            if ((table[i].*key).compare(m_key, Qt::CaseInsensitive) == 0)
                return static_cast<int>(i);
        }
        return -1;
    }

private:
    std::optional<int> m_index;
    QString m_key;
};
