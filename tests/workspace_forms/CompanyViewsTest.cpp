/*
 * Opens a company window on the fixture's study, then turns sheets, zooms, scrolls and works the
 * zoom dialog, and reads the outcome back from the window, its canvas and the settings file. The
 * fixture makes and owns the window. Zoom and page size pass from one window to the next through
 * the settings, so some tests write settings before they open a window or a dialog. Page sizes are
 * held in twips and shown at 15 twips to the pixel.
 */
#include "CompanyWindowSupport.h"

#include "FakeMessageService.h"
#include "QtPrinters.h"

#include "workspace/PageZoom.h"
#include "workspace/forms/CompanyButtonBar.h"
#include "workspace/forms/frmZoom.h"

#include "frame/WindowHandle.h"
#include "ui/forms/ScrollSheetArea.h"

#include "platform/forms/PictureBox.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QAction>
#include <QMenuBar>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// Share of the page's pixels that are not white.
double inkShare(const QImage& page)
{
    // pixel() answers a fully opaque value for this format, as qRgb() does, so the comparison
    // below is about colour alone.
    const QImage rgb = page.convertToFormat(QImage::Format_RGB32);
    qint64 ink = 0;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            if (rgb.pixel(x, y) != qRgb(255, 255, 255))
                ++ink;
    // The width is cast before the product, so the product cannot overflow an int. An empty image
    // gives 0/0, a NaN, which fails the greater-than checks of the callers.
    return static_cast<double>(ink) / (static_cast<double>(rgb.width()) * rgb.height());
}

TEST_F(CompanyWindowTest, ShowsTheTresselFrontAtItsLetterSizeAndTheBackOnFlip)
{
    frmCompany& w = openOnFront();
    QApplication::processEvents();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.currentViewNumber(), 1);
    // Letter height is 11 inches of 1440 twips, 15840; the width follows as 15840 * 8.5 / 11 =
    // 12240. At 15 twips a pixel that is 816 by 1056.
    EXPECT_DOUBLE_EQ(w.canvasTwips().height(), 15840);
    EXPECT_NEAR(w.canvasTwips().width(), 15840 * 8.5 / 11, 0.01);
    EXPECT_EQ(w.canvas().size(), QSize(816, 1056));
    EXPECT_EQ(w.zoomBox().currentText(), QStringLiteral("100%"));

    const QImage front = w.pageImage();
    EXPECT_GT(inkShare(front), 0.05) << "the form, the chart and the figures";
    w.grab().save(reviewPath(QStringLiteral("company-window-front")));
    front.save(reviewPath(QStringLiteral("company-page-front")));

    w.showsheet(2);
    EXPECT_EQ(w.currentViewNumber(), 2);
    const QImage back = w.pageImage();
    EXPECT_GT(inkShare(back), 0.05);
    EXPECT_NE(back, front);
    back.save(reviewPath(QStringLiteral("company-page-back")));
    w.grab().save(reviewPath(QStringLiteral("company-window-back")));
}

TEST_F(CompanyWindowTest, EveryDrawingOfTheFrontFitsScaleFactorsNotYetSet)
{
    // As a study first drawn before its annual figures were typed in has them.
    frmCompany& w = openOnFront();
    for (int slot = 0; slot < 4; ++slot)
        w.trs->AnnualData.setScaleFactor(slot, 1);
    w.applyZoom(110, QStringLiteral("TRSFront"));
    // Three untouched factors would sum to exactly 3.0. Slot 3 is reset too but is not part of the
    // sum.
    EXPECT_NE(w.trs->AnnualData.ScaleFactor(0) + w.trs->AnnualData.ScaleFactor(1) + w.trs->AnnualData.ScaleFactor(2),
              3.0f)
        << "the lines are fitted to the chart again";
}

TEST_F(CompanyWindowTest, ShowingTheCurrentViewAgainDoesNothing)
{
    frmCompany& w = openOnFront();
    const int drawings = w.pageDrawings();
    w.showsheet(1);
    EXPECT_EQ(w.pageDrawings(), drawings);
    EXPECT_EQ(w.currentViewNumber(), 1);
    EXPECT_EQ(w.pageDrawings(), drawings);
    // The first call may draw the sheet, so the count is taken after it; the repeat must add
    // nothing.
    for (int later = 5; later <= 7; ++later) {
        w.showsheet(later);
        const int shown = w.pageDrawings();
        w.showsheet(later);
        EXPECT_EQ(w.currentViewNumber(), later);
        EXPECT_EQ(w.pageDrawings(), shown) << later;
    }
}

