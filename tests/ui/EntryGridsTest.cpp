// The two entry grids without a window: navigation, commits and stores by format,
// typing filter, mouse confirmation and cell geometry.
#include "ui/clsDataGrid.h"
#include "ui/clsFFGrid.h"

#include "FakeMessageService.h"

#include "platform/draw/RecordingCanvas.h"
#include "platform/runtime/Convert.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// Holds the text in memory and tells the grid nothing when it changes, so a test that wants the
// typing filter to run must call TextChange itself after setText. Position, colour, visibility and
// focus are only recorded.
class FakeBox : public EntryBox {
public:
    QString text() const override { return m_text; }
    void setText(const QString& text) override { m_text = text; }
    void selectAll() override {}
    void setBackColor(draw::Colour colour) override { back = colour; }
    void setVisible(bool on) override { visible = on; }
    void place(double l, double t, double w) override
    {
        left = l;
        top = t;
        width = w;
    }
    void setEntryFocus() override { focused = true; }

    QString m_text;
    draw::Colour back = draw::Black;
    bool visible = false;
    bool focused = false;
    double left = 0, top = 0, width = 0;
};

struct Stored {
    std::int16_t id;
    rt::Variant value;
};

// Serves field values by id and logs what the grid asks of it. A refused id is logged as well,
// because ValidFFData records it before it answers. SetFFGData leaves values as they were, so a
// stored text still differs from what GetFFGData returns afterwards.
class FakeFormOwner : public FreeFormOwner {
public:
    rt::Variant GetFFGData(std::int16_t id) override { return values[id]; }
    bool ValidFFData(std::int16_t id, EntryBox&) override
    {
        validated.push_back(id);
        return !refuse;
    }
    void SetFFGData(std::int16_t id, const rt::Variant& value) override { stores.push_back({id, value}); }

    std::map<std::int16_t, rt::Variant> values;
    std::vector<std::int16_t> validated;
    std::vector<Stored> stores;
    bool refuse = false;
};

// Builds a form from pairs of status and format, with ids counted from 1 in list order. The
// drawing callback captures this, so a fixture must stay where it was constructed. The grid is
// declared after the canvas, the owner and the boxes it is registered with, and so is destroyed
// before them.
struct FormFixture {
    explicit FormFixture(const std::vector<std::pair<std::int16_t, QString>>& fields)
    {
        grid.RegisterGrid(owner, canvas, static_cast<std::int16_t>(fields.size()), right, left,
                          [this](draw::Canvas&, const rt::Variant&, const QString&, std::int16_t, double, double,
                                 double, double, std::int16_t) { ++drawings; });
        std::int16_t id = 1;
        for (const auto& [status, format] : fields) {
            // Fields stand in one column, 400 apart and 315 high, so field 2 starts at 800 and a
            // gap of 85 follows it. The top is a 16-bit number, which holds up to id 81 (32400).
            // An empty format passes 0 and is edited in the left box, any other passes 1 and uses
            // the right one.
            grid.RegisterFields(id, QStringLiteral("F%1:").arg(id), status, static_cast<std::int16_t>(400 * id), 1000,
                                900, 315, format, format.isEmpty() ? 0 : 1, 0);
            // Each field starts as an empty string. A test that needs another value must set it
            // after the fixture is built and before setdataEntry shows it.
            owner.values[id] = rt::Variant(QString());
            ++id;
        }
    }
    draw::RecordingCanvas canvas{QSize(800, 600)};
    FakeFormOwner owner;
    FakeBox right;
    FakeBox left;
    clsFFGrid grid;
    int drawings = 0;
};

