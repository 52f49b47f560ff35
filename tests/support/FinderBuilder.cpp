/*
 * Builds company locator files by two separate routes. One goes through the db layer, with table
 * definitions and bound parameters; the other hands literal SQL to the SQLite C API, so the db
 * layer takes no part in it. Both create the tables before they fill them, and both tie the tables
 * together by plain numbers alone: a company's id is the LineID of its name words, and its
 * industry number is an id in Industries.
 */
#include "FinderBuilder.h"

#include "platform/db/Database.h"

#include <QFile>
#include <QStringList>

#include <sqlite3.h>

#include <stdexcept>

using db::FieldDef;
using db::FieldType;

namespace {

struct FinderCompany {
    int id;
    const char* ticker;
    const char* name;
    const char* exchange;
    int industry;
};

// Three tickers share the start IB and two share G, so a search by prefix has several rows to tell
// apart. The last number must be an id that BuildFinderDatabase gives out, 1 to 3: IBKR's 2 is
// Banking.
constexpr FinderCompany Companies[] = {
    {1, "IBM", "International Business Machines", "NYSE", 3},
    {2, "IBKR", "Interactive Brokers", "NASDAQ", 2},
    {3, "IBZA", "Ibza Holdings", "NYSE", 2},
    {4, "GM", "General Motors", "NYSE", 1},
    {5, "GE", "General Electric", "NYSE", 3},
    {6, "OBR", "O'Brien Motor Works", "NYSE", 1},
    {7, "AAPL", "Apple Computer", "NASDAQ", 3},
};

void createTables(db::Database& finder, bool withTickerIndex)
{
    db::TableDef company{QStringLiteral("Company"),
                         {FieldDef::of(QStringLiteral("CompanyID"), FieldType::Long),
                          FieldDef::text(QStringLiteral("Ticker"), 10), FieldDef::text(QStringLiteral("Company"), 50),
                          FieldDef::text(QStringLiteral("Exchange"), 10),
                          FieldDef::of(QStringLiteral("IndustryID"), FieldType::Long)},
                         {db::IndexDef::primaryKey(QStringLiteral("PrimaryKey"), {QStringLiteral("CompanyID")})}};
    // The index is part of the table definition, so it has to be added before createTable takes
    // that definition.
    if (withTickerIndex)
        company.indexes.push_back(db::IndexDef::plain(QStringLiteral("Ticker"), {QStringLiteral("Ticker")}));
    finder.createTable(company);
    // No key here: LineID repeats, once for each word of a company's name.
    finder.createTable({QStringLiteral("LineWords"),
                        {FieldDef::of(QStringLiteral("LineID"), FieldType::Long),
                         FieldDef::text(QStringLiteral("Word"), 50)},
                        {}});
    finder.createTable({QStringLiteral("Industries"),
                        {FieldDef::of(QStringLiteral("ID"), FieldType::Long),
                         FieldDef::text(QStringLiteral("Industry"), 50)},
                        {}});
    finder.createTable({QStringLiteral("DBVersion"), {FieldDef::text(QStringLiteral("dbversion"), 10)}, {}});
}

} // namespace

