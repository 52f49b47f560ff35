#pragma once

#include "ui/clsMouseTracker.h"

// The window under the real cursor: the topmost widget there, so a child is a window
// of its own.
class QtCursorProbe final : public CursorProbe {
public:
    const QObject* windowUnderCursor() const override;
};
