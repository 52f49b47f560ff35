/*
 * Manages a company's fiscal years, the window of positions that ends at the last fiscal year, and
 * the trend lines and chart scales drawn from it. Years are created and loaded on first use, so
 * even a read can open the library. Trend lines are built from the window's logarithms when first
 * asked for, then kept until unbuild or adjusted point by point. Chart positions come from those
 * logarithms plus a scale, turned into y coordinates with the numbers the grid sends.
 */
#include "clsYears.h"

#include "ui/clsGrid.h"

#include "frame/Conversions.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <cmath>
#include <vector>

namespace {

std::int16_t toYear(int year) { return rt::CInt(rt::Variant(year)); }

} // namespace

clsYears::clsYears(db::Database* library) : m_library(library) {}

clsYears::~clsYears()
{
    // The grid is shared and can outlive this object, while the connected function writes to
    // members of this object.
    QObject::disconnect(m_gridConnection);
}

void clsYears::Register(std::int32_t companyId, std::int16_t lastFiscalYear)
{
    setCompanyID(companyId);
    // Set before the call below, so that setLastFiscalYear sees no difference and does not move
    // the held years.
    m_lastFiscalYear = lastFiscalYear;
    setLastFiscalYear(lastFiscalYear);
}

void clsYears::setCompanyID(std::int32_t id)
{
    m_companyId = id;
    for (auto& entry : m_years)
        entry.second->Id = id;
}

void clsYears::setLastFiscalYear(std::int16_t year)
{
    // Unlocked, the figures move along with the last year; locked, they stay with their calendar
    // years and only the window slides.
    if (!m_locked && year != m_lastFiscalYear)
        moveHeldYears(year - m_lastFiscalYear);
    m_lastFiscalYear = year;
    m_lastYear = &yearObject(year);
    unbuild();
}

// Each held year keeps its figures and marks under its new year.
void clsYears::moveHeldYears(int by)
{
    // A second map is needed because a new year can equal the key of a year not yet moved: by 1,
    // 2000 becomes 2001 while 2001 is still held. The records themselves stay where they are, so
    // pointers to them remain valid.
    std::map<std::int16_t, std::unique_ptr<clsYear>> moved;
    for (auto& entry : m_years) {
        clsYear& year = *entry.second;
        year.AnnYear = toYear(year.AnnYear + by);
        moved.emplace(year.AnnYear, std::move(entry.second));
    }
    m_years = std::move(moved);
}

// The type of the argument decides: Integer or Long is a position, anything else a year. In a
// window of ten ending in 2001, position 1 is 1992 and position 10 is 2001. A year passed as an
// Integer would be taken for a position.
std::int16_t clsYears::yearOf(const rt::Variant& positionOrYear) const
{
    const rt::VarType type = positionOrYear.type();
    if (type == rt::VarType::Integer || type == rt::VarType::Long)
        return toYear(m_lastFiscalYear - NumPositions + positionOrYear.toLong());
    return rt::CInt(positionOrYear);
}

int clsYears::positionOf(std::int16_t year) const
{
    return year - (m_lastFiscalYear - NumPositions);
}

bool clsYears::inWindow(std::int16_t year) const
{
    const int position = positionOf(year);
    return position >= 1 && position <= NumPositions;
}

// Returns the held record or creates one, registers it, which loads its row, and keeps it. The map
// holds pointers, so the reference stays good when more years are added.
clsYear& clsYears::yearObject(std::int16_t year)
{
    if (const auto held = m_years.find(year); held != m_years.end())
        return *held->second;
    auto created = std::make_unique<clsYear>(m_library);
    created->Register(m_companyId, year);
    return *m_years.emplace(year, std::move(created)).first->second;
}

clsYear& clsYears::atPosition(int position)
{
    return yearObject(toYear(m_lastFiscalYear - NumPositions + position));
}

