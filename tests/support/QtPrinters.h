#pragma once

#include <QString>

#include <ostream>

// Lets GoogleTest print QString values in failure messages (found by argument-dependent look-up).
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
