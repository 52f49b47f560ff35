/*
 * Stands between the boxes and grids of data entry and the study. A value is fetched with
 * GetFFGData or getData, checked in its box by ValidFFData or ValidData, and stored by SetFFGData
 * or SetData. The checks may rewrite the box but leave the study alone, so the caller stores only
 * after a check has passed. Storing also notes which views look different and that the study has
 * changed; applyTo hands both notes to the company window. Moving the fiscal year or the last
 * quarter marks all views.
 */
#include "DataEntryModel.h"

#include "CompanySheetHost.h"

#include "study/clsTRS.h"

#include "frame/DateProcedures.h"
#include "frame/MessageService.h"
#include "records/QuarterTotals.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <QLocale>

#include <limits>

namespace {

const QString InvalidData = QStringLiteral("Invalid Data");

void refuse(const QString& text)
{
    ShowMessage(text, MessageButtons::OK, MessageIcon::None, InvalidData);
}

// A typed number read as the entry reads it, grouping commas dropped.
double typedNumber(const QString& text)
{
    QString plain = text;
    plain.remove(QLatin1Char(','));
    return rt::Val(plain);
}

// True for an empty text as well, so the caller has to test for that first.
bool onlyDigits(const QString& text)
{
    for (QChar c : text)
        if (!c.isDigit())
            return false;
    return true;
}

struct Range {
    float min;
    double max;
};

// The table ranges by grid and key; false when the key has no test.
bool tableRange(std::int16_t gridId, int key, Range& range)
{
    // Annual key 2 has no case and is therefore accepted without a range test, as are the quarter
    // keys above 1.
    if (gridId == DataEntryModel::AnnualGrid) {
        switch (key) {
        case 0: range = {0, 999999.9}; return true;
        case 1:
        case 6: range = {-99999.99F, 99999.99}; return true;
        case 3:
        case 4: range = {0, 99999.999}; return true;
        case 5: range = {0, 9999.999}; return true;
        case 7: range = {0, 99999.99}; return true;
        case 8: range = {-999999.9F, 999999.9}; return true;
        case 9: range = {-99.9F, 99.9}; return true;
        default: return false;
        }
    }
    switch (key) {
    case 0: range = {0, 999999.9}; return true;
    case 1: range = {-99999.99F, 99999.99}; return true;
    default: return false;
    }
}

} // namespace

// The second entry of each row is the field id that GetFFGData, ValidFFData and SetFFGData switch
// on. Rows do not follow the ids (27 stands third), so find a field by its id and not by its
// position. Id 28, the lock, is stored through SetFFGData but has no row here.
const std::vector<BasicField>& BasicFields()
{
    static const std::vector<BasicField> fields = {
        {"Company:", 1, 0, 1035, 0, 3495, "", 0, false},
        {"Ticker:", 2, 0, 1035, 390, 855, ">&&&&&&&&", 0, false},
        {"Web Site:", 27, 1, 2835, 390, 3894, "URL", 0, false},
        {"Industry:", 3, 1, 1035, 750, 3495, "", 0, false},
        {"Exchange:", 4, 0, 1035, 1110, 1905, "", 0, true},
        {"Source:", 5, 0, 1035, 1470, 1905, "", 0, true},
        {"Date:", 6, 1, 3795, 1470, 975, "mm/dd/yyyy", 1, false},
        {"Reference:", 7, 1, 1035, 1860, 1400, "", 0, false},
        {"Preparer:", 8, 1, 3795, 1860, 1400, "", 0, false},
        {"Last Full Fiscal Year:", 9, 10, 2095, 2340, 645, "", 0, false},
        {"Month Fiscal Year Ends:", 10, 0, 2095, 2670, 1455, "", 0, true},
        {"Analysts' EPS Growth Est.(%):", 11, 1, 2592, 3210, 855, "##0.00", 1, false},
        {"Analysts' EPS Est.($):", 24, 1, 2592, 3570, 855, "##0.00", 1, false},
        {"Quality  Source:", 25, 1, 2592, 3930, 855, "", 0, false},
        {"Quality Rating:", 26, 1, 2592, 4290, 855, "", 0, false},
        {"Price:", 12, 0, 5595, 0, 930, "##,##0.000", 1, false},
        {"Date:", 13, 1, 7155, 0, 990, "mm/dd/yyyy", 1, false},
        {"High:", 14, 1, 5595, 750, 990, "##,##0.000", 1, false},
        {"Low:", 15, 1, 7155, 750, 990, "##,##0.000", 1, false},
        {"Total Debt($M):", 16, 1, 7155, 1470, 990, "###,##0.0", 1, false},
        {"Pfd Stock($M):", 17, 0, 7155, 1860, 990, "###,##0.0", 1, false},
        {"Pfd Div'd($M):", 18, 0, 7155, 2250, 990, "###,##0.0", 1, false},
        {"Common Shares(M):", 19, 0, 7155, 2790, 990, "###,##0.0", 1, false},
        {"Common Dividends($):", 20, 0, 7155, 3150, 990, "#,##0.000", 1, false},
        {"% Insider Ownership:", 21, 1, 7155, 3510, 495, "#0.0", 1, false},
        {"Institutional Holdings(000):", 22, 1, 7155, 3870, 990, "###,##0.0", 1, false},
        {"Fully Diluted Shares (M):", 23, 1, 7155, 4230, 990, "###,##0.0", 1, false},
    };
    return fields;
}

