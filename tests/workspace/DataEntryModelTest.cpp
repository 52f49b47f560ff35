// The data entry's rules without its window: the Basic checks, the table ranges, the
// change marks, and a study typed in from blank, saved and loaded back.
#include "RegistrySupport.h"

#include "workspace/CompanySheetHost.h"
#include "workspace/DataEntryModel.h"

#include "library/ExchangeLookups.h"
#include "ui/clsDataGrid.h"
#include "ui/clsFFGrid.h"

#include "platform/draw/RecordingCanvas.h"
#include "platform/runtime/Convert.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// An edit box without a window: it keeps its text and ignores focus, colour and placement, so the
// grids can run unseen.
class TextBox : public EntryBox {
public:
    QString text() const override { return m_text; }
    void setText(const QString& text) override { m_text = text; }
    void selectAll() override {}
    void setBackColor(draw::Colour) override {}
    void setVisible(bool) override {}
    void place(double, double, double) override {}
    void setEntryFocus() override {}
    QString m_text;
};

// A list without a window. Index -1 means that nothing is chosen.
class ListBox : public EntryCombo {
public:
    int listIndex() const override { return index; }
    void setListIndex(int i) override { index = i; }
    void setBackColor(draw::Colour) override {}
    void place(double, double, double) override {}
    void setEntryFocus() override {}
    int index = -1;
};

// Takes the company window's place and keeps what applyTo tells it: the dirty flag and the view
// numbers whose pictures are cleared, in the order of the calls.
class RecordingHost : public CompanySheetHost {
public:
    explicit RecordingHost(clsTRS& trs) : m_trs(trs) {}
    int currentViewNumber() const override { return 1; }
    clsTRS& study() override { return m_trs; }
    void setBlnDirty(bool on) override { dirty = on; }
    void drawCurrentView() override {}
    void clearViewImage(int view) override { cleared.push_back(view); }
    void repaintCanvas() override {}
    void VisualAnalysis() override {}
    void editHWKData() override {}
    void editRovaAData() override {}
    bool dirty = false;
    std::vector<int> cleared;

private:
    clsTRS& m_trs;
};

// The Basic fields and both tables on one model, driven as the window drives them.
struct Entry {
    explicit Entry(clsTRS& study) : trs(study), model(study)
    {
        std::vector<std::int32_t> exchanges;
        for (const NamedId& e : ExchangeEntries())
            exchanges.push_back(e.id);
        // The position in this list is what a combo's index refers to, so index 1 stores the id of
        // the second exchange entry.
        model.setExchangeIds(exchanges);
        std::vector<std::int32_t> sources;
        for (const NamedId& s : DataSourceEntries())
            sources.push_back(s.id);
        model.setSourceIds(sources);
        basic.RegisterGrid(model, canvas, static_cast<std::int16_t>(BasicFields().size()), right, left, {});
        for (const BasicField& f : BasicFields()) {
            // Fields 4, 5 and 10 are chosen from a list and get their own combo; the others share
            // the two edit boxes.
            EntryCombo* combo = f.id == 4 ? &exchange : f.id == 5 ? &source : f.id == 10 ? &month : nullptr;
            basic.RegisterFields(f.id, QString::fromLatin1(f.caption), f.status, f.top, f.left, f.width, 315,
                                 QString::fromLatin1(f.format), f.justify, f.combo ? 1 : 0, combo);
        }
        annual.RegisterGrid(DataEntryModel::AnnualGrid, model, canvas, cell, 10, 10, {});
        // Ties each column to its figure in the annual data: column 2 writes key 4 (high), column
        // 3 key 3 (low), column 4 key 1 (EPS) and column 7 key 0 (sales). It must stay in step
        // with the formats below.
        const int keys[] = {13, 4, 3, 1, 5, 6, 0, 8, 9, 7};
        const char* formats[] = {"####",      "##,##0.000", "##,##0.000", "##,##0.00", "#,##0.000",
                                 "##,##0.00", "###,##0.0",  "###,##0.0",  "##0.0",     "##,##0.00"};
        for (std::int16_t col = 1; col <= 10; ++col)
            annual.SetFldDef(col, 800, QString::fromLatin1(formats[col - 1]), static_cast<std::int16_t>(900 * col),
                             rt::Variant(keys[col - 1]), col == 1 ? 0 : 1, col == 1 ? 0 : 10, 1);
        quarterly.RegisterGrid(DataEntryModel::QuarterlyGrid, model, canvas, cell, 3, 5, {});
        quarterly.SetFldDef(1, 1320, QString(), 0, rt::Variant(18), 0, 0, 0);
        // Column 2 writes key 0 (sales) and column 3 key 1 (EPS), the same keys as in the annual
        // table.
        quarterly.SetFldDef(2, 825, QStringLiteral("###,##0.0"), 2280, rt::Variant(0), 1, 5, 1);
        quarterly.SetFldDef(3, 825, QStringLiteral("##,##0.00"), 3150, rt::Variant(1), 1, 5, 1);
    }

