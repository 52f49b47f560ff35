#include "clsTRS.h"

// Comes with the data update from subscription files.
bool clsTRS::UpdateData(std::int32_t /*companyID*/, std::int16_t /*updateType*/, bool& /*cancel*/,
                        std::int16_t& /*discrepancyChoice*/, bool /*withPriceUpdate*/)
{
    return false;
}
