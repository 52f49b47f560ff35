/*
 * Maps field definitions and values to what SQLite stores and back: the declared type text of a
 * column, the value assigned to a field, and the literal text of a default. declaredType and
 * fieldFromDeclared share one table of names, so both directions agree; counters and sized texts
 * are handled ahead of it. Values go through toFieldType, which settles Null first, then converts
 * and turns runtime conversion errors into database error numbers. sqlLiteral starts with the same
 * call, so the raw reads that follow meet a value of the field's type or Null.
 */
#include "FieldValues.h"

#include "Errors.h"

#include "platform/runtime/Convert.h"

namespace db::values {

namespace {

struct TypeName {
    FieldType type;
    const char* name;
};

// Text has no entry because its declared name carries a size. The names must stay in upper case,
// since fieldFromDeclared compares them with upper-cased text.
constexpr TypeName typeNames[] = {
    {FieldType::Boolean, "YESNO"}, {FieldType::Byte, "BYTE"},         {FieldType::Integer, "SHORT"},
    {FieldType::Long, "LONG"},     {FieldType::Currency, "CURRENCY"}, {FieldType::Single, "SINGLE FLOAT"},
    {FieldType::Double, "DOUBLE"}, {FieldType::Date, "DATETIME"},     {FieldType::Memo, "LONGTEXT"},
};

// SQLite's own affinity rule, for columns that another tool made.
bool hasTextAffinity(const QString& upper)
{
    return upper.contains(QLatin1String("CHAR")) || upper.contains(QLatin1String("CLOB")) ||
           upper.contains(QLatin1String("TEXT"));
}

// A character outside the basic plane takes two UTF-16 units, the second a low surrogate, so
// taking those off counts it once: a letter and one such character have size 3 and count as 2.
int textCharacters(const QString& s)
{
    int surrogates = 0;
    for (QChar c : s)
        if (c.isLowSurrogate())
            ++surrogates;
    return static_cast<int>(s.size()) - surrogates;
}

// Expects a value that is neither Null nor Empty; toFieldType deals with those first. Errors of
// the runtime conversions leave here with their own numbers and are renumbered there.
rt::Variant convert(const rt::Variant& value, const FieldDef& field)
{
    switch (field.type) {
    case FieldType::Boolean:
        return rt::Variant(rt::CBool(value));
    case FieldType::Byte:
        return rt::Variant::byte(rt::CByte(value));
    case FieldType::Integer:
        return rt::Variant(rt::CInt(value));
    case FieldType::Long:
        return rt::Variant(rt::CLng(value));
    case FieldType::Currency:
        return rt::Variant(rt::CCur(value));
    case FieldType::Single:
        return rt::Variant(rt::CSng(value));
    case FieldType::Double:
        return rt::Variant(rt::CDbl(value));
    case FieldType::Date:
        return rt::Variant(rt::CDate(value));
    case FieldType::Text:
    case FieldType::Memo:
        break;
    }
    QString text = rt::CStr(value);
    // Only Text has a limit; a Memo takes a text of any length.
    if (field.type == FieldType::Text && textCharacters(text) > field.size)
        throw err::make(err::FieldTooSmall);
    return rt::Variant(text);
}

// A quote inside the text is doubled so that it does not end the literal: O'Neil becomes
// 'O''Neil'.
QString quotedText(const QString& s)
{
    QString out = s;
    out.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

} // namespace

QString declaredType(const FieldDef& field)
{
    // This comes before the look-up by type because SQLite makes a primary key an alias of the
    // rowid, and accepts AUTOINCREMENT, only when the declared type is exactly INTEGER. An
    // ordinary Long is declared LONG.
    if (field.autoIncrement)
        return QStringLiteral("INTEGER");
    if (field.type == FieldType::Text)
        return QStringLiteral("TEXT(%1)").arg(field.size);
    for (const TypeName& t : typeNames)
        if (t.type == field.type)
            return QLatin1String(t.name);
    return QStringLiteral("DOUBLE");
}

FieldDef fieldFromDeclared(const QString& name, const QString& declared, bool primaryKey)
{
    const QString upper = declared.trimmed().toUpper();
    // declaredType writes INTEGER for counters alone, but another tool may use it for any column,
    // so only a primary key is taken for a counter and the rest read as Long.
    if (upper == QLatin1String("INTEGER")) {
        FieldDef f = primaryKey ? FieldDef::counter(name) : FieldDef::of(name, FieldType::Long);
        return f;
    }
    if (upper.startsWith(QLatin1String("TEXT("))) {
        // The digits start at position 5, just after the bracket: in TEXT(50) the closing bracket
        // is at 7, so two characters are read. A size that does not parse gives 0, and the column
        // then ends as a Memo through the affinity rule below.
        const int size = upper.mid(5, upper.indexOf(QLatin1Char(')')) - 5).toInt();
        if (size > 0)
            return FieldDef::text(name, size);
    }
    for (const TypeName& t : typeNames)
        if (upper == QLatin1String(t.name))
            return FieldDef::of(name, t.type);
    // VARCHAR(20) contains CHAR and reads as Memo, without its limit; REAL matches nothing and
    // reads as Double.
    return FieldDef::of(name, hasTextAffinity(upper) ? FieldType::Memo : FieldType::Double);
}

// The Variant type that holds each field type's values.
rt::VarType holdingType(FieldType type)
{
    switch (type) {
    case FieldType::Boolean:
        return rt::VarType::Boolean;
    case FieldType::Byte:
        return rt::VarType::Byte;
    case FieldType::Integer:
        return rt::VarType::Integer;
    case FieldType::Long:
        return rt::VarType::Long;
    case FieldType::Currency:
        return rt::VarType::Currency;
    case FieldType::Single:
        return rt::VarType::Single;
    case FieldType::Double:
        return rt::VarType::Double;
    case FieldType::Date:
        return rt::VarType::Date;
    case FieldType::Text:
    case FieldType::Memo:
        break;
    }
    return rt::VarType::String;
}

rt::Variant toFieldType(const rt::Variant& value, const FieldDef& field)
{
    // Empty is treated like Null. Settling both here keeps them away from convert, and gives a
    // Yes/No field False because it has no Null state.
    if (value.isNull() || value.isEmpty())
        return field.type == FieldType::Boolean ? rt::Variant(false) : rt::Variant::null();
    // Text is left out because a String can still be too long for the field, and only convert
    // measures it.
    if (value.type() == holdingType(field.type) && field.type != FieldType::Text)
        return value; // already of the field's type: nothing to convert or check
    try {
        return convert(value, field);
    } catch (const rt::Error& e) {
        // Overflow keeps an error of its own; any other runtime error, except the length error
        // below, is reported as a failed conversion.
        if (e.number() == rt::Error::overflow().number())
            throw err::make(err::NumericOverflow);
        // The length error is thrown inside this same try block, so without this line it would
        // come out as ConversionError.
        if (e.number() == err::FieldTooSmall)
            throw;
        throw err::make(err::ConversionError);
    }
}

QString cutToCharacters(const QString& text, int characters)
{
    int counted = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Only units that start a character are counted, so the cut falls just before the first
        // character too many and cannot split a pair. With a limit of 2, a letter, a surrogate
        // pair and another letter are cut at unit 3, keeping the pair whole. A limit of 0 gives an
        // empty text.
        if (!text[i].isLowSurrogate() && ++counted > characters)
            return text.left(i);
    }
    return text;
}

// The literal is written in the stored form of the column, so a default filled in by SQLite equals
// a value written by the library.
QString sqlLiteral(const rt::Variant& value, const FieldDef& field)
{
    const rt::Variant v = toFieldType(value, field);
    switch (field.type) {
    case FieldType::Boolean:
        // No Null test is needed here, since toFieldType has already turned Null into False.
        return v.rawBoolean() ? QStringLiteral("-1") : QStringLiteral("0");
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long:
        return v.isNull() ? QStringLiteral("NULL") : QString::number(v.rawInteger());
    case FieldType::Currency:
        // The raw count of ten-thousandths is written, so 1.5 becomes 15000 and no fraction is
        // rounded.
        return v.isNull() ? QStringLiteral("NULL") : QString::number(v.rawCurrency().raw());
    case FieldType::Single:
        // Nine significant digits are enough to bring back the same float, and seventeen the same
        // double, as used for Double and Date below.
        return v.isNull() ? QStringLiteral("NULL") : QString::number(v.rawDouble(), 'g', 9);
    case FieldType::Double:
        return v.isNull() ? QStringLiteral("NULL") : QString::number(v.rawDouble(), 'g', 17);
    case FieldType::Date:
        return v.isNull() ? QStringLiteral("NULL") : QString::number(v.rawDate().serial, 'g', 17);
    case FieldType::Text:
    case FieldType::Memo:
        break;
    }
    return v.isNull() ? QStringLiteral("NULL") : quotedText(v.rawString());
}

rt::Variant fromSqlLiteral(const QString& literal, const FieldDef& field)
{
    const QString text = literal.trimmed();
    if (text.isEmpty() || text.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        return {};
    // Quoted text is recognised before the field type is looked at, so it comes back as a String
    // whatever the field is.
    if (text.startsWith(QLatin1Char('\''))) {
        // The outer quotes go first, then each doubled one becomes single, undoing quotedText.
        QString inner = text.mid(1, text.size() - 2);
        return rt::Variant(inner.replace(QLatin1String("''"), QLatin1String("'")));
    }
    switch (field.type) {
    case FieldType::Boolean:
        return rt::Variant(text.toLongLong() != 0);
    case FieldType::Currency:
        // The number is already in ten-thousandths: 15000 has to become 1.5. Sent through
        // toFieldType like the plain numbers, it would be taken for an amount of 15000.
        return rt::Variant(rt::Currency::fromRaw(text.toLongLong()));
    case FieldType::Date:
        return rt::Variant(rt::Date{text.toDouble()});
    default:
        // A double holds every Byte, Integer and Long exactly, so reading through it loses nothing
        // before the conversion to the field's type.
        return toFieldType(rt::Variant(text.toDouble()), field);
    }
}

} // namespace db::values
