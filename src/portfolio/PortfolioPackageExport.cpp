// Writing a portfolio package: the index and the holdings' company files, straight from
// memory into the archive, so that no file of the package passes through a shared folder.

#include "PortfolioPackage.h"
#include "clsPortfolioMgr.h"

#include "frame/DialogProcedures.h"
#include "study/clsTRS.h"

#include "platform/db/Snapshot.h"
#include "platform/runtime/Codec1252.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/zip/ZipArchive.h"

#include <vector>

// Gathers the whole package in memory and writes it in one call at the end, so a cancelled dialog
// or a company that fails to load ends the export before the destination is written.
void clsPortfolioMgr::exportPortfolio()
{
    const std::int32_t portId =
        selectPortfolio(0, QStringLiteral("Select Portfolio to Export"), QStringLiteral("Export Portfolio"));
    if (portId == 0)
        return;
    portfoliopackage::PortfolioIndex index;
    index.name = GetPortfolioName(portId).trimmed();
    const QString destination =
        ShowSaveDialog(QStringLiteral("Select destination path and filename"), QStringLiteral("vdp"),
                       index.name + QStringLiteral(".vdp"), QStringLiteral("Veldrin Portfolio|*.vdp"));
    if (destination.isEmpty())
        return;

    std::vector<zipfile::ZipEntry> entries;
    // One pass adds a holding to the index and its company file to the archive, which keeps the
    // two in step and in the order of the rows.
    for (db::Snapshot rows = getCompanyRecordSetForPortfolio(portId); !rows.eof(); rows.moveNext()) {
        const QString ticker = rows.field(QStringLiteral("Ticker")).toString();
        index.holdings.push_back({ticker, rt::CSng(rows.field(QStringLiteral("Shares")))});
        clsTRS study;
        if (!study.DBtoTRS(rows.field(QStringLiteral("CompanyID")).toLong()))
            throw rt::Error(3021, QStringLiteral("No current record."));
        entries.push_back({portfoliopackage::CompanyEntryName(ticker), study.TRSToVDXStream()});
    }
    // The index can be built once the loop has collected the holdings. On import, indexOf takes
    // the last entry whose name does not end in VDX, which is this one.
    entries.push_back({portfoliopackage::IndexEntryName, rt::toCp1252(portfoliopackage::IndexText(index))});
    QString error;
    if (!zipfile::WriteArchive(destination, entries, error))
        throw rt::Error(75, error);
}
