/*
 * Walks a table row by row in the order of an index, or of the table itself, and edits, adds and
 * deletes rows through RowEditor. TableInfo holds what depends only on the definition: orders,
 * write statements and defaults, each built on first use. The recordset holds a copy of the
 * current row, its rowid and m_place, which says whether there is a row or on which side of the
 * rows it stands. An open statement, m_walk, serves moves in one direction; after a change or a
 * turn, advance finds the neighbour again from the copied key and rowid. Edits stay in m_editor
 * until update() writes them.
 */
#include "TableRecordset.h"

#include "FieldValues.h"
#include "Identifiers.h"

namespace db {

namespace {

SeekOp seekOp(const QString& comparison)
{
    const QString c = comparison.trimmed();
    if (c == QLatin1String("="))
        return SeekOp::Equal;
    if (c == QLatin1String(">="))
        return SeekOp::GreaterOrEqual;
    if (c == QLatin1String(">"))
        return SeekOp::Greater;
    if (c == QLatin1String("<="))
        return SeekOp::LessOrEqual;
    if (c == QLatin1String("<"))
        return SeekOp::Less;
    // Any other text, including an empty one, is an invalid call.
    throw rt::Error::invalidCall();
}

bool seeksForward(SeekOp op)
{
    return op == SeekOp::Equal || op == SeekOp::GreaterOrEqual || op == SeekOp::Greater;
}

} // namespace

// Built once per index, under its case-folded name, with an entry of its own for no index.
// Recordsets keep a pointer to the result; the unique_ptr holds the order at a fixed address while
// other entries are added.
const IndexOrder& TableInfo::order(const IndexDef* index) const
{
    std::unique_ptr<const IndexOrder>& order = m_orders[index ? index->name.toCaseFolded() : QString()];
    if (!order)
        order = std::make_unique<const IndexOrder>(def, index);
    return *order;
}

const QString& TableInfo::writeSql(const std::vector<std::uint8_t>& assigned, bool inserting) const
{
    QHash<QByteArray, QString>& texts = inserting ? m_insertSql : m_updateSql;
    // The bytes of assigned are the key, so saves that set the same fields share one text.
    // fromRawData copies nothing, which keeps the lookup cheap. The returned reference lasts until
    // the next insertion into the hash, so callers use it at once.
    const QByteArray marks =
        QByteArray::fromRawData(reinterpret_cast<const char*>(assigned.data()), static_cast<qsizetype>(assigned.size()));
    if (const auto known = texts.constFind(marks); known != texts.constEnd())
        return *known;
    QByteArray kept(marks.constData(), marks.size()); // the raw marks belong to the caller
    return *texts.insert(kept, RowEditor::buildSql(def, assigned, inserting));
}

const std::vector<rt::Variant>& TableInfo::defaults() const
{
    // The sizes differ until the first call fills the list; afterwards the stored one is returned.
    if (m_defaults.size() != def.fields.size())
        m_defaults = RowEditor::defaultsOf(def);
    return m_defaults;
}

// The order is taken from the member m_table, as the parameter has already been moved from. It
// belongs to the TableInfo, which the shared pointer keeps alive.
TableRecordset::TableRecordset(std::shared_ptr<Connection> connection, std::shared_ptr<const TableInfo> table)
    : m_connection(std::move(connection)), m_table(std::move(table)), m_order(&m_table->order(nullptr))
{
}

TableRecordset::TableRecordset(TableRecordset&&) noexcept = default;
TableRecordset& TableRecordset::operator=(TableRecordset&&) noexcept = default;
TableRecordset::~TableRecordset() = default;

QString TableRecordset::fieldName(int ordinal) const
{
    if (ordinal < 0 || ordinal >= fieldCount())
        throw err::make(err::ItemNotFound);
    return m_table->def.fields[static_cast<std::size_t>(ordinal)].name;
}

void TableRecordset::requireOpen() const
{
    // The pointer is null after close(); a connection that is itself closed is left to the second
    // check.
    if (!m_connection)
        throw err::make(err::ObjectClosed);
    m_connection->requireOpen();
}

int TableRecordset::ordinalOf(const QString& name)
{
    const int ordinal = m_table->names.find(name, m_table->ordinals);
    if (ordinal < 0)
        throw err::make(err::ItemNotFound);
    return ordinal;
}

// An unknown name throws before anything changes, so the old index and position stay. Otherwise an
// open edit is dropped and no row is read yet: Pending leaves that to the first call that needs
// one.
void TableRecordset::setIndex(const QString& name)
{
    requireOpen();
    const IndexDef* found = m_table->def.index(name);
    if (!found)
        throw err::make(err::NotAnIndex, name);
    m_index = *found;
    m_order = &m_table->order(&*m_index);
    m_editor.clear();
    m_walk.reset();
    m_noMatch = false;
    m_place = Place::Pending;
}

QString TableRecordset::index() const
{
    return m_index ? m_index->name : QString();
}

void TableRecordset::seek(const QString& comparison, const std::vector<rt::Variant>& keys)
{
    requireOpen();
    if (!m_index)
        throw err::make(err::NoCurrentIndex);
    const SeekOp op = seekOp(comparison);
    const std::vector<int>& keyFields = m_order->keyFields();
    // Fewer keys than the index has fields are allowed: on an index of two fields one key seeks by
    // the first field alone, while three keys are an invalid call.
    if (keys.empty() || keys.size() > keyFields.size())
        throw rt::Error::invalidCall();
    m_editor.clear();
    std::vector<rt::Variant> typed;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // A key longer than its text field matches nothing; it is no error.
        FieldDef keyField = m_table->def.fields[static_cast<std::size_t>(keyFields[i])];
        if (keyField.type == FieldType::Text)
            keyField.type = FieldType::Memo;
        typed.push_back(values::toFieldType(keys[i], keyField));
    }
    const bool anyNull =
        std::any_of(typed.begin(), typed.end(), [](const rt::Variant& v) { return v.isNull(); });

