// The two quarterly editor windows offscreen: a typed figure reaches the study through
// the entry box's keys, a pasted line break, the Tab beep, the window's layout and
// font fitting, and the close box keeps or lets go of the window.

#include "RovaSupport.h"

#include "FakeMainWindowService.h"
#include "FakeMessageService.h"

#include "workspace/clsHWK.h"
#include "workspace/clsRovaa.h"
#include "workspace/forms/frmHWKEdit.h"
#include "workspace/forms/frmRovaAEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextDocument>

#include "frame/MainWindowService.h"
#include "platform/draw/Fonts.h"
#include "platform/draw/RecordingCanvas.h"
#include "platform/forms/PictureBox.h"

#include <gtest/gtest.h>

using quarter_editor::PositionOf;

namespace {

// The directory macro must expand to a string literal, as it is joined to the rest of the path at
// compile time. Making a directory that already exists succeeds, so this can be called for each
// picture.
QString reviewPath(const QString& name)
{
    QDir().mkpath(QStringLiteral(VELDRIN_BINARY_DIR "/review"));
    return QStringLiteral(VELDRIN_BINARY_DIR "/review/") + name + QStringLiteral(".png");
}

// Sends the pair a real keystroke gives, with a key code but no text, so it suits command keys
// such as Return and Tab and types nothing into the box.
void press(QWidget& widget, int key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &up);
}

// Selects all first, so the pasted text replaces the entry instead of joining it. The system
// clipboard is overwritten on the way.
void paste(QPlainTextEdit& box, const QString& text)
{
    box.selectAll();
    QApplication::clipboard()->setText(text);
    box.paste();
}

// A Holdwick editor that counts its beeps instead of sounding them.
class CountingHoldwickEditor : public frmHWKEdit {
public:
    int beeps = 0;

protected:
    void beep() override { ++beeps; }
};

// A study and its worksheet with an editor shown on them.
template <typename Editor, typename Sheet>
struct ShownEditor {
    ShownEditor()
    {
        // The sheet has to know its host and study before the editor is registered on it, since
        // the editor reads both through the sheet.
        sheet.register_(&host, trs.get());
        editor.register_(sheet);
        editor.show();
        QApplication::processEvents();
    }
    // The order of these members matters. The sheet holds a raw pointer to the study and the
    // address of the host, and the editor works on the sheet; members are destroyed in reverse, so
    // each goes before what it refers to.
    std::unique_ptr<clsTRS> trs = SteadyQuarters();
    RovaHost host;
    Sheet sheet;
    Editor editor;
};

TEST(HoldwickEditorWindow, TypedEpsReachesTheStudy)
{
    FakeMessageService messages;
    auto trs = SteadyQuarters();
    RovaHost host;
    clsHWK sheet;
    sheet.register_(&host, trs.get());
    frmHWKEdit editor;
    editor.register_(sheet);
    editor.show();
    QApplication::processEvents();

    HoldwickEditorSheet& cells = *editor.holdwick();
    // A grid row is the quarter's position in the study less the sheet's row offset. With an
    // offset of 4, say, the quarter at position 12 stands in row 8.
    const int row = PositionOf(*trs, QuarterOf(*trs, 2003, 2)) - cells.cells.RowOffset();
    cells.grid.SetActiveCell(2, static_cast<std::int16_t>(row));
    editor.txtentry().setPlainText(QStringLiteral("1.25"));
    // Setting the text stores nothing yet; Return commits it, and the active cell then moves one
    // row down in the same column.
    press(editor.txtentry(), Qt::Key_Return);

    EXPECT_EQ(QuarterOf(*trs, 2003, 2).getData(QuarterIndex::EPS).toDouble(), 1.25);
    EXPECT_TRUE(host.dirty);
    EXPECT_EQ(cells.grid.activeCell(), (clsDataGrid::Cell{2, static_cast<std::int16_t>(row + 1)}));
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_TRUE(editor.grab().save(reviewPath(QStringLiteral("frmHWKEdit"))));

    // The close box hides the window and keeps it, with what it had.
    editor.close();
    EXPECT_FALSE(editor.isVisible());
    // Registering the same sheet again must give back the very same editor sheet, which is why
    // addresses are compared and not contents.
    editor.register_(sheet);
    EXPECT_EQ(editor.holdwick(), &cells);
}

