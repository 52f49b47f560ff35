// The ticker-list window of the association's data files, as the window layer registers it.
#include "TickerListWindow.h"

#include <utility>

namespace {

TickerListWindow& tickerListWindow()
{
    static TickerListWindow window;
    return window;
}

} // namespace

void setTickerListWindow(TickerListWindow window)
{
    tickerListWindow() = std::move(window);
}

void ShowTickerListWindow()
{
    if (tickerListWindow())
        tickerListWindow()();
}
