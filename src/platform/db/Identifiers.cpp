/*
 * Checks names and builds the quoted identifiers that go into SQL text, for tables, fields,
 * indexes and checks. quoted, quotedList and indexSqlName throw err::InvalidName for a name that
 * is not plain.
 */
#include "Identifiers.h"

#include "Errors.h"

namespace db::ident {

bool isPlainName(const QString& name)
{
    if (name.isEmpty() || name.size() > 64)
        return false;
    // The ranges are spelled out because QChar's own letter test also accepts letters outside
    // ASCII.
    auto isLetter = [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); };
    if (!isLetter(name[0]))
        return false;
    for (QChar c : name)
        if (!isLetter(c) && !(c >= u'0' && c <= u'9') && c != u'_')
            return false;
    return true;
}

void requirePlainName(const QString& name)
{
    if (!isPlainName(name))
        throw err::make(err::InvalidName, name);
}

QString quoted(const QString& name)
{
    requirePlainName(name);
    // A plain name cannot contain a double quote, so nothing needs escaping here.
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QString quotedList(const QStringList& names)
{
    QStringList parts;
    parts.reserve(names.size());
    for (const QString& n : names)
        parts << quoted(n);
    return parts.join(QLatin1String(", "));
}

QString indexSqlName(const QString& table, const QString& index)
{
    // Each part is checked by itself, since the joined name holds a dot and would not pass as
    // plain. With no dots inside the parts, two different pairs cannot give the same name.
    requirePlainName(table);
    requirePlainName(index);
    return QLatin1Char('"') + table + QLatin1Char('.') + index + QLatin1Char('"');
}

QString sizeCheckName(const QString& table, const QString& field)
{
    return QLatin1Char('"') + table + QLatin1Char('.') + field + QLatin1String(":size\"");
}

QString nonEmptyCheckName(const QString& table, const QString& field)
{
    return QLatin1Char('"') + table + QLatin1Char('.') + field + QLatin1String(":nonempty\"");
}

QString keyCheckName(const QString& table, const QString& field)
{
    return QLatin1Char('"') + table + QLatin1Char('.') + field + QLatin1String(":key\"");
}

} // namespace db::ident
