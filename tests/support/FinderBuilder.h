#pragma once

#include <QString>

// Writes a small company locator database to path: three industries (Automotive,
// Banking, Computers) and seven companies with their name words, among them IBM,
// IBKR, IBZA, GM, GE, OBR ("O'Brien Motor Works") and AAPL. Without the Ticker index
// when withTickerIndex is False.
void BuildFinderDatabase(const QString& path, bool withTickerIndex = true);
