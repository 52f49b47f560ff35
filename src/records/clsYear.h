#pragma once

#include "RecordFields.h"

#include "platform/runtime/Currency.h"
#include "platform/runtime/Variant.h"

#include <QString>

#include <array>
#include <cstdint>

// Annual data indexes, shared with the ten-year window and the study.
namespace AnnualIndex {
constexpr int Sales = 0;
constexpr int EPS = 1;
constexpr int PreTaxProfit = 2; // derived from net income and tax rate
constexpr int LowPrice = 3;
constexpr int HighPrice = 4;
constexpr int Dividend = 5;
constexpr int BookValue = 6;
constexpr int Shares = 7;
constexpr int NetIncome = 8;
constexpr int TaxRate = 9;     // percent
constexpr int HighPE = 10;     // derived from high price and EPS
constexpr int LowPE = 11;      // derived from low price and EPS
constexpr int TaxDollars = 12; // computed when read
constexpr int FiscalYear = 13; // read only
constexpr int LTDebt = 14;     // held in slot 12
constexpr int OutlierBits = 20;
} // namespace AnnualIndex

// One fiscal year of one company: a row of the library's Annual table. Figures are
// fixed point with four decimals; each slot carries a present mark and the base-10
// logarithm of its figure (Log10Safe, 0 when absent).
class clsYear {
public:
    static constexpr int NumSlots = 13;
    static constexpr int LTDebtSlot = 12;
    static constexpr int NumSections = 14;

    // The library is not owned; nullptr: a year that is in no library.
    explicit clsYear(db::Database* library = nullptr);

    std::int32_t Id = 0;
    std::int16_t AnnYear = 0;
    // Section n owns bit n - 1. Section 1 marks the year on the chart and leaves it out
    // of the trend regressions; section 2 groups sections 4 and 5, section 3 groups 6-14.
    std::int16_t Outlier = 0;
    bool blnDirty = false;
    // True until a row is found or written.
    bool blnNew = true;

    // Sets the keys and, for a company id other than 0, loads the row. Not dirty afterwards.
    void Register(std::int32_t companyId, std::int16_t year);
    void refresh();

    // Sets a figure from a value that may be Null ("" counts as Null) and derives what
    // depends on it. A value that is no number changes nothing but the dirty mark and
    // is reported to the user.
    void SetData1(int index, const rt::Variant& value);
    // Null for an absent figure; 10 and 11 the P/E from the current figures (or "NMF").
    rt::Variant getData(int index) const;
    // 0 for an absent figure; 12 the tax dollars, 13 the year, 20 the outlier bits.
    rt::Currency GetValue(int index) const;
    bool notNull(int slot) const;
    double getlogValue(int slot) const;
    bool hasData() const { return !blnNew || blnDirty; }

    bool GetOutlier(int section) const;
    void ToggleOutlier(int section);
    QString GetYearLabelWithOutlier(int section) const;

    // True when the row was written or nothing had to be written; save answers False
    // when the row of an existing record has disappeared. Database errors reach the caller.
    bool save();
    // Data updates: a missing row is added; updateType 1 leaves an existing row alone.
    bool Update(int updateType);

private:
    void setSlot(int slot, int index, const rt::Variant& value);
    void clearSlot(int slot);
    void storeSlot(int slot, rt::Currency value);
    void clearDerived(int index);
    void deriveFrom(int index);
    void load();
    LibraryRow openRow() const;
    FieldValues storedFields() const;
    rt::Variant peWhenAsked(int priceIndex) const;
    static int slotOf(int index);

    db::Database* m_library;
    std::array<rt::Currency, NumSlots> m_values{};
    std::array<bool, NumSlots> m_present{};
    std::array<double, NumSlots> m_logs{};
};
