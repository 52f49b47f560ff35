/*
 * Runs a table of cells with a single entry box: values come from and go to the owner, and cells
 * are painted by the registered painter. RegisterGrid comes first and resets the column
 * definitions and statuses, so SetFldDef and SetStatus must follow it. Tab, Return and click first
 * pass the active cell to DetectAndRecordDataChanged, which checks the text and has StoreEntry
 * write it; then m_active moves and ShowEntryBox loads the new cell. A click needs three calls in
 * order: mousedown notes the cell, mouseup confirms it and click acts on it.
 */
#include "clsDataGrid.h"

#include "StatusBoxes.h"

#include "frame/MessageService.h"

#include "platform/draw/Canvas.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <cmath>

namespace {

const QString DateFormat = QStringLiteral("mm/dd/yyyy");

} // namespace

void clsDataGrid::RegisterGrid(std::int16_t id, TableGridOwner& owner, draw::Canvas& canvas, EntryBox& aEntryField,
                               std::int16_t aCols, std::int16_t aRows, GridFieldPainter painter)
{
    Gridid = id;
    m_owner = &owner;
    m_canvas = &canvas;
    m_entry = &aEntryField;
    m_entry->leaveToTypingFilter();
    m_painter = std::move(painter);
    m_cols = std::max<std::int16_t>(aCols, 0);
    m_rows = std::max<std::int16_t>(aRows, 0);
    // A blank column has the row range 0 to 0, so CellInRange refuses its cells until SetFldDef
    // gives it a range.
    m_columns.assign(static_cast<std::size_t>(m_cols), Column{});
    m_status.assign(static_cast<std::size_t>(m_cols) * static_cast<std::size_t>(m_rows), EntryStatus::Optional);
    m_active = {};
}

void clsDataGrid::SetStatus(std::int16_t aCol, std::int16_t aStartRow, std::int16_t aEndRow, std::int16_t aStatus)
{
    if (aCol < 1 || aCol > m_cols)
        return;
    // Rows are clipped to the table, so a caller may pass a generous end row. The index is
    // row-major: with 5 columns, column 2 of row 3 is at 2 * 5 + 1 = 11.
    for (std::int16_t row = std::max<std::int16_t>(aStartRow, 1); row <= std::min(aEndRow, m_rows); ++row)
        m_status[static_cast<std::size_t>((row - 1) * m_cols + aCol - 1)] = aStatus;
}

std::int16_t clsDataGrid::status(std::int16_t col, std::int16_t row) const
{
    // A position outside the table reads as disabled instead of indexing past the vector.
    if (col < 1 || col > m_cols || row < 1 || row > m_rows)
        return DisabledStatus;
    return m_status[static_cast<std::size_t>((row - 1) * m_cols + col - 1)];
}

void clsDataGrid::SetFldDef(std::int16_t col, std::int16_t width, const QString& format, std::int16_t startleft,
                            const rt::Variant& SourcePosition, std::int16_t firstRow, std::int16_t lastRow,
                            std::int16_t Allign)
{
    if (col < 1 || col > m_cols)
        return;
    m_columns[static_cast<std::size_t>(col - 1)] = {width, format, startleft, SourcePosition, firstRow, lastRow, Allign};
}

bool clsDataGrid::CellInRange(std::int16_t col, std::int16_t row) const
{
    if (col < 1 || col > m_cols || row <= 0)
        return false;
    // The row is compared with the column's own range, both ends included, and not with m_rows;
    // ConvertXY makes that test itself.
    const Column& c = column(col);
    return c.firstRow <= row && row <= c.lastRow;
}

double clsDataGrid::rowTop(std::int16_t row) const
{
    // Row 1 starts at the top margin. With the default height 285 and margin 45 the pitch is 330,
    // so row 3 starts at 0 + 2 * 330 = 660.
    return FldTOPMARGIN + (row - 1) * static_cast<double>(pitch());
}

