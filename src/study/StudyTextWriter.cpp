// Writing the .TRS text company file.

#include "CompanyFileFields.h"
#include "CompanyFileIO.h"
#include "CompanyFileName.h"
#include "StudyTextFile.h"
#include "clsTRS.h"

#include "frame/DateProcedures.h"
#include "frame/MessageService.h"
#include "frame/PathProcedures.h"
#include "platform/runtime/Codec1252.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"

#include <QFile>
#include <QSaveFile>

#include <array>
#include <memory>
#include <vector>

namespace {

using companyfields::dbl;
using companyfields::integer;
using companyfields::oneLine;
using companyfields::optional;
using companyfields::single;

constexpr int ProgramMajor = 5;
constexpr int ProgramMinor = 0;
constexpr int ProgramRevision = 0;

// The quarters the file carries besides the eight visible ones, and the tax rates of all twenty.
constexpr int AllQuarters = trsfile::EarlierQuarters + clsTRS::VisibleQuarters;

QString fixedOrEmpty(const rt::Variant& value)
{
    if (value.isNull() || value.isEmpty())
        return {};
    return rt::CurrencyText(rt::CCur(value));
}

// A growth held in percent, written as a fraction.
QString fractionOrEmpty(const rt::Variant& percent)
{
    if (percent.isNull() || percent.isEmpty())
        return {};
    return single(rt::CSng(percent) / 100.0f);
}

QString fileDate(rt::Date date)
{
    return rt::Format(rt::Variant(date), QStringLiteral("mm-dd-yyyy"));
}

// 100 x (recent / yearAgo - 1); 0 when the year-ago figure is 0 or missing.
float percentChange(const clsQuarter& recent, const clsQuarter& yearAgo, int code)
{
    if (!yearAgo.notNull(code) || yearAgo.GetValue(code).toDouble() == 0)
        return 0;
    return static_cast<float>(100 * (recent.GetValue(code).toDouble() / yearAgo.GetValue(code).toDouble() - 1));
}

// Tax dollars as percent of the pre-tax profit; 0 for a profit of 0, empty when either is missing.
QString taxRate(const clsQuarter& quarter)
{
    if (!quarter.notNull(QuarterIndex::PreTaxProfit) || !quarter.notNull(QuarterIndex::TaxDollars))
        return {};
    const double preTax = quarter.GetValue(QuarterIndex::PreTaxProfit).toDouble();
    if (preTax == 0)
        return dbl(0);
    return dbl(100 * quarter.GetValue(QuarterIndex::TaxDollars).toDouble() / preTax);
}

class TextWriter {
public:
    explicit TextWriter(clsTRS& trs) : m_trs(trs), m_lines(trsfile::LineCount + 1) {}

    QString write()
    {
        collectQuarters();
        annualBlocks();
        currentFigures();
        judgement();
        results();
        quarterLines();
        identity();
        calendar();
        extendedPart();
        QString text;
        for (int n = 1; n <= trsfile::LineCount; ++n)
            // Every value owns exactly one line, whatever a text (a name from a binary file,
            // say) holds.
            text += oneLine(m_lines[static_cast<std::size_t>(n)]).trimmed() + QStringLiteral("\r\n");
        return text;
    }

private:
    void set(int line, const QString& value) { m_lines[static_cast<std::size_t>(line)] = value; }

    rt::Variant annual(int index, int position)
    {
        return m_trs.AnnualData.getData(index, rt::Variant(static_cast<std::int16_t>(position)));
    }

    // The twelve earlier quarters and the eight visible ones, oldest first, taken from the
    // records as they are: the quarter window is not moved.
    void collectQuarters()
    {
        const clsQuarter& first = m_trs.visibleQuarter(1);
        int year = first.QtrYear;
        int quarter = first.QuarterNum;
        for (int k = trsfile::EarlierQuarters - 1; k >= 0; --k) {
            StepQuarter(year, quarter, -1);
            m_earlier[static_cast<std::size_t>(k)] = earlierQuarter(year, quarter);
        }
        for (int k = 0; k < trsfile::EarlierQuarters; ++k)
            m_all[static_cast<std::size_t>(k)] = m_earlier[static_cast<std::size_t>(k)];
        for (int k = 1; k <= clsTRS::VisibleQuarters; ++k)
            m_all[static_cast<std::size_t>(trsfile::EarlierQuarters + k - 1)] = &m_trs.visibleQuarter(k);
    }

