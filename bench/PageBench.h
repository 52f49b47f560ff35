#pragma once

#include "CanvasReplay.h"

#include "platform/draw/Canvas.h"

#include <QSize>
#include <QStringList>

#include <functional>
#include <vector>

// Times a page routine on a screen image of a letter page at 100 % zoom against the
// replay of its recorded calls on a bare QPainter. Each run draws the page a number of
// times both ways, in processor time; the medians of the runs and their ratio are
// printed, with the time of the routine on a canvas that paints nothing.
struct PageBench {
    const char* page; // "front page"
    std::function<void(draw::Canvas&)> draw;
    // The recorded calls of one drawing as painter operations.
    std::function<std::vector<ReplayOp>(const QStringList&)> compile;
    // The screen image at 100 %: a letter page upright, unless the page lies on its side.
    QSize pixels{816, 1056};
};

// The runs and drawings from the command line: bench [runs] [drawings].
struct PageBenchRuns {
    int runs = 5;
    int drawings = 200;
};
PageBenchRuns PageBenchRunsFrom(int argc, char** argv);

// Processor seconds for the function called the number of times.
double ProcessorSecondsFor(int times, const std::function<void()>& fn);
double Median(std::vector<double> values);

void RunPageBench(const PageBench& bench, const PageBenchRuns& runs);
