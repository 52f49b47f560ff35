/*
 * Holds a monthly price in memory and moves it to and from its table row. Register sets the key
 * and loads, setPrice changes the amount, and save or Update writes it. blnNew and blnDirty carry
 * the state between these calls.
 */
#include "clsPrice.h"

#include "LibraryRow.h"

#include "platform/runtime/Convert.h"

clsPrice::clsPrice(db::Database* library) : m_library(library) {}

QString clsPrice::key(int year, int month)
{
    return QString::number(year) + QString::number(month);
}

void clsPrice::Register(std::int32_t companyId, std::int16_t year, std::int16_t month, bool asNew)
{
    Id = companyId;
    priceyear = year;
    pricemonth = month;
    if (!asNew && Id != 0)
        refresh();
    blnDirty = false;
}

void clsPrice::refresh()
{
    // openRow raises an error without a library, so a price outside any library returns first.
    if (!m_library)
        return;
    LibraryRow row = openRow();
    if (!row.found())
        return;
    blnNew = false;
    const rt::Variant stored = row.field(QStringLiteral("Price"));
    InternalPrice = stored.isNull() ? rt::Currency() : rt::CCur(stored);
}

void clsPrice::setPrice(rt::Currency value)
{
    InternalPrice = value;
    // Setting 0 on a new record is clean, as there is no row to change. Setting 0 on an existing
    // one is dirty, so that save deletes the row.
    blnDirty = !(blnNew && value == rt::Currency());
}

LibraryRow clsPrice::openRow() const
{
    return LibraryRow(m_library, QStringLiteral("Prices"),
                      {{QStringLiteral("CompanyId"), rt::Variant(Id)},
                       {QStringLiteral("Year"), rt::Variant(priceyear)},
                       {QStringLiteral("Month"), rt::Variant::byte(static_cast<std::uint8_t>(pricemonth))}});
}

FieldValues clsPrice::storedFields() const
{
    return {{QStringLiteral("Price"), rt::Variant(rt::CSng(rt::Variant(InternalPrice)))}};
}

bool clsPrice::save()
{
    if (!blnDirty)
        return true;
    LibraryRow row = openRow();
    // The dirty mark stays set on this return, so the change still counts as unsaved.
    if (!blnNew && !row.found())
        return false;
    if (InternalPrice == rt::Currency()) {
        if (row.found())
            row.remove();
        // With its row gone the price counts as new again, and a later nonzero amount adds a row.
        blnNew = true;
    } else {
        row.write(storedFields());
        blnNew = false;
    }
    blnDirty = false;
    return true;
}

bool clsPrice::Update(int updateType)
{
    LibraryRow row = openRow();
    if (row.found() && updateType == 1) {
        blnNew = false;
        return true;
    }
    // A month that was only looked at has no price to add.
    if (!row.found() && InternalPrice == rt::Currency())
        return true;
    row.write(storedFields());
    blnNew = false;
    return true;
}
