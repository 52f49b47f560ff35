/*
 * Holds the definition of the stock library as data and turns it into a file. Compact column rows
 * become field definitions, these become table definitions, and two shared lists, built once,
 * serve both the creation of a new library here and the comparison and upgrade of older ones in
 * LibraryUpgrade.cpp. Creation runs in a fixed order: tables, relations, seed rows, close, rename,
 * reopen. A separate check opens the basic tables of a file to tell a library from some other
 * database.
 */
#include "LibrarySchema.h"

#include "frame/MessageService.h"
#include "platform/db/Errors.h"
#include "platform/runtime/DiskSync.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

// The original engine's locale (";LANGID=0x0409;CP=1252;COUNTRY=0") and file-format
// option have no counterpart: SQLite files hold UTF-8, and text compares without
// regard to case through NOCASE. The fixed- and variable-length attributes of the
// original columns change nothing in SQLite and are not kept.

namespace {

using db::FieldDef;
using db::FieldType;
using db::IndexDef;

// Single bits, so that one column can carry several rules joined with |; columns() tests each bit
// on its own.
enum Rule : unsigned { None = 0, Required = 1, ZeroLength = 2, Counter = 4 };

// One line of the schema lists below, in the order name, type, size, rules. Columns that are not
// Text give 0 as their size.
struct Column {
    const char* name;
    FieldType type;
    int size; // Text only
    unsigned rules;
};

// Short aliases that keep each column of the lists below on one line.
constexpr FieldType B = FieldType::Boolean, Y = FieldType::Byte, I = FieldType::Integer, L = FieldType::Long,
                    C = FieldType::Currency, S = FieldType::Single, D = FieldType::Double,
                    T = FieldType::Date, X = FieldType::Text, M = FieldType::Memo;

// Turns the compact rows into field definitions in the same order, which becomes the column order
// of the new table.
std::vector<FieldDef> columns(std::initializer_list<Column> list)
{
    std::vector<FieldDef> fields;
    for (const Column& c : list) {
        // With Counter set the row's own type is not used, since FieldDef::counter() decides it;
        // the lists still write L there.
        FieldDef f = (c.rules & Counter) ? FieldDef::counter(QString::fromLatin1(c.name))
                                         : FieldDef::of(QString::fromLatin1(c.name), c.type);
        // Size and both rules come from the row for counters too: Company's {"CompanyId", L, 0,
        // Counter} has rules 4, so 4 & 1 and 4 & 2 are 0 and the field is neither required nor
        // open to empty text.
        f.size = c.size;
        f.required = (c.rules & Required) != 0;
        f.allowZeroLength = (c.rules & ZeroLength) != 0;
        fields.push_back(f);
    }
    return fields;
}

QStringList names(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* n : list)
        out << QString::fromLatin1(n);
    return out;
}

// The order of the fields is the order of the key, so {"CompanyID", "Year"} sorts by company
// first. The index has the same name in each table.
IndexDef primary(std::initializer_list<const char*> fields)
{
    return IndexDef::primaryKey(QStringLiteral("PrimaryKey"), names(fields));
}
IndexDef plain(const char* name, std::initializer_list<const char*> fields)
{
    return IndexDef::plain(QString::fromLatin1(name), names(fields));
}

// One row per company and year. Older files may lack LTDebt, which upgrade step 418 copies from
// this definition.
db::TableDef annual()
{
    return {QStringLiteral("Annual"),
            columns({{"CompanyID", L, 0, Required},
                     {"Year", I, 0, Required},
                     {"HighPrice", S, 0, None},
                     {"LowPrice", S, 0, None},
                     {"Sales", S, 0, None},
                     {"TaxRate", S, 0, None},
                     {"NetIncome", S, 0, None},
                     {"Bk_Val_Shr", S, 0, None},
                     {"EPS", S, 0, None},
                     {"Divs_PS", S, 0, None},
                     {"SharesOutst", S, 0, None},
                     {"LTDebt", S, 0, None},
                     {"Outlier", I, 0, None}}),
            {primary({"CompanyID", "Year"}), plain("Reference1", {"CompanyID"})}};
}

