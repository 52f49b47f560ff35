// The association's data files by ticker: the ticker-list window, one company opened
// from the subscription, or several imported into the library.
#include "TickerListWindow.h"
#include "clsCompanies.h"

#include "frame/clsCollector.h"
#include "frame/clsFile.h"

#include <utility>

namespace {

TickerListWindow& tickerListWindow()
{
    static TickerListWindow window;
    return window;
}

constexpr std::int32_t WholeLibrary = -1;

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

void clsCompanies::ImportAmbrel(const std::shared_ptr<clsCollector>& parms)
{
    if (!parms) {
        ShowTickerListWindow();
        return;
    }
    const auto files = std::dynamic_pointer_cast<clsFileList>(parms->item(QStringLiteral("Files")).object());
    if (!files || files->size() == 0)
        return;
    if (files->size() == 1) {
        FindAndImportSubscribedDatafile(files->items().front().Filename);
        return;
    }
    // Into the whole library until portfolios can be chosen.
    std::int32_t portfolioID = WholeLibrary;
    ImportFileList(*files, portfolioID, QStringLiteral("TRS"));
}
