#include "UrlDb.h"

#include "frame/MessageService.h"
#include "frame/Places.h"
#include "frame/Settings.h"
#include "frame/TextProcedures.h"
#include "frame/clsEventMgr.h"
#include "frame/clsStrPass.h"
#include "library/LibraryChecks.h"
#include "library/OwnSchema.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Transaction.h"
#include "workspace/clsCompanies.h"

#include <QFileInfo>

#include <memory>

// SQLite keeps no locale or file-format option: the original engine's ";LANGID=0x0409;
// CP=1252;COUNTRY=0" and version 16 have no counterpart, and text compares without
// regard to case through the db layer.

namespace {

const QString UrlTable = QStringLiteral("URLS");

std::unique_ptr<db::Database>& openDatabase()
{
    static std::unique_ptr<db::Database> database;
    return database;
}

db::TableDef urlTable()
{
    db::FieldDef name = db::FieldDef::text(QStringLiteral("Name"), 45);
    db::FieldDef ticker = db::FieldDef::text(QStringLiteral("Ticker"), 6).setAllowZeroLength();
    db::FieldDef url = db::FieldDef::text(QStringLiteral("URL"), 160).setAllowZeroLength();
    return {UrlTable,
            {db::FieldDef::counter(QStringLiteral("URLID")).setRequired(), name, ticker, url},
            {db::IndexDef::primaryKey(QStringLiteral("PrimaryKey"), {QStringLiteral("URLID")}),
             db::IndexDef::plain(QStringLiteral("Ticker"), {QStringLiteral("Ticker")})}};
}

// Host names of the default query links: settings, with these values when unset.
QString hostSetting(const QString& key, const QString& fallback)
{
    const QString value = GetIniSetting(QStringLiteral("Internet"), key);
    return value == IniEmpty ? fallback : value;
}

db::FieldDef queryColumn()
{
    return db::FieldDef::of(QStringLiteral("Query"), db::FieldType::Boolean);
}

void addQueryColumnIfMissing(db::Database& database)
{
    if (database.tableDef(UrlTable).fields.size() != 4)
        return;
    db::Transaction transaction(database);
    database.appendField(UrlTable, queryColumn());
    AddDefaultQueryUrls();
    transaction.commit();
}

// With the reason, so that the user can mend it (a read-only program folder, a damaged file).
void showNotOpened(const QString& reason)
{
    ShowMessage(QStringLiteral("URL Database was not opened successfully (") + reason + QLatin1Char(')'));
}

// The file's definitions in the forms the program wrote them: the links table of four
// columns as created, or of five once its Query column was added.
const OwnSchema& ownSchema()
{
    static const OwnSchema schema = [] {
        OwnTable table;
        table.def = urlTable();
        table.def.fields.push_back(queryColumn());
        table.mayLackColumns << queryColumn().name;
        return OwnSchema{{table}, {}};
    }();
    return schema;
}

// Looked at on the connection that is to use it, before anything is written to it, so
// that a file refused is left as it came: first its definitions, from the schema's text
// alone, so that none of a file's own runs in the checks; then the engine's quick check.
// False with the reason.
bool passesChecks(db::Database& database, QString& reason)
{
    reason = QStringLiteral("the file is damaged or is not a web-links database");
    try {
        if (const QString difference = UrlDbSchemaDifference(database); !difference.isEmpty()) {
            reason = QStringLiteral("it differs from the web-links database Veldrin makes: ") + difference;
            return false;
        }
        db::Snapshot check = database.openQuery(QStringLiteral("PRAGMA quick_check"));
        return !check.eof() && check.field(0).toString() == QLatin1String("ok");
    } catch (const rt::Error& error) {
        reason = error.description();
        return false;
    }
}

// An accepted file loses first what would act on the program's writes (triggers, views,
// virtual tables), then gets its Query column, all in one transaction; what was dropped.
QStringList takeIntoUse(db::Database& database)
{
    database.connection().accept();
    db::Transaction transaction(database);
    const QStringList dropped = DropForeignSchemaObjects(database);
    addQueryColumnIfMissing(database);
    transaction.commit();
    return dropped;
}

bool openFile()
{
    const QString path = ProgramFile(QStringLiteral("Urldb.mdb"));
    if (!QFileInfo::exists(path)) {
        ShowMessage(QStringLiteral("Url Database not found, a new one will be created"), MessageButtons::OKCancel);
        QString reason;
        if (!CreateUrlDb(path, &reason)) {
            showNotOpened(reason);
            return false;
        }
    }
    try {
        std::unique_ptr<db::Database> database = db::Database::open(path, db::OpenMode::Shared);
        if (QString reason; !passesChecks(*database, reason)) {
            database->close();
            showNotOpened(reason);
            return false;
        }
        openDatabase() = std::move(database);
        const QStringList dropped = takeIntoUse(*openDatabase());
        if (!dropped.isEmpty())
            ShowMessage(ForeignObjectsRemovedText(path, dropped));
        return true;
    } catch (const rt::Error& error) {
        openDatabase().reset();
        showNotOpened(error.description());
        return false;
    }
}

void insertLink(db::TableRecordset& links, const QString& name, const QString& ticker, const QString& url,
                bool query)
{
    links.addNew();
    links.setField(QStringLiteral("Name"), name);
    links.setField(QStringLiteral("Ticker"), ticker);
    links.setField(QStringLiteral("URL"), url);
    links.setField(QStringLiteral("Query"), query);
    links.update();
}

void updateLink(const clsStrPass& link)
{
    UrlDb().execute(QStringLiteral("UPDATE URLS SET Name = ?, Ticker = ?, URL = ?, Query = ? WHERE URLID = ?"),
                    {link.strResult, link.strResult2, link.strResult3, link.blnResult, link.lngResult});
}

std::int32_t addLink(const clsStrPass& link)
{
    db::TableRecordset links = UrlDb().openTable(UrlTable);
    insertLink(links, link.strResult, link.strResult2, link.strResult3, link.blnResult);
    links.moveToLastModified();
    return links.field(QStringLiteral("URLID")).toLong();
}

// Positions on the first company link of the ticker; NoMatch when there is none.
db::TableRecordset seekCompanyLink(const QString& ticker)
{
    db::TableRecordset links = UrlDb().openTable(UrlTable);
    links.setIndex(QStringLiteral("Ticker"));
    links.seek(QStringLiteral("="), {StripTrailingDigits(ticker)});
    return links;
}

} // namespace

