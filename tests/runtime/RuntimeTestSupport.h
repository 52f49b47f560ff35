#pragma once

#include "QtPrinters.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Error.h"

#include <QDateTime>
#include <QString>

// The number of the runtime error that f raises, 0 when it raises none.
template <class F> int errorNumberOf(F&& f)
{
    try {
        f();
    } catch (const rt::Error& e) {
        return e.number();
    }
    return 0;
}

// Fixes the runtime's clock for one test.
class FixedClock {
public:
    explicit FixedClock(QDateTime now)
    {
        rt::setClockForTesting([now] { return now; });
    }
    ~FixedClock() { rt::setClockForTesting({}); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
};