TEST(FreeFormGrid, TabAndEnterSkipDisplayOnlyAndHiddenFieldsAndWrap)
{
    // Fields 1, 3 and 5 can be entered; status 0 is enterable just as status 1 is, while 10 and 99
    // are passed over.
    FormFixture f({{1, ""}, {10, ""}, {0, ""}, {99, ""}, {1, ""}});
    f.grid.setdataEntry();
    ASSERT_EQ(f.grid.activePosition(), 1);
    // The steps run on one grid, each starting where the one before ended: Tab goes 1, 3, 5 and
    // wraps to 1, Shift+Tab wraps back to 5, Shift+Enter goes to 3, and Enter goes to 5 and wraps
    // to 1. Changing one step shifts all the expected positions after it.
    const struct {
        bool enter;
        bool shift;
        int expected;
    } steps[] = {{false, false, 3}, {false, false, 5}, {false, false, 1}, {false, true, 5},
                 {true, true, 3},   {true, false, 5},  {true, false, 1}};
    for (const auto& s : steps) {
        const int position = s.enter ? f.grid.ReturnPressed(s.shift) : f.grid.TabPressed(s.shift);
        EXPECT_EQ(position, s.expected) << "enter " << s.enter << " shift " << s.shift;
    }
}

TEST(FreeFormGrid, ARefusedTextKeepsTheFieldAndALockedGridIgnoresKeys)
{
    FormFixture f({{1, ""}, {1, ""}});
    f.grid.setdataEntry();
    f.left.setText(QStringLiteral("typed"));
    f.owner.refuse = true;
    // A refusal by the owner holds the field and leaves the typed text in the box, so the next
    // Tab, once the owner agrees, commits that same text without retyping.
    EXPECT_EQ(f.grid.TabPressed(false), 1);
    EXPECT_TRUE(f.owner.stores.empty());
    f.owner.refuse = false;
    EXPECT_EQ(f.grid.TabPressed(false), 2);
    ASSERT_EQ(f.owner.stores.size(), 1u);
    EXPECT_EQ(rt::CStr(f.owner.stores[0].value), QStringLiteral("typed"));
    f.grid.setInActive(true);
    // With two fields an unlocked Tab from field 2 would wrap to 1, so staying at 2 shows the lock
    // at work.
    EXPECT_EQ(f.grid.TabPressed(false), 2);
}

TEST(FreeFormGrid, AFormWithoutNavigableFieldStopsAfterOneCycle)
{
    // Statuses 10 and 99 leave nothing to enter, so position 0 stands for no active field. The
    // search has to give up after one round, or Tab on such a form would never return.
    FormFixture f({{10, ""}, {99, ""}});
    f.grid.setdataEntry();
    EXPECT_EQ(f.grid.activePosition(), 0);
    EXPECT_EQ(f.grid.TabPressed(false), 0);
    // The position is passed by reference; a failed search returns false and leaves it at 1.
    int position = 1;
    EXPECT_FALSE(f.grid.GetNextActiveCell(position, -1));
    EXPECT_EQ(position, 1);
}

TEST(FreeFormGrid, CommitsStoreByTheFieldsFormat)
{
    FakeMessageService messages;
    // Formats with several leading "#" store a plain number, so "1,234.5" arrives as 1234.5, while
    // "#,##0.000" stores the formatted text, so "0.5" arrives as "0.500". A date is padded and its
    // year completed: "3/4/21" becomes "03/04/2021".
    const struct {
        QString format;
        rt::Variant stored;
        QString typed;
        bool expectStore;
        QString expectValue;
    } cases[] = {
        {"##,##0.000", rt::Variant(12.5f), "12.500", false, ""},     // unchanged: no callback
        {"###,##0.0", rt::Variant(3.0f), "", true, "0"},              // emptied "##": 0
        {"###,##0.0", rt::Variant(3.0f), "1,234.5", true, "1234.5"},  // grouping read whole
        {"###,##0.0", rt::Variant(3.0f), "-2.5", true, "-2.5"},
        {"#,##0.000", rt::Variant(1.0f), "", true, ""},               // one "#": the text as typed
        {"#,##0.000", rt::Variant(1.0f), "0.5", true, "0.500"},
        {"mm/dd/yyyy", rt::Variant(QStringLiteral("01/02/2020")), "3/4/21", true, "03/04/2021"},
        {"", rt::Variant(QStringLiteral("a")), "Acme's", true, "Acme's"},
    };
    for (const auto& c : cases) {
        // A new fixture for each case starts the owner's lists empty, so the counts below belong
        // to this case alone. The message service stands outside the loop and collects over all of
        // them.
        FormFixture f({{1, c.format}});
        f.owner.values[1] = c.stored;
        f.grid.setdataEntry();
        EntryBox& box = c.format.isEmpty() ? static_cast<EntryBox&>(f.left) : f.right;
        box.setText(c.typed);
        EXPECT_TRUE(f.grid.Accepttext());
        ASSERT_EQ(f.owner.stores.size(), c.expectStore ? 1u : 0u) << c.format.toStdString() << " " << c.typed.toStdString();
        // Validation and storing go together: an unchanged text must not even ask the owner.
        EXPECT_EQ(f.owner.validated.size(), c.expectStore ? 1u : 0u);
        if (c.expectStore) {
            EXPECT_EQ(rt::CStr(f.owner.stores[0].value), c.expectValue) << c.typed.toStdString();
        }
    }
    EXPECT_TRUE(messages.calls().empty());
}

