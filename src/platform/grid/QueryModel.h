#pragma once

#include "platform/runtime/Variant.h"

#include <QAbstractTableModel>
#include <QString>

#include <set>
#include <vector>

namespace db {
class Database;
}

namespace grid {

// The rows of one query for a data-bound grid, read in full when it opens, with the
// grid's columns (heading, data field, width in twips) over them and a set of
// selected rows. Without columns of its own it shows every field of the result.
class QueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString heading;
        QString dataField; // a field name of the result, optionally "Table.Field"
        int width = -1;    // twips; 0 hides the column
    };

    explicit QueryModel(QObject* parent = nullptr);

    void setColumns(std::vector<Column> columns);
    const std::vector<Column>& columns() const { return m_columns; }
    int Cols() const;
    // The result field that the column shows.
    QString dataField(int col) const;

    // Runs the query; values from outside go in only as bound parameters. A failing
    // query leaves the model empty and raises its rt::Error.
    void open(db::Database& database, const QString& sql, const std::vector<rt::Variant>& parameters = {});
    void clearRows();
    int recordCount() const { return static_cast<int>(m_rows.size()); }
    // Empty for rows and fields out of range.
    rt::Variant value(int row, int col) const;
    rt::Variant fieldValue(int row, const QString& field) const;

    const std::set<int>& selectedRows() const { return m_selected; }
    void selectRow(int row);
    void clearSelection();

    // The row under the mouse, as the view last reported it (-1 outside the rows).
    int MouseRow() const { return m_mouseRow; }
    void setMouseRow(int row) { m_mouseRow = row; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    void selectionMoved();
    void geometryChanged();

private:
    int ordinalOf(const QString& field) const;

    std::vector<Column> m_columns;
    QStringList m_fieldNames;
    std::vector<std::vector<rt::Variant>> m_rows;
    std::set<int> m_selected;
    int m_mouseRow = -1;
};

} // namespace grid
