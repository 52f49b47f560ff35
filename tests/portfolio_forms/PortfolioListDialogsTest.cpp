// The dialogs that list companies or portfolios: the company picker, the portfolio
// chooser and a company's holdings.

#include "PortfolioDialogsSupport.h"
#include "ReviewPictures.h"

#include "frame/clsCollector.h"
#include "frame/clsEvent.h"
#include "frame/clsStrPass.h"
#include "portfolio/forms/PortfolioDialogWindows.h"
#include "portfolio/forms/frmAddPortfolio.h"
#include "portfolio/forms/frmAddToPortfolio.h"
#include "portfolio/forms/frmHoldings.h"
#include "portfolio/forms/frmPortShares.h"
#include "portfolio/forms/frmSelectPort.h"
#include "portfolio/forms/frmTargetReward.h"
#include "shell/forms/MouseWheelReport.h"
#include "ui/forms/gelButtonPanel.h"
#include "ui/frmTimer.h"

#include "platform/grid/forms/FlexGridView.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTimer>

namespace {

// Exchange ids as the new library numbers them.
constexpr std::int32_t Nyse = 1;
constexpr std::int32_t Nasdaq = 2;

// Names sorted without regard to case and tickers in another order.
std::vector<CompanyFixture> pickerCompanies()
{
    // The order matters, because built.companyIds follows it: 0 is Orion, 1 FOX, 2 Yellow, 3 Acme
    // and 4 FMC. Yellow Freight has a null exchange, which the picker shows as an empty cell.
    return {company(QStringLiteral("Orion Foods"), QStringLiteral("ORI"), Nyse),
            company(QStringLiteral("FOX Media"), QStringLiteral("BFX"), Nasdaq),
            company(QStringLiteral("Yellow Freight"), QStringLiteral("YLW"), rt::Variant::null()),
            company(QStringLiteral("Acme Corp"), QStringLiteral("ZAC"), Nyse),
            company(QStringLiteral("FMC Corp"), QStringLiteral("FMC"), Nyse)};
}

// Reads the cells of one column from row 1 down, as row 0 holds the headings. A grid without data
// rows gives an empty list.
QStringList column(const grid::FlexGrid& grid, int col)
{
    QStringList cells;
    for (int row = 1; row < grid.Rows(); ++row)
        cells << grid.TextMatrix(row, col);
    return cells;
}

// Aims at the middle of a heading and sends the press to the header's viewport, because section
// positions are counted in viewport coordinates. No release follows, so the sort has to act on the
// press alone.
void pressHeading(grid::FlexGridView& view, int col)
{
    QHeaderView& header = *view.horizontalHeader();
    const QPointF at(header.sectionViewportPosition(col) + header.sectionSize(col) / 2.0, header.height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, header.viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(header.viewport(), &press);
}

// --- company picker ------------------------------------------------------------------

class CompanyPicker : public PortfolioDialogsTest {
protected:
    // The base class has built the library before the dialog member is constructed, so the dialog
    // finds its companies. The bag is handed over before the window is shown, and the answers are
    // read back from the same bag.
    CompanyPicker() : PortfolioDialogsTest(pickerCompanies())
    {
        dialog.setParms(bag);
        dialog.show();
    }

    QString currentName() { return dialog.grid().TextMatrix(dialog.grid().Row(), frmAddToPortfolio::NameColumn); }
    // Emits the timer's signal by hand, so a test can end the current search without waiting for
    // real time to pass.
    void timerFires() { Q_EMIT dialog.timerWindow().Timer(); }

    // Declared before the dialog and therefore destroyed after it, so the dialog does not outlive
    // the bag it was given.
    clsCollector bag;
    frmAddToPortfolio dialog;
};

// Acme Corp comes first by name although it was the fourth company built, hence companyIds[3] in
// row 1. The id column is present but has width 0, so the code can read it while the user does not
// see it.
TEST_F(CompanyPicker, ListsEveryCompanyByNameWithTheHeadingCurrent)
{
    const grid::FlexGrid& grid = dialog.grid();
    EXPECT_EQ(column(grid, frmAddToPortfolio::NameColumn),
              QStringList({"Acme Corp", "FMC Corp", "FOX Media", "Orion Foods", "Yellow Freight"}));
    EXPECT_EQ(column(grid, frmAddToPortfolio::ExchangeColumn), QStringList({"NYSE", "NYSE", "NASDAQ", "NYSE", ""}));
    EXPECT_EQ(grid.TextMatrix(1, frmAddToPortfolio::IdColumn), QString::number(built.companyIds[3]));
    EXPECT_EQ(grid.ColWidth(frmAddToPortfolio::IdColumn), 0);
    // Row 0 is the heading row. While it is current no company is chosen, which is why OK is
    // disabled.
    EXPECT_EQ(grid.Row(), 0);
    EXPECT_FALSE(dialog.buttonPanel().okEnabled());
    EXPECT_EQ(dialog.txtShares().text(), QStringLiteral("0"));
    EXPECT_FALSE(dialog.timerWindow().timer().isActive());
}

// One typing sequence with the name it must reach and the search text that must remain afterwards.
struct TypeAheadCase {
    const char* name;
    const char* keys; // '.' : the second passes
    const char* chosen;
    const char* searchLeft;
};

// Takes the shown dialog from CompanyPicker and adds the parameter, so each case starts with a
// fresh window, an empty search and the heading row current.
class PickerTypeAhead : public CompanyPicker, public testing::WithParamInterface<TypeAheadCase> {};

// Feeds the keys one at a time and then checks the row reached. For "F.O", F selects FMC Corp, the
// timer drops the F, and O alone finds Orion Foods; without the pause the letters would read FO
// and find FOX Media.
TEST_P(PickerTypeAhead, ChoosesTheFirstNameNotBelowTheLetters)
{
    const TypeAheadCase& c = GetParam();
    for (const char* key = c.keys; *key; ++key) {
        if (*key == '.')
            timerFires();
        else
            typeText(dialog.gridView(), QString(QLatin1Char(*key)));
    }
    EXPECT_EQ(currentName(), QString::fromLatin1(c.chosen));
    EXPECT_EQ(dialog.searchText(), QString::fromLatin1(c.searchLeft));
    const grid::FlexGrid& grid = dialog.grid();
    EXPECT_EQ(grid.RowSel(), grid.Row());
    // The selection must span all columns: its end lies Cols() - 1 columns past its start. The
    // chosen row is also scrolled to the top of the view.
    EXPECT_EQ(grid.ColSel() - grid.Col(), grid.Cols() - 1);
    EXPECT_EQ(grid.TopRow(), grid.Row());
    EXPECT_TRUE(dialog.buttonPanel().okEnabled());
    // The timer runs exactly as long as there is search text for it to clear, so after "F." it
    // must have stopped.
    EXPECT_EQ(dialog.timerWindow().timer().isActive(), !dialog.searchText().isEmpty());
}

// With "FO", FMC Corp is passed over because M sorts before O, and FOX Media is the first name not
// below the letters. "Z" lies past all the names, and the search then settles on the last row.
const TypeAheadCase typeAheadCases[] = {
    {"one_letter", "F", "FMC Corp", "F"},
    {"two_letters_within_a_second", "FO", "FOX Media", "FO"},
    {"typed_in_lower_case", "fo", "FOX Media", "FO"},
    {"a_pause_starts_afresh", "F.O", "Orion Foods", "O"},
    {"past_the_last_name", "Z", "Yellow Freight", "Z"},
    {"the_search_ends_with_the_timer", "F.", "FMC Corp", ""},
};

// GoogleTest accepts only letters, digits and underscores in these names, so the case names are
// written with underscores.
INSTANTIATE_TEST_SUITE_P(Keys, PickerTypeAhead, testing::ValuesIn(typeAheadCases),
                         [](const auto& test) { return std::string(test.param.name); });

// The search compares character codes, while the list is sorted without regard to case.
class LowerCaseName : public PortfolioDialogsTest {
protected:
    // Sorted without regard to case the names are Acme Corp, eToys, FMC Corp, which is not their
    // order by character code. That puts a small letter in front of the capital being searched
    // for.
    LowerCaseName()
        : PortfolioDialogsTest({company(QStringLiteral("FMC Corp"), QStringLiteral("FMC"), Nyse),
                                company(QStringLiteral("eToys"), QStringLiteral("ETY"), Nyse),
                                company(QStringLiteral("Acme Corp"), QStringLiteral("ACM"), Nyse)})
    {
    }
};

// The search for F walks down from Acme Corp. The code of 'e' is 101 and that of 'F' is 70, so
// eToys in row 2 already counts as not below F, and the search stops before it reaches FMC Corp in
// row 3.
TEST_F(LowerCaseName, LiesPastEveryCapitalForTheSearch)
{
    frmAddToPortfolio dialog;
    typeText(dialog.gridView(), QStringLiteral("F"));
    EXPECT_EQ(dialog.grid().Row(), 2);
    EXPECT_EQ(dialog.grid().TextMatrix(2, frmAddToPortfolio::NameColumn), QStringLiteral("eToys"));
}

// A letter typed in the shares box must go to the search and leave the box at "0", while digits
// must reach the box. The window therefore has to see the keys before the box does.
TEST_F(CompanyPicker, LettersAnywhereInTheWindowSearchAndOtherKeysPass)
{
    typeText(dialog.txtShares(), QStringLiteral("O"));
    EXPECT_EQ(currentName(), QStringLiteral("Orion Foods"));
    EXPECT_EQ(dialog.txtShares().text(), QStringLiteral("0"));
    // Emptied first, so that the digits typed next are the whole text and do not join the "0"
    // already there.
    dialog.txtShares().clear();
    typeText(dialog.txtShares(), QStringLiteral("25"));
    EXPECT_EQ(dialog.txtShares().text(), QStringLiteral("25"));
}

// Sorting moves the rows, so the earlier choice is dropped: the heading row becomes current and OK
// is disabled until a new search or click. The letters now search the sorted column, because the
// search relies on its order.
TEST_F(CompanyPicker, AHeadingSortsByItsColumnAndTheLettersSearchIt)
{
    typeText(dialog.gridView(), QStringLiteral("F"));
    pressHeading(dialog.gridView(), frmAddToPortfolio::TickerColumn);
    const grid::FlexGrid& grid = dialog.grid();
    EXPECT_EQ(column(grid, frmAddToPortfolio::TickerColumn), QStringList({"BFX", "FMC", "ORI", "YLW", "ZAC"}));
    EXPECT_EQ(dialog.typeAheadColumn(), frmAddToPortfolio::TickerColumn);
    EXPECT_EQ(grid.Row(), 0);
    EXPECT_FALSE(dialog.buttonPanel().okEnabled());

    // Ends the search begun with F, so that Z is read on its own. The ticker ZAC belongs to Acme
    // Corp, which shows that tickers and not names were searched.
    timerFires();
    typeText(dialog.gridView(), QStringLiteral("Z"));
    EXPECT_EQ(currentName(), QStringLiteral("Acme Corp"));
}

// The event's tag names the window under the wheel and its parameter the rows to move. From top
// row 5, a 2 leads to row 3; the same event with the shares box's tag moves nothing; a 5 would
// lead to -2 and is held at row 1, the first below the heading.
TEST_F(CompanyPicker, TheWheelMovesTheTopRowNoHigherThanTheFirst)
{
    typeText(dialog.gridView(), QStringLiteral("Y"));
    ASSERT_EQ(dialog.grid().TopRow(), 5);
    const QString tag = WheelWindowTag(*dialog.gridView().viewport());
    bus.FireEvent(QStringLiteral("MouseWheelEvent"), tag, rt::Variant(std::int16_t{2}));
    EXPECT_EQ(dialog.grid().TopRow(), 3);
    bus.FireEvent(QStringLiteral("MouseWheelEvent"), WheelWindowTag(dialog.txtShares()), rt::Variant(std::int16_t{1}));
    EXPECT_EQ(dialog.grid().TopRow(), 3);
    bus.FireEvent(QStringLiteral("MouseWheelEvent"), tag, rt::Variant(std::int16_t{5}));
    EXPECT_EQ(dialog.grid().TopRow(), 1);
}

// The shares text must be acceptable before OK answers. With "1x" the window stays open and the
// bag has no result at all, so a caller cannot mistake the attempt for an answer. Return works
// from the shares box and from the grid alike.
TEST_F(CompanyPicker, OkAnswersTheChosenCompanyAndTheSharesText)
{
    typeText(dialog.gridView(), QStringLiteral("FO"));
    dialog.txtShares().setText(QStringLiteral("1x"));
    pressKey(dialog.txtShares(), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(bag.keyIsMissing(QStringLiteral("result")));

    dialog.txtShares().setText(QStringLiteral("250"));
    pressKey(dialog.gridView(), Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(bag.item(QStringLiteral("result")), rt::Variant(true));
    // The shares come back as the text that was typed, not as a number, so the caller has to
    // convert them.
    EXPECT_EQ(bag.item(QStringLiteral("Shares")), rt::Variant("250"));
    EXPECT_EQ(bag.item(QStringLiteral("companyID")), rt::Variant(built.companyIds[1]));
    EXPECT_EQ(bag.item(QStringLiteral("Name")), rt::Variant("FOX Media"));
}

// A double-click counts as OK only on a company. Near the bottom of the viewport, below the five
// rows, it must leave the window open.
TEST_F(CompanyPicker, ADoubleClickOnACompanyActsAsOk)
{
    grid::FlexGridView& view = dialog.gridView();
    const auto mouse = [&view](QEvent::Type type, const QPointF& at) {
        QMouseEvent event(type, at, view.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &event);
    };
    const QPointF belowTheRows(10, view.viewport()->height() - 4);
    mouse(QEvent::MouseButtonDblClick, belowTheRows);
    EXPECT_TRUE(dialog.isVisible());

    // The view's model leaves out the heading row, so its index 3 is grid row 4, Orion Foods.
    const QPointF orion = view.visualRect(view.model()->index(3, frmAddToPortfolio::TickerColumn)).center();
    // A real double-click begins with a press, and it is the press that selects the row and
    // enables OK. The double-click event then answers with the selected company and the untouched
    // "0" shares.
    mouse(QEvent::MouseButtonPress, orion);
    EXPECT_TRUE(dialog.buttonPanel().okEnabled());
    mouse(QEvent::MouseButtonDblClick, orion);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(bag.item(QStringLiteral("Name")), rt::Variant("Orion Foods"));
    EXPECT_EQ(bag.item(QStringLiteral("Shares")), rt::Variant("0"));
}

// Closing by the window frame must write an explicit false, as a caller reading the bag would
// otherwise find no result.
TEST_F(CompanyPicker, TheCloseBoxAnswersCancel)
{
    dialog.close();
    EXPECT_EQ(bag.item(QStringLiteral("result")), rt::Variant(false));
}

TEST_F(CompanyPicker, ReviewPicture)
{
    typeText(dialog.gridView(), QStringLiteral("FO"));
    // Lets pending layout and paint work finish before the window is captured.
    QApplication::processEvents();
    SaveForReview(dialog.grab().toImage(), QStringLiteral("portfolio_picker"));
    EXPECT_EQ(currentName(), QStringLiteral("FOX Media"));
}

// --- portfolio chooser ---------------------------------------------------------------

const std::vector<PortfolioService::PortfolioEntry> chooserEntries = {
    {-1, QStringLiteral("*Stock Library*")}, {-2, QStringLiteral("*Create New Portfolio*")},
    {3, QStringLiteral("Growth")}, {0, QStringLiteral("Open Stocks")}};

// Collects what the chooser needs: the bag with caption and help topic, and a callback standing in
// for the creation of a portfolio. The dialog is built in open() and not here, so a test can still
// change the bag beforehand.
class PortfolioChooser : public PortfolioDialogsTest {
protected:
    PortfolioChooser()
    {
        bag.item(QStringLiteral("Caption"), QStringLiteral("Choose the portfolio to evaluate:"));
        bag.item(QStringLiteral("HelpTopic"), 4101);
    }

    // The callback reports success by its return value and fills name and id only in that case. It
    // reads createAnswer each time it runs, so a test can switch the answer between two clicks on
    // OK while the same dialog stays open.
    frmSelectPort& open()
    {
        dialog = std::make_unique<frmSelectPort>(bag, chooserEntries, [this](QString& name, std::int32_t& id) {
            ++creations;
            if (!createAnswer)
                return false;
            name = QStringLiteral("Income");
            id = 9;
            return true;
        });
        dialog->show();
        return *dialog;
    }
    void choose(int row) { dialog->lstPortfolios().setCurrentRow(row); }

    clsCollector bag;
    std::unique_ptr<frmSelectPort> dialog;
    int creations = 0;
    bool createAnswer = false;
};

// Nothing is selected at first, although the list has four entries, so OK waits for a choice.
TEST_F(PortfolioChooser, ShowsTheCaptionAndTheEntries)
{
    frmSelectPort& chooser = open();
    EXPECT_EQ(chooser.windowTitle(), QStringLiteral("ROVA Portfolio Selection"));
    EXPECT_EQ(chooser.lblCaption().text(), QStringLiteral("Choose the portfolio to evaluate:"));
    EXPECT_EQ(chooser.property(gelButtonPanel::HelpContextProperty).toInt(), 4101);
    EXPECT_EQ(chooser.lstPortfolios().count(), 4);
    EXPECT_FALSE(chooser.buttonPanel().okEnabled());
    choose(2);
    EXPECT_TRUE(chooser.buttonPanel().okEnabled());
}

// The title has to be in the bag before open(), as the dialog takes the bag when it is
// constructed. Without this entry the default title of the previous test applies.
TEST_F(PortfolioChooser, TitleReplacesTheCaption)
{
    bag.item(QStringLiteral("Title"), QStringLiteral("Select Portfolio"));
    EXPECT_EQ(open().windowTitle(), QStringLiteral("Select Portfolio"));
}

// Row 2 is the Growth entry with id 3. Both its name and its id go into the bag, and Return in the
// list does the work of OK.
TEST_F(PortfolioChooser, OkAnswersTheEntry)
{
    open();
    choose(2);
    pressKey(dialog->lstPortfolios(), Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(bag.item(QStringLiteral("result")), rt::Variant(true));
    EXPECT_EQ(bag.item(QStringLiteral("PortName")), rt::Variant("Growth"));
    EXPECT_EQ(bag.item(QStringLiteral("PortId")), rt::Variant(std::int32_t{3}));
}

// Row 1 is the entry for a new portfolio, with the id -2. OK there runs the callback instead of
// answering; false keeps the dialog open and the bag without a result, and true closes it with the
// created name and id, Income and 9, in place of the entry's own.
TEST_F(PortfolioChooser, CreateNewCancelledLeavesItOpenAndCreatedCloses)
{
    open();
    choose(1);
    dialog->buttonPanel().okClick();
    EXPECT_EQ(creations, 1);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(bag.keyIsMissing(QStringLiteral("result")));

    createAnswer = true;
    dialog->buttonPanel().okClick();
    EXPECT_EQ(creations, 2);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(bag.item(QStringLiteral("result")), rt::Variant(true));
    EXPECT_EQ(bag.item(QStringLiteral("PortName")), rt::Variant("Income"));
    EXPECT_EQ(bag.item(QStringLiteral("PortID")), rt::Variant(std::int32_t{9}));
}

// A row is selected first to show that Escape answers false even when there is something OK could
// have returned.
TEST_F(PortfolioChooser, CancelAnswersFalse)
{
    open();
    choose(2);
    pressKey(dialog->lstPortfolios(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(bag.item(QStringLiteral("result")), rt::Variant(false));
}

TEST_F(PortfolioChooser, TheCloseBoxAnswersFalse)
{
    open();
    choose(2);
    dialog->close();
    EXPECT_EQ(bag.item(QStringLiteral("result")), rt::Variant(false));
}

// --- holdings of a company -----------------------------------------------------------

class CompanyHoldings : public PortfolioDialogsTest {
protected:
    // The first company is held by two portfolios, with 100 and 12.5 shares. The 7 shares of the
    // second company lie in Income as well, so a list that ignored the company would show an extra
    // row.
    CompanyHoldings()
        : PortfolioDialogsTest({company(QStringLiteral("Smith & Wesson"), QStringLiteral("SWHC"), Nyse),
                                company(QStringLiteral("Other Co"), QStringLiteral("OTH"), Nyse)})
    {
        const std::int32_t growth = AddPortfolio(*built.database, QStringLiteral("Bob's Growth"));
        const std::int32_t income = AddPortfolio(*built.database, QStringLiteral("Income"));
        AddHolding(*built.database, growth, built.companyIds[0], 100.0f);
        AddHolding(*built.database, income, built.companyIds[0], 12.5f);
        AddHolding(*built.database, income, built.companyIds[1], 7.0f);
    }
};

// The whole number appears as "100" and the fraction as "12.5", without padding zeros. The window
// only informs, so OK is hidden and the cancel button reads "Close".
TEST_F(CompanyHoldings, ListsThePortfoliosHoldingTheCompany)
{
    frmHoldings dialog(built.companyIds[0]);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Portfolio Holdings"));
    EXPECT_EQ(dialog.lblName().text(), QStringLiteral("Smith & Wesson"));
    // With plain text Qt does not examine a company name for markup, so the name appears exactly
    // as stored.
    EXPECT_EQ(dialog.lblName().textFormat(), Qt::PlainText);
    EXPECT_EQ(column(dialog.grid(), 1), QStringList({"Bob's Growth", "Income"}));
    EXPECT_EQ(column(dialog.grid(), 2), QStringList({"100", "12.5"}));
    EXPECT_EQ(dialog.buttonPanel().CancelText(), QStringLiteral("Close"));
    EXPECT_FALSE(dialog.buttonPanel().okVisible());
    pressKey(dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(CompanyHoldings, ACompanyWithoutHoldingsListsNone)
{
    // The id is one past the last company built and matches none, so even the name stays empty.
    // One row means the heading alone.
    frmHoldings dialog(built.companyIds[1] + 1);
    EXPECT_EQ(dialog.grid().Rows(), 1);
    EXPECT_TRUE(dialog.lblName().text().isEmpty());
}

// --- the dialogs as the manager shows them ----------------------------------------------

// Answers the next modal dialog with the handler.
void answerModal(std::function<void(QWidget&)> handler)
{
    // Must be called before the dialog is shown, because a modal call does not return until the
    // dialog closes. The timer keeps firing inside the dialog's own event loop and finds the modal
    // window there. Both captures are by value, as this function has long returned by then.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, handler] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // Stopped before the handler runs, so that events processed inside the handler cannot
            // start it a second time. The timer is still in its own signal here, so it is released
            // with deleteLater and not deleted at once.
            poll->stop();
            poll->deleteLater();
            handler(*modal);
        }
    });
    poll->start(5);
}

// Runs four dialogs one after the other through the real window class. Each handler casts to the
// expected dialog by reference, which throws if another kind of window has appeared.
TEST_F(CompanyHoldings, EachCallShowsItsDialogModallyAndReadsTheAnswers)
{
    PortfolioDialogWindows windows;
    clsCollector portfolio;
    answerModal([](QWidget& modal) {
        auto& dialog = dynamic_cast<frmAddPortfolio&>(modal);
        typeText(dialog.txtName(), QStringLiteral("Club"));
        dialog.buttonPanel().okClick();
    });
    windows.showAddPortfolio(portfolio);
    EXPECT_EQ(portfolio.item(QStringLiteral("Name")), rt::Variant("Club"));

    clsCollector target;
    // Closing this dialog leaves the bag without a result, unlike the picker and the chooser,
    // which write false.
    answerModal([](QWidget& modal) { modal.close(); });
    windows.showTargetReward(target);
    EXPECT_TRUE(target.keyIsMissing(QStringLiteral("result")));

    clsCollector chooser;
    int creations = 0;
    answerModal([](QWidget& modal) {
        auto& dialog = dynamic_cast<frmSelectPort&>(modal);
        // OK on the entry for a new portfolio calls the callback, which declines, so the dialog
        // stays open. The cancel click is then needed to end the modal call, and it is what writes
        // the false checked below.
        dialog.lstPortfolios().setCurrentRow(1);
        dialog.buttonPanel().okClick();
        dialog.buttonPanel().cancelClick();
    });
    windows.showSelectPort(chooser, chooserEntries, [&creations](QString&, std::int32_t&) {
        ++creations;
        return false;
    });
    EXPECT_EQ(creations, 1);
    EXPECT_EQ(chooser.item(QStringLiteral("result")), rt::Variant(false));

    clsStrPass shares;
    // This dialog takes its title from the same object in which it returns its answer. The text
    // "40" comes back as the number 40 together with a true result.
    shares.strTitle = QStringLiteral("Add Shares");
    answerModal([](QWidget& modal) {
        auto& dialog = dynamic_cast<frmPortShares&>(modal);
        dialog.txtShares().setText(QStringLiteral("40"));
        dialog.buttonPanel().okClick();
    });
    windows.showPortShares(shares);
    EXPECT_TRUE(shares.blnResult);
    EXPECT_FLOAT_EQ(shares.sngResult, 40.0f);
}

} // namespace
