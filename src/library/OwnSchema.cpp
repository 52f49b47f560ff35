/*
 * Decides whether a database's schema is one the program could have written, by comparing the
 * stored text of its definitions with generated statements. The schema rows are read into memory
 * once; each table, index and internal object that agrees marks its row as matched, any row left
 * over is refused, and last the catalogue's contents are compared. The first difference becomes
 * the message, while missing tables are also collected in a list. The last two checks run only
 * while no difference is recorded, because they rely on the matches made before them.
 */
#include "OwnSchema.h"

#include "platform/db/Catalogue.h"
#include "platform/db/Database.h"
#include "platform/db/Identifiers.h"
#include "platform/db/SchemaSql.h"

#include <QStringView>

#include <optional>

namespace {

// A library holds a few dozen definitions; a file with many more is not one.
constexpr int MaxSchemaRows = 256;
// No statement of the program's is longer; longer ones are read only this far.
constexpr int MaxStatementChars = 65536;
// How much of each side a message quotes.
constexpr int QuotedChars = 60;

// SQLite creates this table on its own once a table declares AUTOINCREMENT, so compareInternalRows
// accepts it when present but does not demand it.
const QString SequenceTable = QStringLiteral("sqlite_sequence");
const QString SequenceStatement = QStringLiteral("CREATE TABLE sqlite_sequence(name,seq)");

struct StoredRow {
    std::int64_t rowid = 0;
    QString type;
    QString name;
    QString table;
    QString sql;
    bool matched = false;
};

// One definition the program writes: its row in the schema table; an empty statement
// stands for none (the engine's own indexes of a key).
struct ExpectedRow {
    QString type;
    QString name;
    QString table;
    QString sql;
};

// Made for a single run: rows and result only accumulate, and the database and the expected schema
// are held by reference, so both must outlive it.
class Comparison {
public:
    Comparison(db::Database& database, const OwnSchema& own) : m_database(database), m_own(own) {}

    SchemaComparison run();

private:
    bool readRows();
    // The pointer leads into m_rows and stays valid because nothing is added to that vector after
    // readRows.
    StoredRow* find(const QString& type, const QString& name, const QString& table);
    bool storedExactly(const StoredRow& row, const ExpectedRow& expected);
    void compareTable(const OwnTable& table);
    void compareIndexes(const OwnTable& table);
    void compareInternalRows();
    void requireNoOtherRows();
    void compareCatalogue();
    // Keeps the first difference only, so the order of the checks decides which one the message
    // names.
    void differs(const QString& text)
    {
        if (m_result.difference.isEmpty())
            m_result.difference = text;
    }
    bool failed() const { return !m_result.difference.isEmpty(); }

    db::Database& m_database;
    const OwnSchema& m_own;
    std::vector<StoredRow> m_rows;
    // The index forms the file really has: an index accepted in its older unique form must be
    // compared as unique with the catalogue too.
    std::vector<std::pair<QString, db::IndexDef>> m_indexRows;
    SchemaComparison m_result;
};

// A text of 60 characters is quoted whole; one of 61 shows its first 60 and an ellipsis.
QString quotedPart(QStringView text)
{
    const QString part = text.left(QuotedChars).toString();
    return QStringLiteral("\u00ab") + part + (text.size() > QuotedChars ? QStringLiteral("\u2026") : QString()) +
           QStringLiteral("\u00bb");
}

QString whereDiffers(const QString& what, QStringView expected, QStringView found)
{
    return what + QStringLiteral(" is not as Veldrin makes it: where Veldrin's definition has ") +
           quotedPart(expected) + QStringLiteral(", the file's has ") +
           (found.isEmpty() ? QStringLiteral("nothing") : quotedPart(found));
}

// The forms in which the program stored one column of the table.
QStringList columnForms(const db::TableDef& def, const OwnTable& own, const db::FieldDef& field, bool keyChecks)
{
    // The current form has to come first in the result, since missingColumn quotes the front one
    // in its message.
    std::vector<db::FieldDef> fields{field};
    if (own.zeroLengthEitherWay.contains(field.name)) {
        db::FieldDef other = field;
        other.allowZeroLength = !field.allowZeroLength;
        fields.push_back(other);
    }
    QStringList forms;
    for (const db::FieldDef& f : fields) {
        const QString form = keyChecks ? db::schemasql::columnInTable(def, f) : db::schemasql::column(def.name, f);
        forms << form;
        if (f.type != db::FieldType::Single || !own.olderSingleTypes)
            continue;
        // Older builds declared it so; a rebuild by a later one read that back as a Double.
        const QString current = db::ident::quoted(f.name) + QStringLiteral(" SINGLE FLOAT");
        // Only the type words are exchanged; whatever follows them in the current form is kept. A
        // Single thus yields three forms: its name with SINGLE FLOAT, SINGLE or DOUBLE, each
        // followed by the same remaining clauses.
        for (const char* older : {" SINGLE", " DOUBLE"})
            forms << db::ident::quoted(f.name) + QLatin1String(older) + form.mid(current.size());
    }
    return forms;
}

struct TableMatch {
    bool matched = false;
    qsizetype at = 0;  // where the stored statement leaves every form
    QString expected; // what the program has there
};

// The stored statement against the table's forms: its columns in any order, each once,
// then its foreign keys and the closing.
class TableMatcher {
public:
    TableMatcher(const QString& stored, const OwnTable& own, const std::vector<db::RelationDef>& relations)
        : m_stored(stored), m_own(own)
    {
        // Only enforced relations in which this table is the foreign side appear in its statement.
        // The keys are expected in the order of the relations list, unlike the columns, whose
        // order is free.
        for (const db::RelationDef& relation : relations)
            if (relation.enforced() && db::sameName(relation.foreignTable, own.def.name))
                m_keys << db::schemasql::foreignKey(relation);
    }

