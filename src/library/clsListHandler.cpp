/*
 * Turns query results or the open companies into grid rows, and grid events into whole-row
 * selections. Both sources end in fillRows, which swaps the old rows for the new or falls back to
 * the "None" placeholder. Three flags tie the methods together: m_empty marks the placeholder,
 * m_holdsOpenStocks tells that the rows did not come from m_sql, and m_busy makes the event
 * handlers ignore selection changes the class causes itself. A grid has to be registered first,
 * since without one the methods that work on it do nothing.
 */
#include "clsListHandler.h"

#include "CurrentLibrary.h"
#include "frame/WorkspaceService.h"
#include "platform/db/Database.h"
#include "platform/grid/FlexGrid.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/PendingMessages.h"

#include <algorithm>
#include <utility>

namespace {

// Keeps the handler's own changes to the grid out of its selection handling.
class BusyScope {
public:
    // The old value is kept because scopes nest: SelectOneEntireRow reaches fillRows through
    // loadList. The inner scope puts back true, and only the outermost one clears the flag.
    explicit BusyScope(bool& flag) : m_flag(flag), m_was(std::exchange(flag, true)) {}
    ~BusyScope() { m_flag = m_was; }
    // A copy would write the flag back a second time, at the wrong moment.
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& m_flag;
    bool m_was;
};

// Stops before the join condition, which librarySql appends. The column order matters: name is
// second, the position setSql sorts by, and a heading click sorts by grid column plus one.
const QString LibrarySelect =
    QStringLiteral("SELECT Company.companyid as id, name, ticker, exchange.exchange, "
                   "industry from company LEFT JOIN exchange ");
// Leaves two brackets open for holdingsSql to close. DISTINCT shows a company once even if the
// portfolio has several share records for it. The question mark takes the portfolio id as a bound
// parameter.
const QString HoldingsSelect =
    QStringLiteral("SELECT DISTINCT Company.CompanyId, Company.Name, Company.Ticker, Exchange.Exchange, "
                   "Company.industry FROM (PortfolioShares INNER JOIN Company ON PortfolioShares.CompanyID = "
                   "Company.CompanyId) LEFT JOIN Exchange ON Company.ExchangeID = Exchange.ExchangeId "
                   "WHERE ((PortfolioShares.PortfolioID=?");

QString librarySql(bool evaluatedOnly)
{
    if (evaluatedOnly)
        return LibrarySelect +
               QStringLiteral("ON company.exchangeid = exchange.exchangeid WHERE syncoutlierflag");
    return LibrarySelect + QStringLiteral("ON company.exchangeid = exchange.exchangeid");
}

QString holdingsSql(bool evaluatedOnly)
{
    // Either ending closes both open brackets; the evaluated one fits its extra condition between
    // them.
    return HoldingsSelect + (evaluatedOnly ? QStringLiteral(") and syncoutlierflag)") : QStringLiteral("))"));
}

QString cellText(const rt::Variant& value)
{
    // A company without a matching exchange gets a null from the LEFT JOIN, which shows as a blank
    // cell.
    return value.isNull() || value.isEmpty() ? QString() : rt::CStr(value);
}

// The cells of each record, kept apart: a stored text that holds a TAB stays one cell.
std::vector<QStringList> recordCells(db::Snapshot& records)
{
    std::vector<QStringList> rows;
    // Reads from the current record onward and leaves the snapshot at its end, so it can be read
    // this way only once.
    for (; !records.eof(); records.moveNext()) {
        QStringList cells;
        for (int f = 0; f < records.fieldCount(); ++f)
            cells << cellText(records.field(f));
        rows.push_back(cells);
    }
    return rows;
}

} // namespace

// The pointer is taken once. A handler that outlives a change of library must be given the new one
// through lstctrlDB.
clsListHandler::clsListHandler() : m_database(CurrentLibrary())
{
}

void clsListHandler::RegisterGrid(grid::FlexGrid* thegrid)
{
    m_grid = thegrid;
    // Set on each registration, so a caller that wants no header sorting must switch it off
    // afterwards.
    m_sortOnClick = true;
    ShowEmptyList();
}

