#pragma once

#include "platform/runtime/Variant.h"

#include <QObject>
#include <QPointF>
#include <QString>

#include <optional>
#include <vector>

class frmTimer;
namespace db {
class Database;
}
namespace grid {
class QueryModel;
}

// Drives one data-bound grid: re-queries ordered by the clicked column's data field,
// keeps one whole row selected, finds rows by type-ahead (letters typed within a
// second of each other build up the prefix), and reports selection changes.
//
// The base query is our own SQL text; values from outside go in as bound parameters,
// and the ORDER BY names only a data field of the grid's own columns.
class clsDBGridCtrl : public QObject {
    Q_OBJECT
public:
    // Queries the stock library that is current now.
    explicit clsDBGridCtrl(QObject* parent = nullptr);
    ~clsDBGridCtrl() override;

    // Not owned: the grid with its rows.
    void Register(grid::QueryModel* thegrid);
    db::Database* gridDatabase() const { return m_database; }
    void setGridDatabase(db::Database* database) { m_database = database; }
    void setSql(const QString& sql, std::vector<rt::Variant> parameters = {});
    void setSortOnHead(bool on) { m_sortOnHead = on; }
    // Also switches sorting by the heading on.
    void SortColumn(int column);

    // Opens the base query (ordered by the sort column's data field when sorting by
    // the heading) and clears the selection. A query that fails leaves the grid empty.
    void refreshDB();
    void HeadClick(int column);

    // The grid's events, forwarded by the host window; positions in twips.
    void mousedown(const QPointF& at);
    void mousemove(bool leftButtonDown, const QPointF& at);
    void mouseup() {}
    // Always cancels the grid's own selection change: answers true.
    bool SelChange() { return true; }
    void DblClick();
    // Letters are swallowed (key set to 0) and go to FindFirstMatch in upper case.
    void KeyPress(int& key);
    // Selects the row that many rows from the selected one.
    void moveSelection(int rows);

    // The selected row's value of that column (a data field name, or a column index);
    // the empty text when no row is selected.
    rt::Variant selectedRowColumnValues(const QString& field) const;
    rt::Variant selectedRowColumnValues(int column) const;

    // Adds the letters to the prefix and selects the first row whose sort column is
    // at or after it, without regard to case.
    void FindFirstMatch(const QString& letters);
    // Selects the first row whose column holds the value (numbers by value, texts
    // without regard to case).
    void FindAndSelect(int column, const rt::Variant& value);
    void SetNoStocksSelected();

Q_SIGNALS:
    void SelChanged(bool anyselected);
    void Selected();

private:
    QString orderBy() const;
    void selectOnly(int row);
    int selectedRow() const;

    grid::QueryModel* m_grid = nullptr;
    db::Database* m_database = nullptr;
    QString m_sql;
    std::vector<rt::Variant> m_parameters;
    bool m_sortOnHead = false;
    int m_sortColumn = 0;
    QString m_prefix;
    frmTimer* m_prefixTimer = nullptr;
    std::optional<QPointF> m_lastMouseDown;
    std::optional<QPointF> m_lastMouseMove;
    bool m_moving = false;
};
