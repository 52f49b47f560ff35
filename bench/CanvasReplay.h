#pragma once

#include <QImage>
#include <QPainter>
#include <QStringList>

#include <functional>
#include <vector>

// The canvas calls of a recording turned into plain painter operations (lines, boxes,
// circles, text and pasted pictures on a screen image of 15 twips a pixel), to time a
// page routine against painting the same page directly. The pictures are the logo the
// page pastes, combined by AND.
using ReplayOp = std::function<void(QPainter&)>;
std::vector<ReplayOp> CompileCanvasCalls(const QStringList& calls, const QImage& logo);
