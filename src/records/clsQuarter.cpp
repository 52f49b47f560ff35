/*
 * Holds one quarter's figures in memory and moves them to and from its library row. Each figure is
 * a value with a present mark, and store sets the two together, so an absent figure reads as 0.
 * The row is looked up by Id, QtrYear and QuarterNum, so these must be set before refresh, save or
 * Update runs. blnNew and blnDirty together decide whether save writes the row, deletes it or
 * leaves it alone.
 */
#include "clsQuarter.h"

#include "LibraryRow.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

namespace {

// Made once, so that the library finds each column by the same text every time.
const QString QuarterColumns[] = {QStringLiteral("QtrSales"), QStringLiteral("QtrEPS"),
                                  QStringLiteral("QtrPreTaxProfit"), QStringLiteral("QtrTaxDollars")};
const QString TotalColumns[] = {QStringLiteral("Sales12Mon"), QStringLiteral("EPS12Mon"),
                                QStringLiteral("PreTaxProfit12Mon"), QStringLiteral("TaxDollars12Mon")};

} // namespace

clsQuarter::clsQuarter(db::Database* library) : m_library(library) {}

// Throws a subscript error outside 0 to 3. TaxRate (4) has no slot, so getData and GetValue answer
// it before they come here, while notNull(4) throws.
std::size_t clsQuarter::checked(int index)
{
    if (index < 0 || index >= NumFigures)
        throw rt::Error::subscript();
    return static_cast<std::size_t>(index);
}

void clsQuarter::store(Figure& figure, const rt::Variant& value)
{
    if (IsNullEntry(value)) {
        figure = Figure{};
        return;
    }
    figure = Figure{rt::CCur(value), true};
}

// The keys are set first because refresh finds the row by them. When there is no row, blnNew keeps
// its value, which is true on a fresh object, and save then treats the quarter as one to add.
void clsQuarter::Register(std::int32_t companyId, std::int16_t year, std::int16_t quarter, bool asNew)
{
    Id = companyId;
    QtrYear = year;
    QuarterNum = quarter;
    if (!asNew && Id != 0)
        refresh();
    blnDirty = false;
}

void clsQuarter::refresh()
{
    if (!m_library)
        return;
    LibraryRow row = openRow();
    if (row.found())
        load(row);
}

void clsQuarter::load(LibraryRow& row)
{
    blnNew = false;
    for (int i = 0; i < NumFigures; ++i)
        SetData(i, row.field(QuarterColumns[i]));
    for (int i = 0; i < NumFigures; ++i)
        Set4QtrData(i, row.field(TotalColumns[i]));
    // Filling the record through SetData and Set4QtrData marks it dirty, so the mark is cleared
    // last; otherwise save would write back an unchanged row.
    blnDirty = false;
}

void clsQuarter::SetData(int index, const rt::Variant& value)
{
    Figure& figure = m_quarter[checked(index)];
    store(figure, value);
    // A new quarter whose last figure is cleared again has nothing left to save. On an existing
    // record clearing a figure is itself a change, as save must then write Null or delete the row.
    if (figure.present || !blnNew)
        blnDirty = true;
    else if (!hasData())
        blnDirty = false;
}

void clsQuarter::Set4QtrData(int index, const rt::Variant& value)
{
    Figure& total = m_total[checked(index)];
    store(total, value);
    // On a new quarter a total of 0 or Null leaves the dirty mark as it is.
    if (!blnNew || total.value != rt::Currency())
        blnDirty = true;
}

rt::Variant clsQuarter::getData(int index) const
{
    using namespace QuarterIndex;
    // Both figures are needed: pre-tax profit 120 and tax dollars 30 give 0.25. A pre-tax profit
    // of 0 answers 0 instead of dividing by it.
    if (index == TaxRate) {
        if (!m_quarter[PreTaxProfit].present || !m_quarter[TaxDollars].present)
            return rt::Variant::null();
        const rt::Currency pretax = m_quarter[PreTaxProfit].value;
        return pretax == rt::Currency() ? rt::Variant(0.0) : rt::Variant(m_quarter[TaxDollars].value / pretax);
    }
    const Figure& figure = m_quarter[checked(index)];
    return figure.present ? rt::Variant(figure.value) : rt::Variant::null();
}

