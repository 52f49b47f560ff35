// The EPS override dialog driven by keys and clicks: edits stored once when the selection
// moves, tidied first; Esc dropping an edit; the page keys; a failing store.

#include "FakeMainWindowService.h"
#include "PortfolioDialogsSupport.h"
#include "ReviewPictures.h"

#include "LibraryFaults.h"

#include "frame/MainWindowService.h"
#include "portfolio/forms/frmRovaEPS.h"
#include "ui/forms/ButtonPicture.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/db/Database.h"
#include "platform/db/Snapshot.h"
#include "platform/grid/forms/FlexGridView.h"
#include "platform/runtime/Date.h"

#include <QElapsedTimer>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

#include <vector>

namespace {

// Builds a small library of numbered companies and gives the dialog in-memory records with the
// same ids, so a test can compare four places: the boxes, the grid, the record and the Company
// row. Keys and clicks are sent as events straight to the widgets. The fake main window notes the
// ids in its refreshed list, which stands in for a count of the stores. It must be set before the
// dialog is used and is taken away again when the fixture ends. Rows count from 1 in the grid, but
// records and ids count from 0.
std::vector<CompanyFixture> companies(int count)
{
    // The number is padded to two digits, so 1 gives "Company 01" and 12 gives "Company 12". The
    // fixture's records are named by the same pattern and must stay in step with it.
    std::vector<CompanyFixture> list;
    for (int i = 1; i <= count; ++i)
        list.push_back(company(QStringLiteral("Company %1").arg(i, 2, 10, QLatin1Char('0')),
                               QStringLiteral("C%1").arg(i), rt::Variant::null()));
    return list;
}

// sendEvent delivers at once, so the handlers of both halves of the click have run when this
// returns. The point is in the widget's own coordinates.
void click(QWidget& widget, QPoint at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    // By the time of a release the button is up, so the held buttons are none while the button
    // that caused the event is still the left one.
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
}

// Sends the focus-out event alone. The real focus does not move, so a box can be left without the
// window being active and without another box gaining focus.
void leave(QWidget& box)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&box, &out);
}

// The records are shared pointers: a store that changes the dialog's record shows in records too,
// which the tests rely on. The service is cleared in the destructor's body, before main and dialog
// themselves are destroyed.
class RovaEpsDialog : public PortfolioDialogsTest {
protected:
    // The base class builds the library first, so built.companyIds is filled when the body copies
    // the ids into the records. A test class that needs more rows passes its own count.
    explicit RovaEpsDialog(int count = 3) : PortfolioDialogsTest(companies(count))
    {
        setMainWindowService(&main);
        for (std::size_t i = 0; i < built.companyIds.size(); ++i) {
            auto record = std::make_shared<clsROVACompany>();
            record->Id = built.companyIds[i];
            record->Name = QStringLiteral("Company %1").arg(i + 1, 2, 10, QLatin1Char('0'));
            records.push_back(record);
        }
        // The second record gets its user estimate in memory alone; its row in the library keeps
        // empty estimate columns. A store of company 2 would therefore show up as a source that is
        // no longer null.
        records[1]->UseEpsOverride = true;
        records[1]->UserEstEPS = rt::Variant(1.5f);
        records[1]->EstSource = rt::Variant(QStringLiteral("Broker"));
        dialog.setCompanies(records);
        dialog.show();
    }
    ~RovaEpsDialog() override { setMainWindowService(nullptr); }

    // Reads the row afresh from the database, past the dialog and its records. Fields: 0 the
    // override flag, 1 the estimate, 2 its source, 3 its date. The index counts from 0, so grid
    // row 1 is stored(0).
    db::Snapshot stored(std::size_t index)
    {
        db::Snapshot row = built.database->openQuery(
            QStringLiteral("SELECT UseEpsOverride, EPSEst12Month, EpsEstSource, EpsEstDate FROM Company "
                           "WHERE CompanyID = ?"),
            {rt::Variant(built.companyIds.at(index))});
        return row;
    }
    // Takes the grid's row number, where 0 is the heading. The view's model has no heading row,
    // hence row - 1. The click goes to the viewport, which is where an item view takes its mouse
    // events and what visualRect measures in.
    void clickRow(int row)
    {
        grid::FlexGridView& view = dialog.gridView();
        click(*view.viewport(), view.visualRect(view.model()->index(row - 1, 0)).center());
    }

    FakeMainWindowService main;
    RovaCompanies records;
    frmRovaEPS dialog;
};

