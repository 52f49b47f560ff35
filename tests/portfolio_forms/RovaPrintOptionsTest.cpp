// The Rova print options: OK follows the ticks, and OK hands the choices and the page
// range back in the bag.

#include "PortfolioDialogsSupport.h"
#include "RecordingPrintTarget.h"
#include "ReviewPictures.h"

#include "frame/clsCollector.h"
#include "portfolio/forms/frmPrintROVA.h"
#include "ui/forms/ButtonPicture.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/runtime/Convert.h"

#include <QMouseEvent>
#include <QSpinBox>

namespace {

// Ticks and unticks the print choices by mouse and checks what the dialog leaves in the collector
// it was given. OK is available while at least one output is ticked; pressing it writes the
// result, the page range and a flag for each of the five outputs. Cancel writes a false result and
// no output flags. setPages gives the dialog the current page and the page count, and so has to
// come before a range is chosen.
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

// The dialog takes the bag by reference when it is built, so bag must stay declared before it:
// that order creates the bag first and destroys it last.
class RovaPrintOptions : public PortfolioDialogsTest {
protected:
    RovaPrintOptions() { dialog.show(); }

    clsCollector bag;
    frmPrintROVA dialog{bag};
};

// Unticking Evaluation while Summary is still ticked must leave OK enabled; it goes out when the
// last tick goes. A dialog that looked just at the box clicked last would fail here.
TEST_F(RovaPrintOptions, OkOnlyWhileABoxIsTicked)
{
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Portfolio Print Options"));
    EXPECT_FALSE(dialog.buttonPanel().okEnabled());
    click(dialog.picChoice(frmPrintROVA::Evaluation));
    EXPECT_TRUE(dialog.choiceValue(frmPrintROVA::Evaluation));
    EXPECT_TRUE(dialog.buttonPanel().okEnabled());
    click(dialog.picChoice(frmPrintROVA::Summary));
    click(dialog.picChoice(frmPrintROVA::Evaluation));
    EXPECT_TRUE(dialog.buttonPanel().okEnabled());
    click(dialog.picChoice(frmPrintROVA::Summary));
    EXPECT_FALSE(dialog.buttonPanel().okEnabled());
    // Defense and Offense are driven through choiceClick, without the mouse. With the other boxes
    // clear, one call ticks and enables OK, and the next unticks.
    for (frmPrintROVA::Output output : {frmPrintROVA::Defense, frmPrintROVA::Offense}) {
        EXPECT_TRUE(dialog.picChoice(output).isEnabled());
        dialog.choiceClick(output);
        EXPECT_TRUE(dialog.choiceValue(output));
        EXPECT_TRUE(dialog.buttonPanel().okEnabled());
        dialog.choiceClick(output);
        EXPECT_FALSE(dialog.choiceValue(output));
    }
    EXPECT_FALSE(dialog.buttonPanel().okEnabled());
}

TEST_F(RovaPrintOptions, OkHandsTheTicksBackInTheBag)
{
    click(dialog.picChoice(frmPrintROVA::Trend));
    click(dialog.picChoice(frmPrintROVA::Summary));
    SaveForReview(dialog.grab().toImage(), QStringLiteral("rova-print-options"));
    dialog.buttonPanel().okClick();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(rt::CBool(bag.item(QStringLiteral("result"))));
    // No pages were set and no range was touched, yet both ends of the range are handed back,
    // starting at page 1.
    EXPECT_EQ(rt::CInt(bag.item(QStringLiteral("PageFrom"))), 1);
    EXPECT_FALSE(bag.keyIsMissing(QStringLiteral("PageTo")));
    // The unticked outputs are in the bag too, as false, so a reader can ask for each of the five
    // keys without checking that it exists.
    const std::pair<const char*, bool> ticks[] = {{"PrintROVA", false},    {"PrintTrend", true},
                                                  {"PrintSummary", true},  {"PrintDefense", false},
                                                  {"PrintOffense", false}};
    for (const auto& [key, ticked] : ticks)
        EXPECT_EQ(rt::CBool(bag.item(QString::fromLatin1(key))), ticked) << key;
}

TEST_F(RovaPrintOptions, CancelPrintsNothingAndPrinterSetupAsksForThePrinter)
{
    // Stands in for the printer dialogs from here to the end of the test and keeps the argument of
    // each setup request.
    PrinterDialogs printers;
    click(dialog.picPrinterSetup());
    EXPECT_EQ(printers.setups, (std::vector<std::int16_t>{64}));
    click(dialog.picChoice(frmPrintROVA::Evaluation));
    dialog.buttonPanel().cancelClick();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(rt::CBool(bag.item(QStringLiteral("result"))));
    // A box was ticked before the cancel. Its key is still missing, so the result has to be read
    // first and the output keys after it.
    EXPECT_TRUE(bag.keyIsMissing(QStringLiteral("PrintROVA")));
}

TEST_F(RovaPrintOptions, ThePageRangeGoesBackAsPageFromAndPageTo)
{
    struct Case {
        frmPrintROVA::Range range;
        int typedFrom;
        int typedTo;
        int from;
        int to;
    };
    // With setPages(2, 3) the window is on page 2 of 3. All pages gives 1 to 3 and the current
    // page 2 to 2, whatever was typed. Typed pages are pulled into 1 to 3: 9 becomes 3 and 0
    // becomes 1.
    const Case cases[] = {
        {frmPrintROVA::AllPages, 2, 2, 1, 3},    // every page of the longest report
        {frmPrintROVA::CurrentPage, 3, 3, 2, 2}, // the page the window shows
        {frmPrintROVA::SomePages, 2, 3, 2, 3},
        {frmPrintROVA::SomePages, 9, 9, 3, 3},   // kept within the page count
        {frmPrintROVA::SomePages, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        // A new bag and dialog for every case, so no range or answer carries over from the case
        // before.
        clsCollector answers;
        frmPrintROVA options(answers);
        options.setPages(2, 3);
        options.show();
        EXPECT_TRUE(options.rangeValue(frmPrintROVA::AllPages)) << "All is chosen at first";
        EXPECT_FALSE(options.txtPageFrom().isEnabled());
        click(options.picRange(c.range));
        // The ranges exclude one another: after the click the chosen one is set and the others are
        // clear.
        for (int r = 0; r < frmPrintROVA::Ranges; ++r)
            EXPECT_EQ(options.rangeValue(static_cast<frmPrintROVA::Range>(r)), r == c.range) << r;
        EXPECT_EQ(options.txtPageTo().isEnabled(), c.range == frmPrintROVA::SomePages);
        options.txtPageTo().setValue(c.typedTo);
        options.txtPageFrom().setValue(c.typedFrom);
        if (c.range == frmPrintROVA::CurrentPage)
            SaveForReview(options.grab().toImage(), QStringLiteral("rova-print-options-range"));
        // The range alone does not enable OK; one output has to be ticked as well.
        click(options.picChoice(frmPrintROVA::Trend));
        options.buttonPanel().okClick();
        EXPECT_EQ(rt::CInt(answers.item(QStringLiteral("PageFrom"))), c.from) << c.range << " " << c.typedFrom;
        EXPECT_EQ(rt::CInt(answers.item(QStringLiteral("PageTo"))), c.to) << c.range << " " << c.typedTo;
    }
}

// The box changed last wins and drags the other along. With To at 2, setting From to 4 lifts To to
// 4; setting To to 3 then brings From down to 3.
TEST_F(RovaPrintOptions, ThePageBoxesNeverMakeARangeThatRunsBackwards)
{
    dialog.setPages(1, 5);
    click(dialog.picRange(frmPrintROVA::SomePages));
    dialog.txtPageTo().setValue(2);
    dialog.txtPageFrom().setValue(4);
    EXPECT_EQ(dialog.txtPageTo().value(), 4);
    dialog.txtPageTo().setValue(3);
    EXPECT_EQ(dialog.txtPageFrom().value(), 3);
}

} // namespace
