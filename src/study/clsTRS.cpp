/*
 * Keeps one company's study consistent as its fiscal calendar, quarters and price change. Setting
 * the last quarter date derives its fiscal year, number and month, then builds or moves the
 * quarter window by the load source; visible positions count from FirstQuarterPos. Writing a
 * quarter figure updates the trailing four-quarter totals and, for EPS, the current PE. The date
 * conversions read FiscalYearEndMonth and the year naming rule at the time of the call, so a last
 * quarter set earlier does not follow a later change of these.
 */
#include "clsTRS.h"

#include "FiscalCalendar.h"
#include "QuarterWindow.h"
#include "StudyNote.h"

#include "records/QuarterTotals.h"
#include "ui/clsGrid.h"

#include "frame/DateProcedures.h"
#include "frame/MessageService.h"
#include "frame/Settings.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"

#include <cmath>

namespace {

constexpr std::int32_t FrontFontScaleFactor = 11000;
constexpr std::int32_t BackFontScaleFactor = 11800;

} // namespace

clsTRS::clsTRS(db::Database* library)
    : AnnualData(library), quarters(library), prices(library), grid(std::make_shared<clsGrid>()),
      m_library(library)
{
    // Done in the body because AnnualData is declared, and so constructed, before grid.
    AnnualData.setGrid(grid);
    FrontCanvasReg.FontScaleFactor = FrontFontScaleFactor;
    BackCanvasReg.FontScaleFactor = BackFontScaleFactor;
    setStartProjFromPoint(StartTrendFrom);
    // Null marks growth as not judged; a default Variant is Empty, which would count as 0.
    ProjSalesGrowth = rt::Variant::null();
    ProjEPSGrowth = rt::Variant::null();
}

clsTRS::~clsTRS()
{
    // An open note window reports "Save" as its study ends.
    closeNoteWindow();
}

// ---- load source and new company ----

void clsTRS::setTRSDataLoadSource(std::int16_t source)
{
    // Runs before the new source is stored, so the setLastQuarterDate call inside still picks its
    // window rule by the former source.
    if (source == New)
        initialiseNewCompany();
    m_loadSource = source;
}

void clsTRS::restoreTRSDataLoadSource(std::int16_t source)
{
    m_loadSource = source;
}

// The last fiscal year and quarter a company has typically reported by this month.
void clsTRS::initialiseNewCompany()
{
    const QString preparer = GetIniSetting(QStringLiteral("TRS"), QStringLiteral("Preparedby"));
    PreparedBy = preparer == IniEmpty ? QString() : preparer;
    Name = QStringLiteral("New Company");
    const rt::Date now = rt::Now();
    DateOfData = now;

    const int year = rt::Year(now);
    const int month = rt::Month(now);
    // In February 2024 this gives fiscal year 2022 and the quarter ended 31 December 2023; in
    // March the year becomes 2023 with the same quarter; in June the quarter is the one ended 31
    // March 2024.
    int lastFiscalYear = year - 1;
    rt::Date lastQuarter;
    if (month <= 2) {
        lastFiscalYear = year - 2;
        lastQuarter = rt::DateSerial(year - 1, 12, 31);
    } else if (month <= 4) {
        lastQuarter = rt::DateSerial(year - 1, 12, 31);
    } else if (month <= 7) {
        lastQuarter = rt::DateSerial(year, 3, 31);
    } else if (month <= 10) {
        lastQuarter = rt::DateSerial(year, 6, 30);
    } else {
        lastQuarter = rt::DateSerial(year, 9, 30);
    }
    setLastFiscalYearofData(rt::CInt(rt::Variant(lastFiscalYear)));
    setLastQuarterDate(lastQuarter);

    CurrentPriceDate = now;
    setStartProjFromPoint(StartTrendFrom);
}

// ---- fiscal calendar ----

void clsTRS::setInternalLastQuarterDate(rt::Date date)
{
    const FiscalQuarter q = FiscalQuarterOfDate(date, FiscalYearEndMonth, fiscalYearNamedAfterEnd());
    m_lastQuarterYear = q.year;
    m_lastQuarterMonth = q.month;
    m_lastQuarterDate = date;
    m_lastQuarterNumber = q.quarter;
}

