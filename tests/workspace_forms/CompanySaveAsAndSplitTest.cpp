// The company window's Save As and stock split: the copy becomes the window's company
// and leaves the one it came from alone; the split saves first, splits the library's
// rows and shows the study reloaded from them.

#include "CompanyWindowSupport.h"

#include "FakeMessageService.h"
#include "LibraryFaults.h"
#include "QtPrinters.h"

#include "workspace/forms/CompanyMenus.h"
#include "workspace/forms/frmSaveAs.h"
#include "workspace/forms/frmSplit.h"

#include "platform/runtime/Convert.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QTimer>

#include <functional>

namespace {

using V = rt::Variant;

// Drives the Save As and split dialogs through the window's own menu. A test notes the stored
// rows, runs a dialog with saveAs, split or withDialog, and then compares the database, the
// window's study and the recorded messages. The database is read directly, so a change that only
// reached memory is not mistaken for a saved one.
class CompanyCopiesAndSplits : public CompanyWindowTest {
protected:
    // Every stored row of the company, as text.
    QStringList rowsOf(std::int32_t id)
    {
        QStringList rows;
        for (const char* table : {"Company", "Annual", "Quarterly", "Prices", "Notes", "PortfolioShares"}) {
            // Only the table name is put into the text, from the fixed list above; the id is
            // bound. Ordering by rowid gives two readings of unchanged rows the same sequence, so
            // the lists can be compared as a whole.
            db::Snapshot snapshot = built.database->openQuery(
                QStringLiteral("SELECT * FROM %1 WHERE CompanyId = ? ORDER BY rowid").arg(QLatin1String(table)),
                {V(id)});
            for (; !snapshot.eof(); snapshot.moveNext()) {
                // Each line starts with its table's name, so a difference in a failed comparison
                // shows where it lies.
                QStringList values{QString::fromLatin1(table)};
                // Nulls get a word of their own, which keeps a null column distinct from an empty
                // string.
                for (int c = 0; c < snapshot.fieldCount(); ++c)
                    values << (snapshot.field(c).isNull() ? QStringLiteral("Null") : rt::CStr(snapshot.field(c)));
                rows << values.join(QLatin1Char('|'));
            }
        }
        return rows;
    }

    // Counts the whole library. With the fixture company alone this is 1, and after one added
    // company 2, which are the numbers the tests expect.
    int companyRows()
    {
        db::Snapshot rows = built.database->openQuery(QStringLiteral("SELECT COUNT(*) FROM Company"));
        return rt::CInt(rows.field(0));
    }

    // Reads the figure from the library, not from the window's study. The company must have a row
    // for that year, since the first field is read without a check for an empty result.
    double storedEps(std::int32_t id, int year)
    {
        db::Snapshot rows = built.database->openQuery(
            QStringLiteral("SELECT EPS FROM Annual WHERE CompanyID = ? AND Year = ?"), {V(id), V(year)});
        return rt::CDbl(rows.field(0));
    }

    // The fixture company as a file would bring it: not yet in the library.
    std::shared_ptr<clsTRS> importedStudy()
    {
        auto study = judgedStudy();
        study->Name = QStringLiteral("Birchfield Optics");
        study->ticker = QStringLiteral("BFO");
        study->companyID = 0;
        return study;
    }

