#pragma once

#include <functional>

// The ticker-list window of the association's data files: one document window for the
// program, reset to an empty list and shown without waiting; its OK calls ImportAmbrel
// with "Files". Registered by the window layer; with none registered nothing shows.
using TickerListWindow = std::function<void()>;
void setTickerListWindow(TickerListWindow window);
void ShowTickerListWindow();
