#pragma once

#include "Definitions.h"

#include <QString>

// How each column type lives in SQLite. The declared type keeps the engine's type
// readable from the file; values are stored so that they compare and sort right:
//   Boolean  YESNO     INTEGER -1 / 0, never Null
//   Byte     BYTE      INTEGER
//   Integer  SHORT     INTEGER
//   Long     LONG      INTEGER (a counter is INTEGER PRIMARY KEY AUTOINCREMENT)
//   Currency CURRENCY  INTEGER ten-thousandths, exact
//   Single   SINGLE FLOAT  REAL holding a float, read back as float (the declared
//            name gives REAL affinity, so whole values stay REAL and SQL divides them
//            as numbers with fractions)
//   Double   DOUBLE    REAL
//   Date     DATETIME  REAL day serial
//   Text     TEXT(n)   TEXT COLLATE NOCASE
//   Memo     LONGTEXT  TEXT COLLATE NOCASE
namespace db::values {

QString declaredType(const FieldDef& field);
// The field that a column of this declared type is; unknown types (a table made by
// another tool) read as Double, or Memo when SQLite would give them text affinity.
FieldDef fieldFromDeclared(const QString& name, const QString& declared, bool primaryKey);

// A value assigned to a field, converted to the field's type: Null stays Null
// (False for Yes/No); a text longer than a Text field is err::FieldTooSmall; a value
// that does not convert is err::ConversionError, one out of range err::NumericOverflow.
rt::Variant toFieldType(const rt::Variant& value, const FieldDef& field);

// The text cut to at most characters characters, as a Text field counts them (a
// surrogate pair is one).
QString cutToCharacters(const QString& text, int characters);

// A default value as SQL literal text, and back from the text that SQLite reports.
QString sqlLiteral(const rt::Variant& value, const FieldDef& field);
rt::Variant fromSqlLiteral(const QString& literal, const FieldDef& field);

} // namespace db::values
