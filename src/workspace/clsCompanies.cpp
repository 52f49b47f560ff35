/*
 * Keeps the list of open company windows, each under a key equal to its Tag, and carries out the
 * commands that open, find and close them. Opening by id runs from OpenCompanyFormById through
 * GetCompany, which reuses an open window or loads a study, to GetNewCompanyFromTRS, which checks
 * the limit, and add, which builds and registers the window. Closing goes through the window's
 * unload, and Remove takes the entry off the list. Because unloading and pending messages can
 * change the list in mid-call, the closing loops walk a copy and look each key up again.
 */
#include "clsCompanies.h"

#include "CompanyDialogs.h"
#include "CompanyWindow.h"

#include "frame/MessageService.h"
#include "frame/TextProcedures.h"
#include "frame/WindowBookkeeping.h"
#include "frame/clsCollector.h"
#include "frame/clsStrPass.h"
#include "library/CurrentLibrary.h"
#include "study/clsTRS.h"

#include "platform/db/Database.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/PendingMessages.h"

#include <algorithm>

namespace {

// Not owned: setCompanies only stores the pointer, and Companies returns null until it has been
// called.
clsCompanies* registeredCompanies = nullptr;

constexpr std::int16_t TresselFront = 1;
// Given as the view, it shows the window without choosing a sheet.
constexpr std::int16_t ShowOnly = -1;

QString captionFor(const clsTRS& trs)
{
    switch (trs.TRSDataLoadSource()) {
    case clsTRS::StockLibrary:
        return trs.Name + QStringLiteral(" (From the Stock Library)");
    case clsTRS::ParsingFile:
        return trs.Name + QStringLiteral(" (Importing)");
    case clsTRS::LoadedFromFile:
        return trs.Name + QStringLiteral(" (Imported)");
    case clsTRS::New:
        return NextUntitledName();
    default:
        return QString();
    }
}

bool isTrue(const rt::Variant& value)
{
    // A comparison with True, not a conversion.
    return value == rt::Variant(true);
}

} // namespace

void setCompanies(clsCompanies* companies)
{
    registeredCompanies = companies;
}

clsCompanies* Companies()
{
    return registeredCompanies;
}

clsCompanies::clsCompanies() = default;

std::int32_t clsCompanies::Count() const
{
    return static_cast<std::int32_t>(m_companies.size());
}

// Null for a key not on the list, which is how the other methods tell that a window has closed.
CompanyWindow* clsCompanies::windowOf(const QString& key) const
{
    auto it = std::find_if(m_companies.begin(), m_companies.end(), [&](const Entry& e) { return e.key == key; });
    return it == m_companies.end() ? nullptr : it->window;
}

CompanyWindow* clsCompanies::add(const std::shared_ptr<clsTRS>& trs)
{
    CompanyWindow* window = NewCompanyWindow();
    if (!window)
        return nullptr;
    // The counter is taken before pending messages run, so that a request handled in
    // between gets a key of its own.
    const std::int32_t number = ++m_windowCounter;
    // The reservation makes a request handled during the pending messages count this window, which
    // is not yet on the list. With MaxOpenCompanies - 1 windows registered, such a request reaches
    // the limit and is refused.
    ++m_reserved;
    rt::LetPendingMessagesRun();
    --m_reserved;

    window->trs = trs;
    window->TRSDataLoadSource = trs->TRSDataLoadSource();
    window->setCaption(QString());
    window->setTag(QString::number(number));
    if (windowOf(window->Tag())) {
        // Never loaded, held by nobody else: it would only linger.
        delete window;
        return nullptr;
    }
    // Registered before load, so that code run by load can already find the window by its Tag. The
    // caption also waits until here, so an untitled name is requested only for a window that
    // stays.
    m_companies.push_back({window->Tag(), window});
    window->setCaption(captionFor(*trs));
    window->load();
    return window;
}

// Only takes the entry off the list; the window is not deleted here. CheckOpenWindows runs even
// when the key was unknown.
bool clsCompanies::Remove(const QString& key)
{
    auto it = std::find_if(m_companies.begin(), m_companies.end(), [&](const Entry& e) { return e.key == key; });
    const bool registered = it != m_companies.end();
    if (registered)
        m_companies.erase(it);
    CheckOpenWindows();
    return registered;
}

