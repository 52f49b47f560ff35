/*
 * Exercises comparison windows in two settings: inside a real main window, where they are opened
 * by command, numbered by tag and switched as sub-windows, and standing alone through the
 * fixture's open(). Input goes in as Qt events, emitted signals and direct calls, and results are
 * read from widget state, ini settings, the library and fakes. Many tests compare pageDrawings()
 * before and after a step, which tells a full redraw of the page from painting over the kept one.
 * Ini settings are often written before a window opens, because the test is about what the window
 * makes of them at start.
 */
#include "ComparisonWindowSupport.h"
#include "FakeCompanyWindow.h"
#include "FakeMainWindowService.h"
#include "MenuRouting.h"

#include "FakeMessageService.h"
#include "QtPrinters.h"
#include "RecordingPrintTarget.h"
#include "WidgetReview.h"

#include "comparison/forms/ParivoxMenus.h"
#include "shell/MenuCommands.h"
#include "shell/forms/MainButtonBar.h"
#include "shell/forms/frmVeldrin.h"
#include "study/clsTRS.h"
#include "workspace/PageZoom.h"
#include "workspace/clsCompanies.h"
#include "workspace/WorkspaceWindows.h"

#include "frame/MainWindowService.h"
#include "frame/Settings.h"
#include "frame/WindowBookkeeping.h"
#include "frame/WindowHandle.h"
#include "frame/clsEvent.h"
#include "frame/forms/FormLoad.h"
#include "ui/forms/ScrollSheetArea.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPrinter>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// Delivers one mouse event at a position in the widget's own coordinates. sendEvent is
// synchronous, so the widget has handled it by the time this returns.
void sendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button)
{
    // Qt's buttons() leaves out the button that has just been released, so a release carries
    // NoButton there while a press carries the button itself. A move is sent with NoButton for
    // both.
    QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

void click(QWidget& widget, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(widget, QEvent::MouseButtonPress, at, button);
    sendMouse(widget, QEvent::MouseButtonRelease, at, button);
}

// Converts the drawing's twips to screen pixels and drops the fraction: at 15 twips a pixel, 1000
// twips give 66.
int pixels(double twips)
{
    return static_cast<int>(twips / ScreenTwipsPerPixel());
}

// ---- through the main window ----

class ComparisonInMainWindow : public ComparisonWindowTest {
protected:
    ComparisonInMainWindow()
    {
        // Written before the main window exists; the home page's return after the last comparison
        // closes depends on it.
        PutIniSetting(QStringLiteral("Setup"), QStringLiteral("AssistantFlag"), QStringLiteral("True"));
        main = std::make_unique<frmVeldrin>();
        // The unique_ptr owns the window. With delete-on-close set, close() in the destructor
        // could free it and reset() would free it again.
        main->setAttribute(Qt::WA_DeleteOnClose, false);
        main->resize(1200, 900);
        main->show();
        // Tests start without the home page, so a later non-null Home means that the program
        // brought it back.
        main->closeHome();
    }
    // Runs before the base destructor, so the main window is gone while the picker and the event
    // bus are still registered.
    ~ComparisonInMainWindow() override
    {
        main->close();
        main.reset();
    }

    // Looks a comparison up by its tag, the number given at opening as text. The cast gives null
    // for an item that is not a frmParivox.
    frmParivox* comparison(const QString& tag) const
    {
        return dynamic_cast<frmParivox*>(main->Parivoxes.item(tag));
    }

    std::unique_ptr<frmVeldrin> main;
};

TEST_F(ComparisonInMainWindow, NewParivoxNumbersItsWindowsAndClosingBringsTheHomePageBack)
{
    // One window is opened by menu caption and one by direct call, to show that both share one
    // picker and one numbering.
    DoMenuCommand(QStringLiteral("New &Parivox ..."));
    main->ShowPVX();
    ASSERT_EQ(main->Parivoxes.Count(), 2);
    EXPECT_EQ(picker.shown, 2);
    ASSERT_NE(comparison(QStringLiteral("1")), nullptr);
    EXPECT_EQ(comparison(QStringLiteral("1"))->windowTitle(), QStringLiteral("Parivox - Comparison 1"));
    EXPECT_EQ(comparison(QStringLiteral("2"))->windowTitle(), QStringLiteral("Parivox - Comparison 2"));
    EXPECT_EQ(comparison(QStringLiteral("2"))->Companies.size(), 3u);
    EXPECT_TRUE(comparison(QStringLiteral("1"))->sheetSetUp());
    EXPECT_TRUE(main->Home.isNull());

    EXPECT_TRUE(comparison(QStringLiteral("1"))->unload());
    EXPECT_EQ(main->Parivoxes.Count(), 1);
    EXPECT_TRUE(main->Home.isNull()) << "a comparison is still open";
    EXPECT_TRUE(comparison(QStringLiteral("2"))->unload());
    // Deferred deletes wait for an event loop that never runs here, so they are carried out by
    // hand before the counts are read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main->Parivoxes.Count(), 0);
    EXPECT_FALSE(main->Home.isNull()) << "AssistantFlag brings the home page back";

    // Both windows are closed by now, yet the next one is 3: numbers keep rising and are not taken
    // from the count of open windows.
    main->ShowPVX();
    ASSERT_NE(comparison(QStringLiteral("3")), nullptr);
    EXPECT_EQ(comparison(QStringLiteral("3"))->windowTitle(), QStringLiteral("Parivox - Comparison 3"));
}

// The comparison opened last holds the focus in its zoom box; offscreen, a switch of
// sub-windows leaves it there and the area keeps that window active. The focus leaves
// the box first, as the user's click elsewhere takes it.
void leaveTheZoomBox()
{
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
}

// Finds the menu by its exact caption, ampersand included. Plain actions have no menu and are
// passed over; null means that the bar has no such menu.
QMenu* windowsMenu(const QMenuBar& bar)
{
    for (QAction* item : bar.actions())
        if (item->menu() && item->text() == QLatin1String("&Windows"))
            return item->menu();
    return nullptr;
}

// While a comparison is active its menus stand in the main window's place: its Windows
// menu lists every open window, switches to the one chosen, and closes them all.
TEST_F(ComparisonInMainWindow, TheComparisonsWindowsMenuListsSwitchesAndClosesAll)
{
    main->ShowPVX();
    main->ShowPVX();
    // Lets the activation of the second window settle before the active sub-window is read.
    QApplication::processEvents();
    ASSERT_EQ(main->Parivoxes.Count(), 2);
    QMdiSubWindow* first = DocumentFrame(*comparison(QStringLiteral("1")));
    QMdiSubWindow* second = DocumentFrame(*comparison(QStringLiteral("2")));
    ASSERT_EQ(main->mdiArea()->activeSubWindow(), second);
    QMenu* windowList = windowsMenu(*main->shownMenuBar());
    ASSERT_NE(windowList, nullptr);
    // The menu is never popped up, so the signal that would announce it is emitted by hand before
    // its entries are read.
    Q_EMIT windowList->aboutToShow();
    QStringList texts;
    for (const QAction* item : windowList->actions())
        texts << item->text();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("&1 Parivox - Comparison 1"), QStringLiteral("&2 Parivox - Comparison 2"),
                                  QStringLiteral("&Close All")}));
    // The check mark follows the active window, which is the second one until the first entry is
    // triggered.
    EXPECT_FALSE(windowList->actions().at(0)->isChecked());
    EXPECT_TRUE(windowList->actions().at(1)->isChecked());

    leaveTheZoomBox();
    windowList->actions().at(0)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(main->mdiArea()->activeSubWindow(), first);
    // The shown menu bar belongs to the active comparison, so after the switch the menu has to be
    // fetched again; the earlier pointer came from the second window's bar.
    windowList = windowsMenu(*main->shownMenuBar());
    ASSERT_NE(windowList, nullptr);
    Q_EMIT windowList->aboutToShow();
    EXPECT_TRUE(windowList->actions().at(0)->isChecked());

    // Close All stands after the window entries, so last() finds it however many windows are
    // listed.
    windowList->actions().last()->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main->Parivoxes.Count(), 0) << "Close All went to the command router";
}

