// Draws the Rova-A page of a company with nine years of quarters on a screen image at
// 100 % zoom through the canvas, replays the canvas calls of one drawing straight on a
// QPainter, and prints both times and their ratio. Run by hand: bench_rovaa [runs] [drawings].

#include "PageBench.h"
#include "RovaSupport.h"

#include "workspace/clsRovaa.h"
#include "ui/frmCommonDialog.h"

#include <QGuiApplication>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const PageBenchRuns runs = PageBenchRunsFrom(argc, argv);
    auto trs = SteadyQuarters(1995);
    for (int year = 1995; year <= 2004; ++year)
        for (int q = 1; q <= 4; ++q)
            QuarterOf(*trs, year, q).SetData(0, rt::Variant(100.0 + 3 * (year - 1995) + q));
    trs->Name = QStringLiteral("Ashgrove Instruments");
    trs->ticker = QStringLiteral("AGI");
    RovaHost host;
    clsRovaa sheet;
    sheet.register_(&host, trs.get());

    const QImage logo = frmCommonDialog().getColoredLogo(draw::Black);
    PageBench bench{"Rova-A page",
                    [&](draw::Canvas& canvas) {
                        sheet.FrontCanvasReg.RegisterCanvasScaleAndMargins(&canvas, 0, 0, 0, 0);
                        sheet.DrawRovaAFront();
                        sheet.PutDataIntoRovaA();
                    },
                    [&](const QStringList& calls) { return CompileCanvasCalls(calls, logo); }};
    bench.pixels = QSize(1056, 816);
    RunPageBench(bench, runs);
    return 0;
}
