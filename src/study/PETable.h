#pragma once

#include <QString>

#include <array>
#include <optional>

class clsTRS;

// The P/E history of the high/low P/E dialog: ten years of high and low P/E, each value
// struck through or not. Struck values stay out of the averages; the marks belong to the
// dialog and never change the study's outlier marks.
class PETable {
public:
    static constexpr int Years = 10;
    enum Column { High = 0, Low = 1 };

    struct Cell {
        bool present = false;
        double value = 0; // rounded half up to one decimal
        bool struck = false;
    };

    PETable() = default;
    // Positions 1-10 of the study's annual window; struck at first where the year carries
    // the column's outlier mark or the whole price-earnings row's.
    static PETable fromStudy(clsTRS& trs);

    Cell& cell(int year, int column)
    {
        return m_cells.at(static_cast<std::size_t>(year)).at(static_cast<std::size_t>(column));
    }
    const Cell& cell(int year, int column) const
    {
        return m_cells.at(static_cast<std::size_t>(year)).at(static_cast<std::size_t>(column));
    }
    int firstYear() const { return m_firstYear; }
    void setFirstYear(int year) { m_firstYear = year; }

    // A present value's mark flips; false for a blank cell.
    bool toggle(int year, int column);
    // The mean of present values not struck; none when there are none.
    std::optional<double> average(int column) const;
    void clearOutliers();
    // Strikes from both ends so that only the median remains.
    void useMedian();
    // Strikes the larger half (rounded down) of each column.
    void strikeLargestHalf();

    static QString valueText(const Cell& cell);

private:
    int presentCount(int column) const;
    void strikeExtreme(int column, bool largest);

    std::array<std::array<Cell, 2>, Years> m_cells{};
    int m_firstYear = 0;
};
