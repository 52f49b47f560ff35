#pragma once

class clsTRS;

// The figures of the back page on the canvas of the study's BackCanvasReg, over the
// printed form. The base pass (Permanent) writes what comes straight from the stored
// history, for the cached picture; the overlay pass writes everything that follows the
// judgement and exclusions and is drawn on every repaint. Both passes store what they
// compute in the study (averages, extremes, zones, prices, ratios, yields, returns), so
// after the overlay pass the study holds the values the page shows.
void PrintDataOnTRSBack(clsTRS& trs, bool Permanent);