// Switching sub-windows of the main window is each comparison's activation: a company
// saved meanwhile shows at once in the active comparison and in the other when it is
// switched to.
TEST_F(ComparisonInMainWindow, ASavedCompanyShowsInTheActiveComparisonAndInTheOtherWhenActivated)
{
    main->ShowPVX();
    main->ShowPVX();
    QApplication::processEvents();
    frmParivox* behind = comparison(QStringLiteral("1"));
    frmParivox* active = comparison(QStringLiteral("2"));
    ASSERT_TRUE(behind && active);
    // The counts are taken after both windows have settled, so the checks below measure only the
    // drawings caused by the save.
    const int behindDrawings = behind->pageDrawings();
    const int activeDrawings = active->pageDrawings();
    // The price is changed directly in the database, so the windows learn of it only through
    // RefreshSavedCompany. Company 1 is in both comparisons, since the picker answers with all
    // three.
    library.database().execute(QStringLiteral("UPDATE Company SET CurrentPrice = 51 WHERE CompanyID = ?"),
                               {rt::Variant(library.id(1))});
    main->RefreshSavedCompany(library.id(1));
    EXPECT_EQ(active->pageDrawings(), activeDrawings + 1) << "the active comparison at once";
    // The active window has used up its pending redraw, while the one behind keeps its own until
    // it is activated.
    EXPECT_FALSE(active->redrawPending());
    EXPECT_TRUE(behind->redrawPending());
    EXPECT_EQ(behind->pageDrawings(), behindDrawings);

    leaveTheZoomBox();
    QMdiSubWindow* behindFrame = DocumentFrame(*behind);
    main->mdiArea()->setActiveSubWindow(behindFrame);
    QApplication::processEvents();
    ASSERT_EQ(main->mdiArea()->activeSubWindow(), behindFrame);
    EXPECT_FALSE(behind->redrawPending());
    // Exactly one drawing: the activation redraws the page once for the pending save.
    EXPECT_EQ(behind->pageDrawings(), behindDrawings + 1);
}

