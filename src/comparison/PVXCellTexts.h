#pragma once

#include <QString>

class clsPVXCompany;
struct PVXOptions;

// What a company's cell shows on a worksheet line (1)..(30); a missing figure gives an
// empty cell (lines (1)..(4) keep their " %").
QString PVXCellText(int line, const clsPVXCompany& company, const PVXOptions& options);
// The first 10 characters of the name and of the ticker, for the heading band.
QString PVXHeadingName(const clsPVXCompany& company);
QString PVXHeadingTicker(const clsPVXCompany& company);