// The lock starts as the study has it; storing field 28 changes it later.
DataEntryModel::DataEntryModel(clsTRS& trs) : m_trs(trs), m_locked(trs.DataLocked) {}

// Gives the first position of the id, or -1 when the list does not hold it, which a choice field
// then receives as its index.
int DataEntryModel::indexOfId(const std::vector<std::int32_t>& ids, std::int32_t id)
{
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == id)
            return static_cast<int>(i);
    return -1;
}

// Stores no price itself; it only notes that views 1 to 5 and the study have changed.
void DataEntryModel::priceUpdated()
{
    markViews({1, 2, 3, 4, 5});
    m_dirty = true;
}

// Moving the study's years or quarters changes what every page shows.
void DataEntryModel::markAllViews()
{
    m_viewChanged.fill(true);
}

void DataEntryModel::markViews(std::initializer_list<int> views)
{
    // Views count from 1 and the flags from 0. The checked access throws for a view outside the
    // range instead of writing past the flags.
    for (int view : views)
        m_viewChanged.at(view - 1) = true;
}

// Tells the user about a value out of range, so callers only pass the result on. The value is
// narrowed to single precision before the comparison.
bool DataEntryModel::rangeOk(double value, float min, double max)
{
    const QString problem = RangeErrorText(static_cast<float>(value), min, max);
    if (problem.isEmpty())
        return true;
    refuse(problem);
    return false;
}

// Choice fields return a list position, not the stored value: the exchange and source ids are
// looked up in their lists, and month 6 becomes position 5. SetFFGData turns these positions back.
rt::Variant DataEntryModel::GetFFGData(std::int16_t fieldId)
{
    switch (fieldId) {
    case 4:
        return rt::Variant(static_cast<std::int16_t>(indexOfId(m_exchangeIds, m_trs.ExchangeID)));
    case 5:
        return rt::Variant(static_cast<std::int16_t>(indexOfId(m_sourceIds, m_trs.SourceID)));
    case 10:
        return rt::Variant(static_cast<std::int16_t>(m_trs.FiscalYearEndMonth - 1));
    case 6:
    case 13: {
        // No date shows an empty box; left so, it stores nothing and the study keeps it.
        const rt::Variant date = m_trs.getCompanyData(fieldId);
        return IsDateToShow(date.toDate()) ? date : rt::Variant::null();
    }
    default:
        return m_trs.getCompanyData(fieldId);
    }
}