    // Clicks the field, types and leaves it; True when the text was accepted.
    bool type(std::int16_t id, const QString& text)
    {
        // Fields are addressed by id here but held by number in the grid, hence the lookup. The
        // click five units inside the corner makes the field the active one, and the text must go
        // in after it, into the box that matches the field's justification.
        const clsFFGrid::GridField& f = basic.field(basic.GetFieldNumFromId(id));
        basic.mousedown(f.left + 5, f.top + 5);
        basic.mouseup(f.left + 5, f.top + 5);
        basic.click();
        (f.justify ? right : left).setText(text);
        return basic.Accepttext();
    }
    // Reads the shared box and not the field itself, so it is meaningful straight after type for
    // the same id. Typing in another field with the same justification replaces the text.
    QString shown(std::int16_t id) { return (basic.field(basic.GetFieldNumFromId(id)).justify ? right : left).text(); }
    void choose(std::int16_t id, ListBox& combo, int index)
    {
        // The focus has to come first, as it tells the grid which field the following Accepttext
        // belongs to.
        basic.GotFocusCombo(id);
        combo.index = index;
        basic.Accepttext();
    }
    // The outcome is not returned; a test for a refused value looks at the message and at the
    // emptied cell.
    void typeCell(clsDataGrid& grid, std::int16_t col, std::int16_t row, const QString& text)
    {
        grid.SetActiveCell(col, row);
        cell.setText(text);
        grid.Accepttext();
    }

    // The study, model, canvas and boxes are declared ahead of the three grids that were given
    // them, so they are built before the grids and destroyed after them.
    clsTRS& trs;
    DataEntryModel model;
    draw::RecordingCanvas canvas{QSize(600, 400)};
    TextBox right, left, cell;
    ListBox exchange, source, month;
    clsFFGrid basic;
    clsDataGrid annual;
    clsDataGrid quarterly;
};

using DataEntry = Registry;

TEST_F(DataEntry, BasicFieldsAreCheckedAndRewrittenAsTyped)
{
    clsTRS trs;
    trs.setTRSDataLoadSource(clsTRS::New);
    Entry e(trs);
    const struct {
        std::int16_t id;
        QString typed;
        bool accepted;
        // Empty means that the box is not compared.
        QString shown;
        // Empty means that no message may appear.
        QString message;
    } cases[] = {
        {2, "abcdefgh", true, "ABCDEF", ""},
        {2, "12345", false, "12345", "Company ticker must contain valid characters"},
        {1, "O'Brien \"Bros\"", false, "", "Company name may contain either single OR double quotes but not both."},
        {12, "12 3/8", true, "12.375", ""},
        {12, "1,234.5", true, "1,234.500", ""},
        {12, "100001", false, "", "Data must be in range: 0 - 99,999.999"},
        {19, "120", true, "120.0", ""},
        {22, "45%", true, "54,000.0", ""},
        {22, "45% 1", false, "", "Percent sign must appear at the end of the number to use percentage entry option"},
        {21, "12.5%", true, "12.5", ""},
        {16, "", true, "", ""},
    };
    // The rows build on each other. Field 19 sets 120 shares, and 45% in field 22 then becomes
    // 0.45 x 120 x 1000 = 54,000. Field 21 is itself a percentage, so there the sign is just
    // dropped. A fraction is added to the whole number before it: 12 3/8 gives 12.375.
    for (const auto& c : cases) {
        const std::size_t before = messages.calls().size();
        EXPECT_EQ(e.type(c.id, c.typed), c.accepted) << c.id << " " << c.typed.toStdString();
        if (!c.shown.isEmpty()) {
            EXPECT_EQ(e.shown(c.id), c.shown) << c.typed.toStdString();
        }
        if (c.message.isEmpty()) {
            EXPECT_EQ(messages.calls().size(), before) << c.typed.toStdString();
        } else {
            ASSERT_EQ(messages.calls().size(), before + 1) << c.typed.toStdString();
            EXPECT_EQ(messages.last().text, c.message);
            EXPECT_EQ(messages.last().title, QStringLiteral("Invalid Data"));
        }
        // Leaves the field with its last accepted value, so the next row does not start on refused
        // text. The checks at the end rely on it: the ticker is still ABCDEF after 12345 was
        // refused, and the price 1,234.5 after 100001.
        if (!c.accepted)
            e.basic.RestoreOriginalValue();
    }
    EXPECT_EQ(trs.ticker, QStringLiteral("ABCDEF"));
    EXPECT_FLOAT_EQ(trs.CurrentPrice, 1234.5F);
    EXPECT_DOUBLE_EQ(trs.InstOwner, 54000);
    // Field 16 was left empty, which is accepted and reads as 0.
    EXPECT_FLOAT_EQ(trs.TotalDebt, 0);
}