CompanyWindow* clsCompanies::GetOpenCompanybyIdOrTicker(std::int32_t id) const
{
    for (const Entry& e : m_companies) {
        // Only windows loaded from the stock library match; an imported study with the same id
        // does not count as that company being open.
        if (e.window->TRSDataLoadSource == clsTRS::StockLibrary && e.window->trs->companyID == id)
            return e.window;
    }
    return nullptr;
}

CompanyWindow* clsCompanies::GetOpenCompanybyIdOrTicker(const QString& ticker) const
{
    for (const Entry& e : m_companies) {
        if (e.window->TRSDataLoadSource == clsTRS::StockLibrary && e.window->trs->ticker == ticker)
            return e.window;
    }
    return nullptr;
}

CompanyWindow* clsCompanies::GetNewCompanyFromTRS(const std::shared_ptr<clsTRS>& trs)
{
    // Windows still being built in add count towards the limit too.
    if (Count() + m_reserved >= MaxOpenCompanies) {
        // The fixed nine, whatever the count.
        ShowMessage(QStringLiteral("9 companies are currently open. Please close some first"));
        return nullptr;
    }
    return add(trs);
}

CompanyWindow* clsCompanies::GetCompany(std::optional<std::int32_t> Id)
{
    auto trs = std::make_shared<clsTRS>();
    if (!Id) {
        trs->setTRSDataLoadSource(clsTRS::New);
    } else {
        // Looking for an open window first keeps a library company from being opened twice, and an
        // open one is returned even when the limit is reached.
        if (CompanyWindow* open = GetOpenCompanybyIdOrTicker(*Id))
            return open;
        // Asked before the study is read, so a refused company costs no load.
        if (refuseCheckListHolder(*Id))
            return nullptr;
        if (!trs->DBtoTRS(*Id))
            return nullptr;
    }
    return GetNewCompanyFromTRS(trs);
}

void clsCompanies::OpenCompanyFormById(std::optional<std::int32_t> Id, std::optional<std::int16_t> SwitchToFlag)
{
    CompanyWindow* window = GetCompany(Id);
    if (!window)
        return;
    // A new company goes through data entry and starts on view 1; SwitchToFlag has effect only
    // with an Id.
    if (!Id) {
        if (!openNewCompany(*window))
            return;
    } else {
        showView(*window, SwitchToFlag);
    }
    window->activate();
}

// The data entry of a new company; False when it was cancelled and the window is gone.
bool clsCompanies::openNewCompany(CompanyWindow& window)
{
    clsCollector parameters;
    // The study travels as an object reference, so the data entry works on the window's own study,
    // and the outcome comes back in the same collector under "result".
    parameters.item(QStringLiteral("trs"), rt::Variant(rt::ObjectRef(window.trs)));
    ShowData(parameters);
    if (!isTrue(parameters.item(QStringLiteral("result")))) {
        // UnloadCompanyWindow writes to the pointer it is given, hence the local one. The window
        // reference must not be used after the call.
        CompanyWindow* cancelled = &window;
        UnloadCompanyWindow(cancelled);
        return false;
    }
    window.setBlnDirty(true);
    window.showsheet(TresselFront);
    window.show();
    // Replaces the untitled name given in add by the name held in the study after data entry.
    window.setCaption(window.trs->Name);
    return true;
}

void clsCompanies::showView(CompanyWindow& window, std::optional<std::int16_t> SwitchToFlag)
{
    // View 1 when none is given, in every run.
    const std::int16_t view = SwitchToFlag.value_or(TresselFront);
    if (view != ShowOnly)
        window.showsheet(view);
    window.show();
}

void clsCompanies::NewCompany()
{
    clsCollector parms;
    parms.item(QStringLiteral("Caption"), rt::Variant(QStringLiteral("Stock Study - Acquire Data")));
    parms.item(QStringLiteral("HelpTopic"), rt::Variant(std::int32_t{2900}));
    // Serves both ways: False goes in as the starting value, and what the dialog leaves there is
    // read after it closes.
    parms.item(QStringLiteral("useQNT"), rt::Variant(false));
    ShowNewCompany(parms);
    if (!isTrue(parms.item(QStringLiteral("result"))))
        return;
    const rt::Variant selection = parms.item(QStringLiteral("selection"));
    if (!rt::IsNumeric(selection))
        return;
    // Tested before the switch because the selection then means something else: it is handed to
    // NewQNTFromSelection and not read as one of the menu choices below.
    if (isTrue(parms.item(QStringLiteral("useQNT")))) {
        NewQNTFromSelection(rt::CInt(selection));
        return;
    }
    // 0 starts an empty study, 1 imports a subscribed data file, 2 imports a local file and 3
    // opens a company from the library; other numbers do nothing.
    switch (rt::CInt(selection)) {
    case 0:
        OpenCompanyFormById();
        break;
    case 1:
        FindAndImportSubscribedDatafile(QString());
        break;
    case 3:
        SelectAndOpenCompany();
        break;
    case 2:
        findAndImportOneLocalFile();
        break;
    default:
        break;
    }
}