    m_walk.reset();
    // A Null key matches nothing, so no query is run for it.
    if (!anyNull) {
        const BoundQuery query = m_order->seek(op, typed);
        Statement statement = m_connection->prepare(query.sql);
        statement.bindAll(query.params);
        // For Equal, getting a row is not enough: the match column must also be nonzero. The other
        // comparisons accept the first row returned.
        if (statement.step() && (op != SeekOp::Equal || statement.int64(IndexOrder::MatchColumn) != 0)) {
            loadRow(statement);
            // The statement stands on the loaded row and becomes the walk, so the next move in its
            // direction simply steps on.
            m_walk.emplace(std::move(statement));
            m_walkForward = seeksForward(op);
            m_walkStamp = m_connection->changeStamp();
            m_noMatch = false;
            return;
        }
    }
    // The position goes past the end the search ran towards. After a failed = search moveNext
    // throws, and movePrevious starts from the last row.
    m_noMatch = true;
    m_place = seeksForward(op) ? Place::AfterLast : Place::BeforeFirst;
}

// Ends with m_place at Row, or past the far end when the query has no rows. The stamp is taken
// before the first step, so a later change shows as a difference.
void TableRecordset::startWalk(const BoundQuery& query, bool forward)
{
    m_walk.reset();
    m_walk.emplace(m_connection->prepare(query.sql));
    m_walk->bindAll(query.params);
    m_walkForward = forward;
    m_walkStamp = m_connection->changeStamp();
    stepWalk();
}

void TableRecordset::stepWalk()
{
    if (m_walk->step()) {
        loadRow(*m_walk);
        return;
    }
    // m_row and m_rowid keep the last row that was read; only m_place says that it is no longer
    // current.
    m_place = m_walkForward ? Place::AfterLast : Place::BeforeFirst;
    m_walk.reset();
}

// Goes on with the open walk while nothing changed since it started; otherwise the
// next row is found again from the current row's place in the order.
void TableRecordset::advance(bool forward)
{
    if (m_walk && m_walkForward == forward && m_walkStamp == m_connection->changeStamp()) {
        stepWalk();
        return;
    }
    // The rowid tells rows with equal keys apart. Key and rowid come from the copy in memory, so
    // this also works when the row itself has just been deleted.
    const std::vector<rt::Variant> key = currentKey();
    startWalk(forward ? m_order->after(key, m_rowid) : m_order->before(key, m_rowid), forward);
}

