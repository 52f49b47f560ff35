/*
 * Shows an already sorted stocklib list as a read-only table and turns mouse input into row and
 * heading signals. setColumns has to run before showRows, which makes cells only for existing
 * columns and aligns them by the flags stored there. showRows keeps its own copy of the rows for
 * markRow and currentId, so table row r and m_rows[r] must stay the same record. Callers count
 * data rows from 1 with 0 for none, while Qt counts from 0.
 */
#include "LibraryListGrid.h"

#include "frame/Settings.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>

namespace {

const QColor Red(255, 0, 0);
const QString LockedTip = QStringLiteral("This column indicates locked companies.  Locked companies will have a red indicator");
const QString IncompleteTip = QStringLiteral("Company names highlighted in red have incomplete judgment");
constexpr int RowHeightPixels = 16;

int pixels(int twips)
{
    return twips / TwipsPerPixelX;
}

} // namespace

LibraryListGrid::LibraryListGrid(const MarkColumns& marks, QWidget* parent) : QTableWidget(parent), m_marks(marks)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setShowGrid(true);
    setFocusPolicy(Qt::NoFocus);
    setFont(QFont(QStringLiteral("Arial"), 8));
    horizontalHeader()->setFont(font());
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(RowHeightPixels);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Lifts the header's own minimum, so that narrow columns can keep the width they ask for.
    horizontalHeader()->setMinimumSectionSize(0);
    // The header's mouse events arrive at its viewport, so the filter has to sit there and not on
    // the header itself.
    horizontalHeader()->viewport()->installEventFilter(this);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        // sectionClicked carries no modifiers, so Shift is read here, before the signal, for slots
        // that call shiftDown.
        m_shift = QApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
        Q_EMIT headingClicked(column);
    });
    connect(this, &QTableWidget::itemSelectionChanged, this, &LibraryListGrid::selectionChanged);
}

void LibraryListGrid::setColumns(const std::vector<stocklib::ListColumn>& columns)
{
    setColumnCount(static_cast<int>(columns.size()));
    for (int c = 0; c < columnCount(); ++c) {
        const stocklib::ListColumn& column = columns[static_cast<std::size_t>(c)];
        auto* heading = new QTableWidgetItem(column.heading);
        heading->setTextAlignment(Qt::AlignCenter);
        setHorizontalHeaderItem(c, heading);
        // A hidden column still gets its cells, so the indexes in MarkColumns count it too.
        setColumnHidden(c, column.widthTwips == 0);
        setColumnWidth(c, pixels(column.widthTwips));
    }
    m_leftAligned.clear();
    for (const stocklib::ListColumn& column : columns)
        m_leftAligned.push_back(column.leftAligned);
    if (QTableWidgetItem* lock = horizontalHeaderItem(m_marks.lockColumn))
        lock->setToolTip(LockedTip);
}

void LibraryListGrid::showRows(const stocklib::ListRows& rows)
{
    setUpdatesEnabled(false);
    // This also drops the selection, so selectionChanged can fire here while m_rows still holds
    // the old rows.
    clearContents();
    m_rows = rows;
    setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rowCount(); ++r) {
        const QStringList& cells = rows[static_cast<std::size_t>(r)];
        for (int c = 0; c < columnCount(); ++c) {
            // value gives an empty string when a row has fewer cells than there are columns.
            auto* item = new QTableWidgetItem(cells.value(c));
            const bool left = c < static_cast<int>(m_leftAligned.size()) && m_leftAligned[static_cast<std::size_t>(c)];
            item->setTextAlignment(Qt::AlignVCenter | (left ? Qt::AlignLeft : Qt::AlignHCenter));
            setItem(r, c, item);
        }
        markRow(r);
    }
    setUpdatesEnabled(true);
}

// Needs the row's items in place, since item would return null for a missing cell. The whole row
// is coloured first, so that the red of a locked row can then replace the background in its lock
// cell.
void LibraryListGrid::markRow(int index)
{
    const QStringList& cells = m_rows[static_cast<std::size_t>(index)];
    const stocklib::RowMarks marks = stocklib::MarksOf(cells, index + 1, m_marks.studyColumn, m_marks.lockedColumn);
    const QColor back = marks.shaded ? palette().color(QPalette::Button) : palette().color(QPalette::Base);
    for (int c = 0; c < columnCount(); ++c)
        item(index, c)->setBackground(back);
    QTableWidgetItem* name = item(index, m_marks.nameColumn);
    name->setForeground(marks.nameRed ? Red : QColor(Qt::black));
    if (marks.nameRed && m_marks.nameTips)
        name->setToolTip(IncompleteTip);
    QTableWidgetItem* lock = item(index, m_marks.lockColumn);
    lock->setToolTip(LockedTip);
    if (marks.locked) {
        lock->setBackground(Red);
        lock->setForeground(Red);
        // Only the cell's text is emptied; m_rows keeps the value.
        lock->setText(QString());
    } else {
        lock->setForeground(back); // the sort key stays invisible
    }
}

int LibraryListGrid::currentDataRow() const
{
    const QList<QTableWidgetItem*> selected = selectedItems();
    // With whole-row single selection the first selected item is enough: table row 4 gives 5.
    return selected.isEmpty() ? 0 : selected.first()->row() + 1;
}

void LibraryListGrid::selectHeading()
{
    clearSelection();
    setCurrentItem(nullptr);
}

void LibraryListGrid::selectDataRow(int row)
{
    // Row 0 and rows past the end leave the selection as it is.
    if (row < 1 || row > rowCount())
        return;
    selectRow(row - 1);
}

std::int32_t LibraryListGrid::currentId() const
{
    return stocklib::RowId(m_rows, currentDataRow());
}

void LibraryListGrid::remember(const QMouseEvent& event)
{
    m_shift = event.modifiers().testFlag(Qt::ShiftModifier);
}

bool LibraryListGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        remember(*press);
        m_lastButton = press->button();
        // The press is only observed, not consumed, so the header still handles it and can report
        // the click afterwards. The column is -1 when the press is beyond the last heading.
        Q_EMIT headingPressed(horizontalHeader()->logicalIndexAt(press->position().toPoint()), press->button());
    }
    return QTableWidget::eventFilter(watched, event);
}

// Replaces the base handling, so any mouse button selects the row. A press below the last row only
// records Shift and the button. The row is selected before rowPressed goes out, so a slot can
// already use currentId.
void LibraryListGrid::mousePressEvent(QMouseEvent* event)
{
    remember(*event);
    m_lastButton = event->button();
    const int row = rowAt(event->position().toPoint().y());
    if (row < 0)
        return;
    selectRow(row);
    Q_EMIT rowPressed(row + 1, event->button());
}

// The row under the pointer at release wins: a press on row 2 released over row 5 leaves row 5
// selected, without a second rowPressed.
void LibraryListGrid::mouseReleaseEvent(QMouseEvent* event)
{
    remember(*event);
    const int row = rowAt(event->position().toPoint().y());
    if (row >= 0)
        selectRow(row);
}

// Qt sends this in place of the second press, so lastButton keeps the value from the first press.
void LibraryListGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int row = rowAt(event->position().toPoint().y());
    if (row >= 0)
        Q_EMIT rowDoubleClicked(row + 1);
}
