// The company window's quarterly editors: what is typed shows on every view next and
// marks the company changed; the Holdwick editor is kept between edits, the Rova-A
// editor let go by its close box.

#include "CompanyWindowSupport.h"

#include "FakeMessageService.h"

#include "workspace/forms/frmHWKEdit.h"
#include "workspace/forms/frmRovaAEdit.h"

#include "records/clsQuarter.h"

#include "ui/forms/ScrollSheetArea.h"

#include "platform/forms/PictureBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace {

using CompanyEditors = CompanyWindowTest;

// Runs work on the modal editor once its window is up.
template <typename Editor>
void onEditor(const std::function<void(Editor&)>& work)
{
    // The zero timer is queued before the caller opens the editor and fires inside the modal event
    // loop, while the opening call is still waiting. The work is copied into the lambda because
    // the parameter may refer to a temporary that is gone by then.
    QTimer::singleShot(0, [work] {
        auto* editor = dynamic_cast<Editor*>(QApplication::activeModalWidget());
        if (!editor) {
            ADD_FAILURE() << "no editor shown";
            // Another modal window has to be closed here, or the call that opened it would not
            // return and the test would hang instead of failing.
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
            return;
        }
        work(*editor);
    });
}

int lastRowWithEps(HoldwickEditorSheet& sheet)
{
    int last = 0;
    // Reads column 2 to the end instead of stopping at the first empty cell, so gaps are skipped;
    // with no value at all the result is 0.
    for (int row = 1; row <= HoldwickEditorCells::Rows; ++row)
        last = sheet.cells.getData(2, row).isNull() ? last : row;
    return last;
}

TEST_F(CompanyEditors, HoldwickEpsAndPriceShowOnEveryViewAndTheEditorIsKept)
{
    FakeMessageService messages;
    frmCompany& w = openOnFront();
    const QImage front = w.pageImage();
    w.showsheet(5);
    const QImage rova = w.pageImage();
    w.showsheet(4);
    const QImage back = w.pageImage();
    w.showsheet(3);
    // Cleared after the views have been shown, so that only the edit can account for the flag
    // checked below.
    w.setBlnDirty(false);

    // A QPointer turns null when its window is deleted, which lets the check after the edit tell a
    // hidden editor from a destroyed one.
    QPointer<frmHWKEdit> first;
    Qt::CursorShape pageCursor = Qt::ArrowCursor;
    onEditor<frmHWKEdit>([&first, &pageCursor, &w](frmHWKEdit& editor) {
        first = &editor;
        pageCursor = w.canvas().cursor().shape();
        HoldwickEditorSheet& sheet = *editor.holdwick();
        const int row = lastRowWithEps(sheet);
        // The price goes four rows higher up, so this row must be at least 5: row 5 gives row 1,
        // the first one.
        ASSERT_GT(row, 4);
        sheet.grid.SetActiveCell(2, static_cast<std::int16_t>(row));
        editor.txtentry().setPlainText(QStringLiteral("9.75"));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // sendEvent delivers at once and does not take ownership, so the same stack event serves
        // both entries.
        QApplication::sendEvent(&editor.txtentry(), &enter);
        // The fixture's back page draws no P/E line, so a price shows the change there.
        sheet.grid.SetActiveCell(5, static_cast<std::int16_t>(row - 4));
        editor.txtentry().setPlainText(QStringLiteral("55"));
        QApplication::sendEvent(&editor.txtentry(), &enter);
        editor.close();
    });
    w.editHWKData();

    ASSERT_TRUE(first);
    EXPECT_EQ(pageCursor, Qt::WaitCursor) << "the page is busy while the editor loads";
    EXPECT_FALSE(w.canvas().testAttribute(Qt::WA_SetCursor)) << "and back to its own pointer after it";
    EXPECT_TRUE(w.blnDirty());
    EXPECT_FALSE(first->isVisible());
    w.showsheet(1);
    EXPECT_NE(w.pageImage(), front);
    w.showsheet(4);
    EXPECT_NE(w.pageImage(), back);
    w.showsheet(5);
    EXPECT_NE(w.pageImage(), rova);

    // Opened again: the same window, kept after its close box.
    QPointer<frmHWKEdit> second;
    onEditor<frmHWKEdit>([&second](frmHWKEdit& editor) {
        second = &editor;
        editor.CloseEditor();
    });
    w.editHWKData();
    EXPECT_EQ(second.data(), first.data());
}

TEST_F(CompanyEditors, RovaAEditorIsBuiltAfreshAfterItsCloseBox)
{
    FakeMessageService messages;
    frmCompany& w = openOnFront();
    w.showsheet(5);
    bool firstMarked = false;
    onEditor<frmRovaAEdit>([&firstMarked](frmRovaAEdit& editor) {
        // Marks this instance. Comparing addresses would not do, as a new editor may be allocated
        // where the old one was.
        editor.setProperty("seen", true);
        firstMarked = true;
        editor.close();
    });
    w.editRovaAData();
    ASSERT_TRUE(firstMarked);
    // Starts true so that the final check also fails if the second editor never appears.
    bool secondWasMarked = true;
    onEditor<frmRovaAEdit>([&secondWasMarked](frmRovaAEdit& editor) {
        secondWasMarked = editor.property("seen").isValid();
        editor.CloseEditor();
    });
    w.editRovaAData();
    EXPECT_FALSE(secondWasMarked);
}

TEST_F(CompanyEditors, RovaAFrozenQuarterColumnOpensTheEditor)
{
    FakeMessageService messages;
    frmCompany& w = openOnFront();
    w.showsheet(5);
    ASSERT_TRUE(w.clientArea().scrollControl().Headersvisible());
    forms::PictureBox& header = w.clientArea().rowHeader();
    const QPointF at(header.width() / 2.0, header.height() / 2.0);
    // A release alone, with no press before it. The held buttons are empty because Qt reports the
    // state after the button went up.
    QMouseEvent release(QEvent::MouseButtonRelease, at, header.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&header, &release);
    // The editor opens once the click has been handled, before the check below runs.
    bool opened = false;
    onEditor<frmRovaAEdit>([&opened](frmRovaAEdit& editor) {
        opened = true;
        editor.CloseEditor();
    });
    // Two passes, so that work queued during the first still runs before the check.
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(opened);
}

} // namespace
