#pragma once

#include <QImage>
#include <QRect>

#include <functional>

// Counting pixels of a painted image, for tests that look at what a control shows.
inline int CountPixels(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& match)
{
    int count = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += match(image.pixel(x, y) & RGB_MASK) ? 1 : 0;
    return count;
}

inline int CountColour(const QImage& image, const QRect& area, QRgb colour)
{
    return CountPixels(image, area, [colour](QRgb pixel) { return pixel == (colour & RGB_MASK); });
}

// The first and last rows of the area holding a matching pixel; an empty range when none.
struct RowRange {
    int first = -1;
    int last = -2;
    int height() const { return last - first + 1; }
};
inline RowRange RowsWith(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& match)
{
    RowRange rows;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        if (CountPixels(image, QRect(area.left(), y, area.width(), 1), match) == 0)
            continue;
        if (rows.first < 0)
            rows.first = y;
        rows.last = y;
    }
    return rows;
}

inline bool IsDark(QRgb pixel)
{
    return qGray(pixel) < 96;
}