void clsListHandler::SetCol(int column, int width, const QString& heading)
{
    if (!m_grid || column < 0)
        return;
    // The grid only ever grows here: column 4 on a grid of three columns makes it five wide.
    if (column >= m_grid->Cols())
        m_grid->setCols(column + 1);
    m_grid->setTextMatrix(0, column, heading);
    m_grid->setColWidth(column, width);
    m_highestCol = std::max(m_highestCol, column);
}

void clsListHandler::setSql(const QString& sql, std::vector<rt::Variant> parameters)
{
    m_sql = sql;
    m_parameters = std::move(parameters);
    // The query must not carry its own ORDER BY, because loadList appends one.
    loadList(2);
}

void clsListHandler::SetSqlFromPortId(std::int32_t PortId, bool evaluatedOnly)
{
    // The open companies leave m_sql untouched, so sql() still returns the query set before them.
    if (PortId == 0)
        FillGridFromOpenStocks(evaluatedOnly);
    else if (PortId == -1)
        setSql(librarySql(evaluatedOnly));
    else
        setSql(holdingsSql(evaluatedOnly), {rt::Variant(PortId)});
}

void clsListHandler::loadList(int sortPosition)
{
    if (m_sql.isEmpty() || !m_grid)
        return;
    std::vector<QStringList> rows;
    try {
        // Thrown inside the try so that a missing database ends as an empty list, like a failed
        // query.
        if (!m_database)
            throw rt::Error(91, QStringLiteral("Object variable or With block variable not set"));
        db::Snapshot records = m_database->openQuery(
            m_sql + QStringLiteral(" Order by ") + QString::number(sortPosition), m_parameters);
        rows = recordCells(records);
    } catch (const rt::Error&) {
        // A list that cannot be read shows as empty rather than half filled.
        rows.clear();
    }
    // Cleared even when the query failed, so that the next request for the open companies fills
    // the list again.
    m_holdsOpenStocks = false;
    fillRows(rows);
}

// Header and one data row, the rows appended, then the leftover row removed.
void clsListHandler::fillRows(const std::vector<QStringList>& rows)
{
    BusyScope busy(m_busy);
    if (rows.empty()) {
        ShowEmptyList();
        return;
    }
    m_grid->setRedraw(false);
    m_grid->setRows(2);
    for (const QStringList& row : rows)
        m_grid->addCells(row);
    // Three records make five rows (heading, leftover, three added); removing row 1 leaves the
    // data in rows 1 to 3.
    m_grid->RemoveItem(1);
    m_empty = false;
    m_grid->setRedraw(true);
}

void clsListHandler::FillGridFromOpenStocks(bool evaluatedOnly)
{
    if (m_holdsOpenStocks || !m_grid)
        return;
    QStringList rows;
    if (WorkspaceService* companies = workspaceService())
        companies->FillStockList(rows, evaluatedOnly);
    std::vector<QStringList> cells;
    cells.reserve(static_cast<std::size_t>(rows.size()));
    // Each company arrives as one line with TABs between its cells, unlike the query rows, which
    // are already split.
    for (const QString& row : rows)
        cells.push_back(row.split(QLatin1Char('\t')));
    fillRows(cells);
    m_holdsOpenStocks = true;
}

void clsListHandler::ShowEmptyList()
{
    if (!m_grid)
        return;
    BusyScope busy(m_busy);
    m_grid->setRedraw(false);
    m_grid->setRows(1);
    // The leading TAB leaves the key in column 0 blank and puts "None" in column 1.
    m_grid->AddItem(QStringLiteral("\tNone"));
    m_grid->setRedraw(true);
    m_empty = true;
    SelectNothing();
}

bool clsListHandler::Maxrowsfull() const
{
    if (m_maxNumRows == 0 || !m_grid)
        return false;
    // The placeholder of an empty list is no row: a list of at most one row can
    // still take its first.
    const int dataRows = m_empty ? 0 : m_grid->Rows() - 1;
    return dataRows >= m_maxNumRows;
}

