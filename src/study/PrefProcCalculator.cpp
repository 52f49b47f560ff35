/*
 * Projects sales over about five years and works down through expenses, taxes and preferred
 * dividends to earnings per share and an annual growth rate. The constructor reads start values,
 * defaults and stored overrides from the study, and PPCalcs then keeps its results in members that
 * the text methods only format. Changing an override runs PPCalcs again, so those results follow
 * the rows. The choice among the calculated, projected and typed EPS is held apart from the rows
 * and matters to okEnabled and apply. Until apply runs, edits live in this object alone.
 */
#include "PrefProcCalculator.h"

#include "StudyNumbers.h"
#include "clsTRS.h"

#include "platform/runtime/Currency.h"
#include "platform/runtime/Format.h"
#include "records/clsYear.h"

#include <cmath>
#include <tuple>

namespace {

// Amounts of the calculation are fixed point with four decimals.
double fixed(double value)
{
    return rt::Currency::fromDouble(value).toDouble();
}

// Halves go towards the larger number, also below zero: 12.25 becomes 12.3, while -12.25 becomes
// -12.2.
double tenthsHalfUp(double value)
{
    return std::floor(value * 10 + 0.5) / 10;
}

// Cut to two decimals, as the growth comparisons of OK take it.
double hundredthsDown(double value)
{
    // The floor moves negative values away from zero, so -1.234 becomes -1.24.
    return std::floor(value * 100) / 100;
}

QString fmt(double value, const char* pattern)
{
    return rt::Format(rt::Variant(value), QString::fromLatin1(pattern));
}

double numberOrZero(const QString& text)
{
    return rt::IsNumeric(text) ? rt::CDbl(rt::Variant(text)) : 0.0;
}

// Cuts as well as pads, so that the columns of the text report keep their width.
QString left(const QString& text, int n)
{
    return text.left(n).leftJustified(n, QLatin1Char(' '));
}

// A text longer than n keeps its last n characters, losing the front.
QString right(const QString& text, int n)
{
    return text.right(n).rightJustified(n, QLatin1Char(' '));
}

} // namespace

PrefProcCalculator::PrefProcCalculator(clsTRS& trs, int mode) : m_trs(trs), m_mode(mode)
{
    loadDefaults();
    loadOverride(MarginRow, trs.ProjPreTaxProfit);
    loadOverride(TaxRow, trs.ProjTaxRate);
    loadOverride(PrefDivRow, trs.ProjPrefDiv);
    loadOverride(SharesRow, trs.ProjShares);
    // Sales growth has no stored override of its own: apply() writes an override into
    // ProjSalesGrowth, which is also where this row's default comes from.
    loadOverride(SalesRow, 0);
    PPCalcs();
}

void PrefProcCalculator::loadDefaults()
{
    // Defaults are rounded to a tenth here, so the calculation uses the same figure that
    // defaultText shows.
    const auto set = [this](int r, double value) {
        m_rows[static_cast<std::size_t>(r)].defaultValue = tenthsHalfUp(value);
    };
    set(SalesRow, judgedValue(m_trs.ProjSalesGrowth).value_or(0));
    set(MarginRow, m_trs.AverageProfitMargin);
    attempt([&] {
        set(TaxRow, numberOf(m_trs.AnnualData.getLastYear().getData(AnnualIndex::TaxRate)).value_or(0));
    });
    set(PrefDivRow, m_trs.PreferredDiv);
    set(SharesRow, m_trs.CommonIssued);
    rt::Currency start;
    float offset = 0;
    m_trs.GetGrowthStartingData(AnnualIndex::Sales, start, offset);
    m_salesStart = start.toDouble();
    // The offset shortens or lengthens the growth period: 0.5 leaves 4.5 years as the exponent in
    // PPCalcs.
    m_salesYears = 5 - double{offset};
    // Both variables are reset so that nothing from the sales call can carry over into the EPS
    // start values.
    start = rt::Currency();
    offset = 0;
    m_trs.GetGrowthStartingData(AnnualIndex::EPS, start, offset);
    m_epsStart = start.toDouble();
    m_epsYears = 5 - double{offset};
}

