/*
 * Keeps a company's monthly prices, creating and loading each one when it is first asked for.
 * Reads and writes by year and month go through GetPriceObject, while save, refresh and Update
 * reach only the prices already held.
 */
#include "clsPrices.h"

#include "platform/runtime/Convert.h"

bool IsPriceMonth(int year, int month)
{
    return IsDateYear(year) && month >= 1 && month <= 12;
}

clsPrices::clsPrices(db::Database* library) : m_library(library) {}

void clsPrices::setCompanyID(std::int32_t id)
{
    m_companyId = id;
    for (auto& entry : m_prices)
        entry.second->Id = id;
}

clsPrice* clsPrices::item(const QString& key) const
{
    // The map uses a number such as 200107 where the text key is "20017", so the text has to be
    // searched for. Nothing is created on a miss.
    for (const auto& entry : m_prices) {
        if (entry.second->key() == key)
            return entry.second.get();
    }
    return nullptr;
}

clsPrice& clsPrices::GetPriceObject(int year, int month)
{
    // Month 14 of 2001 becomes month 2 of 2002, key 200202. Only one year is carried, so month
    // must not exceed 24.
    if (month > 12) {
        month -= 12;
        ++year;
    }
    const std::int32_t key = year * 100 + month;
    if (const auto held = m_prices.find(key); held != m_prices.end())
        return *held->second;
    auto price = std::make_unique<clsPrice>(m_library);
    price->Register(m_companyId, rt::CInt(rt::Variant(year)), rt::CInt(rt::Variant(month)));
    return *m_prices.emplace(key, std::move(price)).first->second;
}

rt::Currency clsPrices::GetPrice(int year, int month)
{
    return GetPriceObject(year, month).price();
}

void clsPrices::SetPrice(int year, int month, const rt::Variant& value)
{
    GetPriceObject(year, month).setPrice(value.isNull() ? rt::Currency() : rt::CCur(value));
}

void clsPrices::save()
{
    for (auto& entry : m_prices)
        entry.second->save();
}

void clsPrices::refresh()
{
    for (auto& entry : m_prices)
        entry.second->refresh();
}

void clsPrices::Update(int updateType)
{
    for (auto& entry : m_prices)
        entry.second->Update(updateType);
}

rt::Date clsPrices::FirstPriceDate() const
{
    rt::Date first = rt::DateSerial(2009, 11, 30);
    for (const auto& entry : m_prices) {
        const clsPrice& price = *entry.second;
        if (!price.hasData())
            continue;
        // Day 0 of the next month is the last day of this one: 2001 and 2 give 28 February 2001.
        const rt::Date monthEnd = rt::DateSerial(price.priceyear, price.pricemonth + 1, 0);
        if (monthEnd < first)
            first = monthEnd;
    }
    return first;
}
