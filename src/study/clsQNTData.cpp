/*
 * Keeps a company's check-list answers and figures in fixed arrays, where each read or write first
 * passes a private helper that turns the caller's number into an array index or raises a subscript
 * error, so a bad number changes nothing.
 */
#include "clsQNTData.h"

#include "platform/runtime/Error.h"

std::size_t clsQNTData::cell(int row, int column)
{
    if (row < 1 || row > Rows || column < 1 || column > Columns)
        throw rt::Error::subscript();
    // Stored row by row: row 2, column 3 is (2 - 1) * 7 + 3 - 1 = 9, and the last cell, row 4,
    // column 7, is 27.
    return static_cast<std::size_t>((row - 1) * Columns + column - 1);
}

std::size_t clsQNTData::reason(int index)
{
    // Counts from 0, unlike rows, columns and pairs, which count from 1.
    if (index < 0 || index >= Reasons)
        throw rt::Error::subscript();
    return static_cast<std::size_t>(index);
}

std::size_t clsQNTData::pair(int pair)
{
    if (pair < 1 || pair > Pairs)
        throw rt::Error::subscript();
    return static_cast<std::size_t>(pair - 1);
}

float clsQNTData::Data(int row, int column) const
{
    return m_data[cell(row, column)];
}

void clsQNTData::setData(int row, int column, float value)
{
    m_data[cell(row, column)] = value;
}

bool clsQNTData::PastGrowth(int index) const
{
    return m_pastGrowth[reason(index)];
}

void clsQNTData::setPastGrowth(int index, bool ticked)
{
    m_pastGrowth[reason(index)] = ticked;
}

bool clsQNTData::SectionDone(int k) const
{
    return m_sectionDone[pair(k)];
}

void clsQNTData::setSectionDone(int k, bool done)
{
    m_sectionDone[pair(k)] = done;
}

void clsQNTData::ClearData()
{
    Company.clear();
    ticker.clear();
    Preparedby.clear();
    txtGrowth.clear();
    dateofstudy = rt::Today();
    // Worked out from dateofstudy, so the date must be set first: a list opened in 2024 starts at
    // 2023.
    CurrentYear = static_cast<std::int16_t>(rt::Year(dateofstudy) - 1);
    m_pastGrowth.fill(false);
    m_data.fill(0);
    optGrowthFactors = 0;
    Currentprice = 0;
    CurrentEPS = 0;
    optPriceto5yearPrice = 0;
    PercHigherPrice = 0;
    optPricetoEarningsGrowth = 0;
    optSoldStock = 0;
    optSoldratio = 0;
    optSellRatio = 0;
    optExpected = 0;
    EstHighPE = 0;
    EstLowPE = 0;
    optSalesObj = 0;
    optEPSObj = 0;
    OptConclusion = 0;
    optPriceConclusion = 0;
}
