#pragma once

// The ticker-list window of the association's data files: one document window for the
// program, reset to an empty list and shown without waiting; its OK calls ImportAmbrel
// with "Files". A window of the data exchange; nothing shows without it.
void ShowTickerListWindow();
