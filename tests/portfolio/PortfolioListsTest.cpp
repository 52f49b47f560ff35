// Portfolio lists, the chooser, ticker lists and the queries over holdings.

#include "PortfolioFixture.h"

#include "LibraryFaults.h"

#include "platform/runtime/Convert.h"

#include <QStringList>

namespace {

// Checks what the portfolio manager reads out of the library: the entry list for choosers, the
// chooser's answer, ticker lists, the summed report and the holding rows. List cases run from a
// table of flags, and this helper reduces entries to their names for comparison. The chooser tests
// put a callback in place of the dialog; it reads the bag it is passed, may create a portfolio
// through the supplied function, and writes its answer back into the same bag. The report tests
// build companies with chosen figures so that the sums can be worked out by hand.
QStringList texts(const std::vector<PortfolioService::PortfolioEntry>& entries)
{
    QStringList shown;
    for (const PortfolioService::PortfolioEntry& entry : entries)
        shown << entry.name;
    return shown;
}

// The flags add up: 1 puts in the library entry, 2 Open Stocks and 4 the create entry. The
// returned number is the index of Open Stocks, which comes last, or 0 when it is not listed. With
// flags 7 and two portfolios the list has five entries, and 4 is returned.
struct ListCase {
    std::int16_t flags;
    bool withPortfolios;
    QStringList entries;
    std::int16_t returned;
};

class PortLists : public PortfolioFixture, public ::testing::WithParamInterface<ListCase> {};

// Special entries are recognised by their fixed ids, and the other entries must lead back to their
// own name through GetPortfolioName().
TEST_P(PortLists, SpecialEntriesAroundThePortfoliosInNameOrder)
{
    const ListCase& c = GetParam();
    // Added in reverse of the expected order, so a list in order of creation would fail.
    if (c.withPortfolios) {
        AddPortfolio(library(), QStringLiteral("income"));
        AddPortfolio(library(), QStringLiteral("Growth"));
    }
    // The list starts with a stale entry to show that PortList() replaces the contents instead of
    // appending.
    std::vector<PortfolioService::PortfolioEntry> list{{99, QStringLiteral("left over")}};
    EXPECT_EQ(manager.PortList(list, c.flags), c.returned);
    EXPECT_EQ(texts(list), c.entries);
    for (const PortfolioService::PortfolioEntry& entry : list) {
        if (entry.name == QStringLiteral("*Stock Library*")) {
            EXPECT_EQ(entry.id, -1);
        } else if (entry.name == QStringLiteral("*Create New Portfolio*")) {
            EXPECT_EQ(entry.id, -2);
        } else if (entry.name == QStringLiteral("Open Stocks")) {
            EXPECT_EQ(entry.id, 0);
        } else {
            EXPECT_EQ(manager.GetPortfolioName(entry.id), entry.name);
        }
    }
}

const QString Library = QStringLiteral("*Stock Library*");
const QString CreateNew = QStringLiteral("*Create New Portfolio*");
const QString OpenStocks = QStringLiteral("Open Stocks");
const QString Growth = QStringLiteral("Growth");
// Lower case as stored, since names must come back unchanged.
const QString Income = QStringLiteral("income");

// Flags 0 to 7 in the combinations used, first with an empty library and then with both
// portfolios. The create entry stays ahead of the portfolios and Open Stocks behind them.
INSTANTIATE_TEST_SUITE_P(Portfolios, PortLists,
                         ::testing::Values(ListCase{0, false, {}, 0}, ListCase{1, false, {Library}, 0},
                                           ListCase{3, false, {Library, OpenStocks}, 1},
                                           ListCase{5, false, {Library, CreateNew}, 0},
                                           ListCase{7, false, {Library, CreateNew, OpenStocks}, 2},
                                           ListCase{0, true, {Growth, Income}, 0},
                                           ListCase{1, true, {Library, Growth, Income}, 0},
                                           ListCase{3, true, {Library, Growth, Income, OpenStocks}, 3},
                                           ListCase{5, true, {Library, CreateNew, Growth, Income}, 0},
                                           ListCase{7, true, {Library, CreateNew, Growth, Income, OpenStocks}, 4}));

TEST_F(PortfolioFixture, TheChooserAnswersTheChosenIdOrNothing)
{
    const std::int32_t growth = AddPortfolio(library(), QStringLiteral("Growth"));
    // Cancel, the library entry, then a portfolio created from the chooser.
    EXPECT_EQ(manager.selectPortfolio(5, QStringLiteral("Select the portfolio:")), 0);
    // Flags 5 are 1 + 4, hence the library and create entries but no Open Stocks.
    EXPECT_EQ(texts(dialogs.chooserEntries), (QStringList{Library, CreateNew, Growth}));

    dialogs.selectPort = [](clsCollector& pass, const auto&) {
        EXPECT_EQ(pass.item(QStringLiteral("Caption")).toString(), QStringLiteral("Select Portfolio to Open:"));
        EXPECT_EQ(pass.item(QStringLiteral("Title")).toString(), QStringLiteral("ROVA Portfolio Selection"));
        EXPECT_EQ(pass.item(QStringLiteral("HelpTopic")).toLong(), 5000);
        // Options carries the flags given to selectPortfolio().
        EXPECT_EQ(pass.item(QStringLiteral("Options")).toInteger(), 1);
        // Key case differs between this callback and the next on purpose of coverage: the bag
        // treats "Result" and "result" as one key.
        pass.item(QStringLiteral("Result"), true);
        pass.item(QStringLiteral("PortName"), QStringLiteral("*Stock Library*"));
        pass.item(QStringLiteral("PortId"), -1);
    };
    // The library's id of -1 is passed on as it is, which keeps it distinct from the 0 of a
    // cancelled chooser.
    EXPECT_EQ(manager.selectPortfolio(1, QStringLiteral("Select Portfolio to Open:"),
                                      QStringLiteral("ROVA Portfolio Selection"), 5000),
              -1);

    // Answers the new-portfolio dialog that createNew opens from within the chooser callback.
    dialogs.addPortfolio.push_back(EnterPortfolio(QStringLiteral("Value")));
    dialogs.selectPort = [](clsCollector& pass, const std::function<bool(QString&, std::int32_t&)>& createNew) {
        // No title was passed this time, so the key is left out of the bag rather than set to an
        // empty text.
        EXPECT_TRUE(pass.keyIsMissing(QStringLiteral("Title")));
        QString name;
        std::int32_t id = 0;
        // A failed ASSERT leaves only this callback; the checks after selectPortfolio() would
        // still run.
        ASSERT_TRUE(createNew(name, id));
        EXPECT_EQ(name, QStringLiteral("Value"));
        pass.item(QStringLiteral("result"), true);
        pass.item(QStringLiteral("portName"), name);
        pass.item(QStringLiteral("PortID"), id);
    };
    const std::int32_t created = manager.selectPortfolio(5, QStringLiteral("Select the portfolio:"));
    // The new portfolio gets a higher id than the existing one, so the answer cannot be Growth.
    EXPECT_GT(created, growth);
    EXPECT_EQ(manager.GetPortfolioName(created), QStringLiteral("Value"));
}

// A failed write must not escape as an exception: createNew returns false, the user gets one
// message, and control comes back to the chooser callback.
TEST_F(PortfolioFixture, ARefusedNewPortfolioIsToldAndTheChooserStaysOpen)
{
    RefuseWritesTo(library(), QStringLiteral("Portfolios"));
    dialogs.addPortfolio.push_back(EnterPortfolio(QStringLiteral("Value")));
    // Starts as true so that the later check proves createNew was called and returned false.
    bool created = true;
    dialogs.selectPort = [&created](clsCollector& pass, const std::function<bool(QString&, std::int32_t&)>& createNew) {
        QString name;
        std::int32_t id = 0;
        created = createNew(name, id);
        // The callback still runs after the failure and ends the chooser itself, as a cancel.
        pass.item(QStringLiteral("result"), false);
    };
    EXPECT_EQ(manager.selectPortfolio(5, QStringLiteral("Select the portfolio:")), 0);
    EXPECT_FALSE(created);
    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("injected failure"))) << messages.last().text.toStdString();
    EXPECT_TRUE(recorder.events.empty());
}

