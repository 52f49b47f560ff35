/*
 * Drives the challenge dialogs through their public widgets and checks what they show, what they
 * write to the settings and what they leave in the challenge collector. That collector is the
 * shared state: it is made for a holding, handed to a dialog with setParms, and read back after OK
 * or Cancel. The parameters dialog is tested first, then the candidate list and its alert, each on
 * its own. The last tests run the whole sequence through ChooseChallenge, with a ModalScript
 * answering the dialogs as they open.
 */
#include "ChallengeDialogsSupport.h"
#include "ReviewPictures.h"

#include "comparison/ChallengeStart.h"
#include "comparison/forms/ChallengeDialogs.h"
#include "comparison/forms/frmAlert.h"
#include "comparison/forms/frmChallengeList.h"
#include "comparison/forms/frmChallengeParms.h"
#include "frame/Settings.h"
#include "ui/clsGrapicCtrls.h"
#include "ui/forms/ButtonPicture.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/grid/FlexGrid.h"
#include "platform/grid/forms/FlexGridView.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

const QString Parameters = QStringLiteral("ChallengeParameters");

// Reads a setting back as text; one that was never written comes back as IniEmpty, which the
// Cancel tests rely on.
QString setting(const QString& section, const char* key)
{
    return GetIniSetting(section, QString::fromLatin1(key));
}

class ChallengeDialogs : public testing::Test {
protected:
    // The total returns are deliberately out of order: -2, 12 and 9 in the library become 12, 9
    // and -2 in the list, so library positions and list rows differ.
    ChallengeSetting setting_{{ChallengedCompany(QStringLiteral("Smith & Wesson Holding Corp"), QStringLiteral("SWHC"), -2.0f),
                               ChallengedCompany(QStringLiteral("Twelve Co"), QStringLiteral("TWL"), 12.0f),
                               ChallengedCompany(QStringLiteral("Nine Co"), QStringLiteral("NIN"), 9.0f)}};
    // Needs the holding that setting_ registers, so it must stay declared after it.
    std::shared_ptr<clsCollector> challenge = NewChallengeCollector(ChallengeSetting::HoldingID);

    void openParameters(frmChallengeParms& dialog)
    {
        dialog.setParms(challenge);
        dialog.show();
    }
};

// --- parameters --------------------------------------------------------------------

struct PrecedenceCase {
    // One row of the precedence table: a label, three sources of values, and then the texts and
    // broker type the dialog should show. A key left out of a source means that source has no say
    // on it.
    const char* name;
    FakePortfolioService::Values portfolio; // beyond PortID and Name
    FakePortfolioService::Values settings;
    FakePortfolioService::Values collector; // as a reopened challenge has it
    const char* tax;
    const char* fee;
    std::int16_t brokerType;
    const char* brokerLine;
    const char* sell;
    const char* price;
};

class ChallengeParameterLoad : public ChallengeDialogs, public testing::WithParamInterface<PrecedenceCase> {};

// Each value is looked up in the collector, then the portfolio, then the settings, and falls back
// to a built-in default when none has it.
TEST_P(ChallengeParameterLoad, TakesTheCollectorThenThePortfolioThenTheSettings)
{
    const PrecedenceCase& c = GetParam();
    for (const auto& [key, value] : c.settings)
        PutIniSetting(Parameters, QString::fromStdString(key), value.toString());
    for (const auto& [key, value] : c.portfolio)
        setting_.portfolios.portInfo[ChallengeSetting::PortfolioID][key] = value;
    // The fixture's collector was made before this case's values were stored, so it is replaced
    // here; the case's own collector values are then laid on top, as if the challenge had been
    // opened before.
    challenge = NewChallengeCollector(ChallengeSetting::HoldingID);
    for (const auto& [key, value] : c.collector)
        challenge->item(QString::fromStdString(key), value);

    frmChallengeParms dialog;
    openParameters(dialog);
    EXPECT_EQ(dialog.txtTaxRate().text(), QString::fromLatin1(c.tax));
    EXPECT_EQ(dialog.txtFlatFee().text(), QString::fromLatin1(c.fee));
    EXPECT_EQ(dialog.brokerType(), c.brokerType);
    EXPECT_EQ(dialog.Label9().text(), QString::fromLatin1(c.brokerLine));
    // The fee can be edited only for broker type 2, the flat fee; for the other types the box
    // still shows its value but is disabled.
    EXPECT_EQ(dialog.txtFlatFee().isEnabled(), c.brokerType == 2);
    // The label shows the shares held, which stay at 200 in every case, while the quantity box
    // shows the number to sell, such as 50 in the reopened challenge.
    EXPECT_EQ(dialog.lblQty().text(), QStringLiteral("200"));
    EXPECT_EQ(dialog.txtQty().text(), QString::fromLatin1(c.sell));
    EXPECT_EQ(dialog.txtPrice().text(), QString::fromLatin1(c.price));
}

