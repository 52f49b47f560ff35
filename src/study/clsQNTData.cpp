#include "clsQNTData.h"

#include "platform/runtime/Error.h"

std::size_t clsQNTData::cell(int row, int column)
{
    if (row < 1 || row > Rows || column < 1 || column > Columns)
        throw rt::Error::subscript();
    return static_cast<std::size_t>((row - 1) * Columns + column - 1);
}

std::size_t clsQNTData::reason(int index)
{
    if (index < 0 || index >= Reasons)
        throw rt::Error::subscript();
    return static_cast<std::size_t>(index);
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