// Without the second argument ABC2 is listed as ABC; with true it keeps its digit. Tickers are
// joined by a plus sign.
TEST_F(PortfolioFixture, TickerListsInTickerOrderWithOrWithoutTrailingDigits)
{
    CompanyFixture abc = TenYearCompany();
    abc.name = QStringLiteral("Abacus Two");
    abc.ticker = QStringLiteral("ABC2");
    CompanyFixture xyz = TenYearCompany();
    xyz.name = QStringLiteral("Xylo");
    xyz.ticker = QStringLiteral("XYZ");
    const std::int32_t growth = AddPortfolio(library(), QStringLiteral("Growth"));
    const std::int32_t empty = AddPortfolio(library(), QStringLiteral("Empty"));
    // XYZ is stored before ABC2, so the expected order can come only from sorting by ticker.
    AddHolding(library(), growth, AddCompany(library(), xyz), 5);
    AddHolding(library(), growth, AddCompany(library(), abc), 5);
    EXPECT_EQ(manager.GetPortfolioTickerList(growth), QStringLiteral("ABC+XYZ"));
    EXPECT_EQ(manager.GetPortfolioTickerList(growth, true), QStringLiteral("ABC2+XYZ"));
    // A portfolio without holdings gives an empty string, with no stray separator.
    EXPECT_EQ(manager.GetPortfolioTickerList(empty), QString());
}