// A stored 0 means that no override is set, which is also what apply() writes for a row on its
// default.
void PrefProcCalculator::loadOverride(int r, double stored)
{
    Row& row = m_rows[static_cast<std::size_t>(r)];
    row.useOverride = stored != 0;
    row.overrideValue = stored;
    row.overrideText = row.useOverride ? fmt(stored, "##0.0") : QStringLiteral("0.0");
}

QString PrefProcCalculator::caption() const
{
    return m_mode == EstimateGrowth
               ? QStringLiteral("Estimate Earnings per Share Growth Rate ( Preferred Procedure Calculator )")
               : QStringLiteral("Estimate Earnings per Share ( Preferred Procedure Calculator )");
}

double PrefProcCalculator::value(int r) const
{
    const Row& row = this->row(r);
    return row.useOverride ? row.overrideValue : row.defaultValue;
}

QString PrefProcCalculator::defaultText(int r) const
{
    const QString text = fmt(row(r).defaultValue, "###0.0");
    // This relies on the order of RowIndex: the sales, margin and tax rows come first and are the
    // percentages.
    if (r <= TaxRow)
        return text + QStringLiteral("%");
    if (r == PrefDivRow)
        return QStringLiteral("$") + text;
    return text;
}

void PrefProcCalculator::setUseOverride(int r, bool useOverride)
{
    Row& row = m_rows.at(static_cast<std::size_t>(r));
    row.useOverride = useOverride;
    // The value is read again from the box's text, so a stored 12.34 shown as 12.3 is calculated
    // as 12.3 once Override is chosen anew.
    if (useOverride)
        row.overrideValue = numberOrZero(row.overrideText);
    PPCalcs();
}

// Leaves the choice between default and override alone; the new value affects the results only
// while the row uses its override.
void PrefProcCalculator::setOverrideText(int r, const QString& text)
{
    Row& row = m_rows.at(static_cast<std::size_t>(r));
    row.overrideValue = numberOrZero(text);
    row.overrideText = fmt(row.overrideValue, "#####0.0");
    PPCalcs();
}

// Each step needs the one before it, and each amount is brought to four decimals before the next
// uses it. Sales of 100 at a 20 % margin give expenses of 80; a 25 % tax rate takes 5 of the
// remaining 20, preferred dividends of 1 leave 14, and 7 shares make an EPS of 2.
void PrefProcCalculator::PPCalcs()
{
    attempt([&] {
        m_sales = fixed(m_salesStart * std::pow(1 + value(SalesRow) / 100, m_salesYears));
        // Every margin takes its share: a margin of 0 or below leaves no profit.
        m_expenses = fixed(m_sales * (1 - value(MarginRow) / 100));
        m_taxes = fixed((m_sales - m_expenses) * value(TaxRow) / 100);
        m_prefDiv = fixed(value(PrefDivRow));
        m_total = fixed(m_sales - m_expenses - m_taxes - m_prefDiv);
    });
    const double shares = value(SharesRow);
    m_row4NotZero = shares != 0;
    // Cleared first, so that zero shares leave 0 in both and not the figures of an earlier
    // calculation.
    m_eps = 0;
    m_growth = 0;
    if (m_row4NotZero) {
        attempt([&] { m_eps = fixed(m_total / shares); });
        // With a start or result of 0 or below, a compound rate has no meaning here, so the growth
        // stays 0.
        m_growth = m_epsStart > 0 && m_eps > 0 ? growthFor(m_eps) : 0.0;
    }
}

// The yearly compound rate in percent that leads from the start EPS to eps: from 2 to 4 in five
// years is about 14.87. The quotient must be above 0, which both callers check first, because it
// is raised to a fractional power.
double PrefProcCalculator::growthFor(double eps) const
{
    return (std::pow(eps / m_epsStart, 1 / m_epsYears) - 1) * 100;
}

QString PrefProcCalculator::resultText(int r) const
{
    switch (r) {
    case SalesRow:
        return fmt(m_sales, "###,##0.0");
    // The amounts are held as positive numbers and negated only for display.
    case MarginRow:
        return fmt(-m_expenses, "###,##0.0");
    case TaxRow:
        return fmt(-m_taxes, "###,##0.0");
    case PrefDivRow:
        return fmt(-m_prefDiv, "##,##0.0");
    default:
        return epsText();
    }
}

