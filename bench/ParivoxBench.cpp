// Draws and scores a comparison of five companies 200 times on an image of the largest
// sheet (30,000 twips high), then repaints only the row marks and winners' circles over
// the kept picture 200 times; each (the best of three runs) is timed against a replay of the same canvas calls
// straight on a QPainter, and both ratios are printed. Run by hand: bench_parivox.

#include "CanvasReplay.h"
#include "LibraryBuilder.h"

#include "comparison/ClsPVX.h"
#include "comparison/PVXHost.h"
#include "frame/Settings.h"
#include "library/CurrentLibrary.h"
#include "ui/frmCommonDialog.h"

#include "platform/draw/ImageCanvas.h"
#include "platform/draw/RecordingCanvas.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

constexpr int Repeats = 200;
constexpr int SheetPixelsHigh = 2000; // 30,000 twips
// The proportions of a letter sheet, 8.5 to 11. Multiplying first matters in whole numbers: 2000 *
// 85 / 110 gives 1545, while 85 / 110 alone would be 0.
constexpr int SheetPixelsWide = SheetPixelsHigh * 85 / 110;
constexpr int StripPixelsHigh = 120;
constexpr int StripPixelsWide = 420;

// The window's side: every row circled, the strips are pictures of their own.
class BenchHost : public PVXHost {
public:
    // Keeps references only, so both canvases must outlive the host. main makes one host on image
    // canvases and one on recording canvases, which lets the same scoring code run against either.
    BenchHost(draw::Canvas& heading, draw::Canvas& rowTitles) : m_heading(heading), m_rowTitles(rowTitles) {}
    std::int16_t line23() const override { return 1; }
    std::int16_t Line27() const override { return 3; }
    std::int16_t Line28() const override { return 4; }
    // Row 9 answers false and every other row true.
    bool getRowCircleStatus(int row) const override { return row != 9; }
    bool useWeights() const override { return false; }
    QString weights() const override { return {}; }
    draw::Canvas& headingStrip() override { return m_heading; }
    // Clearing does nothing here, so each repeat draws over the strip as the last one left it.
    void clearHeadingStrip() override {}
    draw::Canvas& rowTitleStrip() override { return m_rowTitles; }
    double rowTitleStripTop() const override { return 0; }
    void clearRowTitleStrip() override {}

private:
    draw::Canvas& m_heading;
    draw::Canvas& m_rowTitles;
};

// The figures rise with i, so the companies differ and there is a winner to find in a row. The
// index starts at 0 and gives, for example, 8, 11, 14, 17 and 20 in the columns of the loop below.
CompanyFixture company(int i)
{
    CompanyFixture c;
    c.name = QStringLiteral("Company number %1").arg(i);
    c.ticker = QStringLiteral("CN%1").arg(i);
    c.lastFiscalYear = 2004;
    AnnualFixture a;
    a.year = 2004;
    a.sales = 100.0 + 40 * i;
    a.bookValue = 10.0 + i;
    c.annual.push_back(a);
    const auto f = static_cast<float>(i);
    for (const char* column : {"HistSalesGrowth", "ProjSalesGrowth", "HistEPSGrowth", "ProjEPSGrowth",
                               "AverageProfitMargin", "AverageReturnEquity", "Perc_inside_owner", "Max5YrPE",
                               "CurrentPE", "UpDownRatio", "CurrentDivYield", "CombinedEstYield", "TotalReturn",
                               "Perc_div_payout", "PAR", "RelativeValue", "ProjRelativeValue", "TotalDebt"})
        c.columns.emplace_back(QString::fromLatin1(column), rt::Variant(8.0f + 3 * f));
    // The trends do not follow the index the way the figures do: odd companies are UP and even
    // ones DOWN, while the next line gives DOWN to companies 0 and 3 and EVEN to 1, 2 and 4.
    c.columns.emplace_back(QStringLiteral("TrendPreTax"), rt::Variant(i % 2 ? "UP" : "DOWN"));
    c.columns.emplace_back(QStringLiteral("TrendROE"), rt::Variant(i % 3 ? "EVEN" : "DOWN"));
    c.columns.emplace_back(QStringLiteral("SelectedLowPrice"), rt::Variant(20.0f + f));
    c.columns.emplace_back(QStringLiteral("ProjExtremeHighPrice"), rt::Variant(80.0f + 5 * f));
    c.columns.emplace_back(QStringLiteral("CurrentPrice"), rt::Variant(30.0f + 9 * f));
    c.columns.emplace_back(QStringLiteral("EstEPS_5YrTotal"), rt::Variant(12.0 + i));
    c.columns.emplace_back(QStringLiteral("CommonIssued"), rt::Variant(50.0f));
    c.columns.emplace_back(QStringLiteral("full_Dil_shares"), rt::Variant(52.0f + f));
    // Rises by 0.03 for each company, from 0.80 to 0.92 for five of them, and so stays below 1 as
    // an R squared must.
    c.columns.emplace_back(QStringLiteral("EPSRSquared"), rt::Variant(0.8f + 0.03f * f));
    c.columns.emplace_back(QStringLiteral("ExchangeID"), rt::Variant::byte(static_cast<std::uint8_t>(1 + i % 3)));
    return c;
}

