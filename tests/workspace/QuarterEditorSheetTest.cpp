// The quarterly editors' grid without their windows: keys in the entry box, refused
// texts, the cells drawn again after a typed value and the Holdwick editor's first fill.

#include "RovaSupport.h"

#include "FakeMessageService.h"

#include "workspace/QuarterEditorSheet.h"

#include "platform/draw/RecordingCanvas.h"

#include "records/clsQuarter.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <Qt>

#include <cmath>
#include <memory>

namespace {

// One width for all columns lets the drawing callback work out a cell's key from its left edge.
constexpr double ColumnWidth = 900;

// Holds the text that the sheet reads and writes, with no widget behind it. Focus requests are
// counted, and the calls for selection, colour, visibility and place do nothing.
class TextBox : public EntryBox {
public:
    QString text() const override { return m_text; }
    void setText(const QString& text) override { m_text = text; }
    void selectAll() override {}
    void setBackColor(draw::Colour) override {}
    void setVisible(bool) override {}
    void place(double, double, double) override {}
    void setEntryFocus() override { ++focused; }
    QString m_text;
    int focused = 0;
};

struct Painted {
    EditorCell cell;
    draw::Colour colour;
    bool operator==(const Painted&) const = default;
};

// A sheet on a recording canvas with plain columns, recording each cell drawn.
template <typename Sheet>
struct SheetFixture {
    // The callback below captures this, so a fixture has to stay where it was built; after a move
    // the sheet would still draw into the old object.
    explicit SheetFixture(std::unique_ptr<clsTRS> study) : trs(std::move(study)), sheet(&host, *trs)
    {
        // Comes before the columns are defined, because their last row for Rova-A is read from
        // cells.LastEditRow().
        sheet.cells.SetRowOffset();
        sheet.attach(canvas, box, [this](draw::Canvas& c, const rt::Variant&, const QString&, std::int16_t,
                                          double left, double top, double, double, std::int16_t) {
            // With left at 1800 the key is 1800 / 900 + 1 = 3. The row divides by the top of row
            // 2, which serves as the height of one row, and rounding absorbs small errors in the
            // tops.
            const int key = static_cast<int>(left / ColumnWidth) + 1;
            const int row = static_cast<int>(std::lround(top / sheet.grid.rowTop(2))) + 1;
            // The pen colour is read while the cell is being drawn, since the sheet changes it
            // between cells.
            painted.push_back({{key, row}, c.foreColor()});
        });
        // Field numbers equal keys here, and a column that is not typed into gets 0 as its last
        // row.
        for (int key = 1; key <= sheet.keyCount(); ++key) {
            const bool typed = sheet.editableKey(key);
            sheet.grid.SetFldDef(static_cast<std::int16_t>(key), static_cast<std::int16_t>(ColumnWidth),
                                 QStringLiteral("#,##0.00"), static_cast<std::int16_t>((key - 1) * ColumnWidth),
                                 rt::Variant(static_cast<std::int16_t>(key)), typed ? 1 : 0,
                                 static_cast<std::int16_t>(typed ? lastRow() : 0), 1);
        }
    }
    int lastRow() const
    {
        if constexpr (std::is_same_v<Sheet, RovaAEditorSheet>)
            return sheet.cells.LastEditRow();
        else
            return sheet.rowCount();
    }
    // The text is only put in the box; the test itself sends the key that leaves the cell.
    // Clearing the list last keeps just what that key draws.
    void typeInto(int key, int row, const QString& text)
    {
        sheet.grid.SetActiveCell(static_cast<std::int16_t>(key), static_cast<std::int16_t>(row));
        box.setText(text);
        painted.clear();
    }
    clsDataGrid::Cell active() const { return sheet.grid.activeCell(); }

