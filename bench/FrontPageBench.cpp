// Draws the fixture company's front page on a screen image at 100 % zoom through the
// canvas, and replays the canvas calls of one drawing straight on a QPainter, and prints
// both times and their ratio; the logo of the printed form is also timed alone. Run by
// hand: bench_frontpage [runs] [drawings].

#include "LibraryBuilder.h"
#include "PageBench.h"
#include "StudyTestSupport.h"

#include "study/FrontPage.h"
#include "study/LogChart.h"
#include "study/clsTRS.h"
#include "ui/frmCommonDialog.h"

#include "platform/draw/ImageCanvas.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

void registerAndDraw(clsTRS& trs, draw::Canvas& canvas)
{
    RegisterFrontCanvasScaleAndMargins(trs, &canvas, -0.25F, 0, 0, 0.056F);
    SetBestGraphScale(trs);
    DrawFront(trs);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const PageBenchRuns runs = PageBenchRunsFrom(argc, argv);
    QTemporaryDir home;
    qputenv("VELDRIN_HOME", home.path().toLocal8Bit());
    const BuiltLibrary built = BuildLibrary(home.filePath(QStringLiteral("vd.mdb")), {TenYearCompany()});
    clsTRS trs(built.database.get());
    LoadStoredCompany(trs, built.companyIds.at(0), 2004, 2004, 4);
    trs.setCurrentprice(45);
    trs.CalcDataOnTRS();

    // The printed form's logo alone, the part of the page that builds its picture each time.
    draw::ImageCanvas image(816, 1056);
    const double logoSeconds = ProcessorSecondsFor(
        runs.drawings, [&] { DrawLogoWithText(image, draw::Green, 600, 600, 2400, 1800); });
    std::printf("logo alone, %d drawings: %.3f s\n", runs.drawings, logoSeconds);

    const QImage logo = frmCommonDialog().getColoredLogo(draw::Green);
    RunPageBench({"front page", [&](draw::Canvas& canvas) { registerAndDraw(trs, canvas); },
                  [&](const QStringList& calls) { return CompileCanvasCalls(calls, logo); }},
                 runs);
    return 0;
}
