/*
 * Holds the records in a vector, with position 1 at index 0, and finds keys by scanning it. Each
 * entry keeps its own copy of the key, which relabel renews together with the record's year and
 * quarter; setting those fields directly would leave the copy behind. The collection owns the
 * records, and the pointers it hands out stay good while others are inserted, since only the
 * owning pointers move.
 */
#include "QuarterCollection.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <algorithm>

std::size_t QuarterCollection::checked(int position) const
{
    if (position < 1 || position > Count())
        throw rt::Error::subscript();
    return static_cast<std::size_t>(position - 1);
}

clsQuarter& QuarterCollection::item(int position) const
{
    return *m_entries[checked(position)].quarter;
}

QString QuarterCollection::keyAt(int position) const
{
    return m_entries[checked(position)].key;
}

clsQuarter* QuarterCollection::find(const QString& key) const
{
    const auto held = std::find_if(m_entries.begin(), m_entries.end(),
                                   [&key](const Entry& entry) { return entry.key == key; });
    return held == m_entries.end() ? nullptr : held->quarter.get();
}

void QuarterCollection::insert(int position, std::unique_ptr<clsQuarter> quarter)
{
    // Count() + 1 is allowed here, unlike in checked(), because it means appending.
    if (position < 1 || position > Count() + 1)
        throw rt::Error::subscript();
    // Taken before the record is moved into its entry.
    QString key = quarter->key();
    if (find(key))
        throw rt::Error::keyExists();
    m_entries.insert(m_entries.begin() + (position - 1), Entry{std::move(key), std::move(quarter)});
}

void QuarterCollection::relabel(int position, int year, int quarter)
{
    Entry& entry = m_entries[checked(position)];
    clsQuarter& record = *entry.quarter;
    const std::int16_t oldYear = record.QtrYear;
    const std::int16_t oldQuarter = record.QuarterNum;
    // The record is changed first because its key is built from these fields; a clash puts the old
    // values back.
    record.QtrYear = rt::CInt(rt::Variant(year));
    record.QuarterNum = rt::CInt(rt::Variant(quarter));
    QString key = record.key();
    const clsQuarter* holder = find(key);
    // Finding the record itself only means that its label stays the same, which is no clash.
    if (holder && holder != &record) {
        record.QtrYear = oldYear;
        record.QuarterNum = oldQuarter;
        throw rt::Error::keyExists();
    }
    entry.key = std::move(key);
}

// The record is not yet part of the collection; the caller passes it to insert or add.
std::unique_ptr<clsQuarter> QuarterCollection::newQuarter(std::int32_t companyId, int year, int quarter) const
{
    auto record = std::make_unique<clsQuarter>(m_library);
    record->Register(companyId, rt::CInt(rt::Variant(year)), rt::CInt(rt::Variant(quarter)));
    return record;
}

std::vector<clsQuarter*> QuarterCollection::all() const
{
    std::vector<clsQuarter*> records;
    records.reserve(m_entries.size());
    for (const Entry& entry : m_entries)
        records.push_back(entry.quarter.get());
    return records;
}
