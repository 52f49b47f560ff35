#pragma once

#include "clsRange.h"
#include "clsRegress.h"
#include "clsYear.h"

#include "platform/runtime/Variant.h"

#include <QMetaObject>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class clsGrid;

// The ten fiscal years that end with the last fiscal year, with the growth regressions
// of sales, EPS and pre-tax profit over them and the chart's scale factors.
//
// A year is named by a position or by the year itself: a 16- or 32-bit integer is a
// position 1-10 (position 10 is LastFiscalYear), any other value (a text, a double)
// is the year. Years are created on demand and loaded from the library.
class clsYears {
public:
    static constexpr int NumPositions = 10;
    static constexpr int NumSeries = 3; // 0 sales, 1 EPS, 2 pre-tax profit
    static constexpr int NumScales = 4; // 0-2 the series, 3 prices

    // The library is not owned; nullptr: a company that is in no library.
    explicit clsYears(db::Database* library = nullptr);
    ~clsYears();
    clsYears(const clsYears&) = delete;
    clsYears& operator=(const clsYears&) = delete;

    // Never moves the held years.
    void Register(std::int32_t companyId, std::int16_t lastFiscalYear);
    std::int32_t companyID() const { return m_companyId; }
    void setCompanyID(std::int32_t id);
    std::int16_t LastFiscalYear() const { return m_lastFiscalYear; }
    // Unlocked, the held years move with the window; locked, the window slides over them.
    void setLastFiscalYear(std::int16_t year);
    void lockData() { m_locked = true; }
    bool locked() const { return m_locked; }

    clsYear& getYear(const rt::Variant& positionOrYear);
    clsYear& getLastYear();
    rt::Variant getData(int index, const rt::Variant& positionOrYear);
    void SetData(int index, const rt::Variant& positionOrYear, const rt::Variant& value);
    bool GetOutlier(const rt::Variant& positionOrYear, int section);
    void ToggleOutlier(const rt::Variant& positionOrYear, int section);
    void clearallOutliers();

    void refresh();
    // The years held, in year order, for callers that keep and restore their marks.
    std::vector<clsYear*> heldYears() const;
    // The years of the window only; True when every one answered True.
    bool save();
    // Every held year; True when every one answered True.
    bool Update(int updateType);

    // The fitted logarithm at position 1 plus the series' log scale factor.
    double RegressionA(int series);
    double RegressionB(int series);
    double Growth(int series);
    double RegressionR2(int series);
    double RegressionDR2(int series);
    // Points of the sales regression now included (0 before the first build).
    int numRegressionSets() const;
    // Element i: the growth over positions i + 1 to 10; the outlier marks are
    // honoured only with useExistingOutliers and are re-applied afterwards.
    std::array<float, NumPositions> getGrowthSet(int series, bool useExistingOutliers = false);

    // The year's log figure plus its log scale factor (data indexes 0-4).
    double RegressionY(int series, const rt::Variant& positionOrYear);
    // Chart ordinate of RegressionY.
    std::int32_t GraphPointsY(int series, const rt::Variant& positionOrYear);
    // Data index 4 shares slot 3 with index 3.
    float ScaleFactor(int index) const;
    void setScaleFactor(int index, float factor);
    // Chooses factors so that the lowest of sales, pre-tax and EPS plots at 1.5;
    // without reset only while all three factors are still 1.
    int setInitialScaleFactors(int numScales, bool reset = false);

    clsRange getDataRange(int index);
    int getNumDeclines(int index, int startyear = 1);

    // The grid whose graphRatioChanged keeps y1 and ratioy; nullptr lets it go.
    void setGrid(std::shared_ptr<clsGrid> grid);
    std::int32_t y1 = 0;
    float ratioy = 0;

private:
    std::int16_t yearOf(const rt::Variant& positionOrYear) const;
    clsYear& yearObject(std::int16_t year);
    clsYear& atPosition(int position);
    int positionOf(std::int16_t year) const;
    bool inWindow(std::int16_t year) const;
    void moveHeldYears(int by);
    void unbuild() { m_built = false; }
    void buildIfNeeded();
    clsRegress& regression(int series);
    void replacePoint(int series, const clsYear& year);
    void applyOutlierMarks(clsRegress& regression);
    static int seriesChangedBy(int index);
    static std::size_t scaleSlot(int index);

    db::Database* m_library;
    std::int32_t m_companyId = 0;
    std::int16_t m_lastFiscalYear = 0;
    std::map<std::int16_t, std::unique_ptr<clsYear>> m_years;
    clsYear* m_lastYear = nullptr;
    std::array<clsRegress, NumSeries> m_regressions{};
    bool m_built = false;
    bool m_locked = false;
    std::array<float, NumScales> m_logScales{};
    std::shared_ptr<clsGrid> m_grid;
    QMetaObject::Connection m_gridConnection;
};