TEST_F(DataEntry, EditsMarkTheirViewsAndOkTellsTheCompanyWindow)
{
    clsTRS trs;
    trs.setTRSDataLoadSource(clsTRS::New);
    {
        // Each block makes a new Entry on the same study. The change marks belong to the model and
        // start clean, while figures typed earlier stay in the study.
        Entry e(trs);
        e.typeCell(e.annual, 7, 10, QStringLiteral("500"));
        RecordingHost host(trs);
        e.model.applyTo(host);
        EXPECT_TRUE(host.dirty);
        // Annual sales touch both sides of the two worksheets and Rova-B, but neither Rova-A nor
        // its graph.
        EXPECT_EQ(host.cleared, (std::vector<int>{1, 2, 3, 4, 7}));
    }
    {
        Entry e(trs);
        e.typeCell(e.quarterly, 3, 5, QStringLiteral("0.5"));
        RecordingHost host(trs);
        e.model.applyTo(host);
        // The Rova-A graph draws the quarters as well.
        EXPECT_EQ(host.cleared, (std::vector<int>{1, 3, 4, 5, 6}));
        EXPECT_TRUE(e.model.holdwickChanged());
        EXPECT_TRUE(e.model.rovaAChanged());
    }
    {
        // The annual range refuses and empties the cell.
        Entry e(trs);
        e.typeCell(e.annual, 9, 10, QStringLiteral("150"));
        EXPECT_EQ(messages.last().text, QStringLiteral("Data must be in range: -99.9 - 99.9"));
        EXPECT_EQ(e.cell.text(), QString());
        // A refused value leaves no change mark, so closing the entry has nothing to pass on.
        EXPECT_FALSE(e.model.dirty());
    }
}

TEST_F(DataEntry, ALaterFiscalYearNamesTheYearsThatAreLost)
{
    clsTRS trs;
    trs.setTRSDataLoadSource(clsTRS::New);
    DataEntryModel model(trs);
    // The study covers ten years. With 2004 as the last year it holds 1995 to 2004; moving to 2006
    // leaves 1997 to 2006, so everything before 1997, that is lfy - 7, goes. Moving back to 2003
    // drops 2004 itself.
    const std::int16_t lfy = trs.LastFiscalYearofData();
    EXPECT_TRUE(model.fiscalYearQuestion(static_cast<std::int16_t>(lfy + 2))
                    .contains(QStringLiteral("DATA PRIOR TO %1 WILL BE LOST!").arg(lfy - 7)));
    EXPECT_TRUE(model.fiscalYearQuestion(static_cast<std::int16_t>(lfy - 1))
                    .contains(QStringLiteral("DATA FOR %1 WILL BE LOST!").arg(lfy)));
}

