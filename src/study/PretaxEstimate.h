#pragma once

#include <optional>

// A quarter without a pre-tax profit gets one estimated from its EPS, shares and tax
// rate. The Rova pages and the Rova-A worksheet take the shares and the tax rate by one
// rule, so that the same quarter shows the same estimate on both.

// Shares and tax rate (percent); nullopt for a missing figure.
struct PretaxBasis {
    std::optional<double> shares;
    std::optional<double> taxRate;
};

// The basis of a quarter of the fiscal year quarterYear: the annual figures of that year
// while it is not later than the last fiscal year of data, else the company's common
// shares and estimated tax rate. An estimated tax rate of 0 (none was typed, or a 0 was
// typed) gives way to the tax rate of the last full year, as reading a company text file
// does; the stored rate is left as it is.
PretaxBasis PretaxBasisFor(int quarterYear, int lastFiscalYear, const PretaxBasis& yearFigures,
                           const PretaxBasis& company, std::optional<double> lastYearTaxRate);

// EPS x shares / (1 - tax rate / 100) in single precision; 0 for a tax rate of exactly
// 100, which leaves nothing before tax; nullopt when a figure is missing.
std::optional<float> EstimatedPretaxProfit(const PretaxBasis& basis, std::optional<double> eps);
