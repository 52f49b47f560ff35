// Draws a filled-in check list's front and back values over their kept page forms on a
// picture as wide as the window's page at full screen (1,200 pixels), 200 times each, and
// times that against a replay of the same recorded canvas calls straight on a QPainter
// over the same form. Prints both times and the ratio per page. Run by hand:
// bench_quennet [runs] [drawings].

#include "CanvasReplay.h"
#include "CheckListFixture.h"
#include "PageBench.h"

#include "checklist/PageForms.h"
#include "checklist/QuennetValues.h"
#include "study/clsQNTData.h"

#include "platform/draw/ImageCanvas.h"
#include "platform/draw/RecordingCanvas.h"

#include <QGuiApplication>
#include <QPainter>

#include <cstdio>

namespace {

constexpr int PagePixelsWide = 1200;
// Multiplying first matters in whole numbers: 1200 * 110 / 85 is 1552, while 110 / 85 alone would
// be cut to 1.
constexpr int PagePixelsHigh = PagePixelsWide * 110 / 85; // a page of 8.5 by 11 inches

using DrawForm = checklist::PageRect (*)(draw::Canvas&, double, double, double, double, double, double);

// One side of the check list. back picks the values to draw and has to agree with form, since the
// values are placed by the rectangle that form returns.
struct PageCase {
    const char* name;
    DrawForm form;
    bool back;
};

// The front entries are built from the record again at each drawing, so that cost counts on the
// canvas side; the replay holds only the calls that came out of it.
void drawValues(draw::Canvas& canvas, const checklist::PageRect& page, clsQNTData& record, bool back)
{
    if (back)
        checklist::DrawBackValues(canvas, page, record);
    else
        checklist::DrawFrontValues(canvas, page, record, checklist::FrontEntries::fromRecord(record));
}

// Painting the form first wipes the values of the drawing before, so each pass starts from the
// same picture. Left out of line, the loop shows under its own name in a profile.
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
        // A new painter for each drawing starts with default pen, font and transform, so nothing
        // set by the last replayed call carries over into the next pass.
        QPainter painter(&target);
        painter.drawImage(0, 0, form);
        for (const ReplayOp& op : ops)
            op(painter);
    }
}

void runPage(const PageCase& c, const PageBenchRuns& runs)
{
    clsQNTData record = FilledInCheckList();
    draw::ImageCanvas canvas(PagePixelsWide, PagePixelsHigh);
    const checklist::PageRect page = c.form(canvas, canvas.width(), canvas.height(), 0, 0, 0, 0);
    // Taken before any values are drawn, so it holds the bare form.
    const QImage form = canvas.image();

    draw::RecordingCanvas recorder(QSize(PagePixelsWide, PagePixelsHigh));
    // The recorder draws the form as well and then drops those calls, leaving only the values to
    // replay. It has the same pixel size as the canvas, so the page rectangle found there fits
    // here too.
    c.form(recorder, recorder.width(), recorder.height(), 0, 0, 0, 0);
    recorder.clearCalls();
    drawValues(recorder, page, record, c.back);
    const std::vector<ReplayOp> ops = CompileCanvasCalls(recorder.calls(), QImage());

    QImage target(PagePixelsWide, PagePixelsHigh, QImage::Format_RGB32);
    std::vector<double> onCanvas;
    std::vector<double> onPainter;
    for (int run = 0; run < runs.runs; ++run) {
        // The repeated drawings happen inside the timed function, and the two sides alternate, so
        // a slow spell of the machine is less likely to fall on one side only.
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
    // A painter time too short to measure prints a ratio of 0 and avoids a division by zero.
    std::printf("  ratio                        %8.2f (goal at most 2)\n",
                painterSeconds > 0 ? canvasSeconds / painterSeconds : 0.0);
}

} // namespace

int main(int argc, char** argv)
{
    // Qt needs the application object before fonts can be used, even when painting on an image.
    QGuiApplication app(argc, argv);
    const PageBenchRuns runs = PageBenchRunsFrom(argc, argv);
    runPage({"Front", checklist::DrawFront, false}, runs);
    runPage({"Back", checklist::DrawBack, true}, runs);
    return 0;
}