class Report : public PortfolioFixture {
protected:
    // Overrides only the columns the report tests depend on. The ticker is the first three letters
    // in capitals, Alder becoming ALD, so names need distinct beginnings. The complete flag is
    // stored in SyncOutlierFlag, which decides whether the evaluated query returns the company.
    std::int32_t company(const char* name, double price, double risk, double totalReturn, bool complete)
    {
        CompanyFixture c = TenYearCompany();
        c.name = QString::fromLatin1(name);
        c.ticker = QString::fromLatin1(name).left(3).toUpper();
        c.columns = {{QStringLiteral("CurrentPrice"), rt::Variant(price)},
                     {QStringLiteral("RiskIndex"), rt::Variant(risk)},
                     {QStringLiteral("TotalReturn"), rt::Variant(totalReturn)},
                     {QStringLiteral("SyncOutlierFlag"), rt::Variant(complete)}};
        return AddCompany(library(), c);
    }
};

// Each holding's value is shares times price, and the portfolio's figures are summed from those
// values. Beech is held in two portfolios and must count separately in each.
TEST_F(Report, SumsPerPortfolioWithHoldingsOnly)
{
    const std::int32_t growth = AddPortfolio(library(), QStringLiteral("Growth"));
    const std::int32_t empty = AddPortfolio(library(), QStringLiteral("Empty"));
    const std::int32_t income = AddPortfolio(library(), QStringLiteral("Income"));
    const std::int32_t alder = company("Alder", 20, 0.5, 12, true);
    const std::int32_t beech = company("Beech", 10, 0.25, 8, true);
    const std::int32_t cedar = company("Cedar", 50, 0.75, 20, false);
    AddHolding(library(), growth, alder, 100); // value 2000
    AddHolding(library(), growth, beech, 40);  // value 400
    AddHolding(library(), growth, cedar, 2);   // value 100
    AddHolding(library(), income, beech, 10);  // value 100

    const std::vector<PortfolioService::PortfolioReportRow> report = manager.getPortfolioReport();
    // Three portfolios exist but only two rows come back, as Empty holds nothing.
    ASSERT_EQ(report.size(), 2u);
    EXPECT_EQ(report[0].portfolioID, growth);
    EXPECT_EQ(report[0].name, QStringLiteral("Growth"));
    EXPECT_DOUBLE_EQ(report[0].holdingsValue.toDouble(), 2500);
    // Risk and return are sums weighted by value, not averages: 1000 + 100 + 75 = 1175 here, and
    // 24000 + 3200 + 2000 = 29200 for the return. Cedar counts although its study is not complete.
    EXPECT_DOUBLE_EQ(report[0].risk.toDouble(), 2000 * 0.5 + 400 * 0.25 + 100 * 0.75);
    EXPECT_DOUBLE_EQ(report[0].totreturn.toDouble(), 2000 * 12 + 400 * 8 + 100 * 20);
    EXPECT_EQ(report[1].portfolioID, income);
    EXPECT_DOUBLE_EQ(report[1].holdingsValue.toDouble(), 100);
    for (const auto& row : report)
        EXPECT_NE(row.portfolioID, empty);

    // The holding rows: every company column with the holding's, all or only complete studies.
    db::Snapshot all = manager.getCompanyRecordSetForPortfolio(growth);
    EXPECT_EQ(all.recordCount(), 3);
    // With true, Cedar drops out because it was built with complete set to false, leaving Alder
    // and Beech.
    db::Snapshot evaluated = manager.getCompanyRecordSetForPortfolio(growth, true);
    ASSERT_EQ(evaluated.recordCount(), 2);
    std::vector<std::pair<QString, float>> rows;
    for (; !evaluated.eof(); evaluated.moveNext()) {
        EXPECT_EQ(evaluated.field(QStringLiteral("PortfolioID")).toLong(), growth);
        EXPECT_EQ(evaluated.field(QStringLiteral("HoldingId")).toLong(),
                  holdingOf(growth, evaluated.field(QStringLiteral("CompanyId")).toLong()));
        // The holdings were added without resolutions, so the column is present but null.
        EXPECT_TRUE(evaluated.field(QStringLiteral("offenseresolution")).isNull());
        rows.emplace_back(evaluated.field(QStringLiteral("Name")).toString(),
                          evaluated.field(QStringLiteral("Shares")).toSingle());
    }
    // Sorted by name because the query's own row order is not part of what is checked.
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::pair<QString, float>>{{QStringLiteral("Alder"), 100.0f},
                                                            {QStringLiteral("Beech"), 40.0f}}));
}

} // namespace
