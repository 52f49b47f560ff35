/*
 * Starts the price updates from a file, from the internet service or by hand. The file and ticker
 * routes each obtain a text and meet in previewPrices, which shows it in a modal import window and
 * then fires UpdateCompanyData. The busy state is switched on before the text is read, and off
 * just before the preview opens or when the file can't be read. Without a current library no price
 * window opens.
 */
#include "PriceWindows.h"

#include "frmImportPrices.h"
#include "frmStalePrices.h"
#include "frmUpdatePrices.h"

#include "exchange/PriceSupport.h"

#include "frame/DialogProcedures.h"
#include "frame/InternetService.h"
#include "frame/MainWindowService.h"
#include "frame/Settings.h"
#include "frame/WindowBookkeeping.h"
#include "library/CurrentLibrary.h"
#include "shell/MenuProcedures.h"
#include "study/StudySaveSupport.h"
#include "workspace/clsCompanies.h"

#include <optional>

namespace {

QWidget* mainWindow()
{
    MainWindowService* main = mainWindowService();
    return main ? main->window() : nullptr;
}

} // namespace

void PriceWindows::ImportPriceFile(bool userDefined)
{
    if (CheckNoCompaniesOpen())
        return;
    QString start = GetIniSetting(QStringLiteral("Import"), QStringLiteral("DefaultPath"));
    // The IniEmpty marker must not reach the dialog as a path, so it becomes an empty start.
    if (start == IniEmpty)
        start.clear();
    const QString file = ShowOpenDialog(QStringLiteral("Locate the price file:"), QStringLiteral("TXT"), start,
                                        QStringLiteral("Text|*.TXT|CSV|*.csv|All Files|*.*"));
    if (file.isEmpty())
        return;
    // The full file name is stored, not its folder, so the next call starts the dialog from the
    // file chosen last.
    PutIniSetting(QStringLiteral("Import"), QStringLiteral("DefaultPath"), file);
    ShowPriceImport(file, userDefined ? 0 : 1);
}

void PriceWindows::ShowPriceImport(const QString& fileName, int parceMethod)
{
    if (!CurrentLibrary())
        return;
    SetBusy(QStringLiteral("On"));
    const std::optional<QString> text = ReadPriceText(fileName);
    if (!text) {
        // The reader has said why; an empty preview would add nothing.
        SetBusy(QStringLiteral("off"));
        if (MainWindowService* main = mainWindowService())
            main->setMousePointerBusy(false);
        return;
    }
    previewPrices(*text, parceMethod);
}

void PriceWindows::ShowPriceImportOfTickers(const QString& tickers)
{
    InternetService* internet = internetService();
    if (!CurrentLibrary() || !internet)
        return;
    SetBusy(QStringLiteral("On"));
    previewPrices(internet->getPriceDataFromTickerList(tickers), 1);
}

void PriceWindows::ImportTickerPrices(const QString& tickers)
{
    ShowPriceImportOfTickers(tickers);
}

// The common end of the file and ticker routes. The inner block destroys the import window before
// the library event is fired.
void PriceWindows::previewPrices(const QString& text, int parceMethod)
{
    db::Database* library = CurrentLibrary();
    if (!library)
        return;
    {
        frmImportPrices window(*library, mainWindow());
        window.LoadFileBeforeFormLoad(text, parceMethod);
        // exec returns only when the user closes the window, so the busy state has to end before
        // it.
        SetBusy(QStringLiteral("off"));
        window.exec();
    }
    FireStockLibraryEvent(QStringLiteral("UpdateCompanyData"));
    if (MainWindowService* main = mainWindowService())
        main->setMousePointerBusy(false);
}

void PriceWindows::UpdateAllPrices()
{
    if (CheckNoCompaniesOpen())
        return;
    InternetService* internet = internetService();
    // A missing internet service is treated like being offline.
    if (!internet || !internet->isOnLine()) {
        ShowNoInternetConnection();
        return;
    }
    MainWindowService* main = mainWindowService();
    if (main)
        main->setMousePointerBusy(true);
    const QString tickers = LibraryTickerList();
    if (!tickers.isEmpty())
        ShowPriceImportOfTickers(tickers);
    // previewPrices resets the pointer as well; this call covers an empty ticker list, where no
    // preview runs.
    if (main)
        main->setMousePointerBusy(false);
}

void PriceWindows::ShowManualPrices()
{
    db::Database* library = CurrentLibrary();
    if (!library)
        return;
    {
        frmUpdatePrices window(*library, mainWindow());
        window.exec();
    }
    FireStockLibraryEvent(QStringLiteral("UpdateCompanyData"));
}

void PriceWindows::ShowStalePrices()
{
    db::Database* library = CurrentLibrary();
    if (!library)
        return;
    // The choice is copied out because the window is destroyed at the end of the block; 0 means
    // that no company is to be opened.
    std::int32_t chosen = 0;
    {
        frmStalePrices window(*library, mainWindow());
        window.exec();
        chosen = window.chosenCompany();
    }
    if (chosen != 0)
        if (clsCompanies* companies = Companies())
            companies->OpenCompanyFormById(chosen);
    if (MainWindowService* main = mainWindowService())
        main->checkopenwindows();
}
