// The company window's Holdwick views: who may see them, the chart's keys, the section
// zones under the mouse and both pages on the printer.

#include "CompanyPdfPrint.h"
#include "CompanyWindowSupport.h"

#include "FakeMessageService.h"
#include "QtPrinters.h"
#include "RecordingPrintTarget.h"

#include "workspace/CompanyPrinting.h"
#include "workspace/CompanyViews.h"
#include "workspace/WorksheetHitZones.h"
#include "workspace/clsHWK.h"
#include "workspace/forms/CompanyMenus.h"
#include "workspace/forms/frmPrintCompany.h"

#include "frame/clsCollector.h"
#include "ui/forms/ButtonPicture.h"
#include "ui/forms/gelButtonPanel.h"
#include "platform/forms/PictureBox.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>

#if defined(__SANITIZE_ADDRESS__)
// The leak checker of this tool chain stops with "Tracer caught signal 11" while it reads
// the thread-local storage the printer plugin's CUPS library leaves in a process that
// printed once and ended (a fault of the checker, not a leak). The process that runs the
// one test below skips the leak check at its end; every other check stays on.
namespace {
// Stays false unless a test sets it, so the leak check still runs at the end of a process that
// printed nothing through the plugin.
bool skipLeakCheckAtExit = false;
}
// The leak checker's runtime looks this hook up by its plain name, hence the C linkage. It asks at
// the end of the process, and a result other than zero skips the check, so the answer depends on
// the flag's value at that moment.
extern "C" int __lsan_is_turned_off()
{
    return skipLeakCheckAtExit ? 1 : 0;
}
#endif

