// The dialogs that take a portfolio's details, a share count and a target return.

#include "PortfolioDialogsSupport.h"
#include "ReviewPictures.h"

#include "frame/clsCollector.h"
#include "frame/clsStrPass.h"
#include "portfolio/forms/frmAddPortfolio.h"
#include "portfolio/forms/frmPortShares.h"
#include "portfolio/forms/frmTargetReward.h"
#include "ui/forms/ButtonPicture.h"
#include "ui/forms/gelButtonPanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

namespace {

using Values = std::vector<std::pair<const char*, rt::Variant>>;

// Puts the pairs into the bag in the order given. A key left out stays missing, which the dialogs
// treat differently from a value in the case of "PortId".
void fill(clsCollector& bag, const Values& values)
{
    for (const auto& [key, value] : values)
        bag.item(QString::fromLatin1(key), value);
}

// Presses and releases the left button in the middle of the widget. Both events are delivered
// before this returns, so the result can be checked on the next line.
void click(QWidget& widget)
{
    const QPointF at(widget.width() / 2.0, widget.height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
}

// --- add and edit portfolio ----------------------------------------------------------

struct NameCase {
    const char* typed;
    bool okEnabled;
};

class PortfolioName : public PortfolioDialogsTest, public testing::WithParamInterface<NameCase> {};

TEST_P(PortfolioName, EnablesOkPastTwoCharacters)
{
    // The bag is declared before the dialog, so it is destroyed after it; the dialog writes its
    // answer into it.
    clsCollector bag;
    frmAddPortfolio dialog;
    dialog.setParameters(bag);
    dialog.show();
    typeText(dialog.txtName(), QString::fromLatin1(GetParam().typed));
    EXPECT_EQ(dialog.buttonPanel().okEnabled(), GetParam().okEnabled);

    // Return acts as OK, but just while OK is enabled. With a short name the dialog stays open and
    // "result" is still Null, so the three checks move together.
    pressKey(dialog.txtName(), Qt::Key_Return);
    EXPECT_EQ(dialog.isVisible(), !GetParam().okEnabled);
    EXPECT_EQ(bag.item(QStringLiteral("result")).isNull(), !GetParam().okEnabled);
}

// Spaces at the ends do not count: " ab  " has five characters but two after trimming, so OK stays
// off, while " abc " trims to three and turns it on.
INSTANTIATE_TEST_SUITE_P(Lengths, PortfolioName,
                         testing::Values(NameCase{"", false}, NameCase{"Gr", false}, NameCase{"Gro", true},
                                         NameCase{"Growth", true}, NameCase{"   ", false}, NameCase{"ab ", false},
                                         NameCase{" ab  ", false}, NameCase{" abc ", true}));

TEST_F(PortfolioDialogsTest, EditingCountsTheTrimmedNameToo)
{
    clsCollector bag;
    // The "PortId" makes this an edit, as the title shows. The loaded name has four characters but
    // trims to two, so OK must be off before anything is typed.
    fill(bag, {{"PortId", 4}, {"Name", "ab  "}});
    frmAddPortfolio dialog;
    dialog.setParameters(bag);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit Portfolio Details"));
    EXPECT_FALSE(dialog.buttonPanel().okEnabled());
    pressKey(dialog.txtName(), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    // Whether the typed text replaces the old name or joins it, more than two characters remain
    // after trimming.
    typeText(dialog.txtName(), QStringLiteral("abc"));
    EXPECT_TRUE(dialog.buttonPanel().okEnabled());
}

// What the bag holds when the dialog opens, and the title, texts and broker type expected from it.
// The name labels the test case.
struct LoadCase {
    const char* name;
    Values given;
    const char* caption;
    const char* tax;
    const char* fee;
    std::int16_t broker;
};

class PortfolioFields : public PortfolioDialogsTest, public testing::WithParamInterface<LoadCase> {};

TEST_P(PortfolioFields, LoadFromTheCollector)
{
    const LoadCase& c = GetParam();
    clsCollector bag;
    fill(bag, c.given);
    frmAddPortfolio dialog;
    dialog.setParameters(bag);
    EXPECT_EQ(dialog.windowTitle(), QString::fromLatin1(c.caption));
    EXPECT_EQ(dialog.txtTaxRate().text(), QString::fromLatin1(c.tax));
    EXPECT_EQ(dialog.txtFlatFee().text(), QString::fromLatin1(c.fee));
    EXPECT_EQ(dialog.brokerType(), c.broker);
    // The fee box can be used with the flat-fee broker type alone, so its state must follow the
    // loaded type from the start.
    EXPECT_EQ(dialog.txtFlatFee().isEnabled(), c.broker == frmAddPortfolio::FlatFee);
}

// Missing and Null fields both fall back to a tax rate of 20, a fee of 20 and broker type 2, the
// flat fee. Stored numbers are shown without needless decimals: 7.0 reads "7" and 15.5 stays
// "15.5".
const LoadCase loadCases[] = {
    {"new", {}, "Add New Portfolio", "20", "20", 2},
    {"Null fields",
     {{"PortId", 4}, {"Name", "Growth"}, {"TaxRate", rt::Variant::null()}, {"FlatFee", rt::Variant::null()},
      {"BrokerType", rt::Variant::null()}},
     "Edit Portfolio Details",
     "20",
     "20",
     2},
    {"stored",
     {{"PortId", 4}, {"Name", "Growth"}, {"TaxRate", 15.5f}, {"FlatFee", 7.0f},
      {"BrokerType", rt::Variant(std::int16_t{1})}},
     "Edit Portfolio Details",
     "15.5",
     "7",
     1},
};

INSTANTIATE_TEST_SUITE_P(Collectors, PortfolioFields, testing::ValuesIn(loadCases),
                         [](const auto& test) {
                             // GoogleTest allows letters, digits and underscores in these names,
                             // so "Null fields" becomes "Null_fields".
                             QString name = QString::fromLatin1(test.param.name);
                             return name.replace(QLatin1Char(' '), QLatin1Char('_')).toStdString();
                         });

class AddPortfolio : public PortfolioDialogsTest {
protected:
    // The bag is empty, so each test starts from a new portfolio with its defaults: 20, 20 and the
    // flat fee. The dialog is already shown when the test body begins.
    AddPortfolio() { dialog.setParameters(bag); dialog.show(); }
    clsCollector bag;
    frmAddPortfolio dialog;
};

TEST_F(AddPortfolio, OkWritesTheFieldsAsTyped)
{
    typeText(dialog.txtName(), QStringLiteral("Bob's Growth"));
    dialog.txtTaxRate().setText(QStringLiteral("28"));
    // Choosing the discount broker switches the fee box off, but its 20 is kept and still written
    // to the bag below.
    click(dialog.picBroker(frmAddPortfolio::Discount));
    EXPECT_FALSE(dialog.txtFlatFee().isEnabled());
    dialog.buttonPanel().okClick();

    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(bag.item(QStringLiteral("result")), rt::Variant(true));
    EXPECT_EQ(bag.item(QStringLiteral("Name")).toString(), QStringLiteral("Bob's Growth"));
    // The value types matter to whoever reads the bag: the broker type is a 16-bit integer, and
    // the rate and the fee are floats.
    EXPECT_EQ(bag.item(QStringLiteral("BrokerType")), rt::Variant(std::int16_t{1}));
    EXPECT_EQ(bag.item(QStringLiteral("TaxRate")), rt::Variant(28.0f));
    EXPECT_EQ(bag.item(QStringLiteral("FlatFee")), rt::Variant(20.0f));
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(AddPortfolio, RefusesANameWithBothQuotes)
{
    // One kind of quote is accepted, as "Bob's Growth" shows above; this name has an apostrophe
    // and double quotes.
    typeText(dialog.txtName(), QStringLiteral("Bob's \"best\""));
    dialog.buttonPanel().okClick();
    // Must hold before last() is read, since without a call there is no message to look at.
    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("Portfolio name may contain either single OR double quotes but not both."));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(bag.item(QStringLiteral("result")).isNull());
}

TEST_F(AddPortfolio, KeepsANumberBoxThatHoldsNoNumber)
{
    typeText(dialog.txtName(), QStringLiteral("Growth"));
    // An empty box, a number with a sign after it and plain letters are all refused; "12%" is not
    // read as 12.
    for (const char* junk : {"", "12%", "abc"}) {
        dialog.txtTaxRate().setText(QString::fromLatin1(junk));
        dialog.buttonPanel().okClick();
        EXPECT_TRUE(dialog.isVisible()) << junk;
    }
    // A valid rate again, so that the fee box is the one thing left to hold the dialog open.
    dialog.txtTaxRate().setText(QStringLiteral("20"));
    // Switching the fee box off is leaving it.
    dialog.txtFlatFee().setText(QStringLiteral("x"));
    // Choosing another broker would switch the fee box off while it holds "x". The choice is
    // refused, so the type stays at flat fee and the box stays enabled for correction.
    click(dialog.picBroker(frmAddPortfolio::FullService));
    EXPECT_EQ(dialog.brokerType(), frmAddPortfolio::FlatFee);
    EXPECT_TRUE(dialog.txtFlatFee().isEnabled());
    dialog.buttonPanel().okClick();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(bag.item(QStringLiteral("result")).isNull());
}

TEST_F(AddPortfolio, CloseBoxAnswersCancel)
{
    bag.item(QStringLiteral("result"), true); // left from an earlier showing
    // Closing writes false over the old true, so an answer from an earlier showing cannot pass for
    // a new OK.
    dialog.close();
    EXPECT_EQ(bag.item(QStringLiteral("result")), rt::Variant(false));
}

TEST_F(AddPortfolio, ReviewPicture)
{
    typeText(dialog.txtName(), QStringLiteral("Retirement & Income"));
    QApplication::processEvents();
    SaveForReview(dialog.grab().toImage(), QStringLiteral("portfolio_add"));
    // The ampersand must stay in the text as typed and not be taken as a shortcut mark.
    EXPECT_EQ(dialog.txtName().text(), QStringLiteral("Retirement & Income"));
}

// --- shares prompt -------------------------------------------------------------------

struct SharesCase {
    const char* title;
    const char* typed; // nullptr: Cancel
    bool closes;
    bool answer;
    float shares;
    int helpContext;
};

class SharesPrompt : public PortfolioDialogsTest, public testing::WithParamInterface<SharesCase> {};

TEST_P(SharesPrompt, AnswersOnlyWithANumber)
{
    const SharesCase& c = GetParam();
    // The pass carries values both ways: title, question and starting count go in, and the answer
    // and the count come back in the same object.
    clsStrPass pass;
    pass.strTitle = QString::fromLatin1(c.title);
    pass.strResult = QStringLiteral("How many shares of AGI?");
    pass.sngResult = 100.0f;
    frmPortShares dialog(pass);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), pass.strTitle);
    EXPECT_EQ(dialog.txtShares().text(), QStringLiteral("100"));
    EXPECT_EQ(dialog.property(gelButtonPanel::HelpContextProperty).toInt(), c.helpContext);

    // A null pointer means Escape, while an empty string is a real entry that the dialog refuses.
    if (c.typed) {
        dialog.txtShares().setText(QString::fromLatin1(c.typed));
        pressKey(dialog.txtShares(), Qt::Key_Return);
    } else {
        pressKey(dialog.txtShares(), Qt::Key_Escape);
    }
    EXPECT_EQ(dialog.isVisible(), !c.closes);
    EXPECT_EQ(pass.blnResult, c.answer);
    // Without an accepted number the count keeps the 100 it came with, so callers must look at
    // blnResult first.
    EXPECT_FLOAT_EQ(pass.sngResult, c.shares);
}

// Zero and negative counts are accepted, since the prompt asks for a number and sets no range. The
// title decides the help topic: 886 for "Add Shares" and 315 for "Change Holding".
INSTANTIATE_TEST_SUITE_P(Answers, SharesPrompt,
                         testing::Values(SharesCase{"Add Shares", "12.5", true, true, 12.5f, 886},
                                         SharesCase{"Change Holding", "0", true, true, 0.0f, 315},
                                         SharesCase{"Change Holding", "-5", true, true, -5.0f, 315},
                                         SharesCase{"Add Shares", "ten", false, false, 100.0f, 886},
                                         SharesCase{"Add Shares", "", false, false, 100.0f, 886},
                                         SharesCase{"Add Shares", nullptr, true, false, 100.0f, 886}));

TEST_F(PortfolioDialogsTest, SharesPromptKeepsTheFocusOnJunk)
{
    clsStrPass pass;
    pass.strTitle = QStringLiteral("Add Shares");
    frmPortShares dialog(pass);
    dialog.show();
    // hasFocus() is true just for a widget in the active window, so the dialog is made active
    // before the focus is set.
    QApplication::setActiveWindow(&dialog);
    dialog.txtShares().setFocus();
    // Digits with a space and a letter among them are not a number, so OK must leave the dialog
    // open.
    dialog.txtShares().setText(QStringLiteral("1 2x"));
    dialog.buttonPanel().okClick();
    QApplication::processEvents();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.txtShares().hasFocus());
}

