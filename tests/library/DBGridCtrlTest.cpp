/*
 * Drives the data-bound grid control over a list library and a query model by calling its methods
 * directly. Each test begins with the five companies sorted by name and nothing selected, then
 * clicks, types or moves the mouse and reads back the model's rows, the selected ticker and the
 * signals. A mouse press is made of two parts, the row set on the model and the point handed to
 * the control.
 */
#include "ListFixture.h"

#include "QtPrinters.h"

#include "library/clsDBGridCtrl.h"
#include "platform/grid/QueryModel.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

void runEventsFor(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    // Timers fire only while events are processed, so a plain sleep would not do; each round takes
    // at most about 5 ms, which keeps the wait close to its length.
    while (clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The five companies of the list library in a data-bound grid of id, ticker, name.
class DBGridCtrl : public ListLibrary {
protected:
    // The base makes the library first. The signals are connected before the first sort and
    // refresh, so whatever those two set off is recorded as well.
    void SetUp() override
    {
        ListLibrary::SetUp();
        rows.setColumns({{QString(), QStringLiteral("CompanyId"), 0},
                         {QStringLiteral("Ticker"), QStringLiteral("Ticker"), 800},
                         {QStringLiteral("Name"), QStringLiteral("Company.Name"), 2500}});
        ctrl = std::make_unique<clsDBGridCtrl>();
        ctrl->Register(&rows);
        ctrl->setSql(QStringLiteral("SELECT CompanyId, Ticker, Name FROM Company"));
        QObject::connect(ctrl.get(), &clsDBGridCtrl::SelChanged,
                         [this](bool any) { changes.push_back(any); });
        QObject::connect(ctrl.get(), &clsDBGridCtrl::Selected, [this] { ++chosen; });
        ctrl->SortColumn(2);
        ctrl->refreshDB();
    }

    QStringList tickers() const
    {
        QStringList out;
        for (int r = 0; r < rows.recordCount(); ++r)
            out << rows.value(r, 1).toString();
        return out;
    }
    QString selectedTicker() const
    {
        return ctrl->selectedRowColumnValues(QStringLiteral("Ticker")).toString();
    }

    void type(char letter)
    {
        int key = letter;
        ctrl->KeyPress(key);
        EXPECT_EQ(key, 0) << "letters are swallowed";
    }

    // Declared before the control that registers it, so the control is destroyed first, while its
    // model still exists.
    grid::QueryModel rows;
    std::unique_ptr<clsDBGridCtrl> ctrl;
    std::vector<bool> changes;
    int chosen = 0;
};

TEST_F(DBGridCtrl, OrdersByTheClickedColumnsDataField)
{
    EXPECT_EQ(tickers(), (QStringList{"ALM", "BTW", "CRF", "DLF", "EMP"}))
        << "by name, without regard to case";
    ctrl->HeadClick(1);
    EXPECT_EQ(tickers(), (QStringList{"ALM", "BTW", "CRF", "DLF", "EMP"}));
    ctrl->HeadClick(0);
    EXPECT_EQ(rows.value(0, 0).toLong(), library.companyIds.front());
    EXPECT_TRUE(rows.selectedRows().empty()) << "a heading click clears the selection";
    EXPECT_FALSE(changes.back());
}

TEST_F(DBGridCtrl, OrderByNamesOnlyAPlainDataField)
{
    rows.setColumns({{QString(), QStringLiteral("CompanyId"), 0},
                     {QStringLiteral("Ticker"), QStringLiteral("Ticker; DROP TABLE Company"), 800}});
    // The data field would go into the ORDER BY as text, so one that is not a plain name is left
    // out of it; all five rows still come.
    ctrl->HeadClick(1);
    EXPECT_EQ(rows.recordCount(), 5) << "the query runs unordered";
    EXPECT_TRUE(library.database->hasTable(QStringLiteral("Company")));
}

TEST_F(DBGridCtrl, BoundValuesSelectTheRows)
{
    ctrl->setSql(QStringLiteral("SELECT CompanyId, Ticker, Name FROM Company WHERE Industry = ?"),
                 {rt::Variant("Food")});
    ctrl->refreshDB();
    EXPECT_EQ(tickers(), QStringList{"CRF"});
}

TEST_F(DBGridCtrl, APressSelectsTheRowUnderTheMouse)
{
    rows.setMouseRow(2);
    ctrl->mousedown(QPointF(100, 300));
    EXPECT_EQ(selectedTicker(), QStringLiteral("CRF"));
    EXPECT_TRUE(changes.back());

    rows.setMouseRow(3);
    // The row is now 3 but the point is still (100, 300), and the control goes by the point, so
    // CRF of row 2 stays. The move to (100, 420) then takes row 3, DLF.
    ctrl->mousedown(QPointF(100, 300));
    EXPECT_EQ(selectedTicker(), QStringLiteral("CRF")) << "a press where the last one was changes nothing";

    ctrl->mousemove(true, QPointF(100, 420));
    EXPECT_EQ(selectedTicker(), QStringLiteral("DLF")) << "a drag with the button held follows the mouse";
    ctrl->mousemove(false, QPointF(100, 600));
    EXPECT_EQ(selectedTicker(), QStringLiteral("DLF"));
    EXPECT_EQ(rows.selectedRows().size(), 1u);

    rows.setMouseRow(-1);
    ctrl->mousedown(QPointF(100, 900));
    EXPECT_EQ(selectedTicker(), QString()) << "below the rows nothing is selected";
    EXPECT_FALSE(changes.back());
}

TEST_F(DBGridCtrl, ADoubleClickChoosesOnlyASelectedRow)
{
    ctrl->DblClick();
    EXPECT_EQ(chosen, 0);
    rows.setMouseRow(0);
    ctrl->mousedown(QPointF(1, 1));
    ctrl->DblClick();
    EXPECT_EQ(chosen, 1);
}

TEST_F(DBGridCtrl, TypeAheadBuildsAPrefixForOneSecond)
{
    int argc = 0;
    std::unique_ptr<QCoreApplication> app;
    // The wait below needs an application to process events; one is made only if the test run has
    // none, as Qt allows one at a time.
    if (!QCoreApplication::instance())
        app = std::make_unique<QCoreApplication>(argc, nullptr);

    type('b');
    EXPECT_EQ(selectedTicker(), QStringLiteral("BTW"));
    type('z');
    EXPECT_EQ(selectedTicker(), QStringLiteral("CRF")) << "the first name at or after BZ";
    // 150 ms beyond the second. Were the prefix kept, the next key would search for BZD instead of
    // D.
    runEventsFor(1150);
    type('d');
    EXPECT_EQ(selectedTicker(), QStringLiteral("DLF")) << "after a second the prefix starts again";
    type('z');
    EXPECT_EQ(selectedTicker(), QStringLiteral("EMP"));

    int digit = '7';
    ctrl->KeyPress(digit);
    EXPECT_EQ(digit, '7') << "other keys pass through";
}

TEST_F(DBGridCtrl, FindAndSelectTakesAValue)
{
    // The ids have their own order: index 3 is CRF, although CRF stands in row 2 of the grid.
    ctrl->FindAndSelect(0, rt::Variant(library.companyIds[3]));
    EXPECT_EQ(selectedTicker(), QStringLiteral("CRF"));
    ctrl->FindAndSelect(2, rt::Variant("ember POWER"));
    EXPECT_EQ(selectedTicker(), QStringLiteral("EMP"));
    ctrl->FindAndSelect(2, rt::Variant("x' OR '1'='1"));
    EXPECT_EQ(selectedTicker(), QStringLiteral("EMP")) << "no match leaves the selection";
    ctrl->SetNoStocksSelected();
    EXPECT_EQ(ctrl->selectedRowColumnValues(1).toString(), QString());
}

TEST_F(DBGridCtrl, KeysMoveTheSelection)
{
    ctrl->moveSelection(1);
    EXPECT_EQ(selectedTicker(), QStringLiteral("ALM")) << "from no selection to the first row";
    ctrl->moveSelection(3);
    EXPECT_EQ(selectedTicker(), QStringLiteral("DLF"));
    // Ten further from row 3 would be row 13; the selection stops at the last row, 4.
    ctrl->moveSelection(10);
    EXPECT_EQ(selectedTicker(), QStringLiteral("EMP"));
}

} // namespace
