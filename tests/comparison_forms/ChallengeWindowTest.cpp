/*
 * Opens the challenge window on a small library of three companies and checks what it shows,
 * draws, prints and offers in its menus. One group of tests builds the collector by hand and
 * passes it straight to a window. The other starts from the main window, where a script answers
 * the modal dialogs in turn: parameters, then the candidate list with its alert. Both groups share
 * one fixture, which installs the event manager and the comparison service as globals before a
 * window exists and takes them away after the windows are gone. The drawing tests compare logged
 * print calls and copies of the pictures taken before and after an action.
 */
#include "ChallengeDialogsSupport.h"
#include "FakeMessageService.h"
#include "RecordingPrintTarget.h"
#include "FakeMainWindowService.h"
#include "MenuRouting.h"
#include "ReviewPictures.h"

#include "comparison/ChallengeStart.h"
#include "comparison/forms/ChallengeMenus.h"
#include "comparison/forms/ComparisonWindows.h"
#include "comparison/forms/frmAlert.h"
#include "comparison/forms/frmChallenge.h"
#include "comparison/forms/frmChallengeList.h"
#include "comparison/forms/frmChallengeParms.h"
#include "shell/MenuCommands.h"
#include "shell/forms/frmVeldrin.h"

#include "frame/ComparisonService.h"
#include "frame/Settings.h"
#include "frame/clsEventMgr.h"
#include "frame/forms/FormLoad.h"
#include "ui/clsLightMenu.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/draw/RecordingCanvas.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Format.h"
#include "platform/forms/PictureBox.h"
#include "platform/grid/FlexGrid.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>

#include <functional>

#include <gtest/gtest.h>

namespace {

// The total return is a variant so that a test can store null, the case of a company without a
// return. The other columns are the same for each company, so the total return, name and ticker
// tell the sides apart.
CompanyFixture company(const QString& name, const QString& ticker, const rt::Variant& totalReturn)
{
    CompanyFixture c = StudiedCompany(name, ticker);
    SetColumn(c, QStringLiteral("TotalReturn"), totalReturn);
    SetColumn(c, QStringLiteral("SyncOutlierFlag"), true);
    SetColumn(c, QStringLiteral("Industry"), "Machinery");
    SetColumn(c, QStringLiteral("QualitySource"), "VL");
    SetColumn(c, QStringLiteral("QualityRating"), "A");
    return c;
}

QString labelText(QWidget& window, const QString& name)
{
    // A missing label gives a visible marker instead of an empty text. Tests that expect an empty
    // label would otherwise pass when the label does not exist.
    auto* label = window.findChild<QLabel*>(name);
    return label ? label->text() : QStringLiteral("<none>");
}

// Answers the challenge dialogs: OK or Cancel in each, the candidate of that grid row.
class ChallengeScript {
public:
    bool parametersOk = true;
    bool listOk = true;
    // Row 1 is the best total return, since the list sorts by it: Twelve Co with 12 comes before
    // the holding's own company with 8.
    int listRow = 1;
    // The counters add up over the life of this object, so a test that wants fresh counts makes a
    // new script.
    int alerts = 0;
    int parameterDialogs = 0;
    int listDialogs = 0;
    QString parametersTitle;

