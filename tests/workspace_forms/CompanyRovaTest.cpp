// The company window's Rova views: the pages with their frozen headers, the graph's
// options, the Rova-B marks toggled from the page, and the three pages on paper.

#include "CompanyPdfPrint.h"
#include "CompanyWindowSupport.h"

#include "FakeMessageService.h"
#include "QtPrinters.h"
#include "RecordingPrintTarget.h"

#include "workspace/CompanyPrinting.h"
#include "workspace/clsRovaB.h"
#include "workspace/clsRovaa.h"
#include "workspace/forms/RovaAGraphOptions.h"

#include "frame/clsCollector.h"
#include "platform/forms/PictureBox.h"
#include "ui/forms/ScrollSheetArea.h"

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QRadioButton>

namespace {

// Counts exact matches only: a pixel one step off in any channel, such as an antialiased edge,
// adds nothing. The tests therefore use the count as a measure of shaded area, not of everything
// that looks yellow.
int pixelsOf(const QImage& page, QRgb colour)
{
    // RGB32 pixels read back with full alpha, as qRgb builds its values, so the plain comparison
    // below holds whatever format the page image came in.
    const QImage rgb = page.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            n += rgb.pixel(x, y) == colour ? 1 : 0;
    return n;
}

constexpr QRgb PageYellow = qRgb(255, 255, 192);

// Counts the recorded calls that hold the text, not its occurrences: a call holding it twice adds
// one. The match is case sensitive.
int containing(const QStringList& calls, const QString& part)
{
    int n = 0;
    for (const QString& call : calls)
        n += call.contains(part) ? 1 : 0;
    return n;
}

class CompanyRova : public CompanyWindowTest {
protected:
    // Clicks at a point given in twips. The events go through sendEvent, which returns only after
    // the page has handled them, so a test can check the effect on the next line.
    void clickOnPage(frmCompany& w, QPointF twips)
    {
        // Fifteen twips make one pixel, so a point at 1500 twips lands on pixel 100.
        const QPointF pixel = twips / 15.0;
        forms::PictureBox& page = w.canvas();
        QMouseEvent move(QEvent::MouseMove, pixel, page.mapToGlobal(pixel), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&page, &move);
        QMouseEvent press(QEvent::MouseButtonPress, pixel, page.mapToGlobal(pixel), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&page, &press);
        // The release names the left button as its cause but reports no button as held, which is
        // the state after letting go.
        QMouseEvent release(QEvent::MouseButtonRelease, pixel, page.mapToGlobal(pixel), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&page, &release);
    }
};

TEST_F(CompanyRova, TheThreeViewsShowWithTheirHeadersAndTheGraphItsOptions)
{
    frmCompany& w = openOnFront();
    w.showsheet(5);
    ASSERT_EQ(w.currentViewNumber(), 5);
    const QImage rovaA = w.pageImage();
    // More than a quarter of the page must be shaded: on an 800 by 600 image that means over
    // 120000 pixels. A page with a few stray yellow marks fails.
    EXPECT_GT(pixelsOf(rovaA, PageYellow), rovaA.width() * rovaA.height() / 4);
    EXPECT_GT(rovaA.width(), rovaA.height()) << "a landscape page";
    EXPECT_TRUE(w.clientArea().scrollControl().Headersvisible());
    EXPECT_FALSE(w.graphOptions().isVisible());
    rovaA.save(reviewPath(QStringLiteral("company-page-rova-a")));

    w.showsheet(6);
    ASSERT_EQ(w.currentViewNumber(), 6);
    EXPECT_TRUE(w.graphOptions().isVisible());
    EXPECT_FALSE(w.clientArea().scrollControl().Headersvisible());
    // The page area has to start below the options panel, so the two never overlap while the graph
    // is shown.
    EXPECT_GT(w.clientArea().geometry().top(), w.graphOptions().geometry().bottom());
    w.pageImage().save(reviewPath(QStringLiteral("company-page-rova-a-graph")));

    w.showsheet(7);
    ASSERT_EQ(w.currentViewNumber(), 7);
    const QImage rovaB = w.pageImage();
    EXPECT_GT(pixelsOf(rovaB, PageYellow), rovaB.width() * rovaB.height() / 4);
    EXPECT_TRUE(w.clientArea().scrollControl().Headersvisible());
    EXPECT_FALSE(w.graphOptions().isVisible());
    rovaB.save(reviewPath(QStringLiteral("company-page-rova-b")));

    // Back on the cached Rova-A page: its span is chosen again, nothing is drawn afresh.
    const int drawings = w.pageDrawings();
    w.showsheet(5);
    EXPECT_EQ(w.pageDrawings(), drawings);
    EXPECT_GT(w.Rovaa().LastQuarterForDisplay, w.Rovaa().FirstQuarterForDisplay);
}

TEST_F(CompanyRova, AGraphOptionIsStoredAndSetsTheGraphUpAgain)
{
    frmCompany& w = openOnFront();
    w.showsheet(6);
    RovaAGraphOptions& options = w.graphOptions();
    ASSERT_TRUE(options.created());
    struct Case {
        const char* name;
        QAbstractButton* button;
        const char* key;
        const char* stored;
        int redraws;
    };
    // The cases run in order on one window, and each click starts from what the earlier ones left.
    // That is why the last case, a second click on Sales, stores False. The redraws column is the
    // number of drawings expected from that click alone.
    const Case cases[] = {
        {"Sales", &options.itemButton(0), "0GraphItems", "True", 0},
        {"PreTax Profit", &options.itemButton(2), "2GraphItems", "True", 0},
        {"% PreTax Profit/Sales", &options.itemButton(3), "3GraphItems", "True", 1},
        {"Zero Growth Line", &options.showButton(2), "2ShowLine", "True", 1},
        {"Trailing 4 Qtrs", &options.sourceButton(1), "DataSet", "1", 1},
        {"Sales again", &options.itemButton(0), "0GraphItems", "False", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int drawings = w.pageDrawings();
        c.button->click();
        EXPECT_EQ(GetIniSetting(QStringLiteral("ROVAAGRAPH"), QString::fromLatin1(c.key)), QString::fromLatin1(c.stored));
        EXPECT_EQ(w.pageDrawings(), drawings + c.redraws);
    }
    // Choosing the second source must also have cleared the first, as the two buttons exclude each
    // other.
    EXPECT_EQ(options.dataSource(), (std::array<bool, 2>{false, true}));
    w.pageImage().save(reviewPath(QStringLiteral("company-page-rova-a-graph-trailing")));
    w.grab().save(reviewPath(QStringLiteral("company-window-rova-a-graph")));
}

TEST_F(CompanyRova, AClickOnAPEOfTheRovaBPageTogglesItsMarkAndOnlyRepaints)
{
    frmCompany& w = openOnFront();
    w.showsheet(7);
    const LandingZone zone = w.rovab().zone(1);
    ASSERT_LT(zone.x1, zone.x2);
    // The zone holds ten rows. With a zone from 0 to 3000 twips a row is 300 high, so the first
    // case clicks at 150 and the second at 2850, the middle of the top and bottom rows.
    const double rowHeight = (zone.y2 - zone.y1) / 10.0;
    struct Case {
        const char* name;
        double x, y;
        int position, section;
    };
    // The two cases take opposite corners of the zone, 10 twips inside its left and right edges,
    // so an error in either direction of the hit test shows up.
    const Case cases[] = {
        {"high P/E of the first year", zone.x1 + 10.0, zone.y1 + rowHeight / 2, 1, 9},
        {"low P/E of the last year", zone.x2 - 10.0, zone.y2 - rowHeight / 2, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const rt::Variant position(static_cast<std::int16_t>(c.position));
        const bool before = w.trs->AnnualData.GetOutlier(position, c.section);
        const QImage shown = w.pageImage();
        const int drawings = w.pageDrawings();
        // Cleared for each case, since the first click leaves the window dirty and would hide a
        // second one that failed to mark it.
        w.setBlnDirty(false);
        clickOnPage(w, {c.x, c.y});
        // Compared with the earlier value rather than with true, so the test doesn't depend on
        // which marks the fixture already carries.
        EXPECT_NE(w.trs->AnnualData.GetOutlier(position, c.section), before);
        EXPECT_TRUE(w.blnDirty());
        EXPECT_EQ(w.pageDrawings(), drawings) << "the cached page stays";
        EXPECT_NE(w.pageImage(), shown) << "the strike line follows the mark";
    }
}

TEST_F(CompanyRova, TheThreePagesPrintLandscape)
{
    PrinterDialogs dialogs;
    RecordingPrintTarget target;
    FakeMessageService messages;
    // The graph draws its title block with its lines: without an item there are none.
    PutIniSetting(QStringLiteral("ROVAAGRAPH"), QStringLiteral("1GraphItems"), QStringLiteral("True"));
    frmCompany& w = openOnFront();
    clsCollector parms;
    // The flags go by position: the last three of the seven pick the two Rova-A pages and the
    // Rova-B page, and the document must hold them in that order.
    parms.item(QStringLiteral("selections"),
               ::CompanyPrinting::SelectionsValue({false, false, false, false, true, true, true}));
    parms.item(QStringLiteral("Copies"), rt::Variant("1"));
    parms.item(QStringLiteral("PrintBlack"), false);
    parms.item(QStringLiteral("result"), true);
    w.PrintSheet(&parms);

    ASSERT_EQ(target.documents().size(), 1U);
    const RecordedDocument& document = target.documents().front();
    ASSERT_EQ(document.pages.size(), 3U);
    // The escaped quotes are part of the searched text. Without the closing one, the Worksheet-A
    // title would also be found in the title of its graph.
    const char* titles[] = {"\"Rova Worksheet-A\"", "\"Rova Worksheet-A Graph\"", "\"ROVA Worksheet-B\""};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const RecordedPage& page = document.pages[i];
        EXPECT_EQ(page.orientation, draw::Landscape);
        EXPECT_GT(page.sheetTwips.width(), page.sheetTwips.height());
        EXPECT_EQ(containing(page.calls, QString::fromLatin1(titles[i])), 1);
        EXPECT_EQ(containing(page.calls, QStringLiteral("Using The Veldrin")), 1);
        EXPECT_EQ(containing(page.calls, QStringLiteral("&HA0FFFF")), 0) << "no shading on paper";
    }
    // The screen gets its page back.
    w.showsheet(7);
    // After printing, the view must draw on a screen canvas again; the yellow that was left out on
    // paper shows that the page was really drawn for the screen.
    EXPECT_FALSE(w.rovab().FrontCanvasReg.canvas()->isPrinter());
    EXPECT_GT(pixelsOf(w.pageImage(), PageYellow), 0);
}

TEST_F(CompanyRova, TheThreePagesReachAPdfPrinter)
{
    PrinterDialogs dialogs;
    RecordingPrintTarget target;
    FakeMessageService messages;
    frmCompany& w = openOnFront();
    // The helper's result is compared with the number of pages chosen, here the same three as in
    // the recorded print above.
    EXPECT_EQ(PagesPrintedToPdf(w, home, dialogs, QStringLiteral("rova"),
                                {false, false, false, false, true, true, true}), 3);
}

} // namespace