// Tidies the text in the box and judges it; false means that the user has been told why. Fields
// without a case are accepted as typed. The cut or converted text is written back to the box
// before the judgement, so the box shows what was judged even when it is refused.
bool DataEntryModel::ValidFFData(std::int16_t fieldId, EntryBox& box)
{
    QString text = box.text();
    double value = 0;
    try {
        switch (fieldId) {
        case 1:
            text = text.left(28);
            box.setText(text);
            if (text.contains(QLatin1Char('\'')) && text.contains(QLatin1Char('"'))) {
                refuse(QStringLiteral("Company name may contain either single OR double quotes but not both."));
                return false;
            }
            return true;
        case 2:
            text = text.left(6).toUpper();
            box.setText(text);
            // A ticker of digits alone is refused, while "A1" passes and an empty one is left to
            // pass too.
            if (!text.isEmpty() && onlyDigits(text)) {
                refuse(QStringLiteral("Company ticker must contain valid characters"));
                return false;
            }
            return true;
        case 3:
            box.setText(text.left(28));
            return true;
        case 7:
        case 8:
            box.setText(text.left(10));
            return true;
        case 12:
        case 14:
        case 15:
        case 17:
            // These fields also take fractions. The box is rewritten with the decimal value, which
            // is what the range test then sees.
            value = ParseEnteredFraction(text);
            box.setText(rt::CStr(rt::Variant(static_cast<float>(value))));
            return rangeOk(value, 0, fieldId == 17 ? 999999.9 : 99999.999);
        case 16:
        case 18:
        case 19:
        case 23:
            return rangeOk(typedNumber(text), 0, 999999.9);
        case 20:
            return rangeOk(typedNumber(text), 0, 9999.999);
        case 21:
            text.remove(QLatin1Char('%'));
            box.setText(text);
            return rangeOk(typedNumber(text), 0, 99.9);
        case 22: {
            text = text.trimmed();
            box.setText(text);
            const qsizetype percent = text.indexOf(QLatin1Char('%'));
            if (percent < 0)
                return rangeOk(typedNumber(text), 0, 9999999.9);
            // The sign must be the last character because everything before it is read as the
            // number.
            if (percent != text.size() - 1) {
                refuse(QStringLiteral(
                    "Percent sign must appear at the end of the number to use percentage entry option"));
                return false;
            }
            // A share of the common shares (millions), as holdings in thousands.
            const double holdings = typedNumber(text.left(percent)) * m_trs.CommonIssued * 10;
            // With 100 million common shares, "45%" becomes 45 * 100 * 10 = 45000 thousand, which
            // is 45 million shares.
            box.setText(rt::CStr(rt::Variant(holdings)));
            return true;
        }
        default:
            return true;
        }
    } catch (const rt::Error&) {
        // Past the single range: no number the field could hold.
        return rangeOk(std::numeric_limits<float>::max(), 0, 0);
    }
}

// Stores one field, translating list positions back to ids or months first, and marks the views
// that show it. The callbacks run last, so that they find the new value in the study.
void DataEntryModel::SetFFGData(std::int16_t fieldId, const rt::Variant& value)
{
    rt::Variant stored = value;
    // The web site, field 27, is stored without marking a view or the study as changed.
    if (fieldId != 27) {
        m_dirty = true;
        markViews({1});
    }
    switch (fieldId) {
    case 4:
    case 5: {
        const auto& ids = fieldId == 4 ? m_exchangeIds : m_sourceIds;
        const int index = rt::CInt(value);
        // A position outside the list, such as -1 for no selection, has no id to store, so the
        // study keeps its own.
        if (index < 0 || index >= static_cast<int>(ids.size()))
            return;
        stored = rt::Variant(ids[static_cast<std::size_t>(index)]);
        break;
    }
    case 8:
        markViews({3});
        break;
    case 10:
        // The list counts months from 0 and the study from 1: position 5 is stored as month 6.
        stored = rt::Variant(static_cast<std::int16_t>(rt::CInt(value) + 1));
        markViews({1, 2, 3, 4, 5});
        break;
    case 12:
    case 14:
    case 15:
        // View 1 was marked above, so a changed price, high or low touches views 1, 2 and 4.
        markViews({2, 4});
        m_holdwick = true;
        break;
    case 28:
        // The model's own copy of the lock is kept in step; the study gets the value below.
        m_locked = rt::CBool(value);
        break;
    default:
        break;
    }
    m_trs.SetCompanyData(fieldId, stored);
    // Both callbacks are optional and are tested before each use.
    if (fieldId == 1 && nameChanged)
        nameChanged(m_trs.Name);
    // A new price has the boxes of the high and the low, 14 and 15, drawn again.
    if (fieldId == 12 && redrawField) {
        redrawField(14);
        redrawField(15);
    }
}

rt::Variant DataEntryModel::getData(std::int16_t gridId, const rt::Variant& key, std::int16_t row)
{
    try {
        if (gridId == AnnualGrid)
            return m_trs.AnnualData.getData(rt::CInt(key), rt::Variant(row));
        return m_trs.GetQtrData(rt::CInt(key), row + 3);
    } catch (const rt::Error&) {
        // A figure that can't be read shows as an empty cell instead of stopping the grid.
        return rt::Variant::null();
    }
}

