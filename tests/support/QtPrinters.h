#pragma once

#include <QRect>
#include <QString>

#include <ostream>

// Lets GoogleTest print QString and QRect values in failure messages (found by argument-dependent look-up).
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QRect& r, std::ostream* os)
{
    *os << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
}
