/*
 * Turns what is typed in the locator into SQL with bound values, and looks up industries for the
 * type-ahead. BuildFinderQuery only composes text and parameters, without touching a database;
 * each question mark it writes needs its value added in the same order, since they are matched by
 * position. The industry functions run their queries themselves on the database they are given.
 * Names in the sort list do enter the SQL as text, so SortListAfterHeadClick admits only known
 * ones.
 */
#include "CompanyFinderQuery.h"

#include "platform/db/Database.h"

#include <QRegularExpression>

namespace {

constexpr int MostWords = 3;

QString wordTable(int k)
{
    return k == 0 ? QStringLiteral("LineWords") : QStringLiteral("LineWords_%1").arg(k);
}

// The range from the text to the text followed by "Z", both ends included.
void addRange(FinderQuery& query, const QString& text)
{
    // Lower bound first, as BETWEEN ? AND ? takes them: "GEN" gives GEN and GENZ, a range that
    // takes in GENERAL.
    query.parameters.emplace_back(text);
    query.parameters.emplace_back(text + QLatin1Char('Z'));
}

std::optional<FinderIndustry> firstIndustry(db::Database& finder, const QString& sql, const QString& typed)
{
    db::Snapshot rows = finder.openQuery(sql, {rt::Variant(typed)});
    if (rows.eof())
        return std::nullopt;
    return FinderIndustry{rows.field(0).toString(), static_cast<std::int32_t>(rows.field(1).toDouble())};
}

// The finder file comes from outside: each sort field states its comparison (case
// ignored, as every other comparison of the locator) rather than taking the collation
// the file's columns were made with.
QString statedOrder(const QString& sortList)
{
    // An empty list would still split into one empty field and leave a COLLATE without a name, so
    // the caller must pass at least one field.
    QStringList fields = sortList.split(QStringLiteral(", "));
    for (QString& field : fields)
        field += QStringLiteral(" COLLATE NOCASE");
    return fields.join(QStringLiteral(", "));
}

} // namespace

QStringList FinderWords(const QString& companyText)
{
    QStringList words = companyText.trimmed().split(QRegularExpression(QStringLiteral(" +")), Qt::SkipEmptyParts);
    while (words.size() > MostWords)
        words.removeLast();
    return words;
}

FinderQuery BuildFinderQuery(const FinderSearch& search)
{
    FinderQuery query;
    const QStringList words = FinderWords(search.companyText);
    QString from = QStringLiteral("Company INNER JOIN Industries ON Company.IndustryID = Industries.ID");
    QStringList conditions;
    // Each word gets its own alias of LineWords, all tied to one LineID, so a single company must
    // satisfy every word: for "gen el", LineWords holds the match for gen and LineWords_1 the
    // match for el.
    for (int k = 0; k < words.size(); ++k) {
        const QString table = wordTable(k);
        const QString joinedTo = k == 0 ? QStringLiteral("Company.CompanyID") : QStringLiteral("LineWords.LineID");
        from = QStringLiteral("%1 INNER JOIN LineWords%2 ON %3.LineID = %4")
                   .arg(from, k == 0 ? QString() : QStringLiteral(" AS ") + table, table, joinedTo);
        conditions << QStringLiteral("%1.Word COLLATE NOCASE BETWEEN ? AND ?").arg(table);
        addRange(query, words[k]);
    }
    // The ticker text counts only when no word was typed; when it is empty too, the range runs
    // from the empty text to Z.
    if (words.isEmpty()) {
        conditions << QStringLiteral("Company.Ticker COLLATE NOCASE BETWEEN ? AND ?");
        addRange(query, search.tickerText);
    }
    if (search.industryId) {
        conditions << QStringLiteral("Industries.ID = ?");
        query.parameters.emplace_back(*search.industryId);
    }
    // DISTINCT, because a company with several name words in a range comes out of the joins once
    // for each. The aliases are the names that SortListAfterHeadClick accepts.
    query.sql = QStringLiteral("SELECT DISTINCT Company.Ticker AS Ticker, Industries.Industry AS Industry, "
                               "Company.Company AS company, Company.Exchange AS Exchange FROM ") +
                from + QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    if (!search.sortList.isEmpty())
        query.sql += QStringLiteral(" ORDER BY ") + statedOrder(search.sortList);
    return query;
}

QString SortListAfterHeadClick(const QString& sortList, const QString& dataField, bool shiftHeld)
{
    static const QStringList fields{QStringLiteral("Ticker"), QStringLiteral("Industry"), QStringLiteral("company"),
                                    QStringLiteral("Exchange")};
    // Only the grid's own fields reach the ORDER BY text.
    if (!fields.contains(dataField))
        return sortList;
    // "Ticker" and a Shift click on Exchange give "Ticker, Exchange", with the separator that
    // statedOrder splits on.
    if (shiftHeld && !sortList.isEmpty())
        return sortList + QStringLiteral(", ") + dataField;
    return dataField;
}

IndustryTypeAheadResult IndustryTypeAhead(db::Database& finder, const QString& typed,
                                          const std::optional<FinderIndustry>& remembered)
{
    if (typed.isEmpty())
        return {};
    if (auto found = firstIndustry(finder,
                                   QStringLiteral("SELECT Industry, ID FROM Industries WHERE Industry >= ? "
                                                  "COLLATE NOCASE ORDER BY Industry COLLATE NOCASE LIMIT 1"),
                                   typed))
        return {found, true};
    if (remembered)
        return {remembered, false};
    // Descending order with a limit of one picks the nearest industry before the text; an empty
    // table leaves chosen at nullopt.
    return {firstIndustry(finder,
                          QStringLiteral("SELECT Industry, ID FROM Industries WHERE Industry < ? COLLATE NOCASE "
                                         "ORDER BY Industry COLLATE NOCASE DESC LIMIT 1"),
                          typed),
            false};
}

std::vector<FinderIndustry> FinderIndustries(db::Database& finder)
{
    std::vector<FinderIndustry> industries;
    db::Snapshot rows = finder.openQuery(
        QStringLiteral("SELECT DISTINCT Industry, ID FROM Industries ORDER BY Industry COLLATE NOCASE"));
    for (; !rows.eof(); rows.moveNext())
        industries.push_back({rows.field(0).toString(), static_cast<std::int32_t>(rows.field(1).toDouble())});
    return industries;
}
