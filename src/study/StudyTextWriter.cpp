// Writing the .TRS text company file.

#include "CompanyFileFields.h"
#include "CompanyFileIO.h"
#include "CompanyFileName.h"
#include "StudyTextFile.h"
#include "StudyTextLayout.h"
#include "clsTRS.h"

#include "frame/DateProcedures.h"
#include "frame/MessageService.h"
#include "frame/PathProcedures.h"
#include "platform/runtime/Codec1252.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <QFile>
#include <QSaveFile>

#include <array>
#include <memory>
#include <vector>

namespace {

using companyfields::dashedDate;
using companyfields::dbl;
using companyfields::fixedOrEmpty;
using companyfields::integer;
using companyfields::oneLine;
using companyfields::optional;

namespace line = trsfile::line;

// These three numbers make the marker VDX5.0.0. The reader looks only at whether the line is
// empty, so a new version does not change how a file is read.
constexpr int ProgramMajor = 5;
constexpr int ProgramMinor = 0;
constexpr int ProgramRevision = 0;

// The quarters the file carries besides the eight visible ones, and the tax rates of all twenty.
constexpr int AllQuarters = trsfile::EarlierQuarters + clsTRS::VisibleQuarters;

// Tax dollars as percent of the pre-tax profit; 0 for a profit of 0, empty when either is missing.
QString taxRate(const clsQuarter& quarter)
{
    // The reader turns the rate back into tax dollars: 70 on a profit of 200 goes out as 35, and
    // 35 percent of 200 is 70. A profit of 0 has to be caught before the division.
    if (!quarter.notNull(QuarterIndex::PreTaxProfit) || !quarter.notNull(QuarterIndex::TaxDollars))
        return {};
    const double preTax = quarter.GetValue(QuarterIndex::PreTaxProfit).toDouble();
    if (preTax == 0)
        return dbl(0);
    return dbl(100 * quarter.GetValue(QuarterIndex::TaxDollars).toDouble() / preTax);
}

// Builds one text from one study. Values are put into a table by line number in whatever order
// they come, and joined at the end; a line that nothing sets goes out empty, which keeps the
// others at their fixed numbers.
class TextWriter {
public:
    // One more than the number of lines, so that line n is at index n; index 0 is not used.
    explicit TextWriter(clsTRS& trs) : m_trs(trs), m_lines(trsfile::LineCount + 1) {}

    QString write()
    {
        // Must run before extendedPart, which follows the pointers it sets.
        collectQuarters();
        for (const trsfile::ValueLine& value : trsfile::ValueLines())
            set(value.line, value.written(m_trs));
        annualBlocks();
        visibleQuarters();
        linesOfTheirOwn();
        extendedPart();
        QString text;
        for (int n = 1; n <= trsfile::LineCount; ++n)
            // Every value owns exactly one line, whatever a text (a name from a binary file,
            // say) holds.
            text += oneLine(m_lines[static_cast<std::size_t>(n)]).trimmed() + QStringLiteral("\r\n");
        return text;
    }

private:
    // The line is not checked and must lie between 1 and LineCount. A second value for the same
    // line replaces the first.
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
        // Steps back from the first visible quarter and fills the array from its end, so the
        // oldest comes to index 0. If the first visible quarter is quarter 4 of 2018, index 11
        // gets quarter 3 of 2018 and index 0 quarter 4 of 2015.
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
        // The key is the year followed by the quarter number, 20183 for quarter 3 of 2018.
        const QString key = QString::number(year) + QString::number(quarter);
        if (const clsQuarter* held = m_trs.quarters.find(key))
            return held;
        // Kept in m_loaded because the caller stores only a pointer. The records stay where they
        // are when the vector grows; only their owners move.
        m_loaded.push_back(m_trs.quarters.newQuarter(m_trs.companyID, year, quarter));
        return m_loaded.back().get();
    }

    void annualBlocks()
    {
        for (int i = 1; i <= clsYears::NumPositions; ++i) {
            for (const trsfile::AnnualBlock& block : trsfile::AnnualBlocks)
                set(block.lines.line(i), fixedOrEmpty(annual(block.index, i)));
            set(trsfile::Outliers.line(i),
                integer(m_trs.AnnualData.getYear(rt::Variant(static_cast<std::int16_t>(i))).Outlier));
            // A missing debt goes out as an empty line, not as 0, and must be caught before CLng.
            const rt::Variant debt = annual(AnnualIndex::LTDebt, i);
            set(trsfile::LongTermDebts.line(i), debt.isNull() ? QString() : integer(rt::CLng(debt)));
            set(trsfile::SharesOutstanding.line(i), fixedOrEmpty(annual(AnnualIndex::Shares, i)));
        }
    }