namespace {

// Sends the press and the release straight to the target, whichever widget has the focus.
// sendEvent returns only after the event is handled, so a caller can check the result on its next
// line.
void press(QWidget& target, int key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent down(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(&target, &up);
}

// Counts the pixels that are not pure white. The copy in RGB32 makes each pixel opaque, so it can
// be compared with qRgb, whose alpha is always full. A null image has no rows and gives 0.
int inkPixels(const QImage& page)
{
    const QImage rgb = page.convertToFormat(QImage::Format_RGB32);
    int ink = 0;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            ink += rgb.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
    return ink;
}

// Counts the recorded calls that hold the text, not its occurrences: a call that holds it twice
// adds one.
int containing(const QStringList& calls, const QString& part)
{
    int n = 0;
    for (const QString& call : calls)
        n += call.contains(part) ? 1 : 0;
    return n;
}

using CompanyHoldwick = CompanyWindowTest;

TEST_F(CompanyHoldwick, BothPagesShowAndTheChartSwitchesFromTheKeys)
{
    frmCompany& w = openOnFront();
    w.showsheet(3);
    ASSERT_EQ(w.currentViewNumber(), 3);
    const QImage front = w.pageImage();
    // More than a twentieth of the page must be drawn on: a page of 1000 by 1000 pixels would need
    // over 50,000 pixels that are not white. A blank page, or one with only a few lines, fails.
    EXPECT_GT(inkPixels(front), front.width() * front.height() / 20);
    front.save(reviewPath(QStringLiteral("company-page-holdwick-front")));

    // Section 3 is the page's third zone, field 32, under the mouse.
    const LandingZone zone = w.hwk().zone(3);
    // The point tried below is the middle of the zone, which means something only when the zone
    // has a height.
    ASSERT_LT(zone.y1, zone.y2);
    // The same point is looked up twice. With the page's worksheet it finds the field, without the
    // worksheet it finds none, so it is the worksheet that makes this zone known.
    const ZoneHit hit = FindFieldAt(*w.trs, 3, (zone.x1 + zone.x2) / 2, (zone.y1 + zone.y2) / 2, w.worksheet(3));
    EXPECT_EQ(hit.field, 32);
    EXPECT_EQ(FindFieldAt(*w.trs, 3, (zone.x1 + zone.x2) / 2, (zone.y1 + zone.y2) / 2).field, NoField);

    w.showsheet(4);
    ASSERT_EQ(w.currentViewNumber(), 4);
    // Holds the last picture seen, so mode 1 is compared with the chart as first shown and mode 2
    // with mode 1. A key that changed the number but not the drawing would fail.
    QImage previous = w.pageImage();
    previous.save(reviewPath(QStringLiteral("company-page-holdwick-back")));
    for (int mode = 1; mode <= 2; ++mode) {
        // Read again in each round, because each press must draw the page exactly once more.
        const int drawings = w.pageDrawings();
        press(w, Qt::Key_G, Qt::AltModifier);
        EXPECT_EQ(w.hwk().graphMode(), mode);
        EXPECT_EQ(w.pageDrawings(), drawings + 1);
        const QImage shown = w.pageImage();
        EXPECT_NE(shown, previous) << mode;
        shown.save(reviewPath(QStringLiteral("company-page-holdwick-back-mode%1").arg(mode)));
        previous = shown;
    }
    press(w, Qt::Key_R, Qt::AltModifier);
    EXPECT_TRUE(w.hwk().ShowAsBar);
    // Read after Alt+R, so that the drawing that key may cause is not counted with the one from
    // the menu item.
    const int drawings = w.pageDrawings();
    QAction* future = w.menus().useFutureEarnings;
    ASSERT_TRUE(future->isVisible());
    future->trigger();
    EXPECT_TRUE(future->isChecked());
    EXPECT_EQ(w.pageDrawings(), drawings + 1);
    // Alt+G belongs to the chart only.
    w.showsheet(3);
    press(w, Qt::Key_G, Qt::AltModifier);
    // Mode 2 is where the loop above left the chart, so the key pressed on the front page must not
    // have moved it on.
    EXPECT_EQ(w.hwk().graphMode(), 2);
}

TEST_F(CompanyHoldwick, AnUnsavedOrUnfinishedStudyIsRefused)
{
    struct Case {
        const char* name;
        bool neverSaved;
        const char* message;
    };
    // Each case starts from a judged study and spoils one thing only, either its load source or
    // its projected growth, so the message shows which condition refused the view.
    for (const Case c : {Case{"never saved", true, "You must save this company before proceeding to another view."},
                         Case{"unfinished", false,
                              "You must complete the evaluation of this company before proceeding to another view."}}) {
        SCOPED_TRACE(c.name);
        FakeMessageService messages;
        std::shared_ptr<clsTRS> study = judgedStudy();
        if (c.neverSaved)
            study->setTRSDataLoadSource(clsTRS::New);
        else
            study->ProjEPSGrowth = rt::Variant::null();
        frmCompany& w = open(study);
        // Gives the refused views a known page to stay on: the window must still report view 1
        // after both attempts.
        w.showsheet(1);
        for (int view : {3, 4}) {
            w.showsheet(view);
            EXPECT_EQ(w.currentViewNumber(), 1) << view;
            EXPECT_EQ(messages.last().text, QString::fromLatin1(c.message));
        }
        // One message for view 3 and one for view 4. Showing view 1 must not have raised any.
        EXPECT_EQ(messages.calls().size(), 2U);
        // The window goes while this round's message service still exists, and before the next
        // round opens its own.
        delete window.data();
    }
}

TEST_F(CompanyHoldwick, ANewStudyShownOnTheRovaAPageIsStillRefused)
{
    FakeMessageService messages;
    std::shared_ptr<clsTRS> study = judgedStudy();
    study->setTRSDataLoadSource(clsTRS::New);
    study->Name = QStringLiteral("Typed Company");
    // Passing through both Rova pages must neither mark the study as saved nor clear the typed
    // name. If the load source changed on the way, the Holdwick page would no longer be refused
    // for want of a save.
    frmCompany& w = open(study);
    w.showsheet(SheetView::ROVAA);
    w.showsheet(SheetView::ROVAB);
    EXPECT_EQ(study->TRSDataLoadSource(), clsTRS::New);
    EXPECT_EQ(study->Name, QStringLiteral("Typed Company")) << "not started over";
    w.showsheet(SheetView::HWKFront);
    EXPECT_NE(w.currentViewNumber(), SheetView::HWKFront);
    EXPECT_EQ(messages.last().text, QStringLiteral("You must save this company before proceeding to another view."));
}

TEST_F(CompanyHoldwick, ThePagesOfViewsThatMayNotShowAreNeitherOfferedNorPrinted)
{
    // Both reasons for refusal must have the same effect on printing and on the dialog, so the
    // whole test runs once for each.
    for (const bool neverSaved : {true, false}) {
        SCOPED_TRACE(neverSaved ? "never saved" : "unfinished");
        PrinterDialogs dialogs;
        RecordingPrintTarget target;
        FakeMessageService messages;
        std::shared_ptr<clsTRS> study = judgedStudy();
        if (neverSaved)
            study->setTRSDataLoadSource(clsTRS::New);
        else
            study->ProjEPSGrowth = rt::Variant::null();
        frmCompany& w = open(study);
        w.showsheet(1);
        // All seven views are asked, so a rule that shut out more than the two Holdwick pages
        // would fail as well.
        for (int view = 1; view <= 7; ++view)
            EXPECT_EQ(CompanyView::mayShow(view, *study), view != SheetView::HWKFront && view != SheetView::HWKBack)
                << view;

        clsCollector parms;
        // The list counts from 0 while the views count from 1: this asks for views 1, 3 and 4. The
        // last two may not show, which leaves one page to print.
        parms.item(QStringLiteral("selections"),
                   ::CompanyPrinting::SelectionsValue({true, false, true, true, false, false, false}));
        parms.item(QStringLiteral("Copies"), rt::Variant("1"));
        parms.item(QStringLiteral("PrintBlack"), false);
        parms.item(QStringLiteral("result"), true);
        w.PrintSheet(&parms);
        ASSERT_EQ(target.documents().size(), 1U);
        EXPECT_EQ(target.documents().front().pages.size(), 1U) << "the front page alone, no empty Holdwick page";

        // The dialog offers what the window names.
        clsCollector offered;
        // Selects just the two entries that the Offered list below withholds, so the dialog has to
        // drop a choice it was handed and not merely grey its picture.
        offered.item(QStringLiteral("selections"),
                     ::CompanyPrinting::SelectionsValue({false, false, true, true, false, false, false}));
        offered.item(QStringLiteral("Offered"),
                     ::CompanyPrinting::SelectionsValue({true, true, false, false, true, true, true}));
        frmPrintCompany dialog(offered);
        EXPECT_FALSE(dialog.picChoice(2).isEnabled());
        EXPECT_FALSE(dialog.picChoice(3).isEnabled());
        EXPECT_FALSE(dialog.choiceValue(2));
        EXPECT_TRUE(dialog.picChoice(0).isEnabled());
        // Entries 2 and 3 were the only ones selected. With both withheld nothing is left to
        // print, so OK must be off.
        EXPECT_FALSE(dialog.buttonPanel().okEnabled());
        delete window.data();
    }
}

TEST_F(CompanyHoldwick, BothPagesPrintWithTheFooterAndTheFrontInBlack)
{
    PrinterDialogs dialogs;
    RecordingPrintTarget target;
    FakeMessageService messages;
    frmCompany& w = openOnFront();
    clsCollector parms;
    // Only entries 2 and 3 are chosen, so the front is the first recorded page and the back the
    // second.
    parms.item(QStringLiteral("selections"),
               ::CompanyPrinting::SelectionsValue({false, false, true, true, false, false, false}));
    parms.item(QStringLiteral("Copies"), rt::Variant("1"));
    parms.item(QStringLiteral("PrintBlack"), true);
    parms.item(QStringLiteral("result"), true);
    w.PrintSheet(&parms);

    ASSERT_EQ(target.documents().size(), 1U);
    const RecordedDocument& document = target.documents().front();
    ASSERT_EQ(document.pages.size(), 2U);
    const QStringList& front = document.pages[0].calls;
    const QStringList& back = document.pages[1].calls;
    EXPECT_EQ(containing(front, QStringLiteral("\"PRICE EARNINGS ZONES\"")), 1);
    EXPECT_EQ(containing(back, QStringLiteral("\"CHART OF PRICES AND PRICE-EARNINGS RATIO\"")), 1);
    for (const QStringList* page : {&front, &back})
        EXPECT_EQ(containing(*page, QStringLiteral("Using The Veldrin")), 1);
    // The filter first keeps the calls that name a line, so blue used in other calls does not
    // count. Black printing must take the blue out of the front's lines but leave it in those of
    // the back, whose chart needs it.
    EXPECT_EQ(containing(front.filter(QStringLiteral("Line")), QStringLiteral("&HFF0000")), 0) << "black form";
    EXPECT_GT(containing(back.filter(QStringLiteral("Line")), QStringLiteral("&HFF0000")), 0) << "the chart stays blue";
    // Section 3's values follow the form on paper.
    EXPECT_GT(containing(front, QStringLiteral("font=Courier New")), 30);

    // The screen gets its page back.
    w.showsheet(3);
    EXPECT_GT(inkPixels(w.pageImage()), 0);
    EXPECT_FALSE(w.hwk().FrontCanvasReg.canvas()->isPrinter());
}

TEST_F(CompanyHoldwick, BothPagesReachAPdfPrinter)
{
#if defined(__SANITIZE_ADDRESS__)
    // Set before anything is printed, so it also holds when the test fails part way.
    skipLeakCheckAtExit = true;
#endif
    PrinterDialogs dialogs;
    RecordingPrintTarget target;
    FakeMessageService messages;
    frmCompany& w = openOnFront();
    // The two chosen entries must give two pages in the PDF.
    EXPECT_EQ(PagesPrintedToPdf(w, home, dialogs, QStringLiteral("holdwick"),
                                {false, false, true, true, false, false, false}), 2);
}

} // namespace