TEST(RovaAEditorWindow, TypedSalesReachTheStudy)
{
    FakeMessageService messages;
    auto trs = SteadyQuarters();
    RovaHost host;
    clsRovaa sheet;
    sheet.register_(&host, trs.get());
    frmRovaAEdit editor;
    editor.register_(sheet);
    editor.show();
    QApplication::processEvents();

    RovaAEditorSheet& cells = *editor.rova();
    cells.grid.SetActiveCell(7, 30);
    editor.txtentry().setPlainText(QStringLiteral("120"));
    // The Down arrow commits as Return does in the other editor, and moves from row 30 to row 31.
    press(editor.txtentry(), Qt::Key_Down);

    // The reverse of the row calculation: the offset plus the grid row gives the quarter's
    // position in the study.
    const int position = cells.cells.RowOffset() + 30;
    EXPECT_EQ(trs->quarters.item(position).getData(QuarterIndex::Sales).toDouble(), 120.0);
    EXPECT_TRUE(host.dirty);
    EXPECT_EQ(cells.grid.activeCell(), (clsDataGrid::Cell{7, 31}));
    EXPECT_TRUE(editor.grab().save(reviewPath(QStringLiteral("frmRovaAEdit"))));
}

TEST(RovaAEditorWindow, PastedLineBreakCutsAndCommits)
{
    FakeMessageService messages;
    ShownEditor<frmRovaAEdit, clsRovaa> f;
    RovaAEditorSheet& cells = *f.editor.rova();
    cells.grid.SetActiveCell(7, 30);
    // The break ends the entry: 12.5 is kept and committed with no key pressed, and the 7 after it
    // is dropped. The active cell stays in row 30.
    paste(f.editor.txtentry(), QStringLiteral("12.5\r\n7"));

    const int position = cells.cells.RowOffset() + 30;
    EXPECT_EQ(f.trs->quarters.item(position).getData(QuarterIndex::Sales).toDouble(), 12.5);
    EXPECT_EQ(f.editor.txtentry().toPlainText(), QStringLiteral("12.5"));
    EXPECT_EQ(cells.grid.activeCell(), (clsDataGrid::Cell{7, 30})) << "committed, not moved";
    EXPECT_TRUE(f.host.dirty);
    EXPECT_TRUE(messages.calls().empty());

    // A pasted typo is refused as a typed one is.
    paste(f.editor.txtentry(), QStringLiteral("l2\n"));
    // The pasted text begins with the letter l and not the digit 1, so it is no number. The one
    // message is that refusal, and the 12.5 stored before must survive it.
    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("Invalid Data Format!"));
    EXPECT_EQ(f.trs->quarters.item(position).getData(QuarterIndex::Sales).toDouble(), 12.5);
}

// Unlike the Rova-A window, this one neither cuts at the break nor commits on the paste. The whole
// text stays in the box until Return, is then refused, and both the old figure and the active cell
// stay as they were.
TEST(HoldwickEditorWindow, PastedLineBreakIsKeptAndRefusedOnCommit)
{
    FakeMessageService messages;
    ShownEditor<frmHWKEdit, clsHWK> f;
    HoldwickEditorSheet& cells = *f.editor.holdwick();
    const int row = PositionOf(*f.trs, QuarterOf(*f.trs, 2003, 2)) - cells.cells.RowOffset();
    // Taken before the paste, so the refusal can be compared with the figure the study really had.
    const rt::Variant before = QuarterOf(*f.trs, 2003, 2).getData(QuarterIndex::EPS);
    cells.grid.SetActiveCell(2, static_cast<std::int16_t>(row));
    paste(f.editor.txtentry(), QStringLiteral("1.5\n2"));
    EXPECT_EQ(f.editor.txtentry().toPlainText(), QStringLiteral("1.5\n2"));
    EXPECT_TRUE(messages.calls().empty());

    press(f.editor.txtentry(), Qt::Key_Return);
    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("Invalid Data Format!"));
    EXPECT_EQ(QuarterOf(*f.trs, 2003, 2).getData(QuarterIndex::EPS).toDouble(), before.toDouble());
    EXPECT_EQ(cells.grid.activeCell(), (clsDataGrid::Cell{2, static_cast<std::int16_t>(row)}));
}

