#pragma once

#include "platform/runtime/Variant.h"

#include <QString>

#include <utility>
#include <vector>

namespace db {
class Database;
}
class LibraryRow;

// Column names with their values, in the order they are written.
using FieldValues = std::vector<std::pair<QString, rt::Variant>>;

// Entered figures: Null and the empty text both mean "no figure".
inline bool IsNullEntry(const rt::Variant& value)
{
    return value.isNull() || (value.isString() && value.rawString().isEmpty());
}