clsYear& clsYears::getYear(const rt::Variant& positionOrYear)
{
    return yearObject(yearOf(positionOrYear));
}

clsYear& clsYears::getLastYear()
{
    return m_lastYear ? *m_lastYear : yearObject(m_lastFiscalYear);
}

rt::Variant clsYears::getData(int index, const rt::Variant& positionOrYear)
{
    return getYear(positionOrYear).getData(index);
}

// The regression series that a figure feeds: net income and tax rate give the pre-tax profit.
int clsYears::seriesChangedBy(int index)
{
    if (index >= AnnualIndex::Sales && index <= AnnualIndex::PreTaxProfit)
        return index;
    if (index == AnnualIndex::NetIncome || index == AnnualIndex::TaxRate)
        return AnnualIndex::PreTaxProfit;
    return -1;
}

void clsYears::SetData(int index, const rt::Variant& positionOrYear, const rt::Variant& value)
{
    clsYear& year = getYear(positionOrYear);
    year.SetData1(index, value);
    const int series = seriesChangedBy(index);
    if (series < 0)
        return;
    // Unlocked, the trends are built again at the next read. Locked, only the changed point is
    // exchanged, and trends not yet built need nothing because they will read the new figure.
    if (!m_locked)
        unbuild();
    else if (m_built)
        replacePoint(series, year);
}

void clsYears::replacePoint(int series, const clsYear& year)
{
    if (!inWindow(year.AnnYear))
        return;
    // Positions count from 1, the points of a regression from 0.
    const int point = positionOf(year.AnnYear) - 1;
    clsRegress& fit = regression(series);
    fit.replaceElement(point, year.notNull(series) ? std::optional<double>(year.getlogValue(series)) : std::nullopt);
    // A year marked on the chart stays out of the trend, whatever its new figure.
    fit.SetOutlier(point, year.GetOutlier(1));
}

bool clsYears::GetOutlier(const rt::Variant& positionOrYear, int section)
{
    return getYear(positionOrYear).GetOutlier(section);
}

void clsYears::ToggleOutlier(const rt::Variant& positionOrYear, int section)
{
    clsYear& year = getYear(positionOrYear);
    year.ToggleOutlier(section);
    // Only section 1 affects the trends. If they are not built yet, buildIfNeeded will apply the
    // mark.
    if (section != 1 || !m_built || !inWindow(year.AnnYear))
        return;
    for (clsRegress& fit : m_regressions)
        fit.SetOutlier(positionOf(year.AnnYear) - 1, year.GetOutlier(1));
}

// The cleared marks are changes to save, and the trends are fitted again without them.
void clsYears::clearallOutliers()
{
    for (auto& entry : m_years) {
        clsYear& year = *entry.second;
        if (year.Outlier != 0) {
            year.Outlier = 0;
            year.blnDirty = true;
        }
    }
    unbuild();
}

void clsYears::refresh()
{
    for (auto& entry : m_years)
        entry.second->refresh();
}

std::vector<clsYear*> clsYears::heldYears() const
{
    std::vector<clsYear*> years;
    for (const auto& entry : m_years)
        years.push_back(entry.second.get());
    return years;
}

bool clsYears::save()
{
    bool allSaved = true;
    for (auto& entry : m_years) {
        if (inWindow(entry.second->AnnYear))
            allSaved = entry.second->save() && allSaved;
    }
    return allSaved;
}

bool clsYears::Update(int updateType)
{
    bool allUpdated = true;
    for (auto& entry : m_years)
        allUpdated = entry.second->Update(updateType) && allUpdated;
    return allUpdated;
}

// ---- regressions ----