// The best of three runs of 200: the machine is shared, and the slower runs measure it.
template <typename Fn> double secondsFor(Fn&& fn)
{
    // The result is the time for all 200 calls together, not for one. It is elapsed time from a
    // steady clock, which a change of the system time does not disturb.
    double best = 0;
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < Repeats; ++i)
            fn();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The first run has to set the value outright: compared with the starting 0, the minimum
        // would remain 0.
        best = run == 0 ? seconds : std::min(best, seconds);
    }
    return best;
}

void replay(QImage& target, const std::vector<ReplayOp>& ops)
{
    // The painter ends when the function returns, which frees the image for the next painter or
    // for a fill.
    QPainter painter(&target);
    for (const ReplayOp& op : ops)
        op(painter);
}

// The canvas is registered first because draw and the marks are given none themselves. The marks
// and circles come last, so that they lie on top of the drawn page.
void drawAndScore(ClsPVX& pvx, draw::Canvas& sheet, const std::vector<clsPVXCompany>& companies)
{
    pvx.RegisterCanvas(&sheet);
    pvx.draw(companies);
    pvx.CrossOut(false);
    pvx.CircleWinners(static_cast<int>(companies.size()));
}

// Draws on whichever canvas was registered last, and counts on a draw having gone before; called
// on its own, it has no sheet to mark.
void marksAndCircles(ClsPVX& pvx, int companies)
{
    pvx.CrossOut(false);
    pvx.CircleWinners(companies);
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before the application object, which picks its platform while it is being
    // constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir home;
    // The home folder and the settings file are moved into the temporary folder before anything is
    // loaded, so the run does not depend on settings kept elsewhere.
    qputenv("VELDRIN_HOME", home.path().toLocal8Bit());
    SettingsFilePath = home.filePath(QStringLiteral("vd.ini"));
    std::vector<CompanyFixture> fixtures;
    for (int i = 0; i < PVXMaxCompanies; ++i)
        fixtures.push_back(company(i));
    const BuiltLibrary built = BuildLibrary(home.filePath(QStringLiteral("vd.mdb")), fixtures);
    setCurrentLibrary(built.database.get());
    // Sized beforehand, so that each company is loaded in place, in the order of the fixtures.
    std::vector<clsPVXCompany> companies(PVXMaxCompanies);
    for (int i = 0; i < PVXMaxCompanies; ++i)
        LoadPVXCompany(*built.database, built.companyIds[static_cast<std::size_t>(i)],
                       companies[static_cast<std::size_t>(i)]);

    // Through the canvas.
    draw::ImageCanvas sheet(SheetPixelsWide, SheetPixelsHigh);
    draw::ImageCanvas heading(SheetPixelsWide, StripPixelsHigh);
    draw::ImageCanvas rowTitles(StripPixelsWide, SheetPixelsHigh);
    BenchHost host(heading, rowTitles);
    ClsPVX pvx;
    pvx.frmParent = &host;
    // The sheet is wiped within the timed part, as the replay fills its image with white within
    // its own.
    const double pageSeconds = secondsFor([&] {
        sheet.cls();
        drawAndScore(pvx, sheet, companies);
    });
    // Draws the page once more without marks or circles, to serve as the picture underneath them.
    sheet.cls();
    pvx.RegisterCanvas(&sheet);
    pvx.draw(companies);
    // A deep copy, so the marks drawn on the sheet afterwards do not appear in it.
    const QImage kept = sheet.image().copy();
    const double marksSeconds = secondsFor([&] {
        // Covers the whole sheet and with it the marks of the previous repeat, which would
        // otherwise pile up.
        sheet.paintPicture(kept, 0, 0, sheet.width(), sheet.height());
        marksAndCircles(pvx, PVXMaxCompanies);
    });

    // The same calls recorded, then painted straight on images.
    draw::RecordingCanvas recorder(QSize(SheetPixelsWide, SheetPixelsHigh));
    draw::RecordingCanvas headingCalls(QSize(SheetPixelsWide, StripPixelsHigh));
    draw::RecordingCanvas rowTitleCalls(QSize(StripPixelsWide, SheetPixelsHigh));
    BenchHost recordingHost(headingCalls, rowTitleCalls);
    // The strips are reached through the host and the sheet through RegisterCanvas, so both have
    // to be switched. This line moves the strips to the recorders, and drawAndScore registers the
    // sheet's recorder.
    pvx.frmParent = &recordingHost;
    drawAndScore(pvx, recorder, companies);
    // The same work on canvases that paint nothing: what it costs before pixels.
    const double unpaintedPageSeconds = secondsFor([&] {
        // All three logs are emptied on each repeat, or they would grow to 200 drawings' worth of
        // calls and burden the time with memory.
        recorder.clearCalls();
        headingCalls.clearCalls();
        rowTitleCalls.clearCalls();
        drawAndScore(pvx, recorder, companies);
    });
    // The recorder is still registered from the drawings just above, so the marks go into its log
    // without a new registration.
    const double unpaintedMarksSeconds = secondsFor([&] {
        recorder.clearCalls();
        headingCalls.clearCalls();
        rowTitleCalls.clearCalls();
        marksAndCircles(pvx, PVXMaxCompanies);
    });
    // The logs still hold the marks of the last repeat. They are emptied so that the next call
    // leaves exactly one full drawing in them.
    recorder.clearCalls();
    headingCalls.clearCalls();
    rowTitleCalls.clearCalls();
    drawAndScore(pvx, recorder, companies);
    // Handed to the compile step along with each log, so the picture is made once and not during
    // the timed replays.
    const QImage logo = frmCommonDialog().getColoredLogo(draw::Red);
    const std::vector<ReplayOp> pageOps = CompileCanvasCalls(recorder.calls(), logo);
    const std::vector<ReplayOp> headingOps = CompileCanvasCalls(headingCalls.calls(), logo);
    const std::vector<ReplayOp> rowTitleOps = CompileCanvasCalls(rowTitleCalls.calls(), logo);
    // Emptied again, so that the sheet's log now holds the marks and circles alone, without the
    // page beneath them.
    recorder.clearCalls();
    headingCalls.clearCalls();
    rowTitleCalls.clearCalls();
    marksAndCircles(pvx, PVXMaxCompanies);
    const std::vector<ReplayOp> markOps = CompileCanvasCalls(recorder.calls(), logo);

    // The targets have the same sizes as the canvases, so both sides have the same area to paint.
    QImage target(SheetPixelsWide, SheetPixelsHigh, QImage::Format_RGB32);
    QImage headingTarget(SheetPixelsWide, StripPixelsHigh, QImage::Format_RGB32);
    QImage rowTitleTarget(StripPixelsWide, SheetPixelsHigh, QImage::Format_RGB32);
    const double pageReplaySeconds = secondsFor([&] {
        target.fill(Qt::white);
        replay(target, pageOps);
        replay(headingTarget, headingOps);
        replay(rowTitleTarget, rowTitleOps);
    });
    const QImage keptReplay = target.copy();
    const double marksReplaySeconds = secondsFor([&] {
        {
            // In a block of its own, so this painter ends before replay opens another on the same
            // image; an image takes only one painter at a time.
            QPainter painter(&target);
            painter.drawImage(0, 0, keptReplay);
        }
        replay(target, markOps);
        replay(headingTarget, headingOps);
        replay(rowTitleTarget, rowTitleOps);
    });

    std::printf("without painting (computations, settings reads, text measuring, call log): page %.3f s, "
                "marks and circles %.3f s\n",
                unpaintedPageSeconds, unpaintedMarksSeconds);
    // Both times cover 200 repeats, so their ratio also holds for a single drawing: 3.0 s would be
    // 15 ms a page. The number of calls is that of one drawing, sheet and strips together.
    std::printf("draw and score, %d drawings of %d companies on %dx%d pixels: canvas %.3f s, painter replay "
                "%.3f s (%zu calls), ratio %.2f\n",
                Repeats, PVXMaxCompanies, SheetPixelsWide, SheetPixelsHigh, pageSeconds, pageReplaySeconds,
                pageOps.size() + headingOps.size() + rowTitleOps.size(), pageSeconds / pageReplaySeconds);
    std::printf("marks and circles over the kept picture, %d repaints: canvas %.3f s, painter replay %.3f s "
                "(%zu calls), ratio %.2f\n",
                Repeats, marksSeconds, marksReplaySeconds, markOps.size() + headingOps.size() + rowTitleOps.size(),
                marksSeconds / marksReplaySeconds);
    // Cleared while the database is still open, since the built library is released only when main
    // returns.
    setCurrentLibrary(nullptr);
    return 0;
}
