#pragma once

#include <QString>

#include <cstdint>

// The small command procedures of the router, the main window and the home page.

// The library's tickers in ticker order, each without its trailing digits, joined by
// "+"; a ticker equal to the one before it (after the cut) is left out. Only the
// evaluated companies when evaluatedOnly. Empty without a library.
QString LibraryTickerList(bool evaluatedOnly = false);

// The quote service's web page of a portfolio's tickers (-1: the evaluated companies of
// the library) through the internet gatekeeper; nothing for an empty list.
void UpdatePortfolioPrices(std::int32_t portfolioID);

// True when a company window is open: "Please close all companies prior to updating
// companies." has been shown then.
bool RefuseCompanyUpdateWhileOpen();
// "Select Companies to Update", once no company window is open and a data subscription
// is usable.
void ShowUpdateCompanies();
// The manual price entry, refused while a company window is open.
void ShowManualPrices();
// "Dodave" in the program folder, as a program of its own; nothing when it cannot start.
void StartFinancialCalculator();
// The printer set-up dialog once a printer can be reached.
void ShowPrinterSetup();
// The challenge moved to the holdings of a portfolio.
void NewChallengeMoved();