// An empty box is judged as 0, which lies inside each table range, so a cell can be cleared.
// Unlike ValidFFData, a refusal here empties the box.
bool DataEntryModel::ValidData(std::int16_t gridId, const rt::Variant& key, std::int16_t row, EntryBox& box)
{
    (void)row;
    double value = 0;
    if (!box.text().isEmpty()) {
        try {
            value = ParseEnteredFraction(box.text());
        } catch (const rt::Error&) {
            // Unreadable text becomes the largest single, which lies beyond the limits of each key
            // that has a range.
            value = std::numeric_limits<float>::max();
        }
        box.setText(rt::CStr(rt::Variant(static_cast<float>(value))));
    }
    Range range{};
    if (!tableRange(gridId, rt::CInt(key), range) || rangeOk(value, range.min, range.max))
        return true;
    box.setText(QString());
    return false;
}

void DataEntryModel::SetData(std::int16_t gridId, const rt::Variant& key, std::int16_t row, const rt::Variant& value)
{
    m_dirty = true;
    const int index = rt::CInt(key);
    if (gridId == AnnualGrid) {
        // Annual keys 0 to 4 and 8 also mark view 1; the other annual keys leave it alone.
        if (index < 5 || index == 8)
            markViews({1});
        markViews({2, 3, 4, 7});
        m_trs.AnnualData.SetData(index, rt::Variant(row), value);
    } else {
        // The Rova-A graph draws the quarters too.
        markViews({1, 3, 4, 5, 6});
        m_holdwick = true;
        m_rovaA = true;
        m_trs.SetQtrData(index, row + 2, value);
    }
}

// False only for text that is no number. A rate equal to the stored one is accepted without
// marking anything, so leaving the box untouched does not make the study dirty.
bool DataEntryModel::setEstTax(const QString& text)
{
    if (!rt::IsNumeric(text)) {
        ShowMessage(QStringLiteral("Invalid Numeric format"), MessageButtons::OKCancel, MessageIcon::None, InvalidData);
        return false;
    }
    const float rate = rt::CSng(rt::Variant(text));
    if (rate != m_trs.EstTaxRate) {
        m_trs.EstTaxRate = rate;
        m_dirty = true;
        markViews({5});
    }
    return true;
}

// Offers one year back and two ahead: with 2020 as the last year, 2019 to 2022.
QList<std::int16_t> DataEntryModel::fiscalYearChoices() const
{
    const std::int16_t lfy = m_trs.LastFiscalYearofData();
    return {static_cast<std::int16_t>(lfy - 1), lfy, static_cast<std::int16_t>(lfy + 1),
            static_cast<std::int16_t>(lfy + 2)};
}

// Moving on from 2020 to 2021 warns of data "PRIOR TO 2012", as 2021 - 9 is the oldest of ten
// years; going back to 2019 warns of data "FOR 2020".
QString DataEntryModel::fiscalYearQuestion(std::int16_t chosen) const
{
    const std::int16_t lfy = m_trs.LastFiscalYearofData();
    const QString lost = chosen < lfy ? QStringLiteral("FOR ") + QString::number(lfy)
                                      : QStringLiteral("PRIOR TO ") + QString::number(chosen - 9);
    const QChar cr(QLatin1Char('\r'));
    return QStringLiteral("Changing the fiscal year will impact all data.") + cr + QStringLiteral("DATA ") + lost +
           QStringLiteral(" WILL BE LOST!") + cr +
           QStringLiteral("Are you certain that you want to change the Last Fiscal Year of Data?") + cr +
           QStringLiteral("  Yes - will move the data and DELETE DATA ") + lost + cr +
           QStringLiteral("  No - will cancel this and leave the data as is, with last fiscal year of data = ") +
           QString::number(lfy);
}

// One entered figure in any year is enough to need the question. Only null counts as not entered,
// so a stored 0 asks as well.
bool DataEntryModel::fiscalYearChangeNeedsQuestion() const
{
    using namespace AnnualIndex;
    // A figure missing from this list would be lost without a question, so an index for newly
    // entered data belongs here too.
    constexpr int enteredFigures[] = {Sales,  EPS,       LowPrice, HighPrice, Dividend,
                                      BookValue, Shares, NetIncome, TaxRate,  LTDebt};
    for (int position = 1; position <= clsYears::NumPositions; ++position) {
        const rt::Variant at(static_cast<std::int16_t>(position));
        for (int index : enteredFigures)
            if (!m_trs.AnnualData.getData(index, at).isNull())
                return true;
    }
    return false;
}

