/*
 * Builds two fixed-width text reports from a study and prints such text on a canvas. DataReport
 * lists the stored figures, BuildTRSAsciiReport the analysis; each hands one Lines buffer through
 * its section functions, so the order of those calls is the order on paper. The sections take the
 * computed figures from the study as they stand and start no recalculation. The columns line up
 * only in a fixed-pitch font, which PrintAsciiText selects before it splits the text into lines
 * and pages.
 */
#include "TextReports.h"

#include "LogChart.h"
#include "StudyGrowth.h"
#include "StudyNumbers.h"
#include "clsTRS.h"

#include "frame/Conversions.h"
#include "frame/DateProcedures.h"
#include "frame/Settings.h"
#include "frame/TextProcedures.h"
#include "frame/TextSplitting.h"
#include "records/clsYear.h"
#include "ui/clsCanvasRegistration.h"

#include "platform/db/Database.h"
#include "platform/db/Snapshot.h"
#include "platform/draw/Canvas.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"

#include <QStringList>

#include <optional>

namespace {

// PrintAsciiText splits at the CR and drops the character after it, so the line end has to stay
// this pair.
const QString CrLf = QStringLiteral("\r\n");

QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

QString rule(int n)
{
    return QString(n, QLatin1Char('='));
}

QString fmt(const rt::Variant& value, const char* pattern)
{
    return rt::Format(value, QString::fromLatin1(pattern));
}

QString orEmpty(const rt::Variant& value, const char* pattern)
{
    return FormatOrEmpty(value, QString::fromLatin1(pattern));
}

QString shortDate(rt::Date date)
{
    return ShownDate(date, QStringLiteral("Short Date"));
}

QString nowText()
{
    return rt::CStr(rt::Variant(rt::Now()));
}

// The year and the day only complete a date that Format can take the month from. A month outside 1
// to 12 gives an empty name; month 0 does occur, since the .VDX reader lets it through.
QString monthName(int month)
{
    if (month < 1 || month > 12)
        return QString();
    return rt::Format(rt::Variant(rt::DateSerial(2000, month, 1)), QStringLiteral("mmmm"));
}

rt::Variant annual(clsTRS& trs, int index, int position)
{
    return trs.AnnualData.getData(index, rt::Variant(static_cast<std::int16_t>(position)));
}

// A missing figure counts as 0. As the base of percentChange() it therefore leads to "NMF" and not
// to a division by zero.
double quarterFigure(clsTRS& trs, int code, int position)
{
    const rt::Variant value = trs.GetQtrData(code, position);
    return value.isNull() || value.isEmpty() ? 0.0 : rt::CDbl(value);
}

// Lines joined by CR LF, each ended by one.
class Lines {
public:
    Lines& operator<<(const QString& line)
    {
        m_text += line;
        m_text += CrLf;
        return *this;
    }
    // Adds no line end: for blocks that bring their own, and for the closing line of a report,
    // which has none.
    void append(const QString& text) { m_text += text; }
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// ---- the data report ----

void basicData(clsTRS& trs, Lines& out)
{
    out << QStringLiteral("VELDRIN DATA REPORT") + rule(57) << QString();
    out << QStringLiteral("BASIC DATA") + rule(87) << QString();
    // The lines with a right-hand column are laid out to end at column 97, the width of the
    // closing rule. Here that is 11 for the label, 35 for the name, 7 and 9 for the price, 19
    // blanks, 6 and 10 for the date. A changed width has to be made up elsewhere in the same line.
    out << QStringLiteral("  Company: ") + PadRight(trs.Name, 35) + QStringLiteral("Price: ") +
               PadLeft(fmt(trs.CurrentPrice, "##0.000"), 9) + blanks(19) + QStringLiteral("Date: ") +
               ShownDate(trs.CurrentPriceDate, QStringLiteral("mm/dd/yyyy"));
    out << QStringLiteral("   Ticker: ") + trs.ticker;
    out << QStringLiteral(" Industry: ") + PadRight(trs.Industry, 35) + QStringLiteral(" High: ") +
               PadLeft(fmt(trs.WeekHigh52, "##0.000"), 9) + blanks(19) + QStringLiteral(" Low: ") +
               PadLeft(fmt(trs.WeekLow52, "##0.000"), 10);
    out << QStringLiteral("   Traded: ") + trs.exchange;
    out << QStringLiteral("   Source: ") + PadRight(trs.Source, 20) + PadLeft(QStringLiteral("Date: "), 10) +
               PadRight(ShownDate(trs.DateOfData, QStringLiteral("mm/dd/yyyy")), 10) + blanks(20) +
               QStringLiteral("Total Debt($M): ") +
               PadLeft(fmt(trs.TotalDebt, "##0.0"), 10);
    out << QStringLiteral("Reference: ") + PadRight(trs.Reference, 20) + QStringLiteral("Preparer: ") +
               PadRight(trs.PreparedBy, 10) + blanks(21) + QStringLiteral("Pfd Stock($M): ") +
               PadLeft(fmt(trs.PreferredStock, "##0.0"), 10);
    out << blanks(60) + PadLeft(QStringLiteral("Pfd Div'd($M): "), 27) +
               PadLeft(fmt(trs.PreferredDiv, "##0.0"), 10);
    out << QStringLiteral(" Last Full Fiscal Year: ") + QString::number(trs.LastFiscalYearofData());
    // Nothing follows the label when the month is not known.
    out << QStringLiteral("Month Fiscal Year Ends: ") + monthName(trs.FiscalYearEndMonth);
    out << blanks(60) + PadLeft(QStringLiteral("Common Shares(M): "), 27) +
               PadLeft(fmt(trs.CommonIssued, "##0.0"), 10);
    out << QStringLiteral("Analyst's EPS Growth Est.(%):") +
               PadLeft(fmt(trs.ACE_EarningsGrowthRate, "#0.00"), 10) + blanks(21) +
               PadLeft(QStringLiteral("Common Dividends($): "), 27) +
               PadLeft(fmt(trs.CurrentDiv, "##0.000"), 10);
    out << QStringLiteral("       Analyst's EPS Est.($):") +
               PadLeft(fmt(trs.ACE_FutureEarnings, "#0.00"), 10) + blanks(21) +
               PadLeft(QStringLiteral("% Insider Ownership: "), 27) +
               PadLeft(fmt(trs.Perc_inside_owner, "##0.0"), 10);
    out << QStringLiteral("              Quality Source:") + PadLeft(fmt(trs.QualitySource, "#0.00"), 10) +
               blanks(19) + PadLeft(QStringLiteral("Institutional Holdings(000): "), 29) +
               PadLeft(fmt(trs.InstOwner, "##0.0"), 10);
    out << QStringLiteral("              Quality Rating:") + PadLeft(fmt(trs.QualityRating, "#0.00"), 10) +
               blanks(21) + PadLeft(QStringLiteral("Fully Diluted Shares(M): "), 27) +
               PadLeft(fmt(trs.full_Dil_shares, "##0.000"), 10);
    out << QString();
}

void quarterlyData(clsTRS& trs, Lines& out)
{
    // Two more columns appear only when five entries are in use. The heading and the rows test the
    // same flag, so that they keep the same number of columns.
    const bool rova = RovaEntryCount == 5;
    out << QStringLiteral("QUARTERLY DATA") + rule(83) << QString();
    out << QStringLiteral("Last Quarter of Data: ") + QuarterName(trs.LastQuarterNumber()) +
               QStringLiteral(" Quarter ") + QString::number(trs.LastQuarterYear());
    out << QString();
    QString heading = PadRight(QStringLiteral("Quarter"), 25) + PadLeft(QStringLiteral("Sales"), 10) +
                      QStringLiteral(" ") + PadLeft(QStringLiteral("EPS"), 10);
    if (rova)
        heading += QStringLiteral(" ") + PadLeft(QStringLiteral("PTP"), 10) + QStringLiteral(" ") +
                   PadLeft(QStringLiteral("Tax%"), 10);
    out << heading;
    for (int k = 1; k <= clsTRS::VisibleQuarters; ++k) {
        // Code 14 gives the number of the quarter and code 13 its fiscal year; the codes 0 to 3
        // below are the figures.
        const QString name = QuarterName(rt::CInt(trs.GetQtrData(14, k))) + QStringLiteral(" Quarter FY ") +
                             rt::CStr(trs.GetQtrData(13, k));
        // The widths repeat those of the heading: 25 for the name, then 10 for each figure with
        // one blank before it. Figures go through orEmpty(), so that a missing quarter is not
        // shown as a quarter of 0.
        QString line = PadRight(name, 25) + PadLeft(orEmpty(trs.GetQtrData(0, k), "##0.0"), 10) +
                       QStringLiteral(" ") + PadLeft(orEmpty(trs.GetQtrData(1, k), "##0.00"), 10);
        if (rova)
            line += QStringLiteral(" ") + PadLeft(orEmpty(trs.GetQtrData(2, k), "##0.0"), 10) +
                    QStringLiteral(" ") + PadLeft(orEmpty(trs.GetQtrData(3, k), "##0.0"), 10);
        out << line;
    }
    out << QString();
}

void annualData(clsTRS& trs, Lines& out)
{
    using namespace AnnualIndex;
    out << QStringLiteral("ANNUAL DATA") + rule(86) << QString();
    out << QStringLiteral("Last Full Fiscal Year: ") + QString::number(trs.LastFiscalYearofData());
    out << QString();
    QString heading = QStringLiteral("Year");
    // These titles and the columns array below are matched by position only; a column added,
    // removed or moved in one must be changed in the other.
    for (const char* title :
         {"High", "Low", "EPS", "Div'd", "Bk Val", "Sales", "Net Prof", "TaxRate", "Shrs Out"})
        heading += PadLeft(QString::fromLatin1(title), 10);
    out << heading;
    // Each figure has its own number of decimals, three for prices and dividends, two for figures
    // per share and the shares, one for the rest.
    const struct {
        int index;
        const char* pattern;
    } columns[] = {{HighPrice, "##0.000"}, {LowPrice, "##0.000"}, {EPS, "##0.00"},
                   {Dividend, "##0.000"},  {BookValue, "##0.00"}, {Sales, "##0.0"},
                   {NetIncome, "##0.0"},   {TaxRate, "##0.0"},    {Shares, "##0.00"}};
    for (int position = 1; position <= 10; ++position) {
        QString line = rt::CStr(annual(trs, FiscalYear, position));
        for (const auto& column : columns)
            line += PadLeft(orEmpty(annual(trs, column.index, position), column.pattern), 10);
        out << line;
    }
    out << QString();
    // 74 and 10 end at column 84. The table has 4 characters for the year and 10 for each column,
    // so the eighth column, the tax rate, also ends at 84 and the estimate stands right under it.
    out << PadLeft(QStringLiteral("Estimated Tax Rate: "), 74) +
               PadLeft(orEmpty(trs.EstTaxRate, "##0.0"), 10);
}

// ---- the analysis report ----

float debtToCapital(clsTRS& trs)
{
    // Position 10 is the last line of the annual table. A missing book value counts as 0, which
    // leaves the common stock out of the capital.
    const double bookValue = [&] {
        const rt::Variant value = annual(trs, AnnualIndex::BookValue, 10);
        return value.isNull() || value.isEmpty() ? 0.0 : rt::CDbl(value);
    }();
    // Shares in millions times book value per share gives millions of dollars, the unit of the
    // debt and the preferred stock. With a debt of 50, no preferred stock and 10 million shares at
    // 15, the capital is 200 and the ratio 25%.
    const float capital =
        static_cast<float>(trs.TotalDebt + trs.PreferredStock + trs.CommonIssued * bookValue);
    // A debt over no capital at all has no ratio either.
    if (capital == 0)
        return 0;
    return 100 * trs.TotalDebt / capital;
}

// Only a base above 0 gives a percentage: 110 after 100 is 10.0%. After a loss or a zero the
// quotient would mislead or not exist, so the text is "NMF"; earnings of 0.30 after -0.10 are such
// a case.
QString percentChange(double latest, double yearAgo)
{
    if (yearAgo > 0)
        return PadLeft(fmt((latest / yearAgo - 1) * 100, "#,##0.0") + QStringLiteral("%"), 12);
    return PadLeft(QStringLiteral("NMF"), 12) + QStringLiteral("%");
}

// A figure worked out from the current P/E: "NMF" when there is no current P/E.
QString currentPEText(float currentPE, float value, const char* pattern)
{
    return hasCurrentPE(currentPE) ? fmt(value, pattern) : QStringLiteral("NMF");
}

void heading(clsTRS& trs, Lines& out)
{
    // The fourth quarter of this year gives the date on which the fiscal year ended, in the third
    // line of the heading.
    const int lfy = trs.LastFiscalYearofData();
    out << QStringLiteral("VELDRIN ANALYSIS REPORT") + rule(40) + fmt(rt::Today(), "mm/dd/yyyy");
    out << PadRight(trs.Name, 25) + QStringLiteral("(") + trs.ticker + QStringLiteral(" ") + trs.exchange +
               QStringLiteral(")  Current Price: ") + fmt(trs.CurrentPrice, "#,##0.0") +
               QStringLiteral("  Current P/E: ") + currentPEText(trs.CurrentPE, trs.CurrentPE, "#,##0.0");
    out << QStringLiteral("FY ") + QString::number(lfy) + QStringLiteral(" ended ") +
               shortDate(trs.GetDateFromYearAndQuarter(lfy, 4)) + blanks(28) +
               QStringLiteral("Data through ") + QuarterName(trs.LastQuarterNumber()) +
               QStringLiteral(" quarter FY ") + QString::number(trs.LastQuarterYear()) + QStringLiteral("(") +
               shortDate(trs.GetDateFromYearAndQuarter(trs.LastQuarterYear(), trs.LastQuarterNumber())) +
               QStringLiteral(")");
    out << QStringLiteral("Prepared by: ") + PadRight(trs.PreparedBy, 15) +
               QStringLiteral("      Source of data: ") + trs.Source + QStringLiteral(" (") +
               shortDate(trs.DateOfData) + QStringLiteral(")");
}

void capitalization(clsTRS& trs, Lines& out)
{
    out << QStringLiteral("Capitalization:") + rule(79) << QString();
    out << QStringLiteral("Total Debt ($M):  ") + fmt(trs.TotalDebt, "$##,##0.0") +
               QStringLiteral("       Debt/Capital: ") + fmt(debtToCapital(trs), "#0.0") +
               QStringLiteral("%");
    // The headings start at column 30, after a label of 15 and the amount of 15, so they stand
    // over the last two columns of the rows below.
    out << blanks(30) + CenterText(QStringLiteral("% Insiders"), 15) +
               CenterText(QStringLiteral("% Institution "), 15);
    out << QStringLiteral("Preferred($M): ") + CenterText(fmt(trs.PreferredStock, "###,###.0"), 15) +
               CenterText(QStringLiteral("N/A"), 15) + CenterText(QStringLiteral("N/A"), 15);
    QString common = QStringLiteral("Common Sh(M):  ") + CenterText(fmt(trs.CommonIssued, "###,###.0"), 15) +
                     CenterText(fmt(trs.Perc_inside_owner, "##0.0"), 15);
    // Institutional holdings are in thousands and the shares in millions, so the percentage is
    // holdings / shares / 10: 30,000 thousand of 50 million shares give 30000 / 50 / 10 = 60.
    // Without shares the column is left out, which avoids a division by zero.
    if (trs.CommonIssued != 0)
        common += CenterText(fmt(trs.InstOwner / trs.CommonIssued / 10, "##,##0.0"), 15);
    out << common << QString();
}

void quarterlyPerformance(clsTRS& trs, Lines& out)
{
    // Position 8 is the latest quarter and position 4 the one four quarters earlier, so a quarter
    // is compared with the same season of the year before.
    const double sales = quarterFigure(trs, 0, 8);
    const double eps = quarterFigure(trs, 1, 8);
    const double salesAgo = quarterFigure(trs, 0, 4);
    const double epsAgo = quarterFigure(trs, 1, 4);
    out << QStringLiteral("Quarterly Performance (Qtr End ") + rt::CStr(rt::Variant(trs.LastQuarterDate())) +
               QStringLiteral(") ") + rule(53);
    out << blanks(20) + PadLeft(QStringLiteral("Sales($M)"), 12) + PadLeft(QStringLiteral("EPS($)"), 12);
    out << QStringLiteral("Latest Quarter:     ") + PadLeft(fmt(sales, "#,##0.0"), 12) +
               PadLeft(fmt(eps, "#,##0.00"), 12);
    out << QStringLiteral("Year Ago Quarter:   ") + PadLeft(fmt(salesAgo, "#,##0.0"), 12) +
               PadLeft(fmt(epsAgo, "#,##0.00"), 12);
    // Works on the unrounded figures, so the percentage can differ slightly from one worked out
    // from the two lines above it.
    out << QStringLiteral("Percentage Change:  ") + percentChange(sales, salesAgo) +
               percentChange(eps, epsAgo);
    out << QString();
}

QString projectionStart(clsTRS& trs)
{
    // The .VDX reader accepts the settings 0, 1 and 2; 0 and any unexpected value read as the last
    // annual point.
    switch (trs.StartProjFromPoint()) {
    case 1:
        return QStringLiteral("last quarter data");
    case 2:
        return QStringLiteral("the end of the trend line");
    default:
        return QStringLiteral("last annual data point");
    }
}

void growthAndManagement(clsTRS& trs, Lines& out)
{
    out << QStringLiteral("Section 1 - Annual Historical and Estimated Future Growth Rates ") + rule(30)
        << QString();
    out << QStringLiteral("Historical Sales Growth:      ") + PadLeft(fmt(trs.HistSalesGrowth, "##0.0"), 8) +
               QStringLiteral("      Outliers: ") + GetOutlierString(trs, 1);
    out << QStringLiteral("Historical EPS Growth:        ") + PadLeft(fmt(trs.HistEPSGrowth, "##0.0"), 8);
    // The estimates go through orEmpty(), since they may not have been made yet, while the
    // historical rates above are formatted directly.
    out << QStringLiteral("Estimated Future Sales Growth:") +
               PadLeft(orEmpty(trs.ProjSalesGrowth, "##0.0"), 8);
    out << QStringLiteral("Estimated Future EPS Growth:  ") +
               PadLeft(orEmpty(trs.ProjEPSGrowth, "##0.0"), 8) +
               QStringLiteral("  Projection started from ") + projectionStart(trs);
    out << QString();
    out << QStringLiteral("Section 2 Evaluating Management ") + rule(62);
    // 30 blanks for the label, 12 for the average and 7 for the trend; the outlier text comes last
    // because its length varies.
    out << blanks(30) + CenterText(QStringLiteral("5 yr.Avg."), 12) + CenterText(QStringLiteral("Trend"), 7) +
               QStringLiteral("Outliers");
    out << QStringLiteral("2A % Pre-Tax Profit on Sales: ") +
               CenterText(fmt(trs.AverageProfitMargin, "##0.0"), 12) + CenterText(trs.TrendPretax, 7) +
               GetOutlierString(trs, 4);
    out << QStringLiteral("2B % Earned on Equity:        ") +
               CenterText(fmt(trs.AverageReturnEquity, "##0.0"), 12) + CenterText(trs.TrendROE, 7) +
               GetOutlierString(trs, 5);
    out << QString();
}

void priceEarnings(clsTRS& trs, Lines& out)
{
    out << QStringLiteral("Section 3 - Price-Earnings History ") + rule(59);
    // The title starts after 34 characters, as the outlier texts do in the rows below: 23 for the
    // label, 9 for the figure and 2 blanks.
    out << blanks(34) + QStringLiteral("Outliers");
    out << QStringLiteral("3B7 Average Low Price: ") + PadLeft(fmt(trs.Avg5yrLowPrice, "$ #,##0.00"), 9) +
               QStringLiteral("  ") + GetOutlierString(trs, 7);
    out << QStringLiteral("3D7 Average High P/E:  ") + PadLeft(fmt(trs.Avg5YrHighPE, "#,##0.00"), 9) +
               QStringLiteral("  ") + GetOutlierString(trs, 9);
    out << QStringLiteral("3E7 Average Low P/E:   ") + PadLeft(fmt(trs.Avg5yrLowPE, "#,##0.00"), 9) +
               QStringLiteral("  ") + GetOutlierString(trs, 10);
    // The percent sign is added before padding, so it takes one of the 9 places and the outliers
    // stay in line.
    out << QStringLiteral("3G  Average % Payout:  ") +
               PadLeft(fmt(trs.Avg5YrPayOut, "##0.00") + QStringLiteral("%"), 9) + QStringLiteral("  ") +
               GetOutlierString(trs, 12);
    out << QStringLiteral("Average P/E:  ") + fmt(trs.Avg5YrPE, "##0.00") +
               QStringLiteral("        Current P/E:  ") + currentPEText(trs.CurrentPE, trs.CurrentPE, "##0.00") +
               QStringLiteral("        Projected P/E:  ") + fmt(trs.ProjPE, "##0.00");
    out << QString();
}

// z is the width of the outer zones. With low 20, high 50 and z 10, a price under 30 is "Buy" and
// one over 40 is "Sell"; exactly 30 or 40 is still "Hold", as both comparisons are strict. "Sell"
// is tested first and wins if both should apply.
QString priceRange(float price, float low, float high, float z)
{
    if (price > high - z)
        return QStringLiteral("Sell");
    if (low + z > price)
        return QStringLiteral("Buy");
    return QStringLiteral("Hold");
}

// Without the last fiscal year's EPS there is no forecast high: what is worked out from
// it reads "NMF" instead of a figure of 0.
QString forecastFigure(clsTRS& trs, const QString& text)
{
    return trs.projectionBaseMissing(AnnualIndex::EPS) ? QStringLiteral("NMF") : text;
}

void riskAndReward(clsTRS& trs, Lines& out)
{
    out << QStringLiteral("Section 4 - Evaluating Risk and Reward ") + rule(55) << QString();
    // forecast marks the rows that rest on the last fiscal year's EPS and read "NMF" without it.
    // The other rows come from selected values and print in either case.
    const struct {
        const char* label;
        float value;
        bool forecast;
    } rows[] = {
        {"4A Average High P/E:         ", trs.SelectedHighPE, false},
        {"Estimated High EPS           ", trs.HighEPSEstimate, true},
        {"Forecast High Price:         ", trs.ProjExtremeHighPrice, true},
        {"4B Average Low P/E:          ", trs.SelectedLowPE, false},
        {"4B Estimated Low EPS:        ", trs.LowEPSEstimate, false},
        {"Selected Estimated Low Price:", trs.SelectedLowPrice, false},
    };
    for (const auto& row : rows) {
        const QString text = fmt(row.value, "##0.00");
        out << QString::fromLatin1(row.label) + PadLeft(row.forecast ? forecastFigure(trs, text) : text, 9);
    }
    out << QString();

    const std::int16_t factor = ZoningFactorInUse();
    const float high = trs.ProjExtremeHighPrice;
    const float low = trs.SelectedLowPrice;
    // The price span is divided by the zoning factor in use, and one such part is the height of
    // the buy zone and of the sell zone; hold takes what lies between.
    const float z = (high - low) / static_cast<float>(factor);
    out << QStringLiteral("4C Zoning ") + rule(84);
    // The low price is a selected value and is shown even without a forecast. The other three
    // borders depend on the forecast high, so they turn to "NMF" together.
    out << CenterText(fmt(low, "##0.00"), 8) + QStringLiteral("--Buy --") +
               CenterText(forecastFigure(trs, fmt(low + z, "##0.00")), 8) + QStringLiteral("--Hold--") +
               CenterText(forecastFigure(trs, fmt(high - z, "##0.00")), 8) + QStringLiteral("--Sell--") +
               CenterText(forecastFigure(trs, fmt(high, "##0.00")), 8);
    // A factor of 3 makes three equal zones. The other text fits a factor of 4: from 20 to 60 the
    // part is 10, so buy ends at 30 and sell begins at 50, which leaves half of the span for hold.
    out << QStringLiteral("Zoning set at: ") +
               (factor == 3 ? QStringLiteral("33%-33%-33%") : QStringLiteral("25%-50%-25%"));
    // The zone name also depends on the forecast high; without it the line says 'NMF' rather than
    // a piece of advice.
    out << QStringLiteral("Current Price of ") + fmt(trs.CurrentPrice, "##0.00") +
               QStringLiteral(" is in the '") + forecastFigure(trs, priceRange(trs.CurrentPrice, low, high, z)) +
               QStringLiteral("' range");
    out << QString();
    out << QStringLiteral("4D Upside/Downside Ratio:") + rule(69);
    out << QStringLiteral("Upside/Downside Ratio: ") + forecastFigure(trs, fmt(trs.UpDownRatio, "##0.0"));
    // The present relative value needs a current P/E, the projected one does not; each is guarded
    // by its own condition only.
    out << QStringLiteral("Relative Value:        ") + currentPEText(trs.CurrentPE, trs.RelativeValue, "##0.0") +
               QStringLiteral("      Projected Rel. Val.: ") + fmt(trs.ProjRelativeValue, "##0.0");
    out << QString();
}

QString averageYield(clsTRS& trs)
{
    double yield = 0;
    // The payout is already a percentage, so the result is one too: earnings of 4 with a payout of
    // 25 at a price of 50 give 4 * 25 / 50 = 2.0. A payout that was never entered counts as 0, and
    // a price of 0 leaves the yield at 0 instead of dividing by it.
    if (trs.CurrentPrice != 0)
        yield =
            trs.AvgEarningsPerShare5 * rt::CDbl(clsTRS::nullToZero(trs.Perc_div_payout)) / trs.CurrentPrice;
    return fmt(fmt(yield, "##,##0.0"), "##0.0");
}

void potential(clsTRS& trs, Lines& out)
{
    out << QStringLiteral("Section 5 - Five-Year Potential ") + rule(62);
    // The present yield uses no forecast and is always printed, while the other four figures of
    // this section read "NMF" when the base for the EPS projection is missing.
    out << QStringLiteral("5A Present Yield:        ") + PadLeft(fmt(trs.CurrentDivYield, "##0.0"), 7) +
               PadLeft(QStringLiteral("5B Average Yield: "), 28) + PadLeft(forecastFigure(trs, averageYield(trs)), 6);
    out << QStringLiteral("5C Total Return(simple): ") +
               PadLeft(forecastFigure(trs, fmt(trs.CombinedEstYield, "##0.0")), 7) +
               PadLeft(QStringLiteral("Total Return(compounded): "), 28) +
               PadLeft(forecastFigure(trs, fmt(trs.TotalReturn, "##0.0")), 6) +
               QStringLiteral("  Projected Avg. Ret: ") + PadLeft(forecastFigure(trs, fmt(trs.PAR, "##0.0")), 6);
    out << QString();
    out << QStringLiteral("Preferred Procedure Calculations ") + rule(61);
    // Appended as it comes, without a line end of its own; BuildTRSAsciiReport goes on with an
    // empty line after it.
    out.append(GetPrefProcGrowth(trs));
}

// The note as the library's Notes table holds it, none when the company has no row.
std::optional<QString> storedNote(clsTRS& trs)
{
    // A study that belongs to no library has no table to ask, which counts as having no note.
    if (!trs.library())
        return std::nullopt;
    db::Snapshot rows = trs.library()->openQuery(QStringLiteral("SELECT note FROM Notes WHERE Companyid = ?"),
                                                 {rt::Variant(trs.companyID)});
    if (rows.eof())
        return std::nullopt;
    const rt::Variant note = rows.field(0);
    // A row whose note is null gives an empty text, not "none", so the report still prints the
    // notes heading for it.
    return note.isNull() ? QString() : rt::CStr(note);
}

} // namespace

// Unlike BuildTRSAsciiReport, this takes the note from the study itself through noteText() and
// leaves out the whole section when it is empty.
QString DataReport(clsTRS& trs)
{
    Lines out;
    basicData(trs, out);
    quarterlyData(trs, out);
    annualData(trs, out);
    const QString note = trs.noteText();
    if (!note.isEmpty()) {
        out << QString() << QStringLiteral("NOTES") + rule(92);
        // 90 keeps the wrapped note inside the 97 columns of the report.
        out.append(WrapText(note, 90));
        out << QString();
    }
    out << QString() << rule(97);
    out.append(QStringLiteral("Prepared using the Veldrin.  ") + nowText());
    return out.text();
}

// Breaks a note into lines, each with a CR LF in front of it and none after the last. The result
// therefore starts with a line end, and BuildTRSAsciiReport adds the closing one. An empty note
// gives an empty text.
QString WrapReportNote(const QString& note)
{
    constexpr qsizetype Width = 65;
    QString text = note;
    QString wrapped;
    // Each pass cuts one line off the front. p is the position just after the line's last
    // character, counted from 1, and resume is the index where the rest begins. Since resume is at
    // least 1, the text gets shorter on each pass and the loop ends.
    while (!text.isEmpty()) {
        // Positions count from 1, as the rule is told.
        qsizetype p = text.indexOf(QLatin1Char('\r')) + 1;
        qsizetype resume = p; // the rest starts after p
        // No CR, or one too far away for this line; a nearer CR ends the line where the note
        // itself does. A CR at the very start gives p = 1 and so an empty line, which keeps blank
        // lines between paragraphs.
        if (p == 0 || p > Width) {
            if (text.size() > Width - 1) {
                // The search starts at index 64 and goes forward, so a line is cut at the first
                // blank from there on and may run past 65 characters. A blank at index 70 gives p
                // = 71: the line is the first 70 characters and the rest starts at index 71,
                // behind the blank.
                p = text.indexOf(QLatin1Char(' '), Width - 1) + 1;
                resume = p;
                if (p == 0) {
                    // No blank to cut at: the word is cut, and nothing of it is lost.
                    p = Width + 1;
                    resume = Width;
                }
            } else {
                // The last piece, 64 characters or fewer without a CR: it is taken whole, and
                // resume lies past the end, so that mid() returns an empty text.
                p = text.size() + 1;
                resume = p;
            }
        }
        wrapped += CrLf + text.left(p - 1);
        // Takes the LF that belongs to a CR just passed; left in place, it would begin the next
        // line. The size is checked first because the CR may be the note's last character.
        if (resume < text.size() && text.at(resume) == QLatin1Char('\n'))
            ++resume;
        text = text.mid(resume);
        // Blanks at the start of the next line go, whether left over from the cut or typed as an
        // indent.
        while (text.startsWith(QLatin1Char(' ')))
            text.remove(0, 1);
    }
    return wrapped;
}

// The sections come in the order of their numbers, 1 to 5, after three blocks without a number.
// The note is read from the library's table and not from the study, so a note that is not yet
// stored there does not show.
QString BuildTRSAsciiReport(clsTRS& trs)
{
    Lines out;
    heading(trs, out);
    capitalization(trs, out);
    quarterlyPerformance(trs, out);
    growthAndManagement(trs, out);
    priceEarnings(trs, out);
    riskAndReward(trs, out);
    potential(trs, out);
    // Tests whether there is a row, not whether the note has text.
    if (const std::optional<QString> note = storedNote(trs)) {
        out << QString() << QString() << QStringLiteral("NOTES:") + rule(88);
        out.append(WrapReportNote(*note));
        out.append(CrLf);
        out << rule(94);
    } else {
        out << QString();
    }
    out.append(QStringLiteral("Prepared using the Veldrin ") + nowText());
    return out.text();
}

// Prints the text line by line from the top of the registered area and starts a new page when a
// line no longer fits. With endDocument the print job is closed; without it the canvas is left on
// a fresh page, ready for whatever is printed next.
void PrintAsciiText(const QString& text, clsCanvasRegistration& registration, bool endDocument)
{
    draw::Canvas* canvas = registration.canvas();
    // Without a canvas there is nowhere to print, and the call does nothing.
    if (!canvas)
        return;
    canvas->setOrientation(draw::Portrait);
    canvas->setScaleMode(draw::ScaleMode::Twips);
    canvas->setForeColor(draw::Black);
    // The reports are aligned with blanks, so a proportional font would break their columns.
    canvas->setFontName(QStringLiteral("Courier New"));
    canvas->setFontItalic(false);
    canvas->setFontSize(11.5F * registration.FontScale);
    canvas->setFontBold(false);
    const clsRectangle area = registration.getCanvasRect();
    // Measured only after the font name, size and weight are set, since the height depends on
    // them. One height serves for all lines.
    const double lineHeight = canvas->textHeight(QStringLiteral("X"));
    canvas->setCurrentY(area.y1);
    const QStringList pieces = text.split(QLatin1Char('\r'));
    for (int i = 0; i < pieces.size(); ++i) {
        QString piece = pieces[i];
        // The first piece has no CR before it and keeps its first character. An empty piece has
        // nothing to drop.
        if (i > 0 && !piece.isEmpty())
            piece.remove(0, 1); // the character after the CR, its LF
        // False for the first line of a page. Without this test, an area lower than one line would
        // bring a new page before each line, the first included.
        const bool pageStarted = canvas->currentY() > area.y1;
        if (pageStarted && canvas->currentY() + lineHeight > area.y2) {
            canvas->newPage();
            canvas->setCurrentY(area.y1);
        }
        // Set again for each line, so that it starts at the left edge of the area wherever the
        // last print left the position.
        canvas->setCurrentX(area.x1);
        canvas->print(piece);
    }
    if (endDocument)
        canvas->endDoc();
    else
        canvas->newPage();
}

// Builds the report anew at each call, so that it shows the study's present figures and the
// present time.
void PrintDataReport(clsTRS& trs)
{
    PrintAsciiText(DataReport(trs), trs.AsciiCanvasReg);
}

// Uses the same canvas registration as PrintDataReport; only the text differs.
void PrintAsciiReport(clsTRS& trs)
{
    PrintAsciiText(BuildTRSAsciiReport(trs), trs.AsciiCanvasReg);
}
