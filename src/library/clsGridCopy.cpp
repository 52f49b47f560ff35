/*
 * Copies a range of rows between two grids, deciding for each row whether and where it goes in.
 * Register comes first because it empties the column map that RegisterCol then fills; key and sort
 * columns are optional. Copy asks targetPosition about each row against the target as it then
 * stands, so rows added earlier in the same run count too.
 */
#include "clsGridCopy.h"

#include "clsListHandler.h"
#include "platform/grid/FlexGrid.h"

#include <QStringList>

#include <algorithm>

void clsGridCopy::Register(clsListHandler* sGrid, clsListHandler* dGrid, int numcols)
{
    m_source = sGrid;
    m_target = dGrid;
    m_columns.clear();
    // A negative count would convert to a huge size and make reserve throw.
    m_columns.reserve(static_cast<std::size_t>(std::max(numcols, 0)));
}

void clsGridCopy::RegisterCol(int sCol, int dCol)
{
    m_columns.push_back({sCol, dCol});
}

void clsGridCopy::SetKeyColumns(int sCol, int dCol)
{
    m_key = ColumnPair{sCol, dCol};
}

void clsGridCopy::SetSortColumns(int sCol, int dCol)
{
    m_sort = ColumnPair{sCol, dCol};
}

bool clsGridCopy::keyPresentAt(int targetRow, const QString& key) const
{
    const grid::FlexGrid& target = *m_target->grid();
    return !m_target->GridIsEmpty() && targetRow < target.Rows() &&
           target.TextMatrix(targetRow, m_key->target) == key;
}

int clsGridCopy::targetPosition(int sourceRow) const
{
    const grid::FlexGrid& source = *m_source->grid();
    const grid::FlexGrid& target = *m_target->grid();
    // When key and sort use the same column pair, one lookup serves as both duplicate test and
    // insert position.
    const bool keyIsSort =
        m_key && m_sort && m_key->source == m_sort->source && m_key->target == m_sort->target;
    if (m_key) {
        const QString key = source.TextMatrix(sourceRow, m_key->source);
        const int at = m_target->FindInsertRowByColValue(m_key->target, key, keyIsSort);
        if (keyPresentAt(at, key))
            return -1;
        if (keyIsSort)
            return at;
    }
    // With no sort columns the row is appended after the last one.
    if (!m_sort)
        return target.Rows();
    return m_target->FindInsertRowByColValue(m_sort->target, source.TextMatrix(sourceRow, m_sort->source),
                                             true);
}

void clsGridCopy::Copy(int fromrow, int torow)
{
    if (!m_source || !m_target || !m_source->grid() || !m_target->grid() || m_source->GridIsEmpty())
        return;
    const grid::FlexGrid& source = *m_source->grid();
    // Row 0 is never copied, and the bounds may come reversed: with 4 source rows, Copy(9, 0) runs
    // from 1 to 3.
    const int first = std::max(std::min(fromrow, torow), 1);
    const int last = std::min(std::max(fromrow, torow), source.Rows() - 1);
    for (int row = first; row <= last && !m_target->Maxrowsfull(); ++row) {
        const int position = targetPosition(row);
        if (position < 0)
            continue;
        QStringList cells;
        // Cells are joined in the order of the RegisterCol calls.
        for (const ColumnPair& column : m_columns)
            cells << source.TextMatrix(row, column.source);
        m_target->add(cells.join(QLatin1Char('\t')), position);
    }
}
