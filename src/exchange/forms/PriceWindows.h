#pragma once

#include <QString>

// The price updates as the main window starts them: the price file import with its
// preview, the manual price window and the stale-prices list.
class PriceWindows {
public:
    void ImportPriceFile(bool userDefined);
    void ShowManualPrices();
    void ShowStalePrices();
    void UpdateAllPrices();
    void ImportTickerPrices(const QString& tickers);

    // The preview of a price file (parceMethod 0: the user-defined layout), then the
    // stock library's lists reload.
    static void ShowPriceImport(const QString& fileName, int parceMethod);
    // The same for the quotes of "+"-joined tickers, in the default layout.
    static void ShowPriceImportOfTickers(const QString& tickers);

private:
    static void previewPrices(const QString& text, int parceMethod);
};