void clsTRS::setLastQuarterDate(rt::Date date)
{
    // Read before the next call overwrites it. Setting the same date again counts as not later.
    const rt::Date old = m_lastQuarterDate;
    setInternalLastQuarterDate(date);
    const bool later = date > old;
    // An empty collection gets a window built whatever the source. Otherwise a stored or loaded
    // study, or one whose span is being chosen, takes its first position from the slide, while New
    // and ParsingFile return to position 1.
    if (quarters.Count() == 0) {
        BuildQuarterWindow(quarters, companyID, m_lastQuarterYear, m_lastQuarterNumber);
        FirstQuarterPos = 1;
    } else if (m_loadSource == StockLibrary || m_loadSource == LoadedFromFile || m_loadSource == SpanSelection) {
        FirstQuarterPos =
            SlideQuarterWindow(quarters, companyID, m_lastQuarterYear, m_lastQuarterNumber, later);
    } else {
        RelabelQuarterWindow(quarters, m_lastQuarterYear, m_lastQuarterNumber, later);
        FirstQuarterPos = 1;
    }
}

rt::Date clsTRS::GetDateFromYearAndQuarter(int year, int quarter) const
{
    return FiscalQuarterEndDate(year, quarter, FiscalYearEndMonth, fiscalYearNamedAfterEnd());
}

bool clsTRS::fiscalYearNamedAfterEnd() const
{
    return FiscalYearNamedAfterEnd(FiscalYearEndMonth, FiscalYearStartsInFiscalYear);
}

void clsTRS::setStoredLastQuarter(std::int16_t year, std::int16_t quarter)
{
    // The date is derived from year and number, and the month from the date, so this order
    // matters. The fiscal year end month must be loaded first.
    m_lastQuarterYear = year;
    m_lastQuarterNumber = quarter;
    m_lastQuarterDate = GetDateFromYearAndQuarter(year, quarter);
    m_lastQuarterMonth = static_cast<std::int16_t>(rt::Month(m_lastQuarterDate));
}

void clsTRS::setLastFiscalYearofData(std::int16_t year)
{
    m_lastFiscalYear = year;
    AnnualData.setLastFiscalYear(year);

    // Estimates that merely repeated the old window's defaults are worked out afresh.
    try {
        const rt::Variant eps = AnnualData.getData(AnnualIndex::EPS, rt::Variant(std::int16_t{9}));
        if (!eps.isNull() && rt::Currency::fromDouble(LowEPSEstimate) == eps.toCurrency())
            LowEPSEstimate = 0;
    } catch (const rt::Error&) {
    }
    // Has its own try, so an EPS that fails to convert above does not skip the payout. A payout
    // never set counts as 0 and becomes Null when the average is 0 too.
    try {
        if (!Perc_div_payout.isNull() && rt::CDbl(Perc_div_payout) == double{Avg5YrPayOut})
            Perc_div_payout = rt::Variant::null();
    } catch (const rt::Error&) {
    }
}

// ---- quarters ----

clsQuarter& clsTRS::visibleQuarter(int k) const
{
    if (k < 1 || k > VisibleQuarters)
        throw rt::Error::subscript();
    // With FirstQuarterPos 3, visible quarter 1 is record 3 and visible quarter 8 is record 10.
    return quarters.item(FirstQuarterPos + k - 1);
}

rt::Variant clsTRS::GetQtrData(int code, int position)
{
    const bool figure = code >= QuarterIndex::Sales && code <= QuarterIndex::TaxDollars;
    if (!figure && code != 13 && code != 14 && code != 18) {
        ShowMessage(QStringLiteral("TRS.GetDataValue with unknown type"));
        return {};
    }
    const clsQuarter& q = visibleQuarter(position);
    if (figure)
        return q.getData(code);
    if (code == 13)
        return rt::Variant(q.QtrYear);
    if (code == 14)
        return rt::Variant(q.QuarterNum);
    const rt::Date end = GetDateFromYearAndQuarter(q.QtrYear, q.QuarterNum);
    return rt::Variant(QuarterName(q.QuarterNum) + QStringLiteral(" Quarter FY ") +
                       QString::number(q.QtrYear) + QStringLiteral(" (") +
                       rt::Format(rt::Variant(end), QStringLiteral("mmm yy")) + QStringLiteral(")   "));
}

