#pragma once

// A minimum and a maximum of a data set.
class clsRange {
public:
    // Starting values of a range that has seen no data yet: callers test Max < 0 for
    // "no data" (Max starts at the negative number nearest zero).
    static constexpr double NoDataMin = 1.7976931348623E+308;
    static constexpr double NoDataMax = -4.94065645841247E-324;

    double min = 0;
    double Max = 0;

    void initRange(double aMin, double aMax);
    double range() const;
    // (Max - min) / min; rt::Error on a min of 0.
    double Growth() const;
    // Widens this range to cover r (a union).
    void intersect(const clsRange& r);
    // Takes one value into the range.
    void include(double value);
};
