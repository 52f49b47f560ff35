/*
 * Turns a company's stored figures into the forecast difference and the target return that alerts
 * are judged by. Null and empty values become "no figure" before any arithmetic, so a stored 0
 * remains a real figure.
 */
#include "AlertFigures.h"

#include "clsROVACompany.h"

#include "frame/Settings.h"

#include <cmath>

namespace {

std::optional<double> number(const rt::Variant& value)
{
    if (value.isNull() || value.isEmpty())
        return std::nullopt;
    return value.toDouble();
}

} // namespace

std::optional<double> DifferenceFromForecast(const rt::Variant& change, const rt::Variant& forecast)
{
    const std::optional<double> actual = number(change);
    const std::optional<double> expected = number(forecast);
    if (!actual || !expected || *expected == 0)
        return std::nullopt;
    // A change of -15 against a forecast of -10 gives 100 x -5 / 10 = -50; dividing by -10 itself
    // would give +50.
    return 100.0 * (*actual - *expected) / std::fabs(*expected);
}

bool IsZeroForecast(const rt::Variant& forecast)
{
    const std::optional<double> expected = number(forecast);
    return expected && *expected == 0;
}

double TargetReturnOf(const clsROVACompany& company)
{
    return TargetReturn(number(company.TargetReward));
}

bool HasOwnTarget(const clsROVACompany& company)
{
    // The column and the setting are both singles: compare them as stored.
    const std::optional<double> own = number(company.TargetReward);
    return own && static_cast<float>(*own) != RewardThreshold;
}