TEST_F(ComparisonInMainWindow, TheCompareButtonAndTheHomePagesChoiceOpenAComparison)
{
    // The signal stands in for a click on the bar; the button is known by its text key.
    Q_EMIT main->buttonbar().fullBarClicked(QStringLiteral("COMPARE"));
    EXPECT_EQ(main->Parivoxes.Count(), 1);
    // The home page's "Stock Comparison" sends this caption to the router.
    DoMenuCommand(QStringLiteral("New &Parivox ..."));
    EXPECT_EQ(main->Parivoxes.Count(), 2);
    EXPECT_EQ(picker.shown, 2);
}

TEST_F(ComparisonInMainWindow, ACancelledPickerOpensNothing)
{
    picker.confirm = false;
    main->ShowPVX();
    EXPECT_EQ(main->Parivoxes.Count(), 0);
    // A second refusal, so that a number used up by either one would leave the accepted window
    // with a tag other than 1.
    main->ShowPVX();
    picker.confirm = true;
    main->ShowPVX();
    EXPECT_NE(comparison(QStringLiteral("1")), nullptr) << "refused pickers use no number";
}

TEST_F(ComparisonInMainWindow, AThreeCompanyComparisonForReview)
{
    // Stored before the window opens, so that the pictures do not depend on another starting zoom.
    PutIniSetting(QStringLiteral("Zoomsize"), QStringLiteral("PVX"), QStringLiteral("100"));
    main->ShowPVX();
    frmParivox* window = comparison(QStringLiteral("1"));
    ASSERT_NE(window, nullptr);
    window->ApplyZoom(100);
    QApplication::processEvents();
    SaveWidgetForReview(*main, QStringLiteral("parivox-window-in-main-window"));
    SaveWidgetForReview(*window, QStringLiteral("parivox-window"));
    const QImage shown = window->shownImage();
    // Counts only pixels of exactly this green. Blended edge pixels are left out, so the check is
    // a lower limit and not an exact figure.
    int green = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            green += shown.pixel(x, y) == qRgb(0, 128, 0) ? 1 : 0;
    EXPECT_GT(green, 300) << "the winners are circled";
}

// ---- zoom ----

struct TypedZoomCase {
    const char* typed;
    bool accepted;
    // The text expected in the box afterwards; for a refused entry this is the last accepted zoom.
    const char* shown;
};