// --- target return -------------------------------------------------------------------

class TargetReturn : public PortfolioDialogsTest {
protected:
    // Fills the bag before handing it over, because setParms() loads the boxes from it. The target
    // goes in as the double 15.0 and is shown as "15".
    TargetReturn()
    {
        fill(bag, {{"Name", "Smith & Wesson"}, {"TargetReturn", 15.0}});
        dialog.setParms(bag);
        dialog.show();
    }
    clsCollector bag;
    frmTargetReward dialog;
};

TEST_F(TargetReturn, LoadsTheCompanyAndItsTarget)
{
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Adjust Company Target Return"));
    EXPECT_EQ(dialog.lblName().text(), QStringLiteral("Smith & Wesson"));
    EXPECT_EQ(dialog.txtReturn().text(), QStringLiteral("15"));
}

TEST_F(TargetReturn, OkWritesTheNumberAsADouble)
{
    dialog.txtReturn().setText(QStringLiteral("abc"));
    pressKey(dialog.txtReturn(), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    // The key must be absent altogether and not just Null: a refused entry writes nothing to the
    // bag.
    EXPECT_TRUE(bag.keyIsMissing(QStringLiteral("result")));

    dialog.txtReturn().setText(QStringLiteral("17.25"));
    pressKey(dialog.txtReturn(), Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(bag.item(QStringLiteral("result")), rt::Variant(true));
    // The answer goes under "Return", not back into "TargetReturn", and is a double, so 17.25 is
    // compared as one.
    EXPECT_EQ(bag.item(QStringLiteral("Return")), rt::Variant(17.25));
}

TEST_F(TargetReturn, CancelAnswersFalseAndTheCloseBoxNothing)
{
    // Unlike frmAddPortfolio, closing this dialog leaves the bag without a "result", so a caller
    // has to treat a missing key as no answer.
    dialog.close();
    EXPECT_TRUE(bag.keyIsMissing(QStringLiteral("result")));
    EXPECT_TRUE(bag.keyIsMissing(QStringLiteral("Return")));

    // The same dialog is shown a second time, and now Escape does write a false.
    dialog.show();
    pressKey(dialog.txtReturn(), Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(bag.item(QStringLiteral("result")), rt::Variant(false));
}

} // namespace
