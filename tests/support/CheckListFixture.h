/*
 * Builds one clsQNTData in memory from literal values, with no library or file involved. The
 * figures go in through setData by row and column, the remaining answers are plain fields, and the
 * caller receives the finished record by value.
 */
#pragma once

// A check list with every answer given, for review pictures and the benchmark.

#include "study/clsQNTData.h"

#include "platform/runtime/Date.h"

#include <QDate>

inline clsQNTData FilledInCheckList()
{
    clsQNTData record;
    record.Company = QStringLiteral("Fixture Instruments");
    record.ticker = QStringLiteral("FXI");
    record.Preparedby = QStringLiteral("Pat Reviewer");
    // A fixed date rather than today's keeps the record the same on every run.
    record.dateofstudy = rt::fromQDate(QDate(2026, 12, 19));
    record.CurrentYear = 2025;
    const float sales[7] = {1250, 1130, 1010, 950, 880, 820, 760};
    const float eps[7] = {2.45F, 2.2F, 2.02F, 1.85F, 1.6F, 1.5F, 1.38F};
    const float high[5] = {61.5F, 55, 48.25F, 44, 40.5F};
    const float low[5] = {45, 41.2F, 35.5F, 30, 28.75F};
    // Rows and columns count from 1 and the arrays from 0, so column 1 takes sales[0], 1250, and
    // column 7 takes sales[6], 760.
    for (int c = 1; c <= 7; ++c) {
        record.setData(1, c, sales[c - 1]);
        record.setData(2, c, eps[c - 1]);
    }
    // The price rows have five columns, not seven; running to 7 would read past the ends of high
    // and low.
    for (int c = 1; c <= 5; ++c) {
        record.setData(3, c, high[c - 1]);
        record.setData(4, c, low[c - 1]);
    }
    record.txtGrowth =
        QStringLiteral("Earnings grew faster because margins widened after the new plant opened and "
                       "the company bought back shares.");
    for (int i : {0, 2, 5})
        record.setPastGrowth(i, true);
    record.optGrowthFactors = 1;
    record.Currentprice = 58.4F;
    record.CurrentEPS = 2.5F;
    record.optPricetoEarningsGrowth = 1;
    record.optSoldStock = 2;
    record.optSoldratio = 2;
    record.optSellRatio = 2;
    record.optExpected = 2;
    record.EstHighPE = 22;
    record.EstLowPE = 16;
    record.optSalesObj = 1;
    record.optEPSObj = 1;
    record.OptConclusion = 1;
    record.optPriceConclusion = 1;
    return record;
}