db::Database& UrlDb()
{
    return *openDatabase();
}

bool OpenUrlDb()
{
    if (!openDatabase())
        return openFile();
    addQueryColumnIfMissing(*openDatabase());
    return true;
}

void CloseUrlDb()
{
    try {
        if (openDatabase())
            openDatabase()->close();
    } catch (const rt::Error&) {
    }
    openDatabase().reset();
}

QString UrlDbSchemaDifference(db::Database& database)
{
    return CompareWithOwnSchema(database, ownSchema()).difference;
}

bool CreateUrlDb(const QString& path, QString* reason)
{
    try {
        std::unique_ptr<db::Database> database = db::Database::create(path);
        database->createTable(urlTable());
        database->close();
        return true;
    } catch (const rt::Error& error) {
        if (reason)
            *reason = error.description();
        return false;
    }
}

void AddDefaultQueryUrls()
{
    const QString filings = hostSetting(QStringLiteral("FilingsSearchHost"), QStringLiteral("www.freeedgar.com"));
    const QString quotes = hostSetting(QStringLiteral("QuotePagesHost"), QStringLiteral("finance.yahoo.com"));
    db::TableRecordset links = UrlDb().openTable(QStringLiteral("URLs"));
    insertLink(links, QStringLiteral("FreeEDGAR Company SEC filings"), QString(),
               QStringLiteral("http://") + filings + QStringLiteral("/search/CompanyList.asp?Ticker=$*"), true);
    insertLink(links, QStringLiteral("Yahoo! FINANCE Stock Price Quote"), QString(),
               QStringLiteral("http://") + quotes + QStringLiteral("/q?s=$*&d=t"), true);
}

bool SaveUrl(clsStrPass& link)
{
    link.blnResult = link.strResult3.contains(QLatin1Char('$'));
    try {
        if (link.lngResult != 0)
            updateLink(link);
        else
            link.lngResult = addLink(link);
    } catch (const rt::Error& error) {
        ShowMessage(QStringLiteral("Url not added, Error # ") + QString::number(error.number()) +
                    QStringLiteral(", ") + error.description());
        return false;
    }
    // The registry reloads its query links on next use.
    if (clsCompanies* companies = Companies())
        companies->SearchURLsInited = false;
    if (clsEventMgr* bus = EventMgr())
        bus->FireEvent(QStringLiteral("URLUpdateEvent"), QStringLiteral("Update"));
    return true;
}

QString GetCompanyUrl(const QString& ticker)
{
    return FindCompanyUrl(ticker).value_or(QString());
}

std::optional<QString> FindCompanyUrl(const QString& ticker)
{
    if (!OpenUrlDb())
        return std::nullopt;
    db::TableRecordset link = seekCompanyLink(ticker);
    if (link.noMatch())
        return std::nullopt;
    const rt::Variant url = link.field(QStringLiteral("URL"));
    return url.isNull() ? QString() : url.toString();
}

bool SetCompanyUrl(const QString& ticker, const QString& companyName, const QString& url)
{
    if (!OpenUrlDb())
        return false;
    db::Transaction transaction(UrlDb());
    db::TableRecordset link = seekCompanyLink(ticker);
    if (link.noMatch()) {
        if (!url.isEmpty())
            insertLink(link, companyName, StripTrailingDigits(ticker), url, false);
    } else if (url.isEmpty()) {
        link.deleteCurrent();
    } else {
        link.edit();
        link.setField(QStringLiteral("URL"), url);
        link.setField(QStringLiteral("Query"), false); // a company's own link, never a query link
        link.update();
    }
    transaction.commit();
    return true;
}