// Upgrade steps look up their columns here by name and use the result without a test, so a column
// named in columnSteps() must keep its name here. ExchangeID and SourceID are Byte, while the
// counters they refer to are Long.
std::vector<FieldDef> companyColumns()
{
    return columns({
        {"CompanyId", L, 0, Counter},
        {"Name", X, 28, None},
        {"Ticker", X, 6, None},
        {"Industry", X, 28, ZeroLength},
        {"ExchangeID", Y, 0, None},
        {"Reference", X, 10, ZeroLength},
        {"PreparedBy", X, 10, ZeroLength},
        {"SourceID", Y, 0, None},
        {"LastFiscalYear", I, 0, None},
        {"NumberOfYears", Y, 0, None},
        {"FiscalYearEndMonth", Y, 0, None},
        {"FiscalYearStartsInFiscalYear", B, 0, None},
        {"LastQuarterYear", I, 0, None},
        {"LastQuarterQtr", Y, 0, None},
        {"DateOfData", T, 0, None},
        {"LastUpdate", T, 0, None},
        {"CurrentPrice", S, 0, None},
        {"CurrentPE", S, 0, None},
        {"CurrentDiv", S, 0, None},
        {"WeekHigh52", S, 0, None},
        {"WeekLow52", S, 0, None},
        {"CommonIssued", S, 0, None},
        {"TotalDebt", S, 0, None},
        {"ACE_FutureEarnings", S, 0, None},
        {"SelectedLowPrice", S, 0, None},
        {"SelectedHighPE", S, 0, None},
        {"SelectedLowPE", S, 0, None},
        {"HighYield", S, 0, None},
        {"HighEPSEstimate", S, 0, None},
        {"LowEPSEstimate", S, 0, None},
        {"ProjEPSGrowth", S, 0, None},
        {"ProjSalesGrowth", S, 0, None},
        {"CurrentDivYield", S, 0, None},
        {"AverageYield", S, 0, None},
        {"HistEPSGrowth", S, 0, None},
        {"AvgEarningsPerShare5", S, 0, None},
        {"UpDownRatio", S, 0, None},
        {"FiveYRSalesEst", S, 0, None},
        {"ProjPreTaxProfit", C, 0, None},
        {"ProjTaxRate", S, 0, None},
        {"ProjPrefDiv", S, 0, None},
        {"ProjLiab", C, 0, None},
        {"HistSalesGrowth", S, 0, None},
        {"AverageProfitMargin", S, 0, None},
        {"AverageReturnEquity", S, 0, None},
        {"Perc_div_payout", S, 0, None},
        {"ProjExtremeHighPrice", S, 0, None},
        {"TotalReturn", S, 0, None},
        {"ProjSeverePrice", S, 0, None},
        {"Perc_inside_owner", S, 0, None},
        {"InstOwner", S, 0, None},
        {"full_Dil_shares", S, 0, None},
        {"ACE_EarningsGrowthRate", S, 0, None},
        {"StockSplitIndicator", D, 0, None},
        {"PreferredStock", C, 0, None},
        {"PreferredDiv", C, 0, None},
        {"TrendPreTax", X, 4, ZeroLength},
        {"TrendROE", X, 4, ZeroLength},
        {"CurrentPriceDate", T, 0, None},
        {"ScaleSales", S, 0, None},
        {"ScaleEarnings", S, 0, None},
        {"ScalePretaxProfit", S, 0, None},
        {"ScalePrice", S, 0, None},
        {"GraphScale", Y, 0, None},
        {"SyncOutlierFlag", B, 0, None},
        {"StartProjFromPoint", Y, 0, None},
        {"EstEPS_5YrTotal", D, 0, None},
        {"Min5YrPrice", S, 0, None},
        {"Max5YrPrice", D, 0, None},
        {"Max5YrPE", S, 0, None},
        {"Min5YrPE", D, 0, None},
        {"Avg5YrLowPE", D, 0, None},
        {"Avg5YrHighPE", D, 0, None},
        {"Avg5YrPE", D, 0, None},
        {"Avg5YrPayout", S, 0, None},
        {"EstTaxRate", S, 0, None},
        {"RelativeValue", S, 0, None},
        {"ProjRelativeValue", S, 0, None},
        {"PAR", S, 0, None},
        {"CombinedEstYield", S, 0, None},
        {"QualitySource", X, 20, ZeroLength},
        {"QualityRating", X, 20, ZeroLength},
        {"ProjShares", S, 0, None},
        {"HWKRec", X, 4, ZeroLength},
        {"SalesRSquared", S, 0, None},
        {"EPSRSquared", S, 0, None},
        {"EPSEst12Month", S, 0, None},
        {"UseEpsOverride", B, 0, None},
        {"EpsEstDate", T, 0, None},
        {"EpsEstSource", X, 20, ZeroLength},
        {"DataLocked", B, 0, None},
        {"LowPriceSelection", I, 0, None},
        {"QNTData", M, 0, ZeroLength},
        {"IgnorePriceDate", B, 0, None},
        {"needsOffense", B, 0, None},
        {"needsDefense", B, 0, None},
        {"TargetReward", S, 0, None},
        {"RiskIndex", S, 0, None},
    });
}