    // The record the study holds for the quarter, else the company's stored one (none for a
    // company not in the library).
    const clsQuarter* earlierQuarter(int year, int quarter)
    {
        const QString key = QString::number(year) + QString::number(quarter);
        if (const clsQuarter* held = m_trs.quarters.find(key))
            return held;
        m_loaded.push_back(m_trs.quarters.newQuarter(m_trs.companyID, year, quarter));
        return m_loaded.back().get();
    }

    void annualBlocks()
    {
        using namespace AnnualIndex;
        static constexpr std::array<int, 9> blocks{HighPrice, LowPrice, Sales,    TaxRate, PreTaxProfit,
                                                   NetIncome, BookValue, EPS,     Dividend};
        for (int i = 1; i <= clsYears::NumPositions; ++i) {
            for (std::size_t b = 0; b < blocks.size(); ++b)
                set(static_cast<int>(b) * 10 + i, fixedOrEmpty(annual(blocks[b], i)));
            set(113 + i, integer(m_trs.AnnualData.getYear(rt::Variant(static_cast<std::int16_t>(i))).Outlier));
            const rt::Variant debt = annual(LTDebt, i);
            set(164 + i, debt.isNull() ? QString() : integer(rt::CLng(debt)));
            set(174 + i, fixedOrEmpty(annual(Shares, i)));
        }
    }

    void currentFigures()
    {
        set(91, single(m_trs.CurrentPrice));
        set(92, single(m_trs.CurrentPE));
        set(93, single(m_trs.CurrentDiv));
        set(94, integer(m_trs.LastFiscalYearofData()));
        set(95, integer(m_trs.NumberOfYears));
        set(96, single(m_trs.WeekHigh52));
        set(97, single(m_trs.WeekLow52));
        set(98, single(m_trs.CommonIssued));
        set(102, single(m_trs.TotalDebt));
    }

    void judgement()
    {
        set(108, integer(m_trs.LastFiscalYearofData() + 5));
        set(109, single(m_trs.ACE_FutureEarnings));
        set(110, single(m_trs.SelectedLowPrice));
        set(111, single(m_trs.SelectedHighPE));
        set(112, single(m_trs.SelectedLowPE));
        set(113, single(m_trs.HighYield));
        set(124, single(m_trs.LowEPSEstimate));
        set(126, fractionOrEmpty(m_trs.ProjEPSGrowth));
        set(128, fractionOrEmpty(m_trs.ProjSalesGrowth));
        set(135, single(m_trs.ProjPreTaxProfit));
        set(136, single(m_trs.ProjTaxRate));
        set(137, dbl(m_trs.ProjPrefDiv));
        set(138, single(m_trs.ProjLiab));
        set(139, single(m_trs.ProjShares));
        set(145, single(m_trs.SelectedLowPrice));
        set(148, optional(m_trs.Perc_div_payout));
        set(149, single(m_trs.HighEPSEstimate));
        set(150, single(m_trs.HighEPSEstimate));
        set(198, fractionOrEmpty(m_trs.ProjEPSGrowth));
        set(229, single(m_trs.ACE_EarningsGrowthRate / 100.0f));
        set(364, optional(m_trs.EPSEst12Month));
    }

    void results()
    {
        set(129, dbl(m_trs.CurrentDivYield));
        set(130, dbl(m_trs.AverageYield));
        set(131, single(m_trs.HistEPSGrowth));
        set(132, single(m_trs.Avg5YrPE));
        set(133, single(m_trs.UpDownRatio));
        set(143, single(m_trs.HistSalesGrowth));
        set(144, single(m_trs.AverageReturnEquity));
        set(151, single(m_trs.ProjExtremeHighPrice));
        set(197, optional(m_trs.TotalReturn));
        set(199, single(m_trs.ProjSeverePrice));
        set(262, m_trs.TrendPretax);
        set(263, m_trs.TrendROE);
    }

    void quarterLines()
    {
        using namespace QuarterIndex;
        const clsQuarter& q8 = m_trs.visibleQuarter(8);
        const clsQuarter& q4 = m_trs.visibleQuarter(4);
        set(104, fixedOrEmpty(q8.getData(Sales)));
        set(105, fixedOrEmpty(q4.getData(Sales)));
        set(106, fixedOrEmpty(q8.getData(EPS)));
        set(107, fixedOrEmpty(q4.getData(EPS)));
        set(125, single(percentChange(q8, q4, EPS)));
        set(127, single(percentChange(q8, q4, Sales)));
        for (int n = 1; n <= clsTRS::VisibleQuarters; ++n) {
            const clsQuarter& q = m_trs.visibleQuarter(n);
            set(201 + n, fixedOrEmpty(q.getData(Sales)));
            set(209 + n, fixedOrEmpty(q.getData(EPS)));
            set(314 + n, fixedOrEmpty(q.getData(PreTaxProfit)));
        }
    }