// Returns 0 when no company was chosen, so callers test for 0 before opening.
std::int32_t clsCompanies::SelectCompanyIdFromDB(const QString& Msg, std::int32_t HelpTopic, bool EvaluatedOnly)
{
    std::vector<std::int32_t> ids;
    // Without a current library the list stays empty and the user gets the same message as for a
    // library without companies.
    if (db::Database* library = CurrentLibrary()) {
        for (db::Snapshot rows = library->openQuery(QStringLiteral("SELECT CompanyId FROM Company")); !rows.eof();
             rows.moveNext())
            ids.push_back(rows.field(0).toLong());
    }
    if (ids.empty()) {
        ShowMessage(QStringLiteral("There are no company records in your database.\r"
                                   "Select 'New' or 'Import' from the file menu."));
        return 0;
    }
    // One company is returned without asking, evaluated or not.
    if (ids.size() == 1)
        return ids.front();

    clsStrPass pass;
    if (!Msg.isEmpty())
        pass.strResult = Msg;
    // blnResult has two roles: on the way in it asks for evaluated companies only, and after the
    // picker it tells whether one was chosen.
    if (EvaluatedOnly)
        pass.blnResult = true;
    if (!ShowCompanyPicker(pass, HelpTopic))
        return 0;
    return pass.blnResult ? pass.lngResult : 0;
}

void clsCompanies::SelectAndOpenCompany()
{
    const std::int32_t id = SelectCompanyIdFromDB(QStringLiteral("Select Company Record to Open"), 1000);
    if (id != 0)
        OpenCompanyFormById(id);
}

void clsCompanies::openCompanyFromTicker(const QString& ticker, bool AlwaysSubscribed)
{
    if (!AlwaysSubscribed) {
        if (db::Database* library = CurrentLibrary()) {
            // The ticker travels as a value: an apostrophe in it matches literally.
            db::Snapshot rows =
                library->openQuery(QStringLiteral("SELECT CompanyId FROM Company WHERE Ticker = ?"), {ticker});
            if (!rows.eof()) {
                // Once the ticker is found in the library the import is not tried, even if opening
                // the company fails. An unknown ticker or no library leads on to the import.
                OpenCompanyFormById(rows.field(0).toLong());
                return;
            }
        }
    }
    FindAndImportSubscribedDatafile(ticker);
}

// Returns -1 both for no library and for an unknown ticker, unlike SelectCompanyIdFromDB with its
// 0.
std::int32_t clsCompanies::FindCompanyIDFromTicker(const QString& ticker) const
{
    db::Database* library = CurrentLibrary();
    if (!library)
        return -1;
    db::TableRecordset companies = library->openTable(QStringLiteral("Company"));
    // The index has to be set before seek, which searches the current index.
    companies.setIndex(QStringLiteral("ticker"));
    companies.seek(QStringLiteral("="), {ticker});
    return companies.noMatch() ? -1 : companies.field(QStringLiteral("CompanyId")).toLong();
}

// The name is empty without a library, without a matching row or when the stored name is null. In
// the first two cases dataLocked is left as the caller set it; a null DataLocked column counts as
// False.
QString clsCompanies::getCompanyNameFromId(std::int32_t companyID, bool* dataLocked) const
{
    db::Database* library = CurrentLibrary();
    if (!library)
        return QString();
    db::Snapshot row = library->openQuery(QStringLiteral("SELECT Name, DataLocked FROM Company WHERE CompanyId = ?"),
                                          {companyID});
    if (row.eof())
        return QString();
    if (dataLocked)
        *dataLocked = !row.field(1).isNull() && row.field(1).toBoolean();
    return row.field(0).isNull() ? QString() : row.field(0).toString();
}