// An emptied date is put back, not refused: Accepttext returns true, so the user can leave the
// field, yet nothing is stored and the old date returns to the box with one message. A bad number,
// in contrast, makes Accepttext return false.
TEST(FreeFormGrid, AnEmptiedDateKeepsItsValueAndSaysSo)
{
    FakeMessageService messages;
    FormFixture f({{1, "mm/dd/yyyy"}});
    f.owner.values[1] = rt::Variant(QStringLiteral("05/06/2020"));
    f.grid.setdataEntry();
    f.right.setText(QString());
    EXPECT_TRUE(f.grid.Accepttext());
    EXPECT_TRUE(f.owner.stores.empty());
    EXPECT_EQ(f.right.text(), QStringLiteral("05/06/2020"));
    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_EQ(messages.last().title, QStringLiteral("Invalid Data"));
}

// Each text is one change of the box, as a key press or a paste makes it.
template <class Grid>
QString AfterChanges(Grid& grid, EntryBox& box, std::initializer_list<const char*> changes)
{
    // Each text replaces the whole content of the box, as the fake has no caret. TextChange may
    // write the last accepted text back, so what is returned is the last change that passed the
    // filter. The grid type is a template parameter so that both grids can use this.
    for (const char* text : changes) {
        box.setText(QString::fromLatin1(text));
        grid.TextChange();
    }
    return box.text();
}

TEST(FreeFormGrid, TypingFilterUndoesAChangeThatBringsACharacterTheFieldCannotTake)
{
    // The last rejected change falls back to the one before it: "12 3/8a" returns to "12 3/8" and
    // "-4.5%z" to "-4.5%". Blank and slash are let through for fractions, and the percent sign for
    // percent entries.
    const struct {
        const char* format;
        std::initializer_list<const char*> changes;
        const char* kept;
    } cases[] = {
        {"mm/dd/yyyy", {"1", "12", "12/", "12/a", "12/3", "12/31", "12/31-", "12/31/2020"}, "12/31/2020"},
        {"##,##0.000", {"1", "12", "12 ", "12 3", "12 3/", "12 3/8", "12 3/8a"}, "12 3/8"},
        {"##,##0.000", {"24.750", "44\t0.13"}, "24.750"}, // a pasted row goes as a whole
        {"##,##0.000", {"1,234.5"}, "1,234.5"},
        {"#0.0", {"-4.5", "-4.5%", "-4.5%z"}, "-4.5%"},
        {"", {"abc"}, "abc"},
    };
    for (const auto& c : cases) {
        FormFixture f({{1, QString::fromLatin1(c.format)}});
        f.grid.setdataEntry();
        EXPECT_EQ(AfterChanges(f.grid, f.right, c.changes), QString::fromLatin1(c.kept)) << c.format;
    }
    // The filter must also know the text that entry itself put into the box. No change has been
    // accepted yet here, so undoing "a" has to bring back the shown 24.750 and not an empty box.
    FormFixture shown({{1, "##,##0.000"}});
    shown.owner.values[1] = rt::Variant(24.75f);
    shown.grid.setdataEntry();
    EXPECT_EQ(AfterChanges(shown.grid, shown.right, {"a"}), QStringLiteral("24.750"))
        << "a letter typed over the selected figure leaves the figure";
}