// With no source the dialog shows tax 20, fee 15, broker type 2, all 200 shares and an empty
// price. In the third case the portfolio's 30 beats the setting's 25, and its 12 beats 9.5. A Null
// portfolio tax does not count as a value, so the setting's 25 shows through. In the last case the
// collector's 33 beats the portfolio's 30.
const PrecedenceCase precedenceCases[] = {
    {"defaults", {}, {}, {}, "20", "15", 2, "Flat Fee", "200", ""},
    {"settings", {}, {{"TaxRate", "25"}, {"FlatFee", "9.5"}}, {}, "25", "9.5", 2, "Flat Fee", "200", ""},
    {"portfolio over settings",
     {{"TaxRate", 30.0}, {"BrokerType", rt::Variant(std::int16_t{0})}, {"FlatFee", 12.0}},
     {{"TaxRate", "25"}, {"FlatFee", "9.5"}},
     {},
     "30",
     "12",
     0,
     "Full Service",
     "200",
     ""},
    {"discount kept", {{"BrokerType", rt::Variant(std::int16_t{1})}}, {}, {}, "20", "15", 1, "Discount", "200", ""},
    {"a Null portfolio column is absent", {{"TaxRate", rt::Variant::null()}}, {{"TaxRate", "25"}}, {}, "25", "15", 2,
     "Flat Fee", "200", ""},
    {"collector of a reopened challenge",
     {{"TaxRate", 30.0}},
     {},
     {{"TaxRate", 33.0}, {"Shares", 50.0}, {"price", 22.5}, {"FlatFee", 7.0}},
     "33",
     "7",
     2,
     "Flat Fee",
     "50",
     "22.5"},
};

// Makes one separate test of each table row, with its own fixture, so a failure in one does not
// stop the others.
INSTANTIATE_TEST_SUITE_P(Challenge, ChallengeParameterLoad, testing::ValuesIn(precedenceCases));

