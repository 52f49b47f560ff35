/*
 * Builds field and index definitions with their usual flags and finds the parts of a table
 * definition by linear search, comparing names through sameName.
 */
#include "Definitions.h"

#include <algorithm>

namespace db {

// Qt folds letters beyond ASCII as well, so "É" and "é" are one name.
bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Whatever is not set here keeps its default. A Text field made this way has size 0, which
// checks::field refuses, so text() is the one to use for it.
FieldDef FieldDef::of(const QString& name, FieldType type)
{
    FieldDef f;
    f.name = name;
    f.type = type;
    return f;
}

FieldDef FieldDef::text(const QString& name, int size)
{
    FieldDef f = of(name, FieldType::Text);
    f.size = size;
    return f;
}

FieldDef FieldDef::counter(const QString& name)
{
    FieldDef f = of(name, FieldType::Long);
    f.autoIncrement = true;
    return f;
}

// Returns the object itself so that calls can be chained onto a new definition, as do the two
// setters below.
FieldDef& FieldDef::setRequired(bool on)
{
    required = on;
    return *this;
}

FieldDef& FieldDef::setAllowZeroLength(bool on)
{
    allowZeroLength = on;
    return *this;
}

FieldDef& FieldDef::setDefault(const rt::Variant& value)
{
    defaultValue = value;
    return *this;
}

IndexDef IndexDef::primaryKey(const QString& name, const QStringList& fields)
{
    IndexDef i = plain(name, fields);
    // Sets all three flags, so code that reads unique or required directly agrees with isUnique()
    // and isRequired().
    i.primary = i.unique = i.required = true;
    return i;
}

IndexDef IndexDef::plain(const QString& name, const QStringList& fields)
{
    IndexDef i;
    i.name = name;
    i.fields = fields;
    return i;
}

IndexDef IndexDef::uniqueKey(const QString& name, const QStringList& fields)
{
    IndexDef i = plain(name, fields);
    i.unique = true;
    return i;
}

int TableDef::fieldIndex(const QString& fieldName) const
{
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (sameName(fields[i].name, fieldName))
            return static_cast<int>(i);
    return -1;
}

// The pointer leads into the fields vector: it is good until that vector changes or the TableDef
// goes away, so it must not be kept from a temporary.
const FieldDef* TableDef::field(const QString& fieldName) const
{
    const int i = fieldIndex(fieldName);
    return i < 0 ? nullptr : &fields[static_cast<std::size_t>(i)];
}

const IndexDef* TableDef::index(const QString& indexName) const
{
    auto it = std::find_if(indexes.begin(), indexes.end(),
                           [&](const IndexDef& i) { return sameName(i.name, indexName); });
    return it == indexes.end() ? nullptr : &*it;
}

const IndexDef* TableDef::primaryIndex() const
{
    auto it = std::find_if(indexes.begin(), indexes.end(), [](const IndexDef& i) { return i.primary; });
    return it == indexes.end() ? nullptr : &*it;
}

// Answers the first counter; checks::table refuses a definition with more than one.
int TableDef::counterIndex() const
{
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].autoIncrement)
            return static_cast<int>(i);
    return -1;
}

} // namespace db
