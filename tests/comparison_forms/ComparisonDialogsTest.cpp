/*
 * Drives the criteria dialog and the company picker directly and through the comparison window
 * that opens them. Each dialog gets a collector, is loaded, is operated through its controls and
 * writes its answer back into the collector on OK. The criteria dialog also reads and stores the
 * weights in the settings, one digit per line, so its tests write that setting before a dialog or
 * window reads it. The picker tests work on a library of seven companies, one of them not fully
 * evaluated, and refer to companies by their position in it.
 */
#include "ComparisonWindowSupport.h"
#include "FakeWorkspaceService.h"

#include "QtPrinters.h"
#include "WidgetReview.h"

#include "comparison/forms/frmComparisonOptions.h"
#include "comparison/forms/frmSelectMultiple.h"

#include "frame/Settings.h"
#include "ui/cButtonRoundRect.h"
#include "ui/clsCtrlBitmaps.h"
#include "ui/forms/DrawnControl.h"
#include "ui/forms/gelButtonPanel.h"

#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// ---- the options dialog ----

class OptionsDialog : public ComparisonWindowTest {
protected:
    // The dialogs take the control bitmaps from a global, so it is set before a test creates one
    // and cleared before the member it points at is destroyed.
    OptionsDialog() { setCtrlBitmaps(&ctrlBitmaps); }
    ~OptionsDialog() override { setCtrlBitmaps(nullptr); }

    clsCtrlBitmaps ctrlBitmaps;

    std::shared_ptr<clsCollector> collector(int line23, int line27, int line28, int useWeights)
    {
        auto parms = std::make_shared<clsCollector>();
        parms->item(QStringLiteral("line23"), rt::Variant(static_cast<std::int16_t>(line23)));
        parms->item(QStringLiteral("Line27"), rt::Variant(static_cast<std::int16_t>(line27)));
        parms->item(QStringLiteral("Line28"), rt::Variant(static_cast<std::int16_t>(line28)));
        parms->item(QStringLiteral("useWeights"), rt::Variant(static_cast<std::int16_t>(useWeights)));
        return parms;
    }
    QString weightsShown(const frmComparisonOptions& dialog) const
    {
        QString shown;
        // Joins one digit per line in line order, the same form as the stored setting, so the two
        // can be compared directly.
        for (int line = 0; line < frmComparisonOptions::WeightLines; ++line)
            shown += dialog.weightBox(line).currentText();
        return shown;
    }
};

TEST_F(OptionsDialog, WithoutStoredWeightsEveryBoxShowsZeroAndResetPutsThree)
{
    auto parms = collector(1, 3, 0, 1);
    frmComparisonOptions dialog;
    dialog.parms = parms;
    dialog.load();
    EXPECT_EQ(weightsShown(dialog), QString(21, QLatin1Char('0')));
    EXPECT_EQ(dialog.optionList(0).currentIndex(), 1);
    EXPECT_EQ(dialog.weightLabel(19).text(), QStringLiteral("(27) -Relative Value"));
    EXPECT_TRUE(dialog.useWeighting().isChecked());
    EXPECT_EQ(dialog.weightsBar().maximum(), 29);
    EXPECT_EQ(dialog.weightsBar().pageStep(), 10);
    auto* reset = dialog.findChild<DrawnControl*>(QStringLiteral("cmdReset"));
    ASSERT_TRUE(reset);
    // Emitting the signal instead of calling resetClick() also checks that the button is
    // connected.
    Q_EMIT reset->clicked();
    // Reset fills all 21 boxes with 3, whatever they showed before.
    EXPECT_EQ(weightsShown(dialog), QString(21, QLatin1Char('3')));
    dialog.show();
    EXPECT_TRUE(static_cast<const cButtonRoundRect&>(reset->painter()).captionFits());
    SaveWidgetForReview(dialog, QStringLiteral("parivox-options"));
}

