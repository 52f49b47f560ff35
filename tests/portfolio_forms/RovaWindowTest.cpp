// The Rova window: its records and pages, zoom, the page cache, the sorting sources,
// the reloads and the menus, in process against the real window.

#include "portfolio/RovaSummary.h"
#include "portfolio/RovaWindowRules.h"
#include "portfolio/forms/RovaMenus.h"
#include "portfolio/forms/RovaToolStrip.h"
#include "portfolio/forms/frmRova.h"

#include "FakeMainWindowService.h"
#include "MenuRouting.h"
#include "FakeMessageService.h"
#include "LibraryBuilder.h"
#include "RecordingPrintTarget.h"
#include "ReviewPictures.h"
#include "TempHome.h"

#include "frame/MainWindowService.h"
#include "frame/PrintableWindow.h"
#include "frame/clsCollector.h"
#include "frame/Settings.h"
#include "frame/clsEventMgr.h"
#include "frame/forms/PrinterPrintTarget.h"
#include "library/CurrentLibrary.h"
#include "ui/clsMouseTracker.h"
#include "ui/forms/ScrollSheetArea.h"
#include "workspace/clsCompanies.h"

#include "platform/db/Database.h"
#include "platform/runtime/Codec1252.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QRegularExpression>
#include <QPushButton>
#include <QKeyEvent>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include <cmath>
#include <optional>
#include <vector>

