#pragma once

#include "frame/WebLinksService.h"
#include "frame/WorkspaceService.h"

#include "platform/runtime/Date.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class CompanyWindow;
class clsCollector;
class clsFile;
class clsFileList;
class clsTRS;

// The open-company registry: every company window comes into being through it, at
// most nine at once. Created first of the singletons: its constructor uses neither
// the event bus nor the library.
//
// Windows are held, not owned: a window owns itself and leaves the registry through
// its own unload step (Remove with its Tag). Each window's key and Tag is the decimal
// text of a counter that is never lowered, so a key is never used twice in a run.
class clsCompanies : public WorkspaceService {
public:
    static constexpr std::int32_t MaxOpenCompanies = 9;

    clsCompanies();
    clsCompanies(const clsCompanies&) = delete;
    clsCompanies& operator=(const clsCompanies&) = delete;

    // True once the search links are loaded; whoever changes the web links clears it,
    // so that the next company window reloads them.
    bool SearchURLsInited = false;

    std::int32_t Count() const;
    // Creates, registers and loads a window for the study (not shown); nullptr when no
    // window could be made. No limit test: only GetNewCompanyFromTRS calls it.
    CompanyWindow* add(const std::shared_ptr<clsTRS>& trs);
    // True when the key was registered. Always runs CheckOpenWindows afterwards.
    bool Remove(const QString& key);

    // The first registered window loaded from the stock library with that company id,
    // or with exactly that ticker (case counts); nullptr when none.
    CompanyWindow* GetOpenCompanybyIdOrTicker(std::int32_t id) const;
    CompanyWindow* GetOpenCompanybyIdOrTicker(const QString& ticker) const;

    // The nine-window limit, then add; nullptr (after the message) when refused.
    CompanyWindow* GetNewCompanyFromTRS(const std::shared_ptr<clsTRS>& trs);
    // The open window of that library company, or a new window with the company loaded,
    // or (no id) a new window with a blank study; nullptr when there is none.
    CompanyWindow* GetCompany(std::optional<std::int32_t> Id = std::nullopt);
    // Opens or brings forward a company window: no view given shows view 1, -1 only
    // shows the window, any other number shows that view. Without an id the data entry
    // of a new company runs first.
    void OpenCompanyFormById(std::optional<std::int32_t> Id = std::nullopt,
                             std::optional<std::int16_t> SwitchToFlag = std::nullopt);

    // Asks where the new study's data come from and goes there.
    void NewCompany();
    // A check list from the source chosen in the new-company dialog: 0 blank, 1 the data
    // subscription, 2 a local file, 3 a library company.
    void NewQNTFromSelection(std::int16_t selection);
    // Reads one company file (or, as kind "MEMORY", the text of one) as ImportAndOpenCompanyData
    // does and opens it as a check list marked unsaved; false when nothing opened.
    bool ImportAndOpenQNTData(const QString& pathOrText, const QString& fileType = QString());

    // Lets the user choose one library company; 0 for none.
    std::int32_t SelectCompanyIdFromDB(const QString& Msg = QString(), std::int32_t HelpTopic = 0,
                                       bool EvaluatedOnly = false);
    void SelectAndOpenCompany();
    // Opens the library company with this ticker, else fetches it from the data
    // subscription (always with AlwaysSubscribed).
    void openCompanyFromTicker(const QString& ticker, bool AlwaysSubscribed = false);
    // The company id through the Company table's ticker index; -1 when none.
    std::int32_t FindCompanyIDFromTicker(const QString& ticker) const;
    // Name (and, when asked, DataLocked) of a library company; "" for an unknown id.
    QString getCompanyNameFromId(std::int32_t companyID, bool* dataLocked = nullptr) const;

    // Unloads every window in registration order; True when none remains.
    bool CloseALL();
    // Unloads the windows in registration order until one stays open; True when none remains.
    bool closeUntilOneStays();
    // Appends one TAB-separated row (id, name, ticker, exchange, industry) per open
    // library company, only completed studies when evaluatedOnly; returns Count (all
    // windows). The caller's grid holds the rows.
    std::int32_t FillStockList(QStringList& rows, bool evaluatedOnly = false) override;
    void showCompaniesMissingJudgment() override;
    // The preferences changed: every window re-applies its menus.
    void UpdateGlobalSettings() override;

    // Reloads the search links from the web-links database; an unavailable database
    // leaves no links and SearchURLsInited unchanged.
    void UpdateURLs();
    // Builds the window's Internet Company Research menu from the search links.
    void FixInternetMenu(CompanyWindow& myForm);
    // The URL of search link number index (1-based); "" past the links.
    QString GetSearchUrl(std::int16_t index) const;

    // Deletes the company and all its rows in one transaction, then StockLibraryEvent
    // "AddRemoveCompany"; False for a locked company (after its message) and when the
    // library refused (everything as before).
    bool DeleteCompany(std::int32_t companyID);
    // Refuses a company open in a window (bringing it forward) or locked, else asks and
    // deletes; True when deleted.
    bool QueryDeleteCompany(std::int32_t companyID);
    // The delete window's deletion of one chosen company: one open in a window is
    // skipped with a message.
    bool DeleteChosenCompany(std::int32_t companyID);
    // The delete window, modal.
    void UserFindAndDeleteMultiCompanies();

