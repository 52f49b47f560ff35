#include "LibraryUpgrade.h"

#include "LibraryChecks.h"
#include "LibrarySchema.h"
#include "OwnSchema.h"

#include "frame/MessageService.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Transaction.h"

#include <vector>

namespace {

const QString CompanyTable = QStringLiteral("Company");
const QString TickerIndex = QStringLiteral("Ticker");

// A step runs when its table lacks the column, or lacks the table itself when no
// column is named. Any failing look-up counts as missing.
struct Probe {
    QString code;
    QString table;
    QString column;
};

const std::vector<Probe>& firstProbes()
{
    static const std::vector<Probe> probes{
        {QStringLiteral("3.1.2"), CompanyTable, QStringLiteral("EPSEst12Month")},
        {QStringLiteral("3.1.2a"), QStringLiteral("QNT"), QString()},
        {QStringLiteral("4"), CompanyTable, QStringLiteral("DataLocked")},
    };
    return probes;
}

const std::vector<Probe>& laterProbes()
{
    static const std::vector<Probe> probes{
        {QStringLiteral("42"), CompanyTable, QStringLiteral("LowPriceSelection")},
        {QStringLiteral("43"), CompanyTable, QStringLiteral("QNTData")},
        {QStringLiteral("418"), QStringLiteral("Annual"), QStringLiteral("LTDebt")},
        {QStringLiteral("5"), CompanyTable, QStringLiteral("IgnorePriceDate")},
        {QStringLiteral("51"), CompanyTable, QStringLiteral("needsOffense")},
        {QStringLiteral("52"), QStringLiteral("PortfolioShares"), QStringLiteral("offenseResolution")},
        {QStringLiteral("53"), QStringLiteral("Portfolios"), QStringLiteral("TaxRate")},
        {QStringLiteral("54"), CompanyTable, QStringLiteral("RiskIndex")},
    };
    return probes;
}

// The columns that each step appends to its table, in order.
struct ColumnStep {
    QString code;
    QString table;
    QStringList columns;
};

const std::vector<ColumnStep>& columnSteps()
{
    static const std::vector<ColumnStep> steps{
        {QStringLiteral("3.1.2"),
         CompanyTable,
         {QStringLiteral("EPSEst12Month"), QStringLiteral("UseEpsOverride"), QStringLiteral("EpsEstDate"),
          QStringLiteral("EpsEstSource")}},
        {QStringLiteral("4"), CompanyTable, {QStringLiteral("DataLocked")}},
        {QStringLiteral("42"), CompanyTable, {QStringLiteral("LowPriceSelection")}},
        {QStringLiteral("43"), CompanyTable, {QStringLiteral("QNTData")}},
        {QStringLiteral("418"), QStringLiteral("Annual"), {QStringLiteral("LTDebt")}},
        {QStringLiteral("5"),
         CompanyTable,
         {QStringLiteral("TargetReward"), QStringLiteral("IgnorePriceDate")}},
        {QStringLiteral("51"),
         CompanyTable,
         {QStringLiteral("needsOffense"), QStringLiteral("needsDefense")}},
        {QStringLiteral("52"),
         QStringLiteral("PortfolioShares"),
         {QStringLiteral("offenseResolution"), QStringLiteral("defenseResolution")}},
        {QStringLiteral("53"),
         QStringLiteral("Portfolios"),
         {QStringLiteral("TaxRate"), QStringLiteral("BrokerType"), QStringLiteral("FlatFee")}},
        {QStringLiteral("54"), CompanyTable, {QStringLiteral("RiskIndex")}},
    };
    return steps;
}

const ColumnStep* columnStep(const QString& code)
{
    for (const ColumnStep& step : columnSteps())
        if (step.code == code)
            return &step;
    return nullptr;
}

bool isStepCode(const QString& code)
{
    return columnStep(code) || code == QLatin1String("3.1.2a") || code == QLatin1String("41");
}

bool addedByUpgrade(const QString& table, const QString& column)
{
    for (const ColumnStep& step : columnSteps())
        if (db::sameName(step.table, table) && step.columns.contains(column, Qt::CaseInsensitive))
            return true;
    return false;
}

const db::TableDef& currentTable(const QString& name)
{
    for (const db::TableDef& table : LibraryTables())
        if (db::sameName(table.name, name))
            return table;
    throw db::err::make(db::err::TableNotFound, name);
}

bool isMissing(db::Database& library, const Probe& probe)
{
    try {
        const db::TableDef table = library.tableDef(probe.table);
        return !probe.column.isEmpty() && table.field(probe.column) == nullptr;
    } catch (const rt::Error&) {
        return true;
    }
}

// Answers whether any step ran; the first failing step's error is thrown.
bool applyMissing(db::Database& library, const std::vector<Probe>& probes)
{
    bool applied = false;
    for (const Probe& probe : probes) {
        if (isMissing(library, probe)) {
            ApplyUpgradeStep(library, probe.code);
            applied = true;
        }
    }
    return applied;
}

bool tickerIndexNeedsReplacing(db::Database& library)
{
    try {
        const db::TableDef company = library.tableDef(CompanyTable);
        const db::IndexDef* ticker = company.index(TickerIndex);
        return ticker == nullptr || ticker->isUnique();
    } catch (const rt::Error&) {
        return true;
    }
}

// A library without the index fails at the delete and keeps none.
void replaceTickerIndex(db::Database& library)
{
    library.deleteIndex(CompanyTable, TickerIndex);
    library.appendIndex(CompanyTable, *currentTable(CompanyTable).index(TickerIndex));
}

// SQLite changes a column's rules only by rebuilding the table, which must run outside
// a transaction. It comes first in its step: should the rest of the step fail, the
// step's probe still finds its column missing and the next open runs it again.
void allowEmptyPortfolioNames(db::Database& library)
{
    const QString portfolios = QStringLiteral("Portfolios");
    const db::TableDef table = library.tableDef(portfolios);
    const db::FieldDef* name = table.field(QStringLiteral("Name"));
    if (!name)
        throw db::err::make(db::err::ItemNotFound, QStringLiteral("Name"));
    if (name->allowZeroLength)
        return;
    db::FieldDef changed = *name;
    changed.allowZeroLength = true;
    library.alterField(portfolios, changed);
}

// Files of earlier releases let raw SQL store a Null in a key field (Prices, Notes, QNT,
// Global, HighlighterHelp). Each such table is rebuilt, in one transaction of its own,
// so that it refuses Null; rows that hold a Null key are left out, since no look-up by
// key reached them and the library's own writes never made them. The library works
// without the rebuild, so one that fails (a file opened only for reading) leaves its
// table as it was, to be tried again at the next open.
void requireKeysInOlderTables(db::Database& library)
{
    for (const db::TableDef& table : LibraryTables()) {
        try {
            if (library.hasTable(table.name) && !library.keysRefuseNull(table.name))
                library.refuseNullKeys(table.name);
        } catch (const rt::Error&) {
        }
    }
}

void applyInTransaction(db::Database& library, const QString& code)
{
    db::Transaction step(library);
    if (code == QLatin1String("3.1.2a"))
        library.createTable(currentTable(QStringLiteral("QNT")));
    else if (code == QLatin1String("41"))
        replaceTickerIndex(library);
    else if (const ColumnStep* columns = columnStep(code))
        for (const QString& column : columns->columns)
            AddUpgradeField(library, columns->table, column);
    if (code == QLatin1String("54"))
        RecomputeRiskIndex(library);
    step.commit();
}

QStringList columnsAddedTo(const QString& table)
{
    QStringList columns;
    for (const ColumnStep& step : columnSteps())
        if (db::sameName(step.table, table))
            columns << step.columns;
    return columns;
}

OwnTable ownTable(const db::TableDef& def)
{
    OwnTable table;
    table.def = def;
    table.mayBeAbsent = def.name == QLatin1String("QNT") || def.name == QLatin1String("Portfolios");
    table.mayLackColumns = columnsAddedTo(def.name);
    if (def.name == CompanyTable) {
        table.mayLackIndexes << TickerIndex;
        table.uniqueInOlderFiles << TickerIndex;
    }
    if (def.name == QLatin1String("Portfolios"))
        table.zeroLengthEitherWay << QStringLiteral("Name");
    table.keyChecksMayBeAbsent = true;
    table.olderSingleTypes = true;
    return table;
}

// The tables that CheckLibraryTables opens: a file without one of them is no library.
bool lacksCheckedTable(const QStringList& missing)
{
    static const QStringList checked{CompanyTable,           QStringLiteral("Annual"),   QStringLiteral("Quarterly"),
                                     QStringLiteral("Exchange"), QStringLiteral("DataSource"), QStringLiteral("Global"),
                                     QStringLiteral("HighlighterHelp"), QStringLiteral("Notes"), QStringLiteral("Prices")};
    for (const QString& table : missing)
        if (checked.contains(table, Qt::CaseInsensitive))
            return true;
    return false;
}

// Before anything else is read: a file whose definitions differ would run them.
bool hasOwnDefinitions(db::Database& library, const QString& name)
{
    const SchemaComparison comparison = CompareWithOwnSchema(library, LibraryOwnSchema());
    if (comparison.same())
        return true;
    if (lacksCheckedTable(comparison.missingTables))
        return CheckLibraryTables(library, name);
    throw rt::Error(db::err::Corrupt, name + QStringLiteral(" differs from the library Veldrin makes: ") +
                                          comparison.difference + QLatin1Char('.'));
}

} // namespace

