// The data update of a stored company from a newer study file: the split and
// discrepancy checks with the user's answers, what the update keeps and replaces, and
// a failed write that leaves the company as it was.

#include "FakeExchangeService.h"
#include "FakeStudyWindows.h"
#include "FakeWorkspaceService.h"
#include "SavingTestSupport.h"

#include "frame/Settings.h"
#include "frame/clsCollector.h"

#include <QDir>

#include <functional>

namespace {

using V = rt::Variant;

// The tests compare these texts whole, so the "2.00" in them holds only for data served with a
// split factor of 2.
const QString NotYetApplied = QStringLiteral(
    "Your data indicates that you have not yet accounted for a 2.00:1 stock split that occurred recently.");
const QString AlreadyApplied = QStringLiteral(
    "Your data indicates that you have already accounted for a 2.00:1 stock split that occurred recently.");
const QString Unclear = QStringLiteral(
    "A 2.00:1 stock split occurred recently and it is NOT clear from your data whether or not you have accounted "
    "for it.  You may wish to reimport this company rather than perform an update.");
const QString Inconsistent = QStringLiteral(
    "There appears to be an inconsistency between the new data and that in your database that might be accounted "
    "for by either a restatement of earnings, by your modification of existing data, or by mixing data sources.");

// Each test shapes the stored company by SQL, serves a newer version of it through serveNewData,
// runs update and reads the outcome back from the library. The fakes record what the user would
// have been asked and give the answers set on them beforehand.
class DataUpdate : public SavingLibrary {
protected:
    // Every test starts with a stored split indicator of 1 and one holding of 100 shares.
    DataUpdate()
    {
        // Type 2 makes the update ask the workspace service, here the subscription fake. The
        // folder test switches to type 1. The name set next appears in the message for a company
        // that is not found.
        PutIniSetting(QStringLiteral("Setup"), QStringLiteral("SubscriptionType"), QStringLiteral("2"));
        PutIniSetting(QStringLiteral("Setup"), QStringLiteral("SubscriptionName"), QStringLiteral("Corvane Data"));
        portfolio = AddPortfolio(library(), QStringLiteral("Growth"));
        AddHolding(library(), portfolio, storedId(), 100, V(1), V(1));
        // With 1 stored, a served factor of 2 counts as a new split, while a served factor of 1
        // does not.
        storeSplitIndicator(V(1.0));
    }

    // The stored company as the subscription now has it: each annual share count times
    // shares, each EPS divided by eps, carrying the split factor; edit changes it further.
    void serveNewData(double shares, double eps, double splitFactor, const std::function<void(clsTRS&)>& edit = {})
    {
        // The new data start from what the library holds now, so the factors are relative to the
        // figures left by the last update, not to those the test began with.
        auto fresh = loaded(storedId());
        for (std::int16_t position = 1; position <= 10; ++position) {
            const V p(position);
            // EPS is multiplied by 1 / eps, so shares = 2 with eps = 2 gives what a 2:1 split
            // does: 100 shares at 1.20 become 200 at 0.60.
            for (const auto& [index, factor] : {std::pair{AnnualIndex::Shares, shares}, std::pair{AnnualIndex::EPS, 1 / eps}}) {
                const V value = fresh->AnnualData.getData(index, p);
                // A year without a figure stays Null instead of being given a computed one.
                if (!value.isNull())
                    fresh->AnnualData.SetData(index, p, V(rt::CDbl(value) * factor));
            }
        }
        // Set before edit runs, so that edit has the last word on every value, this one included.
        fresh->StockSplitIndicator = splitFactor;
        if (edit)
            edit(*fresh);
        // The update receives the study in its text form, as the service would deliver it. The
        // assertion below ends only this helper when it fails; the calling test goes on.
        subscription.text = fresh->TRSToString();
        ASSERT_FALSE(subscription.text.isEmpty());
    }

    // Takes a Variant so that a test can also store Null, which the split check treats differently
    // from a number.
    void storeSplitIndicator(const V& value)
    {
        library().execute(QStringLiteral("UPDATE Company SET StockSplitIndicator = ? WHERE CompanyId = ?"),
                          {value, V(storedId())});
    }

