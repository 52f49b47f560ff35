/*
 * Picks the shares and tax rate that apply to a quarter and works back from its EPS to a profit
 * before tax.
 */
#include "PretaxEstimate.h"

PretaxBasis PretaxBasisFor(int quarterYear, int lastFiscalYear, const PretaxBasis& yearFigures,
                           const PretaxBasis& company, std::optional<double> lastYearTaxRate)
{
    if (quarterYear <= lastFiscalYear)
        return yearFigures;
    PretaxBasis basis = company;
    // A missing rate gives way just as a 0 does.
    if ((!basis.taxRate || *basis.taxRate == 0) && lastYearTaxRate)
        basis.taxRate = lastYearTaxRate;
    return basis;
}

std::optional<float> EstimatedPretaxProfit(const PretaxBasis& basis, std::optional<double> eps)
{
    if (!basis.shares || !basis.taxRate || !eps)
        return std::nullopt;
    const auto rate = static_cast<float>(*basis.taxRate);
    // Keeps the divisor from becoming 0. At 20 %, an EPS of 2 on 10 shares gives 20 / 0.8 = 25.
    if (rate == 100.0F)
        return 0.0F;
    return static_cast<float>(*eps) * static_cast<float>(*basis.shares) / (1.0F - rate / 100.0F);
}
