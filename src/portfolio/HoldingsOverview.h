#pragma once

#include "portfolio/clsROVACompany.h"

#include "platform/runtime/Date.h"

#include <QString>

#include <memory>
#include <vector>

namespace grid {
class FlexGrid;
}

// The holdings grid of the portfolio overview and its dollar-weighted report card, built
// in one pass over the portfolio's evaluation records.
class HoldingsOverview {
public:
    enum Column {
        CompanyId = 0,
        Ticker = 1,
        Name = 2,
        Shares = 3,
        DataDate = 4,
        PriceDate = 5,
        TotalReturn = 6,
        UpDownRatio = 7,
        RelativeValue = 8,
        Value = 9,
        PlainValue = 10,
        ColumnCount = 11,
    };

    // When a date turns red: the price after PricePeriod days, the data after a quarter
    // and the reporting time (longer when the next quarter ends the fiscal year).
    struct AgeRules {
        rt::Date today;
        int pricePeriod = 7;
        int quarterEndDays = 45;
        int fiscalYearEndDays = 90;
    };
    // Today with the periods of the program's settings.
    static AgeRules currentAgeRules();

    struct ReportCard {
        QString totalReturn;
        QString projectedReturn;
        QString upDownRatio;
        QString relativeValue;
        QString rationalValue;
        QString totalValue;
    };

    // Refills the grid (headings, widths, alignments, one row per record, red figures)
    // and answers the report card. A record's missing figure leaves out only what needs it.
    static ReportCard fill(grid::FlexGrid& grid, const RovaCompanies& records, bool rationalValue,
                           const AgeRules& rules);

    static bool priceIsOld(const clsROVACompany& record, const AgeRules& rules);
    static bool dataIsOld(const clsROVACompany& record, const AgeRules& rules);

private:
    struct Sums;
    static void setUpGrid(grid::FlexGrid& grid, bool rationalValue);
    static void addRow(grid::FlexGrid& grid, const clsROVACompany& record, bool rationalValue,
                       const AgeRules& rules, Sums& sums);
    static ReportCard reportCard(const Sums& sums);
};
