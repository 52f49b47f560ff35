#pragma once

#include "records/clsQuarter.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace db {
class Database;
}

// The quarter records of a study in time order, oldest first, each held under the key
// it had when it was added (the year's digits and the quarter digit: "20053").
// Positions count from 1. Errors are rt::Error: subscript for a position outside the
// collection, keyExists for a key already held.
class QuarterCollection {
public:
    // The library is not owned; new records read their rows from it.
    explicit QuarterCollection(db::Database* library = nullptr) : m_library(library) {}

    int Count() const { return static_cast<int>(m_entries.size()); }
    clsQuarter& item(int position) const;
    // nullptr when no record is held under the key.
    clsQuarter* find(const QString& key) const;
    QString keyAt(int position) const;

    // Adds the record under its present key so that it ends up at position (1 to Count + 1).
    void insert(int position, std::unique_ptr<clsQuarter> quarter);
    void add(std::unique_ptr<clsQuarter> quarter) { insert(Count() + 1, std::move(quarter)); }
    // Gives the record at position a new fiscal year and quarter and the key that goes with
    // them; nothing changes when another record holds that key.
    void relabel(int position, int year, int quarter);

    // A record of the collection's library, registered (and so loaded) for the quarter.
    std::unique_ptr<clsQuarter> newQuarter(std::int32_t companyId, int year, int quarter) const;

    // The records in order, for the quarterly-total procedures.
    std::vector<clsQuarter*> all() const;

private:
    struct Entry {
        QString key;
        std::unique_ptr<clsQuarter> quarter;
    };
    std::size_t checked(int position) const;

    db::Database* m_library;
    std::vector<Entry> m_entries;
};