TEST(FreeFormGrid, ATextThatIsNoNumberIsRefusedAndTheStoredFigureShowsAgain)
{
    // These texts are set without TextChange, so they reach the commit unfiltered. Several, such
    // as "-" and "24.75.5", consist only of characters a number may contain, which is why the
    // commit has to check the text as a whole.
    for (const char* typed : {"abc", "24.75.5", "-", "1e5", "12.5\t13.25", "."}) {
        SCOPED_TRACE(typed);
        FakeMessageService messages;
        FormFixture f({{1, "##,##0.000"}, {1, "#,##0.000"}});
        f.owner.values[1] = rt::Variant(24.75f);
        f.owner.values[2] = rt::Variant(1.5f);
        for (int id : {1, 2}) {
            // The second pass resumes at field 2, where the Tab of the first pass left the grid;
            // entering again does not go back to field 1.
            f.grid.setdataEntry();
            f.right.setText(QString::fromLatin1(typed));
            EXPECT_FALSE(f.grid.Accepttext());
            EXPECT_EQ(f.right.text(), id == 1 ? QStringLiteral("24.750") : QStringLiteral("1.500"));
            // After the refusal the box shows the stored figure again, so this Tab finds nothing
            // changed, asks the owner nothing and moves: 1 to 2, then 2 round to 1.
            EXPECT_EQ(f.grid.TabPressed(false), id == 1 ? 2 : 1) << "the shown figure moves on unchanged";
        }
        EXPECT_TRUE(f.owner.validated.empty());
        EXPECT_TRUE(f.owner.stores.empty());
        // One message for each of the two fields; the Tab that follows a refusal adds none.
        ASSERT_EQ(messages.calls().size(), 2u);
        EXPECT_EQ(messages.last().text, QStringLiteral("Invalid Data Format!"));
        EXPECT_EQ(messages.last().title, QStringLiteral("Invalid Format"));
    }
    FakeMessageService messages;
    // Fractions and percent entries pass the number check although they are not plain numbers.
    FormFixture f({{1, "##,##0.000"}, {1, "###,##0.0"}});
    f.grid.setdataEntry();
    f.right.setText(QStringLiteral("12 3/8"));
    EXPECT_TRUE(f.grid.Accepttext());
    f.grid.TabPressed(false);
    f.right.setText(QStringLiteral("45%"));
    EXPECT_TRUE(f.grid.Accepttext()) << "the percent entry is the owner's to read";
    // Field 1 appears twice because Accepttext commits it and the Tab after it commits again: the
    // owner does not take the stored text into values, so "12 3/8" still counts as changed. Field
    // 2 is committed once.
    EXPECT_EQ(f.owner.validated, (std::vector<std::int16_t>{1, 1, 2})) << "both reach the owner";
    EXPECT_TRUE(messages.calls().empty());
}

TEST(FreeFormGrid, AClickMovesOnlyWhenPressedAndReleasedOnOneEnterableField)
{
    FormFixture f({{1, ""}, {1, ""}, {10, ""}});
    f.grid.setdataEntry();
    // Field 2 spans 1000..1900 x 800..1115; field 3 lies at 1200.
    f.grid.mousedown(1100, 900);
    // click takes no coordinates and relies on the press and release before it, so the three calls
    // must come in this order. Here the press is in field 2 and the release in field 3.
    f.grid.mouseup(1100, 1300);
    f.grid.click();
    EXPECT_EQ(f.grid.activePosition(), 1);
    // Press and release agree this time, but field 3 has status 10 and is not entered.
    f.grid.mousedown(1100, 1300);
    f.grid.mouseup(1100, 1300);
    f.grid.click();
    EXPECT_EQ(f.grid.activePosition(), 1);
    // The far corner of field 2, 1000 + 900 and 800 + 315: the right and bottom edges still belong
    // to the field.
    f.grid.mousedown(1900, 1115);
    f.grid.mouseup(1900, 1115);
    f.grid.click();
    EXPECT_EQ(f.grid.activePosition(), 2);
    // mousemove answers whether the point lies on a field that can be entered, so display-only
    // field 3 gives false.
    EXPECT_TRUE(f.grid.mousemove(1100, 900));
    EXPECT_FALSE(f.grid.mousemove(1100, 1300));
}