// Name and Ticker are plain indexes, so two companies may share either. Upgrade step 41 copies the
// Ticker index from here to replace a unique one; it must stay non-unique, or
// tickerIndexNeedsReplacing() would ask for the step at each open.
db::TableDef company()
{
    return {QStringLiteral("Company"),
            companyColumns(),
            {plain("Name", {"Name"}), primary({"CompanyId"}), plain("Ticker", {"Ticker"})}};
}

db::TableDef dataSource()
{
    return {QStringLiteral("DataSource"),
            columns({{"SourceId", L, 0, Counter}, {"DataSource", X, 50, None}}),
            {plain("DataSource", {"DataSource"}), primary({"SourceId"})}};
}

db::TableDef exchange()
{
    return {QStringLiteral("Exchange"),
            columns({{"ExchangeId", L, 0, Counter}, {"Exchange", X, 50, Required}}),
            {plain("Exchange", {"Exchange"}), primary({"ExchangeId"})}};
}

// ID is an ordinary Long, not a counter, so whoever adds the row supplies the number. A new
// library starts with this table empty.
db::TableDef global()
{
    return {QStringLiteral("Global"),
            columns({{"ID", L, 0, None}, {"Version", X, 20, None}, {"Prepared_by", X, 20, ZeroLength}}),
            {primary({"ID"})}};
}

db::TableDef highlighterHelp()
{
    return {QStringLiteral("HighlighterHelp"),
            columns({{"id", Y, 0, None}, {"heading", X, 30, None}, {"Description", X, 255, None}}),
            {primary({"id"})}};
}

// The key is the company number itself, which allows one note per company. No relation in
// LibraryRelations() ties Notes, QNT or Prices to Company.
db::TableDef notes()
{
    return {QStringLiteral("Notes"),
            columns({{"Companyid", L, 0, None}, {"note", M, 0, None}}),
            {primary({"Companyid"})}};
}

// Older files may lack this table altogether; upgrade step 3.1.2a creates it from this definition.
db::TableDef qnt()
{
    return {QStringLiteral("QNT"),
            columns({{"Companyid", L, 0, None}, {"QNTData", M, 0, None}}),
            {primary({"Companyid"})}};
}

// SecondaryKey is plain despite its name, so portfolio names may repeat. Name is declared without
// ZeroLength here, while upgrade step 3.1.2 allows empty names in older files; the schema
// comparison is told to accept either.
db::TableDef portfolios()
{
    return {QStringLiteral("Portfolios"),
            columns({{"PortfolioID", L, 0, Counter},
                     {"Name", X, 30, None},
                     {"TaxRate", S, 0, None},
                     {"BrokerType", I, 0, None},
                     {"FlatFee", S, 0, None}}),
            {primary({"PortfolioID"}), plain("SecondaryKey", {"Name"})}};
}

db::TableDef portfolioShares()
{
    // A company can be held once per portfolio: with (1, 7) stored, a second (1, 7) is refused,
    // but (2, 7) fits.
    IndexDef secondary =
        IndexDef::uniqueKey(QStringLiteral("SecondaryKey"), names({"PortfolioID", "CompanyID"}));
    return {QStringLiteral("PortfolioShares"),
            columns({{"HoldingID", L, 0, Counter},
                     {"PortfolioID", L, 0, None},
                     {"CompanyID", L, 0, None},
                     {"Shares", S, 0, None},
                     {"offenseResolution", I, 0, None},
                     {"defenseResolution", I, 0, None}}),
            {primary({"HoldingID"}), plain("Reference", {"PortfolioID"}), secondary}};
}

