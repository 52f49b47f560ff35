#pragma once

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

// A ratio means something only when both sides did the same work: a bench whose
// sides read, wrote or drew different amounts stops here with the reason instead.
[[gnu::format(printf, 2, 3)]] inline void requireSameWork(bool same, const char* format, ...)
{
    if (same)
        return;
    std::va_list arguments;
    va_start(arguments, format);
    std::fputs("the two sides did not do the same work: ", stderr);
    std::vfprintf(stderr, format, arguments);
    std::fputc('\n', stderr);
    va_end(arguments);
    std::exit(1);
}