// ---- the table grid ----

class FakeTableOwner : public TableGridOwner {
public:
    // The fixture registers each column with its own number as key, so values is looked up by
    // column and row. A cell without an entry reads as Null and is not added to the map.
    rt::Variant getData(std::int16_t, const rt::Variant& key, std::int16_t row) override
    {
        auto it = values.find({rt::CInt(key), row});
        return it == values.end() ? rt::Variant::null() : it->second;
    }
    bool ValidData(std::int16_t, const rt::Variant&, std::int16_t, EntryBox&) override { return !refuse; }
    // Only logs the store and leaves values alone, so getData goes on returning the figure the
    // test set.
    void SetData(std::int16_t, const rt::Variant& key, std::int16_t row, const rt::Variant& value) override
    {
        stores.push_back({rt::CInt(key), row, value});
    }
    struct Store {
        int key;
        int row;
        rt::Variant value;
    };
    std::map<std::pair<int, int>, rt::Variant> values;
    std::vector<Store> stores;
    bool refuse = false;
};

// Ten columns and ten rows; column 1 is a label column.
struct TableFixture {
    // Columns below firstEditable become label columns, so 1 makes all ten editable and 11 none.
    explicit TableFixture(std::int16_t firstEditable = 2, std::int16_t rows = 10)
    {
        grid.RegisterGrid(2, owner, canvas, box, 10, rows, {});
        for (std::int16_t col = 1; col <= 10; ++col) {
            const bool label = col < firstEditable;
            // Columns are 800 wide at a pitch of 900: column 2 spans 900 to 1700, column 3 starts
            // at 1800. A label column gets the row range 0 to 0, which admits no row, the others 1
            // to rows. Column 10 takes dates, the rest numbers.
            grid.SetFldDef(col, 800, col == 10 ? QStringLiteral("mm/dd/yyyy") : QStringLiteral("##,##0.000"),
                           static_cast<std::int16_t>(900 * (col - 1)), rt::Variant(col), label ? 0 : 1,
                           label ? 0 : rows, 1);
        }
    }
    draw::RecordingCanvas canvas{QSize(800, 600)};
    FakeTableOwner owner;
    FakeBox box;
    clsDataGrid grid;
};

using Cell = clsDataGrid::Cell;

TEST(TableGrid, TabRunsAlongRowsAndEnterDownColumns)
{
    // Cells are written column first. Tab from the end of row 3 goes to the first editable column
    // of row 4, and Enter from the foot of column 4 to the head of column 5; both wrap from the
    // last cell to the first.
    const struct {
        bool enter;
        bool shift;
        Cell from;
        Cell to;
    } cases[] = {
        {false, false, {10, 3}, {2, 4}},
        {false, false, {10, 10}, {2, 1}},
        {false, true, {2, 1}, {10, 10}},
        {false, true, {2, 4}, {10, 3}},
        {true, false, {4, 10}, {5, 1}},
        {true, false, {10, 10}, {2, 1}},
        {true, true, {2, 1}, {10, 10}}, // column 1 is a label column: further back
        {true, false, {3, 5}, {3, 6}},
    };
    for (const auto& c : cases) {
        TableFixture t;
        t.grid.SetActiveCell(c.from.col, c.from.row);
        const Cell reached = c.enter ? t.grid.ReturnPressed(c.shift) : t.grid.TabPressed(c.shift);
        EXPECT_EQ(reached, c.to) << "from " << c.from.col << "," << c.from.row << " enter " << c.enter << " shift "
                                 << c.shift;
    }
    // With column 1 editable the same Shift+Enter from the head of column 2 stops at the foot of
    // column 1 instead of passing on to column 10.
    TableFixture withFirst(1);
    withFirst.grid.SetActiveCell(2, 1);
    EXPECT_EQ(withFirst.grid.ReturnPressed(true), (Cell{1, 10}));
}

