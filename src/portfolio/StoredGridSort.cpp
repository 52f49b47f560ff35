/*
 * Sorts a grid by a column and order held in the settings, so the choice outlives the object. A
 * heading click works out the new order from the stored one, writes it back and calls apply, which
 * reads it all again from the settings; storing must therefore come before applying. Dates go
 * through a comparison of their own, other columns through the grid's built-in sort.
 */
#include "StoredGridSort.h"

#include "frame/Settings.h"
#include "platform/grid/FlexGrid.h"

#include <QDate>

#include <utility>

namespace {

const QString True = QStringLiteral("True");

QDate gridDate(const QString& text)
{
    return QDate::fromString(text.trimmed(), QStringLiteral("MM/dd/yyyy"));
}

// Settings text can hold anything, so a number outside the enum's range becomes ascending instead
// of an invalid cast.
grid::SortOrder gridOrder(int order)
{
    if (order >= static_cast<int>(grid::SortOrder::GenericAscending)
        && order <= static_cast<int>(grid::SortOrder::TextDescending))
        return static_cast<grid::SortOrder>(order);
    return grid::SortOrder::GenericAscending;
}

} // namespace

StoredGridSort::StoredGridSort(QString section) : m_section(std::move(section)) {}

void StoredGridSort::setKeyColumn(int shownColumn, int keyColumn)
{
    m_shownColumn = shownColumn;
    m_keyColumn = keyColumn;
}

QString StoredGridSort::setting(const char* key) const
{
    return GetIniSetting(m_section, QString::fromLatin1(key));
}

void StoredGridSort::store(const char* key, const QString& value) const
{
    PutIniSetting(m_section, QString::fromLatin1(key), value);
}

// Two different texts that are both unreadable as dates compare as equal, which keeps the ordering
// consistent for the sort.
bool StoredGridSort::dateBefore(const QString& a, const QString& b, bool newestFirst)
{
    if (a == b)
        return false;
    const QDate first = gridDate(a);
    const QDate second = gridDate(b);
    if (first.isValid() != second.isValid())
        return newestFirst ? !first.isValid() : first.isValid();
    if (!first.isValid())
        return false;
    return newestFirst ? second < first : first < second;
}

void StoredGridSort::apply(grid::FlexGrid& grid) const
{
    bool columnStored = false;
    // A column that is not a number or no longer fits the grid is dropped together with its order.
    int column = setting("SortCol").toInt(&columnStored);
    int order = 1;
    if (columnStored && column >= 0 && column < grid.Cols())
        order = setting("SortOrder").toInt();
    else
        column = 1;
    const bool redraw = grid.Redraw();
    grid.setRedraw(false);
    if (order == DateOrder) {
        const bool newestFirst = setting("ShiftDownOnSort") == True;
        grid.sortRowsBy(column, [newestFirst](const QString& a, const QString& b) {
            return dateBefore(a, b, newestFirst);
        });
    } else {
        // Sort is given only an order, so the selection names the column.
        grid.select(grid.FixedRows(), column, grid.FixedRows(), column);
        grid.Sort(gridOrder(order));
    }
    grid.setRow(0);
    grid.setRedraw(redraw);
}

void StoredGridSort::headingClicked(grid::FlexGrid& grid, int column, bool shiftDown) const
{
    if (column == m_dateColumn) {
        // With nothing stored the first click puts the newest first, the next the oldest; shift
        // forces newest first.
        const bool newestFirst = shiftDown || setting("ShiftDownOnSort") != True;
        store("ShiftDownOnSort", newestFirst ? True : QStringLiteral("False"));
        store("SortCol", QString::number(column));
        store("SortOrder", QString::number(DateOrder));
    } else {
        // Only the stored order is looked at, not its column: after an ascending sort, a click on
        // another column sorts descending too.
        const int order = shiftDown || setting("SortOrder") == QStringLiteral("1") ? 2 : 1;
        store("SortCol", QString::number(column == m_shownColumn ? m_keyColumn : column));
        store("SortOrder", QString::number(order));
    }
    apply(grid);
}