TEST_F(RovaEpsDialog, ShowsEachRecordInItsRow)
{
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Override Calculated Estimates for EPS"));
    EXPECT_EQ(dialog.buttonPanel().OkText(), QStringLiteral("Close"));
    EXPECT_FALSE(dialog.buttonPanel().cancelvisible());
    const QStringList headings{"Company", "Type Est", "Est. EPS", "Est Date", "Source", ""};
    for (int column = 0; column < 6; ++column)
        EXPECT_EQ(dialog.grid().TextMatrix(0, column), headings[column]);
    // Record 1 has no override and reads "Calc"; record 2 has one and reads "User", with its 1.5
    // written to three decimals.
    EXPECT_EQ(dialog.grid().TextMatrix(1, 1), QStringLiteral("Calc"));
    EXPECT_EQ(dialog.grid().TextMatrix(2, 1), QStringLiteral("User"));
    EXPECT_EQ(dialog.grid().TextMatrix(2, 2), QStringLiteral("1.500"));
    EXPECT_EQ(dialog.grid().TextMatrix(2, 4), QStringLiteral("Broker"));
    EXPECT_EQ(dialog.shownRow(), 1);
    EXPECT_EQ(dialog.lblCompany().text(), QStringLiteral("Company 01"));
    EXPECT_TRUE(dialog.typeValue(frmRovaEPS::Calculated));

    clickRow(2);
    EXPECT_EQ(dialog.shownRow(), 2);
    EXPECT_TRUE(dialog.typeValue(frmRovaEPS::User));
    EXPECT_FALSE(dialog.typeValue(frmRovaEPS::Calculated));
    EXPECT_EQ(dialog.txtEPS().text(), QStringLiteral("1.500"));
    EXPECT_EQ(dialog.txtSource().text(), QStringLiteral("Broker"));
    // Nothing was edited: nothing is stored.
    EXPECT_TRUE(main.refreshed.empty());
}

TEST_F(RovaEpsDialog, AnEditIsTidiedAndStoredOnceWhenAnotherRowIsClicked)
{
    // Text that is no number is accepted while typing, and the grid's cell follows it letter for
    // letter. Tidying waits until the row is left.
    typeText(dialog.txtEPS(), QStringLiteral("abc"));
    EXPECT_TRUE(dialog.dirty());
    EXPECT_EQ(dialog.grid().TextMatrix(1, 2), QStringLiteral("abc"));
    typeText(dialog.txtDate(), QStringLiteral("1/5/99"));
    EXPECT_EQ(dialog.grid().TextMatrix(1, 3), QStringLiteral("1/5/99"));
    typeText(dialog.txtSource(), QStringLiteral("Own"));
    click(dialog.picType(frmRovaEPS::User), dialog.picType(frmRovaEPS::User).rect().center());
    EXPECT_EQ(dialog.grid().TextMatrix(1, 1), QStringLiteral("User"));
    // Three boxes and the type have changed by now, yet nothing has been stored.
    EXPECT_TRUE(main.refreshed.empty());

    clickRow(2);
    // A single id proves one store for all four changes, made for the row that was left and not
    // for the row clicked.
    ASSERT_EQ(main.refreshed, (std::vector<std::int32_t>{built.companyIds[0]}));
    EXPECT_FALSE(dialog.dirty());
    EXPECT_EQ(dialog.shownRow(), 2);
    db::Snapshot row = stored(0);
    EXPECT_TRUE(row.field(0).toBoolean());
    // "abc" is stored as 0, and "1/5/99" as 5 January 1999, month first. The record takes the same
    // date as the text "01/05/1999".
    EXPECT_DOUBLE_EQ(row.field(1).toDouble(), 0.0);
    EXPECT_EQ(row.field(2).toString(), QStringLiteral("Own"));
    EXPECT_EQ(row.field(3).toDate(), rt::DateSerial(1999, 1, 5));
    EXPECT_EQ(records[0]->EstDate.toString(), QStringLiteral("01/05/1999"));
    // The row shows the tidied texts.
    EXPECT_EQ(dialog.grid().TextMatrix(1, 2), QStringLiteral(".000"));
    EXPECT_EQ(dialog.grid().TextMatrix(1, 3), QStringLiteral("01/05/1999"));
    // The next company is left as it was.
    EXPECT_TRUE(stored(1).field(2).isNull());
}

// Tidying on leaving a box is lighter than the tidying of a store: 1.25 stays "1.25" here, while a
// stored number is shown in the grid with three decimals.
TEST_F(RovaEpsDialog, LeavingABoxTidiesIt)
{
    struct Case {
        bool epsBox;
        const char* typed;
        const char* left;
    };
    // A number box left empty or with letters becomes "0", but an empty date stays empty. Dashes
    // turn into slashes, and two-digit years split: 99 gives 1999, 01 gives 2001.
    for (const Case& c : {Case{true, "abc", "0"}, Case{true, "", "0"}, Case{true, "1.25", "1.25"},
                          Case{false, "1/5/99", "01/05/1999"}, Case{false, "12-31-01", "12/31/2001"},
                          Case{false, "", ""}}) {
        QLineEdit& box = c.epsBox ? dialog.txtEPS() : dialog.txtDate();
        // The same two boxes serve all the cases, so the text the last case left has to go first.
        box.clear();
        typeText(box, QString::fromLatin1(c.typed));
        leave(box);
        EXPECT_EQ(box.text(), QString::fromLatin1(c.left)) << c.typed;
    }
}

