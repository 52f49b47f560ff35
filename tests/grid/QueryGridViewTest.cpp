/*
 * Runs a small query through a QueryModel and checks what the model and its QueryGridView show.
 * The fixture creates a database in a temporary folder, opens the query on the model and only then
 * hands the model to the view. Later tests open other queries on that same model while the view is
 * attached. Here the row numbers of view and model are the same, with no heading row to count.
 */
#include "platform/grid/forms/QueryGridView.h"
#include "platform/db/Database.h"
#include "platform/grid/QueryModel.h"

#include "QtPrinters.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class QueryGridViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        database = db::Database::create(folder.filePath(QStringLiteral("rows.db")));
        model.setColumns(
            {{QString(), QStringLiteral("id"), 0}, {QStringLiteral("Name"), QStringLiteral("name"), 1500}});
        // The bound value fills the question mark of the second row, and the third row holds Null,
        // so a literal, a parameter and Null are all covered.
        model.open(*database,
                   QStringLiteral("SELECT 1 AS id, 'Alpha' AS name UNION ALL SELECT 2, ? "
                                  "UNION ALL SELECT 3, NULL"),
                   {rt::Variant("Beta")});
        view.setQueryModel(&model);
        view.resize(300, 200);
        view.show();
    }

    QTemporaryDir folder;
    // Members are destroyed in reverse order: the view goes before its model, the model before the
    // database, and the folder last.
    std::unique_ptr<db::Database> database;
    grid::QueryModel model;
    grid::QueryGridView view;
};

TEST_F(QueryGridViewTest, ShowsTheColumnsOverTheRows)
{
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Name"));
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), QStringLiteral("Beta"));
    EXPECT_EQ(model.data(model.index(2, 1)).toString(), QString()) << "Null shows empty";
    EXPECT_TRUE(view.isColumnHidden(0));
    EXPECT_EQ(view.columnWidth(1), 100);
}

TEST_F(QueryGridViewTest, APressTellsTheModelTheRowAndLeavesTheSelectionToTheController)
{
    const QPoint at = view.visualRect(model.index(1, 1)).center();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), view.viewport()->mapToGlobal(QPointF(at)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &press);
    EXPECT_EQ(model.MouseRow(), 1);
    // The press only records the row under the mouse. The selection changes when selectRow is
    // called, here with another row to tell the two apart.
    EXPECT_TRUE(model.selectedRows().empty());

    model.selectRow(2);
    EXPECT_TRUE(view.selectionModel()->isSelected(model.index(2, 1)));
    EXPECT_FALSE(view.selectionModel()->isSelected(model.index(1, 1)));
}

// A stored line break or tab would draw the row over two lines or move its cells.
TEST_F(QueryGridViewTest, AStoredLineBreakOrTabShowsOnOneLine)
{
    model.open(*database, QStringLiteral("SELECT 1 AS id, ? AS name"),
               {rt::Variant(QStringLiteral("Two\r\nLines\tCorp\x7f"))});

    // The carriage return, line feed, tab and 0x7F are dropped, not turned into blanks, so the
    // words run together.
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QStringLiteral("TwoLinesCorp"));
    EXPECT_EQ(model.value(0, 1).toString(), QStringLiteral("Two\r\nLines\tCorp\x7f")) << "the value itself is kept";
}

TEST_F(QueryGridViewTest, AFailingQueryLeavesTheModelEmpty)
{
    EXPECT_THROW(model.open(*database, QStringLiteral("SELECT * FROM Missing")), rt::Error);
    // The fixture's three rows must be gone too, not left over from the earlier query.
    EXPECT_EQ(model.rowCount(), 0);
}

} // namespace