void clsYears::buildIfNeeded()
{
    if (m_built)
        return;
    for (int series = 0; series < NumSeries; ++series) {
        std::vector<double> logs(NumPositions);
        std::vector<bool> present(NumPositions);
        for (int i = 0; i < NumPositions; ++i) {
            const clsYear& year = atPosition(i + 1);
            logs[i] = year.getlogValue(series);
            present[i] = year.notNull(series);
        }
        clsRegress& fit = m_regressions[series];
        // registerData adds to the sums it finds, so each build starts from an empty regression.
        fit = clsRegress();
        fit.registerData(logs, present);
        // The regression is passed in directly: going through regression() here would start the
        // build again, since m_built is not set until the end.
        applyOutlierMarks(fit);
    }
    m_built = true;
}

void clsYears::applyOutlierMarks(clsRegress& fit)
{
    for (int position = 1; position <= NumPositions; ++position)
        fit.SetOutlier(position - 1, atPosition(position).GetOutlier(1));
}

clsRegress& clsYears::regression(int series)
{
    if (series < 0 || series >= NumSeries)
        throw rt::Error::subscript();
    buildIfNeeded();
    return m_regressions[series];
}

// Scaling a line by a factor adds its logarithm to the intercept. Slope and growth do not change,
// so the functions below add nothing.
double clsYears::RegressionA(int series)
{
    return regression(series).a() + m_logScales[scaleSlot(series)];
}

double clsYears::RegressionB(int series) { return regression(series).b(); }
double clsYears::Growth(int series) { return regression(series).Growth(); }
double clsYears::RegressionR2(int series) { return regression(series).R2(); }
double clsYears::RegressionDR2(int series) { return regression(series).DR2(); }

int clsYears::numRegressionSets() const
{
    return m_regressions[0].numSets;
}

// Shows how the growth rate changes as the oldest years are dropped. Element 0 uses all the points
// taken in, element 3 leaves out positions 1 to 3, and the last element has at most one point, so
// it is 0.
std::array<float, clsYears::NumPositions> clsYears::getGrowthSet(int series, bool useExistingOutliers)
{
    clsRegress& fit = regression(series);
    if (!useExistingOutliers) {
        for (int i = 0; i < NumPositions; ++i)
            fit.SetOutlier(i, false);
    }
    std::array<float, NumPositions> growth{};
    for (int i = 0; i < NumPositions; ++i) {
        growth[i] = static_cast<float>(fit.Growth());
        fit.SetOutlier(i, true);
    }
    // The loop has left every point out, so the marks of the years are put back for later readers.
    applyOutlierMarks(fit);
    return growth;
}

// ---- chart scale ----

std::size_t clsYears::scaleSlot(int index)
{
    // The high price shares slot 3 with the low price, so both price lines keep the same scale.
    if (index == AnnualIndex::HighPrice)
        return 3;
    if (index < 0 || index >= NumScales)
        throw rt::Error::subscript();
    return static_cast<std::size_t>(index);
}

double clsYears::RegressionY(int series, const rt::Variant& positionOrYear)
{
    return getYear(positionOrYear).getlogValue(series) + m_logScales[scaleSlot(series)];
}

std::int32_t clsYears::GraphPointsY(int series, const rt::Variant& positionOrYear)
{
    // With a scaled logarithm of 1.5, ratioy of -100 and y1 of 400, the result is 250.
    return rt::CLng(rt::Variant(RegressionY(series, positionOrYear) * ratioy + y1));
}

float clsYears::ScaleFactor(int index) const
{
    return static_cast<float>(std::pow(10.0, double{m_logScales[scaleSlot(index)]}));
}

void clsYears::setScaleFactor(int index, float factor)
{
    m_logScales[scaleSlot(index)] = static_cast<float>(Log10Safe(factor));
}

