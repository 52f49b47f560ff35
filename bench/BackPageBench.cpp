// Draws the fixture company's back page (the form and both passes of its figures, as the
// company window shows it) on a screen image at 100 % zoom through the canvas, replays
// the canvas calls of one drawing straight on a QPainter, and prints both times and
// their ratio. Run by hand: bench_backpage [runs] [drawings].

#include "EvaluationSupport.h"
#include "LibraryBuilder.h"
#include "PageBench.h"
#include "StudyTestSupport.h"

#include "study/BackPage.h"
#include "study/BackPageFigures.h"
#include "study/clsTRS.h"

#include <QGuiApplication>
#include <QTemporaryDir>

namespace {

void registerAndDraw(clsTRS& trs, draw::Canvas& canvas)
{
    trs.BackCanvasReg.RegisterCanvasScaleAndMargins(&canvas, -0.45F, 0, -0.25F, 0.05F);
    DrawBack(trs);
    PrintDataOnTRSBack(trs, true);
    PrintDataOnTRSBack(trs, false);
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
    JudgeFixtureStudy(trs);

    // The back page pastes no picture.
    RunPageBench({"back page", [&](draw::Canvas& canvas) { registerAndDraw(trs, canvas); },
                  [](const QStringList& calls) { return CompileCanvasCalls(calls, QImage()); }},
                 runs);
    return 0;
}
