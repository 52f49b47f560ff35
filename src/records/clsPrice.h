#pragma once

#include "RecordFields.h"

#include "platform/runtime/Currency.h"

#include <QString>

#include <cstdint>

// One monthly price of one company: a row of the library's Prices table.
class clsPrice {
public:
    // The library is not owned; nullptr: a price that is in no library.
    explicit clsPrice(db::Database* library = nullptr);

    std::int32_t Id = 0;
    std::int16_t priceyear = 0;
    std::int16_t pricemonth = 0;
    rt::Currency InternalPrice;
    bool blnDirty = false;
    bool blnNew = true;

    // The year's digits and the month without a leading zero: "20017", "200112".
    static QString key(int year, int month);
    QString key() const { return key(priceyear, pricemonth); }

    // Loads the row unless asNew or of no company yet (id 0); not dirty afterwards.
    void Register(std::int32_t companyId, std::int16_t year, std::int16_t month, bool asNew = false);
    // Loads the price when the row exists; the dirty mark does not change.
    void refresh();

    rt::Currency price() const { return InternalPrice; }
    // 0 on a new record leaves it clean.
    void setPrice(rt::Currency value);
    bool hasData() const { return !blnNew || blnDirty; }

    // A price of 0 deletes its row; False when the row of an existing record has
    // disappeared. Database errors reach the caller.
    bool save();
    // Data updates: updateType 1 leaves an existing row alone.
    bool Update(int updateType);

private:
    LibraryRow openRow() const;
    FieldValues storedFields() const;

    db::Database* m_library;
};