QString PrefProcCalculator::totalText() const
{
    return fmt(m_total, "###,##0.0");
}
QString PrefProcCalculator::epsText() const
{
    return fmt(m_eps, "###,##0.00");
}
QString PrefProcCalculator::growthText() const
{
    return fmt(m_growth, "##0.0");
}

bool PrefProcCalculator::growthJudged() const
{
    return judgedValue(m_trs.ProjEPSGrowth).has_value();
}

// The reverse of growthFor: a start of 2 growing 15 % for five years gives about 4.02. Without a
// judged growth the rate counts as 0 and the start EPS comes back, so callers that must tell the
// two apart ask growthJudged first.
double PrefProcCalculator::projectedEPS() const
{
    const double growth = judgedValue(m_trs.ProjEPSGrowth).value_or(0);
    return m_epsStart * std::pow(1 + growth / 100, m_epsYears);
}

QString PrefProcCalculator::projectedEPSText() const
{
    return growthJudged() ? fmt(projectedEPS(), "###,##0.00") : QString();
}

QString PrefProcCalculator::projectedGrowthText() const
{
    return growthJudged() ? fmt(*judgedValue(m_trs.ProjEPSGrowth), "##0.0") : QString();
}

QString PrefProcCalculator::analystsText() const
{
    return fmt(m_trs.ACE_FutureEarnings, "##,##0.00");
}

void PrefProcCalculator::setChoice(int choice)
{
    m_choice = choice;
    // Choosing Other holds OK back until setOtherEPS has run, even if a figure from before is
    // still there.
    m_otherPending = choice == Other;
    if (choice != Other) {
        m_otherText = QStringLiteral("0.00");
        m_otherEPS = 0;
        m_otherGrowth = 0;
    }
}

bool PrefProcCalculator::setOtherEPS(const QString& text)
{
    m_otherEPS = numberOrZero(text);
    m_otherText = fmt(m_otherEPS, "#####0.00");
    // Cleared before the checks, so OK becomes available even when the growth cannot be computed.
    m_otherPending = false;
    m_otherGrowth = 0;
    if (m_otherEPS == 0)
        return true;
    // The start EPS is tested for 0 before it divides, and the quotient must be above 0 for
    // growthFor.
    if (m_epsStart != 0 && m_otherEPS / m_epsStart > 0) {
        m_otherGrowth = growthFor(m_otherEPS);
        return true;
    }
    return false;
}

QString PrefProcCalculator::otherGrowthText() const
{
    return fmt(m_otherGrowth, "#####0.0");
}

bool PrefProcCalculator::okEnabled() const
{
    if (m_choice == Preferred)
        return m_row4NotZero;
    if (m_choice == Other)
        return !m_otherPending;
    return true;
}

// Gathers up to ten years of one row's figures. A missing figure leaves its text empty, and the
// preferred dividend row has neither title nor values, only year labels.
PrefProcCalculator::History PrefProcCalculator::history(int r) const
{
    History h;
    static const char* const titles[Rows] = {"Annual Sales", "% Pretax Profit Margin (2A)",
                                             "Annual % Tax Rate", "", "Annual Shares Outstanding"};
    h.title = QString::fromLatin1(titles[r]);
    for (int p = 1; p <= 10; ++p) {
        const auto i = static_cast<std::size_t>(p - 1);
        attempt([&] {
            clsYear& year = m_trs.AnnualData.getYear(rt::Variant(static_cast<std::int16_t>(p)));
            QString label = QString::number(rt::CInt(year.getData(AnnualIndex::FiscalYear)));
            const std::optional<double> sales = numberOf(year.getData(AnnualIndex::Sales));
            switch (r) {
            case SalesRow:
                if (sales)
                    h.values[i] = fmt(*sales, "#,##0.0");
                break;
            case MarginRow: {
                // A year marked as an outlier gets its label in brackets, as in (2005).
                if (m_trs.AnnualData.GetOutlier(rt::Variant(static_cast<std::int16_t>(p)), 4))
                    label = QStringLiteral("(") + label + QStringLiteral(")");
                const std::optional<double> profit = numberOf(year.getData(AnnualIndex::PreTaxProfit));
                // Zero sales are caught before the division; otherwise a profit of 15 on sales of
                // 120 shows as 12.5.
                if (sales && *sales == 0)
                    h.values[i] = QStringLiteral(".0");
                else if (sales && profit)
                    h.values[i] = fmt(*profit / *sales * 100, "##0.0");
                break;
            }
            case TaxRow:
                if (auto tax = numberOf(year.getData(AnnualIndex::TaxRate)))
                    h.values[i] = fmt(*tax, "#,##0.0") + QStringLiteral("%");
                break;
            case SharesRow:
                if (auto shares = numberOf(year.getData(AnnualIndex::Shares)))
                    h.values[i] = fmt(*shares, "#,##0.0");
                break;
            default:
                break;
            }
            // Stored after the switch because the margin row may still have bracketed the label.
            h.years[i] = label;
        });
    }
    return h;
}

