#pragma once

#include "frame/PriceUpdateService.h"

#include <QString>

// The price updates as the main window starts them: the price file import with its
// preview, the manual price window and the stale-prices list.
class PriceWindows : public PriceUpdateService {
public:
    void ImportPriceFile(bool userDefined) override;
    void ShowManualPrices() override;
    void ShowStalePrices() override;
    void UpdateAllPrices() override;
    void ImportTickerPrices(const QString& tickers) override;

    // The preview of a price file (parceMethod 0: the user-defined layout), then the
    // stock library's lists reload.
    static void ShowPriceImport(const QString& fileName, int parceMethod);
    // The same for the quotes of "+"-joined tickers, in the default layout.
    static void ShowPriceImportOfTickers(const QString& tickers);

private:
    static void previewPrices(const QString& text, int parceMethod);
};
