// Reading a portfolio package into the library: the portfolio's name first, then the
// packaged companies through the study's own reader and add step, the portfolio and
// its share counts, all in one transaction. The package is unpacked only into a
// private folder of this run.

#include "PortfolioDialogs.h"
#include "PortfolioPackage.h"
#include "PortfolioSupport.h"
#include "clsPortfolioMgr.h"

#include "frame/MessageService.h"
#include "frame/clsEventMgr.h"
#include "frame/clsCollector.h"
#include "study/clsTRS.h"
#include "workspace/clsCompanies.h"

#include "platform/db/Transaction.h"
#include "platform/runtime/Codec1252.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/zip/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>
#include <set>

namespace {

constexpr qsizetype MaxPackageBytes = 256 * 1024 * 1024;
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
void importCompanies(const std::vector<zipfile::ZipEntry>& entries, std::int16_t duplicateOption,
                     const QTemporaryDir& unpacked, PackageOutcome& outcome)
{
    for (const zipfile::ZipEntry& entry : entries) {
        if (!isCompanyFile(entry.name))
            continue;
        // The zip layer hands over base names only, so the file stays in our folder.
        const QString file = QDir(unpacked.path()).filePath(entry.name);
        QFile out(file);
        clsTRS study;
        const bool written = out.open(QIODevice::WriteOnly) && out.write(entry.data) == entry.data.size();
        out.close();
        if (!written || !study.VDXFileToTRS(file)) {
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

std::optional<portfoliopackage::PortfolioIndex> indexOf(const std::vector<zipfile::ZipEntry>& entries)
{
    std::optional<portfoliopackage::PortfolioIndex> index;
    for (const zipfile::ZipEntry& entry : entries) {
        if (!isCompanyFile(entry.name))
            index = portfoliopackage::ParseIndex(rt::fromCp1252(entry.data));
    }
    return index;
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
    QString error;
    const std::optional<std::vector<zipfile::ZipEntry>> entries = zipfile::ReadArchive(path, MaxPackageBytes, error);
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
    // A temporary folder that does not exist gives an empty base, and the unpacked files
    // would land in the working folder: the base is checked before anything is written.
    const QString base = QDir::tempPath();
    const QTemporaryDir unpacked(QDir(base.isEmpty() ? QStringLiteral("/nonexistent") : base)
                                     .filePath(QStringLiteral("veldrin-package-XXXXXX")));
    if (base.isEmpty() || !QDir::isAbsolutePath(base) || !unpacked.isValid()) {
        ShowMessage(QStringLiteral("The portfolio package could not be unpacked: no temporary folder could be "
                                   "made. Nothing was imported."));
        return;
    }

    PackageOutcome outcome;
    try {
        db::Transaction writing(PortfolioLibrary());
        importCompanies(*entries, duplicateOption, unpacked, outcome);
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