namespace {

// Runs the real Rova window over a temporary library of fourteen studied companies and one
// unstudied. The fixture puts the library, the event bus, the company registry and the settings
// file in place before it opens a window, then loads a portfolio and draws the first view. Tests
// act through mouse and key events, menu items, bus events or direct changes to the database, and
// check the totals, the page cache, the settings and the messages. A second fixture swaps the
// printer for a recorder and hands the print choices over in a collector.
const QString EmptyText = QStringLiteral(
    "No companies to display!  ROVA will only show those companies that have had their stock studies completed.");

// A studied company whose latest quarter has the trailing sales, priced at 10.
CompanyFixture Evaluated(int number, std::optional<double> sales12)
{
    // All the companies share one price and one quarter and differ in number and trailing sales,
    // so a difference in size class comes from the sales alone.
    CompanyFixture c;
    c.name = QStringLiteral("Company %1").arg(number, 2, 10, QLatin1Char('0'));
    c.ticker = QStringLiteral("C%1").arg(number, 2, 10, QLatin1Char('0'));
    c.lastFiscalYear = 2003;
    c.lastQuarterYear = 2004;
    c.lastQuarterQtr = 1;
    // This flag is what makes the company count as studied; the fifteenth company has it false and
    // is left out of the window.
    c.columns = {{QStringLiteral("CurrentPrice"), rt::Variant(10.0f)},
                 {QStringLiteral("SyncOutlierFlag"), rt::Variant(true)}};
    QuarterFixture q;
    q.year = 2004;
    q.quarter = 1;
    q.sales = 100.0;
    q.eps = 0.5;
    q.preTaxProfit = 12.0;
    // Without a value the trailing sales stay missing, which is not the same as 0: a missing
    // figure falls into the medium class, where 0 would be small.
    q.sales12 = sales12;
    c.quarters = {q};
    return c;
}

std::vector<CompanyFixture> FourteenAndAnUnstudied()
{
    // The first five sit on the edges of the size classes: 399.9 is small, 400 and 4000 are
    // medium, 4000.1 is large and a missing figure is medium.
    const std::array<std::optional<double>, 14> sales{399.9, 400.0, 4000.0, 4000.1, std::nullopt, 100.0, 200.0,
                                                      5000.0, 300.0, 1000.0, 2000.0, 6000.0, 50.0, 3000.0};
    std::vector<CompanyFixture> companies;
    for (std::size_t i = 0; i < sales.size(); ++i)
        companies.push_back(Evaluated(static_cast<int>(i + 1), sales[i]));
    // Has a price and sales like the others, so the flag is the one thing that can keep it out.
    CompanyFixture unstudied = Evaluated(15, 100.0);
    unstudied.columns = {{QStringLiteral("CurrentPrice"), rt::Variant(10.0f)},
                         {QStringLiteral("SyncOutlierFlag"), rt::Variant(false)}};
    companies.push_back(unstudied);
    return companies;
}

// A move is sent with no button by default. No modifier is ever set, so a click with Shift needs a
// Shift key event to the window first.
void sendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton)
{
    QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// Pressing Shift carries the Shift modifier itself; releasing it, like any other key sent here,
// carries none.
void sendKey(QWidget& widget, QEvent::Type type, int key)
{
    QKeyEvent event(type, key, key == Qt::Key_Shift && type == QEvent::KeyPress ? Qt::ShiftModifier : Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// Adds up each record's part of the portfolio, which should come to 1. A record without a share,
// as in the whole library, counts as 0.
double sharesSum(const RovaCompanies& companies)
{
    double sum = 0;
    for (const auto& record : companies)
        sum += record->PercOfPort.isEmpty() || record->PercOfPort.isNull() ? 0.0 : record->PercOfPort.toDouble();
    return sum;
}

// Turns the report's twips into the nearest whole screen pixel. At 15 twips per pixel, 9504 twips
// are 633.6 and give 634.
int pixelsOf(double twips)
{
    return static_cast<int>(std::lround(twips / ScreenTwipsPerPixel()));
}

// The order of the members matters. The temporary folder comes first because the library's path is
// taken from it, and it is destroyed last, after the database in it.
class RovaWindowTest : public ::testing::Test {
protected:
    RovaWindowTest() : built(BuildLibrary(home.file(QStringLiteral("vd.mdb")), FourteenAndAnUnstudied()))
    {
        // The settings go to a file in the temporary folder, so each test starts without stored
        // zooms or sorts and the windows of one test share what they store.
        SettingsFilePath = home.file(QStringLiteral("vd.ini"));
        setCurrentLibrary(built.database.get());
        setEventMgr(&bus);
        setCompanies(&registry);
        // The club holds all fifteen companies. At a price of 10 and 10 shares per position, the
        // company at position n is worth 100 x n, position 6 excepted.
        club = AddPortfolio(*built.database, QStringLiteral("Club"));
        // Holding 6 has no shares: it is worth 0.
        for (std::size_t i = 0; i < built.companyIds.size(); ++i)
            AddHolding(*built.database, club, built.companyIds[i], i == 5 ? 0.0f : 10.0f * static_cast<float>(i + 1));
        // This portfolio holds nothing; it serves as the subject of an event that concerns another
        // portfolio than the one shown.
        other = AddPortfolio(*built.database, QStringLiteral("Other"));
        // Holds the unstudied company alone, so it has a holding but nothing the window can
        // evaluate.
        empty = AddPortfolio(*built.database, QStringLiteral("Unstudied"));
        AddHolding(*built.database, empty, built.companyIds[14], 5.0f);
    }
    ~RovaWindowTest() override
    {
        // The windows go first, while the services they use are still set. A window that is
        // already gone has left a null pointer here, and deleting that does nothing.
        for (QPointer<frmRova>& window : windows)
            delete window.data();
        QApplication::processEvents();
        // The services point at members of this fixture, which are destroyed after this body.
        // Clearing them here keeps later tests from reaching dead objects.
        setCompanies(nullptr);
        setEventMgr(nullptr);
        setCurrentLibrary(nullptr);
        SettingsFilePath.clear();
    }

    // Takes -1 for the whole library. The flag show decides whether the first view is drawn; it
    // does not put the window on the screen, so tests that need visible widgets call show()
    // themselves.
    frmRova& open(std::int32_t portfolio, bool show = true)
    {
        auto* window = new frmRova;
        windows.emplace_back(window);
        // The window is already in the list, so the first tag is "1" and the second "2". The fake
        // main window's closed list names windows by these tags.
        window->setTag(QString::number(windows.size()));
        window->load();
        window->LoadPort(portfolio);
        // A portfolio without evaluated companies has no page to draw, and its window stays
        // without a current view.
        if (show && window->hasCompanies())
            window->ChangeView(0);
        return *window;
    }

    void execute(const QString& sql, const std::vector<rt::Variant>& params)
    {
        built.database->execute(sql, params);
    }

    TempHome home;
    BuiltLibrary built;
    clsEventMgr bus;
    clsCompanies registry;
    FakeMessageService messages;
    FakeMainWindowService mainWindow;
    std::int32_t club = 0;
    std::int32_t other = 0;
    std::int32_t empty = 0;
    // Guarded pointers, because a window may be destroyed before the fixture deletes what is left.
    std::vector<QPointer<frmRova>> windows;
};

// ---- records and pages ----

TEST_F(RovaWindowTest, LoadPortTotalsTheSizeClassesSharesAndPages)
{
    frmRova& window = open(club);
    ASSERT_EQ(window.Companies.size(), 14u) << "the unstudied company is not evaluated";
    // Values are 10 x 10 x position; position 6 is worth 0. Small: 1 (399.9), 6, 7, 9, 13;
    // Large: 4 (4000.1), 8, 12; Medium: 2 (400), 3 (4000), 5 (missing), 10, 11, 14.
    EXPECT_DOUBLE_EQ(window.Small(), 100.0 * (1 + 7 + 9 + 13));
    EXPECT_DOUBLE_EQ(window.Large(), 100.0 * (4 + 8 + 12));
    EXPECT_DOUBLE_EQ(window.Medium(), 100.0 * (2 + 3 + 5 + 10 + 11 + 14));
    EXPECT_DOUBLE_EQ(window.TotalValue(), window.Small() + window.Medium() + window.Large());
    EXPECT_NEAR(sharesSum(window.Companies), 1.0, 1e-9);
    // Fourteen companies at thirteen to a page need a second page in views 0, 1 and 3. View 4
    // takes 26 to a page and needs one.
    for (int view : {0, 1, 3})
        EXPECT_EQ(window.report().NumPages(view), 2) << view;
    EXPECT_EQ(window.report().NumPages(4), 1);

    // On page 1 of 2 there is a next page and no previous one; stepping turns this round. The
    // buttons and the menu items have to change together.
    EXPECT_TRUE(window.nextButton().isEnabled());
    EXPECT_FALSE(window.previousButton().isEnabled());
    EXPECT_TRUE(window.menus().nextPage->isEnabled());
    EXPECT_FALSE(window.pageStrip().isHidden());
    window.StepPage(1);
    EXPECT_EQ(window.report().CurrentPage(0), 2);
    EXPECT_FALSE(window.nextButton().isEnabled());
    EXPECT_TRUE(window.previousButton().isEnabled());
    EXPECT_FALSE(window.menus().nextPage->isEnabled());
    EXPECT_TRUE(window.menus().previousPage->isEnabled());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("ROVA - Portfolio: Club"));
}

TEST_F(RovaWindowTest, TheWholeLibraryHasNoTotalsAndOffersItsViews)
{
    frmRova& window = open(-1);
    EXPECT_EQ(window.Companies.size(), 14u);
    // The library as a whole has no holdings, so there is no value to divide: the totals stay 0
    // and each share stays Empty instead of becoming 0 / 0.
    EXPECT_EQ(window.TotalValue(), 0.0);
    EXPECT_EQ(window.Small() + window.Medium() + window.Large(), 0.0);
    EXPECT_TRUE(window.Companies[0]->PercOfPort.isEmpty());
    // Counts the expected rows from the view table itself. A view counts when it is available and
    // also meant for the whole library.
    int offered = 0;
    for (const RovaViewInfo& info : RovaViewTable())
        offered += frmRova::viewAvailable(info.view) && info.forWholeLibrary ? 1 : 0;
    EXPECT_EQ(window.viewDropDown().count(), offered);
    EXPECT_EQ(window.viewDropDown().item(0)->text(), QStringLiteral("ROVA"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("ROVA - Portfolio: Complete Stock Library"));
}

TEST_F(RovaWindowTest, APortfolioWithoutEvaluatedCompaniesSaysSoAndLeavesTheList)
{
    frmRova& window = open(empty);
    EXPECT_FALSE(window.hasCompanies());
    ASSERT_FALSE(messages.calls().empty());
    EXPECT_EQ(messages.last().text, EmptyText);
    // The window is reported closed by its tag and appears once, although the message had to be
    // shown first.
    EXPECT_EQ(mainWindow.closed, QStringList{QStringLiteral("1")});
    EXPECT_EQ(window.currentView(), -1);
}

TEST(RovaWindowRules, SizeClassesAndPageCounts)
{
    struct Case {
        std::optional<double> sales;
        RovaSizeClass size;
    };
    // Both limits belong to the medium class: 400 is no longer small and 4000 not yet large.
    for (const Case& c : std::vector<Case>{{399.9, RovaSizeClass::Small},
                                           {400.0, RovaSizeClass::Medium},
                                           {4000.0, RovaSizeClass::Medium},
                                           {4000.1, RovaSizeClass::Large},
                                           {std::nullopt, RovaSizeClass::Medium}})
        EXPECT_EQ(SizeClassOf(c.sales ? rt::Variant(*c.sales) : rt::Variant::null()), c.size);
    // The 14th company starts a second page in view 0 and the 27th in view 4; a full page of 13 or
    // 26 does not open an empty one after it.
    EXPECT_EQ(RovaPageCount(0, 13), 1);
    EXPECT_EQ(RovaPageCount(0, 14), 2);
    EXPECT_EQ(RovaPageCount(4, 26), 1);
    EXPECT_EQ(RovaPageCount(4, 27), 2);
    // At 100 % the page is 15840 twips wide and 15840 x 0.7727... = 12240 high. At 200 % the
    // height of view 3 comes to 30000, the same limit the test of stored sizes uses.
    EXPECT_EQ(RovaZoomSize(0, 100), QSizeF(15840, 15840 * 0.7727272727272727));
    EXPECT_EQ(RovaZoomSize(3, 200).height(), 30000);
}

// ---- zoom ----

TEST_F(RovaWindowTest, TypedZoomsAreTakenOrRefusedWithTheCurrentZoomPutBack)
{
    frmRova& window = open(club);
    // The editable part of the zoom box; the text is set as a whole, and Return is what hands it
    // in.
    QLineEdit& typed = *window.zoomBox().lineEdit();
    struct Case {
        const char* text;
        bool accepted;
        std::int16_t zoom;
        const char* shown;
    };
    // The order counts: the first case sets 75, and the refused ones after it must all come back
    // to 75. Too large, too small, far out of range and no number at all are refused alike.
    for (const Case& c : std::vector<Case>{{"75", true, 75, "75%"},
                                           {"250", false, 75, "75%"},
                                           {"59", false, 75, "75%"},
                                           {"100000", false, 75, "75%"},
                                           {"abc", false, 75, "75%"}}) {
        const std::size_t before = messages.calls().size();
        typed.setText(QString::fromLatin1(c.text));
        sendKey(typed, QEvent::KeyPress, Qt::Key_Return);
        EXPECT_EQ(window.zoomPercent(), c.zoom) << c.text;
        EXPECT_EQ(window.zoomBox().currentText(), QString::fromLatin1(c.shown)) << c.text;
        // A refusal says so and an accepted zoom says nothing, so the number of messages grows
        // just for the refused texts.
        EXPECT_EQ(messages.calls().size() > before, !c.accepted) << c.text;
    }
    EXPECT_EQ(GetIniSetting(QStringLiteral("Zoomsize"), QStringLiteral("ROVA")), QStringLiteral("75"));
    // The page size is stored with the zoom, in twips: 15840 x 0.75 = 11880 and 12240 x 0.75 =
    // 9180. The refused texts after it have not changed it.
    EXPECT_EQ(GetIniSetting(QStringLiteral("DefaultOpen"), QStringLiteral("ROVAWidth")), QStringLiteral("11880"));
    EXPECT_EQ(GetIniSetting(QStringLiteral("DefaultOpen"), QStringLiteral("ROVAHeight")), QStringLiteral("9180"));

    const int sixty = window.zoomBox().findText(QStringLiteral("60%"));
    ASSERT_GE(sixty, 0);
    // Emits the signal the list sends when the user picks an entry, so the handler runs as it
    // would for a real choice.
    window.zoomBox().activated(sixty);
    EXPECT_EQ(window.zoomPercent(), 60);
    EXPECT_EQ(GetIniSetting(QStringLiteral("Zoomsize"), QStringLiteral("ROVA")), QStringLiteral("60"));
    // 60 % of 15840 twips is 9504, converted to pixels by the same rounding as everywhere else in
    // these tests.
    EXPECT_EQ(window.sheet().width(), pixelsOf(15840 * 0.6));
}

// ---- views and the page cache ----

TEST_F(RovaWindowTest, ThePageIsCachedAndDrawnAgainOnlyWhenItMust)
{
    frmRova& window = open(club);
    ASSERT_EQ(window.currentView(), 0);
    EXPECT_TRUE(window.getView(0).hasImage());
    // The count of drawings is the measure here: it shows work that a comparison of pictures would
    // miss when the same page is drawn twice.
    const int drawn = window.pageDrawings();
    EXPECT_EQ(drawn, 1) << "opening draws the page once";
    window.ChangeView(0);
    EXPECT_EQ(window.pageDrawings(), drawn) << "the current view stays as it is";
    // This also runs when the window is activated. It draws when the cache is empty and must leave
    // a cached page alone.
    window.setmenus();
    EXPECT_EQ(window.pageDrawings(), drawn) << "a cached page is not drawn again";

    // A new page and a new order each make the cached picture stale, and each costs exactly one
    // drawing, not one for the change and another for the display.
    window.StepPage(1);
    EXPECT_EQ(window.pageDrawings(), drawn + 1);
    window.SortColumn(0);
    EXPECT_EQ(window.pageDrawings(), drawn + 2);
    EXPECT_TRUE(window.getView(0).hasImage());
    // The copy keeps its pixels when the window later replaces or redraws its own image, so the
    // comparison below is between two real states.
    const QImage sortedOnTicker = window.getView(0).image();
    window.SortColumn(2, true);
    EXPECT_NE(window.getView(0).image(), sortedOnTicker);
}

TEST_F(RovaWindowTest, AViewShowsTheOrderOfASortMadeWhileItWasCached)
{
    frmRova& window = open(club);
    const QImage opened = window.getView(0).image();
    // A forced drawing with nothing changed must give the same pixels. Without this baseline, a
    // difference further down would not have to come from the sort.
    window.RedrawView();
    EXPECT_EQ(window.getView(0).image(), opened) << "the page drawn on opening is the page";

    // View 0 stays cached while the sort is made from view 1, so coming back must not bring up the
    // old picture.
    window.ChangeView(1);
    window.SortColumn(2, true);
    window.ChangeView(0);
    const QImage shown = window.getView(0).image();
    EXPECT_NE(shown, opened);
    // Forces a drawing from the current order. Equality shows that the page seen after the switch
    // was up to date and not a leftover.
    window.RedrawView();
    EXPECT_EQ(window.getView(0).image(), shown);
}

TEST_F(RovaWindowTest, AnyPortfolioEventReloadsAndDropsTheCache)
{
    frmRova& window = open(club);
    frmRova& second = open(club);
    // Changes the database behind the windows' backs, so they still hold the old totals when
    // before is read on the next step.
    execute(QStringLiteral("UPDATE PortfolioShares SET Shares = 0 WHERE PortfolioID = ? AND CompanyID = ?"),
            {rt::Variant(club), rt::Variant(built.companyIds[0])});
    const double before = window.TotalValue();
    // Fired for a portfolio neither window shows. Both reload all the same, and company 1, worth
    // 100 until now, drops to 0 in their totals.
    bus.FireEvent(QStringLiteral("PortfolioEvent"), QStringLiteral("ChangeHoldings"), rt::Variant(other));
    for (frmRova* w : {&window, &second}) {
        EXPECT_DOUBLE_EQ(w->TotalValue(), before - 100.0) << "a change of another portfolio reloads too";
        // The reload drops the picture but does not draw a new one; the drawing waits for the next
        // activation.
        EXPECT_FALSE(w->getView(0).hasImage());
        EXPECT_EQ(w->Companies.size(), 14u);
    }
    window.setmenus();
    EXPECT_TRUE(window.getView(0).hasImage()) << "the next activation draws afresh";

    // With no holdings left, a reload leaves nothing to show, so both windows report themselves
    // closed, in the order they were opened.
    execute(QStringLiteral("DELETE FROM PortfolioShares WHERE PortfolioID = ?"), {rt::Variant(club)});
    bus.FireEvent(QStringLiteral("PortfolioEvent"), QStringLiteral("ChangeHoldings"), rt::Variant(club));
    EXPECT_EQ(messages.last().text, EmptyText);
    EXPECT_EQ(mainWindow.closed, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    QApplication::processEvents();
}

TEST_F(RovaWindowTest, ASavedCompanyIsReloadedAndTheSharesAddUpAgain)
{
    frmRova& window = open(club);
    const double before = window.TotalValue();
    // Company 2 has 20 shares, so a price of 20 instead of 10 lifts it from 200 to 400. Its
    // trailing sales of 400 put the extra 200 in the medium class.
    execute(QStringLiteral("UPDATE Company SET CurrentPrice = 20 WHERE CompanyId = ?"),
            {rt::Variant(built.companyIds[1])});
    window.RefreshSavedCompany(built.companyIds[1]);
    EXPECT_DOUBLE_EQ(window.TotalValue(), before + 200.0);
    EXPECT_DOUBLE_EQ(window.Medium(), 100.0 * (2 + 3 + 5 + 10 + 11 + 14) + 200.0);
    // A new value for one company changes the share of every other, so the shares must be worked
    // out again for all of them and still come to 1.
    EXPECT_NEAR(sharesSum(window.Companies), 1.0, 1e-9);
    EXPECT_FALSE(window.getView(0).hasImage());

    // A study no longer complete: the record leaves, the rest still add up.
    execute(QStringLiteral("UPDATE Company SET SyncOutlierFlag = 0 WHERE CompanyId = ?"),
            {rt::Variant(built.companyIds[0])});
    // Company 1 was small and worth 100, so the small total loses its first term. Thirteen records
    // then fit on one page, and the page strip has nothing left to offer.
    window.RefreshSavedCompany(built.companyIds[0]);
    EXPECT_EQ(window.Companies.size(), 13u);
    EXPECT_DOUBLE_EQ(window.Small(), 100.0 * (7 + 9 + 13));
    EXPECT_NEAR(sharesSum(window.Companies), 1.0, 1e-9);
    EXPECT_EQ(window.report().NumPages(0), 1);
    EXPECT_TRUE(window.pageStrip().isHidden());
}

// ---- sorting from every source ----

TEST_F(RovaWindowTest, HeadingClicksSortLowToHighAndWithShiftHighToLow)
{
    frmRova& window = open(club);
    // The highlighter is checked with isVisible, which needs the window itself to be shown.
    window.show();
    QWidget& headings = window.clientArea().colHeader();
    std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // Gives the corners of heading zone 1 in twips on the page; they are turned into pixels before
    // any event is sent.
    window.report().GetLandingZoneCoords(1, x1, y1, x2, y2);
    ASSERT_LT(x1, x2);
    // The ticker heading, below the frozen heading's top.
    const QPoint onPage(pixelsOf(x1) + 3, pixelsOf((y1 + y2) / 2.0));
    const int headerTop = pixelsOf(window.report().headerRect.y1);
    // The heading is painted on two widgets: the corner holds the columns that stay put, the other
    // part the columns that scroll. The zone belongs to the corner when its right edge lies within
    // the header rectangle.
    const bool frozen = pixelsOf(x2) <= pixelsOf(window.report().headerRect.x2);
    QWidget& part = frozen ? static_cast<QWidget&>(window.clientArea().headerCorner()) : headings;
    // Moves the point from page coordinates to those of the widget that gets the event. The corner
    // starts at the header's left and top, the scrolling part at its top alone.
    const QPoint local = frozen ? onPage - QPoint(pixelsOf(window.report().headerRect.x1), headerTop)
                                : onPage - QPoint(0, headerTop);
    // Moving over the heading brings up the highlighter, a label laid over the zone, which then
    // takes the mouse in the heading's place.
    sendMouse(part, QEvent::MouseMove, local);
    QLabel& highlighter = window.highlighter();
    ASSERT_TRUE(highlighter.isVisible());
    sendMouse(highlighter, QEvent::MouseMove, QPoint(2, 2));
    // One zone can cover more than one sort field, so the field depends on the place within it.
    // Two pixels are turned into twips to ask about the very spot the mouse is on.
    const std::int16_t key = window.report().GetSortConstantFromHighlighterandX(1, 2 * ScreenTwipsPerPixel());
    EXPECT_EQ(highlighter.toolTip(), QStringLiteral("Click here to sort low to high on ") + SortMenuCaption(key) +
                                         QStringLiteral(".  Hold the shift key to sort high to low."));

    sendMouse(highlighter, QEvent::MouseButtonPress, QPoint(2, 2), Qt::LeftButton);
    sendMouse(highlighter, QEvent::MouseButtonRelease, QPoint(2, 2), Qt::LeftButton);
    EXPECT_EQ(window.report().CurrentSortField(), key);
    EXPECT_EQ(window.report().CurrentSortOrder(), 0);
    EXPECT_TRUE(window.menus().ascending->isChecked());

    // The window remembers Shift from its own key events. The click that follows carries no
    // modifier, so the reversed order can come from that memory alone.
    sendKey(window, QEvent::KeyPress, Qt::Key_Shift);
    EXPECT_TRUE(window.shiftDown());
    // The release is what sorts; no press is sent this time.
    sendMouse(highlighter, QEvent::MouseButtonRelease, QPoint(2, 2), Qt::LeftButton);
    sendKey(window, QEvent::KeyRelease, Qt::Key_Shift);
    EXPECT_FALSE(window.shiftDown());
    EXPECT_EQ(window.report().CurrentSortOrder(), 1);
    EXPECT_TRUE(window.menus().decending->isChecked());
    // The sort box follows a sort made from the heading, so the ways of sorting do not drift
    // apart.
    EXPECT_EQ(window.sortBox().currentData().toInt(), key);
}

TEST_F(RovaWindowTest, TheSortBoxKeepsTheOrderAndTheToolBarSetsIt)
{
    frmRova& window = open(club);
    // Sets the direction without touching the field. A field chosen in the sort box afterwards
    // keeps this direction, unlike one chosen in the Sort menu.
    window.toolbarCtrl_click(QStringLiteral("Z-A"));
    EXPECT_EQ(window.report().CurrentSortOrder(), 1);
    const int drawn = window.pageDrawings();
    window.sortBox().setCurrentIndex(window.sortBox().findData(0));
    EXPECT_EQ(window.report().CurrentSortField(), 0);
    EXPECT_EQ(window.report().CurrentSortOrder(), 1) << "the sort box keeps the order";
    // Choosing in the box costs one drawing. Updating the box and the menu ticks afterwards must
    // not start another sort.
    EXPECT_EQ(window.pageDrawings(), drawn + 1);
    // Field 0 is the ticker; sorted high to low, "C14" leads. The unstudied C15 is not among the
    // records.
    EXPECT_EQ(window.Companies.front()->ticker, QStringLiteral("C14"));
    EXPECT_TRUE(window.menus().sortKeys.at(0)->isChecked());
    EXPECT_FALSE(window.menus().sortKeys.at(2)->isChecked());

    window.menus().sortKeys.at(2)->trigger();
    EXPECT_EQ(window.report().CurrentSortField(), 2);
    EXPECT_EQ(window.report().CurrentSortOrder(), 0) << "a Sort menu item sorts ascending";
    // Turns the order round while field 2 stays, and this last sort is the one the next window has
    // to find in the settings.
    window.menus().decending->trigger();

    // A new window has no sort of its own yet. It takes field 2 and the reversed order from what
    // the first window stored, and its records, box and menu show it from the start.
    frmRova& second = open(club);
    EXPECT_EQ(second.report().CurrentSortField(), 2) << "[RovaSort] is read back";
    EXPECT_EQ(second.report().CurrentSortOrder(), 1);
    EXPECT_EQ(second.sortBox().currentData().toInt(), 2);
    EXPECT_TRUE(second.menus().decending->isChecked());
    EXPECT_EQ(second.Companies.front()->Name, QStringLiteral("Company 14"));
}

// ---- the mouse over the companies, the menus ----

TEST_F(RovaWindowTest, TheCompanyUnderTheMouseOffersItsRovaA)
{
    frmRova& window = open(club);
    std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    window.report().GetLandingZoneCoords(5, x1, y1, x2, y2);
    // Zone 5 covers the body of the page, which is divided into thirteen equal rows; the tests
    // below aim at the middle of a row.
    const double rowHeight = (y2 - y1) / 13.0;
    window.StepPage(1);
    window.canvasMoved(QPoint(pixelsOf((x1 + x2) / 2.0), pixelsOf(y1 + rowHeight / 2)));
    // Page 2 starts after thirteen companies, so its first row is index 13, the fourteenth record.
    ASSERT_EQ(window.companyUnderMouse(), window.Companies[13]->Id) << "the first row of page 2";
    EXPECT_EQ(window.sheet().toolTip(),
              QStringLiteral("Double click here to open the ROVA-A for ") + window.Companies[13]->Name);
    // One and a half rows down is the middle of the second row, which is empty on this page: 13 +
    // 1 = 14 is past the last record.
    window.canvasMoved(QPoint(pixelsOf((x1 + x2) / 2.0), pixelsOf(y1 + rowHeight * 1.5)));
    EXPECT_EQ(window.companyUnderMouse(), -1) << "page 2 holds one company";
    window.canvasMoved(QPoint(pixelsOf((x1 + x2) / 2.0), pixelsOf(y1) - 5));
    EXPECT_EQ(window.companyUnderMouse(), -1) << "above the body";
    // The tip from the earlier row has to go as well, or it would offer a company the mouse has
    // left.
    EXPECT_TRUE(window.sheet().toolTip().isEmpty());
}

TEST_F(RovaWindowTest, ItemsItDoesNotHandleReachTheRouterByTheirCaptions)
{
    // Collects the captions that arrive at the main window's command router, so an item the window
    // passes on can be told from one it handles.
    RecordingRouter router{mainWindow};
    frmRova& window = open(club);
    for (QAction* item : window.menuBar()->findChildren<QAction*>()) {
        if (item->text() == QStringLiteral("Open &Portfolio/Rova ...") || item->text() == QStringLiteral("Print ..."))
            item->trigger();
    }
    EXPECT_EQ(router.captions, (QStringList{QStringLiteral("Open &Portfolio/Rova ..."), QStringLiteral("Print ...")}));
    // The item of the view already shown is disabled, while the others can still be seen.
    EXPECT_FALSE(window.menus().views[0]->isEnabled()) << "the current view's item";
    for (int view = 1; view < 5; ++view)
        EXPECT_TRUE(window.menus().views[static_cast<std::size_t>(view)]->isVisible()) << view;
    window.menus().nextPage->trigger();
    EXPECT_EQ(window.report().CurrentPage(0), 2);
    window.menus().previousPage->trigger();
    EXPECT_EQ(window.report().CurrentPage(0), 1);
}

// The window acts on its views, pages, sorting, zoom, copies, estimates and help; every
// other item reaches the command router by a caption it acts on.
TEST_F(RovaWindowTest, EveryMenuItemIsActedOnByTheWindowOrTheRouter)
{
    RecordingRouter router{mainWindow};
    frmRova& window = open(club);
    const RovaMenus& menus = window.menus();
    // Triggers the items one by one. The function passed in names those the window handles itself;
    // any other must reach the router by its caption.
    const MenuRouting routing = ChooseEveryRoutedItem(*window.menuBar(), router, {}, [&menus](const QAction& item) {
        const std::array<const QAction*, 10> own{menus.ascending, menus.decending, menus.nextPage,
                                                 menus.previousPage, menus.zoom, menus.save, menus.cut,
                                                 menus.copy, menus.paste, menus.enterEstimatedEps};
        // Views and sort fields count from 0, so a match is 0 or more and no match is negative.
        // Comparing with != 0 would lose the first view and the first sort field.
        return RovaMenus::helpContextOf(item) != 0 || menus.viewOf(&item) >= 0 || menus.sortKeyOf(&item) >= 0 ||
               std::find(own.begin(), own.end(), &item) != own.end();
    });
    // Holds the items neither side acted on. A new menu item without a handler turns up here by
    // name.
    EXPECT_EQ(routing.actedOnByNeither, QStringList());
    EXPECT_TRUE(routing.routed.contains(QStringLiteral("Print ...")));
    EXPECT_TRUE(routing.routed.contains(QStringLiteral("&Close All")));
}

TEST_F(RovaWindowTest, ReviewPicturesOfBothPagesAtTwoZooms)
{
    frmRova& window = open(club);
    window.resize(1300, 900);
    window.show();
    for (int zoom : {100, 60}) {
        window.ApplyZoom(zoom);
        // Sized again after the zoom, so the pictures at both zooms show a window of the same
        // size.
        window.resize(1300, 900);
        QApplication::processEvents();
        SaveForReview(window.grab().toImage(), QStringLiteral("rova_window_page1_%1").arg(zoom));
        window.StepPage(1);
        QApplication::processEvents();
        SaveForReview(window.grab().toImage(), QStringLiteral("rova_window_page2_%1").arg(zoom));
        // Back to page 1, so that the next zoom starts its two pictures from the same page.
        window.StepPage(-1);
    }
    EXPECT_EQ(window.report().CurrentPage(0), 1);
    // Moving the mouse over the view box is enough to open the list; no click is needed. Leaving
    // it is reported below through mouseExit, which closes it again.
    sendMouse(window.toolStrip().viewBox(), QEvent::MouseMove, QPoint(5, 5));
    EXPECT_TRUE(window.viewDropDown().isVisible());
    window.viewRowMoved(0);
    SaveForReview(window.grab().toImage(), QStringLiteral("rova_window_views"));
    window.mouseExit(QStringLiteral("ViewSelector"), &window.viewDropDown());
    EXPECT_FALSE(window.viewDropDown().isVisible());
}

// The cursor stands on whatever widget the test points it at, as the platform's widget
// under the cursor would answer.
class PointedCursor final : public CursorProbe {
public:
    // Answers with the object the test has set, so the real position of the mouse plays no part.
    // Null means that the cursor is on nothing known.
    const QObject* windowUnderCursor() const override { return under; }
    const QObject* under = nullptr;
};

// The drop-down's rows lie on its list's viewport: the cursor on a row is on the drop-down,
// which stays open until a row is clicked or the cursor leaves it.
TEST_F(RovaWindowTest, TheViewDropDownOpensAndStaysUnderTheCursorUntilARowIsChosen)
{
    PointedCursor cursor;
    clsMouseTracker tracker(cursor);
    // The tracker is set before the window opens and uses the pointed cursor in place of the real
    // one. It checks when tick() is called, so the test decides the moment.
    setMouseTracker(&tracker);
    frmRova& window = open(club);
    window.resize(1300, 900);
    window.show();
    QApplication::processEvents();
    QListWidget& list = window.viewDropDown();
    sendMouse(window.toolStrip().viewBox(), QEvent::MouseMove, QPoint(5, 5));
    ASSERT_TRUE(list.isVisible());
    ASSERT_GE(list.count(), 2);
    // The rectangle is measured in the viewport, so it can be used for the events sent there and
    // checked against the viewport's own area.
    const QRect row = list.visualItemRect(list.item(1));
    EXPECT_GT(row.height(), 0);
    EXPECT_TRUE(list.viewport()->rect().contains(row.center())) << "the row can be reached";

    // The cursor is on the viewport, a child of the list and not the list itself. The tick must
    // still take this as being on the drop-down.
    cursor.under = list.viewport();
    sendMouse(*list.viewport(), QEvent::MouseMove, row.center());
    tracker.tick();
    EXPECT_TRUE(list.isVisible()) << "the cursor is on the drop-down";

    // The row carries its view number as data, because the place in the list and the number of the
    // view need not be the same.
    const int chosen = list.item(1)->data(Qt::UserRole).toInt();
    sendMouse(*list.viewport(), QEvent::MouseButtonPress, row.center(), Qt::LeftButton);
    sendMouse(*list.viewport(), QEvent::MouseButtonRelease, row.center(), Qt::LeftButton);
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(window.currentView(), chosen);

    sendMouse(window.toolStrip().viewBox(), QEvent::MouseMove, QPoint(5, 5));
    ASSERT_TRUE(list.isVisible());
    // The cursor is now on the window outside the list, and the next tick closes the list without
    // any event being sent to it.
    cursor.under = &window;
    tracker.tick();
    EXPECT_FALSE(list.isVisible()) << "the cursor went elsewhere";
    // The tracker is a local object, so the pointer to it has to be cleared before the test
    // returns.
    setMouseTracker(nullptr);
}

// Stored zooms, page sizes and sorts no window could have written open the window at
// 100 %, its own page size and the name sort.
TEST_F(RovaWindowTest, StoredZoomsSizesAndSortsOutOfRangeOpenAtTheDefaults)
{
    // Covers a number too large, a negative one, two written with exponents beyond a 16-bit
    // number, and a word. The largest also exceeds any integer type, so it must be checked before
    // it is converted.
    for (const char* bad : {"99999", "-1", "2e9", "1e308", "wide"}) {
        SCOPED_TRACE(bad);
        // These are the names under which the paged views keep their zoom and size; the summary is
        // not part of this test.
        for (const char* name : {"ROVA", "ROVATREND", "ROVADEFENSE", "ROVAOFFENSE"}) {
            PutIniSetting(QStringLiteral("Zoomsize"), QString::fromLatin1(name), QString::fromLatin1(bad));
            PutIniSetting(QStringLiteral("DefaultOpen"), QString::fromLatin1(name) + QStringLiteral("Width"),
                          QString::fromLatin1(bad));
            PutIniSetting(QStringLiteral("DefaultOpen"), QString::fromLatin1(name) + QStringLiteral("Height"),
                          QString::fromLatin1(bad));
        }
        PutIniSetting(QStringLiteral("RovaSort"), QStringLiteral("SortField"), QString::fromLatin1(bad));
        // The stored values are read by a new window, so each bad value needs a window of its own.
        frmRova& window = open(club);
        for (int view : {0, 1, 3, 4}) {
            SCOPED_TRACE(view);
            window.ChangeView(view);
            EXPECT_EQ(window.zoomBox().currentText(), QStringLiteral("100%"));
            // Limits the sheet to 30000 twips, which are 2000 pixels at 15 twips per pixel. A size
            // taken over from the settings unchecked would go far beyond it.
            EXPECT_LE(window.sheet().width(), 30000 / 15);
            EXPECT_LE(window.sheet().height(), 30000 / 15);
        }
        EXPECT_EQ(window.report().CurrentSortField(), 2) << "by name";
    }
}

// ---- the other views ----

// The share of the page that is not white: a drawn page, not an empty canvas.
double inkOf(const QImage& page)
{
    // Brings the picture to a format without real transparency, so that a white pixel compares
    // equal to qRgb's opaque white.
    const QImage image = page.convertToFormat(QImage::Format_RGB32);
    qint64 ink = 0;
    // Looks at every second pixel in both directions, a quarter of them all, which is why the
    // divisor below is a quarter of the area. A page of 100 x 80 gives 2000 samples over 2000.
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            ink += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
    // An image without pixels gives 0 / 0, which is not a number and fails the comparison with a
    // least share of ink.
    return static_cast<double>(ink) / (static_cast<double>(image.width()) * image.height() / 4.0);
}

// The captions in the order shown, so that one comparison checks both which views are offered and
// how they are arranged.
QStringList dropDownRows(const frmRova& window)
{
    QStringList rows;
    for (int row = 0; row < window.viewDropDown().count(); ++row)
        rows << window.viewDropDown().item(row)->text();
    return rows;
}

TEST_F(RovaWindowTest, EveryPagedViewDrawsItsOwnPagesThroughTheWindow)
{
    struct Case {
        int view;
        const char* title;
        std::int16_t pages;
    };
    // View 2 is missing here because it shows text in a box and has no drawn pages.
    const Case cases[] = {{1, "Trend Report - Portfolio: Club", 2},
                          {3, "DEFENSE - Portfolio: Club", 2},
                          {4, "OFFENSE - Portfolio: Club", 1}};
    frmRova& window = open(club);
    // Starts with the evaluation page. The copies are deep, since the canvas is painted on again
    // for each view.
    std::vector<QImage> pages{window.sheet().canvas().image().copy()};
    for (const Case& c : cases) {
        const int drawings = window.pageDrawings();
        window.ChangeView(c.view);
        EXPECT_EQ(window.currentView(), c.view);
        // Asks for at least one new drawing; a view that reused the canvas as it was would leave
        // the count unchanged.
        EXPECT_GT(window.pageDrawings(), drawings) << c.view;
        EXPECT_EQ(window.windowTitle(), QString::fromLatin1(c.title));
        EXPECT_EQ(window.report().NumPages(c.view), c.pages);
        EXPECT_EQ(window.nextButton().isEnabled(), c.pages > 1) << c.view;
        EXPECT_FALSE(window.menus().views[static_cast<std::size_t>(c.view)]->isEnabled());
        EXPECT_FALSE(window.menus().save->isVisible());
        const QImage page = window.sheet().canvas().image().copy();
        // More than one pixel in a hundred must be coloured, so a blank canvas under the right
        // title is not enough.
        EXPECT_GT(inkOf(page), 0.01) << c.view;
        // Each view must differ from all the pages drawn before it, the evaluation included. This
        // catches a view that draws another one's report.
        for (const QImage& earlier : pages)
            EXPECT_NE(page, earlier) << c.view;
        pages.push_back(page);
        if (c.pages > 1) {
            // The second page is compared with the first of the same view, so a step that changes
            // the number but not the drawing is noticed.
            window.StepPage(1);
            EXPECT_EQ(window.report().CurrentPage(c.view), 2);
            EXPECT_NE(window.sheet().canvas().image(), page) << c.view;
        }
    }
}

TEST_F(RovaWindowTest, TheDropDownOffersDefenseAndOffenseOnlyForAPortfolio)
{
    const QStringList all{QStringLiteral("ROVA"), QStringLiteral("TREND"), QStringLiteral("SUMMARY"),
                          QStringLiteral("DEFENSE"), QStringLiteral("OFFENSE")};
    EXPECT_EQ(dropDownRows(open(club)), all);
    frmRova& library = open(-1);
    // For the whole library the list ends after the summary.
    EXPECT_EQ(dropDownRows(library), all.mid(0, 3));
    // The menu goes by another rule than the list: its view items stay visible even when the list
    // leaves two of them out.
    for (QAction* item : library.menus().views)
        EXPECT_TRUE(item->isVisible()) << item->text().toStdString();
    library.viewRowChosen(1);
    EXPECT_EQ(library.currentView(), 1);
}

// The left edge of the text at column `at` of a line of the box.
double boxX(QTextEdit& box, int line, int at)
{
    // A block is one line of the text. Moving right counts characters, and a tab is one character
    // however wide it is drawn.
    QTextCursor cursor(box.document()->findBlockByNumber(line));
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, at);
    // The value is relative to the visible part of the box, so two results can be compared as long
    // as the box is not scrolled sideways in between.
    return box.cursorRect(cursor).left();
}

// Every figure of a company line starts where its heading does, with the date shown or
// empty; the box keeps the tabbed text.
TEST_F(RovaWindowTest, TheSummaryViewKeepsEachFigureUnderItsHeading)
{
    frmRova& window = open(club);
    ASSERT_GE(window.Companies.size(), 3u);
    // Puts dates at far ends of the range into two of the three lines compared, so the figures
    // behind the date column must hold their places for unlike dates.
    window.Companies[1]->LastPriceDate = rt::DateSerial(1899, 12, 30);
    window.Companies[2]->LastPriceDate = rt::DateSerial(3001, 1, 1);
    window.ChangeView(2);
    window.SummaryReport();
    QTextEdit& box = window.summaryBox();
    const QStringList lines = box.toPlainText().split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 9);
    const QStringList titles = lines[4].split(QLatin1Char('\t'));
    for (int company = 0; company < 3; ++company) {
        const QStringList fields = lines[6 + company].split(QLatin1Char('\t'));
        ASSERT_EQ(fields.size(), 12);
        // The heading's empty field after DATE stands for the date's second stop.
        for (int field = 3; field < 12; ++field) {
            SCOPED_TRACE(std::to_string(company) + " " + titles[field + 1].toStdString());
            // Searches for the title with the tab that follows it, so that a title which is merely
            // the start of a longer one does not match there. The last title has no tab after it.
            const int title = static_cast<int>(lines[4].indexOf(titles[field + 1] + (field < 11 ? QStringLiteral("\t") : QString())));
            // The place of the figure in the line: the lengths of the fields before it, plus one
            // for the tab after each. For field 3 that is the length of fields 0 to 2 plus 3.
            int figure = 0;
            for (int f = 0; f < field; ++f)
                figure += static_cast<int>(fields[f].size()) + 1;
            EXPECT_EQ(boxX(box, 6 + company, figure), boxX(box, 4, title)) << lines[6 + company].toStdString();
        }
    }
}

TEST_F(RovaWindowTest, TheSummaryViewShowsTheTextWithItsSaveAndCopy)
{
    PrinterDialogs dialogs;
    frmRova& window = open(club);
    window.ChangeView(2);
    // The window is not on the screen in this test, so isVisible would be false for everything.
    // isVisibleTo asks whether the box would be seen if the window were shown.
    EXPECT_TRUE(window.summaryBox().isVisibleTo(&window));
    EXPECT_FALSE(window.clientArea().isVisibleTo(&window));
    EXPECT_TRUE(window.pageStrip().isHidden());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Summary - Portfolio: Club"));
    QString expected = RovaSummaryText(window.Companies, QStringLiteral("Club"));
    // The report text ends its lines with a carriage return and a line feed, while the box gives
    // back plain line feeds.
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(window.summaryBox().toPlainText(), expected);
    const QFont font = window.summaryBox().font();
    EXPECT_EQ(font.family(), QStringLiteral("Courier New"));
    // The columns hold because a tab stop is a whole number of spaces in a font whose characters
    // are all equally wide.
    EXPECT_DOUBLE_EQ(window.summaryBox().tabStopDistance(),
                     SummaryTabWidth * QFontMetricsF(font).horizontalAdvance(QLatin1Char(' ')));
    EXPECT_TRUE(window.menus().save->isVisible());
    EXPECT_TRUE(window.menus().copy->isEnabled());
    EXPECT_FALSE(window.menus().nextPage->isVisible());

    QTextCursor cursor = window.summaryBox().textCursor();
    // Selects from the start to the beginning of the third line, so the first two lines are taken
    // with both of their line ends.
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor, 2);
    window.summaryBox().setTextCursor(cursor);
    window.menus().copy->trigger();
    // Copying puts the carriage returns back, so the clipboard has the line ends of the report and
    // not those of the box.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringList(expected.split(QLatin1Char('\n')).mid(0, 2)).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));

    dialogs.saveAnswer = home.file(QStringLiteral("summary.txt"));
    window.menus().save->trigger();
    QFile saved(dialogs.saveAnswer);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The file holds the report as single bytes of code page 1252 with its original line ends, not
    // the text as the box returns it.
    EXPECT_TRUE(saved.readAll().startsWith(rt::toCp1252(RovaSummaryText(window.Companies, QStringLiteral("Club")))));

    // The larger page gets a larger font. The text must not change with it, or the line breaks and
    // columns would shift.
    window.ApplyZoom(160);
    EXPECT_GT(window.summaryBox().font().pointSizeF(), font.pointSizeF()) << "refitted to the larger page";
    EXPECT_EQ(window.summaryBox().toPlainText(), expected);
    window.ChangeView(0);
    EXPECT_FALSE(window.menus().save->isVisible());
    EXPECT_FALSE(window.summaryBox().isVisibleTo(&window));
    EXPECT_TRUE(window.clientArea().isVisibleTo(&window));
}

class RovaWindowPrinting : public RovaWindowTest {
protected:
    // Fills a bag as the options dialog would and prints from it. The last page is optional:
    // without it the bag has no PageTo, and printing runs to the end of each report.
    void print(std::initializer_list<const char*> keys, std::int16_t from = 1, std::optional<std::int16_t> to = {})
    {
        clsCollector bag;
        bag.item(QStringLiteral("PageFrom"), from);
        if (to)
            bag.item(QStringLiteral("PageTo"), *to);
        // All five keys are written as false first, since the printing reads them from the bag,
        // and then the chosen ones are set to true.
        for (const char* key : {"PrintROVA", "PrintTrend", "PrintSummary", "PrintDefense", "PrintOffense"})
            bag.item(QString::fromLatin1(key), false);
        for (const char* key : keys)
            bag.item(QString::fromLatin1(key), true);
        window->PrintROVA(&bag);
    }
    // Looks for the text inside the recorded drawing calls of one page; a part of a call is enough
    // for a match.
    static bool holds(const RecordedPage& page, const QString& text)
    {
        for (const QString& call : page.calls)
            if (call.contains(text))
                return true;
        return false;
    }

    PrinterDialogs dialogs;
    RecordingPrintTarget printer;
    // Opened after the recorder and the dialogs above it are in place, as members are set up in
    // the order they are declared.
    frmRova* window = &open(club);
};

TEST_F(RovaWindowPrinting, EachChosenOutputIsADocumentOfItsOwn)
{
    // Two outputs of two pages each. The orientation is recorded page by page, so it is checked on
    // all four pages.
    print({"PrintROVA", "PrintTrend"});
    ASSERT_EQ(printer.documents().size(), 2u);
    for (const RecordedDocument& document : printer.documents()) {
        EXPECT_TRUE(document.finished);
        ASSERT_EQ(document.pages.size(), 2u) << document.title.toStdString();
        for (const RecordedPage& page : document.pages)
            EXPECT_EQ(page.orientation, draw::Landscape);
    }
    // The fourteenth company is the one that does not fit on page 1; its place shows that the two
    // pages have different content.
    EXPECT_TRUE(holds(printer.documents()[0].pages[1], QStringLiteral("Company 14")));
    EXPECT_FALSE(holds(printer.documents()[0].pages[0], QStringLiteral("Company 14")));
    EXPECT_TRUE(holds(printer.documents()[1].pages[0], QStringLiteral("Trend Report")));
    EXPECT_EQ(window->report().CurrentPage(0), 2) << "the last printed page";
    EXPECT_EQ(window->report().CurrentPage(1), 2);
    // To print, the reports draw on the printer. Afterwards both must draw on the window's own
    // sheet again, or the next drawing would not reach the screen.
    EXPECT_EQ(window->report().registration(0).canvas(), &window->sheet().canvas());
    EXPECT_EQ(window->report().registration(1).canvas(), &window->sheet().canvas());
    EXPECT_TRUE(window->previousButton().isEnabled()) << "the window shows the printed page";
}

TEST_F(RovaWindowPrinting, DefenseAndOffensePrintPortraitAndTheSummaryAsOneJob)
{
    // The jobs come out as summary, defense, offense. The summary is text, yet it goes through the
    // same recorder as a landscape job of its own.
    print({"PrintSummary", "PrintDefense", "PrintOffense"});
    ASSERT_EQ(printer.documents().size(), 3u);
    EXPECT_EQ(printer.documents()[0].pages.size(), 1u) << "14 lines fit the summary's first page";
    EXPECT_EQ(printer.documents()[0].pages[0].orientation, draw::Landscape);
    EXPECT_EQ(printer.documents()[1].pages.size(), 2u);
    EXPECT_EQ(printer.documents()[2].pages.size(), 1u);
    EXPECT_TRUE(holds(printer.documents()[0].pages[0], QStringLiteral("PORTFOLIO SUMMARY")));
    EXPECT_TRUE(holds(printer.documents()[1].pages[0], QStringLiteral("Portfolio Defense Report")));
    EXPECT_TRUE(holds(printer.documents()[2].pages[0], QStringLiteral("Portfolio Offense Report")));
    for (std::size_t i : {1u, 2u})
        for (const RecordedPage& page : printer.documents()[i].pages)
            EXPECT_EQ(page.orientation, draw::Portrait);
}

TEST_F(RovaWindowPrinting, TheSummaryPrintsTheFiguresOfThePrintingNotOfItsLastShowing)
{
    window->ChangeView(2);
    const QString shownName = window->Companies.front()->Name;
    ASSERT_TRUE(window->summaryBox().toPlainText().contains(shownName));
    // Changes the record after the summary has been shown and leaves that view, so the text in the
    // box is out of date when printing starts.
    window->Companies.front()->Name = QStringLiteral("Renamed Since");
    window->ChangeView(0);

    print({"PrintSummary"});
    ASSERT_EQ(printer.documents().size(), 1u);
    bool renamed = false;
    for (const RecordedPage& page : printer.documents()[0].pages)
        renamed = renamed || holds(page, QStringLiteral("Renamed Since"));
    EXPECT_TRUE(renamed);
    // The printing writes the summary anew, and the box holds the new text as well, even though
    // another view is shown.
    EXPECT_TRUE(window->summaryBox().toPlainText().contains(QStringLiteral("Renamed Since")));
}

TEST_F(RovaWindowPrinting, EachPagedReportPrintsFromPageFromToPageToOrItsLastPage)
{
    // The club's evaluation, trend and defense reports have two pages, its offense one.
    struct Case {
        std::int16_t from;
        std::int16_t to;
        std::initializer_list<const char*> keys;
        std::vector<std::size_t> pagesPerJob;
    };
    // From 2 to 9 the evaluation stops at its last page, 2, and gives one page. From 3 to 5 no
    // report has a page, so nothing is printed. The summary ignores the range and prints its one
    // page.
    const Case cases[] = {
        {1, 1, {"PrintROVA", "PrintDefense"}, {1, 1}},
        {2, 9, {"PrintROVA", "PrintOffense"}, {1}},      // the offense report has no page 2
        {2, 2, {"PrintSummary", "PrintOffense"}, {1}},   // the summary is no paged report
        {3, 5, {"PrintROVA", "PrintTrend", "PrintDefense"}, {}},
    };
    for (const Case& c : cases) {
        // The recorder keeps the jobs of all the cases, so each case looks just at those added
        // since it began.
        const std::size_t before = printer.documents().size();
        const int startedBefore = printer.documentsStarted();
        print(c.keys, c.from, c.to);
        std::vector<std::size_t> pages;
        for (std::size_t i = before; i < printer.documents().size(); ++i)
            pages.push_back(printer.documents()[i].pages.size());
        EXPECT_EQ(pages, c.pagesPerJob) << c.from << "-" << c.to;
        // Started jobs are counted besides recorded ones, so that a job opened and then given up
        // without a page would be noticed too.
        EXPECT_EQ(printer.documentsStarted() - startedBefore, static_cast<int>(c.pagesPerJob.size()))
            << "no empty job";
    }
    const std::vector<RecordedDocument>& jobs = printer.documents();
    // The cases add 2, 1, 1 and 0 jobs. Job 0 is therefore the evaluation's page 1 and job 2 its
    // page 2, from the second case.
    ASSERT_EQ(jobs.size(), 4u);
    EXPECT_FALSE(holds(jobs[0].pages[0], QStringLiteral("Company 14"))) << "page 1 only";
    EXPECT_TRUE(holds(jobs[2].pages[0], QStringLiteral("Company 14"))) << "page 2 only";
}

TEST_F(RovaWindowPrinting, AFileGetsEveryChosenReportInOneDocumentEachPageInItsOrientation)
{
    // With a file as the target, the chosen reports share one document, since a second job would
    // have to go to the same file name.
    printer.toFile = true;
    dialogs.saveAnswer = home.file(QStringLiteral("rova.pdf"));
    print({"PrintROVA", "PrintSummary", "PrintDefense"});
    ASSERT_EQ(printer.documents().size(), 1u);
    const RecordedDocument& file = printer.documents()[0];
    EXPECT_TRUE(file.finished);
    // Two evaluation pages and one summary page lie across, the two defense pages stand upright:
    // the orientation changes within one document.
    const int expected[] = {draw::Landscape, draw::Landscape, draw::Landscape, draw::Portrait, draw::Portrait};
    ASSERT_EQ(file.pages.size(), std::size(expected));
    for (std::size_t i = 0; i < file.pages.size(); ++i)
        EXPECT_EQ(file.pages[i].orientation, expected[i]) << i;
    EXPECT_TRUE(holds(file.pages[2], QStringLiteral("PORTFOLIO SUMMARY")));
    EXPECT_TRUE(holds(file.pages[3], QStringLiteral("Portfolio Defense Report")));
    EXPECT_EQ(window->report().registration(0).canvas(), &window->sheet().canvas());
}

// The sheets of a PDF file as its page objects give them, in page order.
std::vector<QSizeF> pdfSheets(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives no sheets, and the caller's count then fails instead of
    // the reading.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Latin-1 maps each byte to one character, so the binary parts of the file cannot upset the
    // search for the text parts.
    const QString text = QString::fromLatin1(file.readAll());
    std::vector<QSizeF> sheets;
    // Matches page boxes that start at 0 0 and takes their width and height. It is built once and
    // kept for later calls.
    static const QRegularExpression mediaBox(QStringLiteral(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\])"));
    for (QRegularExpressionMatchIterator it = mediaBox.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch box = it.next();
        sheets.emplace_back(box.captured(1).toDouble(), box.captured(2).toDouble());
    }
    return sheets;
}

TEST_F(RovaWindowTest, PrintingToAPdfFileWritesEveryChosenReportIntoIt)
{
    PrinterDialogs dialogs;
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(home.file(QStringLiteral("rova.pdf")));
    dialogs.saveAnswer = pdf.outputFileName();
    // This test uses the real print target instead of the recorder, so what it checks is the
    // written file.
    PrinterPrintTarget target(pdf);
    setPrintTargetService(&target);
    frmRova& window = open(club);
    clsCollector bag;
    bag.item(QStringLiteral("PageFrom"), std::int16_t{1});
    bag.item(QStringLiteral("PageTo"), std::int16_t{2});
    bag.item(QStringLiteral("PrintROVA"), true);
    bag.item(QStringLiteral("PrintDefense"), true);
    window.PrintROVA(&bag);
    // The target is a local object, so it is taken out of service before the checks begin and
    // before it is destroyed.
    setPrintTargetService(nullptr);

    const std::vector<QSizeF> sheets = pdfSheets(pdf.outputFileName());
    ASSERT_EQ(sheets.size(), 4u) << "two evaluation and two defense pages";
    for (std::size_t i = 0; i < sheets.size(); ++i)
        EXPECT_EQ(sheets[i].width() > sheets[i].height(), i < 2) << "page " << i + 1 << " landscape";
    EXPECT_EQ(pdf.outputFileName(), home.file(QStringLiteral("rova.pdf")));
    const QString review = qEnvironmentVariable("VELDRIN_REVIEW_DIR");
    // Keeps a copy to look at when the variable names a folder. QFile::copy does not overwrite, so
    // an older copy of that name stays.
    if (!review.isEmpty())
        QFile::copy(pdf.outputFileName(), QDir(review).filePath(QStringLiteral("rova-print.pdf")));
}

TEST_F(RovaWindowPrinting, WithoutAPrinterNothingPrints)
{
    // An empty name stands for a machine without a printer, whatever the one running the test has.
    dialogs.printer.clear();
    window->PrintSheet();
    ASSERT_FALSE(messages.calls().empty());
    EXPECT_EQ(messages.last().text, QStringLiteral("There seems to be a problem with your printer.  Please check "
                                                   "your printer setup and try your request again."));
    // The check is not tied to the options dialog: a filled bag handed straight to the printing
    // starts no document either.
    print({"PrintROVA"});
    EXPECT_EQ(printer.documentsStarted(), 0);
    // The main window's "Print ..." reaches the window as a printable one, as does its Print region.
    ASSERT_NE(dynamic_cast<PrintableWindow*>(window), nullptr);
    const std::size_t asked = messages.calls().size();
    // Sends the tool strip's print signal by hand. Exactly one more message shows that it is
    // connected and leads to the same check.
    Q_EMIT window->toolStrip().printClicked();
    EXPECT_EQ(messages.calls().size(), asked + 1);
    EXPECT_EQ(printer.documentsStarted(), 0);
}

TEST_F(RovaWindowTest, TheEstimateItemFollowsTheSettingOnTheEvaluationPage)
{
    frmRova& window = open(club);
    for (bool allowed : {false, true}) {
        // The setting is global and is read again by setmenus, so the item changes without the
        // window being reopened.
        AllowRovaEst = allowed;
        window.setmenus();
        EXPECT_EQ(window.menus().enterEstimatedEps->isVisible(), allowed);
        EXPECT_EQ(window.menus().enterEstimatedEps->isEnabled(), allowed);
    }
    // The item belongs to the evaluation view; in the trend view it is hidden although the setting
    // still allows it.
    window.ChangeView(1);
    EXPECT_FALSE(window.menus().enterEstimatedEps->isVisible());
    // Put back, since a global left at true would reach the tests that run afterwards.
    AllowRovaEst = false;
}

TEST_F(RovaWindowTest, ReviewPicturesOfTheOtherViews)
{
    frmRova& window = open(club);
    window.show();
    for (int view : {1, 2, 3, 4}) {
        window.ChangeView(view);
        // Sized after the view has changed, so that all four pictures have the same measurements
        // whatever page size the view brings.
        window.resize(1300, 900);
        QApplication::processEvents();
        SaveForReview(window.grab().toImage(), QStringLiteral("rova_window_view%1").arg(view));
    }
}

} // namespace