// A stored zoom or sheet size no window could have written opens the sheet at 100 % and
// its own size; 2e9 twips once asked for a sheet of 4 GB.
TEST_F(ComparisonWindowTest, AStoredZoomOrSheetSizeOutOfRangeOpensAtTheDefaults)
{
    // The values cover too large, negative, exponent notation and no number at all. Each is stored
    // for the zoom and for both sheet sides.
    for (const char* bad : {"99999", "-1", "2e9", "1e308", "wide"}) {
        SCOPED_TRACE(bad);
        PutIniSetting(QStringLiteral("Zoomsize"), QStringLiteral("PVX"), QString::fromLatin1(bad));
        PutIniSetting(QStringLiteral("DefaultOpen"), QStringLiteral("PVXWidth"), QString::fromLatin1(bad));
        PutIniSetting(QStringLiteral("DefaultOpen"), QStringLiteral("PVXHeight"), QString::fromLatin1(bad));
        // The windows of earlier rounds stay open; the fixture deletes them all at the end.
        frmParivox& window = openThree();
        EXPECT_EQ(window.zoomBox().currentText(), QStringLiteral("100%"));
        // The largest sheet side is 30000 twips, which is 2000 pixels at 15 twips a pixel.
        EXPECT_LE(window.sheet().width(), 30000 / 15);
        EXPECT_LE(window.sheet().height(), 30000 / 15);
    }
}

TEST_F(ComparisonWindowTest, TypedZoomsAreAppliedOrRefusedWithTheMessage)
{
    frmParivox& window = openThree();
    window.ApplyZoom(100);
    // The order matters, because a refused entry must fall back to the zoom accepted before it. 75
    // is taken, the four refusals return to 75%, and 200 shows that the upper limit itself is
    // allowed while 201 is not.
    const TypedZoomCase cases[] = {
        {"75", true, "75%"},      {"50", false, "75%"},  {"abc", false, "75%"},
        {"123456", false, "75%"}, {"201", false, "75%"}, {"200", true, "200%"},
    };
    for (const TypedZoomCase& c : cases) {
        // A new fake for each case, so the expected count of one message is not mixed with earlier
        // refusals.
        FakeMessageService messages;
        window.zoomBox().setEditText(QString::fromLatin1(c.typed));
        Q_EMIT window.zoomBox().lineEdit()->returnPressed();
        EXPECT_EQ(window.zoomBox().currentText(), QString::fromLatin1(c.shown)) << c.typed;
        if (c.accepted) {
            EXPECT_TRUE(messages.calls().empty()) << c.typed;
        } else {
            ASSERT_EQ(messages.calls().size(), 1u) << c.typed;
            EXPECT_EQ(messages.last().text, QStringLiteral("Zoom between 60 and 200")) << c.typed;
        }
    }
    EXPECT_EQ(window.zoomPercent(), 200);
}

TEST_F(ComparisonWindowTest, EnterInTheZoomBoxAppliesTheTypedValueNotAListEntry)
{
    frmParivox& window = openThree();
    window.ApplyZoom(100);
    QLineEdit& typed = *window.zoomBox().lineEdit();
    typed.setText(QStringLiteral("75"));
    // A real key press passes through the line edit's own handling, which the bare returnPressed
    // signal in the test above does not.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&typed, &press);
    EXPECT_EQ(window.zoomPercent(), 75);
    EXPECT_EQ(window.zoomBox().currentText(), QStringLiteral("75%"));
}

TEST_F(ComparisonWindowTest, ZoomWritesTheSheetSizeAndCapsIt)
{
    frmParivox& window = openThree();
    window.ApplyZoom(160);
    // A letter page is 15840 by 12240 twips, 11 by 8.5 inches at 1440 twips an inch. At 160 % that
    // gives 25344 by 19584.
    EXPECT_EQ(GetIniSetting(QStringLiteral("DefaultOpen"), QStringLiteral("PVXHeight")), QStringLiteral("25344"));
    EXPECT_EQ(GetIniSetting(QStringLiteral("DefaultOpen"), QStringLiteral("PVXWidth")), QStringLiteral("19584"));
    EXPECT_EQ(GetIniSetting(QStringLiteral("Zoomsize"), QStringLiteral("PVX")), QStringLiteral("160"));
    EXPECT_EQ(window.zoomBox().currentText(), QStringLiteral("160%"));
    window.ApplyZoom(200);
    // Uncapped, the height at 200 % would be 15840 * 2 = 31680, so it is held at 30000, and the
    // capped value is also what gets stored.
    EXPECT_DOUBLE_EQ(window.sheetTwips().height(), 30000);
    EXPECT_EQ(GetIniSetting(QStringLiteral("DefaultOpen"), QStringLiteral("PVXHeight")), QStringLiteral("30000"));
}