TEST_F(ChallengeDialogs, ParametersShowTheNameWithOneAmpersandCutTo21Characters)
{
    frmChallengeParms dialog;
    openParameters(dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Challenge Parameters"));
    EXPECT_EQ(dialog.size(), QSize(406, 271));
    // The cut counts every character, spaces and ampersand included: "Smith & Wesson " is 15, and
    // "Holdin" brings it to 21.
    EXPECT_EQ(dialog.lblName().text(), QStringLiteral("Smith & Wesson Holdin"));
    // As plain text, a company name cannot be taken for markup.
    EXPECT_EQ(dialog.lblName().textFormat(), Qt::PlainText);
    // Only the label is cut; the collector keeps the full name for the dialogs that follow.
    EXPECT_EQ(challenge->item(QStringLiteral("Name")).toString(), QStringLiteral("Smith & Wesson Holding Corp"));
    EXPECT_EQ(dialog.property(gelButtonPanel::HelpContextProperty).toInt(), 6105);
    dialog.txtPrice().setText(QStringLiteral("18.75"));
    SaveForReview(dialog.grab().toImage(), QStringLiteral("frmChallengeParms"));
}

// The bounds are checked as the user types, so OK follows each change of text at once. Zero shares
// and a zero fee are accepted, negative ones are not, and the tax rate may be 100 but not 101.
TEST_F(ChallengeDialogs, ParametersEnableOkWithinTheBounds)
{
    frmChallengeParms dialog;
    openParameters(dialog);
    EXPECT_FALSE(dialog.buttonPanel().okEnabled()) << "no price yet";
    struct Step {
        QLineEdit& box;
        const char* text;
        bool ok;
    };
    // The steps build on one another in a single dialog. Each rejected text is followed by a valid
    // one in the same box, so that a leftover error cannot keep OK disabled for the next box.
    // Selling 201 is accepted although only 200 are held.
    const Step steps[] = {
        {dialog.txtPrice(), "20", true},   {dialog.txtPrice(), "2o", false}, {dialog.txtPrice(), "$5", true},
        {dialog.txtQty(), "201", true},    {dialog.txtQty(), "0", true},     {dialog.txtQty(), "-1", false},
        {dialog.txtQty(), "1", true},      {dialog.txtTaxRate(), "101", false}, {dialog.txtTaxRate(), "100", true},
        {dialog.txtFlatFee(), "-1", false}, {dialog.txtFlatFee(), "0", true},
    };
    for (const Step& step : steps) {
        step.box.setText(QString::fromLatin1(step.text));
        EXPECT_EQ(dialog.buttonPanel().okEnabled(), step.ok) << step.box.objectName().toStdString() << " " << step.text;
    }
}

// An empty holding is still valid: its quantity of 0 is shown, passes the check once a price is
// given, and reaches the collector unchanged.
TEST_F(ChallengeDialogs, AHoldingOfNoSharesIsChallenged)
{
    // Overwrites holding 7, keeping its company and portfolio, and the collector is then made
    // again so that it starts from the new share count.
    setting_.portfolios.putHolding(ChallengeSetting::HoldingID, setting_.library.id(0), 0,
                                   ChallengeSetting::PortfolioID);
    challenge = NewChallengeCollector(ChallengeSetting::HoldingID);
    frmChallengeParms dialog;
    openParameters(dialog);
    EXPECT_EQ(dialog.txtQty().text(), QStringLiteral("0"));
    dialog.txtPrice().setText(QStringLiteral("18.75"));
    // Stops here if OK is disabled, since the checks after the click would then say nothing about
    // zero shares.
    ASSERT_TRUE(dialog.buttonPanel().okEnabled());
    dialog.buttonPanel().okClick();
    EXPECT_TRUE(challenge->item(QStringLiteral("result")).toBoolean());
    EXPECT_EQ(challenge->item(QStringLiteral("Shares")).toDouble(), 0);
}

// OK writes to two places: type, tax rate and fee go to the settings as text for the next
// challenge, while the collector gets numbers for this one, along with the ids of the portfolio
// and the company.
TEST_F(ChallengeDialogs, ParametersOkWritesTheSettingsAndTheCollector)
{
    frmChallengeParms dialog;
    openParameters(dialog);
    dialog.txtQty().setText(QStringLiteral("150"));
    // The thousands separator must be understood on writing as well as in the check: a reading
    // that stopped at the comma would store 1 instead of 1000.
    dialog.txtPrice().setText(QStringLiteral("1,000"));
    dialog.txtTaxRate().setText(QStringLiteral("22.5"));
    dialog.txtFlatFee().setText(QStringLiteral("9.99"));
    dialog.buttonPanel().okClick();
    EXPECT_EQ(setting(Parameters, "Type"), QStringLiteral("2"));
    EXPECT_EQ(setting(Parameters, "TaxRate"), QStringLiteral("22.5"));
    EXPECT_EQ(setting(Parameters, "FlatFee"), QStringLiteral("9.99"));
    // Neither id was typed; both come from the holding, which belongs to portfolio 3 and to the
    // library's first company.
    EXPECT_EQ(challenge->item(QStringLiteral("PortID")).toLong(), ChallengeSetting::PortfolioID);
    EXPECT_EQ(challenge->item(QStringLiteral("Shares")).toDouble(), 150);
    EXPECT_EQ(challenge->item(QStringLiteral("price")).toDouble(), 1000) << "read as the check reads it";
    EXPECT_EQ(challenge->item(QStringLiteral("TaxRate")).toDouble(), 22.5);
    EXPECT_EQ(challenge->item(QStringLiteral("FlatFee")).toDouble(), 9.99);
    EXPECT_EQ(challenge->item(QStringLiteral("BrokerType")).toInteger(), 2);
    EXPECT_EQ(challenge->item(QStringLiteral("companyID")).toLong(), setting_.library.id(0));
    EXPECT_TRUE(challenge->item(QStringLiteral("result")).toBoolean());
}

// A valid price is typed first, so the dialog could have been accepted and the missing values are
// due to Cancel alone.
TEST_F(ChallengeDialogs, ParametersCancelWritesNoSettings)
{
    frmChallengeParms dialog;
    openParameters(dialog);
    dialog.txtPrice().setText(QStringLiteral("20"));
    dialog.buttonPanel().cancelClick();
    EXPECT_EQ(setting(Parameters, "TaxRate"), IniEmpty);
    EXPECT_EQ(setting(Parameters, "Type"), IniEmpty);
    // The result is set to false, but the price key is not created at all, so a cancelled
    // challenge holds no half-entered price.
    EXPECT_FALSE(challenge->item(QStringLiteral("result")).toBoolean());
    EXPECT_TRUE(challenge->keyIsMissing(QStringLiteral("price")));
}

// --- the candidate list and the alert --------------------------------------------

class ChallengeListDialog : public ChallengeDialogs {
protected:
    // The list is opened directly here, so the name it puts in its title is supplied by hand. In
    // spite of its name, "Showwarning" set to True switches the alert off, which keeps a modal
    // dialog from blocking tests that only want the list.
    ChallengeListDialog()
    {
        challenge->item(QStringLiteral("Name"), QStringLiteral("Smith & Wesson Holding Corp"));
        PutIniSetting(QStringLiteral("Challenge"), QStringLiteral("Showwarning"), QStringLiteral("True"));
    }
    static void activate(QWidget& window)
    {
        // The event is sent straight to the window, so the test does not depend on the desktop
        // giving it focus, and handling is complete when sendEvent returns.
        QEvent event(QEvent::WindowActivate);
        QApplication::sendEvent(&window, &event);
    }
    // Alerts that opened while the action ran; each is closed with OK.
    int alertsDuring(const std::function<void()>& action)
    {
        int alerts = 0;
        // An alert holds up the action until it is closed, and the script closes it from inside
        // the alert's own event loop. If no alert opens, the action returns directly and the count
        // stays 0.
        ModalScript script([&alerts](QWidget& modal) {
            if (auto* alert = qobject_cast<frmAlert*>(&modal)) {
                ++alerts;
                alert->buttonPanel().okClick();
            }
        });
        action();
        return alerts;
    }
};

// Follows a choice from the list to the collector: nothing is chosen at first, a click on a row
// enables OK, and OK stores the id of that row's company.
TEST_F(ChallengeListDialog, ListsTheCandidatesAndHandsBackTheChosenOne)
{
    frmChallengeList list;
    list.setParms(challenge);
    list.show();
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Challenge: Smith & Wesson Holding Corp"));
    EXPECT_EQ(list.size(), QSize(773, 543));
    EXPECT_FALSE(challenge->item(QStringLiteral("result")).toBoolean());
    const grid::FlexGrid& grid = list.grid();
    // One heading row and three candidates, sorted by total return from the highest: TWL with 12,
    // NIN with 9, SWHC with -2. The held company is listed too, here in the last row with a
    // coloured cell.
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("TWL"));
    EXPECT_EQ(grid.TextMatrix(3, 1), QStringLiteral("SWHC"));
    EXPECT_EQ(grid.CellBackColor(3, 2), std::optional<draw::Colour>(0xFFFF00));
    // Without a chosen row there is nothing to hand back, so OK starts disabled.
    EXPECT_FALSE(list.buttonPanel().okEnabled());
    SaveForReview(list.grab().toImage(), QStringLiteral("frmChallengeList"));

    // A click on the second candidate.
    grid::FlexGridView& view = list.gridView();
    // The model counts its rows without the heading, so its row 1 is the grid's row 2. The view
    // takes mouse events on its viewport, and the position is in viewport coordinates.
    const QPointF at = view.visualRect(view.model()->index(1, 2)).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, view.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &press);
    // Press and release at the same point make up a plain click rather than a drag; the release
    // therefore reports no button still held.
    QMouseEvent release(QEvent::MouseButtonRelease, at, view.viewport()->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &release);
    EXPECT_EQ(list.grid().Row(), 2);
    EXPECT_TRUE(list.buttonPanel().okEnabled());
    list.buttonPanel().okClick();
    // Row 2 is Nine Co, the third company of the library, so the id has index 2. Taking the row
    // number in library order would give Twelve Co instead.
    EXPECT_EQ(challenge->item(QStringLiteral("ChallengeId")).toString(), QString::number(setting_.library.id(2)));
    EXPECT_TRUE(challenge->item(QStringLiteral("result")).toBoolean());
}

