/*
 * Refills a combo box from the exchange or data source entries, dropping what the box held before
 * and keeping each id beside its name.
 */
#include "LibraryCombos.h"

#include "library/ExchangeLookups.h"

#include <QComboBox>

namespace {

void fill(QComboBox& combo, const std::vector<NamedId>& entries)
{
    combo.clear();
    for (const NamedId& entry : entries)
        combo.addItem(entry.name, entry.id);
}

} // namespace

void FillExchangeCombo(QComboBox& combo)
{
    fill(combo, ExchangeEntries());
}

void FillDataSourceCombo(QComboBox& combo)
{
    fill(combo, DataSourceEntries());
}