void clsTRS::SetQtrData(int code, int position, const rt::Variant& value)
{
    // Here position counts from 0, so 7 is the eighth visible quarter. Records run from old to
    // new: the trailing totals of p to p + 3 are those that include the changed figure, and
    // CurrentPE has to wait for them.
    const int p = FirstQuarterPos + position;
    quarters.item(p).SetData(code, value);
    const std::vector<clsQuarter*> records = quarters.all();
    Calc4QtrTotals(QuarterSpan(records), p, p + 3, code);
    if (code == QuarterIndex::EPS)
        CalcCurrentPe();
}

void clsTRS::QueryAndFill4thQtr()
{
    // Only the year is compared; that the last quarter is a fourth one is up to the caller.
    if (m_lastQuarterYear != m_lastFiscalYear)
        return;
    if (ShowMessage(QStringLiteral("Do you want to calculate 4th quarter data from annual?"),
                    MessageButtons::YesNo, MessageIcon::None,
                    QStringLiteral("Calculate Quarter Data")) != MessageAnswer::Yes)
        return;

    using namespace AnnualIndex;
    // Indexed by quarter code, so its order must follow QuarterIndex.
    static constexpr int annualCodes[] = {Sales, EPS, PreTaxProfit, TaxDollars};
    const clsYear& lastYear = AnnualData.getLastYear();
    const auto annualPresent = [&lastYear](int index) {
        return index == TaxDollars ? lastYear.notNull(PreTaxProfit) && lastYear.notNull(TaxRate)
                                   : lastYear.notNull(index);
    };
    for (int code = QuarterIndex::Sales; code <= QuarterIndex::TaxDollars; ++code) {
        try {
            const clsQuarter& seventh = visibleQuarter(7);
            const clsQuarter& fourth = visibleQuarter(4);
            const int annual = annualCodes[code];
            // Without all three figures the difference would be made up, so the quarter keeps its own.
            if (!seventh.NotNull4qtr(code) || !fourth.notNull(code) || !annualPresent(annual))
                continue;
            // The total at visible quarter 7 covers quarters 4 to 7, and quarter 4 belongs to the
            // year before. With a total of 90, a quarter 4 of 20 and an annual figure of 100, the
            // first three make 70 and the new quarter is 30.
            const rt::Currency firstThree = seventh.Get4QtrValue(code) - fourth.GetValue(code);
            SetQtrData(code, VisibleQuarters - 1, rt::Variant(lastYear.GetValue(annual) - firstThree));
        } catch (const rt::Error&) {
        }
    }
}

// ---- other members ----

void clsTRS::setCurrentprice(float price)
{
    CurrentPrice = price;
    CalcCurrentPe();
}

void clsTRS::setStartProjFromPoint(std::int16_t point)
{
    // Choosing a point clears the five-year option, so set that option after this call.
    m_startProjFromPoint = point;
    useFull5YearsForProjection = false;
}

void clsTRS::setGridScale(std::int16_t cycles)
{
    GraphScale = cycles;
    // With 2 cycles the axis ends at 200 and the tick argument is 22; with 3 they are 2000 and 32.
    grid->SetDataRangeY(1, static_cast<float>(2 * std::pow(10.0, cycles)), clsGrid::Logarithmic);
    grid->SetMajorTickY(static_cast<float>(10 * cycles + 2), clsGrid::Logarithmic);
}

float clsTRS::lowChoiceValue(int i) const
{
    // Fits the result of rlowPrice for selections 1 to 4. Selection 0 becomes -1 and 5 becomes 4,
    // and both raise the error, so test the selection first.
    if (i < 0 || i >= static_cast<int>(lowPriceCandidates.size()))
        throw rt::Error::subscript();
    return lowPriceCandidates[static_cast<std::size_t>(i)];
}

rt::Variant clsTRS::nullToZero(const rt::Variant& value)
{
    // Only Null is replaced; an Empty value passes through unchanged.
    return value.isNull() ? rt::Variant(std::int16_t{0}) : value;
}
