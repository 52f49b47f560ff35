/*
 * Stores the grid's cells, sizes, colours and selection, and serves them to Qt views as a table
 * model. Callers use grid rows, which count the headings, while Qt uses model rows, which start
 * below them, so code that crosses over adds or subtracts m_fixedRows. Changes to the shape go
 * between beginStructure and endStructure, single data rows use Qt's insert and remove notices,
 * and single cells go through cellsChanged. All three paths heed m_redraw, because
 * setRedraw(false) leaves one model reset open until drawing is turned on again.
 */
#include "FlexGrid.h"

#include "CellOrder.h"

#include "platform/runtime/OneLineText.h"

#include <QFont>

#include <algorithm>
#include <numeric>

namespace grid {

// Starts as two columns by two rows, of which the first is a heading, since m_fixedRows begins at
// 1.
FlexGrid::FlexGrid(QObject* parent) : QAbstractTableModel(parent)
{
    // The column properties are sized with the columns, so a new grid has them too.
    setCols(m_cols);
    // Comes after setCols because each new row is built m_cols cells wide.
    setRows(2);
}

// Structure changes that touch more than a row reset the views; while drawing is off
// the reset already runs and they only change the cells.
void FlexGrid::beginStructure()
{
    if (m_redraw)
        beginResetModel();
}

void FlexGrid::endStructure()
{
    // Clamped before the reset ends, because views read the selection as soon as modelReset
    // reaches them.
    clampSelection();
    if (m_redraw)
        endResetModel();
}

void FlexGrid::setRows(int rows)
{
    rows = std::max(rows, 0);
    beginStructure();
    // The second argument fills only the rows that are added; rows that remain keep their cells
    // and row data.
    m_cells.resize(static_cast<std::size_t>(rows), RowCells(static_cast<std::size_t>(m_cols)));
    m_rowHeights.resize(static_cast<std::size_t>(rows), -1);
    // Shrinking can take heading rows away, but growing again does not bring them back: going from
    // 2 headings to 1 row and then to 5 rows leaves 1 heading.
    m_fixedRows = std::min(m_fixedRows, rows);
    endStructure();
}

void FlexGrid::setCols(int cols)
{
    cols = std::max(cols, 0);
    beginStructure();
    m_cols = cols;
    // Each row must stay exactly m_cols wide, since inRange checks a column against m_cols and not
    // against the row's own size.
    for (RowCells& row : m_cells)
        row.resize(static_cast<std::size_t>(cols));
    m_colWidths.resize(static_cast<std::size_t>(cols), -1);
    m_alignments.resize(static_cast<std::size_t>(cols), Alignment::General);
    m_fixedAlignments.resize(static_cast<std::size_t>(cols), Alignment::Left);
    endStructure();
    Q_EMIT geometryChanged();
}

void FlexGrid::setFixedRows(int rows)
{
    beginStructure();
    // All rows may be headings, in which case the model has no rows.
    m_fixedRows = std::clamp(rows, 0, Rows());
    endStructure();
}

bool FlexGrid::inRange(int row, int col) const
{
    return row >= 0 && row < Rows() && col >= 0 && col < m_cols;
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    return inRange(row, col) ? m_cells[row][col].text : QString();
}

void FlexGrid::cellsChanged(int row, int col)
{
    // The reset that setRedraw left open makes the views read everything again, so single changes
    // need no signal.
    if (!m_redraw)
        return;
    // Headings are not model rows, so a change there is reported as a change of the column's
    // header.
    if (row < m_fixedRows) {
        Q_EMIT headerDataChanged(Qt::Horizontal, col, col);
        return;
    }
    // With one heading, grid row 3 is model row 2.
    const QModelIndex at = index(row - m_fixedRows, col);
    Q_EMIT dataChanged(at, at);
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    if (!inRange(row, col))
        return;
    m_cells[row][col].text = text;
    cellsChanged(row, col);
}

QString FlexGrid::rowText(int row) const
{
    QStringList cells;
    if (row >= 0 && row < Rows())
        for (const Cell& cell : m_cells[row])
            cells << cell.text;
    return cells.join(QLatin1Char('\t'));
}

FlexGrid::RowCells FlexGrid::rowFromText(const QString& tabText) const
{
    // Built at full width first, so missing pieces stay as blank cells: in a three-column grid
    // "a", TAB, "b" gives a, b and a blank.
    RowCells row(static_cast<std::size_t>(m_cols));
    const QStringList pieces = tabText.split(QLatin1Char('\t'));
    for (int c = 0; c < m_cols && c < pieces.size(); ++c)
        row[c].text = pieces[c];
    return row;
}

void FlexGrid::AddItem(const QString& tabText, int index)
{
    // Any negative index, not just the default -1, means the end.
    if (index < 0)
        index = Rows();
    if (index > Rows())
        return;
    insertRow(rowFromText(tabText), index);
}

void FlexGrid::addCells(const QStringList& cells)
{
    RowCells row(static_cast<std::size_t>(m_cols));
    for (int c = 0; c < m_cols && c < cells.size(); ++c)
        row[c].text = cells[c];
    insertRow(std::move(row), Rows());
}

void FlexGrid::reserveRows(int rows)
{
    m_cells.reserve(static_cast<std::size_t>(std::max(rows, 0)));
    m_rowHeights.reserve(static_cast<std::size_t>(std::max(rows, 0)));
}

// Expects an index from 0 to Rows and a row already m_cols wide; AddItem and addCells see to both.
// A data row is announced to Qt as a single insertion. An insertion among the headings resets the
// model instead, because m_fixedRows stays the same and the last heading slides down to become the
// first data row.
void FlexGrid::insertRow(RowCells&& cells, int index)
{
    const bool dataRow = index >= m_fixedRows;
    if (m_redraw && dataRow)
        beginInsertRows(QModelIndex(), index - m_fixedRows, index - m_fixedRows);
    else if (!dataRow)
        beginStructure();
    m_cells.insert(m_cells.begin() + index, std::move(cells));
    // m_rowHeights runs parallel to m_cells, so each insertion or removal has to touch both.
    m_rowHeights.insert(m_rowHeights.begin() + index, -1);
    if (!dataRow) {
        endStructure();
        return;
    }
    // Must come before endInsertRows, whose rowsInserted signal makes the view redraw the
    // selection at once.
    clampSelection();
    if (m_redraw)
        endInsertRows();
}

// Removing a heading row does not lower m_fixedRows while enough rows remain, so the row below
// moves up into the headings. With one heading, removing row 0 turns the old row 1 into the
// heading, which is why this path resets the model.
void FlexGrid::RemoveItem(int row)
{
    if (row < 0 || row >= Rows())
        return;
    const bool dataRow = row >= m_fixedRows;
    if (m_redraw && dataRow)
        beginRemoveRows(QModelIndex(), row - m_fixedRows, row - m_fixedRows);
    else if (!dataRow)
        beginStructure();
    m_cells.erase(m_cells.begin() + row);
    m_rowHeights.erase(m_rowHeights.begin() + row);
    if (!dataRow) {
        m_fixedRows = std::min(m_fixedRows, Rows());
        endStructure();
        return;
    }
    clampSelection();
    if (m_redraw)
        endRemoveRows();
    // Sent after endRemoveRows so that listeners build their indexes against the new row count.
    // The clamp may have moved the selection, and FlexGridView does not listen for rowsRemoved
    // itself.
    Q_EMIT selectionMoved();
}

// Heading cells are emptied too. Row data, row heights and column widths survive, because the fill
// replaces the cells inside each row and not the row itself.
void FlexGrid::Clear()
{
    beginStructure();
    for (RowCells& row : m_cells)
        std::fill(row.begin(), row.end(), Cell());
    endStructure();
}

std::int32_t FlexGrid::RowData(int row) const
{
    return row >= 0 && row < Rows() ? m_cells[row].data : 0;
}

void FlexGrid::setRowData(int row, std::int32_t value)
{
    if (row >= 0 && row < Rows())
        m_cells[row].data = value;
}

int FlexGrid::ColWidth(int col) const
{
    return col >= 0 && col < m_cols ? m_colWidths[col] : -1;
}

void FlexGrid::setColWidth(int col, int twips)
{
    if (col < 0 || col >= m_cols)
        return;
    // Every negative width is stored as -1, so readers have just one value for the default.
    m_colWidths[col] = std::max(twips, -1);
    Q_EMIT geometryChanged();
}

int FlexGrid::RowHeight(int row) const
{
    return row >= 0 && row < Rows() ? m_rowHeights[row] : -1;
}

void FlexGrid::setRowHeight(int row, int twips)
{
    if (row < 0 || row >= Rows())
        return;
    m_rowHeights[row] = std::max(twips, -1);
    Q_EMIT geometryChanged();
}

Alignment FlexGrid::ColAlignment(int col) const
{
    return col >= 0 && col < m_cols ? m_alignments[col] : Alignment::General;
}

void FlexGrid::setColAlignment(int col, Alignment alignment)
{
    if (col < 0 || col >= m_cols)
        return;
    m_alignments[col] = alignment;
    // Without a data row the last index would be invalid. With 5 rows and 1 heading the range
    // covers model rows 0 to 3.
    if (m_redraw && Rows() > m_fixedRows)
        Q_EMIT dataChanged(index(0, col), index(Rows() - m_fixedRows - 1, col));
    Q_EMIT geometryChanged();
}

Alignment FlexGrid::FixedAlignment(int col) const
{
    return col >= 0 && col < m_cols ? m_fixedAlignments[col] : Alignment::Left;
}

void FlexGrid::setFixedAlignment(int col, Alignment alignment)
{
    if (col < 0 || col >= m_cols)
        return;
    m_fixedAlignments[col] = alignment;
    if (m_redraw)
        Q_EMIT headerDataChanged(Qt::Horizontal, col, col);
}

void FlexGrid::setWordWrap(bool on)
{
    m_wordWrap = on;
    Q_EMIT geometryChanged();
}

std::optional<draw::Colour> FlexGrid::CellBackColor(int row, int col) const
{
    return inRange(row, col) ? m_cells[row][col].back : std::nullopt;
}

void FlexGrid::setCellBackColor(int row, int col, draw::Colour colour)
{
    if (!inRange(row, col))
        return;
    m_cells[row][col].back = colour;
    cellsChanged(row, col);
}

std::optional<draw::Colour> FlexGrid::CellForeColor(int row, int col) const
{
    return inRange(row, col) ? m_cells[row][col].fore : std::nullopt;
}

void FlexGrid::setCellForeColor(int row, int col, draw::Colour colour)
{
    if (!inRange(row, col))
        return;
    m_cells[row][col].fore = colour;
    cellsChanged(row, col);
}

bool FlexGrid::CellFontBold(int row, int col) const
{
    return inRange(row, col) && m_cells[row][col].bold;
}

void FlexGrid::setCellFontBold(int row, int col, bool bold)
{
    if (!inRange(row, col))
        return;
    m_cells[row][col].bold = bold;
    cellsChanged(row, col);
}

void FlexGrid::setForeColorSel(draw::Colour colour)
{
    m_foreColorSel = colour;
    // The selection has not moved, but this signal is what makes FlexGridView copy the highlight
    // colours into its palette.
    Q_EMIT selectionMoved();
}

void FlexGrid::setBackColorSel(draw::Colour colour)
{
    m_backColorSel = colour;
    Q_EMIT selectionMoved();
}

// Brings the selection and top row back inside the grid after a change of shape or position. An
// empty grid gives 0 and not -1, so a current cell of (0, 0) does not prove that such a cell
// exists.
void FlexGrid::clampSelection()
{
    const int lastRow = std::max(Rows() - 1, 0);
    const int lastCol = std::max(m_cols - 1, 0);
    m_row = std::clamp(m_row, 0, lastRow);
    m_rowSel = std::clamp(m_rowSel, 0, lastRow);
    m_col = std::clamp(m_col, 0, lastCol);
    m_colSel = std::clamp(m_colSel, 0, lastCol);
    // The lower bound is capped at lastRow because std::clamp needs its bounds in order. With one
    // row that is also a heading, m_fixedRows is 1 and lastRow 0, so both bounds become 0.
    m_topRow = std::clamp(m_topRow, std::min(m_fixedRows, lastRow), lastRow);
}

void FlexGrid::setRow(int row)
{
    // Both corners get the same cell, so a selection spanning several columns collapses as well.
    select(row, m_col, row, m_col);
}

void FlexGrid::setCol(int col)
{
    select(m_row, col, m_row, col);
}

void FlexGrid::setRowSel(int row)
{
    select(m_row, m_col, row, m_colSel);
}

void FlexGrid::setColSel(int col)
{
    select(m_row, m_col, m_rowSel, col);
}

// Each selection setter ends here. Positions outside the grid are pulled to the nearest edge and
// not refused, and the signal is sent even when nothing changed.
void FlexGrid::select(int row, int col, int rowSel, int colSel)
{
    m_row = row;
    m_col = col;
    m_rowSel = rowSel;
    m_colSel = colSel;
    clampSelection();
    Q_EMIT selectionMoved();
}

bool FlexGrid::isSelected(int row, int col) const
{
    return row >= selStartRow() && row <= selEndRow() && col >= selStartCol() && col <= selEndCol();
}

void FlexGrid::setTopRow(int row)
{
    // Compared after clamping, so asking again for a row past the end sends no second signal.
    const int before = m_topRow;
    m_topRow = row;
    clampSelection();
    if (m_topRow != before)
        Q_EMIT topRowMoved();
}

void FlexGrid::setMouseCell(int row, int col)
{
    m_mouseRow = row;
    m_mouseCol = col;
}

// Builds one key per selected cell, sorts a list of row offsets by those keys, then moves whole
// rows into the new order. Cell looks and row data therefore travel with the text. The selection
// keeps its position and does not follow the rows.
void FlexGrid::Sort(SortOrder order)
{
    int first = selStartRow();
    int last = selEndRow();
    if (first == last) {
        first = m_fixedRows;
        last = Rows() - 1;
    }
    // A selection that reaches into the headings is cut to its data rows; fewer than two rows
    // leave nothing to sort.
    first = std::max(first, m_fixedRows);
    if (first >= last)
        return;
    const int keyFirst = selStartCol();
    const int keyLast = std::min(selEndCol(), m_cols - 1);
    // Each cell is read once; the comparisons then only compare the keys, and the sort
    // moves row numbers rather than rows.
    const std::size_t width = static_cast<std::size_t>(std::max(keyLast - keyFirst + 1, 0));
    const std::size_t count = static_cast<std::size_t>(last - first + 1);
    // The keys lie row by row in one flat vector: with two key columns, the second key of offset 3
    // is at 3 * 2 + 1 = 7.
    std::vector<CellKey> keys;
    keys.reserve(count * width);
    for (int r = first; r <= last; ++r)
        for (int c = keyFirst; c <= keyLast; ++c)
            keys.push_back(MakeCellKey(m_cells[r][c].text, order));
    std::vector<std::size_t> sorted(count);
    std::iota(sorted.begin(), sorted.end(), std::size_t{0});
    std::stable_sort(sorted.begin(), sorted.end(), [&](std::size_t a, std::size_t b) {
        // The first column that differs decides; later columns only break ties.
        for (std::size_t k = 0; k < width; ++k) {
            const int compared = CompareCellKeys(keys[a * width + k], keys[b * width + k], order);
            if (compared != 0)
                return compared < 0;
        }
        // Equal rows must answer false in both directions, as std::stable_sort requires, and then
        // keep their earlier order.
        return false;
    });
    std::vector<RowCells> rows;
    rows.reserve(count);
    // The rows are moved out to a second vector first, because writing them straight back would
    // overwrite rows still waiting for their turn.
    for (const std::size_t from : sorted)
        rows.push_back(std::move(m_cells[static_cast<std::size_t>(first) + from]));
    beginStructure();
    // If rows 4 to 6 sort to offsets 2, 0, 1, the old row 6 lands in row 4.
    for (std::size_t i = 0; i < count; ++i)
        m_cells[static_cast<std::size_t>(first) + i] = std::move(rows[i]);
    endStructure();
}

// The caller's function must be a strict ordering that answers false for equal texts. It is called
// with the cell texts during the sort, so it must not change the grid.
void FlexGrid::sortRowsBy(int col, const std::function<bool(const QString&, const QString&)>& before)
{
    if (col < 0 || col >= m_cols || Rows() - m_fixedRows < 2)
        return;
    const auto first = m_cells.begin() + m_fixedRows;
    beginStructure();
    std::stable_sort(first, m_cells.end(), [&](const RowCells& a, const RowCells& b) {
        return before(a[static_cast<std::size_t>(col)].text, b[static_cast<std::size_t>(col)].text);
    });
    endStructure();
}

// Turning drawing off opens a model reset and turning it on closes it. Calls do not nest: a
// repeated value returns early, which keeps each begin paired with one end.
void FlexGrid::setRedraw(bool on)
{
    if (on == m_redraw)
        return;
    if (!on) {
        beginResetModel();
        m_redraw = false;
        return;
    }
    // Set before endResetModel, because the view's slots for modelReset do nothing while Redraw is
    // false.
    m_redraw = true;
    clampSelection();
    endResetModel();
    // Views ignored these signals while drawing was off, so both are sent again to make them catch
    // up.
    Q_EMIT geometryChanged();
    Q_EMIT selectionMoved();
}

int FlexGrid::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells in a flat table have no children.
    return parent.isValid() ? 0 : std::max(Rows() - m_fixedRows, 0);
}

