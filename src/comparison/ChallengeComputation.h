#pragma once

#include "platform/runtime/Variant.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

class clsCollector;

namespace db {
class Database;
}

// Broker types of a challenge; any other number is full service.
namespace BrokerTypes {
constexpr std::int16_t FullService = 0;
constexpr std::int16_t Discount = 1;
constexpr std::int16_t FlatFee = 2;
} // namespace BrokerTypes

// What the challenge collector hands the computation, in single precision.
struct ChallengeInputs {
    float shares = 0;  // to sell
    float price = 0;   // average cost per share
    float taxRate = 0; // percent
    float flatFee = 0;
    std::int16_t brokerType = BrokerTypes::FullService;
};

// percent × value / 100 + perShare × shares + fixed, as a single.
rt::Variant GetAmountFromComponents(float percent, float value, float perShare, float shares, float fixed);
// The full-service brokerage of a trade, at least 100.
float GetBrokerage(float shares, float price);
// The brokerage of a trade for the broker type.
float BrokerageFor(const ChallengeInputs& inputs, float shares, float price);

// The arithmetic of one challenge: the table of the holding (side 0) beside the
// challenger (side 1), the switch from one to the other after brokerage and tax, the
// after-tax value of each side at the end of the next five years and the switch told in
// words. The challenge window holds one for its life.
class ChallengeComputation {
public:
    static constexpr int Holding = 0;
    static constexpr int Challenger = 1;
    static constexpr int Sides = 2;
    static constexpr int RowCount = 21;
    static constexpr int Years = 6; // the end of years 0 to 5

    enum Row {
        Ticker = 0,
        Company = 1,
        HistSalesGrowth = 2,
        HistEPSGrowth = 3,
        SalesRSquared = 4,
        EPSRSquared = 5,
        ProfitMargin = 6,
        ReturnEquity = 7,
        ProfitMarginTrend = 8,
        ROETrend = 9,
        Quality = 10,
        CurrentPrice = 11,
        GrossProceeds = 12,
        BrokerageOnSale = 13,
        NetOnSale = 14,
        CapitalGain = 15,
        ChallengerShares = 16,
        TaxOnGain = 17,
        BrokerageOnPurchase = 18,
        StartingValue = 19,
        TotalReturn = 20,
    };

    // The label the sheet prints beside the row.
    static QString rowLabel(int row);

    const ChallengeInputs& inputs() const { return m_inputs; }
    void setInputs(const ChallengeInputs& inputs) { m_inputs = inputs; }
    // "Shares", "price", "TaxRate", "BrokerType", and "FlatFee" only when present (the
    // fee stays as it was otherwise).
    void takeInputs(const clsCollector& collector);

    // Empty or Null when unknown.
    const rt::Variant& cell(int side, int row) const;
    void setCell(int side, int row, const rt::Variant& value);

    // Fills rows 0 to 11 and 20 of the side from the company's library row. A company
    // that is not found empties every cell of the side, so that no figures of an
    // earlier company stay; the explanation then stays empty. False when not found.
    bool loadChallengeSide(db::Database& library, int side, std::int32_t companyID);

    // Rows 12 to 19 from the inputs and the loaded rows, then the explanation. Each
    // step whose operands are missing leaves its cell as it was.
    void computeSwitch();

    // After-tax value of the side at the end of year 0 to 5; all missing while the
    // side's current price or a cell the values start from is.
    std::array<std::optional<float>, Years> yearValues(int side) const;

    // Two lines joined by CR LF; empty without shares to sell or without a challenger.
    const QString& explanation() const { return m_explanation; }

private:
    bool sideLoaded(int side) const { return m_loaded[static_cast<std::size_t>(side)]; }
    void clearSide(int side);
    std::optional<float> number(int side, int row) const;
    void setNumber(int side, int row, float value);
    void computeGross();
    void computeBrokerageOnSale();
    void computeNetOnSale();
    void computeCapitalGain();
    void computeTax();
    void computeBrokerageOnPurchase();
    void computeChallengerShares();
    void computeStartingValues();
    QString buildExplanation() const;

    ChallengeInputs m_inputs;
    std::array<std::array<rt::Variant, RowCount>, Sides> m_cells{};
    std::array<bool, Sides> m_loaded{true, true};
    QString m_explanation;
};