void TableRecordset::loadRow(const Statement& statement)
{
    const std::vector<FieldDef>& fields = m_table->def.fields;
    m_rowid = statement.int64(IndexOrder::RowidColumn);
    m_row.resize(fields.size());
    // Relies on IndexOrder's queries returning the table's fields in definition order from
    // FirstField on.
    for (std::size_t i = 0; i < fields.size(); ++i)
        m_row[i] = statement.value(IndexOrder::FirstField + static_cast<int>(i), fields[i]);
    m_place = Place::Row;
}

void TableRecordset::loadByRowid(std::int64_t rowid)
{
    const BoundQuery query = m_order->byRowid(rowid);
    Statement statement = m_connection->prepare(query.sql);
    statement.bindAll(query.params);
    // The open walk stands on some other row, so it is dropped and the next move starts from the
    // key loaded here. If the row is gone, the throw leaves m_row and m_place as they were.
    m_walk.reset();
    if (!statement.step())
        throw err::make(err::NoCurrentRecord);
    loadRow(statement);
}

std::vector<rt::Variant> TableRecordset::currentKey() const
{
    std::vector<rt::Variant> key;
    for (int f : m_order->keyFields())
        key.push_back(m_row[static_cast<std::size_t>(f)]);
    return key;
}

void TableRecordset::resolvePending()
{
    requireOpen();
    if (m_place != Place::Pending)
        return;
    // Reads the first row in the current order. Finding none means the table is empty, which is
    // kept apart from having moved past the last row.
    startWalk(m_order->first(false), true);
    if (m_place == Place::AfterLast)
        m_place = Place::Empty;
}

void TableRecordset::requireRow() const
{
    if (m_place == Place::Deleted)
        throw err::make(err::RecordDeleted);
    if (m_place != Place::Row)
        throw err::make(err::NoCurrentRecord);
}

// To the first row (forward) or the last; an empty table has neither.
void TableRecordset::moveToEnd(bool forward)
{
    requireOpen();
    m_editor.clear();
    startWalk(m_order->first(!forward), forward);
    if (m_place == Place::AfterLast || m_place == Place::BeforeFirst) {
        m_place = Place::Empty;
        throw err::make(err::NoCurrentRecord);
    }
}

void TableRecordset::moveFirst()
{
    moveToEnd(true);
}
void TableRecordset::moveLast()
{
    moveToEnd(false);
}

// One row on; past the far end the walk starts again from the near one, as a move
// from EOF back (or from BOF on) does.
void TableRecordset::moveOne(bool forward)
{
    resolvePending();
    m_editor.clear();
    const Place outside = forward ? Place::BeforeFirst : Place::AfterLast;
    if (m_place == outside)
        startWalk(m_order->first(!forward), forward);
    else if (m_place == Place::Row || m_place == Place::Deleted)
        advance(forward);
    else
        throw err::make(err::NoCurrentRecord);
}

void TableRecordset::moveNext()
{
    moveOne(true);
}
void TableRecordset::movePrevious()
{
    moveOne(false);
}

std::int64_t TableRecordset::recordCount()
{
    requireOpen();
    Statement statement = m_connection->prepare(
        QStringLiteral("SELECT count(*) FROM %1").arg(ident::quoted(m_table->def.name)));
    statement.step();
    return statement.int64(0);
}

const rt::Variant& TableRecordset::field(const QString& name)
{
    return field(ordinalOf(name));
}

const rt::Variant& TableRecordset::checkedField(int ordinal)
{
    if (ordinal < 0 || ordinal >= fieldCount())
        throw err::make(err::ItemNotFound);
    // While a row is being added or edited, reads see the editor's values, so a new row can be
    // read even in an empty table. The reference returned points into the editor or m_row and
    // holds only until they change.
    if (m_editor.mode() != RowEditor::Mode::None)
        return m_editor.value(ordinal);
    resolvePending();
    requireRow();
    return m_row[static_cast<std::size_t>(ordinal)];
}

void TableRecordset::setField(const QString& name, const rt::Variant& value)
{
    setField(ordinalOf(name), value);
}

void TableRecordset::setField(int ordinal, const rt::Variant& value)
{
    requireOpen();
    if (ordinal < 0 || ordinal >= fieldCount())
        throw err::make(err::ItemNotFound);
    m_editor.set(m_table->def, ordinal, value);
}

// The position does not move: after update() the former row is still current, and
// moveToLastModified() leads to the new one.
void TableRecordset::addNew()
{
    requireOpen();
    m_editor.startAdd(m_table->defaults());
}

