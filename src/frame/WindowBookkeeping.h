#pragma once

#include <QString>

#include <cstdint>

// The number of open counted windows. Changed only by RegisterFormLoad (frame/forms)
// and DecrementOpenWindowCount; never reset.
extern std::int16_t OpenWindowCount;

// The unload step of every counted window.
void DecrementOpenWindowCount();
// Runs the main window's checkopenwindows; nothing while there is no main window.
void CheckOpenWindows();
// Fires StockLibraryEvent "Hide" with no parameter.
void HideStockLibrary();
// The main window's busy state: "On" (the default) starts it, any other text stops it.
void SetBusy(const QString& state = QStringLiteral("On"));