// Whether the alert was offered is remembered in the collector, not in the dialog: a second
// activation and even a new list on the same collector stay silent, while a new collector brings
// the alert back.
TEST_F(ChallengeListDialog, TheAlertIsOfferedOncePerChallenge)
{
    // Replaces the True set by the fixture, as otherwise no alert would open at all.
    PutIniSetting(QStringLiteral("Challenge"), QStringLiteral("Showwarning"), QStringLiteral("False"));
    {
        // The inner scope destroys the first list before the second is made, so nothing but the
        // collector can carry the memory across.
        frmChallengeList list;
        list.setParms(challenge);
        EXPECT_EQ(alertsDuring([&] {
                      activate(list);
                      activate(list);
                  }),
                  1);
    }
    frmChallengeList reopened;
    reopened.setParms(challenge);
    EXPECT_EQ(alertsDuring([&] { activate(reopened); }), 0) << "the same challenge";

    // Made for the same holding, which shows that it is the collector that counts and not the
    // holding's id.
    const auto next = NewChallengeCollector(ChallengeSetting::HoldingID);
    frmChallengeList another;
    another.setParms(next);
    EXPECT_EQ(alertsDuring([&] { activate(another); }), 1) << "a new challenge";
}

TEST_F(ChallengeListDialog, ShowwarningTrueSuppressesTheAlert)
{
    frmChallengeList list;
    list.setParms(challenge);
    EXPECT_EQ(alertsDuring([&] { activate(list); }), 0);
    // The challenge is marked as shown even though the setting kept the alert from opening.
    EXPECT_TRUE(challenge->item(QStringLiteral("shown")).toBoolean());
}