// The beep belongs to arriving at column 2 by Tab or Shift+Tab. Leaving that column is silent, and
// so is Return, which arrives in the same column one row down.
TEST(HoldwickEditorWindow, TabBeepsWhenItLandsOnTheEps)
{
    FakeMessageService messages;
    ShownEditor<CountingHoldwickEditor, clsHWK> f;
    clsDataGrid& grid = f.editor.holdwick()->grid;
    struct Case {
        const char* name;
        clsDataGrid::Cell from;
        int key;
        int beeps;
    };
    const Case cases[] = {
        {"Tab from the last price to the next row's EPS", {11, 3}, Qt::Key_Tab, 1},
        {"Tab from the EPS to the first price", {2, 3}, Qt::Key_Tab, 0},
        {"Shift+Tab from the first price back to the EPS", {5, 3}, Qt::Key_Backtab, 1},
        {"Enter down the EPS column", {2, 3}, Qt::Key_Return, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, as the same editor serves them all and the count would otherwise
        // run on.
        f.editor.beeps = 0;
        grid.SetActiveCell(c.from.col, c.from.row);
        press(f.editor.txtentry(), c.key);
        EXPECT_EQ(f.editor.beeps, c.beeps);
    }
}

TEST(QuarterEditorWindows, LayoutAndEntryBox)
{
    FakeMessageService messages;
    // In place before the editors are built and activated, so that it records the pointer changes
    // activation makes.
    FakeMainWindowService main;
    ShownEditor<frmHWKEdit, clsHWK> hwk;
    ShownEditor<frmRovaAEdit, clsRovaa> rova;
    struct Case {
        const char* name;
        QuarterEditorWindow& editor;
        int gapTwips; // between the scroll bar and the button panel
        clsDataGrid::Cell lastEditable;
    };
    // Read from the sheet, because the last editable row of this editor depends on the study,
    // while the Holdwick case names a fixed row 24.
    const auto lastRova = static_cast<std::int16_t>(rova.editor.rova()->cells.LastEditRow());
    const Case cases[] = {{"Holdwick", hwk.editor, 100, {11, 24}}, {"Rova-A", rova.editor, 0, {9, lastRova}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuarterEditorWindow& e = c.editor;
        e.activateWindow();
        QApplication::processEvents();
        auto* cover = e.findChild<forms::PictureBox*>(QStringLiteral("picCover"));
        auto* panel = e.findChild<QWidget*>(QStringLiteral("gbp"));
        ASSERT_TRUE(cover && panel);
        // The foot of the bar is taken as y plus height, because QRect's bottom is one pixel less
        // and would shift the comparisons.
        const QRect bar = e.Vs1().geometry();
        // The gap is given in twips: 100 of them are about 6.7 pixels, so a difference of one
        // pixel is accepted for rounding.
        EXPECT_NEAR(panel->y() - (bar.y() + bar.height()), c.gapTwips / 15.0, 1);
        EXPECT_EQ(cover->y(), bar.y() + bar.height()) << "the cover fills the gap down to the foot";
        EXPECT_EQ(cover->y() + cover->height(), e.height());
        // 16 rows show at a time.
        EXPECT_NEAR(static_cast<double>(e.PicData().height()) / e.sheet()->grid.Rows() * 16, bar.height(), 1);

        // The entry box: right-aligned, borderless, the cells' font at its smallest height.
        QPlainTextEdit& box = e.txtentry();
        EXPECT_EQ(box.document()->defaultTextOption().alignment(), Qt::AlignRight);
        EXPECT_EQ(box.frameWidth(), 0);
        EXPECT_FLOAT_EQ(static_cast<float>(box.font().pointSizeF()), e.CellFontSize());
        // EntryHeight answers in twips, so it is divided by 15 and rounded to match the widget's
        // height in pixels.
        EXPECT_EQ(box.height(), qRound(QuarterEditorWindow::EntryHeight(box, box.font()) / 15));
        EXPECT_TRUE(box.isVisible());
        // Nothing here has set an active cell, so this is where the window puts it by itself: the
        // last cell that can be edited.
        EXPECT_EQ(e.sheet()->grid.activeCell(), c.lastEditable);
    }
    // Asserts that something was recorded first; with an empty list the loop below would pass
    // without checking anything.
    EXPECT_FALSE(main.pointerBusy.empty()) << "activation resets the main window's pointer";
    for (bool busy : main.pointerBusy)
        EXPECT_FALSE(busy);
}

// The Rova-A editor with its heading drawn where a test can see the calls.
class RovaAHeadingProbe : public frmRovaAEdit {
public:
    using frmRovaAEdit::drawHeading;
    using frmRovaAEdit::scalePage;
};

// The last column's three-line heading stands inside its cell, clear of the rules and
// lines around it by a pixel, at the window's own size and at wider ones.
TEST(RovaAEditorWindow, TaxHeadingStaysInsideItsCell)
{
    RovaAHeadingProbe editor;
    for (const int width : {743, 900, 1200}) {
        SCOPED_TRACE(width);
        // The page is scaled in twips, so 743 pixels become 11145. The canvas keeps the width in
        // pixels.
        const double twips = width * 15.0;
        editor.scalePage(twips, twips);
        draw::RecordingCanvas canvas(QSize(width, 120));
        editor.drawHeading(canvas);
        // The cell's edges are fractions of the printed page, so they move with the width. The
        // vertical ones also start from the canvas top.
        const double left = 0.4664034 * editor.FrontPrintwidth;
        const double right = 0.5241856 * editor.FrontPrintwidth;
        const double top = 0.1204224 * editor.FrontPrintHeight + editor.FrontCanvasTop;
        const double bottom = 0.1784194 * editor.FrontPrintHeight + editor.FrontCanvasTop;
        // Takes a recorded Print call apart into the text, x, y, the font's name and its size, in
        // that order.
        static const QRegularExpression call(
            QString::fromLatin1(R"re(^Print "(.*)" at \(([-\d.e]+), ([-\d.e]+)\) font=([^/]+)/([\d.]+))re"));
        int words = 0;
        for (const QString& line : canvas.calls(QStringLiteral("Print "))) {
            const QRegularExpressionMatch m = call.match(line);
            if (!m.hasMatch() || !QStringList{"INCOME", "TAX", "DOLLARS"}.contains(m.captured(1)))
                continue;
            SCOPED_TRACE(m.captured(1).toStdString());
            ++words;
            // The canvas measures with its current font, so the font recorded for this word is put
            // back before its width and height are asked for.
            canvas.setFontName(m.captured(4));
            canvas.setFontSize(m.captured(5).toFloat());
            canvas.setFontBold(false);
            const double x = m.captured(2).toDouble();
            const double y = m.captured(3).toDouble();
            // The 15 twips are one pixel of clearance from the left, right and top edges. The
            // bottom edge is tested without it.
            EXPECT_GE(x, left + 15);
            EXPECT_LE(x + canvas.textWidth(m.captured(1)), right - 15);
            EXPECT_GE(y, top + 15);
            EXPECT_LE(y + canvas.textHeight(m.captured(1)), bottom);
        }
        // Makes sure the three words were found: if the pattern or the heading changed, the loop
        // would skip every line and check nothing.
        EXPECT_EQ(words, 3);
    }
}

// Pins the fitted size from both sides: the entry at that size fits the area, and a quarter of a
// point more does not. If 9.75 were the answer, 10 would have to be too tall.
TEST(QuarterEditorWindows, FontFittingByHeight)
{
    QPlainTextEdit box;
    const QString courier = QStringLiteral("Courier New");
    // The areas are twips, as EntryHeight is, so they stand for 20, 30 and 40 pixels.
    for (double area : {300.0, 450.0, 600.0}) {
        SCOPED_TRACE(area);
        const float size = QuarterEditorWindow::PickBestFontSizebyHeight(box, courier, area);
        draw::FontSpec spec;
        spec.name = courier;
        spec.size = size;
        EXPECT_LE(QuarterEditorWindow::EntryHeight(box, draw::MakeFont(spec)), area);
        spec.size = size + 0.25F;
        EXPECT_GT(QuarterEditorWindow::EntryHeight(box, draw::MakeFont(spec)), area);
    }
}

} // namespace