    // Uses a new clsTRS each time, as a run over several companies would. Between calls only the
    // library and the two members cancel and discrepancyChoice carry anything over, and UpdateData
    // both reads and changes discrepancyChoice.
    bool update(std::int16_t updateType = 0, bool withPrice = false)
    {
        clsTRS trs;
        return trs.UpdateData(storedId(), updateType, cancel, discrepancyChoice, withPrice);
    }

    // The SQL needs exactly one placeholder, which takes the company id. Only the first column of
    // the first row is read.
    V stored(const QString& sql) { return library().openQuery(sql, {V(storedId())}).field(0); }
    double storedNumber(const QString& sql) { return rt::CDbl(stored(sql)); }

    FakeMessageService messages;
    FakeWorkspaceService subscription;
    FakeStudyWindows alerts;
    std::int32_t portfolio = 0;
    // Once an update has set this it stays set, so a test that goes on afterwards must clear it
    // itself.
    bool cancel = false;
    // -1 means that no answer for all has been given, so a discrepancy is asked about. An answer
    // for all replaces it, and 0 updates without asking.
    std::int16_t discrepancyChoice = -1;
};

// ---- the split and discrepancy checks ----

struct CheckCase {
    const char* what;
    double shares;       // new share counts over the stored ones
    double eps;          // stored EPS over the new EPS
    double splitFactor;  // of the new data
    V storedIndicator;   // the stored StockSplitIndicator
    bool storedShares;   // false: the stored years hold no share counts
    QString splitText;   // the split alert's text, empty when none is shown
    QString discrepancy; // the discrepancy alert's text, empty when none is shown
    QString message;     // the information message, empty when none
};

// The cases share one library and each one updates it, so their order matters: every ratio is
// measured against the figures stored by the case before.
TEST_F(DataUpdate, SplitAndDiscrepancyChecksAskWhatTheFiguresCallFor)
{
    // When the factor differs from the stored one, the ratios decide: 2 and 2 mean the split is
    // still to be applied, 1 and 1 that it is already in, 1.5 and 1 leave it open. When the factor
    // is as stored, is 0 or 1, or the stored one is Null, only the ratios count: 1.02 passes as
    // close, 1.2 raises the discrepancy alert.
    const CheckCase cases[] = {
        {"split not yet applied", 2, 2, 2, V(1.0), true, NotYetApplied, {}, {}},
        {"split already applied", 1, 1, 2, V(1.0), true, {}, {}, AlreadyApplied},
        {"split unclear", 1.5, 1, 2, V(1.0), true, Unclear, {}, {}},
        {"factor as stored, ratios close", 1.02, 1, 2, V(2.0), true, {}, {}, {}},
        {"factor as stored, ratios off", 2, 2, 2, V(2.0), true, {}, Inconsistent, {}},
        {"factor 1, ratios off", 1.2, 1, 1, V(1.0), true, {}, Inconsistent, {}},
        {"factor 0, ratios close", 1, 1, 0, V(1.0), true, {}, {}, {}},
        {"stored indicator Null never differs", 2, 2, 2, V::null(), true, {}, Inconsistent, {}},
        // Last: the cases build on the figures the one before stored.
        {"no stored share counts", 1, 1, 2, V(1.0), false, {}, Inconsistent, {}},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Set anew for each case, so that none depends on the indicator left by the previous
        // update.
        storeSplitIndicator(c.storedIndicator);
        // Must come before serveNewData, which builds the new data from these rows: the served
        // study then has no share counts either, and no share ratio can be formed.
        if (!c.storedShares)
            library().execute(QStringLiteral("UPDATE Annual SET SharesOutst = NULL"));
        serveNewData(c.shares, c.eps, c.splitFactor);
        // The fake collects texts across updates. Emptying both lists lets the checks below
        // compare with this case alone.
        alerts.splitTexts.clear();
        alerts.discrepancyTexts.clear();
        // Messages are not cleared but counted, so a case without a message is recognised by an
        // unchanged count.
        const std::size_t messagesBefore = messages.calls().size();

        // Every case ends in an update, alert or not, because the fake's answers are left as they
        // start out.
        EXPECT_TRUE(update());
        EXPECT_EQ(alerts.splitTexts, c.splitText.isEmpty() ? QStringList{} : QStringList{c.splitText});
        EXPECT_EQ(alerts.discrepancyTexts, c.discrepancy.isEmpty() ? QStringList{} : QStringList{c.discrepancy});
        if (c.message.isEmpty()) {
            EXPECT_EQ(messages.calls().size(), messagesBefore);
        } else {
            // Must stop here on failure: only when exactly one message was added does last()
            // belong to this case.
            ASSERT_EQ(messages.calls().size(), messagesBefore + 1);
            EXPECT_EQ(messages.last().text, c.message);
            EXPECT_EQ(messages.last().title, QStringLiteral("Split Info: Ashgrove Instruments"));
        }
    }
    EXPECT_FALSE(cancel);
}

struct SplitAnswerCase {
    int choice;
    bool updated;
    bool cancelled;
    double holding; // the shares held afterwards
};

// All four answers meet the same 2:1 split. An answer that updates changes the stored figures, so
// the end of the loop brings them back for the next one.
TEST_F(DataUpdate, TheSplitAlertsAnswerDecidesSplitUpdateSkipOrCancel)
{
    const SplitAnswerCase cases[] = {
        {SplitChoice::SplitAndUpdate, true, false, 200},
        {SplitChoice::UpdateWithoutSplit, true, false, 100},
        {SplitChoice::Skip, false, false, 100},
        {SplitChoice::CancelAll, false, true, 100},
    };
    const QString eps2004 = QStringLiteral("SELECT EPS FROM Annual WHERE CompanyID = ? AND Year = 2004");
    for (const SplitAnswerCase& c : cases) {
        SCOPED_TRACE(c.choice);
        // The first answer doubles the holding to 200, and the figures' way back at the end of the
        // loop is not relied on to undo that.
        library().execute(QStringLiteral("UPDATE PortfolioShares SET Shares = 100"));
        // Read before the update, as the value to be halved: a stored EPS of 1.20 must end as
        // 0.60.
        const double storedEps = storedNumber(eps2004);
        serveNewData(2, 2, 2);
        // Taken after the holding is reset and the data are served, so that any difference found
        // later was written by the update.
        const QStringList before = DumpRows(library());
        alerts.splitChoice = c.choice;
        cancel = false;

        EXPECT_EQ(update(), c.updated);
        EXPECT_EQ(cancel, c.cancelled);
        EXPECT_DOUBLE_EQ(storedNumber(QStringLiteral("SELECT Shares FROM PortfolioShares WHERE CompanyID = ?")),
                         c.holding);
        // The EPS has passed through the study's text form, hence the tolerance. An answer that
        // does not update must leave every dumped row as it was.
        if (c.updated)
            EXPECT_NEAR(storedNumber(eps2004), storedEps / 2, 1e-4) << "the new figures are stored";
        else
            EXPECT_EQ(DumpRows(library()), before);
        // The stored figures as they were for the next answer.
        if (c.updated) {
            // Factors of 0.5 reverse the case: 200 shares go back to 100 and an EPS of 0.60 to
            // 1.20. Halved ratios look like a discrepancy, so that alert's answer is set to let
            // the update through.
            serveNewData(0.5, 0.5, 1);
            alerts.discrepancyChoice = DiscrepancyChoice::Update;
            ASSERT_TRUE(update());
        }
    }
}

// An answer given for all is written back into the caller's discrepancyChoice, and the next update
// finds it there and does not ask.
TEST_F(DataUpdate, AnAnswerForAllHoldsForTheRestOfTheRun)
{
    // Share counts 1.3 times the stored ones with a factor of 1 raise the discrepancy alert and
    // not the split alert.
    serveNewData(1.3, 1, 1);
    alerts.discrepancyChoice = DiscrepancyChoice::Skip;
    alerts.discrepancyForAll = true;
    EXPECT_FALSE(update());
    EXPECT_EQ(discrepancyChoice, DiscrepancyChoice::Skip);
    EXPECT_FALSE(update());
    EXPECT_EQ(alerts.discrepancyTexts.size(), 1) << "the second company is not asked";
    EXPECT_EQ(alerts.discrepancyNames, QStringList{QStringLiteral("Ashgrove Instruments")});

    // The company window's update passes 0: a discrepancy updates without asking.
    std::int16_t choice = 0;
    // UpdateData is called directly here, because update() would pass the member, which still
    // holds Skip.
    clsTRS trs;
    EXPECT_TRUE(trs.UpdateData(storedId(), 0, cancel, choice));
    // Still the one text from the first update: the choice of 0 went through unasked.
    EXPECT_EQ(alerts.discrepancyTexts.size(), 1);
}

TEST_F(DataUpdate, CancellingTheDiscrepancyStopsTheRunAndWritesNothing)
{
    serveNewData(1.3, 1, 1);
    alerts.discrepancyChoice = DiscrepancyChoice::CancelAll;
    // Dumped after the new data are served, so only the cancelled update could make a difference.
    const QStringList before = DumpRows(library());
    EXPECT_FALSE(update());
    EXPECT_TRUE(cancel);
    EXPECT_EQ(DumpRows(library()), before);
}

// ---- what the update fetches, refuses, keeps and writes ----

TEST_F(DataUpdate, TheFetchAsksForTheFileNameTickerAndHonoursItsOutcomes)
{
    // The ticker is turned into a file name before it is asked for: AGI.B2 becomes AGI_B, with an
    // underscore for the point and without the last character.
    library().execute(QStringLiteral("UPDATE Company SET Ticker = 'AGI.B2'"));
    subscription.text.clear();
    EXPECT_FALSE(update());
    EXPECT_EQ(subscription.asked, QStringList{QStringLiteral("AGI_B")});
    EXPECT_EQ(messages.last().text,
              QStringLiteral("Ashgrove Instruments cannot be found in the Corvane Data ....it will not be updated!"));
    // A company that is not found is skipped with a message, but does not stop the run.
    EXPECT_FALSE(cancel);

    // This word in place of a study is an outcome, not data: it ends the run through cancel and is
    // not read as a study.
    subscription.text = QStringLiteral("CANCEL");
    EXPECT_FALSE(update());
    EXPECT_TRUE(cancel);

    cancel = false;
    // -1 is True in the Visual Basic convention for stored flags.
    library().execute(QStringLiteral("UPDATE Company SET DataLocked = -1"));
    // A complete study is served, so the lock alone can be the reason for the refusal.
    serveNewData(1, 1, 1);
    const QStringList before = DumpRows(library());
    EXPECT_FALSE(update());
    EXPECT_EQ(messages.last().text,
              QStringLiteral("Ashgrove Instruments has been marked as a locked company and will not be updated!"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Attempt to update Locked Company"));
    EXPECT_EQ(messages.last().icon, MessageIcon::Information);
    EXPECT_EQ(DumpRows(library()), before);

    clsTRS trs;
    EXPECT_FALSE(trs.UpdateData(9999, 0, cancel, discrepancyChoice)) << "an id not in the library";
}

TEST_F(DataUpdate, TheJudgementAndPriceStayWhileTheFiguresAndANewQuarterArrive)
{
    // Each stored judgement differs from the one served below, such as a ProjEPSGrowth of 11.5
    // against 5, so the checks can tell which of the two survived.
    library().execute(QStringLiteral("UPDATE Company SET ProjEPSGrowth = 11.5, ProjSalesGrowth = 9.5, "
                                     "SelectedHighPE = 21.5, SelectedLowPE = 12.5, SelectedLowPrice = 30.5, "
                                     "CurrentPrice = 50.5, TargetReward = 12"));
    library().execute(QStringLiteral("UPDATE Annual SET Outlier = 1 WHERE Year = 1998"));
    serveNewData(1, 1, 1, [](clsTRS& fresh) {
        fresh.ProjEPSGrowth = 5.0;
        fresh.SelectedHighPE = 40;
        fresh.CurrentPrice = 10;
        fresh.AnnualData.SetData(AnnualIndex::Sales, V(std::int16_t{10}), V(4321.0));
        // The date has to come first. It moves the quarter window on, so that visible quarter 8 is
        // 2005 Q1; set earlier, the two figures below would land in 2004 Q4.
        fresh.setLastQuarterDate(fresh.GetDateFromYearAndQuarter(2005, 1));
        fresh.visibleQuarter(8).SetData(QuarterIndex::Sales, V(1234.0));
        fresh.visibleQuarter(8).SetData(QuarterIndex::EPS, V(0.5));
    });
    ASSERT_TRUE(update());
    EXPECT_DOUBLE_EQ(storedNumber(QStringLiteral("SELECT ProjEPSGrowth FROM Company WHERE CompanyId = ?")), 11.5);
    EXPECT_DOUBLE_EQ(storedNumber(QStringLiteral("SELECT SelectedHighPE FROM Company WHERE CompanyId = ?")), 21.5);
    EXPECT_DOUBLE_EQ(storedNumber(QStringLiteral("SELECT CurrentPrice FROM Company WHERE CompanyId = ?")), 50.5);
    EXPECT_DOUBLE_EQ(storedNumber(QStringLiteral("SELECT TargetReward FROM Company WHERE CompanyId = ?")), 12);
    EXPECT_EQ(storedNumber(QStringLiteral("SELECT Outlier FROM Annual WHERE CompanyID = ? AND Year = 1998")), 1);
    EXPECT_DOUBLE_EQ(storedNumber(QStringLiteral("SELECT Sales FROM Annual WHERE CompanyID = ? AND Year = 2004")),
                     4321);
    EXPECT_DOUBLE_EQ(
        storedNumber(QStringLiteral("SELECT QtrSales FROM Quarterly WHERE CompanyID = ? AND Year = 2005 AND Quarter = 1")),
        1234);
    // The stored last quarter moves on from 2004 Q4 along with the new row.
    EXPECT_EQ(storedNumber(QStringLiteral("SELECT LastQuarterQtr FROM Company WHERE CompanyId = ?")), 1);
    // New quarterly data re-open the portfolio alerts.
    EXPECT_EQ(storedNumber(QStringLiteral("SELECT DefenseResolution FROM PortfolioShares WHERE CompanyID = ?")), 0);
    EXPECT_EQ(storedNumber(QStringLiteral("SELECT OffenseResolution FROM PortfolioShares WHERE CompanyID = ?")), 0);
    EXPECT_TRUE(events.fired.empty()) << "the update itself fires no event";
}

struct KeptCase {
    const char* what;
    std::int16_t updateType;
    int splitChoice; // for a file that shows a 2:1 split; -1: the file shows none
    double priceFactor; // of the stored price and range afterwards
};

// What the file does not carry stays as stored: the check-list answers, the note, the
// web link, and the price with its own date and range although the file's price is newer.
TEST_F(DataUpdate, TheCheckListAnswersNoteLinkAndDatedPriceOutliveEveryUpdate)
{
    // Declared before links, which is built on it, and so destroyed after it.
    FakeExchangeService exchange;
    FakeWebLinks links{exchange};
    loaded(storedId())->setCompanyURL(QStringLiteral("https://ashgrove.example/investors"));
    // Copied once the link is set, to show that no update adds, changes or removes one.
    const auto storedLinks = links.urls;
    const QString answers = QStringLiteral("1;2;3\r\n4;Buy below 30");
    library().execute(QStringLiteral("INSERT INTO Notes (Companyid, note) VALUES (?, 'Margins improved')"),
                      {V(storedId())});
    const KeptCase cases[] = {
        {"full update", 0, -1, 1},
        {"changes only", 1, -1, 1},
        {"split, then update", 0, SplitChoice::SplitAndUpdate, 0.5},
    };
    // One library serves all cases. The note and the link are stored once before the loop, the
    // price and its range again for each case, because the split halves them.
    for (const KeptCase& c : cases) {
        SCOPED_TRACE(c.what);
        library().execute(QStringLiteral("UPDATE Company SET QNTData = ?, CurrentPrice = 50.5, CurrentPriceDate = ?, "
                                         "WeekHigh52 = 55.25, WeekLow52 = 38.5, StockSplitIndicator = 1"),
                          {V(answers), V(day(2005, 1, 14))});
        // -1 stands for no split: the data are then served with all factors 1, and no alert is
        // expected. Otherwise they show a 2:1 split not yet applied.
        const bool split = c.splitChoice >= 0;
        // The served study has a later price, another range and no answers, so each of these would
        // show if it replaced the stored value.
        serveNewData(split ? 2 : 1, split ? 2 : 1, split ? 2 : 1, [](clsTRS& fresh) {
            fresh.CurrentPrice = 61.75;
            fresh.CurrentPriceDate = day(2005, 3, 18);
            fresh.WeekHigh52 = 64;
            fresh.WeekLow52 = 45;
            fresh.QNTData.clear();
        });
        alerts.splitChoice = split ? c.splitChoice : SplitChoice::UpdateWithoutSplit;

        ASSERT_TRUE(update(c.updateType));
        EXPECT_EQ(stored(QStringLiteral("SELECT QNTData FROM Company WHERE CompanyId = ?")), V(answers));
        EXPECT_EQ(stored(QStringLiteral("SELECT note FROM Notes WHERE Companyid = ?")), V("Margins improved"));
        EXPECT_EQ(links.urls, storedLinks);
        // After the split the stored price of 50.5 becomes 25.25 and the range of 38.5 to 55.25
        // becomes 19.25 to 27.625. Nothing comes from the served 61.75.
        EXPECT_NEAR(storedNumber(QStringLiteral("SELECT CurrentPrice FROM Company WHERE CompanyId = ?")),
                    50.5 * c.priceFactor, 1e-4);
        // Even a price adjusted for the split keeps its own date.
        EXPECT_EQ(rt::CDate(stored(QStringLiteral("SELECT CurrentPriceDate FROM Company WHERE CompanyId = ?"))),
                  day(2005, 1, 14));
        EXPECT_NEAR(storedNumber(QStringLiteral("SELECT WeekHigh52 FROM Company WHERE CompanyId = ?")),
                    55.25 * c.priceFactor, 1e-4);
        EXPECT_NEAR(storedNumber(QStringLiteral("SELECT WeekLow52 FROM Company WHERE CompanyId = ?")),
                    38.5 * c.priceFactor, 1e-4);
        // Checks the answers once more through a loaded study, not only in the Company row.
        const auto reloaded = loaded(storedId());
        EXPECT_EQ(reloaded->QNTData, answers);
    }
}

TEST_F(DataUpdate, OlderNewDataKeepTheStoredLastQuarterAndTheAlertsAnswered)
{
    // The served window ends with 2004 Q3, one quarter before the stored one.
    serveNewData(1, 1, 1, [](clsTRS& fresh) { fresh.setLastQuarterDate(fresh.GetDateFromYearAndQuarter(2004, 3)); });
    ASSERT_TRUE(update());
    EXPECT_EQ(storedNumber(QStringLiteral("SELECT LastQuarterYear FROM Company WHERE CompanyId = ?")), 2004);
    EXPECT_EQ(storedNumber(QStringLiteral("SELECT LastQuarterQtr FROM Company WHERE CompanyId = ?")), 4);
    // Without a newer quarter the answered alert stays answered; the test above shows it going
    // back to 0 when 2005 Q1 arrives.
    EXPECT_EQ(storedNumber(QStringLiteral("SELECT DefenseResolution FROM PortfolioShares WHERE CompanyID = ?")), 1);
}

struct ModeCase {
    std::int16_t updateType;
    double annualSales; // Annual 2004 afterwards
    double quarterSales; // Quarterly 2004 Q4 afterwards
};

// Update type 1 writes only rows the library lacks, here 2005 Q1, while type 0 also replaces the
// figures of 2004. Both get the same new data.
TEST_F(DataUpdate, AChangesOnlyUpdateAddsRowsAndLeavesStoredOnesAlone)
{
    const QString annual = QStringLiteral("SELECT Sales FROM Annual WHERE CompanyID = ? AND Year = 2004");
    const QString quarter =
        QStringLiteral("SELECT QtrSales FROM Quarterly WHERE CompanyID = ? AND Year = 2004 AND Quarter = 4");
    const double storedAnnual = storedNumber(annual);
    const double storedQuarter = storedNumber(quarter);
    // Type 1 has to run first: type 0 overwrites the 2004 figures that the first case expects to
    // find unchanged.
    const ModeCase cases[] = {{1, storedAnnual, storedQuarter}, {0, 9876, 543}};
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.updateType);
        serveNewData(1, 1, 1, [](clsTRS& fresh) {
            fresh.AnnualData.SetData(AnnualIndex::Sales, V(std::int16_t{10}), V(9876.0));
            fresh.visibleQuarter(8).SetData(QuarterIndex::Sales, V(543.0));
            // Between the two calls on visible quarter 8 the window moves on: 543 has gone into
            // 2004 Q4, and 777 goes into 2005 Q1.
            fresh.setLastQuarterDate(fresh.GetDateFromYearAndQuarter(2005, 1));
            fresh.visibleQuarter(8).SetData(QuarterIndex::Sales, V(777.0));
        });
        ASSERT_TRUE(update(c.updateType));
        EXPECT_DOUBLE_EQ(storedNumber(annual), c.annualSales);
        EXPECT_DOUBLE_EQ(storedNumber(quarter), c.quarterSales);
        EXPECT_DOUBLE_EQ(storedNumber(QStringLiteral(
                             "SELECT QtrSales FROM Quarterly WHERE CompanyID = ? AND Year = 2005 AND Quarter = 1")),
                         777);
        // Takes the new quarter out and sets the last quarter back, so that 2005 Q1 is new to the
        // second case as well.
        library().execute(QStringLiteral("DELETE FROM Quarterly WHERE Year = 2005"));
        library().execute(QStringLiteral("UPDATE Company SET LastQuarterYear = 2004, LastQuarterQtr = 4"));
    }
}

// The update has to be all or nothing: when a later write fails, the rows written before it must
// go back too.
TEST_F(DataUpdate, AFailedWriteLeavesTheCompanyAsItWas)
{
    // The changed annual figure gives the update something to write before it fails at the
    // quarter.
    serveNewData(1, 1, 1, [](clsTRS& fresh) {
        fresh.AnnualData.SetData(AnnualIndex::Sales, V(std::int16_t{10}), V(9876.0));
        fresh.setLastQuarterDate(fresh.GetDateFromYearAndQuarter(2005, 1));
    });
    // Dumped before writes are refused, as the state the failed update has to restore.
    const QStringList before = DumpRows(library());
    // After the Company row and the years: the new quarter is the first quarterly write.
    RefuseWritesTo(library(), QStringLiteral("Quarterly"));

    EXPECT_FALSE(update());
    EXPECT_EQ(DumpRows(library()), before);
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("An error occurred writing to the database: ")));
    EXPECT_TRUE(messages.last().text.endsWith(QStringLiteral("Ashgrove Instruments was not updated.")));
    EXPECT_FALSE(cancel) << "the run goes on with the next company";
}

TEST_F(DataUpdate, AFolderSubscriptionReadsTheTickersStudyFile)
{
    // The study file is put one level below the folder named in the settings, so the update must
    // search subfolders to find it.
    const QString folder = home.file(QStringLiteral("files"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/deeper")));
    auto fresh = loaded(storedId());
    fresh->AnnualData.SetData(AnnualIndex::Sales, V(std::int16_t{10}), V(5555.0));
    ASSERT_TRUE(fresh->TRSToFile(folder + QStringLiteral("/deeper"), true));
    // Replaces the type 2 set by the fixture, so the study is read from disk and the service is
    // left out.
    PutIniSetting(QStringLiteral("Setup"), QStringLiteral("SubscriptionType"), QStringLiteral("1"));
    PutIniSetting(QStringLiteral("Setup"), QStringLiteral("Ambrel Files"), folder);

    ASSERT_TRUE(update());
    // Shows that the stored 5555 can only have come from the file.
    EXPECT_TRUE(subscription.asked.isEmpty());
    EXPECT_DOUBLE_EQ(storedNumber(QStringLiteral("SELECT Sales FROM Annual WHERE CompanyID = ? AND Year = 2004")),
                     5555);
}

} // namespace