rt::Variant clsQuarter::Get4QtrData(int index) const
{
    const Figure& total = m_total[checked(index)];
    return total.present ? rt::Variant(total.value) : rt::Variant::null();
}

rt::Currency clsQuarter::GetValue(int index) const
{
    return index == QuarterIndex::TaxRate ? taxRate() : m_quarter[checked(index)].value;
}

// Works on the bare values, so an absent figure counts as 0 here where getData answers Null. The
// result has four decimals: 10 / 30 becomes 0.3333.
rt::Currency clsQuarter::taxRate() const
{
    const rt::Currency pretax = m_quarter[QuarterIndex::PreTaxProfit].value;
    if (pretax == rt::Currency())
        return rt::Currency();
    return rt::Currency::fromDouble(m_quarter[QuarterIndex::TaxDollars].value / pretax);
}

rt::Currency clsQuarter::Get4QtrValue(int index) const
{
    return m_total[checked(index)].value;
}

bool clsQuarter::notNull(int index) const
{
    return m_quarter[checked(index)].present;
}

bool clsQuarter::NotNull4qtr(int index) const
{
    return m_total[checked(index)].present;
}

bool clsQuarter::hasData() const
{
    for (const Figure& figure : m_quarter) {
        if (figure.present)
            return true;
    }
    return false;
}

QString clsQuarter::key() const
{
    return QString::number(QtrYear) + QString::number(QuarterNum);
}

// Division and remainder both round toward zero, so the remainder is -3 to 3 and one correction
// brings the quarter back to 1 to 4. From quarter 1 of 2001, -5 gives year 2000 and quarter 0,
// which becomes quarter 4 of 1999.
void clsQuarter::Increment(int quarters)
{
    int year = QtrYear + quarters / 4;
    int quarter = QuarterNum + quarters % 4;
    if (quarter > 4) {
        ++year;
        quarter -= 4;
    } else if (quarter <= 0) {
        --year;
        quarter += 4;
    }
    QtrYear = rt::CInt(rt::Variant(year));
    QuarterNum = static_cast<std::int16_t>(quarter);
}

// ---- the library row ----

LibraryRow clsQuarter::openRow() const
{
    return LibraryRow(m_library, QStringLiteral("Quarterly"),
                      {{QStringLiteral("CompanyID"), rt::Variant(Id)},
                       {QStringLiteral("Year"), rt::Variant(QtrYear)},
                       {QStringLiteral("Quarter"), rt::Variant(QuarterNum)}});
}

FieldValues clsQuarter::storedFields() const
{
    FieldValues fields;
    // Figures go to the row in single precision, so a long figure can have fewer digits there than
    // in memory.
    const auto single = [](const Figure& f) {
        return f.present ? rt::Variant(rt::CSng(rt::Variant(f.value))) : rt::Variant::null();
    };
    for (int i = 0; i < NumFigures; ++i)
        fields.emplace_back(QuarterColumns[i], single(m_quarter[i]));
    for (int i = 0; i < NumFigures; ++i)
        fields.emplace_back(TotalColumns[i], single(m_total[i]));
    return fields;
}

bool clsQuarter::save()
{
    if (!blnDirty)
        return true;
    if (blnNew && !hasData()) {
        blnDirty = false;
        return true;
    }
    LibraryRow row = openRow();
    // The dirty mark stays set on this answer, so the edit still counts as unsaved.
    if (!blnNew && !row.found())
        return false;
    // Only an existing record gets here without figures. blnNew is set again so that a figure
    // entered later adds a row instead of failing the test above.
    if (!hasData()) {
        row.remove();
        blnNew = true;
    } else {
        row.write(storedFields());
        blnNew = false;
    }
    blnDirty = false;
    return true;
}

// Looks at neither blnDirty nor the type. An existing row is overwritten with Nulls when there are
// no figures, where save would delete it.
bool clsQuarter::Update(int /*updateType*/)
{
    LibraryRow row = openRow();
    if (!row.found() && !hasData())
        return true;
    row.write(storedFields());
    blnNew = false;
    return true;
}