TEST_F(OptionsDialog, ChoosingAnEntryRenamesItsWeightLineAtOnce)
{
    frmComparisonOptions dialog;
    dialog.parms = collector(0, 0, 0, 0);
    dialog.load();
    EXPECT_EQ(dialog.weightLabel(19).text(), QStringLiteral("(27) -None"));
    dialog.optionList(1).setCurrentIndex(3);
    EXPECT_EQ(dialog.weightLabel(19).text(), QStringLiteral("(27) -Relative Value"));
    dialog.optionList(0).setCurrentIndex(2);
    EXPECT_EQ(dialog.weightLabel(16).text(), QStringLiteral("(23) -Projected Average Return"));
    dialog.optionList(2).setCurrentIndex(6);
    EXPECT_EQ(dialog.weightLabel(20).text(), QStringLiteral("(28) -P/E: Projected Growth Rate (PEG)"));
}

TEST_F(OptionsDialog, TheDialogGrowsWithTheWeightsPanel)
{
    frmComparisonOptions dialog;
    dialog.parms = collector(0, 0, 0, 0);
    dialog.load();
    const int without = dialog.height();
    // The dialog is never shown in this test, so plain visibility would be false for everything.
    // Asking relative to the dialog tells whether the frame would appear with it.
    EXPECT_FALSE(dialog.weightsFrame().isVisibleTo(&dialog));
    EXPECT_EQ(dialog.useWeighting().kind(), DrawnControl::Kind::CheckBox);
    Q_EMIT dialog.useWeighting().clicked();
    EXPECT_TRUE(dialog.useWeighting().isChecked());
    EXPECT_TRUE(dialog.weightsFrame().isVisibleTo(&dialog));
    EXPECT_GT(dialog.height(), without);
    // 29 is the end of the bar, so the panel is moved as far up as it goes and its top lies above
    // the frame.
    dialog.weightsBar().setValue(29);
    EXPECT_LT(dialog.weightsPanel().y(), 0) << "the panel moves up with the bar";
    dialog.useWeighting().setChecked(false);
    // Setting the box from code must shrink the dialog as a click does, back to exactly the height
    // it started with.
    EXPECT_EQ(dialog.height(), without);
}

TEST_F(OptionsDialog, OkWritesWeightsEvenWithWeightingOffAndCancelWritesNothing)
{
    // A pattern with different digits shows a weight read into the wrong line, which 21 equal
    // digits would hide.
    PutIniSetting(QStringLiteral("PVX"), QStringLiteral("Weights"), QStringLiteral("012345012345012345012"));
    {
        auto parms = collector(0, 0, 0, 0);
        frmComparisonOptions dialog;
        dialog.parms = parms;
        dialog.load();
        EXPECT_EQ(weightsShown(dialog), QStringLiteral("012345012345012345012"));
        dialog.weightBox(0).setCurrentIndex(5);
        // A weight was changed before Cancel, so both the result flag and the stored setting prove
        // that the change was dropped.
        dialog.cancelClick();
        EXPECT_FALSE(ResultOf(*parms));
    }
    EXPECT_EQ(GetIniSetting(QStringLiteral("PVX"), QStringLiteral("Weights")), QStringLiteral("012345012345012345012"));

    auto parms = collector(0, 0, 0, 0);
    {
        frmComparisonOptions dialog;
        dialog.parms = parms;
        dialog.load();
        dialog.weightBox(0).setCurrentIndex(5);
        dialog.optionList(2).setCurrentIndex(4);
        dialog.okClick();
    }
    EXPECT_TRUE(ResultOf(*parms));
    // Only the first digit differs, 0 became 5. The other 20 are written back as they were read,
    // although weighting is off.
    EXPECT_EQ(GetIniSetting(QStringLiteral("PVX"), QStringLiteral("Weights")), QStringLiteral("512345012345012345012"));
    EXPECT_EQ(parms->item(QStringLiteral("LINE28")).toInteger(), 4) << "keys ignore case";
    EXPECT_EQ(parms->item(QStringLiteral("useWeights")).type(), rt::VarType::Boolean);
    EXPECT_FALSE(parms->item(QStringLiteral("useWeights")).toBoolean());
}