const OwnSchema& LibraryOwnSchema()
{
    static const OwnSchema schema = [] {
        OwnSchema own;
        for (const db::TableDef& def : LibraryTables())
            own.tables.push_back(ownTable(def));
        own.relations = LibraryRelations();
        return own;
    }();
    return schema;
}

QString LibrarySchemaDifference(db::Database& library)
{
    return CompareWithOwnSchema(library, LibraryOwnSchema()).difference;
}

bool ValidateLibrary(db::Database& library, const QString& shownName)
{
    library.connection().exec(QStringLiteral("PRAGMA query_only=ON"));
    bool passed = false;
    try {
        const QString name = shownName.isEmpty() ? library.path() : shownName;
        passed = hasOwnDefinitions(library, name) && CheckLibraryTables(library, name) &&
                 ForeignSchemaObjectsRemovable(library, name);
    } catch (const rt::Error&) {
        library.connection().exec(QStringLiteral("PRAGMA query_only=OFF"));
        throw;
    }
    library.connection().exec(QStringLiteral("PRAGMA query_only=OFF"));
    return passed;
}

bool ValidateAndUpgrade(db::Database& library, const QString& shownName)
{
    const QString name = shownName.isEmpty() ? library.path() : shownName;
    if (!ValidateLibrary(library, name))
        return false;
    library.connection().accept();
    return RemoveForeignSchemaObjects(library, name) && UpgradeLibrary(library);
}