// An empty study has nothing to lose: stepping its last year back needs no warning, but a
// single figure anywhere in the ten years does.
TEST_F(DataEntry, OnlyAStudyWithFiguresIsWarnedBeforeItsYearsMove)
{
    clsTRS trs;
    trs.setTRSDataLoadSource(clsTRS::New);
    DataEntryModel model(trs);
    // Fourteen steps go further back than the ten years held, so none of the starting years is
    // left. The question is asked before each step to show that moving an empty study does not
    // make it count as filled.
    for (int step = 0; step < 14; ++step) {
        EXPECT_FALSE(model.fiscalYearChangeNeedsQuestion());
        model.changeLastFiscalYear(static_cast<std::int16_t>(trs.LastFiscalYearofData() - 1));
    }
    trs.AnnualData.SetData(AnnualIndex::Dividend, rt::Variant(std::int16_t{3}), rt::Variant(0.5f));
    EXPECT_TRUE(model.fiscalYearChangeNeedsQuestion());
}

// Moving the study's years or quarters changes every page, the Rova pages and the
// graph included: none of the seven cached pictures may stay.
TEST_F(DataEntry, MovingTheYearsOrQuartersClearsEveryCachedPage)
{
    const std::vector<int> everyView{1, 2, 3, 4, 5, 6, 7};
    // Runs one change on a new blank study and returns the views that applyTo clears, so the three
    // changes cannot influence each other.
    const auto clearedAfter = [](const std::function<void(DataEntryModel&)>& change) {
        clsTRS trs;
        trs.setTRSDataLoadSource(clsTRS::New);
        DataEntryModel model(trs);
        model.SetFFGData(10, rt::Variant(std::int16_t{5})); // June, so that the naming is offered
        change(model);
        // The host needs a study to refer to; the changes themselves are made in trs through the
        // model.
        clsTRS other;
        RecordingHost host(other);
        model.applyTo(host);
        return host.cleared;
    };
    EXPECT_EQ(clearedAfter([](DataEntryModel& m) {
                  m.changeLastFiscalYear(static_cast<std::int16_t>(m.study().LastFiscalYearofData() - 1));
              }),
              everyView)
        << "last full fiscal year";
    EXPECT_EQ(clearedAfter([](DataEntryModel& m) { m.changeLastQuarter(m.quarterChoices().at(4).itemData); }),
              everyView)
        << "last quarter of data";
    // The choice is 0 or 1, so 1 minus the selected one is a real change whichever is set.
    // Choosing the same one again would count as no change.
    EXPECT_EQ(clearedAfter([](DataEntryModel& m) { m.chooseFiscalNaming(1 - m.fiscalNaming().selected); }),
              everyView)
        << "fiscal-year naming";
}

TEST_F(DataEntry, TheFiscalYearIsNamedOnlyWhenItDoesNotEndInDecember)
{
    clsTRS trs;
    trs.setTRSDataLoadSource(clsTRS::New);
    DataEntryModel model(trs);
    // The month is a list index counted from 0, so 11 is December and 5 is June; a saved study
    // holds June as month 6.
    model.SetFFGData(10, rt::Variant(std::int16_t{11})); // December
    EXPECT_FALSE(model.fiscalNaming().shown);
    model.SetFFGData(10, rt::Variant(std::int16_t{5})); // June
    const DataEntryModel::FiscalNaming naming = model.fiscalNaming();
    ASSERT_TRUE(naming.shown);
    // Dividing by 10 drops the last digit of itemData and leaves the year; the caption names the
    // year before it.
    const int year = model.quarterChoices().at(5).itemData / 10 - 1;
    EXPECT_EQ(naming.caption, QStringLiteral("Fiscal Year %1 Ends:").arg(year));
    // The two choices are one year apart: the named fiscal year ends either in the June of the
    // same year or in the June after.
    EXPECT_EQ(naming.choice0, QStringLiteral("June %1").arg(year));
    EXPECT_EQ(naming.choice1, QStringLiteral("June %1").arg(year + 1));
    const int other = 1 - naming.selected;
    EXPECT_TRUE(model.chooseFiscalNaming(other));
    EXPECT_EQ(model.fiscalNaming().selected, other);
    EXPECT_FALSE(model.chooseFiscalNaming(other)) << "no change the second time";
    EXPECT_TRUE(model.viewChanged(2));
}