void clsDataGrid::DrawDataField(std::int16_t col, std::int16_t row)
{
    if (!m_canvas || !m_painter || col < 1 || col > m_cols || row < 1 || row > m_rows)
        return;
    const Column& c = column(col);
    // Outside the column's row range the cell is painted as disabled, whatever SetStatus recorded
    // for it.
    const std::int16_t cellStatus = CellInRange(col, row) ? status(col, row) : DisabledStatus;
    m_painter(*m_canvas, m_owner->getData(Gridid, c.SourcePosition, row), c.format, c.Allign, c.startleft,
              rowTop(row), c.width, fldheight, cellStatus);
}

void clsDataGrid::DrawAllFields()
{
    for (std::int16_t col = 1; col <= m_cols; ++col)
        for (std::int16_t row = 1; row <= m_rows; ++row)
            DrawDataField(col, row);
}

QString clsDataGrid::storedText(std::int16_t col, std::int16_t row)
{
    const Column& c = column(col);
    return EntryText(m_owner->getData(Gridid, c.SourcePosition, row), c.format);
}

void clsDataGrid::ShowEntryBox()
{
    if (!m_entry || !CellInRange(m_active.col, m_active.row))
        return;
    const Column& c = column(m_active.col);
    // Without a canvas 15 twips stand for a pixel, which is 96 pixels to the inch.
    const double px = m_canvas ? m_canvas->twipsPerPixelX() : 15;
    const double py = m_canvas ? m_canvas->twipsPerPixelY() : 15;
    // The box sits inside the painted cell, 2 pixels in at each side and 3 down. At 15 twips a
    // pixel, a column at 100 with width 1200 gives a box at 130 with width 1140.
    m_entry->place(c.startleft + 2 * px, rowTop(m_active.row) + 3 * py, c.width - 4 * px);
    m_entry->setText(storedText(m_active.col, m_active.row));
    // The typing filter must be given the new text whenever the code loads the box, or it would go
    // on holding the previous cell's text.
    m_typing.hold(m_entry->text());
    m_changed = false;
    m_entry->selectAll();
    m_entry->setBackColor(StatusBackColor(status(m_active.col, m_active.row)));
    m_entry->setVisible(true);
}

void clsDataGrid::RestoreEntryFields()
{
    // Shows the box again after the grid was unlocked, and hides it while the grid is inactive.
    if (m_entry)
        m_entry->setVisible(!m_inActive);
}

void clsDataGrid::SetActiveCell(std::int16_t col, std::int16_t row)
{
    if (!CellInRange(col, row))
        return;
    // Nothing is committed here: ShowEntryBox overwrites the box, so a caller who wants to keep a
    // pending edit calls Accepttext first.
    m_active = {col, row};
    ShowEntryBox();
    SetEntryFocus();
}

void clsDataGrid::SetEntryFocus()
{
    if (m_entry)
        m_entry->setEntryFocus();
}

void clsDataGrid::setdataEntry(bool atEnd)
{
    if (m_inActive)
        return;
    RestoreEntryFields();
    // The search starts from column 0, row 0, outside the table. Backwards, the first step wraps
    // at once to the last column of the last row.
    Cell cell;
    if (!GetNextActiveCell(cell, atEnd ? -1 : 1))
        return;
    m_active = cell;
    ShowEntryBox();
    SetEntryFocus();
}

bool clsDataGrid::MoveAlongRow(Cell& cell, int direction) const
{
    Cell next = cell;
    // One full round of the table at most: without an editable cell nothing moves.
    const int cells = m_cols * m_rows;
    for (int step = 0; step <= cells; ++step) {
        next.col = static_cast<std::int16_t>(next.col + direction);
        // Past the last column the walk goes on in column 1 of the next row, and after the last
        // row in row 1. With 3 columns and 2 rows, (3,1) leads to (1,2) and (3,2) to (1,1).
        if (next.col > m_cols) {
            next.col = 1;
            next.row = static_cast<std::int16_t>(next.row + 1 > m_rows ? 1 : next.row + 1);
        } else if (next.col < 1) {
            next.col = m_cols;
            next.row = static_cast<std::int16_t>(next.row - 1 < 1 ? m_rows : next.row - 1);
        }
        if (CellInRange(next.col, next.row)) {
            // The caller's cell is written on success alone. If the starting cell is the sole
            // editable one, the round ends on it and still returns True.
            cell = next;
            return true;
        }
    }
    return false;
}