bool UpgradeLibrary(db::Database& library)
{
    try {
        if (applyMissing(library, firstProbes()))
            ShowMessage(QStringLiteral("Database was successfully updated!"));
        if (tickerIndexNeedsReplacing(library)) {
            try {
                ApplyUpgradeStep(library, QStringLiteral("41"));
            } catch (const rt::Error&) {
            }
        }
        applyMissing(library, laterProbes());
        requireKeysInOlderTables(library);
        return true;
    } catch (const rt::Error& error) {
        // A damaged file goes to the repair, not to the user as a failed step.
        if (error.number() == db::err::Corrupt)
            throw;
        ShowMessage(QStringLiteral("An error occurred: ") + QString::number(error.number()) +
                    QStringLiteral(" ,") + error.description());
        return false;
    }
}

void ApplyUpgradeStep(db::Database& library, const QString& code)
{
    if (!isStepCode(code))
        return;
    if (code == QLatin1String("3.1.2"))
        allowEmptyPortfolioNames(library);
    applyInTransaction(library, code);
}

void AddUpgradeField(db::Database& library, const QString& table, const QString& column)
{
    if (!addedByUpgrade(table, column))
        return;
    const db::TableDef& current = currentTable(table);
    library.appendField(current.name, *current.field(column));
}

void RecomputeRiskIndex(db::Database& library)
{
    library.execute(
        QStringLiteral("UPDATE Company SET RiskIndex = ((CAST(Currentprice AS REAL) - SelectedLowPrice) / "
                       "(ProjExtremeHighPrice - SelectedLowPrice))"));
}
