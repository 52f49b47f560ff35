#pragma once

#include <QString>

// What the main window, its router and the home page ask of the price updates, which
// live with the data exchange above them. The server registers them at start-up; tests
// register a fake. With none registered nothing happens.
class PriceUpdateService {
public:
    virtual ~PriceUpdateService() = default;
    // Asks for a price file and previews it in the price import window: the default
    // layout, or [ImportPrices] of the settings when userDefined. Refused while company
    // windows are open.
    virtual void ImportPriceFile(bool userDefined) = 0;
    // The manual price window, modal (the caller has refused while companies are open).
    virtual void ShowManualPrices() = 0;
    // The stale-prices window, modal.
    virtual void ShowStalePrices() = 0;
    // The quotes of every library ticker from the internet, previewed in the price
    // import window. Refused while company windows are open and when off line.
    virtual void UpdateAllPrices() = 0;
    // The quotes of the "+"-joined tickers from the internet, previewed in the price
    // import window; then StockLibraryEvent "UpdateCompanyData" and the main window's
    // pointer back to normal. The caller has made the refusals.
    virtual void ImportTickerPrices(const QString& /*tickers*/) {}
};

// The service is not owned; nullptr unregisters it.
void setPriceUpdateService(PriceUpdateService* service);
PriceUpdateService* priceUpdateService();
