#pragma once

#include "EvaluationSupport.h"

#include "records/clsYear.h"

#include <memory>

inline rt::Variant yearPosition(int p)
{
    return rt::Variant(static_cast<std::int16_t>(p));
}

// Ten years ending 2004, EPS 1 each, so the P/Es are the prices: high 10 + p and low
// 5 + p at position p. Row r's window (positions r + 2 to r + 6) then averages 14 + r and
// 9 + r. EPS growth judged at 10 %.
inline std::unique_ptr<clsTRS> GuideStudy()
{
    auto trs = BareStudy();
    for (int p = 1; p <= 10; ++p) {
        SetYear(*trs, AnnualIndex::EPS, p, 1);
        SetYear(*trs, AnnualIndex::HighPrice, p, 10 + p);
        SetYear(*trs, AnnualIndex::LowPrice, p, 5 + p);
    }
    trs->ProjEPSGrowth = 10.0;
    return trs;
}


// Every quarter of 2001 to 2004 with EPS 0.5 and a trailing EPS of 2, every month of
// those years priced at 30 (a P/E of 15); the collection must already hold the quarters.
inline void AddRecentQuarters(clsTRS& trs)
{
    for (int year = 2001; year <= 2004; ++year) {
        for (int q = 1; q <= 4; ++q) {
            if (clsQuarter* quarter = trs.quarters.find(QString::number(year * 10 + q))) {
                quarter->SetData(1, rt::Variant(0.5));
                quarter->Set4QtrData(1, rt::Variant(2.0));
            }
        }
        for (int month = 1; month <= 12; ++month)
            trs.prices.SetPrice(year, month, rt::Variant(30.0));
    }
}