    // Walks the stored text from left to right, with the offset moving past each part recognised,
    // and on failure returns the offset reached, which compareTable uses to quote the file's text.
    // With columns A, B and C, of which C may be absent, a statement listing B and then A passes:
    // both are marked used, C is not reported missing, and the closing follows.
    TableMatch match(bool keyChecks) const
    {
        const QString opening = db::schemasql::tableOpening(db::ident::quoted(m_own.def.name));
        if (!m_stored.startsWith(opening))
            return {false, 0, opening};
        std::vector<QStringList> forms;
        for (const db::FieldDef& field : m_own.def.fields)
            forms.push_back(columnForms(m_own.def, m_own, field, keyChecks));
        std::vector<bool> used(forms.size(), false);
        qsizetype at = opening.size();
        // Each turn marks one more column as used, so the loop ends after at most as many turns as
        // the table has fields.
        while (const std::optional<qsizetype> next = nextColumn(forms, used, at))
            at = *next;
        for (const QString& key : m_keys) {
            const QString part = separator(at, opening) + key;
            if (!view(at).startsWith(part))
                return {false, at, part};
            at += part.size();
        }
        // A column that may be absent is passed over here. If it is present in an unknown form,
        // its text has not been consumed, and the comparison with the closing below still refuses
        // the table.
        if (const QString missing = missingColumn(forms, used, separator(at, opening)); !missing.isEmpty())
            return {false, at, missing};
        // Compared for equality, not as a prefix, so nothing may follow the closing.
        if (view(at) != db::schemasql::TableClosing)
            return {false, at, db::schemasql::TableClosing};
        return {true, at, {}};
    }

private:
    QStringView view(qsizetype at) const { return QStringView(m_stored).mid(at); }

    QString separator(qsizetype at, const QString& opening) const
    {
        return at == opening.size() ? QString() : db::schemasql::PartSeparator;
    }

    // A part ends where the next begins or the statement closes.
    bool partEndsAt(qsizetype end) const
    {
        return view(end).startsWith(db::schemasql::PartSeparator) || view(end) == db::schemasql::TableClosing;
    }

    std::optional<qsizetype> nextColumn(const std::vector<QStringList>& forms, std::vector<bool>& used,
                                        qsizetype at) const
    {
        const QString opening = db::schemasql::tableOpening(db::ident::quoted(m_own.def.name));
        const QString before = separator(at, opening);
        for (std::size_t i = 0; i < forms.size(); ++i) {
            if (used[i])
                continue;
            for (const QString& form : forms[i]) {
                const QString part = before + form;
                // Without the check of the part's end, a form would also match a column that
                // begins alike but carries a further clause.
                if (view(at).startsWith(part) && partEndsAt(at + part.size())) {
                    used[i] = true;
                    return at + part.size();
                }
            }
        }
        return std::nullopt;
    }

