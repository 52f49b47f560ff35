// Reading a portfolio package into the library: the portfolio's name first, then the
// packaged companies through the study's own reader and add step, the portfolio and
// its share counts, all in one transaction. The package is unpacked, a piece at a time,
// only into a private work folder of this run in the program folder.

#include "PortfolioDialogs.h"
#include "PortfolioPackage.h"
#include "PortfolioSupport.h"
#include "clsPortfolioMgr.h"

#include "frame/MessageService.h"
#include "frame/PathProcedures.h"
#include "frame/Places.h"
#include "frame/clsEventMgr.h"
#include "frame/clsCollector.h"
#include "study/clsTRS.h"
#include "workspace/clsCompanies.h"

#include "platform/db/Transaction.h"
#include "platform/runtime/Codec1252.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/zip/ZipArchive.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>
#include <set>

namespace {

constexpr qsizetype MaxPackageBytes = 256 * 1024 * 1024;
// Far above the index of any portfolio's holdings.
constexpr qint64 MaxIndexBytes = 16 * 1024 * 1024;
constexpr std::int16_t Overwrite = 0;
constexpr std::int16_t KeepExisting = 1;

std::int32_t libraryCompanyOf(const QString& ticker)
{
    clsCompanies* registry = Companies();
    return registry ? registry->FindCompanyIDFromTicker(ticker) : -1;
}

bool isCompanyFile(const QString& entryName)
{
    return entryName.endsWith(QStringLiteral("VDX"), Qt::CaseInsensitive);
}

struct PackageOutcome {
    QStringList imported;   // tickers written into the library
    QStringList unreadable; // entry names that did not read as company files
    QStringList repeated;   // tickers the index lists more than once
};

// Each packaged company through the study's own reader and add step, inside the
// caller's transaction: a write that fails reaches the caller, which rolls the whole
// import back.
void importCompanies(const std::vector<zipfile::ExtractedEntry>& entries, std::int16_t duplicateOption,
                     PackageOutcome& outcome)
{
    for (const zipfile::ExtractedEntry& entry : entries) {
        if (!isCompanyFile(entry.name))
            continue;
        clsTRS study;
        if (!study.VDXFileToTRS(entry.file)) {
            outcome.unreadable << entry.name;
            continue;
        }
        const bool inLibrary = libraryCompanyOf(study.ticker) >= 0;
        if (inLibrary && duplicateOption == KeepExisting)
            continue;
        // Read first, then replace: a file that cannot be read leaves the library company.
        if (study.WriteNewCompanyWithin(inLibrary && duplicateOption == Overwrite))
            outcome.imported << study.ticker;
    }
}

void showOutcome(const PackageOutcome& outcome)
{
    QStringList paragraphs;
    if (!outcome.imported.isEmpty())
        paragraphs << QStringLiteral("Companies imported from the package: ") +
                          outcome.imported.join(QStringLiteral(", ")) + QStringLiteral(".");
    if (!outcome.unreadable.isEmpty())
        paragraphs << QStringLiteral("These company files of the package could not be read: ") +
                          outcome.unreadable.join(QStringLiteral(", ")) + QStringLiteral(".");
    if (!outcome.repeated.isEmpty())
        paragraphs << QStringLiteral("These companies are listed more than once in the package; only their first "
                                     "holding was imported: ") +
                          outcome.repeated.join(QStringLiteral(", ")) + QStringLiteral(".");
    if (!paragraphs.isEmpty())
        ShowMessage(paragraphs.join(QStringLiteral("\r\r")));
}

// The last entry that is no company file; one larger than any index could be is none.
std::optional<portfoliopackage::PortfolioIndex> indexOf(const std::vector<zipfile::ExtractedEntry>& entries)
{
    const auto last = std::find_if(entries.rbegin(), entries.rend(),
                                   [](const zipfile::ExtractedEntry& entry) { return !isCompanyFile(entry.name); });
    if (last == entries.rend())
        return std::nullopt;
    QFile file(last->file);
    const std::optional<QByteArray> bytes =
        file.open(QIODevice::ReadOnly) ? ReadAtMost(file, MaxIndexBytes) : std::nullopt;
    if (!bytes)
        return std::nullopt;
    return portfoliopackage::ParseIndex(rt::fromCp1252(*bytes));
}

void fireAfterCommit(const PackageOutcome& outcome, const std::shared_ptr<clsCollector>& portfolio)
{
    if (!outcome.imported.isEmpty()) {
        if (clsEventMgr* bus = EventMgr()) {
            try {
                bus->FireEvent(rt::Variant(QStringLiteral("StockLibraryEvent")), QStringLiteral("AddRemoveCompany"),
                               rt::Variant::missing());
            } catch (const rt::Error&) {
                // A listener's own failure is its own; the companies are in the library.
            }
        }
    }
    FirePortfolioEvent(QStringLiteral("Add"), portfolio);
    auto changed = std::make_shared<clsCollector>();
    changed->item(QStringLiteral("PortID"), portfolio->item(QStringLiteral("Id")));
    FirePortfolioEvent(QStringLiteral("ChangeHoldings"), changed);
}

} // namespace

void clsPortfolioMgr::importPortfolioPackage(const QString& path, std::int16_t duplicateOption)
{
    // Private (0700); one that a kill leaves is removed at the server's next start.
    const QTemporaryDir unpacked(WorkFolderTemplate(PackageWork));
    if (!unpacked.isValid()) {
        ShowMessage(QStringLiteral("The portfolio package could not be unpacked: no work folder could be made in ") +
                    ProgramFolder() + QStringLiteral(". Nothing was imported."));
        return;
    }
    QString error;
    const std::optional<std::vector<zipfile::ExtractedEntry>> entries =
        zipfile::ExtractArchive(path, unpacked.path(), MaxPackageBytes, error);
    if (!entries) {
        ShowMessage(QStringLiteral("The portfolio package could not be read: ") + error);
        return;
    }
    const std::optional<portfoliopackage::PortfolioIndex> index = indexOf(*entries);
    if (!index) {
        ShowMessage(QStringLiteral("The portfolio package holds no readable index: nothing was imported."));
        return;
    }
    auto portfolio = std::make_shared<clsCollector>();
    if (!askNewPortfolio(*portfolio, index->name))
        return;

    PackageOutcome outcome;
    try {
        db::Transaction writing(PortfolioLibrary());
        importCompanies(*entries, duplicateOption, outcome);
        const std::int32_t portId = insertPortfolio(*portfolio);
        std::set<std::int32_t> held;
        for (const portfoliopackage::PackagedHolding& holding : index->holdings) {
            const std::int32_t companyId = libraryCompanyOf(holding.ticker);
            if (companyId < 0)
                continue;
            if (!held.insert(companyId).second) {
                outcome.repeated << holding.ticker;
                continue;
            }
            insertHolding(portId, companyId, holding.shares);
        }
        writing.commit();
        portfolio->item(QStringLiteral("Id"), portId);
        portfolio->item(QStringLiteral("result"), true);
    } catch (const rt::Error& failure) {
        ShowMessage(QStringLiteral("The portfolio package could not be imported: ") + failure.description() +
                    QStringLiteral("\r\rNothing was imported."));
        return;
    }
    fireAfterCommit(outcome, portfolio);
    showOutcome(outcome);
}

void clsPortfolioMgr::importPortfolio()
{
    if (m_dialogs)
        m_dialogs->showPortImport(
            [this](const QString& path, std::int16_t option) { importPortfolioPackage(path, option); });
}