TEST_F(CompanyWindowTest, ComingBackToAViewShowsItsCachedPictureAndScrollPosition)
{
    frmCompany& w = openOnFront();
    QScrollBar& vs = w.clientArea().verticalBar();
    // A shorter travel would clamp the 3 set next, and the later check of the position would prove
    // nothing.
    ASSERT_GT(vs.maximum(), 3);
    vs.setValue(3);
    const QImage front = w.canvas().canvas().image();
    const QPoint frontAt = w.canvas().pos();
    w.showsheet(2);
    EXPECT_EQ(w.pageDrawings(), 2);
    // Moves the bar away while the back shows, so the 3 found later must come from the front's own
    // remembered position.
    vs.setValue(0);

    w.showsheet(1);
    EXPECT_EQ(w.pageDrawings(), 2) << "no third drawing";
    EXPECT_EQ(vs.value(), 3);
    EXPECT_EQ(w.canvas().pos(), frontAt);
    EXPECT_EQ(w.canvas().canvas().image(), front);

    // Two drawings so far, one a side; without its picture the back needs a third.
    w.clearViewImage(2);
    w.showsheet(2);
    EXPECT_EQ(w.pageDrawings(), 3) << "a discarded picture is drawn afresh";
}

TEST_F(CompanyWindowTest, ZoomingTo200PercentGivesTheLargestTresselPageAndStoresIt)
{
    frmCompany& w = openOnFront();
    w.applyZoom(200, QStringLiteral("TRSFront"));
    // 200 % of 15840 would be 31680, so the height stops at 30000 and the width follows as
    // 23181.8, stored below as 23182. At 15 twips a pixel that is 1545 by 2000, while the zoom
    // itself stays 200.
    EXPECT_DOUBLE_EQ(w.canvasTwips().height(), 30000);
    EXPECT_NEAR(w.canvasTwips().width(), 30000 * 8.5 / 11, 0.001);
    EXPECT_EQ(w.canvas().size(), QSize(1545, 2000));
    EXPECT_EQ(w.zoomPercent(), 200);
    EXPECT_EQ(GetIniSetting(QStringLiteral("Zoomsize"), QStringLiteral("TRSFront")), QStringLiteral("200"));
    EXPECT_EQ(GetIniSetting(QStringLiteral("DefaultOpen"), QStringLiteral("TRSFrontWidth")), QStringLiteral("23182"));
    EXPECT_EQ(GetIniSetting(QStringLiteral("DefaultOpen"), QStringLiteral("TRSFrontHeight")), QStringLiteral("30000"));
    EXPECT_GT(inkShare(w.pageImage()), 0.05);

    // The next window opens the view at the size and zoom it last had.
    delete window.data();
    // The fixture holds one window pointer, which this call overwrites; the deletion above keeps
    // the first window from being left behind.
    frmCompany& next = openOnFront();
    EXPECT_EQ(next.canvas().size(), QSize(1545, 2000));
    EXPECT_EQ(next.zoomBox().currentText(), QStringLiteral("200%"));
}

TEST_F(CompanyWindowTest, TypedZoomIsCommittedOrRefused)
{
    FakeMessageService messages;
    frmCompany& w = openOnFront();
    w.zoomBox().setEditText(QStringLiteral("80"));
    QMetaObject::invokeMethod(w.zoomBox().lineEdit(), "returnPressed");
    EXPECT_EQ(w.zoomPercent(), 80);
    EXPECT_EQ(w.zoomBox().currentText(), QStringLiteral("80%"));
    // 15840 * 0.8 / 15 = 844.8, rounded to 845; the 120 % below gives 1267.2, hence 1267.
    EXPECT_EQ(w.canvas().height(), 845);

    const int entry = w.zoomBox().findText(QStringLiteral("120%"));
    ASSERT_GE(entry, 0);
    QMetaObject::invokeMethod(&w.zoomBox(), "activated", Q_ARG(int, entry));
    EXPECT_EQ(w.zoomPercent(), 120);
    EXPECT_EQ(w.canvas().height(), 1267);

    w.zoomBox().setEditText(QStringLiteral("80"));
    QMetaObject::invokeMethod(w.zoomBox().lineEdit(), "returnPressed");
    w.zoomBox().setEditText(QStringLiteral("20"));
    QMetaObject::invokeMethod(w.zoomBox().lineEdit(), "returnPressed");
    // One message in all: 80 and 120 passed silently and the 20 alone was refused, which puts the
    // box back to the last accepted zoom.
    ASSERT_EQ(messages.calls().size(), 1U);
    EXPECT_EQ(w.zoomPercent(), 80);
    EXPECT_EQ(w.zoomBox().currentText(), QStringLiteral("80%"));
}