    void identity()
    {
        set(226, dbl(m_trs.Perc_inside_owner));
        set(227, dbl(m_trs.InstOwner));
        set(228, dbl(m_trs.full_Dil_shares));
        set(232, integer(m_trs.FiscalYearEndMonth));
        set(236, m_trs.Name);
        set(237, m_trs.ticker);
        set(238, m_trs.exchange);
        set(239, m_trs.Source);
        set(240, fileDate(m_trs.DateOfData));
        set(241, m_trs.Reference);
        set(242, m_trs.PreparedBy);
        set(243, trsfile::ProgramMarker());
        set(244, m_trs.Industry);
        set(245, dbl(m_trs.StockSplitIndicator));
        set(246, single(m_trs.PreferredStock));
        set(247, single(m_trs.PreferredDiv));
        set(248, single(m_trs.EstTaxRate));
        set(278, m_trs.QualitySource);
        set(280, m_trs.QualityRating);
    }

    void calendar()
    {
        set(255, fileDate(m_trs.LastQuarterDate()));
        set(256, rt::CStr(rt::Variant(m_trs.GetDateFromYearAndQuarter(m_trs.LastFiscalYearofData(), 4))));
        set(259, integer(m_trs.StartProjFromPoint()));
        set(270, integer(m_trs.LastQuarterMonth()));
        set(271, integer(m_trs.LastQuarterYear()));
        set(331, fileDate(m_trs.CurrentPriceDate));
    }

    void extendedPart()
    {
        using namespace QuarterIndex;
        set(401, QStringLiteral("Sector"));
        for (int k = 0; k < trsfile::EarlierQuarters; ++k) {
            const clsQuarter& q = *m_earlier[static_cast<std::size_t>(k)];
            set(402 + k, fixedOrEmpty(q.getData(Sales)));
            set(414 + k, fixedOrEmpty(q.getData(EPS)));
            set(426 + k, fixedOrEmpty(q.getData(PreTaxProfit)));
        }
        for (int k = 0; k < AllQuarters; ++k)
            set(458 + k, taxRate(*m_all[static_cast<std::size_t>(k)]));

        int year = rt::Year(m_trs.CurrentPriceDate) - 5;
        int month = rt::Month(m_trs.CurrentPriceDate) + 1;
        for (int k = 0; k < trsfile::MonthlyPrices; ++k) {
            if (month > 12) {
                month = 1;
                ++year;
            }
            // A month its reader leaves out (a study never priced) goes as one without a price.
            const rt::Currency price =
                IsPriceMonth(year, month) ? m_trs.prices.GetPrice(year, month) : rt::Currency();
            set(478 + k, rt::CurrencyText(price));
            ++month;
        }
    }

    clsTRS& m_trs;
    std::vector<QString> m_lines;
    std::array<const clsQuarter*, trsfile::EarlierQuarters> m_earlier{};
    std::array<const clsQuarter*, AllQuarters> m_all{};
    std::vector<std::unique_ptr<clsQuarter>> m_loaded;
};

void reportExportFailure(const QString& description)
{
    ShowMessage(QStringLiteral("An error has occurred: ") + description + QStringLiteral("  Export aborted."),
                MessageButtons::OK, MessageIcon::None, QStringLiteral("Export Error"));
}

} // namespace

QString trsfile::ProgramMarker()
{
    return QStringLiteral("VDX%1.%2.%3").arg(ProgramMajor).arg(ProgramMinor).arg(ProgramRevision);
}

QString clsTRS::TRSToString()
{
    try {
        return TextWriter(*this).write();
    } catch (const rt::Error& e) {
        reportExportFailure(e.description());
        return {};
    }
}

bool clsTRS::TRSToFile(const QString& folder, bool overwrite)
{
    const QString path = ExportTarget(ticker, folder, QStringLiteral(".TRS"), overwrite, reportExportFailure);
    if (path.isEmpty())
        return false;
    const QString text = TRSToString();
    if (text.isEmpty())
        return false;
    return WriteExportFile(path, rt::toCp1252(text + QStringLiteral("\r\n")), reportExportFailure);
}