    void visibleQuarters()
    {
        using namespace QuarterIndex;
        for (int n = 1; n <= clsTRS::VisibleQuarters; ++n) {
            const clsQuarter& q = m_trs.visibleQuarter(n);
            set(trsfile::QuarterSales.line(n), fixedOrEmpty(q.getData(Sales)));
            set(trsfile::QuarterEps.line(n), fixedOrEmpty(q.getData(EPS)));
            set(trsfile::QuarterPreTax.line(n), fixedOrEmpty(q.getData(PreTaxProfit)));
        }
    }

    // The fourth quarter end goes out as a short date and the other two dates in dashed form. The
    // reader compares its year with the last fiscal year to learn how the company names its fiscal
    // years, so the two lines must come from the same study state.
    void linesOfTheirOwn()
    {
        set(line::LastFiscalYear, integer(m_trs.LastFiscalYearofData()));
        set(line::ProgramMarker, trsfile::ProgramMarker());
        set(line::LastQuarterEnd, dashedDate(m_trs.LastQuarterDate()));
        set(line::FourthQuarterEnd,
            rt::CStr(rt::Variant(m_trs.GetDateFromYearAndQuarter(m_trs.LastFiscalYearofData(), 4))));
        set(line::ProjectionStart, integer(m_trs.StartProjFromPoint()));
        set(line::TrendPretax, m_trs.TrendPretax);
        set(line::TrendROE, m_trs.TrendROE);
        set(line::QualitySource, m_trs.QualitySource);
        set(line::QualityRating, m_trs.QualityRating);
        set(line::PriceDate, dashedDate(m_trs.CurrentPriceDate));
        set(line::TwelveMonthEstimate, optional(m_trs.EPSEst12Month));
    }

    void extendedPart()
    {
        using namespace QuarterIndex;
        for (int k = 1; k <= trsfile::EarlierQuarters; ++k) {
            const clsQuarter& q = *m_earlier[static_cast<std::size_t>(k - 1)];
            set(trsfile::EarlierSales.line(k), fixedOrEmpty(q.getData(Sales)));
            set(trsfile::EarlierEps.line(k), fixedOrEmpty(q.getData(EPS)));
            set(trsfile::EarlierPreTax.line(k), fixedOrEmpty(q.getData(PreTaxProfit)));
        }
        for (int k = 1; k <= AllQuarters; ++k)
            set(trsfile::QuarterTaxRates.line(k), taxRate(*m_all[static_cast<std::size_t>(k - 1)]));

        // Must start at the same month as the reader's extendedPart, or every price would be filed
        // under the wrong month. For a price date in December 2020 the start is month 13 of 2015,
        // which the loop turns into January 2016, and the sixtieth month is December 2020.
        int year = rt::Year(m_trs.CurrentPriceDate) - 5;
        int month = rt::Month(m_trs.CurrentPriceDate) + 1;
        for (int k = 1; k <= trsfile::MonthlyPrices; ++k) {
            if (month > 12) {
                month = 1;
                ++year;
            }
            // A month its reader leaves out (a study never priced) goes as one without a price.
            const rt::Currency price =
                IsPriceMonth(year, month) ? m_trs.prices.GetPrice(year, month) : rt::Currency();
            set(trsfile::PriceMonths.line(k), rt::CurrencyText(price));
            ++month;
        }
    }

    clsTRS& m_trs;
    std::vector<QString> m_lines;
    // Neither array owns its records: they belong to the study or to m_loaded, so the study's
    // quarters must not change while the text is written.
    std::array<const clsQuarter*, trsfile::EarlierQuarters> m_earlier{};
    std::array<const clsQuarter*, AllQuarters> m_all{};
    std::vector<std::unique_ptr<clsQuarter>> m_loaded;
};

// Also handed to ExportTarget and WriteExportFile as their way to report, so that failures at any
// stage of the export read alike.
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
        // The user is told here, and the empty text tells the caller. It cannot be mistaken for a
        // result, since a finished text has at least its 537 line ends.
        reportExportFailure(e.description());
        return {};
    }
}

bool clsTRS::TRSToFile(const QString& folder, bool overwrite)
{
    // The target is settled before the text is built; an empty path means there is nothing to
    // write to.
    const QString path = ExportTarget(ticker, folder, QStringLiteral(".TRS"), overwrite, reportExportFailure);
    if (path.isEmpty())
        return false;
    // TRSToString has already reported its failure, so no second message is shown.
    const QString text = TRSToString();
    if (text.isEmpty())
        return false;
    return WriteExportFile(path, rt::toCp1252(text + QStringLiteral("\r\n")), reportExportFailure);
}
