/*
 * Holds one fiscal year's figures with their logarithms and outlier marks, and moves them to and
 * from its library row. A figure set through SetData1 goes to its slot and then updates the P/E
 * figures or the pre-tax profit that depend on it. Loading takes the same path, so derived figures
 * are rebuilt and not stored. The row is looked up by Id and AnnYear, which must be set first.
 */
#include "clsYear.h"

#include "LibraryRow.h"

#include "frame/Conversions.h"
#include "frame/MessageService.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

namespace {

using namespace AnnualIndex;

constexpr std::uint16_t SectionTwoMembers = 0x18;     // sections 4 and 5
constexpr std::uint16_t SectionThreeMembers = 0x3FE0; // sections 6 to 14

// Section 4 gives 1 << 3, or 0x08.
constexpr std::uint16_t bitOf(int section) { return static_cast<std::uint16_t>(1u << (section - 1)); }

// The stored columns in the order a load sets them: the P/E figures follow EPS, the
// pre-tax profit follows the tax rate. The names are made once, so that the library
// finds each column by the same text every time.
struct StoredColumn {
    int index;
    QString column;
};
const StoredColumn StoredColumns[] = {
    {Sales, QStringLiteral("Sales")},
    {LowPrice, QStringLiteral("LowPrice")},
    {HighPrice, QStringLiteral("HighPrice")},
    {EPS, QStringLiteral("EPS")},
    {Dividend, QStringLiteral("Divs_PS")},
    {BookValue, QStringLiteral("Bk_Val_Shr")},
    {NetIncome, QStringLiteral("NetIncome")},
    {Shares, QStringLiteral("SharesOutst")},
    {TaxRate, QStringLiteral("TaxRate")},
    {LTDebt, QStringLiteral("LTDebt")},
};

} // namespace

clsYear::clsYear(db::Database* library) : m_library(library) {}

// Index 12 (TaxDollars) is rejected, though slot 12 exists: that slot belongs to LTDebt, index 14.
// notNull and getlogValue take slot numbers, so 12 there means the long-term debt.
int clsYear::slotOf(int index)
{
    if (index == LTDebt)
        return LTDebtSlot;
    if (index < 0 || index > LowPE)
        throw rt::Error::subscript();
    return index;
}

void clsYear::Register(std::int32_t companyId, std::int16_t year)
{
    Id = companyId;
    AnnYear = year;
    if (Id != 0)
        load();
    // Loading sets the figures through SetData1, which marks the record dirty, so the mark is
    // cleared after it.
    blnDirty = false;
}

void clsYear::refresh()
{
    load();
    blnDirty = false;
}

void clsYear::SetData1(int index, const rt::Variant& value)
{
    blnDirty = true;
    // A wrong index is caught here too and shown to the user, whereas getData and GetValue let
    // that error reach the caller.
    try {
        if (index == OutlierBits)
            Outlier = rt::CInt(value);
        else
            setSlot(slotOf(index), index, value);
    } catch (const rt::Error& e) {
        ShowMessage(QStringLiteral("An error has occurred in Annual SetData: ") + QString::number(e.number()) +
                    QLatin1Char(' ') + e.description());
    }
}

void clsYear::setSlot(int slot, int index, const rt::Variant& value)
{
    // Clearing a figure also clears what was derived from it, so that no stale P/E or pre-tax
    // profit stays behind.
    if (IsNullEntry(value)) {
        clearSlot(slot);
        clearDerived(index);
        return;
    }
    // Converted before anything changes, so that a bad entry leaves the slot as it was.
    storeSlot(slot, rt::CCur(value));
    deriveFrom(index);
}

void clsYear::clearSlot(int slot)
{
    m_present[slot] = false;
    m_values[slot] = rt::Currency();
    m_logs[slot] = 0;
}

void clsYear::storeSlot(int slot, rt::Currency value)
{
    m_values[slot] = value;
    m_present[slot] = true;
    m_logs[slot] = Log10Safe(value.toDouble());
}

void clsYear::clearDerived(int index)
{
    // EPS feeds both P/E figures, each price only its own.
    if (index == EPS || index == HighPrice)
        clearSlot(HighPE);
    if (index == EPS || index == LowPrice)
        clearSlot(LowPE);
    if (index == NetIncome || index == TaxRate)
        clearSlot(PreTaxProfit);
}

// Keeps the derived slots in step with their sources. A high price of 50 and EPS of 2.5 store a
// high P/E of 20, and EPS of 0 stores 0 to avoid the division. Net income 65 at a tax rate of 35
// percent gives 65 / 0.65 = 100 pre-tax; a rate of 100 would divide by zero and stores 0.
void clsYear::deriveFrom(int index)
{
    if (index == EPS || index == LowPrice || index == HighPrice) {
        const rt::Currency eps = m_values[EPS];
        const bool hasEps = eps != rt::Currency();
        storeSlot(HighPE, hasEps ? rt::Currency::fromDouble(m_values[HighPrice] / eps) : rt::Currency());
        storeSlot(LowPE, hasEps ? rt::Currency::fromDouble(m_values[LowPrice] / eps) : rt::Currency());
    }
    if ((index == NetIncome || index == TaxRate) && m_present[NetIncome] && m_present[TaxRate]) {
        const double taxRate = m_values[TaxRate].toDouble();
        storeSlot(PreTaxProfit, taxRate == 100 ? rt::Currency()
                                               : rt::Currency::fromDouble(m_values[NetIncome].toDouble() / (1 - taxRate / 100)));
    }
}