TEST_F(OptionsDialog, TheWindowStoresTheChosenCriteria)
{
    frmParivox& window = openThree();
    // Taken after the window has drawn its three companies, so the last check can ask for exactly
    // one more drawing.
    const int drawings = window.pageDrawings();
    EXPECT_EQ(window.Line27(), 0);
    // The dialog is modal: answer it as soon as it shows.
    QTimer::singleShot(0, [] {
        // The window creates the dialog itself and hands out no pointer, so the dialog is looked
        // up among the top-level widgets by its type.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<frmComparisonOptions*>(top)) {
                dialog->optionList(1).setCurrentIndex(3);
                dialog->useWeighting().setChecked(true);
                dialog->okClick();
            }
    });
    window.customizeCriteria();
    EXPECT_EQ(window.Line27(), 3);
    EXPECT_TRUE(window.useWeights());
    EXPECT_EQ(GetIniSetting(QStringLiteral("PVX"), QStringLiteral("Line27")), QStringLiteral("3"));
    EXPECT_EQ(GetIniSetting(QStringLiteral("PVX"), QStringLiteral("UseWeights")), QStringLiteral("True"));
    EXPECT_EQ(window.pageDrawings(), drawings + 1);
}

TEST_F(OptionsDialog, EachWindowKeepsTheWeightingItWasConfirmedWith)
{
    // Written before either window opens, so both start with the same weights of 1 and a later
    // difference comes from the confirmation alone.
    PutIniSetting(QStringLiteral("PVX"), QStringLiteral("Weights"), QStringLiteral("111111111111111111111"));
    frmParivox& first = openThree();
    frmParivox& second = openThree();
    QTimer::singleShot(0, [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<frmComparisonOptions*>(top)) {
                dialog->useWeighting().setChecked(true);
                // Reset changes the weights to 3 before OK, which gives the second window and the
                // setting a value the first window must not pick up.
                dialog->resetClick();
                dialog->okClick();
            }
    });
    second.customizeCriteria();
    EXPECT_TRUE(second.useWeights());
    EXPECT_EQ(second.weights(), QStringLiteral("333333333333333333333"));
    EXPECT_FALSE(first.useWeights()) << "the other window's confirmation is not this window's";
    EXPECT_EQ(first.weights(), QStringLiteral("111111111111111111111"));
    EXPECT_EQ(GetIniSetting(QStringLiteral("PVX"), QStringLiteral("Weights")), QStringLiteral("333333333333333333333"))
        << "what the next window starts with";
}

// ---- the company picker ----

QStringList chosenNames(frmSelectMultiple& picker)
{
    QStringList names;
    // Asked before the rows are read, so that an empty list gives no names whatever rows the grid
    // still holds.
    if (picker.chosenList().GridIsEmpty())
        return names;
    for (int row = 1; row < picker.chosen().Rows(); ++row)
        names << picker.chosen().TextMatrix(row, 1);
    return names;
}

// Row 0 holds the headings, so the search starts at 1 and compares the name column. A company that
// is not on offer gives -1.
int rowOf(frmSelectMultiple& picker, const QString& name)
{
    for (int row = 1; row < picker.available().Rows(); ++row)
        if (picker.available().TextMatrix(row, 1) == name)
            return row;
    return -1;
}

void addByName(frmSelectMultiple& picker, const QString& name)
{
    const int row = rowOf(picker, name);
    // Selects the whole row, columns 0 to 4, and then adds it as the button would. The name must
    // be on offer, because a -1 from rowOf() would be passed on as a row.
    picker.available().select(row, 0, row, 4);
    picker.addClick();
}

// A studied company whose evaluation is complete.
CompanyFixture Evaluated(const char* name, const char* ticker)
{
    CompanyFixture company = StudiedCompany(QString::fromLatin1(name), QString::fromLatin1(ticker));
    // This flag marks the evaluation as complete. Sigma Labs goes into the library without it, and
    // the picker leaves that company out.
    SetColumn(company, QStringLiteral("SyncOutlierFlag"), rt::Variant(true));
    return company;
}