TEST_F(ComparisonWindowTest, AStoredSizeThatIsNoNumberAboveZeroGivesTheDefault)
{
    // Only the width is stored, so the window opened at the end has to find a height of its own.
    PutIniSetting(QStringLiteral("DefaultOpen"), QStringLiteral("PVXWidth"), QStringLiteral("12000"));
    const QSizeF start = PVXStartSize(QStringLiteral("12000"), QString(), 15000);
    EXPECT_DOUBLE_EQ(start.width(), 12000);
    // A missing height follows from the width in letter proportion: 12000 * 11 / 8.5 is about
    // 15529.
    EXPECT_DOUBLE_EQ(start.height(), 12000 * 11 / 8.5);
    // A stored 0 counts as missing and gives the same size as the empty text.
    EXPECT_EQ(PVXStartSize(QStringLiteral("12000"), QStringLiteral("0"), 15000), start);
    // Two usable numbers are taken as they are, even though 9000 by 11000 is not in letter
    // proportion.
    EXPECT_EQ(PVXStartSize(QStringLiteral("9000"), QStringLiteral("11000"), 15000), QSizeF(9000, 11000));
    frmParivox& window = openThree();
    EXPECT_GT(window.sheetTwips().height(), 0);
}

// ---- rows and Xs ----

TEST_F(ComparisonWindowTest, RowsSwitchedOffAreWrittenToXsAndTheNextComparisonStartsWithThem)
{
    frmParivox& first = openThree();
    // Rows are addressed by index from 0, which is not the line number printed on the sheet: index
    // 14 is line (21).
    first.toggleRow(2);  // line (3)
    first.toggleRow(14); // line (21)
    EXPECT_TRUE(first.unload());
    QApplication::processEvents();
    const QString xs = GetIniSetting(QStringLiteral("PVX"), QStringLiteral("Xs"));
    ASSERT_EQ(xs.size(), 21);
    // One character for each of the 21 rows, X for a row switched off and 0 for one left on. Index
    // 2 is the third character and index 14 the fifteenth.
    EXPECT_EQ(xs, QStringLiteral("00X00000000000X000000"));
    EXPECT_EQ(xs.at(2), QLatin1Char('X')) << "position 3";
    EXPECT_EQ(xs.at(14), QLatin1Char('X')) << "position 15";

    frmParivox& next = openThree();
    EXPECT_FALSE(next.getRowCircleStatus(2));
    EXPECT_FALSE(next.getRowCircleStatus(14));
    // A row that was not toggled, to show that only the marked rows start switched off.
    EXPECT_TRUE(next.getRowCircleStatus(12));
    next.circleAll(true);
    EXPECT_TRUE(next.getRowCircleStatus(2));
    next.circleAll(false);
    // Index 20 is the last of the 21 rows, so circleAll reaches the end of the list.
    EXPECT_FALSE(next.getRowCircleStatus(20));
}