    // Runs the menu item while the dialog it opens is handled by the script.
    template <class Dialog> void withDialog(const QString& caption, std::function<void(Dialog&)> script)
    {
        // Triggering the menu item doesn't return while the modal dialog is open, so the script is
        // queued first and runs from the dialog's own event loop. If the active modal widget is
        // not of the expected type, the assertion leaves only the lambda; the flag then stays
        // false and the check at the end fails too.
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            seen = true;
            script(*dialog);
            // A script may leave the dialog open, for example when OK was refused. It has to be
            // cancelled then, or the trigger call below would never return.
            if (dialog->isVisible())
                dialog->cancelClick();
        });
        // Items are found by their exact text, so the caption has to include the ampersand of the
        // shortcut where the menu has one.
        for (QAction* action : window->menuBar()->findChildren<QAction*>())
            if (action->text() == caption)
                action->trigger();
        EXPECT_TRUE(seen) << caption.toStdString();
    }

    // Fills in both fields and presses OK. If the dialog refuses them and stays open, withDialog
    // cancels it, so a caller sees a refusal only through the messages and the unchanged study.
    void saveAs(const QString& ticker, const QString& name)
    {
        withDialog<frmSaveAs>(QStringLiteral("Save Company As ..."), [&](frmSaveAs& dialog) {
            dialog.txtTicker().setText(ticker);
            dialog.txtName().setText(name);
            dialog.okClick();
        });
    }

    // Splits in the ratio from : to. Shares are multiplied by it and per-share figures divided: 2
    // and 1 turn 100 shares into 200 and halve the EPS, while 3 and 2 divide the EPS by 1.5. The
    // Yes is scripted beforehand because the question comes up while the menu item is still
    // running.
    void split(const char* from, const char* to)
    {
        messages.script({MessageAnswer::Yes});
        withDialog<frmSplit>(QStringLiteral("&Split Stock"), [&](frmSplit& dialog) {
            dialog.txtFrom().setText(QString::fromLatin1(from));
            dialog.txtTo().setText(QString::fromLatin1(to));
            dialog.okClick();
        });
    }

    std::int32_t fixtureId() const { return built.companyIds.at(0); }

    FakeMessageService messages;
    FakeMainWindowService mainWindow;
    // Built from the main window fake, so it has to be declared after it: members are constructed
    // in the order of their declaration.
    RecordingRouter router{mainWindow};
};

// ---- Save As ----

TEST_F(CompanyCopiesAndSplits, SaveAsOfALibraryStudyMakesTheCopyTheWindowsCompany)
{
    frmCompany& w = openOnFront();
    w.setBlnDirty(true);
    const QStringList original = rowsOf(fixtureId());
    const int drawings = w.pageDrawings();

    saveAs(QStringLiteral("agi2"), QStringLiteral("Ashgrove Two"));

    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(companyRows(), 2);
    const std::int32_t copy = w.trs->companyID;
    EXPECT_NE(copy, fixtureId());
    EXPECT_EQ(w.Caption(), QStringLiteral("Ashgrove Two"));
    EXPECT_EQ(w.TRSDataLoadSource, clsTRS::StockLibrary);
    EXPECT_FALSE(w.blnDirty());
    EXPECT_GT(w.pageDrawings(), drawings);
    EXPECT_EQ(router.captions, QStringList{QStringLiteral("Save Company As ...")});
    EXPECT_EQ(rowsOf(fixtureId()), original);

    // A second study is loaded from the database, so the checks below see what was written and not
    // what the window still holds in memory.
    clsTRS back(built.database.get());
    ASSERT_TRUE(back.DBtoTRS(copy));
    EXPECT_EQ(back.Name, QStringLiteral("Ashgrove Two"));
    // The ticker was typed in lower case and must be stored in upper case.
    EXPECT_EQ(back.ticker, QStringLiteral("AGI2"));
    EXPECT_EQ(back.AnnualData.getData(1, V(std::int16_t{10})), w.trs->AnnualData.getData(1, V(std::int16_t{10})));
}

