/*
 * Forwards the web-links service to the UrlDb functions, which share one open database; the class
 * holds no state of its own. Only queryLinks runs a query itself, once OpenUrlDb has answered
 * True.
 */
#include "UrlDbWebLinks.h"

#include "UrlDb.h"

#include "platform/db/Database.h"

namespace {

QString textOf(const rt::Variant& value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

bool UrlDbWebLinks::openUrlDb()
{
    return OpenUrlDb();
}

std::optional<QList<WebLinksService::SearchLink>> UrlDbWebLinks::queryLinks()
{
    // nullopt tells the caller that the database did not open; an empty list means that no row is
    // marked Query.
    if (!OpenUrlDb())
        return std::nullopt;
    QList<SearchLink> links;
    for (db::Snapshot rows = UrlDb().openQuery(QStringLiteral("SELECT Name, URL FROM URLS WHERE Query ORDER BY Name"));
         !rows.eof(); rows.moveNext())
        links.push_back({textOf(rows.field(0)), textOf(rows.field(1))});
    return links;
}

std::optional<QString> UrlDbWebLinks::companyUrl(const QString& ticker)
{
    return FindCompanyUrl(ticker);
}

bool UrlDbWebLinks::setCompanyUrl(const QString& ticker, const QString& companyName, const QString& url)
{
    return SetCompanyUrl(ticker, companyName, url);
}

void UrlDbWebLinks::closeUrlDb()
{
    CloseUrlDb();
}
