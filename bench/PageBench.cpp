/*
 * Measures what a page routine costs on the screen canvas compared with the bare painter calls it
 * amounts to. The routine is first drawn on a recording canvas, and its call log is compiled once
 * into painter operations. After one untimed drawing each way, every run times the canvas, the
 * replay and the recording canvas in turn, each for the same number of drawings. The medians of
 * these runs are printed with the ratio of canvas to replay. The caller supplies the routine and
 * the compile step, and the page is drawn many times, so the routine has to allow repeated
 * drawing.
 */
#include "PageBench.h"

#include "platform/draw/ImageCanvas.h"
#include "platform/draw/RecordingCanvas.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// Kept out of line, so that a profile shows the two sides apart.
[[gnu::noinline]] void drawOnCanvas(const PageBench& bench, draw::ImageCanvas& image, int drawings)
{
    for (int i = 0; i < drawings; ++i)
        bench.draw(image);
}

// Each drawing starts on white with a new painter, so no pen, font or transform is carried over
// from the one before. The painter ends with each pass, before the image is filled again.
[[gnu::noinline]] void replayOnPainter(const std::vector<ReplayOp>& ops, QImage& target, int drawings)
{
    for (int i = 0; i < drawings; ++i) {
        target.fill(Qt::white);
        QPainter painter(&target);
        for (const ReplayOp& op : ops)
            op(painter);
    }
}

double processorSeconds()
{
    // Counts the processor time of the process rather than elapsed time, so waiting is left out.
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

} // namespace

PageBenchRuns PageBenchRunsFrom(int argc, char** argv)
{
    // An argument that is missing leaves its default; one that is not a number reads as 0 and is
    // raised to 1.
    PageBenchRuns runs;
    if (argc > 1)
        runs.runs = std::max(1, std::atoi(argv[1]));
    if (argc > 2)
        runs.drawings = std::max(1, std::atoi(argv[2]));
    return runs;
}

double ProcessorSecondsFor(int times, const std::function<void()>& fn)
{
    const double start = processorSeconds();
    for (int i = 0; i < times; ++i)
        fn();
    return processorSeconds() - start;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // An even count gives the upper of the two middle values; with the default five runs it is the
    // third smallest.
    return values.empty() ? 0 : values[values.size() / 2];
}

void RunPageBench(const PageBench& bench, const PageBenchRuns& runs)
{
    const int wide = bench.pixels.width();
    const int high = bench.pixels.height();
    draw::RecordingCanvas recorder(QSize(wide, high));
    bench.draw(recorder);
    // Compiled ahead of the timing, so the replay pays only for painting.
    const std::vector<ReplayOp> ops = bench.compile(recorder.calls());

    draw::ImageCanvas image(wide, high);
    QImage target(wide, high, QImage::Format_RGB32);
    // One drawing each way first: the font engines' glyph caches start warm for both, so
    // that neither side pays for rendering the glyphs in its timed drawings.
    drawOnCanvas(bench, image, 1);
    replayOnPainter(ops, target, 1);
    std::vector<double> canvas;
    std::vector<double> painter;
    std::vector<double> unpainted;
    for (int run = 0; run < runs.runs; ++run) {
        // Called once, because the repetition sits inside drawOnCanvas; the result is the time for
        // all the drawings of the run.
        canvas.push_back(ProcessorSecondsFor(1, [&] { drawOnCanvas(bench, image, runs.drawings); }));
        painter.push_back(ProcessorSecondsFor(1, [&] { replayOnPainter(ops, target, runs.drawings); }));
        // The same drawing on a canvas that paints nothing: what the page costs before pixels.
        unpainted.push_back(ProcessorSecondsFor(runs.drawings, [&] {
            // Emptied before each drawing, or the log would grow through all the runs. The
            // operations were compiled earlier and do not need it any more.
            recorder.clearCalls();
            bench.draw(recorder);
        }));
    }
    const double canvasSeconds = Median(canvas);
    const double painterSeconds = Median(painter);
    std::printf("%s, %d drawings at 100 %%, processor time, median of %d runs:\n", bench.page, runs.drawings,
                runs.runs);
    std::printf("  without painting (computations, text measuring, call log) %8.3f s\n", Median(unpainted));
    std::printf("  canvas                                                    %8.3f s\n", canvasSeconds);
    std::printf("  painter replay (%4zu calls)                               %8.3f s\n", ops.size(),
                painterSeconds);
    // A replay too short for the clock to register would measure 0; the ratio is then printed as 0
    // instead of dividing by it.
    std::printf("  ratio                                                     %8.2f (goal at most 1.3)\n",
                painterSeconds > 0 ? canvasSeconds / painterSeconds : 0.0);
}