TEST_F(ComparisonWindowTest, ClicksOnARowTitleCircleAndUncircleWithoutDrawingThePage)
{
    frmParivox& window = openThree();
    window.ApplyZoom(100);
    const PVXZone& line16 = window.drawing().zones[12];
    QWidget& strip = window.rowTitleWidget();
    // Zones are in twips on the whole drawing, while mouse events count from the strip's own
    // corner. The middle of the row is therefore converted to pixels and then moved up by the
    // strip's offset.
    const QPoint at(pixels((line16.x1 + line16.x2) / 2.0), pixels((line16.y1 + line16.y2) / 2.0) - strip.y());
    const int drawings = window.pageDrawings();
    const QImage before = window.shownImage();

    // The tool tip and pointer are checked after a plain move, and the move is repeated after the
    // click because the text depends on the row's new state.
    sendMouse(strip, QEvent::MouseMove, at, Qt::NoButton);
    EXPECT_EQ(strip.toolTip(), QStringLiteral("Click here to stop circling winners on this row"));
    EXPECT_FALSE(strip.cursor().pixmap().isNull()) << "the stop pointer";
    click(strip, at);
    EXPECT_FALSE(window.getRowCircleStatus(12));
    const QImage uncircled = window.shownImage();
    EXPECT_NE(uncircled, before);
    sendMouse(strip, QEvent::MouseMove, at, Qt::NoButton);
    EXPECT_EQ(strip.toolTip(), QStringLiteral("Click here to circle the winner on this row"));
    click(strip, at);
    EXPECT_TRUE(window.getRowCircleStatus(12));
    // Two clicks must restore the picture pixel for pixel, so uncircling may leave no trace on the
    // kept page.
    EXPECT_EQ(window.shownImage(), before);
    EXPECT_EQ(window.pageDrawings(), drawings) << "the kept page is only painted over";

    sendMouse(strip, QEvent::MouseMove, QPoint(1, 1), Qt::NoButton);
    EXPECT_TRUE(strip.toolTip().isEmpty()) << "outside any row";
}

