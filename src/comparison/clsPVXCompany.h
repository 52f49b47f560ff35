#pragma once

#include "platform/runtime/Date.h"
#include "platform/runtime/Variant.h"

#include <QString>

#include <cstdint>

namespace db {
class Database;
class TableRecordset;
} // namespace db

// The figures of one studied company as the comparison worksheet needs them: the
// company's library row as the study saved it, the sales of its last fiscal year and
// four figures derived while loading. A figure is Null when its column is empty and
// Empty when the load never set it; either one shows as an empty cell and never wins.
// The record never writes to the library.
class clsPVXCompany {
public:
    std::int32_t companyID = 0;
    QString ticker;
    QString Name;
    rt::Variant HistSalesGrowth;
    rt::Variant ProjSalesGrowth;
    rt::Variant HistEPSGrowth;
    rt::Variant ProjEPSGrowth;
    rt::Variant AverageProfitMargin;
    QString TrendPretax;
    rt::Variant AverageReturnEquity;
    QString TrendROE;
    rt::Variant Perc_inside_owner;
    rt::Variant HighEPSEstimate;
    rt::Variant ProjExtremeHighPrice;
    rt::Variant SelectedLowPrice;
    rt::Variant EstEPS_5YrTotal;
    rt::Variant Min5YrPrice;
    rt::Variant Max5YrPrice;
    rt::Variant Currentprice;
    rt::Variant Max5YrPE;
    rt::Variant Avg5YrHighPE;
    rt::Variant Avg5YrPE;
    rt::Variant Avg5yrLowPE;
    rt::Variant Min5YrPE;
    rt::Variant CurrentPE;
    rt::Variant UpDownRatio;
    rt::Variant CurrentDivYield;
    rt::Variant CombinedEstYield;
    rt::Variant TotalReturn;
    rt::Variant CommonIssued;
    rt::Variant Full_Dil_Shares;
    rt::Variant Perc_div_payout;
    rt::Date DateOfData = rt::NoDate(); // NoDate when the column is empty
    QString exchange;                   // the id as text until ApplyExchangeName
    rt::Variant DebtCapital;
    rt::Variant Sales;
    rt::Variant PAR;
    rt::Variant RelativeValue;
    rt::Variant ProjRelativeValue;
    rt::Variant PEProjGrowth;
    rt::Variant R2;
    rt::Variant ProjPE;

    // Replaces every field from the current row of company and the row of annual
    // (index "PrimaryKey") for the company's last fiscal year, then derives DebtCapital,
    // R2, ProjPE and PEProjGrowth. Without that annual row Sales stays Empty and a
    // debt other than 0 gives no DebtCapital.
    void LoadCurrentCompany(db::TableRecordset& company, db::TableRecordset& annual);

    // A study with no high EPS estimate (none could be projected, or the growth is not
    // judged) stores 0 in the forecast high and what is worked out from it: those
    // columns then hold no forecast, only the 0 a save leaves behind.
    bool hasForecast() const;
};

// Turns exchange from the id text into the exchange's name in CurrentLibrary; an
// empty, non-numeric or unknown id gives the empty name.
void ApplyExchangeName(clsPVXCompany& company);

// Seeks the company by id in the library's Company table and loads the record from it
// with its exchange name; false (the record unchanged) when no row has the id.
bool LoadPVXCompany(db::Database& library, std::int32_t companyID, clsPVXCompany& record);
