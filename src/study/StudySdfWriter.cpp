// Writing the .SDF exchange file.

#include "CompanyFileFields.h"
#include "CompanyFileIO.h"
#include "CompanyFileRows.h"
#include "SdfFile.h"
#include "clsTRS.h"

#include "frame/MessageService.h"
#include "frame/PathProcedures.h"
#include "platform/db/Database.h"
#include "platform/runtime/Codec1252.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <QFile>
#include <QSaveFile>

#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

using companyfields::dbl;
using companyfields::integer;
using companyfields::oneLine;
using companyfields::optional;
using companyfields::single;

// Builds the text of an exchange file from a study and writes it to disk. SdfWriter fills a table
// of numbered lines, each section method setting its own, and joins them in order at the end; a
// line that none sets stays empty but is still written, since readers find values by line number.
// Numbers here are one-based, one higher than the reader's. A study without prices, quarters or
// annual figures raises an error, which TRSToSDFString() reports and turns into an empty text, and
// TRSToSDF() then writes nothing.
QString flag(bool value)
{
    return value ? QStringLiteral("-1") : QStringLiteral("0");
}

QString date(rt::Date value)
{
    return rt::CStr(rt::Variant(value));
}

// A text of several lines on one line: each break (CR LF, or a CR or LF alone) as the mark.
QString marked(const QString& text)
{
    QString out = text;
    // The pair goes first: replaced one by one, its CR and LF would leave two marks for a single
    // break.
    out.replace(QStringLiteral("\r\n"), QString(QChar(sdffile::LineBreakMark)));
    out.replace(u'\r', QChar(sdffile::LineBreakMark));
    out.replace(u'\n', QChar(sdffile::LineBreakMark));
    return out;
}

QString entry(const rt::Variant& value)
{
    // Null becomes an empty entry and zero the text 0, the distinction the reader's figure()
    // relies on.
    return value.isNull() ? QString() : rt::CStr(value).trimmed();
}

class SdfWriter {
public:
    // One slot more than there are lines, so that slot 0 stays unused and the line numbers serve
    // as indexes unchanged.
    explicit SdfWriter(clsTRS& trs) : m_trs(trs), m_lines(sdffile::LineCount + 1) {}

    QString write()
    {
        identity();
        currentValues();
        judgementAndResults();
        pricesLines();
        quarterLines();
        annualLines();
        laterFields();
        QString text;
        for (int n = 1; n <= sdffile::LineCount; ++n)
            text += m_lines[static_cast<std::size_t>(n)] + QStringLiteral("\r\n");
        return text;
    }

private:
    void set(int line, const QString& value) { m_lines[static_cast<std::size_t>(line)] = value; }
    db::Database* library() const { return m_trs.library(); }

    void identity()
    {
        clsTRS& t = m_trs;
        set(1, sdffile::Version());
        set(2, date(t.LastUpdate));
        set(3, oneLine(t.PreparedBy));
        set(4, oneLine(t.Name));
        set(5, oneLine(t.ticker));
        set(6, date(t.LastQuarterDate()));
        set(8, integer(t.LastFiscalYearofData()));
        set(9, integer(t.NumberOfYears != 0 ? t.NumberOfYears : storedYearCount()));
        set(12, oneLine(t.exchange));
        set(13, oneLine(t.Industry));
    }

    // A study that is not stored counts the years it would store.
    int storedYearCount()
    {
        if (m_trs.companyID <= 0)
            return static_cast<int>(StudyAnnualRows(m_trs, {"EPS"}).size());
        // A stored study is counted in the database, so it needs an open library; without one the
        // export ends in this error.
        if (!library())
            throw rt::Error(91, QStringLiteral("Object variable or With block variable not set"));
        db::Snapshot count = library()->openQuery(
            QStringLiteral("SELECT Count(Year) AS CountOfYear FROM Annual WHERE CompanyID = ?"),
            {rt::Variant(m_trs.companyID)});
        return count.eof() ? 0 : rt::CInt(count.field(QStringLiteral("countofYear")));
    }

    // Two percentages leave as fractions: 25 in Perc_inside_owner is written as 0.25, which the
    // reader multiplies by 100. ACE_EarningsGrowthRate is treated the same way.
    void currentValues()
    {
        clsTRS& t = m_trs;
        set(14, single(t.CurrentPrice));
        set(15, single(t.CurrentPE));
        set(16, single(t.CurrentDiv));
        set(17, single(t.WeekHigh52));
        set(18, single(t.WeekLow52));
        set(19, single(t.CommonIssued));
        set(23, single(t.TotalDebt));
        set(72, dbl(t.Perc_inside_owner / 100));
        set(73, dbl(t.InstOwner));
        set(74, single(t.ACE_EarningsGrowthRate / 100.0f));
        set(76, dbl(t.StockSplitIndicator));
        set(77, single(t.PreferredStock));
        const bool valueLine = rt::UCase(t.QualitySource) == QStringLiteral("VL");
        set(valueLine ? 79 : 78, oneLine(t.QualityRating));
        set(81, single(t.ACE_FutureEarnings));
        set(101, marked(t.noteText()));
        set(103, oneLine(t.QualitySource));
        set(104, date(t.CurrentPriceDate));
        set(107, date(t.DateOfData));
        set(110, sdffile::ProgramMarker());
    }