// The three-part key gives one price per company and month.
db::TableDef prices()
{
    return {
        QStringLiteral("Prices"),
        columns(
            {{"CompanyId", L, 0, None}, {"Year", I, 0, None}, {"Month", Y, 0, None}, {"Price", S, 0, None}}),
        {primary({"CompanyId", "Year", "Month"})}};
}

db::TableDef quarterly()
{
    return {QStringLiteral("Quarterly"),
            columns({{"CompanyID", L, 0, Required},
                     {"Year", I, 0, Required},
                     {"Quarter", Y, 0, Required},
                     {"QtrSales", S, 0, None},
                     {"QtrEPS", S, 0, None},
                     {"QtrPreTaxProfit", S, 0, None},
                     {"QtrTaxDollars", S, 0, None},
                     {"Sales12Mon", S, 0, None},
                     {"EPS12Mon", S, 0, None},
                     {"PreTaxProfit12Mon", S, 0, None},
                     {"TaxDollars12Mon", S, 0, None}}),
            {primary({"CompanyID", "Year", "Quarter"}), plain("Reference2", {"CompanyID"})}};
}

// Builds a relation over a single pair of fields: field belongs to table, foreignField to
// foreignTable. The two names often differ in case, as with CompanyId and CompanyID in Rel1.
db::RelationDef relation(const char* name, const char* table, const char* foreignTable, const char* field,
                         const char* foreignField, int attributes)
{
    return {QString::fromLatin1(name),
            QString::fromLatin1(table),
            QString::fromLatin1(foreignTable),
            attributes,
            {{QString::fromLatin1(field), QString::fromLatin1(foreignField)}}};
}

// Sets one field and leaves the counter alone, so the table numbers the row itself; the order of
// the calls therefore decides the numbers.
void addRow(db::TableRecordset& table, const char* field, const char* value)
{
    table.addNew();
    table.setField(QString::fromLatin1(field), rt::Variant(value));
    table.update();
}

// Companies refer to an exchange by its number, so the order here is part of the format: NYSE
// takes 1, OTHER 6 and ASE 7. A further name belongs at the end.
void seedExchanges(db::Database& library)
{
    db::TableRecordset exchanges = library.openTable(QStringLiteral("Exchange"));
    for (const char* name : {"NYSE", "NASDAQ", "AMEX", "OTC", "TORONTO", "OTHER", "ASE"})
        addRow(exchanges, "Exchange", name);
}

// The fifth row is added and deleted again, so that "Other" takes number 6.
void seedDataSources(db::Database& library)
{
    db::TableRecordset sources = library.openTable(QStringLiteral("DataSource"));
    for (const char* name : {"Value Line", "S & P Report", "Ambrel DataFile", "Annual Report"})
        addRow(sources, "DataSource", name);
    // An empty row is accepted because the DataSource column is not Required; it uses up number 5.
    sources.addNew();
    sources.update();
    // deleteCurrent() works on the current row, so the recordset must first be moved to the row
    // just added.
    sources.moveToLastModified();
    sources.deleteCurrent();
    addRow(sources, "DataSource", "Other");
}

// Tables come first because relations and seed rows name them.
void buildLibrary(db::Database& library)
{
    for (const db::TableDef& table : LibraryTables())
        library.createTable(table);
    for (const db::RelationDef& r : LibraryRelations())
        library.appendRelation(r);
    seedExchanges(library);
    seedDataSources(library);
}

// A name beside the target, unused, for building the library before it takes its name.
QString buildingPath(const QString& path)
{
    // The Xs are replaced by random characters. Staying in the target's folder keeps the later
    // rename within one volume, and opening the file shows early whether the folder can be written
    // to.
    QTemporaryFile file(path + QStringLiteral(".XXXXXX.building"));
    if (!file.open()) // no such folder, or not ours to write
        throw db::err::make(db::err::InvalidPath, path);
    // Taken after open(), since a QTemporaryFile has no actual name before that.
    const QString name = file.fileName();
    file.close();
    file.remove();
    return name;
}

// SQLite keeps its rollback journal beside the database under this suffix, and a failed build can
// leave one. Removing a file that is not there does no harm.
void removeBuilding(const QString& building)
{
    QFile::remove(building);
    QFile::remove(building + QStringLiteral("-journal"));
}

} // namespace