TEST(TableGrid, EntryStartsAtTheFirstOrLastEditableCellAndATableWithoutOneStays)
{
    TableFixture t;
    t.grid.setdataEntry();
    EXPECT_EQ(t.grid.activeCell(), (Cell{2, 1}));
    // The argument asks for the last editable cell and moves there even though a cell is already
    // active.
    t.grid.setdataEntry(true);
    EXPECT_EQ(t.grid.activeCell(), (Cell{10, 10}));

    // Eleven makes all ten columns labels. Cell 0,0 then stands for no active cell, and both keys
    // must return it instead of searching on.
    TableFixture none(11);
    none.grid.setdataEntry();
    EXPECT_EQ(none.grid.activeCell(), (Cell{0, 0}));
    EXPECT_EQ(none.grid.TabPressed(false), (Cell{0, 0}));
    EXPECT_EQ(none.grid.ReturnPressed(true), (Cell{0, 0}));
}

TEST(TableGrid, ARefusedTextStaysAndALockedGridDoesNotMove)
{
    TableFixture t;
    t.grid.SetActiveCell(3, 3);
    t.box.setText(QStringLiteral("5"));
    t.owner.refuse = true;
    EXPECT_EQ(t.grid.TabPressed(false), (Cell{3, 3}));
    EXPECT_TRUE(t.owner.stores.empty());
    // The lock is tested with "5" still in the box and the owner willing again, so it must hold
    // back the commit as well as the move.
    t.grid.setInActive(true);
    t.owner.refuse = false;
    EXPECT_EQ(t.grid.TabPressed(false), (Cell{3, 3}));
    EXPECT_TRUE(t.owner.stores.empty());
}

TEST(TableGrid, TypedInputIsStoredByTheColumnsFormat)
{
    FakeMessageService messages;
    // The table grid hands over numbers, so "12 3/8" is stored as 12 + 0.375 = 12.375. An accepted
    // date is passed on as typed, without the padding the form grid gives it.
    const struct {
        std::int16_t col;
        QString typed;
        bool stored;
        rt::Variant expected;
    } cases[] = {
        {2, "", true, rt::Variant::null()},
        {2, "12 3/8", true, rt::Variant(12.375f)},
        {2, "1,234.5", true, rt::Variant(1234.5f)},
        {2, "-7.25", true, rt::Variant(-7.25f)},
        {10, "2/29/2024", true, rt::Variant(QStringLiteral("2/29/2024"))},
        {10, "2/30/2023x", false, {}},
    };
    for (const auto& c : cases) {
        TableFixture t;
        // The cell begins with a figure, so the empty text counts as a change and Null gets
        // stored.
        t.owner.values[{c.col, 1}] = rt::Variant(1.0f);
        t.grid.SetActiveCell(c.col, 1);
        t.box.setText(c.typed);
        t.grid.Accepttext();
        ASSERT_EQ(t.owner.stores.size(), c.stored ? 1u : 0u) << c.typed.toStdString();
        if (!c.stored)
            continue;
        const rt::Variant& value = t.owner.stores[0].value;
        // Null is compared by itself first; the texts are compared only where a value is expected.
        EXPECT_EQ(value.isNull(), c.expected.isNull()) << c.typed.toStdString();
        if (!c.expected.isNull()) {
            EXPECT_EQ(rt::CStr(value), rt::CStr(c.expected)) << c.typed.toStdString();
        }
    }
    // Of all the cases only the malformed date may raise a message.
    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("Invalid Data Format!"));

    TableFixture unchanged;
    unchanged.owner.values[{2, 1}] = rt::Variant(2.5f);
    unchanged.grid.SetActiveCell(2, 1);
    EXPECT_EQ(unchanged.box.text(), QStringLiteral("2.500"));
    unchanged.grid.Accepttext();
    EXPECT_TRUE(unchanged.owner.stores.empty());
}

