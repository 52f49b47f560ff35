/*
 * Fits a straight line by least squares from running sums, so leaving a point out or replacing it
 * costs a subtraction and an addition, not a new pass over the data. Two sets of sums are kept:
 * one over the included points, which gives the line and DR2, and one over every point, which
 * gives R2. Changes only clear m_computed; the results are worked out at the next read.
 */
#include "clsRegress.h"

#include "platform/runtime/Error.h"

#include <cmath>

namespace {

// The correlation of n points from their sums; 0 when it is not defined (fewer than
// two points, or no spread on either side once rounding noise is allowed for).
double correlation(double n, double sx, double sy, double sx2, double sy2, double sxy)
{
    if (n < 2)
        return 0;
    const double spreadX = n * sx2 - sx * sx;
    const double spreadY = n * sy2 - sy * sy;
    constexpr double noise = 1e-13;
    // The limit is relative to the size of the sums, since equal values can leave a tiny spread
    // through rounding. Points (0, 1) and (1, 2) have spreads of 1 and 1 and give a correlation of
    // 1.
    if (spreadX <= noise * n * sx2 || spreadY <= noise * n * sy2)
        return 0;
    return (n * sxy - sx * sy) / (std::sqrt(spreadX) * std::sqrt(spreadY));
}

} // namespace

// A sign of 1 adds the point and -1 takes it out again, the count included.
void clsRegress::add(const Sums& sums, const Point& p, int sign)
{
    sums.x += sign * p.px;
    sums.y += sign * p.py;
    sums.x2 += sign * p.px * p.px;
    sums.y2 += sign * p.py * p.py;
    sums.xy += sign * p.px * p.py;
    sums.count = static_cast<std::int16_t>(sums.count + sign);
}

void clsRegress::addIncluded(const Point& p, int sign)
{
    add({x, y, x2, y2, xy, numSets}, p, sign);
}

void clsRegress::addAll(const Point& p, int sign)
{
    add({rX, rY, rX2, ry2, rxy, rnumSets}, p, sign);
}

std::size_t clsRegress::checked(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_points.size())
        throw rt::Error::subscript();
    return static_cast<std::size_t>(index);
}

void clsRegress::registerData(const std::vector<double>& Data, const std::vector<bool>& inArray)
{
    if (Data.size() != inArray.size())
        throw rt::Error::subscript();
    m_points.assign(Data.size(), std::nullopt);
    m_included.assign(Data.size(), true);
    for (std::size_t i = 0; i < Data.size(); ++i) {
        if (!inArray[i])
            continue;
        const Point p{static_cast<double>(i), Data[i]};
        m_points[i] = p;
        // The sums are added to, not reset, which is why the object must be fresh.
        addIncluded(p, 1);
        addAll(p, 1);
    }
    m_computed = false;
}

void clsRegress::SetOutlier(int index, bool setvalue)
{
    const std::size_t i = checked(index);
    const bool include = !setvalue;
    // Without this return a repeated call would add or subtract the same point twice.
    if (m_included[i] == include)
        return;
    m_included[i] = include;
    // An index without a point counts nowhere, left out or not.
    if (m_points[i])
        addIncluded(*m_points[i], include ? 1 : -1);
    m_computed = false;
}

void clsRegress::toggle(int index)
{
    SetOutlier(index, m_included[checked(index)]);
}

void clsRegress::replaceElement(int index, std::optional<double> ay)
{
    const std::size_t i = checked(index);
    if (m_points[i])
        addAll(*m_points[i], -1);
    // Leaving the index out takes the old point from the included sums, unless it was out already;
    // taking it back adds the new one. The point must be swapped between the two calls, because
    // SetOutlier works with whatever point is stored.
    SetOutlier(index, true);
    m_points[i] = ay ? std::optional<Point>(Point{static_cast<double>(i), *ay}) : std::nullopt;
    SetOutlier(index, false);
    if (m_points[i])
        addAll(*m_points[i], 1);
    m_computed = false;
}

void clsRegress::computeIfNeeded()
{
    if (!m_computed)
        compute();
}

void clsRegress::compute()
{
    m_r = correlation(rnumSets, rX, rY, rX2, ry2, rxy);
    m_dr = correlation(numSets, x, y, x2, y2, xy);
    m_a = m_b = m_growth = 0;
    const double n = numSets;
    if (n <= 0)
        return;
    const double meanX = x / n;
    const double d = x2 - n * meanX * meanX;
    // A single point has no spread in x, so a, b and the growth stay 0.
    if (d != 0) {
        m_b = (xy - n * meanX * (y / n)) / d;
        m_a = y / n - m_b * meanX;
        // The values are base-10 logarithms: a slope of 0.30103 means a factor of 2 per step, so
        // growth is 100 percent.
        m_growth = (std::pow(10.0, m_b) - 1) * 100;
    }
    m_computed = true;
}

double clsRegress::a()
{
    computeIfNeeded();
    return m_a;
}

double clsRegress::b()
{
    computeIfNeeded();
    return m_b;
}

double clsRegress::Growth()
{
    computeIfNeeded();
    return m_growth;
}

double clsRegress::R2()
{
    computeIfNeeded();
    return m_r * m_r;
}

double clsRegress::DR2()
{
    computeIfNeeded();
    return m_dr * m_dr;
}
