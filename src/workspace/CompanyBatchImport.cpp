// The registry's import of several company files into the library. The files are read
// in runs, and each run's companies are written in one transaction: a commit and its
// wait for the disk serve many companies, while each company is a savepoint of its own
// inside it (the study's own write), so that one that fails is undone alone and the
// companies before it stay. No transaction is open while files are read, pending
// messages run or a question or message is shown, so that nothing the user does meanwhile
// falls into one; the library's listeners hear of a run's companies after its commit.
#include "clsCompanies.h"

#include "CompanyDialogs.h"

#include "frame/MessageService.h"
#include "frame/PathProcedures.h"
#include "frame/clsEventMgr.h"
#include "frame/clsFile.h"
#include "library/CurrentLibrary.h"
#include "study/StudySaveSupport.h"
#include "study/clsTRS.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/PendingMessages.h"

#include <QElapsedTimer>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr std::int32_t WholeLibrary = -1;
const QString NoPath = QStringLiteral("NOPATH");

// A run ends after this many studies, or this long after its first file was read, so
// that companies from a slow source (a download) still reach the library one by one.
constexpr std::size_t RunLength = 256;
constexpr qint64 RunMilliseconds = 250;

struct ReadEntry {
    std::size_t position; // in the file list
    QString filename;
    std::shared_ptr<clsTRS> study;
};

// The entries that had problems, reported in the order of the file list.
using Problems = std::map<std::size_t, QString>;

// The library company that a study written as new became, or that kept its place when
// the user declined the overwrite (matched by name, as the write matched it); -1 none.
std::int32_t companyOf(const clsTRS& trs, bool written)
{
    if (written)
        return trs.companyID;
    db::Database* library = CurrentLibrary();
    if (!library)
        return -1;
    const std::optional<NamedCompany> named = FindCompanyNamed(*library, trs);
    return named ? named->id : -1;
}

// A holding of 0 shares, once per portfolio and company.
void addHolding(std::int32_t portfolioID, std::int32_t companyID)
{
    db::Database* library = CurrentLibrary();
    if (!library)
        return;
    library->execute(QStringLiteral("INSERT INTO PortfolioShares (PortfolioID, CompanyID, Shares) SELECT ?, ?, 0 "
                                    "WHERE NOT EXISTS (SELECT 1 FROM PortfolioShares WHERE PortfolioID = ? AND "
                                    "CompanyID = ?)"),
                     {portfolioID, companyID, portfolioID, companyID});
}

void fireHoldingsChanged()
{
    if (clsEventMgr* bus = EventMgr()) {
        try {
            bus->FireEvent(rt::Variant(QStringLiteral("PortfolioEvent")), QStringLiteral("ChangeHoldings"));
        } catch (const rt::Error&) {
            // A listener's failure is its own; the companies are in the library.
        }
    }
}

// The transaction of a run: opened for the first company that needs no question and
// ended before any question or message, or when the run is written.
class RunTransaction {
public:
    void join()
    {
        if (m_transaction)
            return;
        if (db::Database* library = CurrentLibrary())
            m_transaction = std::make_unique<db::Transaction>(*library);
    }
    bool isOpen() const { return m_transaction != nullptr; }
    void wrote(const ReadEntry& entry) { m_entries.emplace(entry.position, entry.filename); }

    // Commits and tells the listeners; the entries whose companies a failed commit took
    // out of the library again become problems.
    void end(Problems& problems)
    {
        std::unique_ptr<db::Transaction> transaction = std::move(m_transaction);
        Problems entries = std::exchange(m_entries, {});
        if (!transaction)
            return;
        try {
            transaction->commit();
        } catch (const rt::Error& e) {
            transaction.reset(); // rolled back before the user hears of it
            ShowCompanyNotAdded(e);
            problems.merge(entries);
            return;
        }
        if (!entries.empty())
            FireStockLibraryEvent(QStringLiteral("AddRemoveCompany"));
    }

private:
    std::unique_ptr<db::Transaction> m_transaction;
    Problems m_entries;
};

