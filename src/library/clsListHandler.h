#pragma once

#include "platform/runtime/Variant.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace db {
class Database;
}
namespace grid {
class FlexGrid;
}

// Drives one list grid: a heading row 0 and data rows whose column 0 holds the row's
// key. Fills it from SQL on the stock library or from the open companies, shows
// "None" when it is empty (a placeholder that is never selected and that the first
// added row replaces), sorts by a clicked heading, keeps whole rows selected, adds
// and removes rows within an optional limit, and finds sorted insert positions.
//
// Queries are our own SQL text; every value from outside goes in as a bound parameter.
class clsListHandler {
public:
    // Reads the stock library that is current now.
    clsListHandler();

    // Not owned. Shows the empty list and switches header sorting on.
    void RegisterGrid(grid::FlexGrid* thegrid);
    grid::FlexGrid* grid() const { return m_grid; }
    // Heading text in row 0 and the width (twips); the grid widens to the column.
    void SetCol(int column, int width, const QString& heading);
    // Not owned.
    void lstctrlDB(db::Database* database) { m_database = database; }

    // Stores the query and loads the list ordered by its second column. A query that
    // fails shows the empty list.
    void setSql(const QString& sql, std::vector<rt::Variant> parameters = {});
    QString sql() const { return m_sql; }

    // The standard company lists, columns id, name, ticker, exchange, industry:
    // 0 the open companies, -1 the whole library, any other id that portfolio's
    // holdings; only completed studies when evaluatedOnly.
    void SetSqlFromPortId(std::int32_t PortId, bool evaluatedOnly = false);
    // Skipped while the list already holds the open companies.
    void FillGridFromOpenStocks(bool evaluatedOnly = false);

    // Refused silently while the list is full. Appended without an index or while
    // the list is empty, else inserted before that row.
    void add(const QString& addtext, std::optional<int> index = std::nullopt);
    // The last data row gives way to the empty list.
    void removeitem(int row);
    // Either order, from the highest row down.
    void RemoveRows(int fromrow, int torow);

    // 0 means no limit.
    void MaxNumRows(int numrows) { m_maxNumRows = numrows; }
    bool Maxrowsfull() const;
    bool MultiSelect() const { return m_multiSelect; }
    void setMultiSelect(bool on) { m_multiSelect = on; }
    bool SortOnClick() const { return m_sortOnClick; }
    void setSortOnClick(bool on) { m_sortOnClick = on; }
    void SetSort(bool cansort) { m_sortOnClick = cansort; }
    bool GridIsEmpty() const { return m_empty; }
    void setGridIsEmpty(bool empty) { m_empty = empty; }

    // Narrows the selection to the hidden key column: no data cell shows selected.
    void SelectNothing();
    // Selects the whole current row (row 1 with top); a heading click on a sortable
    // list first reloads it ordered by that column.
    void SelectOneEntireRow(bool top = false);

    // The grid's events, forwarded by the host window.
    void mousedown();
    void mousemove();
    void mouseup();
    void SelChange();

    // The row where value belongs in the column: 1 for an empty list, else the first
    // row holding it, or (sorted) the first whose cell is greater by character codes;
    // Rows when there is none.
    int FindInsertRowByColValue(int column, const QString& value, bool sorted) const;

private:
    void loadList(int sortPosition);
    void fillRows(const std::vector<QStringList>& rows);
    void ShowEmptyList();
    void widenToWholeRows();

    grid::FlexGrid* m_grid = nullptr;
    db::Database* m_database = nullptr;
    QString m_sql;
    std::vector<rt::Variant> m_parameters;
    bool m_empty = true;
    int m_highestCol = 0;
    int m_maxNumRows = 0;
    bool m_sortOnClick = false;
    bool m_multiSelect = false;
    bool m_holdsOpenStocks = false;
    bool m_mouseDown = false;
    bool m_busy = false;
};