    // Answers until the returned script goes.
    std::unique_ptr<ModalScript> start()
    {
        // The callback holds this object by its address, so the ChallengeScript must outlive the
        // returned script.
        auto script = std::make_unique<ModalScript>([this](QWidget& modal) { answer(modal); });
        m_script = script.get();
        return script;
    }

private:
    // Called with the modal dialog in front. The type of the dialog picks the answer, and each
    // path ends with forget() so that the next call is not skipped as already answered.
    void answer(QWidget& modal)
    {
        if (auto* parameters = qobject_cast<frmChallengeParms*>(&modal)) {
            ++parameterDialogs;
            parametersTitle = parameters->windowTitle();
            // Price 20 and tax rate 15 are the same values that chosen() puts in its collector, so
            // both ways of opening a challenge work with the same input.
            parameters->txtPrice().setText(QStringLiteral("20"));
            parameters->txtTaxRate().setText(QStringLiteral("15"));
            parametersOk ? parameters->okClick() : parameters->cancelClick();
        } else if (auto* list = qobject_cast<frmChallengeList*>(&modal)) {
            // Activated first, the list offers the alert once per challenge; it is
            // answered at the next visit.
            if (!list->property("activated").toBool()) {
                // The mark sits on the dialog, not on the script, so every new list dialog goes
                // through its own activation first and is counted once in listDialogs.
                list->setProperty("activated", true);
                ++listDialogs;
                // The event is posted, not sent: answer() returns first, and the alert opens later
                // from the event loop, where the script can answer it as a dialog of its own.
                QCoreApplication::postEvent(list, new QEvent(QEvent::WindowActivate));
                m_script->forget();
                return;
            }
            // The row has to be set before OK, because the current row is what OK takes as the
            // challenger.
            list->grid().setRow(listRow);
            listOk ? list->okClick() : list->cancelClick();
        } else if (auto* alert = qobject_cast<frmAlert*>(&modal)) {
            ++alerts;
            alert->accept();
        }
        // The next dialog may stand where this one stood.
        m_script->forget();
    }

    // Not owned. It points into the script returned by start() and is valid only as long as the
    // caller keeps that one.
    ModalScript* m_script = nullptr;
};

// Holds the library, the two global services and the windows a test opens. Windows are tracked by
// guarded pointers, so a window that has already gone is simply null at the end.
class ChallengeWindowTest : public testing::Test {
protected:
    ChallengeWindowTest()
    {
        // Both globals are set before a test can create a window, and they point at members of
        // this fixture.
        setEventMgr(&bus);
        setComparisonService(&service);
        // The alert is wanted.
        PutIniSetting(QStringLiteral("Challenge"), QStringLiteral("Showwarning"), QStringLiteral("False"));
    }
    ~ChallengeWindowTest() override
    {
        // The windows go first, while the service and the event manager are still installed.
        // Deleting a null pointer is harmless, so windows that are already closed need no check.
        for (QPointer<frmChallenge>& window : windows)
            delete window.data();
        // Events still queued after the windows are deleted run here, before the globals they
        // might reach are cleared.
        QApplication::processEvents();
        setComparisonService(nullptr);
        setEventMgr(nullptr);
    }

    // The collector as the dialogs leave it: 100 shares at 20, 15 % tax, a discount
    // broker, the challenger chosen.
    std::shared_ptr<clsCollector> chosen(std::size_t challenger = 1)
    {
        // The challenger is an index into the library: 0 is the holding's own company, 1 is Twelve
        // Co with 12 %, 2 is the company without a total return.
        auto challenge = NewChallengeCollector(ChallengeSetting::HoldingID);
        challenge->item(QStringLiteral("Shares"), 100.0);
        challenge->item(QStringLiteral("price"), 20.0);
        challenge->item(QStringLiteral("TaxRate"), 15.0);
        challenge->item(QStringLiteral("BrokerType"), std::int16_t{1});
        // The id travels as text, which lets a test put in an id that the library does not have.
        challenge->item(QStringLiteral("ChallengeId"), QString::number(setting_.library.id(challenger)));
        challenge->item(QStringLiteral("result"), true);
        return challenge;
    }
    // Follows the order tag, parameters, show, so the window is filled before it appears. The
    // fixture deletes the window; the caller only borrows the reference.
    frmChallenge& open(const std::shared_ptr<clsCollector>& challenge)
    {
        auto* window = new frmChallenge;
        window->setTag(QStringLiteral("1"));
        window->parameters(challenge);
        window->show();
        windows.emplace_back(window);
        return *window;
    }
    // The texts printed on the table sheet while the action ran.
    QStringList tablePrints(frmChallenge& window, const std::function<void()>& action)
    {
        QStringList log;
        // The canvas writes into a local list, so the log must be detached again before this
        // method returns. Otherwise the next drawing would write into a list that is gone.
        window.tableSheet().canvas().setCallLog(&log);
        action();
        window.tableSheet().canvas().setCallLog(nullptr);
        return log.filter(QRegularExpression(QStringLiteral("^Print ")));
    }
    static QStringList rows21To26(const QStringList& prints)
    {
        // The year values and the total returns: the last six prints of each side.
        return prints.mid(prints.size() / 2 - 6, 6) + prints.mid(prints.size() - 6);
    }