QString PrefProcCalculator::AsciiDisplayPP() const
{
    const QString end = QStringLiteral("\r\n");
    // A caption takes 31 characters and each of the three columns 12. Lines with a single figure
    // pad it to 36, which is three columns, so that it ends under the results.
    const QString blanks(31, QLatin1Char(' '));
    static const char* const captions[4] = {"Projected 5 Year Sales @", "Less Expenses", "Less Taxes",
                                            "Less Preferred Dividends"};
    QString text =
        blanks + right(QStringLiteral("Default"), 12) + right(QStringLiteral("Override"), 12) + end;
    // The shares row is left out of this loop because the total has to stand between it and the
    // deductions. The override column prints the box's text even when the row uses its default.
    for (int r = 0; r < 4; ++r)
        text += left(QString::fromLatin1(captions[r]), 31) + right(defaultText(r), 12) +
                right(row(r).overrideText, 12) + right(resultText(r), 12) + end;
    text += blanks + right(QStringLiteral("==========="), 36) + end;
    text += left(QStringLiteral("Projected 5 Yr Total Earnings"), 31) + right(totalText(), 36) + end;
    text += left(QStringLiteral("Divided by Shares Outs."), 31) + right(defaultText(SharesRow), 12) +
            right(row(SharesRow).overrideText, 12) + right(epsText(), 12) + end;
    text += left(QStringLiteral("Calculated Growth Rate"), 31) + right(growthText(), 36) + end;
    return text;
}

bool PrefProcCalculator::apply()
{
    // Every stored field counts: an override or a new high estimate the window does not
    // hear of would be lost on closing, as the window would not count as changed.
    const auto storedFields = [this] {
        return std::make_tuple(m_trs.ProjPreTaxProfit, m_trs.ProjTaxRate, m_trs.ProjPrefDiv, m_trs.ProjShares,
                               m_trs.HighEPSEstimate, judgedValue(m_trs.ProjSalesGrowth),
                               judgedValue(m_trs.ProjEPSGrowth));
    };
    // Must be taken before the first write below, or the comparison at the end would miss a
    // change.
    const auto before = storedFields();
    const std::optional<double> salesGrowth = judgedValue(m_trs.ProjSalesGrowth);
    // The stored growth is compared after cutting to two decimals, so an override of 7.25 leaves a
    // stored 7.256 with its full precision.
    if (row(SalesRow).useOverride && (!salesGrowth || value(SalesRow) != hundredthsDown(*salesGrowth)))
        m_trs.ProjSalesGrowth = value(SalesRow);
    // A row on its default is stored as 0, which loadOverride reads back as no override.
    const auto stored = [this](int r) { return row(r).useOverride ? row(r).overrideValue : 0.0; };
    m_trs.ProjPreTaxProfit = single(stored(MarginRow));
    m_trs.ProjTaxRate = single(stored(TaxRow));
    m_trs.ProjPrefDiv = stored(PrefDivRow);
    m_trs.ProjShares = single(stored(SharesRow));
    if (m_choice == Preferred) {
        m_trs.HighEPSEstimate = single(m_eps);
        m_trs.ProjEPSGrowth = m_growth;
    } else if (m_choice == Projected) {
        // Rounded to cents with halves up, so 4.0227 is stored as 4.02. The judged growth stays
        // untouched in this branch, since the EPS is derived from it; the other two branches store
        // a growth along with their EPS.
        m_trs.HighEPSEstimate = growthJudged() ? single(std::floor(projectedEPS() * 100 + 0.5) / 100) : 0.0f;
    } else {
        m_trs.HighEPSEstimate = single(m_otherEPS);
        m_trs.ProjEPSGrowth = m_otherGrowth;
    }
    return storedFields() != before;
}