bool clsDataGrid::MoveDownColumn(Cell& cell, int direction) const
{
    Cell next = cell;
    const int cells = m_cols * m_rows;
    for (int step = 0; step <= cells; ++step) {
        next.row = static_cast<std::int16_t>(next.row + direction);
        // Leaving a column at the top or bottom also changes the column. With 3 columns and 2
        // rows, going down from (1,2) leads to (2,1), and from (3,2) the column wraps as well, to
        // (1,1).
        if (next.row < 1) {
            next.row = m_rows;
            next.col = static_cast<std::int16_t>(next.col + direction);
        } else if (next.row > m_rows) {
            next.row = 1;
            next.col = static_cast<std::int16_t>(next.col + direction);
        }
        if (next.col > m_cols)
            next.col = 1;
        else if (next.col < 1)
            next.col = m_cols;
        if (CellInRange(next.col, next.row)) {
            cell = next;
            return true;
        }
    }
    return false;
}

bool clsDataGrid::GetNextActiveCell(Cell& cell, int direction) const
{
    return MoveAlongRow(cell, direction);
}

bool clsDataGrid::DetectAndRecordDataChanged()
{
    // True means that the caller may leave the cell, so having nothing to commit counts as
    // accepted. False keeps Tab and Return where they are.
    if (m_inActive || !m_entry || !CellInRange(m_active.col, m_active.row))
        return true;
    const Column& c = column(m_active.col);
    bool accepted = true;
    const QString stored = storedText(m_active.col, m_active.row);
    const bool numeric = c.format.startsWith(QLatin1Char('#'));
    // Blanks alone count as a cleared number: they become an empty text, which skips the number
    // check and is stored as Null.
    if (numeric && m_entry->text().trimmed().isEmpty())
        m_entry->setText(QString());
    // An unchanged text goes neither to ValidData nor to SetData.
    if (m_entry->text() == stored) {
        m_changed = false;
    } else if (numeric && !m_entry->text().isEmpty() && !IsEnteredNumber(m_entry->text())) {
        // A typo must not become a figure: the stored one stays and shows again.
        RefuseEnteredText(*m_entry, stored);
        m_changed = false;
        accepted = false;
    } else if (!m_owner->ValidData(Gridid, c.SourcePosition, m_active.row, *m_entry)) {
        accepted = false;
    } else {
        // StoreEntry does nothing unless this flag is set. It reads the box again, so it stores
        // any text that ValidData put there.
        m_changed = true;
        StoreEntry();
        m_entry->setText(EntryText(rt::Variant(m_entry->text()), c.format));
    }
    m_entry->selectAll();
    m_typing.hold(m_entry->text());
    return accepted;
}

void clsDataGrid::StoreEntry()
{
    if (!m_changed)
        return;
    const Column& c = column(m_active.col);
    const QString text = m_entry->text();
    try {
        // Tested before the formats, so clearing a cell stores Null for numbers, dates and plain
        // text alike.
        if (text.isEmpty()) {
            m_owner->SetData(Gridid, c.SourcePosition, m_active.row, rt::Variant::null());
        } else if (c.format.startsWith(QLatin1Char('#'))) {
            // The number check ran before ValidData, which may rewrite the box, so parsing can
            // still fail here; "0" is stored then.
            rt::Variant value(QStringLiteral("0"));
            try {
                value = rt::Variant(ParseEnteredFraction(text));
            } catch (const rt::Error&) {
            }
            m_owner->SetData(Gridid, c.SourcePosition, m_active.row, value);
        } else if (c.format == DateFormat) {
            // Stays empty when the conversion fails, and then SetData is skipped after the
            // message. Otherwise the owner receives the date as text, since CStr follows CDate.
            rt::Variant date;
            try {
                date = rt::Variant(rt::CStr(rt::Variant(rt::CDate(rt::Variant(text)))));
            } catch (const rt::Error&) {
                ShowMessage(QStringLiteral("Invalid Data Format!"), MessageButtons::OKCancel, MessageIcon::None,
                            QStringLiteral("Invalid Format"));
            }
            if (!date.isEmpty())
                m_owner->SetData(Gridid, c.SourcePosition, m_active.row, date);
        } else {
            m_owner->SetData(Gridid, c.SourcePosition, m_active.row, rt::Variant(text));
        }
    } catch (const rt::Error&) {
        // The owner refused the value: the cell shows what it keeps.
    }
    m_changed = false;
    // Outside the try block, so the cell is repainted from the owner's value after a refusal too.
    DrawDataField(m_active.col, m_active.row);
}

