#pragma once

#include "portfolio/clsROVACompany.h"

#include "platform/draw/Colour.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace grid {
class FlexGrid;
}

// The defense and offense grids of the portfolio overview's Alerts page, built from the
// portfolio's evaluation records: which holdings need attention, their cells and their
// red and blue marks. Only holdings whose study is complete are listed.
class HoldingAlerts {
public:
    // Which changes the defense grid measures: [PortfolioSummary] DataSet "1" the
    // trailing twelve months, anything else the latest quarter.
    enum class DataSource { Quarterly = 0, Trailing12Months = 1 };
    static DataSource storedDataSource();
    static void storeDataSource(DataSource source);

    enum DefenseColumn {
        DefenseCompanyId = 0,
        DefenseTicker = 1,
        DefenseName = 2,
        SalesExpected = 3,
        SalesChange = 4,
        SalesDifference = 5,
        EpsExpected = 6,
        PreTaxProfitChange = 7,
        PreTaxProfitDifference = 8,
        EpsChange = 9,
        EpsDifference = 10,
        DefenseAction = 11,
        DefenseColumnCount = 12,
    };
    enum OffenseColumn {
        OffenseCompanyId = 0,
        OffenseTicker = 1,
        OffenseName = 2,
        RelativeValue = 3,
        UpDownRatio = 4,
        TotalReturn = 5,
        TargetReturn = 6,
        OffenseAction = 7,
        OffenseColumnCount = 8,
    };
    enum class Grid { Defense, Offense };

    struct CellMark {
        int column;
        draw::Colour colour;
    };
    // One listed holding: its cells, the cells shown in colour, and the holding it
    // stands for.
    struct Row {
        std::int32_t holdingId = 0;
        QStringList cells;
        std::vector<CellMark> marks;
    };

    // The holdings that need defense: flagged, studied, and behind a forecast in at
    // least one of the three pairs of the chosen changes (that pair in red).
    static std::vector<Row> defenseRows(const RovaCompanies& records, DataSource source);
    // The holdings that need offense, with the target, total return and ratio marks.
    static std::vector<Row> offenseRows(const RovaCompanies& records);

    // Refill the grid (headings, widths, alignments, rows, marks), then sort it by the
    // stored sort of its section, which leaves the heading row current.
    static void fillDefense(grid::FlexGrid& grid, const RovaCompanies& records, DataSource source);
    static void fillOffense(grid::FlexGrid& grid, const RovaCompanies& records);

    // Settings sections of the two grids' stored sorts.
    static QString sortSection(Grid which);
    // The heading tooltip of the column over the heading row; empty over other rows.
    static QString headerTip(Grid which, int row, int column);
    // The holding shown in a data row, found by the row's company (a portfolio holds a
    // company once); 0 for the heading row or a company not in the records.
    static std::int32_t holdingIdAt(const grid::FlexGrid& grid, int row, const RovaCompanies& records);
    // "Sell" for 1, "Hold" for 2, empty for an open alert (Null, 0 or anything else).
    static QString actionText(const rt::Variant& resolution);

private:
    static void setUpGrid(grid::FlexGrid& grid, Grid which);
    static void addRows(grid::FlexGrid& grid, const std::vector<Row>& rows);
};