TEST_F(CompanyWindowTest, TheWheelScrollsOnlyWhenItTurnsOverThisPage)
{
    frmCompany& w = openOnFront();
    QScrollBar& vs = w.clientArea().verticalBar();
    // setValue() clamps to the range, so with a shorter travel the test would not start from 200.
    ASSERT_GT(vs.maximum(), 200);
    vs.setValue(200);
    // The event names the window the wheel turned over. The form's own handle is not the page's,
    // so the page stays put.
    bus.FireEvent(rt::Variant(QStringLiteral("MouseWheelEvent")), WindowHandleText(&w), rt::Variant(std::int16_t{2}));
    EXPECT_EQ(vs.value(), 200);
    bus.FireEvent(rt::Variant(QStringLiteral("MouseWheelEvent")), WindowHandleText(&w.canvas()),
                  rt::Variant(std::int16_t{2}));
    // A positive count scrolls up. With three lines a notch, two notches take six single steps off
    // the 200.
    EXPECT_EQ(vs.value(), 200 - 2 * QApplication::wheelScrollLines() * vs.singleStep()) << "two notches up";
    bus.FireEvent(rt::Variant(QStringLiteral("MouseWheelEvent")), WindowHandleText(&w.canvas()),
                  rt::Variant(std::int16_t{-100}));
    EXPECT_EQ(vs.value(), vs.maximum());
    bus.FireEvent(rt::Variant(QStringLiteral("MouseWheelEvent")), WindowHandleText(&w.canvas()),
                  rt::Variant(std::int16_t{100}));
    EXPECT_EQ(vs.value(), 0);
}

// At every zoom a wheel notch moves three lines of the page's text, a page step one
// window height, and the thumb shows the visible share of the page.
TEST_F(CompanyWindowTest, WheelAndPageStepsFollowTheZoom)
{
    frmCompany& w = openOnFront();
    for (const int zoom : {60, 100, 160}) {
        w.applyZoom(zoom, QStringLiteral("TRSFront"));
        QScrollBar& vs = w.clientArea().verticalBar();
        const int line = PageLinePixels(zoom, 15);
        EXPECT_EQ(vs.singleStep(), line) << zoom;
        // A visible horizontal bar covers the bottom of the client area, so its height does not
        // count as page view.
        const int visible = w.clientArea().height() -
                            (w.clientArea().horizontalBar().isVisible() ? w.clientArea().horizontalBar().height() : 0);
        if (!vs.isVisible())
            continue; // the page fits at this zoom
        EXPECT_EQ(vs.pageStep(), visible) << zoom;
        EXPECT_EQ(vs.maximum(), w.canvas().height() - visible) << zoom << ": the travel covers the page";
        vs.setValue(0);
        bus.FireEvent(rt::Variant(QStringLiteral("MouseWheelEvent")), WindowHandleText(&w.canvas()),
                      rt::Variant(std::int16_t{-1}));
        // Counts on three lines a notch; on a page that nearly fits, the travel ends sooner and
        // the bar's maximum is expected instead.
        EXPECT_EQ(vs.value(), std::min(vs.maximum(), 3 * line)) << zoom << ": one notch down";
        EXPECT_EQ(w.canvas().y(), -vs.value()) << zoom;
    }
}

// The dialog starts from the zoom this window shows, also when another window of the
// same view has stored another one since.
TEST_F(CompanyWindowTest, TheZoomDialogStartsAtTheZoomTheWindowShows)
{
    frmCompany& w = openOnFront();
    w.applyZoom(120, QStringLiteral("TRSFront"));
    // Makes the stored zoom differ from the shown one, 70 against 120, so it can be told which of
    // them the dialog took.
    PutIniSetting(QStringLiteral("Zoomsize"), QStringLiteral("TRSFront"), QStringLiteral("70"));
    QString shownAtStart;
    // Has to be queued before the trigger, which returns when the dialog is closed. An ASSERT in
    // here leaves just the lambda; shownAtStart then stays empty and fails the check after the
    // trigger.
    QTimer::singleShot(0, [&shownAtStart] {
        auto* dialog = qobject_cast<frmZoom*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shownAtStart = dialog->cboZoomFactor().currentText();
        dialog->cancelClick();
    });
    for (QAction* action : w.menuBar()->findChildren<QAction*>())
        if (action->text() == QLatin1String("&Zoom...."))
            action->trigger();
    EXPECT_EQ(shownAtStart, QStringLiteral("120%"));
    EXPECT_EQ(w.zoomPercent(), 120);
}

} // namespace