TEST_F(CompanyCopiesAndSplits, SaveAsTakesTheFiguresChangedSinceTheLastSaveIntoTheCopy)
{
    frmCompany& w = openOnFront();
    const QStringList original = rowsOf(fixtureId());
    const double storedLastEps = storedEps(fixtureId(), w.trs->LastFiscalYearofData());
    // Changes the last year's EPS in memory only. With 3.00 stored, the copy must end up with 4.25
    // while the original row keeps 3.00.
    w.trs->AnnualData.SetData(1, V(std::int16_t{10}), V(rt::Currency::fromDouble(storedLastEps + 1.25)));
    w.setBlnDirty(true);

    saveAs(QStringLiteral("AGI2"), QStringLiteral("Ashgrove Two"));

    const std::int32_t copy = w.trs->companyID;
    // If the window still had the original's id, the comparisons below would read one company as
    // both copy and original, so the test stops here.
    ASSERT_NE(copy, fixtureId());
    EXPECT_FALSE(w.blnDirty());
    EXPECT_DOUBLE_EQ(storedEps(copy, w.trs->LastFiscalYearofData()), storedLastEps + 1.25);
    EXPECT_EQ(rowsOf(fixtureId()), original) << "the company it came from keeps its stored figures";
}

TEST_F(CompanyCopiesAndSplits, SaveAsOfAnImportedStudyAddsItAsANewCompany)
{
    frmCompany& w = open(importedStudy(), clsTRS::LoadedFromFile);
    w.setCaption(QStringLiteral("Birchfield Optics (Imported)"));
    w.showsheet(1);
    const QStringList original = rowsOf(fixtureId());

    saveAs(QStringLiteral("bf2"), QStringLiteral("Birchfield Two"));

    EXPECT_TRUE(messages.calls().empty());
    // The fixture company is in the library already although the window never showed it, so the
    // imported one makes two.
    EXPECT_EQ(companyRows(), 2);
    EXPECT_EQ(w.Caption(), QStringLiteral("Birchfield Two"));
    EXPECT_EQ(w.TRSDataLoadSource, clsTRS::StockLibrary);
    EXPECT_EQ(rowsOf(fixtureId()), original);

    clsTRS back(built.database.get());
    ASSERT_TRUE(back.DBtoTRS(w.trs->companyID));
    EXPECT_EQ(back.Name, QStringLiteral("Birchfield Two"));
    EXPECT_EQ(back.ticker, QStringLiteral("BF2"));
    EXPECT_EQ(back.GetQtrData(QuarterIndex::EPS, 8), w.trs->GetQtrData(QuarterIndex::EPS, 8));
}

TEST_F(CompanyCopiesAndSplits, CancelAfterARefusedSaveAsPutsTheFormerTickerAndNameBack)
{
    frmCompany& w = openOnFront();
    const QString caption = w.Caption();
    // Only the ticker is changed, so the OK fails on the name. By then the study already carries
    // the new ticker, and Cancel has to undo that; the checks after the dialog therefore look at
    // the study itself.
    withDialog<frmSaveAs>(QStringLiteral("Save Company As ..."), [&](frmSaveAs& dialog) {
        dialog.txtTicker().setText(QStringLiteral("NEW"));
        dialog.okClick(); // the name is the fixture company's own
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(messages.last().title, QStringLiteral("Save Company As Error"));
        EXPECT_EQ(w.trs->ticker, QStringLiteral("NEW")) << "kept until Cancel";
        dialog.cancelClick();
    });
    EXPECT_EQ(w.trs->ticker, QStringLiteral("AGI"));
    EXPECT_EQ(w.trs->Name, QStringLiteral("Ashgrove Instruments"));
    EXPECT_EQ(w.trs->companyID, fixtureId());
    EXPECT_EQ(w.Caption(), caption);
    EXPECT_EQ(companyRows(), 1);
}