bool clsDataGrid::TextChange()
{
    if (!m_entry || !CellInRange(m_active.col, m_active.row))
        return false;
    return m_typing.textChanged(*m_entry, EntryCharacters(column(m_active.col).format, false));
}

clsDataGrid::Cell clsDataGrid::TabPressed(bool shift)
{
    // The commit works on m_active, so it must run before the move. After a refused entry the
    // unchanged cell is returned.
    if (m_inActive || !DetectAndRecordDataChanged())
        return m_active;
    Cell cell = m_active;
    if (MoveAlongRow(cell, shift ? -1 : 1)) {
        m_active = cell;
        ShowEntryBox();
    }
    return m_active;
}

clsDataGrid::Cell clsDataGrid::ReturnPressed(bool shift)
{
    if (m_inActive || !DetectAndRecordDataChanged())
        return m_active;
    Cell cell = m_active;
    // Return steps down the column where Tab steps along the row; Shift reverses either.
    if (MoveDownColumn(cell, shift ? -1 : 1)) {
        m_active = cell;
        ShowEntryBox();
    }
    return m_active;
}

void clsDataGrid::RestoreOriginalValue()
{
    if (!m_entry || !CellInRange(m_active.col, m_active.row))
        return;
    // Drops the typed text by reading the owner's value again; the active cell stays the same.
    m_entry->setText(storedText(m_active.col, m_active.row));
    m_typing.hold(m_entry->text());
    m_entry->selectAll();
}

bool clsDataGrid::ConvertXY(double x, double y, Cell& cell) const
{
    for (std::int16_t col = 1; col <= m_cols; ++col) {
        const Column& c = column(col);
        // Both edges belong to the column, so on a shared edge the lower column number wins.
        if (c.startleft <= x && x <= c.startleft + c.width) {
            // The floor matters above the first row: y = -10 with margin 0 and pitch 330 gives -1
            // + 1 = 0, which is refused, while truncation would give row 1. The gap under a field
            // counts with the row above it.
            const auto row = static_cast<std::int16_t>(std::floor((y - FldTOPMARGIN) / pitch()) + 1);
            cell = {col, row};
            return row <= m_rows && CellInRange(col, row);
        }
    }
    return false;
}

void clsDataGrid::mousedown(double x, double y)
{
    if (m_inActive)
        return;
    m_pressed = {};
    // The result is ignored because ConvertXY may fill the cell even when it returns False;
    // mouseup makes the test that counts.
    ConvertXY(x, y, m_pressed);
}

void clsDataGrid::mouseup(double x, double y)
{
    if (m_inActive)
        return;
    // Cleared first, so a release on another cell or outside the table cancels the click.
    m_clickConfirmed = false;
    Cell released;
    if (ConvertXY(x, y, released) && released == m_pressed)
        m_clickConfirmed = true;
}

bool clsDataGrid::mousemove(double x, double y) const
{
    Cell cell;
    return !m_inActive && ConvertXY(x, y, cell);
}

void clsDataGrid::click()
{
    if (m_inActive || !m_clickConfirmed)
        return;
    // One press and release confirms one click; a further call needs a new pair.
    m_clickConfirmed = false;
    DetectAndRecordDataChanged();
    // Moved after the commit, which still needs the old cell to know where the text belongs.
    m_active = m_pressed;
    ShowEntryBox();
    SetEntryFocus();
}