// Values are bound, not pasted into the SQL, so the apostrophe in O'Brien needs no escaping.
void BuildFinderDatabase(const QString& path, bool withTickerIndex)
{
    std::unique_ptr<db::Database> finder = db::Database::create(path);
    createTables(*finder, withTickerIndex);
    finder->execute(QStringLiteral("INSERT INTO DBVersion (dbversion) VALUES ('4.1')"));
    // Counts up in the order of the names: Automotive 1, Banking 2, Computers 3. Reordering the
    // names would move the companies to other industries.
    int industry = 1;
    for (const char* name : {"Automotive", "Banking", "Computers"})
        finder->execute(QStringLiteral("INSERT INTO Industries (ID, Industry) VALUES (?, ?)"),
                        {rt::Variant(industry++), rt::Variant(QString::fromLatin1(name))});
    for (const FinderCompany& c : Companies) {
        finder->execute(QStringLiteral("INSERT INTO Company (CompanyID, Ticker, Company, Exchange, IndustryID) "
                                       "VALUES (?, ?, ?, ?, ?)"),
                        {rt::Variant(c.id), rt::Variant(QString::fromLatin1(c.ticker)),
                         rt::Variant(QString::fromLatin1(c.name)), rt::Variant(QString::fromLatin1(c.exchange)),
                         rt::Variant(c.industry)});
        // Company 6 gives three rows with LineID 6: O'Brien, Motor and Works. The names hold
        // single spaces only, so no empty word arises.
        for (const QString& word : QString::fromLatin1(c.name).split(QLatin1Char(' ')))
            finder->execute(QStringLiteral("INSERT INTO LineWords (LineID, Word) VALUES (?, ?)"),
                            {rt::Variant(c.id), rt::Variant(word)});
    }
}

namespace {

// Runs the SQL and turns a failure into an exception that carries SQLite's message and the
// statement itself.
void run(sqlite3* file, const QString& sql)
{
    char* message = nullptr;
    if (sqlite3_exec(file, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        // Copied first, because the message belongs to SQLite and is gone after sqlite3_free; it
        // can also be null.
        const std::string text = message ? message : "failed";
        sqlite3_free(message);
        throw std::runtime_error(text + ": " + sql.toStdString());
    }
}

} // namespace

// An existing file is opened, not emptied, so a path that already holds one of these tables makes
// its CREATE TABLE throw.
void BuildPlainFinderFile(const QString& path, const PlainFinderShape& shape)
{
    sqlite3* file = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        // A failed open can still leave a handle that must be closed; closing null does nothing.
        sqlite3_close(file);
        throw std::runtime_error("cannot create " + path.toStdString());
    }
    // The inserts name no columns, so their values must keep the order of the CREATE TABLE
    // statements. The arg call fills the declared type into the Company statement alone.
    QStringList statements{
        QStringLiteral("CREATE TABLE Company (CompanyID INTEGER, Ticker TEXT, Company %1, Exchange TEXT, "
                       "IndustryID INTEGER)")
            .arg(shape.companyColumnType),
        QStringLiteral("CREATE TABLE LineWords (LineID INTEGER, Word TEXT)"),
        QStringLiteral("CREATE TABLE Industries (ID INTEGER, Industry TEXT)"),
        shape.versionColumn ? QStringLiteral("CREATE TABLE DBVersion (dbversion TEXT)")
                            : QStringLiteral("CREATE TABLE DBVersion (Version TEXT)"),
        QStringLiteral("INSERT INTO Industries VALUES (1, 'Automotive')"),
        QStringLiteral("INSERT INTO Company VALUES (1, 'IBM', 'International Business Machines', 'NYSE', 1), "
                       "(2, 'AAPL', 'Apple Computer', 'NASDAQ', 1), (3, 'acme', 'acme tools', 'NYSE', 1)"),
        QStringLiteral("INSERT INTO LineWords VALUES (1, 'International'), (1, 'Business'), (1, 'Machines'), "
                       "(2, 'Apple'), (2, 'Computer'), (3, 'acme'), (3, 'tools')"),
    };
    // Without the dbversion column the DBVersion table stays empty.
    if (shape.versionColumn)
        statements << QStringLiteral("INSERT INTO DBVersion VALUES ('4.1')");
    if (shape.tickerIndex)
        statements << QStringLiteral("CREATE INDEX Ticker ON Company (Ticker)");
    // The raw handle has no owner that would close it, so it is closed here before the exception
    // goes on to the caller.
    try {
        // The caller's statements come last and can therefore change or drop anything built before
        // them.
        for (const QString& sql : statements + shape.statements)
            run(file, sql);
    } catch (...) {
        sqlite3_close(file);
        throw;
    }
    sqlite3_close(file);
}