class CompanyPicker : public ComparisonWindowTest {
protected:
    CompanyPicker()
        : library6({Evaluated("Delta Steel", "DEL"),
                    Evaluated("Alpha Mills", "ALP"),
                    Evaluated("Omega Tools", "OME"),
                    Evaluated("Beta Works", "BET"),
                    Evaluated("Kappa Mines", "KAP"),
                    Evaluated("Zeta Foods", "ZET"),
                    StudiedCompany(QStringLiteral("Sigma Labs"), QStringLiteral("SIG"))})
    {
    }
    // The order given in the constructor is the index used by load() and id(): 0 is Delta Steel, 2
    // Omega Tools, 3 Beta Works, 4 Kappa Mines.
    ComparisonLibrary library6;
};

// One run of the picker: what is in the chosen list at the start, what is added by name one after
// the other, and the names expected from top to bottom.
struct CopierCase {
    const char* name;
    std::vector<int> preloaded;  // companies of the collection, in column order
    std::vector<const char*> added;
    QStringList expected;
};

TEST_F(CompanyPicker, TheCopierSkipsChosenIdsStopsAtFiveAndInsertsByName)
{
    // In the second case Zeta Foods comes sixth and is dropped. In the third the list starts as
    // Omega, Delta; Beta goes before the first greater name, which is Omega, and the preloaded
    // pair is not sorted, so the result is Beta, Omega, Delta.
    const CopierCase cases[] = {
        {"an id already chosen", {1}, {"Alpha Mills"}, {"Alpha Mills"}},
        {"a sixth company", {}, {"Delta Steel", "Alpha Mills", "Omega Tools", "Beta Works", "Kappa Mines", "Zeta Foods"},
         {"Alpha Mills", "Beta Works", "Delta Steel", "Kappa Mines", "Omega Tools"}},
        {"by name into a list in column order", {2, 0}, {"Beta Works"}, {"Beta Works", "Omega Tools", "Delta Steel"}},
    };
    for (const CopierCase& c : cases) {
        std::vector<clsPVXCompany> preload;
        for (int index : c.preloaded)
            preload.push_back(library6.load(static_cast<std::size_t>(index)));
        auto parms = std::make_shared<clsCollector>();
        // The preloaded companies travel in the collector as a shared object, the same way a
        // window hands over its own columns.
        parms->item(QStringLiteral("Companies"), rt::Variant(rt::ObjectRef(std::make_shared<PVXCompanies>(preload))));
        frmSelectMultiple dialog;
        dialog.setParms(parms);
        dialog.load();
        for (const char* name : c.added)
            addByName(dialog, QString::fromLatin1(name));
        EXPECT_EQ(chosenNames(dialog), c.expected) << c.name;
        EXPECT_TRUE(dialog.buttonPanel().okEnabled()) << c.name;
    }
}

TEST_F(CompanyPicker, OkLeavesOutADeletedCompanyAndKeepsTheChosenOrder)
{
    auto parms = std::make_shared<clsCollector>();
    frmSelectMultiple dialog;
    dialog.setParms(parms);
    dialog.load();
    // Loading alone must not count as a confirmation: the result stays false until OK.
    EXPECT_FALSE(ResultOf(*parms));
    EXPECT_FALSE(dialog.buttonPanel().okEnabled());
    EXPECT_FALSE(dialog.button(QStringLiteral("RemoveAll")).isEnabled());
    for (const char* name : {"Omega Tools", "Delta Steel", "Beta Works"})
        addByName(dialog, QString::fromLatin1(name));
    EXPECT_TRUE(dialog.button(QStringLiteral("RemoveAll")).isEnabled());
    // Delta Steel is deleted after it was chosen and while the picker still lists it, so OK meets
    // an id that can no longer be loaded.
    for (const char* table : {"Annual", "Company"})
        library6.database().execute(QStringLiteral("DELETE FROM %1 WHERE CompanyID = ?").arg(QLatin1String(table)),
                                    {rt::Variant(library6.id(0))});
    dialog.show();
    SaveWidgetForReview(dialog, QStringLiteral("parivox-picker"));
    for (const char* tag : {"SelectSome", "RemoveSome", "RemoveAll"}) {
        const DrawnControl& button = dialog.button(QLatin1String(tag));
        EXPECT_EQ(button.kind(), DrawnControl::Kind::RoundButton) << tag;
        EXPECT_TRUE(static_cast<const cButtonRoundRect&>(button.painter()).captionFits()) << tag;
    }
    dialog.okClick();
    ASSERT_TRUE(ResultOf(*parms));
    const std::vector<clsPVXCompany> result = CompaniesOf(*parms);
    // Added as Omega, Delta, Beta, the list stood by name as Beta, Delta, Omega. Without Delta two
    // remain, still in that order, and the result is still a success.
    ASSERT_EQ(result.size(), 2u);
    EXPECT_EQ(result[0].Name, QStringLiteral("Beta Works"));
    EXPECT_EQ(result[1].Name, QStringLiteral("Omega Tools"));
    EXPECT_FALSE(result[0].exchange.isEmpty() && result[1].exchange.isEmpty());
}