// Built on first use and kept for the whole run, so references and pointers into it stay valid.
// LibraryOwnSchema() compares existing files with this list: a column added here also needs an
// upgrade step in columnSteps(), or older files no longer match.
const std::vector<db::TableDef>& LibraryTables()
{
    static const std::vector<db::TableDef> tables{annual(),     company(),         dataSource(), exchange(),
                                                  global(),     highlighterHelp(), notes(),      qnt(),
                                                  portfolios(), portfolioShares(), prices(),     quarterly()};
    return tables;
}

// Rel0 to Rel2 run from the parent table to its child rows and set no flags. Rel3 to Rel5 start at
// the table that holds the reference and carry DontEnforce, so they describe a link without
// imposing it.
const std::vector<db::RelationDef>& LibraryRelations()
{
    static const std::vector<db::RelationDef> relations{
        relation("Rel0", "Portfolios", "PortfolioShares", "PortfolioID", "PortfolioID", 0),
        relation("Rel1", "Company", "Annual", "CompanyId", "CompanyID", 0),
        relation("Rel2", "Company", "Quarterly", "CompanyId", "CompanyID", 0),
        relation("Rel3", "Company", "Exchange", "ExchangeID", "ExchangeId",
                 db::relation::Unique | db::relation::DontEnforce),
        relation("Rel4", "Company", "DataSource", "SourceID", "SourceId",
                 db::relation::Unique | db::relation::DontEnforce),
        relation("Rel5", "PortfolioShares", "Company", "CompanyID", "CompanyId",
                 db::relation::Unique | db::relation::DontEnforce),
    };
    return relations;
}

std::unique_ptr<db::Database> CreateLibrarySchema(const QString& path)
{
    const QFileInfo target(path);
    // Tested before anything is built, so a taken name costs no work and the existing file is not
    // touched.
    if (target.exists())
        throw db::err::make(db::err::DatabaseExists);
    const QString building = buildingPath(target.absoluteFilePath());
    try {
        std::unique_ptr<db::Database> library = db::Database::create(building);
        buildLibrary(*library);
        // Closed before the rename, so that the finished file moves with no connection still open
        // on it.
        library->close();
        // QFile::rename() does not overwrite. If another file took the name during the build, it
        // stays as it is and the error is DatabaseExists; otherwise the failure counts as
        // DiskError.
        if (!QFile::rename(building, target.absoluteFilePath()))
            throw db::err::make(QFileInfo::exists(path) ? db::err::DatabaseExists : db::err::DiskError);
    } catch (const rt::Error&) {
        // The library variable belongs to the try block, so its connection is already gone when
        // the files are removed.
        removeBuilding(building);
        throw;
    }
    // The rename is durable only once the folder itself is on disk.
    rt::SyncFolderOf(target.absoluteFilePath());
    // Opened afresh, because the connection that built the file was closed under the temporary
    // name.
    return db::Database::open(target.absoluteFilePath(), db::OpenMode::Exclusive);
}

// Opens nine of the twelve tables. QNT, Portfolios and PortfolioShares are not tested, so a file
// that still awaits the QNT upgrade step passes. lacksCheckedTable() in LibraryUpgrade.cpp must
// name the same nine: it sends files here for the message, and a table missing only from this list
// would let the file pass.
bool CheckLibraryTables(db::Database& library, const QString& shownName)
{
    // "Datasource" differs in case from the schema's "DataSource"; the look-up relies on table
    // names matching without regard to case.
    static const char* const tables[] = {"Company", "Annual",          "Quarterly", "Exchange", "Datasource",
                                         "Global",  "HighlighterHelp", "Notes",     "Prices"};
    try {
        for (const char* table : tables) {
            db::TableRecordset recordset = library.openTable(QString::fromLatin1(table));
            // The answer is not used; the call is there for the error it may throw, which the
            // handler below sorts.
            recordset.eof();
        }
        return true;
    } catch (const rt::Error& error) {
        // Damage has to reach the caller, which can offer a repair. Other errors, such as a table
        // not found, mean that this is no library and end in the message and False.
        if (error.number() == db::err::Corrupt)
            throw;
        ShowMessage((shownName.isEmpty() ? library.path() : shownName) +
                    QStringLiteral(" doesnt appear to be a valid Veldrin database!"));
        return false;
    }
}
