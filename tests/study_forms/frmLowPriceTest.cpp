// The low-price window on the screen: its opening choice, the Other box and its answer.

#include "FakeMessageService.h"
#include "QtPrinters.h"

#include "WidgetReview.h"

#include "study/LowPriceChoice.h"
#include "study/clsTRS.h"
#include "study/forms/frmLowPrice.h"
#include "study/forms/frmUpDownSide.h"

#include "frame/clsCollector.h"
#include "platform/runtime/Convert.h"
#include "ui/clsCtrlBitmaps.h"
#include "ui/forms/DrawnControl.h"
#include "ui/forms/gelButtonPanel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

// Typing into the entry, key by key, as the user would.
void KeyClicks(QWidget& widget, const QString& text)
{
    for (const QChar ch : text) {
        // The character is carried as text with key code 0, which is enough for the line edit to
        // insert it. Key by key, the window can react to each step of the text.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(&widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(&widget, &release);
    }
}

// The program-wide radio pictures while a window lives.
struct ProgramCtrlBitmaps {
    ProgramCtrlBitmaps() { setCtrlBitmaps(&bitmaps); }
    // A destructor's body runs before its members go, so the program-wide pointer is cleared while
    // the pictures still exist.
    ~ProgramCtrlBitmaps() { setCtrlBitmaps(nullptr); }
    clsCtrlBitmaps bitmaps;
};

// Holds what the window needs around it: a study with four candidates, the bag that carries values
// in and the answer out, and the pictures its controls draw with.
class LowPriceWindow : public ::testing::Test {
protected:
    LowPriceWindow() : trs(std::make_shared<clsTRS>(nullptr))
    {
        // These are options 0 to 3 of the window, in this order. Option 4 is Other.
        trs->lowPriceCandidates = {12.0f, 14.5f, 11.0f, 9.8f};
    }

    // Fills the bag and hands it over before the window is shown. The candidates are copied from
    // the study here, so a test that wants other prices must set them first. A choice of -1 leaves
    // the window to find the option from the selected price.
    void open(float selected, std::int16_t choice)
    {
        bag.add(rt::Variant(selected), QStringLiteral("SelectedLowPrice"));
        bag.add(rt::Variant(choice), QStringLiteral("LowPriceSelection"));
        bag.add(rt::Variant(rt::ObjectRef(trs)), QStringLiteral("trs"));
        rt::VariantArray prices;
        for (float p : trs->lowPriceCandidates)
            prices.emplace_back(p);
        bag.add(rt::Variant(std::move(prices)), QStringLiteral("Lowprices"));
        window.setParameters(bag);
        window.show();
        QApplication::processEvents();
    }

    void typeOther(const QString& text)
    {
        window.txtOther().setFocus();
        window.txtOther().clear();
        KeyClicks(window.txtOther(), text);
    }

    // Moving the focus ends the entry and lets the window format the text. Option 0 gets only the
    // focus and is not chosen, so Other stays the answer.
    void leaveOther()
    {
        window.option(0).setFocus();
        QApplication::processEvents();
    }

    FakeMessageService messages;
    std::shared_ptr<clsTRS> trs;
    clsCollector bag;
    // Members are built in this order and destroyed in reverse. The pictures must stay above the
    // window, so that they are there before it and go after it.
    ProgramCtrlBitmaps pictures;
    frmLowPrice window;
};

TEST_F(LowPriceWindow, OpensOnTheEqualCandidateAndAnswersIt)
{
    // 14.5 equals the second candidate, so option 1 is checked.
    open(14.5f, -1);
    EXPECT_TRUE(window.option(1).isChecked());
    EXPECT_TRUE(window.buttonPanel().okEnabled());
    SaveWidgetForReview(window, QStringLiteral("frmLowPrice"));
    QFont titleFont = window.font();
    titleFont.setBold(true);
    EXPECT_GT(window.width(), QFontMetrics(titleFont).horizontalAdvance(window.windowTitle()) + 100)
        << "room for the whole title beside the title bar's icon and buttons";
    window.okClick();
    // The answer comes back in the same bag. LowPriceSelection went in as -1 and is now 1.
    EXPECT_TRUE(rt::CBool(bag.item(QStringLiteral("result"))));
    EXPECT_FLOAT_EQ(rt::CSng(bag.item(QStringLiteral("SelectedLowPrice"))), 14.5f);
    EXPECT_EQ(rt::CInt(bag.item(QStringLiteral("LowPriceSelection"))), 1);
}