    // The order matters: members are built as declared, and sheet takes host and *trs in its
    // constructor.
    std::unique_ptr<clsTRS> trs;
    RovaHost host;
    draw::RecordingCanvas canvas{QSize(1200, 800)};
    TextBox box;
    Sheet sheet;
    std::vector<Painted> painted;
};

TEST(QuarterEditorKeys, MovesOfTheEntryBox)
{
    using Cell = clsDataGrid::Cell;
    struct Case {
        const char* name;
        Cell from;
        std::vector<int> keys; // Qt key codes pressed in turn
        Cell to;
        Cell tabbedTo;
    };
    // The typed columns are 2, 5, 8 and 11, with 24 rows. Tab runs along a row and from column 11
    // on to column 2 of the next row. Enter runs down a column and from row 24 on to row 1 of the
    // next typed column.
    const Case cases[] = {
        {"Shift+Tab from the first cell wraps to the last", {2, 1}, {Qt::Key_Shift, Qt::Key_Tab}, {11, 24}, {11, 24}},
        {"Backtab alone moves backwards", {5, 3}, {Qt::Key_Backtab}, {2, 3}, {2, 3}},
        {"Tab along the row into the next", {11, 3}, {Qt::Key_Tab}, {2, 4}, {2, 4}},
        {"Up on the first row goes to the previous column's last", {5, 1}, {Qt::Key_Up}, {2, 24}, {}},
        {"Down acts as Enter", {2, 3}, {Qt::Key_Down}, {2, 4}, {}},
        {"Enter at the column's end goes to the next column", {2, 24}, {Qt::Key_Return}, {5, 1}, {}},
        {"Shift+Enter moves up", {8, 7}, {Qt::Key_Shift, Qt::Key_Enter}, {8, 6}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SheetFixture<HoldwickEditorSheet> f(SteadyQuarters());
        f.sheet.grid.SetActiveCell(c.from.col, c.from.row);
        // The box starts with the stored text, so leaving the cell is no change and changed() must
        // stay false.
        f.box.setText(f.sheet.grid.storedText(c.from.col, c.from.row));
        Cell tabbed;
        // No key is released in between, so a Shift at the front still holds for the key after it.
        // Keys other than Tab and Backtab leave tabbed as it was.
        for (int key : c.keys)
            f.sheet.keyDown(key, &tabbed);
        EXPECT_EQ(f.active(), c.to);
        EXPECT_EQ(tabbed, c.tabbedTo);
        EXPECT_FALSE(f.sheet.changed());
    }
}

TEST(QuarterEditorKeys, UpKeepsShiftAsItWas)
{
    SheetFixture<HoldwickEditorSheet> f(SteadyQuarters());
    f.sheet.grid.SetActiveCell(2, 5);
    f.box.setText(f.sheet.grid.storedText(2, 5));
    // From row 5, Up goes to row 4. If it left ShiftDown set, the Down that follows would act as
    // Shift+Enter and go up to row 3 instead of back to 5.
    f.sheet.keyDown(Qt::Key_Up);
    EXPECT_FALSE(f.sheet.ShiftDown);
    f.sheet.keyDown(Qt::Key_Down);
    EXPECT_EQ(f.active(), (clsDataGrid::Cell{2, 5}));
    // A released Shift must no longer count, so Enter goes down from row 5 to 6 and not up to 4.
    f.sheet.keyDown(Qt::Key_Shift);
    f.sheet.keyUp(Qt::Key_Shift);
    f.sheet.keyDown(Qt::Key_Return);
    EXPECT_EQ(f.active(), (clsDataGrid::Cell{2, 6}));
}

TEST(QuarterEditorRefusal, NothingStoredAndTheBoxStays)
{
    struct Case {
        const char* name;
        bool holdwick;
        int key;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"negative price", true, 5, "-3", "Price cannot be negative!"},
        {"text in a Holdwick EPS", true, 2, "abc", "Invalid Data Format!"},
        {"text in Rova-A sales", false, 7, "1O0", "Invalid Data Format!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeMessageService messages;
        // Generic, since the two sheets are different types. An ASSERT that fails in here leaves
        // the lambda, not the whole test.
        auto check = [&](auto& f) {
            const int row = 10;
            const QString before = f.sheet.grid.storedText(static_cast<std::int16_t>(c.key), row);
            f.typeInto(c.key, row, QString::fromLatin1(c.text));
            f.sheet.keyDown(Qt::Key_Return);
            ASSERT_EQ(messages.calls().size(), 1u);
            EXPECT_EQ(messages.last().text, c.message);
            EXPECT_EQ(f.active(), (clsDataGrid::Cell{static_cast<std::int16_t>(c.key), row}));
            EXPECT_EQ(f.sheet.grid.storedText(static_cast<std::int16_t>(c.key), row), before);
            EXPECT_GE(f.box.focused, 1);
            EXPECT_FALSE(f.host.dirty);
            EXPECT_FALSE(f.sheet.changed());
        };
        if (c.holdwick) {
            SheetFixture<HoldwickEditorSheet> f(SteadyQuarters());
            check(f);
        } else {
            SheetFixture<RovaAEditorSheet> f(SteadyQuarters());
            check(f);
        }
    }
}

TEST(QuarterEditorStore, TypedValueMarksTheWindowAndRedrawsDependents)
{
    FakeMessageService messages;
    SheetFixture<RovaAEditorSheet> f(SteadyQuarters());
    f.typeInto(2, 5, QStringLiteral("2"));
    f.sheet.keyDown(Qt::Key_Return);

    EXPECT_TRUE(f.host.dirty);
    EXPECT_TRUE(f.sheet.changed());
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(f.active(), (clsDataGrid::Cell{2, 6}));
    // The changes in the second colour, then the typed cell itself in black.
    const std::vector<Painted> painted = {
        {{3, 5}, RovaAEditorSheet::Olive}, {{3, 9}, RovaAEditorSheet::Olive}, {{2, 5}, draw::Black}};
    // Enter also moves the entry box on, which may draw more, so just the first three cells are
    // compared, in order.
    ASSERT_GE(f.painted.size(), painted.size());
    EXPECT_EQ(std::vector<Painted>(f.painted.begin(), f.painted.begin() + 3), painted);
    EXPECT_EQ(f.canvas.foreColor(), draw::Black);
}

TEST(QuarterEditorStore, DrawAllFieldsColours)
{
    SheetFixture<HoldwickEditorSheet> f(SteadyQuarters());
    f.sheet.DrawAllFields();
    ASSERT_EQ(f.painted.size(), 12u * 24u);
    for (const Painted& p : f.painted) {
        const bool typed = p.cell.key == 2 || p.cell.key == 5 || p.cell.key == 8 || p.cell.key == 11;
        EXPECT_EQ(p.colour, typed ? draw::Black : HoldwickEditorSheet::Blue) << p.cell.key << "," << p.cell.row;
    }
}

TEST(HoldwickFirstFill, PrintsTheCellsStraightOntoThePicture)
{
    auto study = SteadyQuarters();
    // A trailing EPS of 4 with an April price of 40 gives a P/E of 10.0. The next quarter gets a
    // trailing EPS of 0 for the "NMF" case.
    QuarterOf(*study, 2003, 1).Set4QtrData(QuarterIndex::EPS, rt::Variant(4.0));
    QuarterOf(*study, 2003, 2).Set4QtrData(QuarterIndex::EPS, rt::Variant(0.0));
    study->prices.SetPrice(2003, 4, rt::Variant(40.0));
    study->prices.SetPrice(2003, 7, rt::Variant(30.0));
    SheetFixture<HoldwickEditorSheet> f(std::move(study));
    const int row = quarter_editor::PositionOf(*f.trs, QuarterOf(*f.trs, 2003, 1)) - f.sheet.cells.RowOffset();
    constexpr double Pitch = 300;
    // The size of one pixel in twips. The check below lets the same value serve across and down.
    const double Pixel = f.canvas.twipsPerPixelY();
    ASSERT_EQ(f.canvas.twipsPerPixelX(), Pixel);
    f.canvas.clearCalls();
    f.sheet.PutDataIntoSect3(ColumnWidth, Pitch);
    EXPECT_TRUE(f.painted.empty()) << "no cell goes through the grid";
    EXPECT_EQ(f.canvas.foreColor(), draw::Black);

    struct Printed {
        QString text;
        double x;
        QString colour;
    };
    // The print whose text starts in the cell's column and row.
    auto printedIn = [&](int key, int r) -> Printed {
        // Captures the text, left edge, top and colour of a recorded print.
        static const QRegularExpression call(
            QStringLiteral(R"re(^Print "([^"]*)" at \(([^,]+), ([^)]+)\).* colour=(\S+))re"));
        for (const QString& line : f.canvas.calls(QStringLiteral("Print"))) {
            const QRegularExpressionMatch m = call.match(line);
            const double x = m.captured(2).toDouble();
            // A print belongs to row r if its top lies three pixels below the row's start at (r -
            // 1) * 300, and to the column if its left edge falls inside it. A search without a hit
            // returns "(nothing)".
            if (m.hasMatch() && m.captured(3).toDouble() == (r - 1) * Pitch + 3 * Pixel && x >= (key - 1) * ColumnWidth &&
                x < key * ColumnWidth)
                return {m.captured(1), x, m.captured(4)};
        }
        return {QStringLiteral("(nothing)"), 0, QString()};
    };
    const QString blue = QStringLiteral("&HFF0000");
    const QString black = QStringLiteral("&H0");
    struct Case {
        const char* name;
        int row;
        int key;
        const char* text;
        bool centred; // else right-aligned three pixels inside the column
        QString colour;
    };
    const Case cases[] = {
        {"end date", row, 1, "03/03", true, blue},
        {"EPS", row, 2, "1.00", false, black},
        {"trailing EPS", row, 3, "4.00", false, blue},
        {"the month's last day", row, 4, "04/03", true, blue},
        {"price", row, 5, "40.00", false, black},
        {"P/E", row, 6, "10.0", true, blue},
        {"P/E on a trailing EPS of 0", row + 1, 6, "NMF", true, blue},
        {"price of the next quarter's month", row + 1, 5, "30.00", false, black},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Printed p = printedIn(c.key, c.row);
        ASSERT_EQ(p.text, QString::fromLatin1(c.text));
        const double width = f.canvas.textWidth(p.text);
        // Centred text in key 6 has its middle at 5.5 * 900 = 4950. Right-aligned text in key 2
        // ends three pixels short of 1800.
        const double x = c.centred ? (c.key - 0.5) * ColumnWidth - width / 2 : c.key * ColumnWidth - 3 * Pixel - width;
        EXPECT_NEAR(p.x, x, 1e-6);
        EXPECT_EQ(p.colour, c.colour);
    }
    // This row is 2003 Q3, and the test set no price for the month after it.
    EXPECT_EQ(printedIn(5, row + 2).text, QStringLiteral("(nothing)")) << "no price, nothing printed";
}

} // namespace