TEST_F(ComparisonWindowTest, TheWheelOverItsSheetAndTheKeysMoveTheVerticalBar)
{
    frmParivox& window = openThree();
    window.ApplyZoom(160);
    // A large zoom in a small window makes sure that the bar has a range to move in.
    window.resize(600, 400);
    QApplication::processEvents();
    QScrollBar& bar = window.clientArea().verticalBar();
    ASSERT_GT(bar.maximum(), 1);
    std::shared_ptr<clsEvent> wheel = bus.GetEventHandleFromId(rt::Variant(QStringLiteral("MouseWheelEvent")));
    // One wheel notch moves as many single steps as the system's wheel lines setting says.
    const int notch = bar.singleStep() * QApplication::wheelScrollLines();
    ASSERT_EQ(bar.singleStep(), PageLinePixels(160, ScreenTwipsPerPixel())) << "a line of the sheet's text at its zoom";
    // The wheel event names its target by window handle; -1 means one notch down.
    wheel->FireEvent(WindowHandleText(&window.rowTitleWidget()), rt::Variant(std::int16_t{-1}));
    EXPECT_EQ(bar.value(), notch);
    // The zoom box's handle is not one the sheet scrolls for, so the bar must keep its value.
    wheel->FireEvent(WindowHandleText(&window.zoomBox()), rt::Variant(std::int16_t{-1}));
    EXPECT_EQ(bar.value(), notch) << "another window's wheel";
    // The bar is one notch down, so five notches up would pass the top; it stops at 0.
    wheel->FireEvent(WindowHandleText(&window.sheet()), rt::Variant(std::int16_t{5}));
    EXPECT_EQ(bar.value(), 0) << "held at 0";

    // Takes the focus out of the zoom box before the keys are sent.
    window.sheet().setFocus();
    QKeyEvent pageDown(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QApplication::sendEvent(&window, &pageDown);
    // The bar starts at 0, so one page down lands on the page step, or on the maximum when the
    // range is shorter than a page.
    EXPECT_EQ(bar.value(), std::min(bar.pageStep(), bar.maximum()));
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(&window, &up);
    EXPECT_EQ(bar.value(), std::min(bar.pageStep(), bar.maximum()) - bar.singleStep());
}

// ---- headings ----

TEST_F(ComparisonWindowTest, HeadingReleasesShowTheQuickGraphOrOpenTheCompany)
{
    FakeMainWindowService main;
    clsCompanies registry;
    setCompanies(&registry);
    std::vector<std::unique_ptr<FakeCompanyWindow>> opened;
    // The factory returns a plain pointer; ownership stays in the vector, which keeps the window
    // alive for the checks below.
    workspaceWindows().companyWindow = [&opened, &registry] {
        opened.push_back(std::make_unique<FakeCompanyWindow>(registry));
        return opened.back().get();
    };
    frmParivox& window = openThree();
    window.ApplyZoom(100);
    QWidget& strip = window.headingWidget();
    const ClsPVX& pvx = window.drawing();
    // Gives the middle of a column's heading, in the strip's coordinates. Vertically it lies
    // halfway between the top of the heading band and the top of the first row. Columns count from
    // 0, so column 1 is the second company.
    const auto headingAt = [&](int column) {
        const double x = pvx.columnLeft(column) + pvx.colWidth / 2.0;
        const double y = (pvx.headingBandTop() + pvx.zones[0].y1) / 2.0;
        return QPoint(pixels(x), pixels(y) - strip.y());
    };

    // Moving over a heading comes first: the label it brings up is the widget that receives the
    // button release.
    sendMouse(strip, QEvent::MouseMove, headingAt(1), Qt::NoButton);
    ASSERT_TRUE(window.headingLabel().isVisible());
    EXPECT_EQ(window.headingLabel().toolTip(),
              QStringLiteral("Click for quick view of company.  Right-click to open company."));
    sendMouse(window.headingLabel(), QEvent::MouseButtonRelease, QPoint(2, 2), Qt::LeftButton);
    EXPECT_EQ(main.quickGraphs, (std::vector<std::int32_t>{library.id(1)}));

    sendMouse(strip, QEvent::MouseMove, headingAt(2), Qt::NoButton);
    sendMouse(window.headingLabel(), QEvent::MouseButtonRelease, QPoint(2, 2), Qt::RightButton);
    ASSERT_EQ(registry.Count(), 1);
    EXPECT_EQ(opened.back()->trs->companyID, library.id(2));

    // Three companies fill columns 0 to 2, so column 4 has none, and neither button may add a
    // graph or a company window.
    sendMouse(strip, QEvent::MouseMove, headingAt(4), Qt::NoButton);
    sendMouse(window.headingLabel(), QEvent::MouseButtonRelease, QPoint(2, 2), Qt::LeftButton);
    sendMouse(window.headingLabel(), QEvent::MouseButtonRelease, QPoint(2, 2), Qt::RightButton);
    EXPECT_EQ(main.quickGraphs.size(), 1u) << "a column past the last company does nothing";
    EXPECT_EQ(registry.Count(), 1);

    window.unload();
    QApplication::processEvents();
    // The main window is told of the closing by tag; "1" is the tag that open() sets.
    EXPECT_EQ(main.closed, QStringList{QStringLiteral("1")});
    // The factory holds references to locals of this test, and the registry is a local too, so
    // both are taken out before they go out of scope.
    workspaceWindows().companyWindow = {};
    setCompanies(nullptr);
}

// ---- a company saved meanwhile ----

TEST_F(ComparisonWindowTest, ASavedCompanyReloadsItsRecordsAtTheNextActivation)
{
    // Only companies 0 and 1 are loaded, which leaves company 2 as one that this window does not
    // hold.
    frmParivox& window = open({library.load(0), library.load(1)});
    const int drawings = window.pageDrawings();
    library.database().execute(QStringLiteral("UPDATE Company SET CurrentPrice = 51 WHERE CompanyID = ?"),
                               {rt::Variant(library.id(1))});
    window.RefreshSavedCompany(library.id(2));
    EXPECT_FALSE(window.redrawPending()) << "no record of that company";
    window.RefreshSavedCompany(library.id(1));
    EXPECT_TRUE(window.redrawPending());
    // The record is reloaded at once and only the drawing waits. Company 0 keeps its 45, since
    // just the saved company is read again.
    EXPECT_FLOAT_EQ(window.Companies[1].Currentprice.toSingle(), 51.0f);
    EXPECT_FLOAT_EQ(window.Companies[0].Currentprice.toSingle(), 45.0f);
    EXPECT_EQ(window.pageDrawings(), drawings) << "the redraw waits";
    window.activated();
    EXPECT_EQ(window.pageDrawings(), drawings + 1);
    EXPECT_FALSE(window.redrawPending());

    // With its rows gone the company can no longer be reloaded; the window then keeps the old
    // record and asks for no redraw.
    library.database().execute(QStringLiteral("DELETE FROM Annual WHERE CompanyID = ?"), {rt::Variant(library.id(0))});
    library.database().execute(QStringLiteral("DELETE FROM Company WHERE CompanyID = ?"), {rt::Variant(library.id(0))});
    window.RefreshSavedCompany(library.id(0));
    EXPECT_FALSE(window.redrawPending());
    EXPECT_EQ(window.Companies[0].Name, QStringLiteral("Alpha Mills")) << "keeps its last figures";
}

// ---- menus ----

TEST_F(ComparisonWindowTest, ItemsTheWindowDoesNotHandleReachTheRouterByTheirCaptions)
{
    frmParivox& window = openThree();
    FakeMainWindowService mainWindow;
    RecordingRouter router{mainWindow};
    // The captions this window is expected to handle itself; the others should arrive at the
    // router.
    const QStringList here{"Cu&t", "&Copy", "&Paste", "Circle &All", "Circle &None", "&Zoom", "Select &Companies",
                           "&Customize Criteria", "Print ...", "&Help"};
    // "&Save" stays hidden in this window, and reaches the router all the same.
    const MenuRouting routing = ChooseEveryRoutedItem(
        *window.menuBar(), router, here, [](const QAction& item) { return ParivoxMenus::helpContextOf(item) != 0; },
        true);
    EXPECT_EQ(routing.actedOnByNeither, QStringList{QStringLiteral("&Save")});
    EXPECT_EQ(routing.ownMissing, QStringList());
    EXPECT_TRUE(routing.routed.contains(QStringLiteral("Open &Portfolio/Rova ...")));
    EXPECT_TRUE(routing.routed.contains(QStringLiteral("&About Veldrin ...")));
    // Fixes the number of routed items, so adding or removing a routed menu item means changing it
    // here. The joined captions are printed on failure to show which one differs.
    EXPECT_EQ(routing.routed.size(), 26) << routing.routed.join(QLatin1Char('|')).toStdString();
}

// ---- printing ----

TEST_F(ComparisonWindowTest, PrintingGivesOnePageAndTheSheetAgain)
{
    frmParivox& window = openThree();
    window.ApplyZoom(100);
    const QImage before = window.shownImage();
    const int drawings = window.pageDrawings();
    const QString pdf = library.file(QStringLiteral("printed.pdf"));
    {
        // The printer lives in its own block because its destruction finishes the PDF, which is
        // read straight afterwards.
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        window.printOn(printer);
    }
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    // The character after "Page" is part of each pattern, so the "/Type /Pages" node of the page
    // tree is not counted as a page.
    EXPECT_EQ(content.count("/Type /Page\n") + content.count("/Type /Page\r") + content.count("/Type /Page "), 1)
        << "one page";
    EXPECT_EQ(window.pageDrawings(), drawings + 1) << "the sheet is drawn again";
    // Printing must leave the sheet on screen just as it was, zoom and circles included.
    EXPECT_EQ(window.shownImage(), before);
}

TEST_F(ComparisonWindowTest, PrintSheetPrintsOneDocumentOnTheProgramsPrinter)
{
    frmParivox& window = openThree();
    PrinterDialogs dialogs;
    RecordingPrintTarget target;
    FakeMessageService messages;
    PrintableWindow& printable = window;
    printable.PrintSheet();
    ASSERT_EQ(target.documents().size(), 1u);
    EXPECT_TRUE(target.documents()[0].finished);
    EXPECT_EQ(target.documents()[0].pages.size(), 1u);
    EXPECT_TRUE(messages.calls().empty());

    // Makes the next document fail at its first sheet. The finished document stays recorded, so
    // the aborted one is the second.
    target.failAtSheet = 1;
    printable.PrintSheet();
    ASSERT_EQ(target.documents().size(), 2u);
    EXPECT_TRUE(target.documents()[1].aborted);
    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_EQ(messages.last().title, QStringLiteral("Printer Error"));
}

TEST_F(ComparisonWindowTest, PrintingWithoutAPrinterStopsAtTheMessage)
{
    frmParivox& window = openThree();
    const int drawings = window.pageDrawings();
    FakeMessageService messages;
    // No recording target is set up here, so printing ends at one error message and the page is
    // not drawn again.
    window.PrintSheet();
    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_EQ(messages.last().title, QStringLiteral("Printer Error"));
    EXPECT_EQ(window.pageDrawings(), drawings);
}

} // namespace