TEST_F(CompanyPicker, RemoveAllEmptiesTheChosenList)
{
    frmSelectMultiple dialog;
    dialog.setParms(std::make_shared<clsCollector>());
    dialog.load();
    addByName(dialog, QStringLiteral("Zeta Foods"));
    addByName(dialog, QStringLiteral("Alpha Mills"));
    // Alpha Mills was added last but stands in row 1 by name, so removing that row leaves Zeta
    // Foods.
    dialog.chosen().select(1, 0, 1, 2);
    dialog.removeClick();
    EXPECT_EQ(chosenNames(dialog), QStringList{QStringLiteral("Zeta Foods")});
    dialog.removeAllClick();
    EXPECT_TRUE(chosenNames(dialog).isEmpty());
    // With nothing chosen there is nothing to confirm, so OK is disabled again as it was after
    // loading.
    EXPECT_FALSE(dialog.buttonPanel().okEnabled());
}

TEST_F(CompanyPicker, StartsOnOpenStocksWhenACompanyWindowIsOpen)
{
    {
        frmSelectMultiple dialog;
        dialog.setParms(std::make_shared<clsCollector>());
        dialog.load();
        EXPECT_EQ(dialog.portfolioList().currentText(), QStringLiteral("*Stock Library*"));
        EXPECT_EQ(dialog.portfolioList().itemText(dialog.portfolioList().count() - 1), QStringLiteral("Open Stocks"));
        // The heading row is subtracted. Of the seven companies in the library the six evaluated
        // ones are on offer.
        EXPECT_EQ(dialog.available().Rows() - 1, 6) << "the study of Sigma Labs is not complete";
        EXPECT_EQ(rowOf(dialog, QStringLiteral("Sigma Labs")), -1);
    }
    FakeWorkspaceService open;
    // An open company is described by one tab-separated line that begins with its library id, then
    // name and ticker.
    open.all << QString::number(library6.id(4)) + QStringLiteral("\tKappa Mines\tKAP\tNYSE\tMining");
    // A new dialog is needed, because the list to start with is picked during loading.
    frmSelectMultiple dialog;
    dialog.setParms(std::make_shared<clsCollector>());
    dialog.load();
    EXPECT_EQ(dialog.portfolioList().currentText(), QStringLiteral("Open Stocks"));
    ASSERT_EQ(dialog.available().Rows() - 1, 1);
    EXPECT_EQ(dialog.available().TextMatrix(1, 1), QStringLiteral("Kappa Mines"));
}

TEST_F(CompanyPicker, TheWindowsCompaniesPreloadThePickerInColumnOrder)
{
    // The columns are Omega, then Delta, deliberately not by name, so a picker that received them
    // sorted would be noticed.
    frmParivox& window = open({library6.load(2), library6.load(0)});
    // The fixture's picker answers in place of the dialog: it records what the window offers and
    // gives back this choice.
    picker.choice = {library6.load(3)};
    window.chooseCompanies();
    ASSERT_EQ(picker.offered.size(), 2u);
    EXPECT_EQ(picker.offered[0].Name, QStringLiteral("Omega Tools"));
    EXPECT_EQ(picker.offered[1].Name, QStringLiteral("Delta Steel"));
    // The choice replaces the companies of the window and is not added to them: two columns became
    // one.
    ASSERT_EQ(window.Companies.size(), 1u);
    EXPECT_EQ(window.Companies[0].Name, QStringLiteral("Beta Works"));
}

} // namespace
