/*
 * Passes the request for the ticker list window to the exchange service, and does nothing without
 * one.
 */
#include "TickerListWindow.h"

#include "frame/ExchangeService.h"

void ShowTickerListWindow()
{
    if (ExchangeService* windows = exchangeService())
        windows->ShowTickerListWindow();
}