    // Unloads the window. True when it left the registry (the reference becomes
    // nullptr); False when it refused to close (the reference stays on it).
    bool UnloadCompanyWindow(CompanyWindow*& window);

    // Fetches the ticker's study file (no ticker: the user picks the company) from the
    // configured subscription and opens it as imported; with none configured the set-up
    // window first. With QNT and a folder subscription nothing opens and the file's path
    // comes back; otherwise the result is empty.
    QString FindAndImportSubscribedDatafile(const QString& ticker, bool QNT = false);
    // The association's data files: without a bag the ticker-list window, else its one
    // ticker opens, or its several tickers are imported into the portfolio the user
    // picks (or the library alone).
    void ImportAmbrel(const std::shared_ptr<clsCollector>& parms = nullptr);
    // Reads one company file (or, as kind "MEMORY", the text of one) with the reader of
    // its kind (given, else the path's extension) and opens it in a new window marked
    // unsaved, after the duplicate question when its ticker is open from the library.
    // The window, or nullptr when nothing opened (a reader or the registry told why).
    CompanyWindow* ImportAndOpenCompanyData(const QString& pathOrText, const QString& fileType = QString());
    // Without "Files" the bag goes to the file selection window; one file opens, several
    // are imported into the portfolio the user picks (or the library alone).
    void ImportOther(const std::shared_ptr<clsCollector>& parms);
    // Writes each file's study into the library as a new company (and, for a portfolio,
    // a holding of 0 shares), under a progress window that can cancel; then
    // PortfolioEvent "ChangeHoldings" and a report naming every file that failed.
    void ImportFileList(const clsFileList& files, std::int32_t& portfolioID, const QString& kind);
    // The file-import window, modal.
    void findAndImportOneLocalFile(bool openAsCheckList = false);
    // The one-company export window for a library company, modal.
    void ExportOneCompany(std::int32_t companyID);
    // The .TRS text of a company from the online subscription; empty when there is none.
    // A folder subscription has no texts to hand: unsupportedSubscription then.
    struct SubscribedText {
        QString text;
        bool unsupportedSubscription = false;
    };
    SubscribedText GetTRSContentsFromSubscribedDatafile(const QString& ticker);

    // The fetchers of the subscription download. The ticker chosen through the company
    // locator when none is given; empty when nothing was found or the user cancelled.
    QString findSubscribedDatafile();
    QString findCVTRS(const QString& ticker = QString());
    QString findAmbrelTRS(const QString& ticker = QString());
    // The maker's look-up answer, after the logins asked for; nullopt when the user
    // cancelled a login, empty when off line or the transfer failed. A login the user
    // entered is stored.
    std::optional<QString> ValidateInformationAndRetrieveURL(QString& email, QString& password,
                                                             const QString& ticker);
    // The association refused the login ("Email" or "password"); True when the user
    // entered a new one, which is stored.
    bool PromptAmbrelLogin(const QString& rejected);
    // For a data update: the ticker's first "_" becomes "."; "CANCEL" ends the update.
    QString UpdateWithCVTRS(QString& ticker) override;
    QString UpdateWithAmbrelTRS(QString& ticker) override;

    // Data updates from the subscription (CompanyRefresh.cpp).
    // The "Update Data" window of the companies whose data are due; its "result".
    bool updateStaleData();
    // Closes the window (stopping when it stays open), updates its library company, with
    // the quote too when asked, and opens it again on view 1.
    void updateCompanyData(CompanyWindow*& window, bool withPriceUpdate = false);
    // Closes the window and stores a fresh quote of its library company.
    void updateCompanyPrice(CompanyWindow*& window);

private:
    struct Entry {
        QString key;
        CompanyWindow* window;
    };

    CompanyWindow* windowOf(const QString& key) const;
    std::shared_ptr<clsTRS> readCompanyData(const QString& pathOrText, const QString& fileType);
    bool settleDuplicate(const clsTRS& trs);
    std::shared_ptr<clsTRS> readEntry(const clsFile& file, const QString& kind);
    void importIntoChosenPortfolio(const clsFileList& files, const QString& kind, const QString& title);
    bool openNewCompany(CompanyWindow& window);
    // A library company is open in one window that can save it at most: True, after
    // telling the user and bringing that window forward, when one already is.
    bool refuseCheckListHolder(std::int32_t companyID);
    bool refuseOpenHolder(std::int32_t companyID);
    void showView(CompanyWindow& window, std::optional<std::int16_t> SwitchToFlag);
    QString findInSubscribedFolder(const QString& ticker, bool QNT);
    void openSubscribedText(const QString& text, bool QNT);
    QString fetchCVStudyFile(const QString& lookupAnswer);

    std::vector<Entry> m_companies;
    std::int32_t m_windowCounter = 0;
    // Windows between the limit test and their registration: add lets pending messages
    // run in between, and a second request must not slip past the limit meanwhile.
    std::int32_t m_reserved = 0;
    QList<WebLinksService::SearchLink> colSearchURLs;
};

// The most current year of a blank check list opened on that day: last year, or the
// year before from January to March.
std::int16_t BlankCheckListYear(rt::Date today);

// The program-wide registry that start-up registers; not owned. nullptr while none.
void setCompanies(clsCompanies* companies);
clsCompanies* Companies();
