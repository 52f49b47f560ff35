// Draws a filled-in check list's front and back values over their kept page forms on a
// picture as wide as the window's page at full screen (1,200 pixels), 200 times each, and
// times that against a replay of the same recorded canvas calls straight on a QPainter
// over the same form. Prints both times and the ratio per page. Run by hand:
// bench_quennet [runs] [drawings].

#include "CanvasReplay.h"
#include "PageBench.h"

#include "checklist/PageForms.h"
#include "checklist/QuennetValues.h"
#include "study/clsQNTData.h"

#include "platform/draw/ImageCanvas.h"
#include "platform/draw/RecordingCanvas.h"
#include "platform/runtime/Date.h"

#include <QDate>
#include <QGuiApplication>
#include <QPainter>

#include <cstdio>

namespace {

constexpr int PagePixelsWide = 1200;
constexpr int PagePixelsHigh = PagePixelsWide * 110 / 85; // a page of 8.5 by 11 inches

clsQNTData filledIn()
{
    clsQNTData record;
    record.Company = QStringLiteral("Fixture Instruments");
    record.ticker = QStringLiteral("FXI");
    record.Preparedby = QStringLiteral("Pat Reviewer");
    record.dateofstudy = rt::fromQDate(QDate(2026, 12, 19));
    record.CurrentYear = 2025;
    const float sales[7] = {1250, 1130, 1010, 950, 880, 820, 760};
    const float eps[7] = {2.45F, 2.2F, 2.02F, 1.85F, 1.6F, 1.5F, 1.38F};
    const float high[5] = {61.5F, 55, 48.25F, 44, 40.5F};
    const float low[5] = {45, 41.2F, 35.5F, 30, 28.75F};
    for (int c = 1; c <= 7; ++c) {
        record.setData(1, c, sales[c - 1]);
        record.setData(2, c, eps[c - 1]);
    }
    for (int c = 1; c <= 5; ++c) {
        record.setData(3, c, high[c - 1]);
        record.setData(4, c, low[c - 1]);
    }
    record.txtGrowth =
        QStringLiteral("Earnings grew faster because margins widened after the new plant opened and "
                       "the company bought back shares.");
    for (int i : {0, 2, 5})
        record.setPastGrowth(i, true);
    record.optGrowthFactors = 1;
    record.Currentprice = 58.4F;
    record.CurrentEPS = 2.5F;
    record.optPricetoEarningsGrowth = 1;
    record.optSoldStock = 2;
    record.optSoldratio = 2;
    record.optSellRatio = 2;
    record.optExpected = 2;
    record.EstHighPE = 22;
    record.EstLowPE = 16;
    record.optSalesObj = 1;
    record.optEPSObj = 1;
    record.OptConclusion = 1;
    record.optPriceConclusion = 1;
    return record;
}

using DrawForm = checklist::PageRect (*)(draw::Canvas&, double, double, double, double, double, double);

struct PageCase {
    const char* name;
    DrawForm form;
    bool back;
};

void drawValues(draw::Canvas& canvas, const checklist::PageRect& page, clsQNTData& record, bool back)
{
    if (back)
        checklist::DrawBackValues(canvas, page, record);
    else
        checklist::DrawFrontValues(canvas, page, record, checklist::FrontEntries::fromRecord(record));
}

[[gnu::noinline]] void valuesOnCanvas(draw::ImageCanvas& canvas, const QImage& form,
                                      const checklist::PageRect& page, clsQNTData& record, bool back,
                                      int drawings)
{
    for (int i = 0; i < drawings; ++i) {
        canvas.paintPicture(form, 0, 0, canvas.width(), canvas.height());
        drawValues(canvas, page, record, back);
    }
}

[[gnu::noinline]] void valuesOnPainter(const std::vector<ReplayOp>& ops, const QImage& form, QImage& target,
                                       int drawings)
{
    for (int i = 0; i < drawings; ++i) {
        QPainter painter(&target);
        painter.drawImage(0, 0, form);
        for (const ReplayOp& op : ops)
            op(painter);
    }
}

void runPage(const PageCase& c, const PageBenchRuns& runs)
{
    clsQNTData record = filledIn();
    draw::ImageCanvas canvas(PagePixelsWide, PagePixelsHigh);
    const checklist::PageRect page = c.form(canvas, canvas.width(), canvas.height(), 0, 0, 0, 0);
    const QImage form = canvas.image();

    draw::RecordingCanvas recorder(QSize(PagePixelsWide, PagePixelsHigh));
    c.form(recorder, recorder.width(), recorder.height(), 0, 0, 0, 0);
    recorder.clearCalls();
    drawValues(recorder, page, record, c.back);
    const std::vector<ReplayOp> ops = CompileCanvasCalls(recorder.calls(), QImage());

    QImage target(PagePixelsWide, PagePixelsHigh, QImage::Format_RGB32);
    std::vector<double> onCanvas;
    std::vector<double> onPainter;
    for (int run = 0; run < runs.runs; ++run) {
        onCanvas.push_back(ProcessorSecondsFor(
            1, [&] { valuesOnCanvas(canvas, form, page, record, c.back, runs.drawings); }));
        onPainter.push_back(
            ProcessorSecondsFor(1, [&] { valuesOnPainter(ops, form, target, runs.drawings); }));
    }
    const double canvasSeconds = Median(onCanvas);
    const double painterSeconds = Median(onPainter);
    std::printf(
        "%s values over the kept form, %d drawings at %d pixels wide, processor time, median of %d runs:\n",
        c.name, runs.drawings, PagePixelsWide, runs.runs);
    std::printf("  canvas                       %8.3f s\n", canvasSeconds);
    std::printf("  painter replay (%4zu calls)  %8.3f s\n", ops.size(), painterSeconds);
    std::printf("  ratio                        %8.2f (goal at most 2)\n",
                painterSeconds > 0 ? canvasSeconds / painterSeconds : 0.0);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const PageBenchRuns runs = PageBenchRunsFrom(argc, argv);
    runPage({"Front", checklist::DrawFront, false}, runs);
    runPage({"Back", checklist::DrawBack, true}, runs);
    return 0;
}