TEST_F(DataEntry, AStudyTypedFromBlankIsSavedAndLoadedBackEqual)
{
    auto trs = std::make_shared<clsTRS>();
    trs->setTRSDataLoadSource(clsTRS::New);
    Entry e(*trs);
    ASSERT_TRUE(e.type(1, QStringLiteral("Quillfeather Paper Co")));
    ASSERT_TRUE(e.type(2, QStringLiteral("qfpc")));
    ASSERT_TRUE(e.type(3, QStringLiteral("Paper")));
    // The choice below takes index 1, so the library must offer at least two exchanges.
    ASSERT_GE(ExchangeEntries().size(), 2u);
    e.choose(4, e.exchange, 1);
    e.choose(10, e.month, 5); // June
    ASSERT_TRUE(e.type(12, QStringLiteral("24 1/2")));
    ASSERT_TRUE(e.type(19, QStringLiteral("1,250.5")));
    ASSERT_TRUE(e.type(20, QStringLiteral("0.48")));
    ASSERT_TRUE(e.type(16, QStringLiteral("310")));
    for (std::int16_t row = 1; row <= 10; ++row) {
        e.typeCell(e.annual, 2, row, QString::number(20 + row));        // high
        e.typeCell(e.annual, 3, row, QString::number(10 + row));        // low
        e.typeCell(e.annual, 4, row, QStringLiteral("%1.25").arg(row)); // EPS
        // Typed with a group separator to show that it is read as part of the number: row 1 gives
        // 1,000.5, row 3 gives 1,200.5 and row 10 gives 1,900.5.
        e.typeCell(e.annual, 7, row, QStringLiteral("1,") + QString::number(row - 1) + QStringLiteral("00.5")); // sales, grouped
    }
    e.typeCell(e.quarterly, 2, 5, QStringLiteral("410.5"));
    e.typeCell(e.quarterly, 3, 5, QStringLiteral("0.75"));
    // The calculated figures are worked out after the last entry and before saving, so they match
    // what was typed.
    trs->CalcDataOnTRS();
    ASSERT_TRUE(trs->WriteNewCompanyToDB());
    ASSERT_GT(trs->companyID, 0);

    // A second study read by id can hold just what was stored, so nothing left in the typed one
    // can hide a loss.
    clsTRS loaded;
    ASSERT_TRUE(loaded.DBtoTRS(trs->companyID));
    EXPECT_EQ(loaded.Name, QStringLiteral("Quillfeather Paper Co"));
    EXPECT_EQ(loaded.ticker, QStringLiteral("QFPC"));
    EXPECT_EQ(loaded.Industry, QStringLiteral("Paper"));
    EXPECT_EQ(loaded.ExchangeID, ExchangeEntries().at(1).id);
    EXPECT_EQ(loaded.FiscalYearEndMonth, 6);
    EXPECT_FLOAT_EQ(loaded.CurrentPrice, 24.5F);
    EXPECT_FLOAT_EQ(loaded.CommonIssued, 1250.5F);
    EXPECT_FLOAT_EQ(loaded.CurrentDiv, 0.48F);
    EXPECT_FLOAT_EQ(loaded.TotalDebt, 310);
    EXPECT_EQ(loaded.LastFiscalYearofData(), trs->LastFiscalYearofData());
    for (std::int16_t row = 1; row <= 10; ++row)
        for (int key : {0, 1, 3, 4})
            EXPECT_EQ(rt::CStr(loaded.AnnualData.getData(key, rt::Variant(row))),
                      rt::CStr(trs->AnnualData.getData(key, rt::Variant(row))))
                << "key " << key << " row " << row;
    // The loop compares two studies with each other, so a figure lost while typing would be
    // missing from both and still match. This checks one sales value against what was typed in row
    // 3.
    EXPECT_EQ(rt::CDbl(loaded.AnnualData.getData(0, rt::Variant(std::int16_t{3}))), 1200.5);
    // Row 5 of the quarterly table is quarter 8 of the study.
    EXPECT_EQ(rt::CStr(loaded.GetQtrData(0, 8)), QStringLiteral("410.5"));
    EXPECT_EQ(rt::CStr(loaded.GetQtrData(1, 8)), QStringLiteral("0.75"));
}

} // namespace
