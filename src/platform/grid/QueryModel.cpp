/*
 * Runs a database query, copies its whole result into memory and shows it as a read-only Qt table.
 * A displayed cell is found by name: the column gives a data field, ordinalOf turns that into a
 * position in the result, and the stored row supplies the value. Configured columns and query
 * results are therefore independent, and either can be replaced without the other. Selected rows
 * are kept as row numbers, so replacing or clearing the rows also clears the selection.
 */
#include "QueryModel.h"

#include "platform/db/Database.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/OneLineText.h"

namespace grid {

QueryModel::QueryModel(QObject* parent) : QAbstractTableModel(parent)
{
}

void QueryModel::setColumns(std::vector<Column> columns)
{
    // A full reset, since the number of columns may change; the loaded rows stay and are read
    // through the new columns.
    beginResetModel();
    m_columns = std::move(columns);
    endResetModel();
    Q_EMIT geometryChanged();
}

int QueryModel::Cols() const
{
    // Configured columns replace the result's fields entirely: 2 columns over a result of 5 fields
    // give 2.
    return m_columns.empty() ? static_cast<int>(m_fieldNames.size()) : static_cast<int>(m_columns.size());
}

QString QueryModel::dataField(int col) const
{
    if (m_columns.empty())
        return col >= 0 && col < m_fieldNames.size() ? m_fieldNames[col] : QString();
    return col >= 0 && col < static_cast<int>(m_columns.size()) ? m_columns[col].dataField : QString();
}

// The reset begins before the old rows go and ends on both paths, so views do not read a
// half-filled model. The records are copied out here, and later reads do not touch the database.
void QueryModel::open(db::Database& database, const QString& sql, const std::vector<rt::Variant>& parameters)
{
    beginResetModel();
    m_rows.clear();
    m_fieldNames.clear();
    m_selected.clear();
    try {
        db::Snapshot records = database.openQuery(sql, parameters);
        for (int f = 0; f < records.fieldCount(); ++f)
            m_fieldNames << records.fieldName(f);
        for (; !records.eof(); records.moveNext()) {
            std::vector<rt::Variant> row;
            row.reserve(static_cast<std::size_t>(records.fieldCount()));
            for (int f = 0; f < records.fieldCount(); ++f)
                row.push_back(records.field(f));
            m_rows.push_back(std::move(row));
        }
    } catch (...) {
        m_rows.clear();
        // Qt needs the reset closed even on failure, so it is ended before the error goes on to
        // the caller.
        endResetModel();
        Q_EMIT selectionMoved();
        throw;
    }
    endResetModel();
    Q_EMIT selectionMoved();
}

void QueryModel::clearRows()
{
    beginResetModel();
    m_rows.clear();
    m_selected.clear();
    endResetModel();
    Q_EMIT selectionMoved();
}

// "Table.Field" names the field itself, so a plain name also finds it.
int QueryModel::ordinalOf(const QString& field) const
{
    const QString plain = field.section(QLatin1Char('.'), -1);
    // The full name is tried first, so a result field that itself contains the dot wins over its
    // plain form. For "Orders.Id" the second pass looks for "Id". If several fields match, the
    // first one is returned.
    for (int f = 0; f < m_fieldNames.size(); ++f)
        if (rt::CompareText(m_fieldNames[f], field) == 0)
            return f;
    for (int f = 0; f < m_fieldNames.size(); ++f)
        if (rt::CompareText(m_fieldNames[f], plain) == 0)
            return f;
    return -1;
}

rt::Variant QueryModel::fieldValue(int row, const QString& field) const
{
    const int ordinal = ordinalOf(field);
    // An unknown field gives ordinal -1, which must not reach the row's vector as an index.
    if (row < 0 || row >= recordCount() || ordinal < 0)
        return {};
    return m_rows[row][ordinal];
}

rt::Variant QueryModel::value(int row, int col) const
{
    return fieldValue(row, dataField(col));
}

void QueryModel::selectRow(int row)
{
    if (row < 0 || row >= recordCount())
        return;
    // Adds to the selection and does not replace it. Selecting a row twice stores it once but
    // signals again.
    m_selected.insert(row);
    Q_EMIT selectionMoved();
}

void QueryModel::clearSelection()
{
    m_selected.clear();
    Q_EMIT selectionMoved();
}

int QueryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : recordCount();
}

int QueryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Cols();
}

QVariant QueryModel::data(const QModelIndex& index, int role) const
{
    // Only text is supplied; colours, fonts and alignment are left to the view.
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    const rt::Variant v = value(index.row(), index.column());
    // A stored line break or tab would draw the row over two lines, as in any grid.
    return v.isNull() || v.isEmpty() ? QString() : rt::OneLineText(rt::CStr(v));
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers and other roles keep Qt's defaults.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (m_columns.empty())
        return dataField(section);
    return section >= 0 && section < static_cast<int>(m_columns.size()) ? m_columns[section].heading
                                                                        : QString();
}

} // namespace grid