    QString missingColumn(const std::vector<QStringList>& forms, const std::vector<bool>& used,
                          const QString& before) const
    {
        for (std::size_t i = 0; i < forms.size(); ++i)
            if (!used[i] && !m_own.mayLackColumns.contains(m_own.def.fields[i].name))
                return before + forms[i].front();
        return {};
    }

    const QString& m_stored;
    const OwnTable& m_own;
    QStringList m_keys;
};

bool Comparison::readRows()
{
    db::Snapshot count = m_database.openQuery(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    const long rows = count.field(0).toLong();
    // The count is taken before any row is loaded, so an oversized schema is never read into
    // memory. 256 rows pass, 257 are refused.
    if (rows > MaxSchemaRows) {
        differs(QStringLiteral("the file holds %1 definitions, far more than Veldrin makes").arg(rows));
        return false;
    }
    db::Connection& connection = m_database.connection();
    db::Statement s = connection.prepare(
        QStringLiteral("SELECT rowid, type, name, tbl_name, substr(sql, 1, %1) FROM sqlite_master ORDER BY rowid")
            .arg(MaxStatementChars));
    while (s.step())
        m_rows.push_back({s.int64(0), s.text(1), s.text(2), s.text(3), s.text(4), false});
    return true;
}

StoredRow* Comparison::find(const QString& type, const QString& name, const QString& table)
{
    for (StoredRow& row : m_rows)
        if (!row.matched && row.type == type && row.name == name && row.table == table)
            return &row;
    return nullptr;
}

// Read as text, a value ends at its first NUL: the row is compared once more in the
// file, each value bound as the program writes it, so that bytes and storage class agree.
bool Comparison::storedExactly(const StoredRow& row, const ExpectedRow& expected)
{
    // IS is needed instead of = because the engine's own key indexes have a Null statement, and in
    // SQL a comparison of Null with = is never true. The rowid ties the answer to the very row
    // that was read.
    db::Statement s = m_database.connection().prepare(
        QStringLiteral("SELECT count(*) FROM sqlite_master WHERE rowid = ?1 AND type IS ?2 AND name IS ?3 AND "
                       "tbl_name IS ?4 AND sql IS ?5"));
    s.bindAll({rt::Variant(static_cast<double>(row.rowid)), rt::Variant(expected.type), rt::Variant(expected.name),
               rt::Variant(expected.table),
               expected.sql.isEmpty() ? rt::Variant::null() : rt::Variant(expected.sql)});
    return s.step() && s.int64(0) == 1;
}

void Comparison::compareTable(const OwnTable& table)
{
    const QString& name = table.def.name;
    StoredRow* row = find(QStringLiteral("table"), name, name);
    if (!row) {
        // Each missing table enters the list, though only the first difference found is kept as
        // the message. An absent table's indexes are not looked for; a row left over for one is
        // caught by requireNoOtherRows.
        if (!table.mayBeAbsent) {
            m_result.missingTables << name;
            differs(QStringLiteral("the table ") + name + QStringLiteral(" is missing"));
        }
        return;
    }
    const TableMatcher matcher(row->sql, table, m_own.relations);
    TableMatch match = matcher.match(true);
    if (!match.matched && table.keyChecksMayBeAbsent) {
        const TableMatch older = matcher.match(false);
        // When both attempts fail, the one that got further describes the real difference better:
        // if the form with key checks stops at offset 40 and the one without at 120, the message
        // quotes the text from 120.
        if (older.matched || older.at > match.at)
            match = older;
    }
    const QString what = QStringLiteral("the table ") + name;
    if (!match.matched)
        return differs(whereDiffers(what, match.expected, QStringView(row->sql).mid(match.at)));
    // The matcher saw only the text as read, cut at MaxStatementChars or at a NUL. Binding that
    // text against the full stored value exposes anything that lies beyond the cut.
    if (!storedExactly(*row, {row->type, name, name, row->sql}))
        return differs(what + QStringLiteral(" is not as Veldrin makes it: its definition holds more than it reads"));
    row->matched = true;
    compareIndexes(table);
}

void Comparison::compareIndexes(const OwnTable& table)
{
    const QString& tableName = table.def.name;
    for (const db::IndexDef& index : table.def.indexes) {
        const QString sqlName = tableName + QLatin1Char('.') + index.name;
        StoredRow* row = find(QStringLiteral("index"), sqlName, tableName);
        if (!row) {
            if (!table.mayLackIndexes.contains(index.name))
                differs(QStringLiteral("the index ") + sqlName + QStringLiteral(" is missing"));
            continue;
        }
        // The current form is tried first, so the message below quotes it even where the older
        // unique form is accepted as well.
        std::vector<db::IndexDef> forms{index};
        if (table.uniqueInOlderFiles.contains(index.name)) {
            forms.push_back(index);
            forms.back().unique = true;
        }
        QString expected;
        for (const db::IndexDef& form : forms) {
            const QString sql = db::schemasql::createIndex(tableName, form);
            if (row->sql == sql && storedExactly(*row, {row->type, sqlName, tableName, sql})) {
                row->matched = true;
                m_indexRows.emplace_back(tableName, form);
                break;
            }
            if (expected.isEmpty())
                expected = sql;
        }
        if (!row->matched) {
            // Skips the common beginning so that the message starts at the first differing
            // character: for "abcd" against "abxy" the offset is 2, and "cd" and "xy" are quoted.
            qsizetype at = 0;
            while (at < expected.size() && at < row->sql.size() && expected[at] == row->sql[at])
                ++at;
            differs(whereDiffers(QStringLiteral("the index ") + sqlName, QStringView(expected).mid(at),
                                 QStringView(row->sql).mid(at)));
        }
    }
}

// The engine's counter table, where a counter needs it, and the catalogue with the
// engine's indexes of its keys.
void Comparison::compareInternalRows()
{
    // The flag tells whether the row must exist. An optional row that is present still has to
    // agree exactly.
    std::vector<std::pair<ExpectedRow, bool>> expected{
        {{QStringLiteral("table"), SequenceTable, SequenceTable, SequenceStatement}, false}};
    const QStringList statements = db::catalogue::storedStatements();
    const QStringList tables{db::catalogue::indexTableName(), db::catalogue::relationTableName()};
    const QStringList keys = db::catalogue::keyIndexNames();
    // Names, statements and key indexes are paired by position, so the three lists must keep the
    // same order: the index table first, then the relation table.
    for (qsizetype i = 0; i < tables.size(); ++i) {
        expected.push_back({{QStringLiteral("table"), tables[i], tables[i], statements[i]}, true});
        expected.push_back({{QStringLiteral("index"), keys[i], tables[i], QString()}, true});
    }
    for (const auto& [row, required] : expected) {
        StoredRow* stored = find(row.type, row.name, row.table);
        if (!stored) {
            if (required)
                differs(QStringLiteral("the ") + row.type + QLatin1Char(' ') + row.name + QStringLiteral(" is missing"));
            continue;
        }
        if (!storedExactly(*stored, row))
            return differs(whereDiffers(QStringLiteral("the ") + row.type + QLatin1Char(' ') + row.name, row.sql,
                                        stored->sql));
        stored->matched = true;
    }
}

// Views and triggers always end up here, since only rows of type table or index are ever looked up
// and matched. The row with the lowest rowid is the one reported.
void Comparison::requireNoOtherRows()
{
    for (const StoredRow& row : m_rows)
        if (!row.matched)
            return differs(QStringLiteral("the file holds ") + quotedPart(row.type) + QLatin1Char(' ') +
                           quotedPart(row.name) + QStringLiteral(" on ") + quotedPart(row.table) +
                           QStringLiteral(", which Veldrin does not make: ") + quotedPart(row.sql));
}

void Comparison::compareCatalogue()
{
    db::Connection& connection = m_database.connection();
    if (!db::catalogue::holdsExactlyIndexes(connection, m_indexRows))
        differs(QStringLiteral("the table ") + db::catalogue::indexTableName() +
                QStringLiteral(" holds rows that Veldrin did not write for the file's indexes"));
    else if (!db::catalogue::holdsExactlyRelations(connection, m_own.relations))
        differs(QStringLiteral("the table ") + db::catalogue::relationTableName() +
                QStringLiteral(" holds rows other than Veldrin's relations"));
}

SchemaComparison Comparison::run()
{
    // Stops here because no rows were loaded; going on would list every required table as missing.
    if (!readRows())
        return m_result;
    for (const OwnTable& table : m_own.tables)
        compareTable(table);
    compareInternalRows();
    // After a failure some rows are unmatched merely because their comparison stopped early, so
    // calling them foreign to the program would be wrong.
    if (!failed())
        requireNoOtherRows();
    if (!failed())
        compareCatalogue();
    return m_result;
}

} // namespace

SchemaComparison CompareWithOwnSchema(db::Database& database, const OwnSchema& own)
{
    return Comparison(database, own).run();
}
