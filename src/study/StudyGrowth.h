#pragma once

#include <QString>

#include <cstdint>

class clsTRS;

// Helpers beside the study's growth computations, for the visual analysis window, the
// front page and the text reports.

// The 9-, 7-, 5-, 3- and 1-year growth of sales and EPS with the study's outlier marks,
// as a TAB-separated table of lines ended by CR LF.
QString CalcGrowthRates(clsTRS& trs);

// Canvas coordinates of the projection line of a series (given as text, "0" to "2"):
// its start x and y and its end y. The outputs stay as they are when the series is unknown.
void GetProjStartAndEndPoints(const clsTRS& trs, const QString& series, std::int16_t& startX,
                              std::int16_t& startY, std::int16_t& endY);

// The preferred-procedure calculation as text, nine lines ended by CR LF.
QString GetPrefProcGrowth(clsTRS& trs);