// Asks nothing itself: the caller first consults fiscalYearChangeNeedsQuestion and shows
// fiscalYearQuestion. Field 9 is redrawn after the move, so its box shows the new year.
void DataEntryModel::changeLastFiscalYear(std::int16_t chosen)
{
    m_trs.setLastFiscalYearofData(chosen);
    m_dirty = true;
    markAllViews();
    if (redrawField)
        redrawField(9);
}

// Builds six consecutive quarters, starting from the year and quarter that the study holds at
// quarter position 6. When these can't be read the list is empty, which fiscalNaming also has to
// expect.
std::vector<DataEntryModel::QuarterChoice> DataEntryModel::quarterChoices() const
{
    std::vector<QuarterChoice> choices;
    int year = 0;
    int quarter = 0;
    try {
        year = rt::CInt(m_trs.GetQtrData(13, 6));
        quarter = rt::CInt(m_trs.GetQtrData(14, 6));
    } catch (const rt::Error&) {
        return choices;
    }
    for (int i = 0; i < 6; ++i) {
        // Year and quarter share one number: the third quarter of 2020 is 20203, which
        // changeLastQuarter splits again with / 10 and % 10.
        choices.push_back({QuarterName(quarter) + QStringLiteral(" Quarter FY ") + QString::number(year),
                           year * 10 + quarter});
        StepQuarter(year, quarter, 1);
    }
    return choices;
}

void DataEntryModel::changeLastQuarter(std::int32_t itemData)
{
    const int year = itemData / 10;
    const int quarter = itemData % 10;
    // The quarters are moved first; for a fourth quarter QueryAndFill4thQtr then works on the
    // moved study.
    m_trs.setLastQuarterDate(m_trs.GetDateFromYearAndQuarter(year, quarter));
    if (quarter == 4)
        m_trs.QueryAndFill4thQtr();
    m_dirty = true;
    markAllViews();
}

// Drops the pictures of changed views without drawing them. The dirty flag is only ever set here,
// never cleared, so unsaved changes the window already had are not forgotten.
void DataEntryModel::applyTo(CompanySheetHost& window) const
{
    for (int view = 1; view <= Views; ++view)
        if (viewChanged(view))
            window.clearViewImage(view);
    if (m_dirty)
        window.setBlnDirty(true);
}

// Offers the two ways to name the fiscal year. A year ending in December coincides with the
// calendar year and leaves nothing to choose, so only end months 1 to 11 get the choice.
DataEntryModel::FiscalNaming DataEntryModel::fiscalNaming() const
{
    FiscalNaming naming;
    const std::vector<QuarterChoice> choices = quarterChoices();
    if (m_trs.FiscalYearEndMonth < 1 || m_trs.FiscalYearEndMonth >= 12 || choices.size() < 6)
        return naming;
    // With 20212 as the sixth choice, 20212 / 10 - 1 is 2020; for end month 6 the choices read
    // "June 2020" and "June 2021".
    const int year = choices[5].itemData / 10 - 1;
    const QString month = QLocale(QLocale::English, QLocale::UnitedStates).standaloneMonthName(m_trs.FiscalYearEndMonth);
    naming.shown = true;
    naming.caption = QStringLiteral("Fiscal Year ") + QString::number(year) + QStringLiteral(" Ends:");
    naming.choice0 = month + QLatin1Char(' ') + QString::number(year);
    naming.choice1 = month + QLatin1Char(' ') + QString::number(year + 1);
    naming.selected = m_trs.FiscalYearStartsInFiscalYear ? 0 : 1;
    return naming;
}

// True only when the naming really changed; choosing the current one leaves the study and its
// views untouched.
bool DataEntryModel::chooseFiscalNaming(int choice)
{
    const bool startsIn = choice == 0;
    if (startsIn == m_trs.FiscalYearStartsInFiscalYear)
        return false;
    m_trs.FiscalYearStartsInFiscalYear = startsIn;
    // The flag is set before this call so that the last quarter's date is rebuilt under the new
    // naming.
    m_trs.setLastQuarterDate(m_trs.GetDateFromYearAndQuarter(m_trs.LastQuarterYear(), m_trs.LastQuarterNumber()));
    m_dirty = true;
    markAllViews();
    return true;
}