// A company of the same name makes the write ask first (and its answer may replace that
// company): such a study is written on its own, outside the run's transaction. False when
// the entry is a problem: its company did not reach the library, or its holding did not.
bool writeEntry(ReadEntry& entry, std::int32_t portfolioID, RunTransaction& run, Problems& problems)
{
    clsTRS& trs = *entry.study;
    db::Database* library = CurrentLibrary();
    const bool asks = !library || FindCompanyNamed(*library, trs);
    if (asks)
        run.end(problems);
    else
        run.join();
    bool written = false;
    try {
        written = trs.WriteNewCompanyWithin(false);
    } catch (const rt::Error& e) {
        run.end(problems);
        ShowCompanyNotAdded(e);
        return false;
    }
    if (written && run.isOpen())
        run.wrote(entry);
    else if (written)
        FireStockLibraryEvent(QStringLiteral("AddRemoveCompany"));
    const std::int32_t companyID = companyOf(trs, written);
    if (companyID == -1 || portfolioID == WholeLibrary)
        return true;
    try {
        addHolding(portfolioID, companyID);
    } catch (const rt::Error&) {
        // An error may have ended the engine's transaction: the run ends with it.
        run.end(problems);
        return false;
    }
    return true;
}

void writeRun(std::vector<ReadEntry>& entries, std::int32_t portfolioID, Problems& problems)
{
    RunTransaction run;
    for (ReadEntry& entry : entries) {
        if (!writeEntry(entry, portfolioID, run, problems))
            problems.emplace(entry.position, entry.filename);
    }
    run.end(problems);
    entries.clear();
}

void report(const Problems& problems)
{
    if (problems.empty()) {
        ShowMessage(QStringLiteral("All files imported successfully."));
        return;
    }
    const QString CRLF = QStringLiteral("\r\n");
    QString text = QStringLiteral("These files had problems: ") + CRLF;
    for (const auto& entry : problems)
        text += entry.second + CRLF;
    ShowMessage(text);
}

} // namespace

std::shared_ptr<clsTRS> clsCompanies::readEntry(const clsFile& file, const QString& kind)
{
    if (file.path != NoPath)
        return readCompanyData(AddBackslash(file.path) + file.Filename, kind);
    // A folder subscription hands no texts: the entry is a problem, never a study.
    const SubscribedText fetched = GetTRSContentsFromSubscribedDatafile(file.Filename);
    if (fetched.unsupportedSubscription || fetched.text.isEmpty())
        return nullptr;
    return readCompanyData(fetched.text, QStringLiteral("MEMORY"));
}

void clsCompanies::ImportFileList(const clsFileList& files, std::int32_t& portfolioID, const QString& kind)
{
    Problems problems;
    {
        const std::unique_ptr<ImportProgress> progress =
            NewImportProgress(QStringLiteral("Import ") + kind + QStringLiteral(" Data File Progress"),
                              static_cast<std::int32_t>(files.size()), QStringLiteral("Files to Import"));
        std::vector<ReadEntry> run;
        QElapsedTimer runStarted;
        std::size_t position = 0;
        for (const clsFile& file : files.items()) {
            if (progress->next(file.Filename))
                break;
            if (run.empty())
                runStarted.start();
            if (std::shared_ptr<clsTRS> study = readEntry(file, kind))
                run.push_back({position, file.Filename, std::move(study)});
            else
                problems.emplace(position, file.Filename);
            ++position;
            if (run.size() >= RunLength || (!run.empty() && runStarted.elapsed() >= RunMilliseconds))
                writeRun(run, portfolioID, problems);
            rt::LetPendingMessagesRun();
        }
        writeRun(run, portfolioID, problems);
        progress->next(QString());
    }
    fireHoldingsChanged();
    report(problems);
}
