#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// Least-squares line through (index, value) points, some of which may be left out
// (outliers). Used on base-10 logarithms, so the slope turns into a compound growth rate.
class clsRegress {
public:
    // Sums and count over the points currently included.
    double x = 0;
    double y = 0;
    double x2 = 0;
    double y2 = 0;
    double xy = 0;
    std::int16_t numSets = 0;
    // The same over every registered point, outliers included.
    double rX = 0;
    double rY = 0;
    double rX2 = 0;
    double ry2 = 0;
    double rxy = 0;
    std::int16_t rnumSets = 0;

    // Data and inArray share their bounds 0 to n; inArray marks the values that exist.
    // Called once on a fresh object; every index starts included.
    void registerData(const std::vector<double>& Data, const std::vector<bool>& inArray);
    // True leaves the point out, false takes it back.
    void SetOutlier(int index, bool setvalue);
    void toggle(int index);
    // Replaces the point's value (no value: no point); the new point is always included.
    void replaceElement(int index, std::optional<double> ay);

    double a();
    double b();
    double Growth();      // percent per index step of the fitted line
    double R2();          // squared correlation over every point
    double DR2();         // squared correlation over the included points

private:
    struct Point {
        double px = 0;
        double py = 0;
    };
    struct Sums {
        double& x;
        double& y;
        double& x2;
        double& y2;
        double& xy;
        std::int16_t& count;
    };
    static void add(const Sums& sums, const Point& p, int sign);
    void addIncluded(const Point& p, int sign);
    void addAll(const Point& p, int sign);
    std::size_t checked(int index) const;
    void computeIfNeeded();
    void compute();

    std::vector<std::optional<Point>> m_points;
    std::vector<bool> m_included;
    double m_a = 0;
    double m_b = 0;
    double m_growth = 0;
    double m_r = 0;
    double m_dr = 0;
    bool m_computed = false;
};