// The check box does not wait for OK: each click stores the new state immediately, whether it
// falls on the box or on its picture.
TEST_F(ChallengeListDialog, TheAlertsCheckBoxWritesTheSettingAtEachClick)
{
    frmAlert alert;
    alert.show();
    EXPECT_EQ(alert.windowTitle(), QStringLiteral("Challenge Alert"));
    EXPECT_EQ(alert.size(), QSize(405, 231));
    EXPECT_TRUE(alert.lblMessage().text().startsWith(QStringLiteral("Because a company with declining fundamentals")));
    EXPECT_TRUE(alert.lblMessage().text().contains(QStringLiteral("favorable.  Use the challenger only")));
    // The alert offers only OK, so there is no Cancel that could take back a click on the check
    // box.
    EXPECT_FALSE(alert.buttonPanel().cancelvisible());
    EXPECT_FALSE(alert.buttonPanel().helpVisible());
    EXPECT_TRUE(alert.checkBox().Value()) << "ticked while the alert is switched off";
    SaveForReview(alert.grab().toImage(), QStringLiteral("frmAlert"));

    alert.checkBoxClick();
    EXPECT_FALSE(alert.checkBox().Value());
    EXPECT_EQ(setting(QStringLiteral("Challenge"), "Showwarning"), QStringLiteral("False")) << "at once";
    // The picture's own signal is raised here to show that it toggles the same value, from False
    // back to True.
    Q_EMIT alert.picCk().clicked();
    EXPECT_EQ(setting(QStringLiteral("Challenge"), "Showwarning"), QStringLiteral("True"));
}

