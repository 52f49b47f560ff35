/*
 * Keeps variants in a hash whose keys pass through normalKey first, so that lookup, insertion and
 * removal agree on one upper-case form.
 */
#include "clsCollector.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

// Locale-independent upper case, so that a Turkish locale cannot split "companyid".
QString clsCollector::normalKey(const QString& key)
{
    return rt::UCase(key);
}

void clsCollector::add(const rt::Variant& value, const QString& key)
{
    const QString k = normalKey(key);
    // QHash::insert would silently replace the value, so the check comes first: after "Ticker",
    // adding "TICKER" throws and the old value stays.
    if (m_items.contains(k))
        throw rt::Error::keyExists();
    m_items.insert(k, value);
}

rt::Variant clsCollector::item(const QString& key) const
{
    const auto found = m_items.constFind(normalKey(key));
    return found == m_items.cend() ? rt::Variant::null() : *found;
}

void clsCollector::item(const QString& key, const rt::Variant& value)
{
    m_items.insert(normalKey(key), value);
}

void clsCollector::Remove(const QString& key)
{
    if (m_items.remove(normalKey(key)) == 0)
        throw rt::Error::elementNotFound();
}

std::int32_t clsCollector::Count() const
{
    return static_cast<std::int32_t>(m_items.size());
}

bool clsCollector::keyIsMissing(const QString& key) const
{
    // Tells an absent key from one that holds Null; item() answers Null for both.
    return !m_items.contains(normalKey(key));
}
