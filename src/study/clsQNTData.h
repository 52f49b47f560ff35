#pragma once

#include "platform/runtime/Date.h"

#include <QString>

#include <array>
#include <cstdint>

// The check-list record: what a check-list window shows and edits of a company. Answer
// codes are small numbers whose meaning belongs to the window; 0 is not answered.
class clsQNTData {
public:
    static constexpr int Rows = 4;    // 1 sales, 2 EPS, 3 high price, 4 low price
    static constexpr int Columns = 7; // 1 the most recent year
    static constexpr int Reasons = 7;

    QString Company;
    QString ticker;
    QString Preparedby;
    rt::Date dateofstudy;
    std::int16_t CurrentYear = 0;
    float Currentprice = 0;
    float CurrentEPS = 0;
    float PercHigherPrice = 0;
    float optPricetoEarningsGrowth = 0;
    float EstHighPE = 0;
    float EstLowPE = 0;
    std::int16_t optGrowthFactors = 0;
    std::int16_t optPriceto5yearPrice = 0;
    std::int16_t optSoldStock = 0;
    std::int16_t optSellRatio = 0;
    std::int16_t optExpected = 0;
    std::int16_t optSalesObj = 0;
    std::int16_t optEPSObj = 0;
    std::int16_t OptConclusion = 0;
    std::int16_t optPriceConclusion = 0;
    std::int16_t optSoldratio = 0;
    QString txtGrowth;

    // rt::Error subscript for a row, column or index outside the table.
    float Data(int row, int column) const;
    void setData(int row, int column, float value);
    bool PastGrowth(int index) const;
    void setPastGrowth(int index, bool ticked);

private:
    static std::size_t cell(int row, int column);
    static std::size_t reason(int index);

    std::array<float, Rows * Columns> m_data{};
    std::array<bool, Reasons> m_pastGrowth{};
};
