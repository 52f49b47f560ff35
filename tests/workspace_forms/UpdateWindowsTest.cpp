// The windows of the bulk data update: "Update Data" with the companies whose data are
// due, and "Select Companies to Update" with its full or changes-only run.

#include "CompanyWindowSupport.h"
#include "FakeMessageService.h"
#include "FakeWorkspaceService.h"

#include "WidgetReview.h"

#include "workspace/CompanyDialogs.h"
#include "workspace/forms/frmUpdate.h"
#include "workspace/forms/frmUpdateData.h"

#include "frame/clsCollector.h"
#include "ui/clsCtrlBitmaps.h"
#include "ui/forms/ButtonPicture.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/grid/FlexGrid.h"
#include "platform/runtime/Convert.h"

#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QPushButton>

namespace {

using V = rt::Variant;

// Four companies (the fixture's AGI and three more) whose data are due, the subscription
// holding each a quarter later with the 2004 sales changed.
class UpdateWindows : public CompanyWindowTest {
protected:
    // The order matters: the companies must be in the database before serve loads each of them,
    // and the pictures must be registered before a test builds a window.
    UpdateWindows()
    {
        PutIniSetting(QStringLiteral("Setup"), QStringLiteral("SubscriptionType"), QStringLiteral("2"));
        // December years named after their end, as the study files have them.
        built.database->execute(QStringLiteral("UPDATE Company SET FiscalYearStartsInFiscalYear = -1"));
        // Added out of name order on purpose of comparison: companyIds holds AGI, DDD, BBB, CCC at
        // 0 to 3, so a list sorted by name can be told from one in order of entry.
        for (const char* ticker : {"DDD", "BBB", "CCC"}) {
            CompanyFixture company = TenYearCompany();
            company.ticker = QLatin1String(ticker);
            company.name = QStringLiteral("Company ") + company.ticker;
            company.columns.emplace_back(QStringLiteral("FiscalYearStartsInFiscalYear"), V(true));
            built.companyIds.push_back(AddCompany(*built.database, company));
        }
        for (const std::int32_t id : built.companyIds)
            serve(id);
        setCtrlBitmaps(&bitmaps);
    }
    // The registered pointer refers to a member of this fixture, so it is withdrawn before that
    // member is destroyed.
    ~UpdateWindows() override { setCtrlBitmaps(nullptr); }

    // Loads the stored company, changes only the copy in memory and files its text under the
    // ticker. The database keeps the old figures. A failed ASSERT leaves just this call, not the
    // test.
    void serve(std::int32_t id)
    {
        clsTRS fresh(built.database.get());
        ASSERT_TRUE(fresh.DBtoTRS(id));
        // A recognisable figure: reading the 2004 sales later tells whether the stored value was
        // overwritten.
        fresh.AnnualData.SetData(AnnualIndex::Sales, V(std::int16_t{10}), V(9876.0));
        fresh.setLastQuarterDate(fresh.GetDateFromYearAndQuarter(2005, 1));
        subscription.texts.insert(fresh.ticker, fresh.TRSToString());
    }

    // Gives the first field of the first row as a double. The id is the single bound value, so the
    // SQL needs exactly one placeholder.
    double number(const QString& sql, std::int32_t id)
    {
        return rt::CDbl(built.database->openQuery(sql, {V(id)}).field(0));
    }
    double sales2004(std::int32_t id)
    {
        return number(QStringLiteral("SELECT Sales FROM Annual WHERE CompanyID = ? AND Year = 2004"), id);
    }
    // The quarter shows whether an update reached a company: 4 is the stored state, 1 the served
    // one.
    double lastQuarter(std::int32_t id)
    {
        return number(QStringLiteral("SELECT LastQuarterQtr FROM Company WHERE CompanyId = ?"), id);
    }