TEST_F(LowPriceWindow, CandidatesReadAsOnTheBackPage)
{
    // A severe low price worked out as 23.05 is stored as the single 23.0499992.
    trs->lowPriceCandidates = {12.0f, 23.05f, 11.0f, 9.8f};
    open(12.0f, -1);
    // The single lies just below 23.05, so one decimal gives 23.0, not 23.1.
    EXPECT_EQ(window.price(1).text(), QStringLiteral("23.0"));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(window.price(i).text(),
                  LowPriceChoice::candidateText(trs->lowPriceCandidates[static_cast<std::size_t>(i)]))
            << i;
}

TEST_F(LowPriceWindow, OtherRefusesNegativeAndRoundTripsGroupedNumbers)
{
    // 13 is none of the candidates, so the window opens on Other with the price filled in.
    open(13.0f, -1);
    EXPECT_TRUE(window.option(4).isChecked());
    EXPECT_EQ(window.txtOther().text(), QStringLiteral("13.0"));
    typeOther(QStringLiteral("-3"));
    EXPECT_EQ(messages.last().text, QStringLiteral("Negative values are not allowed for low price"));
    // The refused text is removed, and an empty Other box keeps OK disabled.
    EXPECT_TRUE(window.txtOther().text().isEmpty());
    EXPECT_FALSE(window.buttonPanel().okEnabled());
    typeOther(QStringLiteral("1,234.5"));
    leaveOther();
    // The grouping comma is read as part of the number, and leaving the box writes the text with
    // two decimals.
    EXPECT_EQ(window.txtOther().text(), QStringLiteral("1,234.50"));
    EXPECT_TRUE(window.buttonPanel().okEnabled());
    window.okClick();
    EXPECT_FLOAT_EQ(rt::CSng(bag.item(QStringLiteral("SelectedLowPrice"))), 1234.5f);
    EXPECT_EQ(rt::CInt(bag.item(QStringLiteral("LowPriceSelection"))), 4);
}

TEST_F(LowPriceWindow, TextThatIsNoNumberLeavesOKDisabledAndCancelAnswersFalse)
{
    open(0, -1);
    EXPECT_TRUE(window.option(0).isChecked());
    EXPECT_EQ(window.option(4).kind(), DrawnControl::Kind::Radio);
    // Choosing Other enables its box but not OK, which waits for a usable price.
    Q_EMIT window.option(4).clicked();
    EXPECT_FALSE(window.option(0).isChecked());
    EXPECT_TRUE(window.txtOther().isEnabled());
    EXPECT_FALSE(window.buttonPanel().okEnabled());
    typeOther(QStringLiteral("abc"));
    leaveOther();
    // Text that is no number becomes 0.00 on leaving, and zero is not accepted as a low price
    // either.
    EXPECT_EQ(window.txtOther().text(), QStringLiteral("0.00"));
    EXPECT_FALSE(window.buttonPanel().okEnabled());
    window.cancelClick();
    EXPECT_FALSE(rt::CBool(bag.item(QStringLiteral("result"))));
}

TEST_F(LowPriceWindow, AltRSuggestsTheRangeRatioOfThe52WeekHigh)
{
    trs->WeekHigh52 = 60;
    trs->Avg5yrLowPrice = 20;
    trs->Avg5yrHighPrice = 40;
    open(12.0f, 0);
    window.suggestFromRange();
    EXPECT_TRUE(window.option(4).isChecked());
    // The 52-week high of 60 times the ratio of the average low to the average high, 20 / 40,
    // gives 30. The suggestion lands in the Other box, which becomes the choice.
    EXPECT_EQ(window.txtOther().text(), QStringLiteral("30.00"));
}

TEST(UpDownSideWindow, DrawsThePricesAtTheFactorInUse)
{
    frmUpDownSide window;
    clsCollector bag;
    bag.add(rt::Variant(100.0f), QStringLiteral("high"));
    bag.add(rt::Variant(40.0f), QStringLiteral("low"));
    bag.add(rt::Variant(62.5f), QStringLiteral("current"));
    window.show();
    // This window takes its prices after it is shown, unlike the low-price window. The events run
    // next let it paint them before the picture is saved.
    window.parmaeters(bag);
    QApplication::processEvents();
    SaveWidgetForReview(window, QStringLiteral("frmUpDownSide"));
    EXPECT_EQ(window.buttonPanel().CancelText(), QStringLiteral("Close"));
    // There is nothing to confirm here, so the panel has only its Close button.
    EXPECT_FALSE(window.buttonPanel().okVisible());
}

} // namespace
