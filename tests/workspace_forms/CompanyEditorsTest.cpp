// The company window's quarterly editors: what is typed shows on every view next and
// marks the company changed; the Holdwick editor is kept between edits, the Rova-A
// editor let go by its close box.

#include "CompanyWindowSupport.h"

#include "FakeMessageService.h"

#include "workspace/forms/frmHWKEdit.h"
#include "workspace/forms/frmRovaAEdit.h"

#include "records/clsQuarter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace {

using CompanyEditors = CompanyWindowTest;

// Runs work on the modal editor once its window is up.
template <typename Editor>
void onEditor(const std::function<void(Editor&)>& work)
{
    QTimer::singleShot(0, [work] {
        auto* editor = dynamic_cast<Editor*>(QApplication::activeModalWidget());
        if (!editor) {
            ADD_FAILURE() << "no editor shown";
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
    for (int row = 1; row <= HoldwickEditorCells::Rows; ++row)
        last = sheet.cells.getData(2, row).isNull() ? last : row;
    return last;
}

TEST_F(CompanyEditors, HoldwickEpsShowsOnEveryViewAndTheEditorIsKept)
{
    FakeMessageService messages;
    frmCompany& w = openOnFront();
    const QImage front = w.pageImage();
    w.showsheet(5);
    const QImage rova = w.pageImage();
    w.showsheet(3);
    w.setBlnDirty(false);

    QPointer<frmHWKEdit> first;
    onEditor<frmHWKEdit>([&first](frmHWKEdit& editor) {
        first = &editor;
        HoldwickEditorSheet& sheet = *editor.holdwick();
        const int row = lastRowWithEps(sheet);
        ASSERT_GT(row, 0);
        sheet.grid.SetActiveCell(2, static_cast<std::int16_t>(row));
        editor.txtentry().setText(QStringLiteral("9.75"));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&editor.txtentry(), &enter);
        editor.close();
    });
    w.editHWKData();

    ASSERT_TRUE(first);
    EXPECT_TRUE(w.blnDirty());
    EXPECT_FALSE(first->isVisible());
    w.showsheet(1);
    EXPECT_NE(w.pageImage(), front);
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
        editor.setProperty("seen", true);
        firstMarked = true;
        editor.close();
    });
    w.editRovaAData();
    ASSERT_TRUE(firstMarked);
    bool secondWasMarked = true;
    onEditor<frmRovaAEdit>([&secondWasMarked](frmRovaAEdit& editor) {
        secondWasMarked = editor.property("seen").isValid();
        editor.CloseEditor();
    });
    w.editRovaAData();
    EXPECT_FALSE(secondWasMarked);
}

} // namespace
