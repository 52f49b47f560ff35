// Clicks an outlier cell of the back page in a company window (offscreen, at 100 %) and
// times each click until the page stands repainted with the changed figures: processor
// time and wall time, medians and the slowest, against one frame of 16 ms. The cell is
// clicked an even number of times, so the study ends as it began.
// Run by hand: bench_outlier_toggle [clicks].

#include "EvaluationSupport.h"
#include "LibraryBuilder.h"
#include "StudyTestSupport.h"

#include "frame/Settings.h"
#include "frame/clsEventMgr.h"
#include "library/CurrentLibrary.h"
#include "study/clsTRS.h"
#include "workspace/WorksheetHitZones.h"
#include "workspace/forms/frmCompany.h"

#include "platform/forms/PictureBox.h"
#include "SameWork.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

constexpr int BackView = 2;
constexpr int PayoutTableZone = 16;
// There are 1440 twips to the inch and 96 pixels at 100 %, which makes 15 twips to a pixel.
constexpr double TwipsPerPixel = 15;

double processorMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// With an even count this takes the upper of the two middle values: of four, the third smallest.
// No values give 0.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The held buttons describe the state after the event, as Qt reports them: left during a press,
// none after a release. A move names no button at all. sendEvent calls the handlers directly, so
// their work is done when it returns.
void send(QWidget& page, QEvent::Type type, QPointF pixel)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pixel, page.mapToGlobal(pixel), button, held, Qt::NoModifier);
    QApplication::sendEvent(&page, &event);
}

// The first cell (payout of year 6) of the payout and yield table, in page pixels.
QPointF payoutCell(const clsTRS& trs)
{
    // The zone is in twips. The point lies a quarter of the way across and a tenth of the way
    // down, then is turned into pixels: a zone from 1500 to 3500 gives 2000 twips, or pixel 133.3.
    const LandingZone zone = ZoneRectangle(trs, BackView, PayoutTableZone);
    return {(zone.x1 + (zone.x2 - zone.x1) / 4.0) / TwipsPerPixel,
            (zone.y1 + (zone.y2 - zone.y1) / 10.0) / TwipsPerPixel};
}

} // namespace

int main(int argc, char** argv)
{
    // The platform is read when QApplication is constructed, so the variable has to be set before
    // that. A platform chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Halving and doubling makes the count even and at least 2: 7 becomes 6, and 1 becomes 2.
    const int clicks = 2 * std::max(1, (argc > 1 ? std::atoi(argv[1]) : 100) / 2);
    QTemporaryDir home;
    qputenv("VELDRIN_HOME", home.path().toLocal8Bit());
    SettingsFilePath = home.filePath(QStringLiteral("vd.ini"));
    const BuiltLibrary built = BuildLibrary(home.filePath(QStringLiteral("vd.mdb")), {TenYearCompany()});
    setCurrentLibrary(built.database.get());
    clsEventMgr bus;
    setEventMgr(&bus);

    auto trs = std::make_shared<clsTRS>(built.database.get());
    LoadStoredCompany(*trs, built.companyIds.at(0), 2004, 2004, 4);
    JudgeFixtureStudy(*trs);
    auto* window = new frmCompany;
    // The study and its source are handed over before load, so the window has them when it loads.
    window->trs = trs;
    window->TRSDataLoadSource = clsTRS::StockLibrary;
    window->setTag(QStringLiteral("1"));
    window->load();
    window->showsheet(BackView);
    QApplication::processEvents();

    QWidget& page = window->canvas();
    const QPointF cell = payoutCell(*trs);
    // Asks the study itself, so the check does not depend on what was painted.
    const auto isOutlier = [&] { return trs->AnnualData.GetOutlier(rt::Variant(std::int16_t{6}), 12); };
    const bool markedBefore = isOutlier();
    bool flipped = false;
    std::vector<double> processor;
    std::vector<double> wall;
    QElapsedTimer clock;
    for (int i = 0; i < clicks; ++i) {
        // The pointer is moved onto the cell before the clocks start, which keeps any hover work
        // out of the click's time.
        send(page, QEvent::MouseMove, cell);
        const double start = processorMs();
        clock.start();
        send(page, QEvent::MouseButtonPress, cell);
        send(page, QEvent::MouseButtonRelease, cell);
        wall.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        processor.push_back(processorMs() - start);
        // Checked after the first click only: after an even number of clicks the mark is back
        // where it began, and a comparison at the end would show no change.
        if (i == 0)
            flipped = isOutlier() != markedBefore;
    }
    std::printf("outlier toggle on the back page at 100 %% (%d clicks, each until the page is repainted)\n",
                clicks);
    std::printf("  processor time  median %6.2f ms   slowest %6.2f ms\n", median(processor),
                *std::max_element(processor.begin(), processor.end()));
    std::printf("  wall time       median %6.2f ms   slowest %6.2f ms   (one frame: 16 ms)\n", median(wall),
                *std::max_element(wall.begin(), wall.end()));

    // The window goes first, while the event manager, the library and the database behind them
    // still exist.
    delete window;
    setEventMgr(nullptr);
    setCurrentLibrary(nullptr);
    requireSameWork(flipped, "the click toggled no outlier mark");
    return flipped ? 0 : 1;
}