int FlexGrid::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

namespace {

Qt::Alignment qtAlignment(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Center:
        return Qt::AlignCenter;
    case Alignment::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case Alignment::Left:
    // General counts as left here; data() moves texts that begin with a digit to the right.
    case Alignment::General:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

} // namespace

QVariant FlexGrid::data(const QModelIndex& index, int role) const
{
    const int row = gridRow(index);
    const int col = index.column();
    // isValid is needed besides the range check: an invalid index has row -1, which one heading
    // row would turn into grid row 0.
    if (!index.isValid() || !inRange(row, col))
        return {};
    const Cell& cell = m_cells[row][col];
    switch (role) {
    case Qt::DisplayRole:
        // A cell is one line: a stored name that holds a control character is shown
        // without it, while the cell keeps the text it was given.
        return rt::OneLineText(cell.text);
    case Qt::BackgroundRole:
        // An empty QVariant leaves the choice of colour to the view.
        return cell.back ? QVariant(draw::ToQColor(*cell.back)) : QVariant();
    case Qt::ForegroundRole:
        return cell.fore ? QVariant(draw::ToQColor(*cell.fore)) : QVariant();
    case Qt::FontRole:
        if (cell.bold) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    case Qt::TextAlignmentRole: {
        Qt::Alignment alignment = qtAlignment(m_alignments[col]);
        // The generic alignment puts numbers to the right, as the original grid did.
        if (m_alignments[col] == Alignment::General && !cell.text.isEmpty() && cell.text.front().isDigit())
            alignment = Qt::AlignRight | Qt::AlignVCenter;
        return QVariant::fromValue(alignment);
    }
    default:
        return {};
    }
}

QVariant FlexGrid::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Without heading rows the base class supplies Qt's default header, which numbers the
    // sections.
    if (orientation != Qt::Horizontal || m_fixedRows == 0 || section < 0 || section >= m_cols)
        return QAbstractTableModel::headerData(section, orientation, role);
    // With several heading rows only the last one is shown.
    if (role == Qt::DisplayRole)
        return m_cells[m_fixedRows - 1][section].text;
    if (role == Qt::TextAlignmentRole) {
        int alignment = static_cast<int>(qtAlignment(m_fixedAlignments[section]));
        if (m_wordWrap)
            alignment |= Qt::TextWordWrap;
        return alignment;
    }
    return {};
}

} // namespace grid