void clsListHandler::add(const QString& addtext, std::optional<int> index)
{
    if (!m_grid || Maxrowsfull())
        return;
    BusyScope busy(m_busy);
    const bool wasEmpty = m_empty;
    if (!index || wasEmpty)
        m_grid->AddItem(addtext);
    else
        m_grid->AddItem(addtext, *index);
    // The new row was appended below the placeholder at row 1, so removing that one moves the new
    // row up to row 1.
    if (wasEmpty)
        m_grid->RemoveItem(1);
    m_empty = false;
}

void clsListHandler::removeitem(int row)
{
    if (!m_grid)
        return;
    // With one row left under the heading, the row argument is not looked at.
    if (m_grid->Rows() - 1 <= 1) {
        ShowEmptyList();
        return;
    }
    BusyScope busy(m_busy);
    m_grid->RemoveItem(row);
}

void clsListHandler::RemoveRows(int fromrow, int torow)
{
    // Going downward keeps the remaining numbers valid: removing row 2 first would turn row 3 into
    // row 2.
    for (int row = std::max(fromrow, torow); row >= std::min(fromrow, torow); --row)
        removeitem(row);
}

void clsListHandler::SelectNothing()
{
    if (!m_grid)
        return;
    BusyScope busy(m_busy);
    m_grid->select(m_grid->Row(), 0, m_grid->Row(), 0);
}

void clsListHandler::SelectOneEntireRow(bool top)
{
    if (m_busy || m_empty || !m_grid)
        return;
    BusyScope busy(m_busy);
    grid::FlexGrid& g = *m_grid;
    if (top)
        g.setRow(1);
    const int start = g.selStartRow();
    const int end = g.selEndRow();
    // Takes the end of the selection away from the grid's current row, so the selected row follows
    // a drag: with Row at 3, a selection of 3 to 5 gives 5, and 2 to 3 gives 2.
    int current = end == g.Row() ? start : end;
    if (current == 0)
        current = 1;

    // A heading click selects the whole column, that is every data row.
    const bool wholeColumn = start <= 1 && end >= g.Rows() - 1;
    // The key column does not sort. Nor do the open companies, since reloading would run m_sql,
    // which is not where their rows came from.
    if (wholeColumn && g.Col() > 0 && m_sortOnClick && !m_holdsOpenStocks) {
        // Grid columns count from 0 and ORDER BY positions from 1: a click on ticker, column 2,
        // sorts by 3.
        loadList(g.Col() + 1);
        // The busy flag is still set here, so selection events delivered now are ignored.
        rt::LetPendingMessagesRun();
        current = 1;
    }
    g.select(current, 0, current, g.Cols() - 1);
}

void clsListHandler::widenToWholeRows()
{
    BusyScope busy(m_busy);
    // Keeps the dragged span of rows and stretches it over all columns. Callers must have checked
    // m_grid.
    m_grid->select(m_grid->Row(), 0, m_grid->RowSel(), m_grid->Cols() - 1);
}

void clsListHandler::mousedown()
{
    m_mouseDown = true;
    SelectOneEntireRow();
}

void clsListHandler::mousemove()
{
    if (!m_mouseDown || m_busy || !m_grid)
        return;
    if (m_multiSelect)
        widenToWholeRows();
    else
        SelectOneEntireRow();
}

void clsListHandler::mouseup()
{
    m_mouseDown = false;
}

void clsListHandler::SelChange()
{
    // Selecting rows from code can raise this event again; the flag stops that from recursing.
    if (m_busy || !m_grid)
        return;
    if (m_empty)
        SelectNothing();
    else if (m_multiSelect)
        widenToWholeRows();
    else
        SelectOneEntireRow();
}

int clsListHandler::FindInsertRowByColValue(int column, const QString& value, bool sorted) const
{
    if (m_empty || !m_grid)
        return 1;
    for (int row = 1; row < m_grid->Rows(); ++row) {
        const QString cell = m_grid->TextMatrix(row, column);
        // Sorted, with Alfa and Delta in rows 1 and 2, Beta gives 2, which add can take as its
        // index.
        if (cell == value || (sorted && cell.compare(value) > 0))
            return row;
    }
    return m_grid->Rows();
}