    FakeMessageService messages;
    FakeWorkspaceService subscription;
    clsCtrlBitmaps bitmaps;
};

TEST_F(UpdateWindows, UpdateDataListsTheDueCompaniesAndUpdatesOneOrAll)
{
    clsCollector params;
    // The date passed in stands for today. On June 15, 2005 the quarter ended 3/31/2005 is past,
    // so all four companies count as due whenever the test runs.
    frmUpdateData dueList(params, built.database.get(), rt::DateSerial(2005, 6, 15));
    dueList.show();
    QApplication::processEvents();
    EXPECT_EQ(dueList.windowTitle(), QStringLiteral("Update Data"));
    ASSERT_EQ(dueList.grid().Rows(), 4);
    EXPECT_EQ(dueList.grid().TextMatrix(0, 1), QStringLiteral("AGI"));
    EXPECT_EQ(dueList.grid().TextMatrix(0, 3), QStringLiteral("Q1"));
    EXPECT_EQ(dueList.grid().TextMatrix(0, 4), QStringLiteral("3/31/2005"));
    EXPECT_TRUE(dueList.grid().CellBackColor(0, 1).has_value());
    EXPECT_FALSE(dueList.grid().CellBackColor(1, 1).has_value());
    EXPECT_TRUE(dueList.updateSelectedButton().isEnabled());
    EXPECT_FALSE(rt::CBool(params.item(QStringLiteral("result"))));
    SaveWidgetForReview(dueList, QStringLiteral("frmUpdateData"));

    // One of four alone: the company is answered, "result" stays False.
    dueList.grid().setRow(2);
    // Row 2 is BBB, companyIds[2]: this list follows the order of entry, where name order would
    // have put CCC there. DDD, at index 1, must keep its quarter 4.
    dueList.updateSelectedClick();
    EXPECT_EQ(rt::CLng(params.item(QStringLiteral("companyID"))), built.companyIds[2]);
    EXPECT_FALSE(rt::CBool(params.item(QStringLiteral("result"))));
    EXPECT_EQ(lastQuarter(built.companyIds[2]), 1);
    EXPECT_EQ(lastQuarter(built.companyIds[1]), 4);

    clsCollector all;
    // A second window on the same database works out the due list anew: four less the one just
    // updated leaves three.
    frmUpdateData again(all, built.database.get(), rt::DateSerial(2005, 6, 15));
    ASSERT_EQ(again.grid().Rows(), 3) << "the updated company is no longer due";
    again.updateAllClick();
    EXPECT_TRUE(rt::CBool(all.item(QStringLiteral("result"))));
    for (const std::int32_t id : built.companyIds)
        EXPECT_EQ(lastQuarter(id), 1);

    clsCollector none;
    frmUpdateData empty(none, built.database.get(), rt::DateSerial(2005, 6, 15));
    EXPECT_EQ(empty.grid().Rows(), 0);
    EXPECT_FALSE(empty.updateSelectedButton().isEnabled());
    // With nothing due, Update All still answers True, so True alone does not mean that a company
    // was updated.
    empty.updateAllClick();
    EXPECT_TRUE(rt::CBool(none.item(QStringLiteral("result"))));
}

TEST_F(UpdateWindows, SelectedCompaniesAreUpdatedInNameOrderWithChangesOnly)
{
    frmUpdate selection;
    selection.show();
    QApplication::processEvents();
    EXPECT_EQ(selection.windowTitle(), QStringLiteral("Select Companies to Update"));
    EXPECT_EQ(selection.portfolioList().currentText(), QStringLiteral("*Stock Library*"));
    EXPECT_EQ(selection.chosen(), frmUpdate::FullUpdate);
    EXPECT_FALSE(selection.buttonPanel().okEnabled());

    // Choosing all twice must not add duplicates: one heading row and four companies make 5 rows.
    selection.buttonClicked(QStringLiteral("SelectAll"));
    selection.buttonClicked(QStringLiteral("SelectAll"));
    EXPECT_EQ(selection.selected().Rows(), 5) << "the heading and each company once";
    // Row and RowSel are the two ends of the marked range; setting both to 1 marks a single row.
    // Row 0 is the heading, so this is the first company, and BBB moves up into its place.
    selection.selected().setRow(1);
    selection.selected().setRowSel(1);
    selection.buttonClicked(QStringLiteral("RemoveSome"));
    EXPECT_EQ(selection.selected().TextMatrix(1, 2), QStringLiteral("BBB")) << "Ashgrove Instruments removed";
    // Emitting the signal runs the connected slots at once, without a simulated mouse click.
    Q_EMIT selection.choicePicture(frmUpdate::ChangesOnly).clicked();
    EXPECT_EQ(selection.chosen(), frmUpdate::ChangesOnly);
    EXPECT_TRUE(selection.buttonPanel().okEnabled());
    SaveWidgetForReview(selection, QStringLiteral("frmUpdate"));

    // Read before the run. The removed company's figure is the yardstick for the others, which
    // were built with the same sales.
    const double storedSales = sales2004(built.companyIds[0]);
    selection.okClick();
    EXPECT_EQ(subscription.asked, (QStringList{QStringLiteral("BBB"), QStringLiteral("CCC"), QStringLiteral("DDD")}));
    // Starts at 1 because company 0 was taken off the selection. A changes-only run adds the new
    // quarter but leaves the served 9876 aside.
    for (std::size_t i = 1; i < built.companyIds.size(); ++i) {
        EXPECT_EQ(lastQuarter(built.companyIds[i]), 1) << "the new quarter is added";
        EXPECT_DOUBLE_EQ(sales2004(built.companyIds[i]), storedSales) << "the stored year stays";
    }
    EXPECT_EQ(lastQuarter(built.companyIds[0]), 4);
}

} // namespace
