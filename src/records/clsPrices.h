#pragma once

#include "clsPrice.h"

#include "frame/DateProcedures.h"

#include "platform/runtime/Date.h"
#include "platform/runtime/Variant.h"

#include <QString>

#include <cstdint>
#include <map>
#include <memory>

// The years a monthly price can be filed under: what every company file's reader takes,
// the years of a date (IsDateYear).
constexpr int FirstPriceYear = FirstDateYear;
constexpr int LastPriceYear = LastDateYear;
bool IsPriceMonth(int year, int month);

// The monthly prices of one company, held for the months that were asked for.
class clsPrices {
public:
    // Month order: the key is year * 100 + month.
    using Collection = std::map<std::int32_t, std::unique_ptr<clsPrice>>;

    // The library is not owned; nullptr: a company that is in no library.
    explicit clsPrices(db::Database* library = nullptr);

    std::int32_t companyID() const { return m_companyId; }
    // Also gives the id to every price record held.
    void setCompanyID(std::int32_t id);
    int Count() const { return static_cast<int>(m_prices.size()); }
    const Collection& prices() const { return m_prices; }
    // The held record of a key such as "20017"; nullptr when none is held.
    clsPrice* item(const QString& key) const;

    // Month 13 is January of the next year. A month not yet held is created and
    // loaded from the library.
    clsPrice& GetPriceObject(int year, int month);
    rt::Currency GetPrice(int year, int month);
    // Null sets 0.
    void SetPrice(int year, int month, const rt::Variant& value);

    // Each held record in month order; the answers are not collected.
    void save();
    void refresh();
    void Update(int updateType);

    // The last day of the earliest month that has a price, but never after 30 November 2009.
    rt::Date FirstPriceDate() const;

private:
    db::Database* m_library;
    std::int32_t m_companyId = 0;
    Collection m_prices;
};