void TableRecordset::edit()
{
    resolvePending();
    requireRow();
    m_editor.startEdit(m_row, m_rowid);
}

err::FailureContext TableRecordset::contextFor(err::Operation operation) const
{
    if (operation == err::Operation::Delete)
        return {operation, m_table->childTable};
    // A change refused by a foreign key: either this row needs a parent, or (when the
    // table is only ever a parent) its old key still has children.
    if (operation == err::Operation::Update && m_table->parentTable.isEmpty())
        return {err::Operation::Delete, m_table->childTable};
    return {operation, m_table->parentTable};
}

void TableRecordset::runWrite(const BoundQuery& query, err::Operation operation)
{
    Statement statement = m_connection->prepare(query.sql);
    statement.bindAll(query.params);
    // A failure throws here, so only a change that took effect is noted.
    statement.step(contextFor(operation));
    m_connection->noteChange();
}

// The last statement that saved a row is kept: rows are mostly added or changed
// alike, one after another.
void TableRecordset::saveRow(const QString& sql, err::Operation operation)
{
    if (!m_lastWrite || m_lastWrite->sql() != sql)
        m_lastWrite.emplace(m_connection->prepare(sql));
    // SQLite accepts new bindings only on a reset statement, and the previous save left this one
    // at its end.
    m_lastWrite->reset();
    m_editor.bindValues(*m_lastWrite);
    m_lastWrite->step(contextFor(operation));
    m_connection->noteChange();
}

void TableRecordset::update()
{
    requireOpen();
    const RowEditor::Mode mode = m_editor.mode();
    if (mode == RowEditor::Mode::None)
        throw err::make(err::UpdateWithoutEdit);
    // From here to the clear() calls any failure throws with the edit still open, so the caller
    // can correct a field and call update() again, or cancel.
    m_editor.checkKeys(m_table->def, m_table->requiredKeys);
    if (mode == RowEditor::Mode::Add) {
        saveRow(m_table->writeSql(m_editor.assigned(), true), err::Operation::Insert);
        // Read straight after the insert, before another one on this connection can replace it.
        m_lastModified = m_connection->lastInsertRowid();
        m_editor.clear();
        return;
    }
    const std::int64_t rowid = m_editor.rowid();
    // An edit that assigned nothing runs no statement, but its row still counts as the last
    // modified.
    if (m_editor.anyAssigned())
        saveRow(m_table->writeSql(m_editor.assigned(), false), err::Operation::Update);
    m_editor.clear();
    m_lastModified = rowid;
    // Reading the row back refreshes the key that later moves start from: in an index on price, a
    // row changed from 5 to 20 is followed by the rows after 20.
    if (m_place == Place::Row && m_rowid == rowid)
        loadByRowid(rowid);
}

void TableRecordset::cancelUpdate()
{
    requireOpen();
    if (m_editor.mode() == RowEditor::Mode::None)
        throw err::make(err::UpdateWithoutEdit);
    m_editor.clear();
}

void TableRecordset::deleteCurrent()
{
    resolvePending();
    requireRow();
    m_editor.clear();
    runWrite({QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(ident::quoted(m_table->def.name)),
              {rowidParameter(m_rowid)}},
             err::Operation::Delete);
    // m_row and m_rowid stay, so a move can still find the neighbours; reading or editing the row
    // throws RecordDeleted.
    m_place = Place::Deleted;
}

void TableRecordset::moveToLastModified()
{
    requireOpen();
    if (!m_lastModified)
        throw err::make(err::NoCurrentRecord);
    m_editor.clear();
    // The row is loaded in the current order, so the next move goes to its neighbour in the index
    // now set.
    loadByRowid(*m_lastModified);
}

rt::Variant TableRecordset::newCounterValue() const
{
    if (!m_lastModified || m_table->def.counterIndex() < 0)
        return rt::Variant::null();
    // The counter field is the rowid itself, so no query is needed.
    return rowidParameter(*m_lastModified);
}

// The walk and the kept write statement go back first, as each holds its own share of the
// connection; then the recordset's share is dropped, and requireOpen() reports the object as
// closed.
void TableRecordset::close()
{
    m_walk.reset();
    m_lastWrite.reset();
    m_editor.clear();
    m_connection.reset();
}

} // namespace db
