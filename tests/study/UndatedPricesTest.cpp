// A study without a price date and without a date of data (both empty or 12/30/1899):
// no road files its prices under a month that no company file carries, every export of
// it reads back, and a row filed so before is dropped at the next save.

#include "SavingTestSupport.h"

#include "study/SdfFile.h"
#include "study/VdxFile.h"

#include "platform/runtime/Codec1252.h"
#include "platform/zip/ZipArchive.h"

#include <QDir>
#include <QFile>

#include <functional>

namespace {

using V = rt::Variant;

const QString OutsideThePriceYears = QStringLiteral(
    "SELECT COUNT(*) FROM Prices WHERE Year < 1900 OR Year > 2999 OR Month < 1 OR Month > 12");

std::int64_t rowsOutsideThePriceYears(db::Database& library)
{
    return rt::CLng(library.openQuery(OutsideThePriceYears).field(0));
}

std::vector<int> heldMonthsOutsideThePriceYears(const clsTRS& trs)
{
    std::vector<int> months;
    for (const auto& entry : trs.prices.prices()) {
        if (!IsPriceMonth(entry.second->priceyear, entry.second->pricemonth))
            months.push_back(entry.first);
    }
    return months;
}

// tests/data/AGI.TRS with a current price and prices under the first and last of its 60
// months; its price date and date of data are both 12/30/1899.
QString undatedStudyText()
{
    QFile file(QStringLiteral(VELDRIN_TEST_DATA "/AGI.TRS"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList lines = rt::fromCp1252(file.readAll()).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.at(239), QStringLiteral("12-30-1899"));
    EXPECT_EQ(lines.at(330), QStringLiteral("12-30-1899"));
    lines[90] = QStringLiteral("40");
    lines[477] = QStringLiteral("31.5");
    lines[536] = QStringLiteral("38.25");
    return lines.join(QStringLiteral("\r\n"));
}

class UndatedPrices : public StoredLibrary {
protected:
    UndatedPrices() : StoredLibrary({}) { QDir().mkpath(folder); }

    std::unique_ptr<clsTRS> undated()
    {
        auto trs = std::make_unique<clsTRS>();
        EXPECT_TRUE(trs->StringToTRS(undatedStudyText()));
        return trs;
    }

    const QString folder = home.file(QStringLiteral("export"));
};

TEST_F(UndatedPrices, ReadAndSavedTheStudyFilesNoPriceOutsideThePriceYears)
{
    const auto trs = undated();
    EXPECT_TRUE(heldMonthsOutsideThePriceYears(*trs).empty());
    EXPECT_FLOAT_EQ(trs->CurrentPrice, 40.0f);

    ASSERT_TRUE(trs->WriteNewCompanyToDB());
    EXPECT_EQ(rowsOutsideThePriceYears(library()), 0);
    ASSERT_TRUE(trs->SaveTRSToExistingDBRecord());
    EXPECT_EQ(rowsOutsideThePriceYears(library()), 0);
    EXPECT_FLOAT_EQ(loaded(trs->companyID)->CurrentPrice, 40.0f);
}

// The figures every one of the four files carries; the monthly price only where the file
// holds the stored rows (the .TRS text holds the 60 months up to its price date).
void expectCarried(clsTRS& back, clsTRS& written, bool monthlyRows)
{
    EXPECT_EQ(back.Name, written.Name);
    EXPECT_EQ(back.ticker, written.ticker);
    EXPECT_EQ(back.exchange, written.exchange);
    EXPECT_FLOAT_EQ(back.CurrentPrice, written.CurrentPrice);
    EXPECT_EQ(back.LastFiscalYearofData(), written.LastFiscalYearofData());
    for (std::int16_t position = 1; position <= clsYears::NumPositions; ++position) {
        const V p(position);
        for (int index : {AnnualIndex::HighPrice, AnnualIndex::LowPrice, AnnualIndex::Sales, AnnualIndex::EPS}) {
            EXPECT_TRUE(back.AnnualData.getData(index, p) == written.AnnualData.getData(index, p))
                << "annual index " << index << " position " << position;
        }
    }
    EXPECT_EQ(back.LastQuarterDate(), written.LastQuarterDate());
    for (int k = 1; k <= clsTRS::VisibleQuarters; ++k) {
        for (int code : {QuarterIndex::Sales, QuarterIndex::EPS}) {
            EXPECT_TRUE(back.visibleQuarter(k).getData(code) == written.visibleQuarter(k).getData(code))
                << "quarter " << k << " code " << code;
        }
    }
    if (monthlyRows) {
        EXPECT_EQ(back.prices.GetPrice(2005, 11), rt::Currency::fromDouble(41.25));
    }
    EXPECT_TRUE(heldMonthsOutsideThePriceYears(back).empty());
}

struct Export {
    const char* name;
    bool monthlyRows;
    std::function<bool(clsTRS&, const QString& folder)> write;
    std::function<bool(clsTRS&, const QString& folder)> read;
};

bool readZip(clsTRS& trs, const QString& folder)
{
    QString error;
    const auto entries = zipfile::ReadArchive(folder + QStringLiteral("/AGI.ZIP"), 1 << 20, error);
    return entries && !entries->empty() && trs.StringToTRS(rt::fromCp1252(entries->front().data));
}

const Export Exports[] = {
    {"VDX", true, [](clsTRS& t, const QString& f) { return t.TRSToVDX(f, true); },
     [](clsTRS& t, const QString& f) { return t.VDXFileToTRS(f + QStringLiteral("/AGI.VDX")); }},
    {"SDF", true, [](clsTRS& t, const QString& f) { return t.TRSToSDF(f, true); },
     [](clsTRS& t, const QString& f) { return t.SDFFileToTRS(f + QStringLiteral("/AGI.SDF")); }},
    {"TRS", false, [](clsTRS& t, const QString& f) { return t.TRSToFile(f, true); },
     [](clsTRS& t, const QString& f) { return t.filetoTRS(f + QStringLiteral("/AGI.TRS")); }},
    {"ZIP", false, [](clsTRS& t, const QString& f) { return t.exportAdd(f + QStringLiteral("/AGI.ZIP")); },
     &readZip},
};

TEST_F(UndatedPrices, SavedWithQuartersAndOneMonthlyPriceEveryExportReadsBack)
{
    const auto imported = undated();
    ASSERT_TRUE(imported->WriteNewCompanyToDB());
    imported->prices.SetPrice(2005, 11, V(41.25));
    ASSERT_TRUE(imported->SaveTRSToExistingDBRecord());

    for (const Export& format : Exports) {
        SCOPED_TRACE(format.name);
        const auto study = loaded(imported->companyID);
        ASSERT_TRUE(format.write(*study, folder)) << messages.last().text.toStdString();
        clsTRS back;
        ASSERT_TRUE(format.read(back, folder)) << messages.last().text.toStdString();
        expectCarried(back, *study, format.monthlyRows);
    }
}

// A month filed under 1899 by an earlier version, while the company still has no price date.
class StoredBefore1900 : public SavingLibrary {
protected:
    StoredBefore1900()
    {
        setStored(storedId(), "CurrentPriceDate", V(rt::ZeroDate()));
        library().execute(
            QStringLiteral("INSERT INTO Prices (CompanyId, Year, Month, Price) VALUES (?, 1899, 12, 40)"),
            {V(storedId())});
    }
};

TEST_F(StoredBefore1900, ItsExportsReadBackAndTheNextSaveDropsIt)
{
    const std::int64_t dated = CountRows(library(), QStringLiteral("Prices"), storedId()) - 1;
    const auto trs = loaded(storedId());

    clsTRS fromVdx;
    EXPECT_TRUE(vdxfile::ReadVdxBytes(fromVdx, trs->TRSToVDXStream())) << messages.last().text.toStdString();
    EXPECT_EQ(fromVdx.prices.GetPrice(2004, 12), trs->prices.GetPrice(2004, 12));
    const QStringList sdf = trs->TRSToSDFString().split(QStringLiteral("\r\n"));
    ASSERT_GT(sdf.size(), 127);
    EXPECT_FALSE(sdf.at(126).contains(QStringLiteral("1899"))) << "the years of the monthly prices";

    ASSERT_TRUE(trs->SaveTRSToExistingDBRecord());
    EXPECT_EQ(rowsOutsideThePriceYears(library()), 0);
    EXPECT_EQ(CountRows(library(), QStringLiteral("Prices"), storedId()), dated) << "the dated months stay";
}

} // namespace