    // Values passed through optional() may be Null, a judgement not yet made, and such a line is
    // left empty so that the reader gets Null back and not 0.
    void judgementAndResults()
    {
        clsTRS& t = m_trs;
        set(30, optional(t.ProjEPSGrowth));
        set(32, optional(t.ProjSalesGrowth));
        set(33, dbl(t.CurrentDivYield));
        set(34, dbl(t.AverageYield));
        set(35, single(t.HighYield));
        set(36, single(t.HistEPSGrowth));
        set(38, single(t.UpDownRatio));
        set(39, single(t.AvgEarningsPerShare5));
        set(40, single(t.AverageProfitMargin));
        set(42, single(t.PreferredDiv));
        set(43, single(t.ProjLiab));
        set(44, single(t.ProjShares));
        set(48, single(t.HistSalesGrowth));
        set(49, single(t.AverageReturnEquity));
        set(50, single(t.SelectedLowPrice));
        set(53, dbl(t.ProjPrefDiv));
        set(70, optional(t.TotalReturn));
        set(71, single(t.ProjSeverePrice));
        set(87, optional(t.EPSEst12Month));
    }

    // The newest prices that readers keep, oldest first.
    void pricesLines()
    {
        std::vector<StoredRow> rows = StudyPriceRows(m_trs);
        if (rows.empty())
            throw rt::Error(0, QStringLiteral("The company has no monthly prices."));
        // The reader keeps the first MaxPrices entries, so the excess is cut from the front here,
        // where the oldest rows are: with three rows too many, the first three go.
        if (rows.size() > static_cast<std::size_t>(sdffile::MaxPrices))
            rows.erase(rows.begin(), rows.end() - sdffile::MaxPrices);
        QStringList prices, months, years;
        for (const StoredRow& row : rows) {
            prices << entry(row.figures.at(0));
            months << integer(row.period);
            years << integer(row.year);
        }
        set(125, prices.join(u'\t'));
        set(126, months.join(u'\t'));
        set(127, years.join(u'\t'));
        // Taken after the trimming, so it is the oldest price in the file. Day 0 of the following
        // month is the last day of its own: period 3 of 2001 gives 31 March, and period 12 runs
        // over into month 13 and gives 31 December.
        const StoredRow& oldest = rows.front();
        set(479, date(rt::DateSerial(oldest.year, oldest.period + 1, 0)));
    }

    // The newest quarters that readers keep, oldest first.
    void quarterLines()
    {
        static const std::vector<const char*> columns{"QtrEPS",         "QtrPreTaxProfit", "QtrSales",
                                                      "QtrTaxDollars",  "Sales12Mon",      "EPS12Mon",
                                                      "PreTaxProfit12Mon", "TaxDollars12Mon"};
        static constexpr int lines[] = {130, 131, 132, 139, 140, 141, 142, 143};
        std::vector<StoredRow> rows = StudyQuarterRows(m_trs, columns);
        if (rows.empty())
            throw rt::Error(0, QStringLiteral("The company has no quarterly figures."));
        if (rows.size() > static_cast<std::size_t>(sdffile::MaxQuarters))
            rows.erase(rows.begin(), rows.end() - sdffile::MaxQuarters);
        QStringList years, numbers;
        // One list per column, each getting an entry for every row, so the lists stay in step with
        // years and numbers even where a figure is Null.
        std::vector<QStringList> figures(columns.size());
        for (const StoredRow& row : rows) {
            years << integer(row.year);
            numbers << integer(row.period);
            for (std::size_t c = 0; c < columns.size(); ++c)
                figures[c] << entry(row.figures.at(c));
        }
        set(128, years.join(u'\t'));
        set(129, numbers.join(u'\t'));
        for (std::size_t c = 0; c < columns.size(); ++c)
            set(lines[c], figures[c].join(u'\t'));
    }

