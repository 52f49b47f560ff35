/*
 * Sends made-up mouse events to a FlexGridView and checks what they do to the FlexGrid behind it,
 * then the other way round how the grid's headings, widths and selection appear in the view. The
 * fixture's grid has one heading row and five data rows, and the view's model holds the data rows
 * alone, so view row n is grid row n + 1. The closing test uses a grid of its own that is shown
 * while still empty.
 */
#include "platform/grid/forms/FlexGridView.h"
#include "platform/grid/FlexGrid.h"

#include "QtPrinters.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

using grid::FlexGrid;
using grid::FlexGridView;

// A move carries no button of its own, so a drag passes Qt::NoButton and leaves held at the left
// button. sendEvent delivers before it returns, so a test can check the grid on the next line.
void send(QWidget* target, QEvent::Type type, const QPoint& at, Qt::MouseButton button = Qt::LeftButton,
          Qt::MouseButtons held = Qt::LeftButton)
{
    QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

QPoint cellCentre(FlexGridView& view, int viewRow, int col)
{
    return view.visualRect(view.model()->index(viewRow, col)).center();
}

class FlexGridViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        grid.setCols(3);
        grid.setRows(1);
        grid.setTextMatrix(0, 1, QStringLiteral("Name"));
        for (int i = 1; i <= 5; ++i)
            grid.AddItem(QStringLiteral("%1\tCompany %1\tT%1").arg(i));
        grid.setColWidth(0, 0);
        grid.setColWidth(1, 1500);
        view.setGrid(&grid);
        view.resize(400, 300);
        view.show();
    }

    // Declared before the view, so it is destroyed after it and the view's grid outlives the view.
    FlexGrid grid;
    FlexGridView view;
};

TEST_F(FlexGridViewTest, ShowsHeadingsAndWidthsInTwips)
{
    EXPECT_EQ(view.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Name"));
    EXPECT_TRUE(view.isColumnHidden(0));
    EXPECT_EQ(view.columnWidth(1), 100) << "1500 twips at 15 twips a pixel";
}

TEST_F(FlexGridViewTest, APressMakesTheCellCurrentAndReportsIt)
{
    int downs = 0;
    int changes = 0;
    QObject::connect(&view, &FlexGridView::mouseDown, [&] { ++downs; });
    QObject::connect(&view, &FlexGridView::selChange, [&] { ++changes; });
    send(view.viewport(), QEvent::MouseButtonPress, cellCentre(view, 2, 1));
    // View row 2 is grid row 3, because grid row 0 is the heading.
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(changes, 1);
}

TEST_F(FlexGridViewTest, ADragExtendsTheSelectionFromTheCurrentCell)
{
    send(view.viewport(), QEvent::MouseButtonPress, cellCentre(view, 3, 1));
    send(view.viewport(), QEvent::MouseMove, cellCentre(view, 1, 2), Qt::NoButton);
    // The press at view row 3 sets the current row to 4. The drag up to view row 1 leaves it there
    // and moves the other end to grid row 2.
    EXPECT_EQ(grid.Row(), 4);
    EXPECT_EQ(grid.selStartRow(), 2);
    EXPECT_EQ(grid.selEndRow(), 4);
}

TEST_F(FlexGridViewTest, AHeadingPressSelectsTheColumnsDataRows)
{
    int heading = -1;
    QObject::connect(&view, &FlexGridView::headClick, [&](int col) { heading = col; });
    QHeaderView* header = view.horizontalHeader();
    const QPoint at(header->sectionViewportPosition(2) + header->sectionSize(2) / 2, header->height() / 2);
    send(header->viewport(), QEvent::MouseButtonPress, at);
    EXPECT_EQ(heading, 2);
    EXPECT_EQ(grid.selStartRow(), 1);
    EXPECT_EQ(grid.selEndRow(), 5);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.ColSel(), 2);
}

TEST_F(FlexGridViewTest, TheGridsSelectionIsWhatTheViewShows)
{
    grid.select(2, 0, 3, 2);
    const QModelIndexList shown = view.selectionModel()->selectedIndexes();
    // Grid rows 2 to 3 over columns 0 to 2 make six cells, the hidden column 0 included. They are
    // view rows 1 and 2, so view row 3 is outside.
    EXPECT_EQ(shown.size(), 6);
    EXPECT_TRUE(view.selectionModel()->isSelected(view.model()->index(2, 2)));
    EXPECT_FALSE(view.selectionModel()->isSelected(view.model()->index(3, 1)));
}

} // namespace

namespace {

TEST(FlexGridViewOnANewGrid, ShowsItBeforeItsColumnsAreSet)
{
    grid::FlexGrid grid;
    grid::FlexGridView view;
    view.setGrid(&grid);
    view.show();
    // Columns and rows added after setGrid must still reach the view's model.
    grid.setCols(2);
    grid.AddItem(QStringLiteral("1\tCompany"));
    EXPECT_EQ(view.model()->columnCount(), 2);
}

} // namespace
