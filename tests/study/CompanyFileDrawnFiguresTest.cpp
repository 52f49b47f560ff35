// A study read from a company file shows, before any page is drawn, the forecast high,
// the zones and the zone word that it shows once its pages are drawn and once it is
// saved and opened from the library again; the read keeps the file's four-quarter
// totals and re-opens no offense alert.

#include "StoredCompanyFixture.h"

#include "EvaluationSupport.h"
#include "FakePortfolioService.h"

#include "study/BackPage.h"
#include "study/FrontPage.h"
#include "study/LogChart.h"
#include "study/SdfFile.h"
#include "study/TextReports.h"
#include "study/VdxFile.h"

#include "platform/draw/ImageCanvas.h"
#include "platform/runtime/Codec1252.h"

#include <QFile>

#include <functional>

namespace {

// The sample file with the price and P/E of the variant that showed two answers: the
// file's high EPS estimate (4.25) is not the one its growth gives.
QStringList sampleLines()
{
    QFile file(QStringLiteral(VELDRIN_TEST_DATA "/AGI.SDF"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList lines = rt::fromCp1252(file.readAll()).split(QStringLiteral("\r\n"));
    lines[13] = QStringLiteral("50.85"); // field 13, the price
    lines[14] = QStringLiteral("99");    // field 14, the P/E
    return lines;
}

QByteArray sampleSdf()
{
    return rt::toCp1252(sampleLines().join(QStringLiteral("\r\n")));
}

// The same study as a .VDX, with the file's own high EPS estimate as the .SDF has it.
QByteArray sampleVdx()
{
    clsTRS source;
    EXPECT_TRUE(sdffile::ReadSdfBytes(source, sampleSdf()));
    source.HighEPSEstimate = sampleLines()[222].toFloat();
    return source.TRSToVDXStream();
}

struct Shown {
    float highEps;
    float forecastHigh;
    QString zoneWord;
    QStringList reportLines;
};

// The lines of the analysis report that carry the forecast high, the zones and the zone word.
QStringList reportLines(clsTRS& trs)
{
    QStringList lines;
    for (const QString& line : BuildTRSAsciiReport(trs).split(QStringLiteral("\r\n"))) {
        if (line.startsWith(QStringLiteral("Forecast High Price:")) || line.contains(QStringLiteral("--Buy --")) ||
            line.startsWith(QStringLiteral("Current Price of ")))
            lines << line;
    }
    return lines;
}

Shown shownBy(clsTRS& trs)
{
    return {trs.HighEPSEstimate, trs.ProjExtremeHighPrice, trs.currentPriceRange, reportLines(trs)};
}

void expectSame(const Shown& actual, const Shown& expected, const char* when)
{
    SCOPED_TRACE(when);
    EXPECT_EQ(actual.highEps, expected.highEps);
    EXPECT_EQ(actual.forecastHigh, expected.forecastHigh);
    EXPECT_EQ(actual.zoneWord, expected.zoneWord);
    EXPECT_EQ(actual.reportLines, expected.reportLines);
}

// Both pages drawn as the company window shows them.
void drawPages(clsTRS& trs)
{
    draw::ImageCanvas front(816, 1056);
    RegisterFrontCanvasScaleAndMargins(trs, &front, -0.25F, 0, 0, 0.056F);
    SetBestGraphScale(trs);
    DrawFront(trs);
    draw::ImageCanvas back(816, 1056);
    trs.BackCanvasReg.RegisterCanvasScaleAndMargins(&back, -0.45F, 0, -0.25F, 0.05F);
    DrawBackPage(trs);
    trs.FrontCanvasReg.setCanvas(nullptr);
    trs.BackCanvasReg.setCanvas(nullptr);
}

struct Reader {
    const char* name;
    std::function<QByteArray()> bytes;
    std::function<bool(clsTRS&, const QByteArray&)> read;
};

const Reader Readers[] = {
    {"SDF", sampleSdf, sdffile::ReadSdfBytes},
    {"VDX", sampleVdx, vdxfile::ReadVdxBytes},
};

class CompanyFileDrawn : public StoredLibrary {
protected:
    CompanyFileDrawn() : StoredLibrary({}) {}
    EvaluationSettings settings;
    FakePortfolioService portfolios;
};

TEST_F(CompanyFileDrawn, AReadStudyShowsWhatItsDrawnPagesAndTheLibraryShow)
{
    for (const Reader& reader : Readers) {
        SCOPED_TRACE(reader.name);
        const QByteArray bytes = reader.bytes();
        portfolios.offenseCalls.clear();
        clsTRS study;
        ASSERT_TRUE(reader.read(study, bytes));
        EXPECT_TRUE(portfolios.offenseCalls.empty()) << "a study just read re-opens no alert";
        const Shown read = shownBy(study);
        ASSERT_EQ(read.reportLines.size(), 3);
        EXPECT_NE(read.highEps, 4.25F) << "the growth gives the estimate, not the file";

        clsTRS drawn;
        ASSERT_TRUE(reader.read(drawn, bytes));
        drawPages(drawn);
        expectSame(shownBy(drawn), read, "drawn");

        // One library for both readers: each study under a name of its own.
        study.ticker = QString::fromLatin1(reader.name);
        study.Name += QStringLiteral(" ") + study.ticker;
        ASSERT_TRUE(study.WriteNewCompanyToDB(true))
            << (messages.calls().empty() ? std::string() : messages.last().text.toStdString());
        auto reloaded = loaded(study.companyID);
        expectSame(shownBy(*reloaded), read, "saved and opened again");
    }
}

// The file's four-quarter totals stand as written, the empty ones too.
TEST_F(CompanyFileDrawn, TheFilesFourQuarterTotalsAreKept)
{
    const QStringList lines = sampleLines();
    const QStringList years = lines[127].split(u'\t');
    const QStringList numbers = lines[128].split(u'\t');
    for (const Reader& reader : Readers) {
        SCOPED_TRACE(reader.name);
        clsTRS study;
        ASSERT_TRUE(reader.read(study, reader.bytes()));
        for (int series = QuarterIndex::Sales; series <= QuarterIndex::TaxDollars; ++series) {
            const QStringList totals = lines[139 + series].split(u'\t');
            for (qsizetype k = 0; k < years.size(); ++k) {
                SCOPED_TRACE(series * 100 + k);
                const clsQuarter* quarter = study.quarters.find(years[k] + numbers[k]);
                ASSERT_NE(quarter, nullptr);
                if (totals[k].isEmpty())
                    EXPECT_FALSE(quarter->NotNull4qtr(series));
                else
                    EXPECT_DOUBLE_EQ(quarter->Get4QtrValue(series).toDouble(), totals[k].toDouble());
            }
        }
    }
}

} // namespace
