/*
 * Connects the entry grid with the cells of a quarterly editor. attach supplies the canvas and
 * registers this object as the grid's owner; the callbacks getData, ValidData and SetData then
 * reach the subclass through cellValue, refusal and store. keyDown and keyUp turn keys into grid
 * moves and share the Shift state. PutDataIntoSect3 bypasses the grid and prints on the same
 * canvas.
 */
#include "QuarterEditorSheet.h"

#include "WorksheetPage.h"

#include "frame/MessageService.h"

#include "platform/draw/Canvas.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"

#include <Qt>

#include <utility>

namespace {
int keyOf(const rt::Variant& key)
{
    // A null or empty key becomes 0, which lies before the first column, and never reaches the
    // conversion.
    return key.isNull() || key.isEmpty() ? 0 : key.toInteger();
}

// Section 3's columns repeat date, price and P/E for the three months after the quarter.
bool isDateKey(int key)
{
    return key == 1 || (key >= 4 && key % 3 == 1);
}

bool isRatioKey(int key)
{
    // Keys 6, 9, 12 and so on. The lower bound keeps out key 3, also a multiple of three, which
    // takes the two-decimal format.
    return key >= 6 && key % 3 == 0;
}

QString sect3Text(int key, const rt::Variant& value)
{
    // A value that is already text is printed as it stands, before a date or number format is
    // chosen.
    if (value.type() == rt::VarType::String)
        return rt::CStr(value);
    if (isDateKey(key))
        return rt::Format(value, QStringLiteral("mm/yy"));
    return rt::Format(value, isRatioKey(key) ? QStringLiteral("#,##0.0") : QStringLiteral("##,##0.00"));
}
} // namespace

rt::Variant QuarterEditorSheet::getData(std::int16_t, const rt::Variant& key, std::int16_t row)
{
    return cellValue(keyOf(key), row);
}

bool QuarterEditorSheet::ValidData(std::int16_t, const rt::Variant& key, std::int16_t, EntryBox& box)
{
    const QString why = refusal(keyOf(key), box.text());
    if (why.isEmpty())
        return true;
    ShowMessage(why, MessageButtons::OK);
    box.setEntryFocus();
    return false;
}

void QuarterEditorSheet::SetData(std::int16_t, const rt::Variant& key, std::int16_t row, const rt::Variant& value)
{
    if (m_host)
        m_host->setBlnDirty(true);
    // Set without comparing old and new values, so typing the same figure again also counts as a
    // change.
    m_changed = true;
    const EditorChange change = store(keyOf(key), row, value);
    if (!change.message.isEmpty())
        ShowMessage(change.message, MessageButtons::OK);
    // Everything listed is drawn in the second colour, so store should name derived cells only,
    // not typed ones.
    for (const EditorCell& cell : change.redraw)
        drawCell(cell, m_second);
}

void QuarterEditorSheet::drawCell(const EditorCell& cell, draw::Colour colour)
{
    // A cell outside the table is dropped here, so a redraw list need not be clipped first.
    if (cell.key < 1 || cell.key > grid.Cols() || cell.row < 1 || cell.row > grid.Rows())
        return;
    if (m_canvas)
        m_canvas->setForeColor(colour);
    grid.DrawDataField(static_cast<std::int16_t>(cell.key), static_cast<std::int16_t>(cell.row));
    // Black is put back so that later drawing on this canvas does not inherit the cell's colour.
    if (m_canvas)
        m_canvas->setForeColor(draw::Black);
}

void QuarterEditorSheet::attach(draw::Canvas& canvas, EntryBox& box, GridFieldPainter painter)
{
    m_canvas = &canvas;
    grid.RegisterGrid(GridId, *this, canvas, box, static_cast<std::int16_t>(keyCount()),
                      static_cast<std::int16_t>(rowCount()), std::move(painter));
}

void QuarterEditorSheet::DrawAllFields()
{
    for (int key = 1; key <= grid.Cols(); ++key) {
        for (int row = 1; row <= grid.Rows(); ++row)
            drawCell({key, row}, editableKey(key) ? draw::Black : m_second);
    }
}

bool QuarterEditorSheet::keyDown(int key, clsDataGrid::Cell* tabbedTo)
{
    // Cleared first, so every key except a Tab that really moves leaves column 0.
    if (tabbedTo)
        *tabbedTo = {};
    switch (key) {
    case Qt::Key_Shift:
        ShiftDown = true;
        // Not consumed: the sheet only remembers Shift until keyUp clears it, and the box may
        // still handle the key.
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        grid.ReturnPressed(ShiftDown);
        return true;
    case Qt::Key_Up:
        grid.ReturnPressed(true);
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        const clsDataGrid::Cell before = grid.activeCell();
        // Qt usually reports Shift+Tab as Key_Backtab, so that key means backwards even when
        // ShiftDown is not set.
        const clsDataGrid::Cell after = grid.TabPressed(ShiftDown || key == Qt::Key_Backtab);
        if (tabbedTo && !(after == before))
            *tabbedTo = after;
        return true;
    }
    default:
        return false;
    }
}

void QuarterEditorSheet::keyUp(int key)
{
    if (key == Qt::Key_Shift)
        ShiftDown = false;
}

void HoldwickEditorSheet::PutDataIntoSect3(double columnWidth, double rowPitch)
{
    draw::Canvas* c = canvas();
    if (!c)
        return;
    const double px = c->twipsPerPixelX();
    const double py = c->twipsPerPixelY();
    for (int row = 1; row <= rowCount(); ++row) {
        for (int key = 1; key <= keyCount(); ++key) {
            const rt::Variant value = cells.getData(key, row);
            if (value.isNull())
                continue;
            const QString text = sect3Text(key, value);
            const double width = c->textWidth(text);
            const bool centred = isDateKey(key) || isRatioKey(key);
            // Dates and ratios are centred; other values end three pixels inside the right edge.
            // With columns of 600, a text of 300 and 15 twips to a pixel, key 4 starts at 2100 -
            // 150 = 1950 and key 5 at 3000 - 45 - 300 = 2655.
            c->setCurrentX(centred ? (key - 0.5) * columnWidth - width / 2 : key * columnWidth - 3 * px - width);
            c->setCurrentY((row - 1) * rowPitch + 3 * py);
            c->setForeColor(editableKey(key) ? draw::Black : Blue);
            c->print(text);
        }
    }
    c->setForeColor(draw::Black);
}
