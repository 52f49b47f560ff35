/*
 * Carries out the small commands that need more than one service: building the ticker list for the
 * price page, refusing updates while company windows are open, and starting the calculator. Each
 * procedure looks up the library or service it needs at the time of the call and does nothing when
 * it is absent.
 */
#include "MenuProcedures.h"

#include "RegistryCommands.h"

#include "frame/DataSubscription.h"
#include "frame/DialogProcedures.h"
#include "frame/ExchangeService.h"
#include "frame/InternetService.h"
#include "frame/MessageService.h"
#include "frame/Places.h"
#include "frame/PortfolioService.h"
#include "frame/TextProcedures.h"
#include "library/CurrentLibrary.h"
#include "workspace/CompanyUpdates.h"

#include "platform/db/Database.h"
#include "platform/runtime/Error.h"

#include <QProcess>
#include <QStringList>

namespace {

const QString CloseCompaniesTitle = QStringLiteral("Close Companies");

} // namespace

// DISTINCT works on the stored tickers, and cutting the digits can make two of them equal again:
// ABC1, ABC2 and ABD give "ABC+ABD". Only neighbours are compared, so the loop depends on the
// ORDER BY.
QString LibraryTickerList(bool evaluatedOnly)
{
    db::Database* library = CurrentLibrary();
    if (!library)
        return {};
    const QString sql = evaluatedOnly
        ? QStringLiteral("Select DISTINCT Ticker from Company WHERE syncoutlierflag ORDER BY ticker")
        : QStringLiteral("Select DISTINCT Ticker from Company ORDER BY ticker");
    QStringList tickers;
    QString previous;
    try {
        db::Snapshot rows = library->openQuery(sql);
        for (; !rows.eof(); rows.moveNext()) {
            const QString ticker = StripTrailingDigits(rows.field(0).toString());
            // Without the isEmpty test, a first ticker that is blank after the cut would equal the
            // still empty previous and be lost.
            if (!tickers.isEmpty() && ticker == previous)
                continue;
            tickers.append(ticker);
            previous = ticker;
        }
    } catch (const rt::Error&) {
        // An error part way drops the tickers already read, so a caller gets the whole list or
        // none.
        return {};
    }
    return tickers.join(QLatin1Char('+'));
}

void UpdatePortfolioPrices(std::int32_t portfolioID)
{
    QString tickers;
    try {
        PortfolioService* portfolios = portfolioService();
        tickers = portfolioID == -1 ? LibraryTickerList(true)
                                    : (portfolios ? portfolios->GetPortfolioTickerList(portfolioID) : QString());
    } catch (const rt::Error&) {
        return;
    }
    // This call stands outside the try, so an rt::Error from it goes on to the caller.
    InternetService* internet = internetService();
    if (!tickers.isEmpty() && internet)
        internet->getPortInfoFromTickerList(tickers);
}

bool RefuseCompanyUpdateWhileOpen()
{
    if (OpenCompanyWindowCount() <= 0)
        return false;
    // The answer is not looked at: OK and Cancel both refuse the update.
    ShowMessage(QStringLiteral("Please close all companies prior to updating companies."),
                MessageButtons::OKCancel, MessageIcon::None, CloseCompaniesTitle);
    return true;
}

void ShowUpdateCompanies()
{
    // The open windows are tested first, so a refused update never gets as far as the subscription
    // check.
    if (RefuseCompanyUpdateWhileOpen() || !EnsureDataSubscription())
        return;
    ShowUpdateCompaniesWindow();
}

void ShowManualPrices()
{
    if (OpenCompanyWindowCount() > 0) {
        ShowMessage(QStringLiteral("Please close all companies prior to updating prices."),
                    MessageButtons::OKCancel, MessageIcon::None, CloseCompaniesTitle);
        return;
    }
    if (ExchangeService* prices = exchangeService())
        prices->ShowManualPrices();
}

void StartFinancialCalculator()
{
    // The last argument makes the program folder the working directory of the new process.
    QProcess::startDetached(ProgramFile(QStringLiteral("Dodave")), {}, ProgramFolder());
}

void ShowPrinterSetup()
{
    // No check for a usable printer first: the set-up dialog is where one is chosen (a
    // PDF file is one), so a machine without a system printer could never print.
    ShowPrinterDialog(64);
}

void NewChallengeMoved()
{
    ShowMessage(QStringLiteral("Feature moved"));
}
