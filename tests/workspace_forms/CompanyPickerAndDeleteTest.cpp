// The company picker and the delete window on a library of fourteen companies.
#include "CompanyWindowSupport.h"
#include "FakeMessageService.h"
#include "UserClicks.h"

#include "workspace/clsCompanies.h"
#include "workspace/forms/frmCompPicker.h"
#include "workspace/forms/frmDelete.h"

#include "frame/clsStrPass.h"
#include "library/clsDBGridCtrl.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/grid/forms/QueryGridView.h"
#include "platform/runtime/Convert.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>

namespace {

// Checks the company picker and the delete window against a seeded library, then the progress
// window shown for a batch. The fixture adds thirteen bare companies to the one already in the
// library, and its tests find them again through the ids it keeps. Each window is driven by
// calling its click handlers or typing keys, and its answer is read from the pass object, the
// scripted message service or a fresh count in the database. The expected numbers all follow from
// the seeding loop, so a change there moves them.
class PickerAndDelete : public CompanyWindowTest {
protected:
    PickerAndDelete()
    {
        // The windows under test look companies up through this global, so it must be set before
        // one opens.
        setCompanies(&registry);
        db::Database& library = *built.database;
        for (int i = 1; i <= 13; ++i) {
            CompanyFixture company = TenYearCompany();
            company.name = QStringLiteral("Company %1").arg(i, 2, 10, QLatin1Char('0'));
            company.ticker = QStringLiteral("C%1").arg(i);
            // Name, ticker and flags are all these tests look at, so the yearly, quarterly and
            // price rows are dropped before the company is stored.
            company.annual.clear();
            company.quarters.clear();
            company.prices.clear();
            // Company 03 is the one locked company; the delete test expects it to survive.
            if (i == 3)
                company.columns = {{QStringLiteral("DataLocked"), rt::Variant(true)}};
            // Companies 02, 04, 06, 08, 10 and 12 get this flag, which makes the six rows the
            // second picker expects. As 3 is odd, this never overwrites the lock set above.
            if (i % 2 == 0)
                company.columns = {{QStringLiteral("SyncOutlierFlag"), rt::Variant(true)}};
            // Stored in loop order, so Company n has its id at index n - 1.
            ids.push_back(AddCompany(library, company));
        }
    }
    // The global is cleared here because the registry it points to is a member and dies right
    // after this body.
    ~PickerAndDelete() override { setCompanies(nullptr); }

    // Asks the database itself, so a delete counts only once its rows are really gone.
    std::int64_t count() const
    {
        return built.database->openQuery(QStringLiteral("SELECT COUNT(*) FROM Company")).field(0).toLong();
    }

    FakeMessageService messages;
    clsCompanies registry;
    std::vector<std::int32_t> ids; // Company 01 to Company 13
};

// The pass object carries data both ways: strResult goes in as the window title, and lngResult
// comes back as the chosen id once blnResult is true.
TEST_F(PickerAndDelete, ThePickerShowsTwelveWholeRowsAndAnswersTheChosenId)
{
    clsStrPass pass;
    pass.strResult = QStringLiteral("Select Company Record to Open");
    frmCompPicker picker(pass, 1000);
    picker.show();
    QApplication::processEvents();
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("Select Company Record to Open"));
    // The thirteen companies of the fixture and Ashgrove Instruments, which sorts before them.
    EXPECT_EQ(picker.rows().recordCount(), 14);
    EXPECT_EQ(picker.rows().value(0, 1).toString(), QStringLiteral("Ashgrove Instruments")) << "by name";
    EXPECT_FALSE(picker.findChild<QLabel*>(QStringLiteral("lblEDone"))->isVisible());
    grid::QueryGridView& view = picker.gridView();
    const int inside = view.viewport()->height();
    const int row = view.verticalHeader()->defaultSectionSize();
    EXPECT_EQ(inside, frmCompPicker::VisibleRows * row) << "twelve whole rows, no partial one";
    EXPECT_FALSE(picker.buttonPanel().okEnabled());
    picker.grab().toImage().save(reviewPath(QStringLiteral("frmCompPicker")));

    // Column 1 holds the name, as in the check of the first row above; selecting a row is what
    // turns OK on.
    picker.gridControl().FindAndSelect(1, rt::Variant(QStringLiteral("Company 05")));
    EXPECT_TRUE(picker.buttonPanel().okEnabled());
    picker.okClick();
    EXPECT_TRUE(pass.blnResult);
    // Index 4 is Company 05.
    EXPECT_EQ(pass.lngResult, ids.at(4));

    clsStrPass evaluated;
    // A true blnResult on entry asks for the flagged companies only, and the empty strResult gives
    // the window its default title.
    evaluated.blnResult = true;
    frmCompPicker completed(evaluated, 0);
    completed.show();
    EXPECT_EQ(completed.windowTitle(), QStringLiteral("Open Company Record"));
    EXPECT_EQ(completed.rows().recordCount(), 6) << "the even-numbered companies";
    EXPECT_TRUE(completed.findChild<QLabel*>(QStringLiteral("lblEDone"))->isVisible());
    // OK without a row must turn the incoming true into false, or the caller would take the
    // request flag for an answer.
    completed.okClick();
    EXPECT_FALSE(evaluated.blnResult) << "no row chosen yet";
    completed.cancelClick();
    EXPECT_FALSE(evaluated.blnResult);
}