TEST_F(CompanyCopiesAndSplits, ATickerTheLibraryCannotHoldIsRefusedBeforeAnythingIsWritten)
{
    frmCompany& w = openOnFront();
    withDialog<frmSaveAs>(QStringLiteral("Save Company As ..."), [&](frmSaveAs& dialog) {
        dialog.txtTicker().setText(QStringLiteral("straße")); // six letters, seven in upper case
        dialog.txtName().setText(QStringLiteral("Ashgrove Two"));
        dialog.okClick();
        EXPECT_TRUE(dialog.isVisible());
    });
    // One message only: the cancel that withDialog adds after the refusal must not bring up
    // another.
    ASSERT_EQ(messages.calls().size(), 1U);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("The ticker may not be longer than 6 characters.  No data was saved!"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Invalid Data"));
    EXPECT_EQ(companyRows(), 1);
    EXPECT_EQ(w.trs->ticker, QStringLiteral("AGI"));
}

// ---- the split ----

TEST_F(CompanyCopiesAndSplits, TheSplitSavesSplitsTheLibraryRowsAndShowsTheReloadedStudy)
{
    frmCompany& w = openOnFront();
    const std::int32_t portfolio = AddPortfolio(*built.database, QStringLiteral("Growth"));
    AddHolding(*built.database, portfolio, fixtureId(), 100);
    const float price = w.trs->CurrentPrice;
    const float averageEps = w.trs->AvgEarningsPerShare5;
    // Rules out an average of zero, which would pass the halving check further down even if
    // nothing had been recomputed.
    ASSERT_GT(averageEps, 0);
    const double eps2004 = storedEps(fixtureId(), 2004);
    const int drawings = w.pageDrawings();
    // The factors are noted before the split because the study is loaded anew by it. Sales are not
    // a per-share figure, so their factor must come back unchanged, while those for EPS and price
    // double.
    const float salesScale = w.trs->AnnualData.ScaleFactor(0);
    const float epsScale = w.trs->AnnualData.ScaleFactor(1);
    const float priceScale = w.trs->AnnualData.ScaleFactor(3);

    split("2", "1");

    // Half the EPS and prices at twice the factor: the lines stay where they stood.
    EXPECT_FLOAT_EQ(w.trs->AnnualData.ScaleFactor(0), salesScale);
    EXPECT_NEAR(w.trs->AnnualData.ScaleFactor(1), 2 * epsScale, 1e-5 * epsScale);
    EXPECT_NEAR(w.trs->AnnualData.ScaleFactor(3), 2 * priceScale, 1e-5 * priceScale);

    ASSERT_EQ(messages.calls().size(), 1U) << "the question alone";
    EXPECT_DOUBLE_EQ(storedEps(fixtureId(), 2004), eps2004 / 2);
    db::Snapshot holding = built.database->openQuery(
        QStringLiteral("SELECT Shares FROM PortfolioShares WHERE CompanyID = ?"), {V(fixtureId())});
    // 100 shares at 2 for 1 make 200.
    EXPECT_DOUBLE_EQ(rt::CDbl(holding.field(0)), 200);
    EXPECT_FLOAT_EQ(w.trs->CurrentPrice, price / 2) << "saved first, then split";
    EXPECT_NEAR(rt::CDbl(w.trs->AnnualData.getData(1, V(std::int16_t{10}))), eps2004 / 2, 1e-4);
    // The average is worked out again from the split figures instead of being halved itself, so it
    // may differ from an exact half by about a cent.
    EXPECT_NEAR(w.trs->AvgEarningsPerShare5, averageEps / 2, 0.011) << "recomputed";
    EXPECT_TRUE(w.blnDirty());
    EXPECT_GT(w.pageDrawings(), drawings);
    // Unlike Save As, the split item must not be passed on to the router.
    EXPECT_TRUE(router.captions.isEmpty());
}

TEST_F(CompanyCopiesAndSplits, AnImportedCompanyIsSavedAsNewBeforeItIsSplit)
{
    frmCompany& w = open(importedStudy(), clsTRS::LoadedFromFile);
    w.showsheet(1);
    // The imported study has the same figures as the fixture company, so the library's EPS also
    // serves as the starting value for the new company. At 3 for 2 an EPS of 3.00 becomes 2.00.
    const double eps2004 = storedEps(fixtureId(), 2004);

    split("3", "2");

    EXPECT_EQ(companyRows(), 2);
    const std::int32_t added = w.trs->companyID;
    EXPECT_NE(added, fixtureId());
    EXPECT_EQ(w.TRSDataLoadSource, clsTRS::StockLibrary);
    EXPECT_NEAR(storedEps(added, 2004), eps2004 / 1.5, 1e-6);
    EXPECT_DOUBLE_EQ(storedEps(fixtureId(), 2004), eps2004) << "the library's own company stays";
}

TEST_F(CompanyCopiesAndSplits, AStudyThatCannotBeSavedIsNotSplit)
{
    frmCompany& w = openOnFront();
    // A ticker of blanks makes the save that comes before the split fail.
    w.trs->ticker = QStringLiteral("  ");
    const QStringList before = rowsOf(fixtureId());

    split("2", "1");

    // In order: the question answered with Yes, the save's refusal, and the split's own notice
    // that nothing was done.
    ASSERT_EQ(messages.calls().size(), 3U);
    EXPECT_EQ(messages.calls()[1].text, QStringLiteral("The ticker must not be blank.  No data was saved!"));
    EXPECT_EQ(messages.last().text,
              QStringLiteral("Stock cannot be split unless first saved to database.  This stock was not split."));
    EXPECT_EQ(rowsOf(fixtureId()), before);
}

TEST_F(CompanyCopiesAndSplits, AFailedSplitLeavesTheWindowAndTheStudyAsTheSaveLeftThem)
{
    frmCompany& w = openOnFront();
    const std::int32_t portfolio = AddPortfolio(*built.database, QStringLiteral("Growth"));
    // The holding has to go in before writes to its table are refused below, or this insert would
    // fail instead of the split.
    AddHolding(*built.database, portfolio, fixtureId(), 100);
    w.setBlnDirty(true);
    const float price = w.trs->CurrentPrice;
    const double eps2004 = storedEps(fixtureId(), 2004);
    // The prices are split before the holdings refuse.
    RefuseWritesTo(*built.database, QStringLiteral("PortfolioShares"));
    const int drawings = w.pageDrawings();

    split("2", "1");

    EXPECT_TRUE(messages.last().text.startsWith(QLatin1String("An error has occurred: ")))
        << messages.last().text.toStdString();
    // The stored EPS and the December price must both be back at their unsplit values, so a
    // failure at the holdings undoes the steps that had already succeeded.
    EXPECT_DOUBLE_EQ(storedEps(fixtureId(), 2004), eps2004);
    db::Snapshot december = built.database->openQuery(
        QStringLiteral("SELECT Price FROM Prices WHERE CompanyId = ? AND Year = 2004 AND Month = 12"),
        {V(fixtureId())});
    // The unsplit price is 30 + 12 + 9 = 51; a split left half done would show 25.5.
    EXPECT_DOUBLE_EQ(rt::CDbl(december.field(0)), 30 + 12 + 12 * 0.75);
    EXPECT_FLOAT_EQ(w.trs->CurrentPrice, price);
    EXPECT_FALSE(w.blnDirty()) << "the save went through";
    // No new drawing means the window did not reload the study after the failure.
    EXPECT_EQ(w.pageDrawings(), drawings);
}

TEST_F(CompanyCopiesAndSplits, CancelInTheSplitDialogChangesNothing)
{
    frmCompany& w = openOnFront();
    w.setBlnDirty(true);
    const QStringList before = rowsOf(fixtureId());
    withDialog<frmSplit>(QStringLiteral("&Split Stock"), [](frmSplit& dialog) { dialog.cancelClick(); });
    EXPECT_EQ(rowsOf(fixtureId()), before);
    EXPECT_TRUE(w.blnDirty());
    // No answer is scripted here, as a cancelled dialog must not lead to the question at all.
    EXPECT_TRUE(messages.calls().empty());
}

} // namespace