namespace {

TEST_F(CompanyWindowTest, TheZoomDialogStartsAtTheStoredZoomAndAppliesItsChoice)
{
    frmCompany& w = openOnFront();
    w.applyZoom(80, QStringLiteral("TRSFront"));
    QString shownAtStart;
    QTimer::singleShot(0, [&shownAtStart] {
        auto* dialog = qobject_cast<frmZoom*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shownAtStart = dialog->cboZoomFactor().currentText();
        dialog->cboZoomFactor().setEditText(QStringLiteral("150"));
        dialog->okClick();
    });
    QAction* zoomItem = nullptr;
    for (QAction* action : w.menuBar()->findChildren<QAction*>())
        if (action->text() == QLatin1String("&Zoom...."))
            zoomItem = action;
    ASSERT_NE(zoomItem, nullptr);
    zoomItem->trigger();
    EXPECT_EQ(shownAtStart, QStringLiteral("80%"));
    EXPECT_EQ(w.zoomPercent(), 150);
    EXPECT_DOUBLE_EQ(w.canvasTwips().height(), 23760);
    EXPECT_EQ(GetIniSetting(QStringLiteral("Zoomsize"), QStringLiteral("TRSFront")), QStringLiteral("150"));
}

TEST_F(CompanyWindowTest, ANamedZoomFromTheDialogKeepsThePage)
{
    frmCompany& w = openOnFront();
    w.applyZoom(80, QStringLiteral("TRSFront"));
    const auto before = w.canvasTwips();
    // Stores a name in place of a percentage; OK is then pressed without touching the box, and
    // neither zoom nor page size may move.
    PutIniSetting(QStringLiteral("Zoomsize"), QStringLiteral("TRSFront"), QStringLiteral("Full Screen"));
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<frmZoom*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->okClick();
    });
    for (QAction* action : w.menuBar()->findChildren<QAction*>())
        if (action->text() == QLatin1String("&Zoom...."))
            action->trigger();
    EXPECT_EQ(w.zoomPercent(), 80);
    EXPECT_EQ(w.canvasTwips(), before);
}

} // namespace

namespace {

// Every stored zoom and page size the company window reads, each with values no window
// could have written: the page opens at 100 % and its own size, and nothing ends.
TEST_F(CompanyWindowTest, StoredZoomsAndSizesOutOfRangeOpenEveryViewAtItsOwnSize)
{
    const char* const views[] = {"TRSFront", "TRSBack", "ROVAA", "ROVAAGraph", "ROVAB"};
    const int numbers[] = {1, 2, 5, 6, 7};
    // Too large, negative, in exponent form and no number at all; 1e308 is near the top of a
    // double and far beyond an int.
    for (const char* bad : {"99999", "-1", "2e9", "1e308", "wide"}) {
        SCOPED_TRACE(bad);
        for (const char* view : views) {
            PutIniSetting(QStringLiteral("Zoomsize"), QString::fromLatin1(view), QString::fromLatin1(bad));
            PutIniSetting(QStringLiteral("DefaultOpen"), QString::fromLatin1(view) + QStringLiteral("Width"),
                          QString::fromLatin1(bad));
            PutIniSetting(QStringLiteral("DefaultOpen"), QString::fromLatin1(view) + QStringLiteral("Height"),
                          QString::fromLatin1(bad));
        }
        delete window.data();
        frmCompany& w = open(judgedStudy());
        for (int view : numbers) {
            SCOPED_TRACE(view);
            w.showsheet(view);
            EXPECT_EQ(w.zoomBox().currentText(), QStringLiteral("100%"));
            // The bound is the 30000 twip limit in pixels, 2000; a side taken from 99999 would
            // exceed it at 6666.
            EXPECT_LE(w.canvas().width(), 30000 / 15);
            EXPECT_LE(w.canvas().height(), 30000 / 15);
        }
    }
}

} // namespace
