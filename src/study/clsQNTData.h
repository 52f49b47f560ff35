#pragma once

#include "platform/runtime/Date.h"

#include <QString>

#include <array>
#include <cstdint>

// The check-list record: what a check-list window shows and edits of a company. Answer
// codes are small numbers whose meaning belongs to the window; 0 is not answered. In the
// table 0 means no figure, so a real 0 and a missing figure look alike.
class clsQNTData {
public:
    static constexpr int Rows = 4;    // 1 sales, 2 EPS, 3 high price, 4 low price
    static constexpr int Columns = 7; // 1 the most recent year, c the year CurrentYear - (c - 1)
    static constexpr int Reasons = 7; // the seventh is carried through loads and saves, never shown
    static constexpr int Pairs = 4;   // 1 sales of years 1 and 2, 2 of years 6 and 7, 3 and 4 the same of EPS

    QString Company;
    QString ticker;
    QString Preparedby;
    rt::Date dateofstudy; // the day the list was opened; not stored
    std::int16_t CurrentYear = 0;
    QString txtGrowth;
    std::int16_t optGrowthFactors = 0;
    float Currentprice = 0;
    float CurrentEPS = 0;
    std::int16_t optPriceto5yearPrice = 0;
    float PercHigherPrice = 0;
    float optPricetoEarningsGrowth = 0; // a whole answer code kept in a single
    std::int16_t optSoldStock = 0;
    std::int16_t optSoldratio = 0;
    std::int16_t optSellRatio = 0;
    std::int16_t optExpected = 0;
    float EstHighPE = 0;
    float EstLowPE = 0;
    std::int16_t optSalesObj = 0;
    std::int16_t optEPSObj = 0;
    std::int16_t OptConclusion = 0;
    std::int16_t optPriceConclusion = 0;

    // Results of the front page's figures, never stored; 0 while they cannot be worked out.
    float sLinPerc = 0;
    float eLinPerc = 0;
    float SalesGrowth = 0;
    float EpsGrowth = 0;

    // rt::Error subscript for a row, column, index or pair outside the table.
    float Data(int row, int column) const;
    void setData(int row, int column, float value);
    bool PastGrowth(int index) const;
    void setPastGrowth(int index, bool ticked);
    // Whether both entries of the pair are filled, as the front page's figures last found.
    bool SectionDone(int pair) const;
    void setSectionDone(int pair, bool done);

    // An empty check list of today, for the year before this one; the results and the
    // pair flags are left as they are.
    void ClearData();

private:
    static std::size_t cell(int row, int column);
    static std::size_t reason(int index);
    static std::size_t pair(int pair);

    std::array<float, Rows * Columns> m_data{};
    std::array<bool, Reasons> m_pastGrowth{};
    std::array<bool, Pairs> m_sectionDone{};
};