bool clsCompanies::CloseALL()
{
    // Each unload removes its window: walk a copy.
    const std::vector<Entry> open = m_companies;
    for (const Entry& e : open) {
        // An earlier unload may have closed this window as well, so the key is looked up before
        // the copied pointer is used. A window that refuses to close does not stop the loop.
        if (windowOf(e.key) == e.window)
            e.window->unload();
    }
    return m_companies.empty();
}

bool clsCompanies::closeUntilOneStays()
{
    const std::vector<Entry> open = m_companies;
    for (const Entry& e : open) {
        // Unlike CloseALL, the first refusal ends the walk and leaves the remaining windows open.
        if (windowOf(e.key) == e.window && !e.window->unload())
            return false;
    }
    // A window opened during the walk is not in the copy and makes this False.
    return m_companies.empty();
}

void clsCompanies::showCompaniesMissingJudgment()
{
    clsCollector params;
    ShowMissingJudgmentList(params);
    // The key is tested first, so that "result" and "companyID" are read only when the list
    // supplied a company.
    if (params.keyIsMissing(QStringLiteral("companyID")) || !rt::CBool(params.item(QStringLiteral("result"))))
        return;
    try {
        // An rt::Error from the conversion or from the opening ends the request without a message.
        OpenCompanyFormById(rt::CLng(params.item(QStringLiteral("companyID"))));
    } catch (const rt::Error&) {
    }
}

// Adds to the rows already in the list and does not clear them.
std::int32_t clsCompanies::FillStockList(QStringList& rows, bool evaluatedOnly)
{
    const QChar tab(QLatin1Char('\t'));
    for (const Entry& e : m_companies) {
        if (e.window->TRSDataLoadSource != clsTRS::StockLibrary)
            continue;
        const clsTRS& trs = *e.window->trs;
        if (evaluatedOnly && !trs.StockStudyDone)
            continue;
        // One line each: a TAB in a stored name would move the cells after it.
        rows << QString::number(trs.companyID) + tab + OneLineText(trs.Name) + tab + OneLineText(trs.ticker) + tab +
                    OneLineText(trs.exchange) + tab + OneLineText(trs.Industry);
    }
    // Counts all open windows, not the rows added: with three open and one of them imported, at
    // most two rows are added and 3 is returned.
    return Count();
}

void clsCompanies::UpdateGlobalSettings()
{
    // A copy keeps the loop valid should setmenus change the list.
    const std::vector<Entry> open = m_companies;
    for (const Entry& e : open)
        e.window->setmenus();
}

void clsCompanies::UpdateURLs()
{
    // Cleared first, so a failed reload leaves no links rather than the old ones.
    colSearchURLs.clear();
    WebLinksService* links = webLinksService();
    if (!links || !links->openUrlDb())
        return;
    const std::optional<QList<WebLinksService::SearchLink>> queryLinks = links->queryLinks();
    if (!queryLinks)
        return;
    colSearchURLs = *queryLinks;
    // Set only after a successful query, so a failed first load is tried again by the next
    // FixInternetMenu. A query that finds no links still counts as loaded.
    SearchURLsInited = true;
}

void clsCompanies::FixInternetMenu(CompanyWindow& myForm)
{
    if (!SearchURLsInited)
        UpdateURLs();
    QStringList names;
    for (const WebLinksService::SearchLink& link : colSearchURLs)
        names << link.name;
    myForm.setSearchMenu(names);
}

QString clsCompanies::GetSearchUrl(std::int16_t index) const
{
    // The index is 1-based: with three links, 3 reads element 2, while 0 and 4 give an empty text.
    if (index < 1 || index > colSearchURLs.size())
        return QString();
    return colSearchURLs.at(index - 1).url;
}

bool clsCompanies::UnloadCompanyWindow(CompanyWindow*& window)
{
    // Copied before the unload, after which the window may no longer exist. The lookup by key, not
    // the result of unload, decides whether it closed.
    const QString key = window->Tag();
    window->unload();
    if (CompanyWindow* stillOpen = windowOf(key)) {
        // The caller's pointer ends up either on the window still open or null, never on one that
        // is gone.
        window = stillOpen;
        return false;
    }
    window = nullptr;
    return true;
}