TEST_F(RovaEpsDialog, EscDropsTheEditOfTheShownRow)
{
    typeText(dialog.txtEPS(), QStringLiteral("5"));
    pressKey(dialog.txtEPS(), Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(main.refreshed.empty());
    EXPECT_TRUE(stored(0).field(1).isNull());
    // The record never had an estimate, and a Variant may say so as Null or as Empty; both count
    // as untouched.
    EXPECT_TRUE(records[0]->UserEstEPS.isNull() || records[0]->UserEstEPS.isEmpty());
}

// The counterpart of Esc: the OK button, captioned "Close", stores the pending edit of the shown
// row before the dialog hides, with no move to another row needed.
TEST_F(RovaEpsDialog, CloseStoresTheEdit)
{
    typeText(dialog.txtEPS(), QStringLiteral("2.5"));
    dialog.buttonPanel().okClick();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(main.refreshed, (std::vector<std::int32_t>{built.companyIds[0]}));
    EXPECT_NEAR(stored(0).field(1).toDouble(), 2.5, 1e-6);
}

TEST_F(RovaEpsDialog, AFailingStoreSaysSoAndTheMoveGoesOn)
{
    // From here writes to the Company table fail, so the store that the Down key sets off cannot
    // succeed.
    RefuseWritesTo(*built.database, QStringLiteral("Company"));
    typeText(dialog.txtEPS(), QStringLiteral("2.5"));
    pressKey(dialog.txtEPS(), Qt::Key_Down);
    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("An error occurred! ")));
    EXPECT_TRUE(messages.last().text.endsWith(QStringLiteral(" The EPS was not updated!")));
    EXPECT_EQ(dialog.shownRow(), 2);
    // The failed edit is given up: the dialog is no longer dirty on row 2, so a later move has
    // nothing left over to store.
    EXPECT_FALSE(dialog.dirty());
    // The list keeps what was typed; the record and the library keep what they had.
    EXPECT_EQ(dialog.grid().TextMatrix(1, 2), QStringLiteral("2.500"));
    EXPECT_TRUE(records[0]->UserEstEPS.isNull() || records[0]->UserEstEPS.isEmpty());
    AllowWritesTo(*built.database, QStringLiteral("Company"));
    EXPECT_TRUE(stored(0).field(1).isNull());
}

// Twelve rows give the page keys room to move further than the arrow keys do.
class RovaEpsPaging : public RovaEpsDialog {
protected:
    RovaEpsPaging() : RovaEpsDialog(12) {}
};

// The steps form one chain, each starting at the row the last one left. Return goes down and
// Shift+Return up; Up on row 1 and Down on row 12 stay put. PageDown takes row 1 to 12, and PageUp
// takes row 10 back to 1.
TEST_F(RovaEpsPaging, KeysMoveByRowsAndPages)
{
    struct Step {
        int key;
        Qt::KeyboardModifiers modifiers;
        int row; // shown afterwards
    };
    for (const Step& step : {Step{Qt::Key_Down, Qt::NoModifier, 2}, Step{Qt::Key_Return, Qt::NoModifier, 3},
                             Step{Qt::Key_Return, Qt::ShiftModifier, 2}, Step{Qt::Key_Up, Qt::NoModifier, 1},
                             Step{Qt::Key_Up, Qt::NoModifier, 1}, Step{Qt::Key_PageDown, Qt::NoModifier, 12},
                             Step{Qt::Key_Down, Qt::NoModifier, 12}, Step{Qt::Key_Up, Qt::NoModifier, 11},
                             Step{Qt::Key_Up, Qt::NoModifier, 10}, Step{Qt::Key_PageUp, Qt::NoModifier, 1}}) {
        QKeyEvent press(QEvent::KeyPress, step.key, step.modifiers);
        QApplication::sendEvent(&dialog.txtSource(), &press);
        EXPECT_EQ(dialog.shownRow(), step.row) << step.key;
        // The shown record, the grid's selected row and the company label must agree after each
        // key.
        EXPECT_EQ(dialog.grid().Row(), step.row);
        EXPECT_EQ(dialog.lblCompany().text(), QStringLiteral("Company %1").arg(step.row, 2, 10, QLatin1Char('0')));
    }
    // The grid's own keys reach the dialog first.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&dialog.gridView(), &down);
    // The chain ended on row 1, so row 2 means the key moved by exactly one row, although the grid
    // has an arrow key of its own.
    EXPECT_EQ(dialog.shownRow(), 2);
    EXPECT_TRUE(main.refreshed.empty());
}

TEST_F(RovaEpsDialog, ReviewPicture)
{
    typeText(dialog.txtDate(), QStringLiteral("6/1/04"));
    leave(dialog.txtDate());
    QElapsedTimer waited;
    waited.start();
    // Lets events run until the button panel has no repaint outstanding, so the picture shows
    // finished buttons. After two seconds the picture is taken anyway rather than hanging the
    // test.
    while (dialog.buttonPanel().repaintPending() && waited.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    SaveForReview(dialog.grab().toImage(), QStringLiteral("rova-eps-dialog"));
}

} // namespace