    // The ten years of the window, newest first; readers name the entries by their place
    // after the last fiscal year, so a year without a row gets empty entries, and the
    // entries stop after the oldest year that has one.
    void annualLines()
    {
        static const std::vector<const char*> columns{"EPS",     "LowPrice", "NetIncome",  "HighPrice",   "Sales",
                                                      "Divs_PS", "TaxRate",  "Bk_Val_Shr", "SharesOutst", "Outlier"};
        static constexpr int lines[] = {145, 146, 148, 149, 150, 152, 155, 156, 157, 204};
        const int lastYear = m_trs.LastFiscalYearofData();
        const std::vector<StoredRow> rows = StudyAnnualRows(m_trs, columns);
        if (rows.empty())
            throw rt::Error(0, QStringLiteral("The company has no annual figures."));
        std::vector<QStringList> figures(columns.size());
        // Walks the years rather than the rows. With a last fiscal year of 2010 and rows for 2006,
        // 2008 and 2010 it makes five entries, those for 2009 and 2007 empty. The front row's year
        // ends the loop, so the rows must come oldest first.
        for (int year = lastYear; year >= rows.front().year; --year) {
            const auto row = std::find_if(rows.begin(), rows.end(), [year](const StoredRow& r) { return r.year == year; });
            for (std::size_t c = 0; c < columns.size(); ++c)
                figures[c] << (row == rows.end() ? QString() : entry(row->figures.at(c)));
        }
        for (std::size_t c = 0; c < columns.size(); ++c)
            set(lines[c], figures[c].join(u'\t'));
    }

    void laterFields()
    {
        clsTRS& t = m_trs;
        set(200, single(t.AnnualData.ScaleFactor(3)));
        set(201, single(t.AnnualData.ScaleFactor(1)));
        set(202, single(t.AnnualData.ScaleFactor(2)));
        set(203, single(t.AnnualData.ScaleFactor(0)));
        set(210, oneLine(t.TrendPretax));
        set(211, oneLine(t.TrendROE));
        set(214, single(t.Avg5YrHighPE));
        set(216, single(t.Avg5YrPayOut));
        set(217, single(t.Avg5yrLowPE));
        set(220, single(t.SelectedHighPE));
        set(221, single(t.SelectedLowPE));
        set(222, single(t.LowEPSEstimate));
        set(223, single(t.HighEPSEstimate));
        set(225, single(t.Min5YrPrice));
        set(312, flag(t.DataLocked));
        set(351, single(t.Avg5YrPE));
        set(398, oneLine(t.Reference));
        set(451, marked(t.QNTData));
        set(452, integer(t.GraphScale));
        set(453, oneLine(t.HWKRec));
        set(455, flag(t.UseEpsOverride));
        set(456, date(t.EpsEstDate));
        set(457, oneLine(t.EpsEstSource));
        set(458, single(t.ProjPreTaxProfit));
        set(459, single(t.ProjTaxRate));
        set(460, optional(t.Perc_div_payout));
        set(461, single(t.ProjExtremeHighPrice));
        set(462, dbl(t.full_Dil_shares));
        set(463, flag(t.StockStudyDone));
        set(464, integer(t.StartProjFromPoint()));
        set(465, single(t.EstTaxRate));
        set(466, optional(t.PAR));
        set(467, integer(t.ExchangeID));
        set(468, integer(t.SourceID));
        set(469, integer(t.FiscalYearEndMonth));
        set(470, t.FiscalYearStartsInFiscalYear ? QStringLiteral("True") : QStringLiteral("False"));
        set(471, integer(t.LastQuarterYear()));
        set(472, integer(t.LastQuarterNumber()));
        set(473, single(t.Max5YrPrice));
        set(474, single(t.Max5YrPE));
        set(475, single(t.Min5YrPE));
        set(476, single(t.RelativeValue));
        set(477, single(t.ProjRelativeValue));
        set(478, single(t.CombinedEstYield));
    }

    clsTRS& m_trs;
    std::vector<QString> m_lines;
};

void reportExportFailure(const QString& description, const QString& title)
{
    ShowMessage(QStringLiteral("An error has occurred: ") + description + QStringLiteral("  Export SDF aborted."),
                MessageButtons::OK, MessageIcon::None, title);
}

} // namespace

// Must stay within the range versionAccepted() takes without asking, whose upper end is also 3.01;
// a higher number here alone would make this program warn about its own files.
QString sdffile::Version()
{
    return QStringLiteral("3.01");
}

QString sdffile::ProgramMarker()
{
    return QStringLiteral("VDX5.1");
}

// An empty result means failure, already reported; a successful text has at least its line ends
// and so is not empty.
QString clsTRS::TRSToSDFString()
{
    try {
        return SdfWriter(*this).write();
    } catch (const rt::Error& e) {
        reportExportFailure(e.description(), QStringLiteral("ExportError"));
        return {};
    }
}

bool clsTRS::TRSToSDF(const QString& folder, bool overwrite)
{
    const auto report = [](const QString& description) {
        reportExportFailure(description, QStringLiteral("Export Error"));
    };
    const QString path = ExportTarget(ticker, folder, QStringLiteral(".SDF"), overwrite, report);
    if (path.isEmpty())
        return false;
    const QString text = TRSToSDFString();
    if (text.isEmpty())
        return false;
    // Adds one more line end after the last line. The reader decodes the same code page,
    // Windows-1252.
    return WriteExportFile(path, rt::toCp1252(text + QStringLiteral("\r\n")), report);
}