    // The first company is the one held. The returns 8, 12 and null give a lower, a higher and a
    // missing value, which fixes the order of the candidate list.
    ChallengeSetting setting_{{company(QStringLiteral("Smith & Wesson Holding Corp"), QStringLiteral("SWHC"), 8.0f),
                               company(QStringLiteral("Twelve Co"), QStringLiteral("TWL"), 12.0f),
                               company(QStringLiteral("No Return Co"), QStringLiteral("NRC"), rt::Variant::null())}};
    clsEventMgr bus;
    ComparisonWindows service;
    std::vector<QPointer<frmChallenge>> windows;
};

TEST_F(ChallengeWindowTest, ParametersLoadBothSidesComputeAndDraw)
{
    frmChallenge& window = open(chosen());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Challenge for: SWHC - Smith & Wesson Holding Corp"));
    EXPECT_EQ(window.width(), 740);
    EXPECT_EQ(labelText(window, QStringLiteral("lblTicker_0")), QStringLiteral("SWHC"));
    EXPECT_EQ(labelText(window, QStringLiteral("lblTicker_1")), QStringLiteral("TWL"));
    // The name is cut after 12 characters, spaces and the ampersand included: 5 for Smith, 3 for
    // the ampersand with its spaces, 4 for Wess.
    EXPECT_EQ(labelText(window, QStringLiteral("lblName_0")), QStringLiteral("Smith & Wess")) << "12 characters";
    EXPECT_EQ(window.totalReturnBox(0).text(), QStringLiteral("8.0"));
    EXPECT_EQ(window.totalReturnBox(1).text(), QStringLiteral("12.0"));
    // The expected text is formatted from the window's own computation, so this checks that the
    // label shows the computed cell, not that the amount itself is right.
    EXPECT_EQ(labelText(window, QStringLiteral("lblStartInvest_0")),
              rt::Format(window.computation().cell(0, ChallengeComputation::StartingValue),
                         QStringLiteral("##,##0.00")));
    EXPECT_FALSE(labelText(window, QStringLiteral("lblStartInvest_1")).isEmpty());
    EXPECT_TRUE(window.explanationLabel().text().startsWith(QStringLiteral("From the sale of your 100 shares")));
    EXPECT_FALSE(window.buttonPanel().okVisible());
    EXPECT_EQ(window.buttonPanel().CancelText(), QStringLiteral("Close"));
    EXPECT_EQ(window.toolBar().buttonCount(), 4);
    EXPECT_EQ(window.toolBar().button(2).caption, QStringLiteral("Company List"));
    EXPECT_EQ(window.toolBar().button(4).tooltip,
              QStringLiteral("Access the help system for help on the Challenger"));
    SaveForReview(window.shownImage(), QStringLiteral("frmChallenge"));

    // A company without a total return shows NMF and counts 0 %.
    window.parameters(chosen(2));
    EXPECT_EQ(window.totalReturnBox(1).text(), QStringLiteral("NMF"));
    EXPECT_EQ(window.computation().cell(1, ChallengeComputation::TotalReturn).toDouble(), 0.0);
}

// The window first shows a valid challenger, so the second call has to clear texts that were
// filled. Only the challenger's side empties; the holding's ticker stays.
TEST_F(ChallengeWindowTest, AChallengerNotInTheLibraryLeavesItsSideEmpty)
{
    frmChallenge& window = open(chosen());
    auto challenge = chosen();
    challenge->item(QStringLiteral("ChallengeId"), QStringLiteral("99999"));
    window.parameters(challenge);
    for (const char* name : {"lblTicker_1", "lblName_1", "lblStartInvest_1"})
        EXPECT_TRUE(labelText(window, QString::fromLatin1(name)).isEmpty()) << name;
    EXPECT_TRUE(window.totalReturnBox(1).text().isEmpty());
    EXPECT_TRUE(window.explanationLabel().text().isEmpty());
    EXPECT_EQ(labelText(window, QStringLiteral("lblTicker_0")), QStringLiteral("SWHC"));
}

TEST_F(ChallengeWindowTest, EditingATotalReturnRedrawsTheValuesButNotTheSwitch)
{
    frmChallenge& window = open(chosen());
    // Passing the window its own collector again forces a full drawing with unchanged input, which
    // gives the baseline to compare with.
    const QStringList before = tablePrints(window, [&] { window.parameters(window.collector()); });
    const QString explanation = window.explanationLabel().text();
    const QString start = labelText(window, QStringLiteral("lblStartInvest_1"));
    // A separate copy of the pixels, so that later drawing on the canvas cannot change the picture
    // it is compared with.
    const QImage graph = window.graphPicture().canvas().image().copy();

    window.totalReturnEntered(1);
    window.totalReturnBox(1).setText(QStringLiteral("25"));
    // Leaving the box is what takes over the new value: the text is reformatted from 25 to 25.0
    // and the table is drawn again within this call.
    const QStringList after = tablePrints(window, [&] { window.totalReturnLeft(1); });
    EXPECT_EQ(window.totalReturnBox(1).text(), QStringLiteral("25.0"));
    ASSERT_EQ(after.size(), before.size());
    // Keeps the fixed indexes of the first loop in range; it reads up to index 52.
    ASSERT_GT(after.size(), 60);
    // Everything above row 21 is drawn as before; the challenger's rows 21 to 26 change.
    const int perSide = 20 + 6;
    // By these counts the labels take prints 0 to 26, the holding's side 27 to 52 and the
    // challenger's side starts at 53.
    const int labels = 27;
    for (int i = 0; i < labels + perSide; ++i)
        EXPECT_EQ(after[i], before[i]) << i;
    // Starts at 27 + 26 + 20 = 73, past the challenger's first 20 prints, so only the values that
    // depend on the total return are required to differ.
    for (int i = labels + perSide + 20; i < after.size(); ++i)
        EXPECT_NE(after[i], before[i]) << i;
    EXPECT_NE(window.graphPicture().canvas().image(), graph);
    // The switch itself, meaning the explanation and the starting value, depends on price, tax and
    // broker but not on the return that was typed in.
    EXPECT_EQ(window.explanationLabel().text(), explanation);
    EXPECT_EQ(labelText(window, QStringLiteral("lblStartInvest_1")), start);

    // An emptied box is 0 %: the challenger's value stays flat for five years.
    window.totalReturnBox(1).clear();
    window.totalReturnLeft(1);
    EXPECT_EQ(window.totalReturnBox(1).text(), QStringLiteral("0.0"));
    // Year 1 is the reference: with 0 % growth, years 2 to 5 must each equal it. The index is the
    // year number.
    const auto values = window.computation().yearValues(1);
    for (int year = 2; year <= 5; ++year)
        EXPECT_FLOAT_EQ(*values[static_cast<std::size_t>(year)], *values[1]) << year;

    // Letters are refused: the box shows its last value and nothing is drawn.
    window.totalReturnEntered(1);
    // The last accepted value is 0.0 from the emptied box, so that is what the refused text must
    // fall back to, not the 25 typed earlier.
    window.totalReturnBox(1).setText(QStringLiteral("abc"));
    const QStringList refused = tablePrints(window, [&] { window.totalReturnLeft(1); });
    EXPECT_EQ(window.totalReturnBox(1).text(), QStringLiteral("0.0"));
    EXPECT_TRUE(refused.isEmpty());
    EXPECT_EQ(window.computation().cell(1, ChallengeComputation::TotalReturn).toDouble(), 0.0);
}

TEST_F(ChallengeWindowTest, PrintSheetPrintsOneLandscapeSheetOnTheProgramsPrinter)
{
    frmChallenge& window = open(chosen());
    // The dialogs, the print target and the message service are in place before printing starts,
    // so the print job is recorded and a message would show up in the calls.
    PrinterDialogs dialogs;
    RecordingPrintTarget target;
    FakeMessageService messages;
    PrintableWindow& printable = window;
    printable.PrintSheet();
    ASSERT_EQ(target.documents().size(), 1u);
    EXPECT_TRUE(target.documents()[0].finished);
    ASSERT_EQ(target.documents()[0].pages.size(), 1u);
    EXPECT_EQ(target.documents()[0].pages[0].orientation, draw::Landscape);
    // Sheet sizes are in twips, 1440 to the inch: 15840 / 1440 = 11 wide and 12240 / 1440 = 8.5
    // high, a letter sheet on its side.
    EXPECT_EQ(target.documents()[0].pages[0].sheetTwips, QSizeF(15840, 12240));
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(ChallengeWindowTest, PrintingGivesOneLandscapePageAndLeavesTheScreenPictures)
{
    frmChallenge& window = open(chosen());
    // Copied before printing, because the same sheets are drawn on the printer and the screen
    // pictures must come out unchanged.
    const QImage table = window.tableSheet().canvas().image().copy();
    const QImage graph = window.graphPicture().canvas().image().copy();
    // The margins are globals that outlive the test, so they are put back to half an inch after
    // printing.
    LeftMargin = RightMargin = TopMargin = BottomMargin = 1;
    draw::RecordingCanvas printer{draw::RecordingCanvas::PrinterPage{}};
    // A fixed clock makes the printed date predictable. The empty function afterwards takes the
    // fixed time away again for later tests.
    rt::setClockForTesting([] { return QDateTime(QDate(2026, 3, 4), QTime(15, 30)); });
    window.printOn(printer);
    rt::setClockForTesting({});
    LeftMargin = RightMargin = TopMargin = BottomMargin = 0.5f;
    EXPECT_EQ(printer.orientation(), draw::Landscape);
    EXPECT_EQ(printer.calls(QStringLiteral("EndDoc")).size(), 1);
    EXPECT_EQ(printer.calls(QStringLiteral("Print \"Challenge for: SWHC - Smith & Wesson Holding Corp\"")).size(), 1);
    EXPECT_EQ(printer.calls(QStringLiteral("Print \"Print Date: 3/4/2026\"")).size(), 1) << "the fixed US form";
    EXPECT_EQ(window.tableSheet().canvas().image(), table);
    EXPECT_EQ(window.graphPicture().canvas().image(), graph);
    // Printing aims the table sheet at another canvas for a while; afterwards it must point at the
    // screen canvas again, or the next redraw would go to the printer.
    EXPECT_EQ(window.sheets().table().canvas(), &window.tableSheet().canvas());
    // Margins of 1 inch: a = 4, so the graph starts 1 + 4 + 0.5 inches from the left.
    EXPECT_EQ(printer.calls(QStringLiteral("Print \"Yr 0\"")).size(), 1);
}

TEST_F(ChallengeWindowTest, TheMenusShowTheDocumentItemsAndHideTheStudyItems)
{
    frmChallenge& window = open(chosen());
    QStringList visible;
    QStringList hidden;
    for (QAction* menu : window.menuBar()->actions()) {
        for (QAction* item : menu->menu()->actions()) {
            // Separators carry no caption worth checking. Everything else falls into one of two
            // lists by its own visibility, so a caption missing from the menus altogether fails in
            // either loop below.
            if (!item->isSeparator())
                (item->isVisible() ? visible : hidden) << item->text();
        }
    }
    for (const char* caption : {"&Open Company ...", "Print ...", "&Close All", "&Preferences", "&About Veldrin ..."})
        EXPECT_TRUE(visible.contains(QString::fromLatin1(caption))) << caption;
    for (const char* caption : {"&Save", "Save Company As ...", "&Split Stock", "Use Future Earnings"})
        EXPECT_TRUE(hidden.contains(QString::fromLatin1(caption))) << caption;
    for (QAction* menu : window.menuBar()->actions()) {
        // The caption is used twice: for the menu in the bar and for an item inside it. Only the
        // item inside is checked for help context 1; topics with contexts of their own lie one
        // level deeper.
        if (menu->text() != QStringLiteral("&Help"))
            continue;
        for (QAction* item : menu->menu()->actions()) {
            if (item->text() == QStringLiteral("&Help")) {
                EXPECT_EQ(ChallengeMenus::helpContextOf(*item), 1);
            }
            if (!item->menu())
                continue;
            for (QAction* topic : item->menu()->actions()) {
                if (topic->text() == QStringLiteral("Begin a new TRS")) {
                    EXPECT_EQ(ChallengeMenus::helpContextOf(*topic), 500);
                }
            }
        }
    }
}

TEST_F(ChallengeWindowTest, ItemsTheWindowDoesNotHandleReachTheRouterByTheirCaptions)
{
    frmChallenge& window = open(chosen());
    FakeMainWindowService mainWindow;
    RecordingRouter router{mainWindow};
    // Printing and the help topics stay in the window (no printer here).
    const MenuRouting routing =
        ChooseEveryRoutedItem(*window.menuBar(), router, {QStringLiteral("Print ...")},
                              [](const QAction& item) { return ChallengeMenus::helpContextOf(item) != 0; });
    EXPECT_EQ(routing.actedOnByNeither, QStringList());
    EXPECT_EQ(routing.ownMissing, QStringList());
    // The window has no handler of its own for it: it goes on as in the other windows.
    EXPECT_TRUE(routing.routed.contains(QStringLiteral("&Close All")));
    EXPECT_FALSE(routing.routed.contains(QStringLiteral("New &Challenge")));
}

// ---- the start, through the main window ----

class ChallengeInMainWindow : public ChallengeWindowTest {
protected:
    // The base fixture has already installed the services, and the setting is written before the
    // main window is built, so the window starts with both in place.
    ChallengeInMainWindow()
    {
        PutIniSetting(QStringLiteral("Setup"), QStringLiteral("AssistantFlag"), QStringLiteral("True"));
        main = std::make_unique<frmVeldrin>();
        // The unique pointer owns the window. If closing also deleted it, the reset in the
        // destructor would delete it a second time.
        main->setAttribute(Qt::WA_DeleteOnClose, false);
        main->resize(1200, 900);
        main->show();
        // Starts without the home page, so a test that finds it open later knows that it was
        // brought back.
        main->closeHome();
    }
    ~ChallengeInMainWindow() override
    {
        // Runs before the base destructor, so the main window closes while the service and the
        // event manager still exist.
        main->close();
        main.reset();
    }
    frmChallenge* challenge(const QString& tag) const { return dynamic_cast<frmChallenge*>(main->Challenges.item(tag)); }
    void start(ChallengeScript& script)
    {
        // The answers have to stay alive during the whole call below, since the modal dialogs open
        // and finish inside it.
        const auto answers = script.start();
        main->challengeHolding(ChallengeSetting::HoldingID);
    }

    std::unique_ptr<frmVeldrin> main;
};

TEST_F(ChallengeInMainWindow, OkInBothDialogsOpensTheChallengeAndClosingRemovesIt)
{
    ChallengeScript script;
    start(script);
    ASSERT_EQ(main->Challenges.Count(), 1);
    frmChallenge* window = challenge(QStringLiteral("1"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Challenge for: SWHC - Smith & Wesson Holding Corp"));
    EXPECT_EQ(window->Tag(), QStringLiteral("1"));
    EXPECT_EQ(labelText(*window, QStringLiteral("lblTicker_1")), QStringLiteral("TWL"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(script.alerts, 1);
    SaveForReview(main->grab().toImage(), QStringLiteral("frmChallenge-in-main-window"));

    EXPECT_TRUE(window->unload());
    // Deferred deletions wait for an event loop, which a test does not run by itself. Sending them
    // here makes the window really go before the count is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main->Challenges.Count(), 0);
    EXPECT_FALSE(main->Home.isNull()) << "the last counted window brings the home page back";

    // The collection is empty again at this point, yet the new window gets tag 2.
    start(script);
    EXPECT_NE(challenge(QStringLiteral("2")), nullptr) << "numbers are not reused";
}

TEST_F(ChallengeInMainWindow, ACancelInEitherDialogOpensNothing)
{
    ChallengeScript parametersCancelled;
    parametersCancelled.parametersOk = false;
    start(parametersCancelled);
    // The parameters come first, so cancelling them must end the start before the list is ever
    // shown.
    EXPECT_EQ(parametersCancelled.listDialogs, 0);
    ChallengeScript listCancelled;
    listCancelled.listOk = false;
    start(listCancelled);
    EXPECT_EQ(listCancelled.listDialogs, 1);
    EXPECT_EQ(main->Challenges.Count(), 0);
    // An id that is not a holding of the setting. No script is running here, so the call has to
    // return without waiting for a dialog.
    main->challengeHolding(99);
    EXPECT_EQ(main->Challenges.Count(), 0);
}

// Started from a maximised document window (as the Rova window often is), the challenge
// still opens at its design size, with its fixed border, not maximised.
TEST_F(ChallengeInMainWindow, TheChallengeOpensAtItsDesignSizeNotMaximised)
{
    // Qt tends to maximise the next window in the area when the active one is maximised; this
    // window sets up that situation.
    auto* maximised = new QWidget;
    maximised->resize(400, 300);
    QMdiSubWindow* other = main->addDocumentWindow(*maximised);
    other->showMaximized();
    main->mdiArea()->setActiveSubWindow(other);
    QApplication::processEvents();
    ChallengeScript script;
    start(script);
    frmChallenge* window = challenge(QStringLiteral("1"));
    ASSERT_NE(window, nullptr);
    QApplication::processEvents();
    QMdiSubWindow* frame = DocumentFrame(*window);
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->isMaximized());
    // The design width is in twips at 15 to the pixel: 11100 / 15 = 740, the same width the window
    // has outside the main window.
    EXPECT_EQ(window->width(), 11100 / 15) << "the design width";
    EXPECT_EQ(window->geometry().topLeft(), frame->contentsRect().topLeft()) << "the form fills its frame";
    EXPECT_EQ(frame->contentsRect().size(), window->size());
    EXPECT_FALSE(frame->windowFlags() & Qt::WindowMaximizeButtonHint);

    // Maximised by the area, as after a maximised window, it returns to its design size.
    const QSize designed = frame->size();
    frame->showMaximized();
    // The return to the design size may come through queued events, so they are processed before
    // the state is read.
    QApplication::processEvents();
    EXPECT_FALSE(frame->isMaximized());
    EXPECT_EQ(frame->size(), designed);
    EXPECT_EQ(window->geometry().topLeft(), frame->contentsRect().topLeft());
    delete other;
}

// Cancelled, either dialog was the last window: the home page comes back, as after any
// other window the bookkeeping lists.
TEST_F(ChallengeInMainWindow, ACancelledDialogBringsTheHomePageBack)
{
    for (const bool inParameters : {true, false}) {
        SCOPED_TRACE(inParameters ? "parameters" : "list");
        // Both rounds use the same main window, and the first one brought the home page back, so
        // it has to be closed again.
        main->closeHome();
        ASSERT_TRUE(main->Home.isNull());
        // One flag is cleared per round. In the second round the parameters are confirmed and only
        // the list is cancelled.
        ChallengeScript script;
        (inParameters ? script.parametersOk : script.listOk) = false;
        start(script);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(main->Challenges.Count(), 0);
        EXPECT_FALSE(main->Home.isNull());
    }
}

TEST_F(ChallengeInMainWindow, CompanyListReplacesTheChallengerWithoutTheAlert)
{
    ChallengeScript script;
    start(script);
    frmChallenge* window = challenge(QStringLiteral("1"));
    ASSERT_NE(window, nullptr);
    // Kept to show that the replaced challenger also leads to a new explanation, not just to a new
    // ticker.
    const QString before = window->explanationLabel().text();
    // The list sorts by total return: row 2 is the holding's own company.
    ChallengeScript again;
    again.listRow = 2;
    {
        const auto answers = again.start();
        // The button is addressed by its key List, not by its caption Company List.
        window->toolbarCtrl_click(QStringLiteral("List"));
    }
    EXPECT_EQ(again.listDialogs, 1);
    EXPECT_EQ(again.alerts, 0);
    EXPECT_EQ(labelText(*window, QStringLiteral("lblTicker_1")), QStringLiteral("SWHC"));
    EXPECT_NE(window->explanationLabel().text(), before);

    // Parameters, then Cancel: nothing is recomputed.
    ChallengeScript cancelled;
    cancelled.parametersOk = false;
    const QString shown = window->explanationLabel().text();
    {
        // A script of its own in its own block: it answers only this click, and its counters start
        // at zero.
        const auto answers = cancelled.start();
        window->toolbarCtrl_click(QStringLiteral("Parameters"));
    }
    EXPECT_EQ(cancelled.parameterDialogs, 1);
    EXPECT_EQ(window->explanationLabel().text(), shown);
}

} // namespace
