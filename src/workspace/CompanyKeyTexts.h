#pragma once

#include <QString>

class clsTRS;

// The answers of the company window's hidden keys that show a figure of the study.

// Alt+B: the price that meets both the 3-to-1 upside ratio and a 15 % total return.
QString BuyPriceText(const clsTRS& trs);
// Alt+Z and Alt+C.
QString PegText(const clsTRS& trs);
QString RationalPriceText(const clsTRS& trs);
// Alt+S: sustainable growth with the previous period's book value; the study's own
// setting is put back afterwards, without computing again.
QString SustainableGrowthText(clsTRS& trs);
