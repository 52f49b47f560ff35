// The registry's import of company data files: one file into a new company window,
// several into the library (CompanyBatchImport.cpp).
#include "clsCompanies.h"

#include "CompanyDialogs.h"
#include "CompanyFileKinds.h"
#include "CompanyWindow.h"

#include "frame/MessageService.h"
#include "frame/PathProcedures.h"
#include "frame/PortfolioService.h"
#include "frame/clsCollector.h"
#include "frame/clsFile.h"
#include "study/clsTRS.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

namespace {

constexpr std::int16_t TresselFront = 1;

QString duplicateQuestion(const QString& openName)
{
    const QString CR = QStringLiteral("\r");
    return openName + QStringLiteral(" is already opened.") + CR +
           QStringLiteral("Are you certain you want to import another copy of it?") + CR +
           QStringLiteral("You will not be able to save any changes without overwriting the other copy.") + CR + CR +
           QStringLiteral("  Yes - import this file, I intended to have multiple copies of this company open.") + CR +
           QStringLiteral("  No - import the file but close my original") + CR +
           QStringLiteral("  Cancel - Don't import this file at this time.");
}

} // namespace

// Reads into a new study; null when the kind has no reader or the reader fails. An empty fileType
// takes the kind from the path, so "MEMORY" must be named by the caller: three characters can't
// spell it.
std::shared_ptr<clsTRS> clsCompanies::readCompanyData(const QString& pathOrText, const QString& fileType)
{
    const QString kind = fileType.isEmpty() ? companyfiles::KindOfPath(pathOrText) : fileType;
    const std::optional<companyfiles::StudyReader> reader = companyfiles::ReaderOf(kind);
    // Only the unknown kind is reported here. A reader that fails has already told the user, so
    // its failure passes on as null without a second message.
    if (!reader) {
        ShowMessage(companyfiles::NoReaderText(pathOrText), MessageButtons::OK, MessageIcon::Exclamation,
                    QStringLiteral("Can't Import"));
        return nullptr;
    }
    auto trs = std::make_shared<clsTRS>();
    return (*reader)(*trs, pathOrText) ? trs : nullptr;
}

// True to go on with the import; a refused close of the original asks again.
bool clsCompanies::settleDuplicate(const clsTRS& trs)
{
    // The company is looked up again on each round, so a window that has closed in the meantime
    // ends the question.
    for (;;) {
        CompanyWindow* open = GetOpenCompanybyIdOrTicker(trs.ticker);
        if (!open)
            return true;
        const MessageAnswer answer = ShowMessage(duplicateQuestion(open->trs->Name), MessageButtons::YesNoCancel,
                                                 MessageIcon::None, QStringLiteral("Duplicate Open Files!"));
        if (answer == MessageAnswer::Yes)
            return true;
        // An answer other than Yes or No counts as Cancel and stops the import.
        if (answer != MessageAnswer::No)
            return false;
        if (UnloadCompanyWindow(open))
            return true;
    }
}

// The file is read before the duplicate question is asked, so one that can't be read never costs
// the user an open window. Null comes back for a failed read, a cancelled question or a window
// that could not be made.
CompanyWindow* clsCompanies::ImportAndOpenCompanyData(const QString& pathOrText, const QString& fileType)
{
    const std::shared_ptr<clsTRS> trs = readCompanyData(pathOrText, fileType);
    if (!trs || !settleDuplicate(*trs))
        return nullptr;
    CompanyWindow* window = GetNewCompanyFromTRS(trs);
    if (!window)
        return nullptr;
    // The page is chosen and the study marked as changed before the window appears.
    window->showsheet(TresselFront);
    window->setBlnDirty(true);
    window->show();
    window->activate();
    return window;
}

// Works in two passes: without a "Files" entry the bag goes to the file selection window, and with
// one the number of files decides between a company window and a portfolio.
void clsCompanies::ImportOther(const std::shared_ptr<clsCollector>& parms)
{
    if (!parms)
        return;
    if (parms->keyIsMissing(QStringLiteral("Files"))) {
        ShowSelectFilesWindow(parms);
        return;
    }
    // An entry that holds no file list casts to null and is treated like an empty list.
    const auto files = std::dynamic_pointer_cast<clsFileList>(parms->item(QStringLiteral("Files")).object());
    if (!files || files->size() == 0)
        return;
    if (files->size() == 1) {
        const clsFile& file = files->items().front();
        ImportAndOpenCompanyData(AddBackslash(file.path) + file.Filename);
        return;
    }
    // The "Extension" entry is read only here; a single file is opened by its path alone.
    importIntoChosenPortfolio(*files, rt::CStr(parms->item(QStringLiteral("Extension"))),
                              QStringLiteral("Select Portfolio"));
}

// The whole library (-1) and a new portfolio are offered beside the portfolios; a
// cancelled choice imports nothing.
void clsCompanies::importIntoChosenPortfolio(const clsFileList& files, const QString& kind, const QString& title)
{
    PortfolioService* portfolios = portfolioService();
    if (!portfolios)
        return;
    // 0 stands for no choice, so the test below must let -1, the whole library, through.
    std::int32_t portfolioID = 0;
    try {
        portfolioID = portfolios->selectPortfolio(
            PortfolioService::WithLibrary | PortfolioService::WithCreateNew,
            QStringLiteral("Select the portfolio into which you would like to import these stocks:"), title);
    } catch (const rt::Error& error) {
        // A choice that fails with an error is reported and ends here, before a file is imported.
        ShowMessage(error.description(), MessageButtons::OK, MessageIcon::Critical);
        return;
    }
    if (portfolioID != 0)
        ImportFileList(files, portfolioID, kind);
}

void clsCompanies::findAndImportOneLocalFile(bool openAsCheckList)
{
    ShowImportFileWindow(openAsCheckList);
}
