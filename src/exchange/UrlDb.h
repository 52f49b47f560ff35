#pragma once

#include <QString>

#include <optional>

class clsStrPass;
namespace db {
class Database;
}

// The web-links database "Urldb.mdb" in the program folder: one table URLS of
// company links (per ticker), favourites and query links. It is opened on first use
// and kept open; every reader calls OpenUrlDb first.

// True when the database is open and current, False after a failure (already shown).
// Re-throws an upgrade error of a database that was already open.
bool OpenUrlDb();
// Never fails.
void CloseUrlDb();
// A new database with the empty four-column table; True on success, else False with
// the reason in reason when given.
bool CreateUrlDb(const QString& path, QString* reason = nullptr);
// Empty when the file's definitions are the web-links database's own (its links table of
// four columns, or of five with Query); else which part differs and how.
QString UrlDbSchemaDifference(db::Database& database);
// Appends the two default query links.
void AddDefaultQueryUrls();
// strResult Name, strResult2 Ticker, strResult3 URL, lngResult URLID (0: new; the new
// id on return), blnResult Query (set here). True on success; failures are shown.
bool SaveUrl(clsStrPass& link);

// The open database; only valid after OpenUrlDb answered True.
db::Database& UrlDb();

// The company link of a ticker (trailing digits ignored); "" when it has none or the
// database cannot be opened.
QString GetCompanyUrl(const QString& ticker);
// The same, nullopt when the ticker has no row or the database cannot be opened.
std::optional<QString> FindCompanyUrl(const QString& ticker);
// Adds, changes or (for an empty URL) deletes the company link of a ticker; True on
// success. Errors reach the caller as rt::Error.
bool SetCompanyUrl(const QString& ticker, const QString& companyName, const QString& url);
