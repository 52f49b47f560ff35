#pragma once

#include <optional>

#include "platform/runtime/Date.h"
#include "platform/runtime/Variant.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class RovaRecordReader;

// The evaluation figures of one studied company as the portfolio reports need them:
// identity and holding, price and dividend, the four quarters the quarterly comparisons
// use, trailing twelve-month figures, changes against the year-earlier quarters, the
// study's judgements and projections from them. A figure is Null when its column is
// empty and Empty when the load never set it; both show as an empty cell. A user EPS
// estimate replaces the calculated one in five projections while the program allows it
// (AllowRovaEst) and the company's flag is on; that is decided on every read. The record
// writes to the library only through UpdateEPS.
class clsROVACompany {
public:
    std::int32_t Id = 0;
    QString ticker;
    QString Name;
    std::int32_t PortID = 0; // set before the load: a portfolio, -1 for the whole library
    std::int32_t HoldingID = 0;
    bool needsOffense = false;
    bool needsDefense = false;
    rt::Variant TargetReward;
    rt::Variant offenseResolution;
    rt::Variant defenseResolution;
    rt::Variant percDiffSales;
    rt::Variant percDiffPTP;
    rt::Variant percDiffEPS;
    std::int16_t LastQuarterNum = 0;
    rt::Date QtrEndDate = rt::ZeroDate();
    rt::Date LastPriceDate = rt::ZeroDate();
    rt::Variant CurrentDiv;
    rt::Variant Currentprice;
    rt::Variant CurrentDivYield;
    rt::Variant est_eps;
    rt::Variant QtrEps1, QtrEps2, QtrEps3, QtrEps4;
    rt::Variant QtrSales1, QtrSales2, QtrSales3, QtrSales4;
    rt::Variant QtrPreTaxProfit1, QtrPreTaxProfit2, QtrPreTaxProfit3, QtrPreTaxProfit4;
    rt::Variant Eps12Mon1, Eps12Mon2, Eps12Mon3, Eps12Mon4;
    rt::Variant Sales12Mon1, Sales12Mon2;
    rt::Variant PTP12Mon1, PTP12Mon2;
    rt::Variant Avg5YrHighPE;
    rt::Variant Avg5YrPE;
    rt::Variant Avg5yrLowPE;
    rt::Variant CurrPE;
    rt::Variant RelativeValue;
    rt::Variant SalesChange, PTPChange, EPSChange;
    rt::Variant SalesChange2, PTPChange2, EPSChange2;
    rt::Variant Sales12MonChange, PTP12MonChange, EPS12MonChange;
    rt::Variant EPS12MonChange2;
    rt::Variant TotalReturn;
    rt::Variant PAR;
    rt::Variant PTPToSales1, PTPToSales2;
    rt::Variant NumShares;
    rt::Variant DollarValue;
    rt::Variant PercOfPort; // a fraction of the portfolio's value, set by the Rova window
    rt::Variant recommend;
    rt::Variant BottomRange;
    rt::Variant TopRange;
    bool UseEpsOverride = false;
    rt::Variant UserEstEPS;
    rt::Variant EstSource;
    rt::Variant EstDate;
    rt::Variant ProjEPSGrowth;
    rt::Variant ProjSalesGrowth;
    rt::Variant iUpdownratio;
    bool judgmentCompleted = false;
    float riskIndex = 0.0f;

    // Fills the record from the reader's current row (Company columns, with the holding
    // columns Shares, HoldingID, offenseResolution and defenseResolution unless PortID
    // is -1) and the company's Annual and Quarterly rows. Database errors reach the
    // caller.
    void LoadCurrentCompany(RovaRecordReader& reader);
    // Stores the user's estimate in the record and the library's Company row (the date
    // only when it reads as a date), then announces the saved company.
    void UpdateEPS(const rt::Variant& NewEPS, const rt::Variant& newDate, const rt::Variant& NewSource,
                   bool UseEst);
    // Slot which + 1 (which 0 to 3) had no pre-tax profit, which the load estimated.
    bool IsEstimate(int which) const;

    bool UsedUserEstEps() const;
    QString UpDownRatio() const;
    rt::Variant PEasPerc() const;
    rt::Variant SelectedLowPrice() const { return m_selectedLowPrice; }
    rt::Variant ProjExtremeHighPrice() const;
    rt::Variant ProjPE() const;
    rt::Variant ProjRelativeValue() const;
    rt::Variant CpdAnnReturn() const;

private:
    void resetDerived();
    void loadCompanyColumns(const RovaRecordReader& reader);
    std::optional<double> lastYearTaxRate(RovaRecordReader& reader, const rt::Variant& lastFiscalYear);
    void loadQuarterSlots(RovaRecordReader& reader, const rt::Variant& commonIssued, const rt::Variant& estTaxRate,
                          const rt::Variant& lastFiscalYear);
    void computeChanges();
    void computeProjections();

    int m_lastQuarterYear = 0;
    std::array<bool, 4> m_estimated{};
    rt::Variant m_projPE;
    rt::Variant m_projRelativeValue;
    rt::Variant m_peAsPerc;
    rt::Variant m_cpdAnnReturn;
    rt::Variant m_selectedLowPrice;
    rt::Variant m_projExtremeHighPrice;
};

// The records of one list (a Rova window's, an overview's), in the list's order.
using RovaCompanies = std::vector<std::shared_ptr<clsROVACompany>>;