TEST(TableGrid, ATextThatIsNoNumberIsRefusedAndTheStoredFigureShowsAgain)
{
    for (const char* typed : {"abc", "24.75.5", "-", "1e5", "12.5\t13.25\t1.10", "3/0"}) {
        SCOPED_TRACE(typed);
        FakeMessageService messages;
        TableFixture t;
        t.owner.values[{3, 2}] = rt::Variant(2.5f);
        t.grid.SetActiveCell(3, 2);
        t.box.setText(QString::fromLatin1(typed));
        // The first Enter is refused and puts 2.500 back; the second finds the stored figure
        // unchanged and moves down to row 3 without a store.
        EXPECT_EQ(t.grid.ReturnPressed(false), (Cell{3, 2}));
        EXPECT_EQ(t.box.text(), QStringLiteral("2.500"));
        EXPECT_TRUE(t.owner.stores.empty());
        ASSERT_EQ(messages.calls().size(), 1u);
        EXPECT_EQ(messages.last().text, QStringLiteral("Invalid Data Format!"));
        EXPECT_EQ(messages.last().title, QStringLiteral("Invalid Format"));
        EXPECT_EQ(t.grid.ReturnPressed(false), (Cell{3, 3})) << "the shown figure moves on unchanged";
        EXPECT_TRUE(t.owner.stores.empty());
    }
    TableFixture t;
    t.owner.values[{3, 2}] = rt::Variant(2.5f);
    t.grid.SetActiveCell(3, 2);
    // Both changes are undone: the letter, and the pasted row because of its tab.
    EXPECT_EQ(AfterChanges(t.grid, t.box, {"a", "12\t13"}), QStringLiteral("2.500"));
    t.box.setText(QStringLiteral("  "));
    t.grid.Accepttext();
    ASSERT_EQ(t.owner.stores.size(), 1u);
    EXPECT_TRUE(t.owner.stores[0].value.isNull()) << "a cell emptied to blanks stores Null";
}

TEST(TableGrid, GeometryOfRowsAndTheMouse)
{
    TableFixture t(2, 5);
    // Rows have a pitch of 330, so row 4 starts at 3 * 330 = 990. The gap under a row belongs to
    // that row, which is why y 320 below still finds row 1.
    EXPECT_EQ(t.grid.rowTop(4), 990);
    Cell cell;
    EXPECT_TRUE(t.grid.ConvertXY(1000, 320, cell)); // in the gap below row 1
    EXPECT_EQ(cell, (Cell{2, 1}));
    EXPECT_FALSE(t.grid.ConvertXY(1000, 5 * 330 + 10, cell)); // past the rows
    EXPECT_FALSE(t.grid.ConvertXY(100, 10, cell));            // the label column
    // A status of 10 inside the range is still entered.
    t.grid.SetStatus(3, 1, 5, EntryStatus::DisplayOnly);
    // x 1900 lies in column 3, which starts at 1800, and y 400 in row 2, which runs from 330 to
    // 660.
    t.grid.mousedown(1900, 400);
    t.grid.mouseup(1900, 400);
    t.grid.click();
    EXPECT_EQ(t.grid.activeCell(), (Cell{3, 2}));
    // Released over another cell: nothing.
    t.grid.mousedown(1000, 10);
    // The press was in row 1 and the release is in row 2 of column 2, so the active cell stays.
    t.grid.mouseup(1000, 400);
    t.grid.click();
    EXPECT_EQ(t.grid.activeCell(), (Cell{3, 2}));
}

} // namespace