int clsYears::setInitialScaleFactors(int numScales, bool reset)
{
    using namespace AnnualIndex;
    // Scales with a logarithm of 0 are factors of 1 and add up to 3, which counts as not set yet.
    // Any other sum is kept unless reset is asked for.
    if (!reset && ScaleFactor(0) + ScaleFactor(1) + ScaleFactor(2) != 3)
        return numScales;
    const clsRange sales = getDataRange(Sales);
    const clsRange eps = getDataRange(EPS);
    const clsRange pretax = getDataRange(PreTaxProfit);
    clsRange prices = getDataRange(LowPrice);
    prices.intersect(getDataRange(HighPrice));
    // No positive sales in the window means nothing to fit to, so the scales stay as they are.
    if (sales.Max < 0)
        return numScales;

    // Each line's range is fitted into that of the sales; prices start where EPS does.
    const auto fitToSales = [&sales](const clsRange& r) {
        // Lines up the lowest values, or the highest ones if the top would otherwise pass that of
        // the sales. For sales of 100 to 400 and a range of 1 to 8, the factor 100 would reach
        // 800, so 400 / 8 = 50 is used and the range becomes 50 to 400.
        const double f = sales.min / r.min;
        return sales.Max < r.Max * f ? sales.Max / r.Max : f;
    };
    std::array<double, NumScales> factor{};
    factor[Sales] = 1;
    factor[PreTaxProfit] = fitToSales(pretax);
    factor[EPS] = fitToSales(eps);
    factor[3] = eps.min / prices.min * factor[EPS];

    // A line fitted by its top can start below the sales, so the lowest start of the three is
    // looked for. Prices start level with EPS and need no test.
    float low = static_cast<float>(sales.min < pretax.min * factor[PreTaxProfit] ? sales.min
                                                                                 : pretax.min * factor[PreTaxProfit]);
    if (low > eps.min * factor[EPS])
        low = static_cast<float>(eps.min * factor[EPS]);
    for (std::size_t i = 0; i < NumScales; ++i)
        m_logScales[i] = static_cast<float>(Log10Safe(factor[i]) + Log10Safe(1.5 / low));
    // Raises the sales line by 0.4 and the pre-tax line by 0.2 in logarithms, about 2.5 and 1.6
    // times, which sets them apart from the EPS line.
    m_logScales[Sales] = static_cast<float>(m_logScales[Sales] + 0.4);
    m_logScales[PreTaxProfit] = static_cast<float>(m_logScales[PreTaxProfit] + 0.2);
    return numScales;
}

// Takes only figures above 0, the ones a logarithm exists for. Without one, Max stays below 0,
// which setInitialScaleFactors tests for the sales.
clsRange clsYears::getDataRange(int index)
{
    clsRange range;
    range.initRange(clsRange::NoDataMin, clsRange::NoDataMax);
    for (int position = 1; position <= NumPositions; ++position) {
        const clsYear& year = atPosition(position);
        if (!year.notNull(index))
            continue;
        const double value = year.GetValue(index).toDouble();
        if (value > 0)
            range.include(value);
    }
    return range;
}

// Here startyear is a position, and the first comparison is between it and the next one. Figures
// 5, 7, 6, 6, 4 give 2 declines, as equal figures do not count. An absent figure is compared as 0,
// so a gap after a positive figure counts as a decline.
int clsYears::getNumDeclines(int index, int startyear)
{
    int declines = 0;
    for (int position = startyear + 1; position <= NumPositions; ++position) {
        if (atPosition(position).GetValue(index) < atPosition(position - 1).GetValue(index))
            ++declines;
    }
    return declines;
}

// ---- chart grid ----

void clsYears::setGrid(std::shared_ptr<clsGrid> grid)
{
    // The earlier grid may still be held elsewhere, and its signals must no longer change this
    // scale. y1 and ratioy keep their values until the new grid sends its first signal.
    QObject::disconnect(m_gridConnection);
    m_grid = std::move(grid);
    if (m_grid) {
        m_gridConnection = QObject::connect(m_grid.get(), &clsGrid::graphRatioChanged,
                                            [this](std::int32_t bottomEdge, float verticalRatio) {
                                                y1 = bottomEdge;
                                                ratioy = verticalRatio;
                                            });
    }
}