rt::Variant clsYear::getData(int index) const
{
    switch (index) {
    case HighPE:
        return peWhenAsked(HighPrice);
    case LowPE:
        return peWhenAsked(LowPrice);
    case TaxDollars:
        return rt::Variant::null();
    case FiscalYear:
        return rt::Variant(AnnYear);
    case OutlierBits:
        return rt::Variant();
    default: {
        const int slot = slotOf(index);
        return m_present[slot] ? rt::Variant(m_values[slot]) : rt::Variant::null();
    }
    }
}

// Answers for display, apart from the stored P/E slots. With EPS of -2 and a price of 20 the slot
// holds -10, which GetValue returns, while this gives "NMF".
rt::Variant clsYear::peWhenAsked(int priceIndex) const
{
    if (!m_present[EPS] || !m_present[priceIndex])
        return rt::Variant::null();
    const rt::Currency eps = m_values[EPS];
    const rt::Currency price = m_values[priceIndex];
    if (eps <= rt::Currency() || price < rt::Currency())
        return rt::Variant("NMF");
    return rt::Variant(price / eps);
}

rt::Currency clsYear::GetValue(int index) const
{
    switch (index) {
    case TaxDollars:
        // The rate is a percentage: a pre-tax profit of 100 at 35 gives 35. Absent figures are
        // held as 0, so the result is then 0.
        return rt::Currency::fromDouble(m_values[PreTaxProfit].toDouble() * m_values[TaxRate].toDouble() / 100);
    case FiscalYear:
        return rt::Currency::fromUnits(AnnYear);
    case OutlierBits:
        return rt::Currency::fromUnits(Outlier);
    default:
        return m_values[slotOf(index)];
    }
}

bool clsYear::notNull(int slot) const
{
    return slot >= 0 && slot < NumSlots && m_present[slot];
}

double clsYear::getlogValue(int slot) const
{
    return slot >= 0 && slot < NumSlots ? m_logs[slot] : 0;
}

// A section counts as marked by its own bit or by the bit of its group. Section 4 is therefore
// marked when only bit 2 of the section numbering, that of section 2, is set.
bool clsYear::GetOutlier(int section) const
{
    if (section < 1 || section > NumSections)
        return false;
    const auto bits = static_cast<std::uint16_t>(Outlier);
    if (bits & bitOf(section))
        return true;
    if (section >= 6)
        return (bits & bitOf(3)) != 0;
    if (section >= 4)
        return (bits & bitOf(2)) != 0;
    return false;
}

// Marking or clearing a group does the same to its members, and changing section 4 or 5 drops the
// mark of group 2. From 0, toggling section 2 gives 0x1A; toggling section 4 then clears 0x08 and
// the group's 0x02, which leaves 0x10, so only section 5 stays marked.
void clsYear::ToggleOutlier(int section)
{
    if (section < 1 || section > NumSections)
        throw rt::Error::invalidCall();
    auto bits = static_cast<std::uint16_t>(Outlier ^ bitOf(section));
    const bool nowSet = (bits & bitOf(section)) != 0;
    if (section == 2)
        bits = nowSet ? (bits | SectionTwoMembers) : (bits & ~SectionTwoMembers);
    else if (section == 3)
        bits = nowSet ? (bits | SectionThreeMembers) : (bits & ~SectionThreeMembers);
    else if (section == 4 || section == 5)
        bits &= static_cast<std::uint16_t>(~bitOf(2));
    else if (section >= 6 && section <= 13)
        bits &= static_cast<std::uint16_t>(~bitOf(3));
    Outlier = static_cast<std::int16_t>(bits);
    blnDirty = true;
}

QString clsYear::GetYearLabelWithOutlier(int section) const
{
    const QString digits = QString::number(AnnYear);
    return GetOutlier(section) ? QLatin1Char('(') + digits + QLatin1Char(')') : digits;
}

// ---- the library row ----

void clsYear::load()
{
    if (!m_library)
        return;
    LibraryRow row = openRow();
    if (!row.found())
        return;
    blnNew = false;
    for (const StoredColumn& c : StoredColumns)
        SetData1(c.index, row.field(c.column));
    const rt::Variant outlier = row.field(QStringLiteral("Outlier"));
    // A row without marks holds Null, which counts as no section marked.
    Outlier = outlier.isNull() ? std::int16_t{0} : rt::CInt(outlier);
}

LibraryRow clsYear::openRow() const
{
    return LibraryRow(m_library, QStringLiteral("Annual"),
                      {{QStringLiteral("CompanyID"), rt::Variant(Id)}, {QStringLiteral("Year"), rt::Variant(AnnYear)}});
}

// P/E figures and pre-tax profit are left out because the next load derives them again from the
// stored columns.
FieldValues clsYear::storedFields() const
{
    FieldValues fields;
    for (const StoredColumn& c : StoredColumns) {
        const int slot = slotOf(c.index);
        fields.emplace_back(c.column,
                            m_present[slot] ? rt::Variant(rt::CSng(rt::Variant(m_values[slot]))) : rt::Variant::null());
    }
    fields.emplace_back(QStringLiteral("Outlier"), rt::Variant(Outlier));
    return fields;
}

bool clsYear::save()
{
    if (!blnDirty)
        return true;
    LibraryRow row = openRow();
    // The record stays dirty when its row is gone. A new year needs no existing row, and it is
    // written even when every figure is Null, provided it is dirty.
    if (!blnNew && !row.found())
        return false;
    row.write(storedFields());
    blnDirty = false;
    blnNew = false;
    return true;
}

bool clsYear::Update(int updateType)
{
    LibraryRow row = openRow();
    // Type 1 only fills gaps. Either way a row exists afterwards, so the year is no longer new.
    if (!row.found() || updateType != 1)
        row.write(storedFields());
    blnNew = false;
    return true;
}