// --- the start ---------------------------------------------------------------------

struct StartAnswers {
    // When the parameters are cancelled, the start is expected to give null whatever the list's
    // answer would be.
    bool parametersOk;
    bool listOk;
};

// Runs the whole start with prepared answers. ChooseChallenge returns only after its dialogs have
// closed, so the script is created first and lives until the call is over.
std::shared_ptr<clsCollector> startWith(StartAnswers answers)
{
    ModalScript script([answers](QWidget& modal) {
        if (auto* parameters = qobject_cast<frmChallengeParms*>(&modal)) {
            // The price is the one value without a default, and OK stays disabled until it is
            // filled in.
            parameters->txtPrice().setText(QStringLiteral("20"));
            answers.parametersOk ? parameters->okClick() : parameters->cancelClick();
        } else if (auto* list = qobject_cast<frmChallengeList*>(&modal)) {
            // Row 1 is the candidate with the highest return, Twelve Co.
            list->grid().setRow(1);
            answers.listOk ? list->okClick() : list->cancelClick();
        } else if (auto* alert = qobject_cast<frmAlert*>(&modal)) {
            // An alert may open on top of the list. Once it is accepted, the list is the active
            // dialog again and differs from the last one answered, so it still gets its turn.
            alert->accept();
        }
    });
    return ChooseChallenge(ChallengeSetting::HoldingID);
}

// The three runs share one fixture and their order matters: the settings must still be empty after
// the first, because the second one writes them.
TEST_F(ChallengeDialogs, TheStartEndsAtACancelInEitherDialog)
{
    EXPECT_EQ(startWith({false, true}), nullptr);
    EXPECT_EQ(setting(Parameters, "TaxRate"), IniEmpty) << "a Cancel writes no settings";
    EXPECT_EQ(startWith({true, false}), nullptr);
    // The parameters were accepted before the list was cancelled, so their settings remain. The 20
    // is the default tax rate; the price typed by the script is also 20 but is not stored under
    // this key.
    EXPECT_EQ(setting(Parameters, "TaxRate"), QStringLiteral("20"));

    const auto chosen = startWith({true, true});
    ASSERT_NE(chosen, nullptr);
    // The first list row is Twelve Co, which is at index 1 in the library.
    EXPECT_EQ(chosen->item(QStringLiteral("ChallengeId")).toString(), QString::number(setting_.library.id(1)));
    EXPECT_EQ(chosen->item(QStringLiteral("price")).toDouble(), 20);
    EXPECT_EQ(chosen->item(QStringLiteral("HoldingID")).toLong(), ChallengeSetting::HoldingID);
}

TEST_F(ChallengeDialogs, AnUnknownHoldingStartsNothing)
{
    // The store has no holding 99 and answers null, and both calls pass that on as null. No script
    // is running here, so a dialog that opened would wait for an answer that never comes.
    EXPECT_EQ(NewChallengeCollector(99), nullptr);
    EXPECT_EQ(ChooseChallenge(99), nullptr);
}

} // namespace
