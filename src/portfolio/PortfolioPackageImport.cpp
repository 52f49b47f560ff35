// Reading a portfolio package into the library: the packaged companies through the
// study's own reader and add step, then the portfolio with their share counts. The
// package is unpacked only into a private folder of this run.

#include "PortfolioDialogs.h"
#include "PortfolioPackage.h"
#include "PortfolioSupport.h"
#include "clsPortfolioMgr.h"

#include "frame/MessageService.h"
#include "frame/clsCollector.h"
#include "study/clsTRS.h"
#include "workspace/clsCompanies.h"

#include "platform/db/Transaction.h"
#include "platform/runtime/Codec1252.h"
#include "platform/runtime/Convert.h"
#include "platform/zip/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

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
};

// A failed or declined write is told by the study's own add step; only reading is ours.
PackageOutcome importCompanies(const std::vector<zipfile::ZipEntry>& entries, std::int16_t duplicateOption)
{
    PackageOutcome outcome;
    QTemporaryDir unpacked;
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
        if (study.WriteNewCompanyToDB(inLibrary && duplicateOption == Overwrite))
            outcome.imported << study.ticker;
    }
    return outcome;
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
    if (!paragraphs.isEmpty())
        ShowMessage(paragraphs.join(QStringLiteral("\r\r")));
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
    std::optional<portfoliopackage::PortfolioIndex> index;
    for (const zipfile::ZipEntry& entry : *entries) {
        if (!isCompanyFile(entry.name))
            index = portfoliopackage::ParseIndex(rt::fromCp1252(entry.data));
    }
    if (!index) {
        ShowMessage(QStringLiteral("The portfolio package holds no readable index: nothing was imported."));
        return;
    }

    const PackageOutcome outcome = importCompanies(*entries, duplicateOption);
    const std::shared_ptr<clsCollector> portfolio = newPortfolio(index->name);
    if (ResultIsTrue(*portfolio)) {
        const std::int32_t portId = rt::CLng(portfolio->item(QStringLiteral("Id")));
        {
            db::Transaction writing(PortfolioLibrary());
            for (const portfoliopackage::PackagedHolding& holding : index->holdings) {
                const std::int32_t companyId = libraryCompanyOf(holding.ticker);
                if (companyId >= 0)
                    insertHolding(portId, companyId, holding.shares);
            }
            writing.commit();
        }
        auto changed = std::make_shared<clsCollector>();
        changed->item(QStringLiteral("PortID"), portId);
        FirePortfolioEvent(QStringLiteral("ChangeHoldings"), changed);
    }
    showOutcome(outcome);
}

void clsPortfolioMgr::importPortfolio()
{
    if (m_dialogs)
        m_dialogs->showPortImport(
            [this](const QString& path, std::int16_t option) { importPortfolioPackage(path, option); });
}
