/*
 * Turns clicks, drags and typed letters into a single selected row of a registered grid, and
 * re-runs the grid's query in heading order. Selection passes through selectOnly, which clears
 * before it selects, so listeners hear SelChanged(false) and then SelChanged(true). The sort
 * column serves both the ORDER BY and the type-ahead, which relies on the rows being in that
 * column's order. A grid must be registered before rows can be loaded or selected.
 */
#include "clsDBGridCtrl.h"

#include "CurrentLibrary.h"
#include "platform/db/Database.h"
#include "platform/db/Identifiers.h"
#include "platform/grid/QueryModel.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "ui/frmTimer.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int PrefixMilliseconds = 1000;

// "Field" or "Table.Field", each part a plain name, quoted; empty for anything else.
QString quotedField(const QString& field)
{
    // "Price" and "Stocks.Price" can be quoted; a third part gives the empty text, and orderBy
    // then leaves the query unsorted.
    const QStringList parts = field.split(QLatin1Char('.'));
    if (parts.size() > 2)
        return QString();
    QStringList quoted;
    for (const QString& part : parts) {
        if (!db::ident::isPlainName(part))
            return QString();
        quoted << db::ident::quoted(part);
    }
    return quoted.join(QLatin1Char('.'));
}

QString textOf(const rt::Variant& value)
{
    return value.isNull() || value.isEmpty() ? QString() : rt::CStr(value);
}

bool sameValue(const rt::Variant& cell, const rt::Variant& wanted)
{
    // A null matches nothing, not even another null. A number beside a text is compared as text.
    if (cell.isNull() || wanted.isNull())
        return false;
    if (cell.isNumber() && wanted.isNumber())
        return rt::CDbl(cell) == rt::CDbl(wanted);
    return rt::CompareText(textOf(cell), textOf(wanted)) == 0;
}

} // namespace

clsDBGridCtrl::clsDBGridCtrl(QObject* parent)
    : QObject(parent), m_database(CurrentLibrary()), m_prefixTimer(new frmTimer(this))
{
    // Forgets the letters typed so far, so the next one starts a new prefix.
    connect(m_prefixTimer, &frmTimer::Timer, this, [this] { m_prefix.clear(); });
}

clsDBGridCtrl::~clsDBGridCtrl() = default;

void clsDBGridCtrl::Register(grid::QueryModel* thegrid)
{
    m_grid = thegrid;
}

void clsDBGridCtrl::setSql(const QString& sql, std::vector<rt::Variant> parameters)
{
    m_sql = sql;
    m_parameters = std::move(parameters);
}

void clsDBGridCtrl::SortColumn(int column)
{
    m_sortColumn = column;
    m_sortOnHead = true;
}

QString clsDBGridCtrl::orderBy() const
{
    if (!m_sortOnHead || !m_grid)
        return QString();
    const QString field = quotedField(m_grid->dataField(m_sortColumn));
    return field.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + field;
}

void clsDBGridCtrl::refreshDB()
{
    if (!m_grid)
        return;
    if (!m_database || m_sql.isEmpty()) {
        m_grid->clearRows();
    } else {
        try {
            m_grid->open(*m_database, m_sql + orderBy(), m_parameters);
        } catch (const rt::Error&) {
            // The grid stays empty: there is nothing to choose from.
        }
    }
    // Runs after a failed query too, so listeners learn that no row is selected.
    SetNoStocksSelected();
}

void clsDBGridCtrl::HeadClick(int column)
{
    m_sortOnHead = true;
    SetNoStocksSelected();
    m_sortColumn = column;
    refreshDB();
}

int clsDBGridCtrl::selectedRow() const
{
    return m_grid && !m_grid->selectedRows().empty() ? *m_grid->selectedRows().begin() : -1;
}

void clsDBGridCtrl::selectOnly(int row)
{
    SetNoStocksSelected();
    // Checked after the clearing, so a row out of range leaves nothing selected.
    if (!m_grid || row < 0 || row >= m_grid->recordCount())
        return;
    m_grid->selectRow(row);
    Q_EMIT SelChanged(true);
}

void clsDBGridCtrl::mousedown(const QPointF& at)
{
    // A repeated press at the same point is ignored, which keeps the selection from being cleared
    // and set again.
    if (m_lastMouseDown == at)
        return;
    m_lastMouseDown = at;
    if (m_grid)
        selectOnly(m_grid->MouseRow());
}

void clsDBGridCtrl::mousemove(bool leftButtonDown, const QPointF& at)
{
    if (!leftButtonDown || m_moving || m_lastMouseMove == at)
        return;
    m_lastMouseMove = at;
    // Selecting emits signals; the flag stops a handler that leads back here from starting another
    // selection.
    m_moving = true;
    if (m_grid)
        selectOnly(m_grid->MouseRow());
    m_moving = false;
}

void clsDBGridCtrl::DblClick()
{
    if (selectedRow() >= 0)
        Q_EMIT Selected();
}

void clsDBGridCtrl::KeyPress(int& key)
{
    const QChar typed(key);
    if (!typed.isLetter() || typed.unicode() > 0x7F)
        return;
    key = 0;
    FindFirstMatch(QString(typed.toUpper()));
}

void clsDBGridCtrl::moveSelection(int rows)
{
    if (!m_grid || m_grid->recordCount() == 0)
        return;
    // No selection counts as row -1, so moving by 1 selects row 0. In ten rows, moving by 5 from
    // row 8 stops at 9.
    const int row = std::clamp(selectedRow() + rows, 0, m_grid->recordCount() - 1);
    selectOnly(row);
}

rt::Variant clsDBGridCtrl::selectedRowColumnValues(const QString& field) const
{
    const int row = selectedRow();
    return row < 0 ? rt::Variant(QString()) : m_grid->fieldValue(row, field);
}

rt::Variant clsDBGridCtrl::selectedRowColumnValues(int column) const
{
    const int row = selectedRow();
    return row < 0 ? rt::Variant(QString()) : m_grid->value(row, column);
}

void clsDBGridCtrl::FindFirstMatch(const QString& letters)
{
    SetNoStocksSelected();
    m_prefixTimer->interval(PrefixMilliseconds);
    m_prefix += letters;
    if (!m_grid)
        return;
    for (int row = 0; row < m_grid->recordCount(); ++row) {
        // Over Adobe, Boeing and Cisco, "B" selects Boeing and "BP" moves on to Cisco. When no row
        // is at or after the prefix, the selection stays cleared.
        if (rt::CompareText(textOf(m_grid->value(row, m_sortColumn)), m_prefix) >= 0) {
            selectOnly(row);
            return;
        }
    }
}

void clsDBGridCtrl::FindAndSelect(int column, const rt::Variant& value)
{
    if (!m_grid)
        return;
    for (int row = 0; row < m_grid->recordCount(); ++row) {
        if (sameValue(m_grid->value(row, column), value)) {
            selectOnly(row);
            return;
        }
    }
}

void clsDBGridCtrl::SetNoStocksSelected()
{
    if (m_grid)
        m_grid->clearSelection();
    // Emitted even when nothing was selected or no grid is registered.
    Q_EMIT SelChanged(false);
}
