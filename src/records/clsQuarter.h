#pragma once

#include "RecordFields.h"

#include "platform/runtime/Currency.h"
#include "platform/runtime/Variant.h"

#include <QString>

#include <array>
#include <cstdint>

// Quarter data codes.
namespace QuarterIndex {
constexpr int Sales = 0;
constexpr int EPS = 1;
constexpr int PreTaxProfit = 2;
constexpr int TaxDollars = 3;
constexpr int TaxRate = 4; // tax dollars / pre-tax profit, a fraction; read only
} // namespace QuarterIndex

// One fiscal quarter of one company with its trailing four-quarter totals: a row of
// the library's Quarterly table. Figures are fixed point with four decimals.
class clsQuarter {
public:
    static constexpr int NumFigures = 4;

    // The library is not owned; nullptr: a quarter that is in no library.
    explicit clsQuarter(db::Database* library = nullptr);

    std::int32_t Id = 0;
    std::int16_t QtrYear = 0;
    std::int16_t QuarterNum = 0;
    bool blnDirty = false;
    bool blnNew = true;

    // Loads the row unless asNew or of no company yet (id 0); not dirty afterwards.
    void Register(std::int32_t companyId, std::int16_t year, std::int16_t quarter, bool asNew = false);
    // Loads the row again when it exists; otherwise changes nothing.
    void refresh();

    // Indexes 0-3; Null ("" too) clears.
    void SetData(int index, const rt::Variant& value);
    void Set4QtrData(int index, const rt::Variant& value);
    // Null when absent; getData (4) is the tax rate as a double.
    rt::Variant getData(int index) const;
    rt::Variant Get4QtrData(int index) const;
    // 0 when absent.
    rt::Currency GetValue(int index) const;
    rt::Currency Get4QtrValue(int index) const;
    bool notNull(int index) const;
    bool NotNull4qtr(int index) const;
    // Any quarter figure present (the totals do not count).
    bool hasData() const;
    // The year's digits and the quarter digit: "20013".
    QString key() const;
    // Moves the keys by a signed number of quarters.
    void Increment(int quarters);

    // save deletes the row of a quarter without figures; False when the row of an
    // existing record has disappeared. Database errors reach the caller.
    bool save();
    // Data updates: always overwrites an existing row.
    bool Update(int updateType);

private:
    struct Figure {
        rt::Currency value;
        bool present = false;
    };
    static std::size_t checked(int index);
    static void store(Figure& figure, const rt::Variant& value);
    rt::Currency taxRate() const;
    void load(LibraryRow& row);
    LibraryRow openRow() const;
    FieldValues storedFields() const;

    db::Database* m_library;
    std::array<Figure, NumFigures> m_quarter{};
    std::array<Figure, NumFigures> m_total{};
};