// Keys alone: the list has the focus at open, no row is chosen and OK is off, so Enter
// does nothing; an arrow key chooses a row, and Enter opens it.
TEST_F(PickerAndDelete, ThePickerIsDrivenByTheKeyboardAlone)
{
    // With no title passed in, this test looks only at focus, selection and the answer.
    clsStrPass pass;
    frmCompPicker picker(pass, 1000);
    picker.show();
    QApplication::processEvents();
    grid::QueryGridView& view = picker.gridView();
    EXPECT_EQ(picker.focusWidget(), &view);
    EXPECT_FALSE(view.selectionModel()->hasSelection());
    EXPECT_FALSE(picker.buttonPanel().okEnabled());
    typeKey(picker, Qt::Key_Return);
    EXPECT_TRUE(picker.isVisible());
    EXPECT_FALSE(pass.blnResult);

    typeKey(picker, Qt::Key_Down);
    EXPECT_TRUE(picker.buttonPanel().okEnabled());
    // Column 0 holds the id. It is read before Enter closes the window and compared with the
    // answer afterwards.
    const rt::Variant chosen = picker.gridControl().selectedRowColumnValues(0);
    // Stops here if no row was chosen, since the conversion below needs a number.
    ASSERT_TRUE(chosen.isNumber());
    typeKey(picker, Qt::Key_Return);
    EXPECT_TRUE(pass.blnResult);
    EXPECT_EQ(pass.lngResult, rt::CLng(chosen));
    EXPECT_FALSE(picker.isVisible());
}

// Row 0 of both grids is the heading. In the available list row 1 is Ashgrove Instruments and row
// 2 Company 01, so rows 3 to 5 are Companies 02 to 04.
TEST_F(PickerAndDelete, TheDeleteWindowKeepsOneRowACompanyAndDeletesAllButTheLocked)
{
    frmDelete dialog;
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Companies to DELETE"));
    EXPECT_EQ(dialog.portfolioList().currentText(), QStringLiteral("*Stock Library*"));
    EXPECT_TRUE(dialog.button(frmDelete::SelectAll).isEnabled());
    EXPECT_FALSE(dialog.buttonPanel().okEnabled());

    // Company 02, 03 and 04 (the locked one in the middle), twice.
    for (int pass = 0; pass < 2; ++pass) {
        dialog.available().setRow(3);
        dialog.available().setRowSel(5);
        // Button keys are matched without regard to case: this lower-case spelling and the
        // mixed-case one further down both have to work.
        dialog.buttonClicked(QStringLiteral("selectsome"));
    }
    // The second round picks the same three rows and must add nothing, otherwise this would be 7.
    EXPECT_EQ(dialog.selected().Rows(), 4) << "the heading and three companies";
    EXPECT_EQ(dialog.selected().TextMatrix(1, 1), QStringLiteral("Company 02"));
    EXPECT_TRUE(dialog.buttonPanel().okEnabled());
    dialog.grab().toImage().save(reviewPath(QStringLiteral("frmDelete")));

    dialog.buttonClicked(QStringLiteral("RemoveAll"));
    EXPECT_FALSE(dialog.buttonPanel().okEnabled());
    EXPECT_FALSE(dialog.button(frmDelete::RemoveAll).isEnabled());
    dialog.available().setRow(3);
    dialog.available().setRowSel(5);
    dialog.buttonClicked(QStringLiteral("SelectSome"));

    // Answering No must leave both the library and the open window as they were.
    messages.script({MessageAnswer::No});
    dialog.okClick();
    EXPECT_EQ(messages.last().text, QStringLiteral("Are you certain that you want to delete the selected stocks!"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Delete Stocks"));
    EXPECT_EQ(count(), 14);
    EXPECT_TRUE(dialog.isVisible());

    messages.script({MessageAnswer::Yes});
    // Messages pile up over the whole test, so the next check counts from here.
    const std::size_t before = messages.calls().size();
    dialog.okClick();
    ASSERT_EQ(messages.calls().size(), before + 2) << "the question and one lock message";
    EXPECT_EQ(messages.last().text, QStringLiteral("Company 03 is locked and will not be deleted.  Unlock the data "
                                                   "screen for this company in order to delete it."));
    // Three were selected and the locked one is skipped, so 14 - 2 = 12.
    EXPECT_EQ(count(), 12);
    // The registry still finds the locked company, so it was not dropped along with its
    // neighbours.
    EXPECT_EQ(registry.FindCompanyIDFromTicker(QStringLiteral("C3")), ids.at(2));
}

} // namespace

#include "workspace/forms/ImportProgressWindow.h"

#include <QWidget>

namespace {

// The caller holds only the progress object; next() answers true once the user has cancelled.
TEST_F(PickerAndDelete, ABatchShowsItsProgressWithCancelAndUnloadsIt)
{
    {
        // The inner block sets the lifetime: the window has to go when this pointer does.
        const std::unique_ptr<ImportProgress> progress =
            ShowImportProgressWindow(QStringLiteral("Import TRS Data File Progress"), 40000, QStringLiteral("Files to Import"));
        QWidget* shown = nullptr;
        // The progress object does not hand out its window here, so it is looked up by title among
        // the top-level widgets.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && top->windowTitle() == QStringLiteral("Import TRS Data File Progress"))
                shown = top;
        }
        ASSERT_NE(shown, nullptr);
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(progress->next(QStringLiteral("AGI.TRS")));
        gelButtonPanel* panel = shown->findChild<gelButtonPanel*>();
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->picCancel().isVisible());
        QApplication::processEvents();
        shown->grab().toImage().save(reviewPath(QStringLiteral("ImportProgress")));
        // A cancel is not reported at once but by the following call to next(), where a batch loop
        // would stop.
        panel->cancelClick();
        EXPECT_TRUE(progress->next(QStringLiteral("BWF.TRS")));
    }
    // Hidden windows are looked at too, so one merely hidden instead of destroyed would fail here.
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_NE(top->windowTitle(), QStringLiteral("Import TRS Data File Progress"));
}

} // namespace
