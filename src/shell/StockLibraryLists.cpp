/*
 * Fills, sorts and marks the company and holdings grids of the stock library, and keeps their sort
 * and date-field settings. A load sets up the headings, then appends one row of texts per query
 * record; SortAndMark must follow it, because the loaders neither sort nor colour. Flags travel as
 * the texts "True" and "False" in hidden columns, which marking reads back from the grid. The
 * order of cells in each added row therefore has to match the column constants in the header.
 */
#include "StockLibraryLists.h"

#include "frame/DateProcedures.h"
#include "frame/Settings.h"

#include "platform/db/Database.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"

#include <QStringList>

#include <unordered_map>
#include <utility>

namespace stocklib {

namespace {

const QString OptionalSection = QStringLiteral("StockLibrary");
const QString OptionalKey = QStringLiteral("OptionalFields");
const QString True = QStringLiteral("True");

// A yes/no column as the grid holds it.
QString flagText(const rt::Variant& value)
{
    // Null and empty count as off and are kept away from CBool.
    const bool on = !value.isNull() && !value.isEmpty() && rt::CBool(value);
    return on ? True : QStringLiteral("False");
}

QString dateText(const rt::Variant& value, const QString& pattern)
{
    if (value.isNull() || value.isEmpty())
        return {};
    // Real dates go through ShownDate; other values, such as a date held as text, are formatted by
    // the runtime.
    if (value.type() == rt::VarType::Date)
        return ShownDate(value.rawDate(), pattern);
    return rt::Format(value, pattern);
}

QString cellText(const rt::Variant& value)
{
    return value.isNull() || value.isEmpty() ? QString() : rt::CStr(value);
}

// The optional date's column in the company query below; -1 for none.
int optionalDateColumn(std::int16_t field)
{
    // These numbers are places in the Select list of addCompanyRows, not grid columns; reordering
    // that list means changing them too.
    switch (field) {
    case DateUpdated:
        return 3; // LastUpdate
    case DateOfData:
        return 5; // dateofdata
    case PriceDate:
        return 4; // currentpricedate
    default:
        return -1;
    }
}

std::int16_t numberSetting(const QString& section, const QString& key, std::int16_t fallback)
{
    const QString stored = GetIniSetting(section, key);
    if (!rt::IsNumeric(stored))
        return fallback;
    try {
        return rt::CInt(rt::Variant(stored));
    } catch (const rt::Error&) {
        return fallback; // past the 16-bit range
    }
}

void startList(grid::FlexGrid& list, const std::vector<ListColumn>& columns)
{
    // Redraw stays off from here until fillOrEmpty turns it on again, so the two are used as a
    // pair.
    list.setRedraw(false);
    list.Clear();
    list.setRows(1);
    list.setCols(static_cast<int>(columns.size()));
    for (int c = 0; c < list.Cols(); ++c) {
        const ListColumn& column = columns[static_cast<std::size_t>(c)];
        list.setColWidth(c, column.widthTwips);
        list.setTextMatrix(0, c, column.heading);
        if (column.leftAligned)
            list.setColAlignment(c, grid::Alignment::Left);
    }
}

// The columns are read by their place in the query: looking each name up per row
// costs more than the rest of the row.
void addCompanyRows(grid::FlexGrid& list, db::Database& library, std::int16_t optionalField)
{
    db::Snapshot rs = library.openQuery(
        QStringLiteral("Select CompanyId, Ticker, Name, LastUpdate, currentpricedate, dateofdata, "
                       "syncoutlierflag, datalocked from Company "));
    // The jump to 6 skips the three date columns at 3, 4 and 5, which optionalDateColumn picks
    // from.
    enum { CompanyId, Ticker, Name, SyncOutlierFlag = 6, DataLocked = 7 };
    const int dateColumn = optionalDateColumn(optionalField);
    const QString shownDate = QStringLiteral("mm/dd/yyyy");
    const QString sortedDate = QStringLiteral("yyyy/mm/dd");
    // Many companies share a date; each date is written out once.
    std::unordered_map<double, std::pair<QString, QString>> dateTexts;
    const auto bothDateTexts = [&](const rt::Variant& date) -> std::pair<QString, QString> {
        // Without a Date type there is no serial to serve as a key, so such values bypass the
        // cache. Null gives two empty texts.
        if (date.type() != rt::VarType::Date)
            return {dateText(date, shownDate), dateText(date, sortedDate)};
        const double serial = date.rawDate().serial;
        auto known = dateTexts.find(serial);
        if (known == dateTexts.end())
            known = dateTexts.emplace(serial, std::pair{dateText(date, shownDate), dateText(date, sortedDate)}).first;
        return known->second;
    };
    // The heading row is already counted in Rows(), so the room asked for is headings plus
    // records.
    list.reserveRows(list.Rows() + static_cast<int>(rs.recordCount()));
    for (; !rs.eof(); rs.moveNext()) {
        // A field that is none of the three gives column -1; null then stands in, and both date
        // cells stay empty.
        const rt::Variant date = dateColumn < 0 ? rt::Variant::null() : rs.field(dateColumn);
        const QString locked = flagText(rs.field(DataLocked));
        const auto [shown, sorted] = bothDateTexts(date);
        // Cells follow the company constants 0 to 7: the shown date lands in 3 and its sortable
        // twin in 6. As text, "12/01/2023" would sort after "01/05/2024", while "2023/12/01" sorts
        // before "2024/01/05".
        list.addCells({cellText(rs.field(CompanyId)), cellText(rs.field(Ticker)), cellText(rs.field(Name)), shown,
                       flagText(rs.field(SyncOutlierFlag)), locked, sorted,
                       LockCellText(locked == True, CompanyMarks.lockBlanks)});
    }
}

void addHoldingRows(grid::FlexGrid& list, db::Database& library, std::int32_t portfolioId)
{
    // The inner join leaves out holdings whose company is no longer in the library. An unknown
    // portfolio id matches nothing and leaves the heading row alone.
    db::Snapshot rs = library.openQuery(
        QStringLiteral("SELECT DISTINCT PortfolioShares.HoldingID, Company.ticker, Company.name, "
                       "Company.syncoutlierflag, Company.datalocked, PortfolioShares.Shares "
                       "FROM PortfolioShares INNER JOIN Company ON PortfolioShares.CompanyID = Company.CompanyID "
                       "WHERE PortfolioShares.PortfolioID = ?"),
        {rt::Variant(portfolioId)});
    enum { HoldingId, Ticker, Name, SyncOutlierFlag, DataLocked, Shares };
    const QString sharesPattern = QStringLiteral("##.0");
    list.reserveRows(list.Rows() + static_cast<int>(rs.recordCount()));
    for (; !rs.eof(); rs.moveNext()) {
        const QString locked = flagText(rs.field(DataLocked));
        // Column 0 holds the HoldingID here, not the company's id, so RowId on this list returns a
        // holding.
        list.addCells({cellText(rs.field(HoldingId)), cellText(rs.field(Ticker)), cellText(rs.field(Name)),
                       rt::Format(rs.field(Shares), sharesPattern), flagText(rs.field(SyncOutlierFlag)), locked,
                       LockCellText(locked == True, HoldingMarks.lockBlanks)});
    }
}

// A list that cannot be read is shown empty rather than failing its window.
template <class Fill>
void fillOrEmpty(grid::FlexGrid& list, Fill fill)
{
    try {
        fill();
    } catch (const rt::Error&) {
        // Rows added before the failure are dropped too, so a half-read list is not shown; the
        // heading row stays.
        list.setRows(1);
    }
    // Reached after success and after an rt::Error alike; any other exception would pass by and
    // leave redraw off.
    list.setRedraw(true);
}

void markRow(grid::FlexGrid& list, int row, const MarkColumns& marks)
{
    // Stripes go by position: row 1 is white, row 2 button face. They are right only for the
    // current order, so marking has to come after sorting.
    const draw::Colour back = row % 2 == 1 ? draw::White : draw::ButtonFace;
    for (int c = 0; c < list.Cols(); ++c)
        list.setCellBackColor(row, c, back);
    // Compares with the exact text flagText wrote; a differently spelled flag would read as
    // incomplete.
    list.setCellForeColor(row, marks.name, list.TextMatrix(row, marks.studyComplete) == True ? draw::Black : draw::Red);
    const bool locked = list.TextMatrix(row, marks.locked) == True;
    list.setTextMatrix(row, marks.lock, LockCellText(locked, marks.lockBlanks));
    list.setCellBackColor(row, marks.lock, locked ? draw::Red : back);
    // The text colour equals the cell's background, which hides the "1" of an unlocked row while
    // leaving it there for sorting.
    list.setCellForeColor(row, marks.lock, locked ? draw::Red : back);
}

} // namespace

std::int16_t OptionalFieldSetting()
{
    return numberSetting(OptionalSection, OptionalKey, DateUpdated);
}

void setOptionalFieldSetting(std::int16_t field)
{
    PutIniSetting(OptionalSection, OptionalKey, QString::number(field));
}

QString OptionalFieldHeading(std::int16_t field)
{
    switch (field) {
    case DateUpdated:
        return QStringLiteral("Updated");
    case DateOfData:
        return QStringLiteral("Data");
    case PriceDate:
        return QStringLiteral("Price");
    default:
        return {};
    }
}

std::vector<ListColumn> CompanyListColumns(std::int16_t optionalField)
{
    // Eight entries in the order of the company constants; the position in this list is the grid
    // column. Hidden columns have width 0 but still hold the id, flags and date key.
    return {{{}, 0, false},
            {QStringLiteral("Ticker"), 750, false},
            {QStringLiteral("Name"), 2730, true},
            {OptionalFieldHeading(optionalField), 1050, false},
            {{}, 0, false},
            {{}, 0, false},
            {{}, 0, false},
            {QStringLiteral("L"), 200, false}};
}

std::vector<ListColumn> HoldingListColumns()
{
    // Seven entries in the order of the holding constants; there is no date key, so the lock
    // column is 6 rather than 7.
    return {{{}, 0, false},
            {QStringLiteral("Ticker"), 750, false},
            {QStringLiteral("Name"), 2880, false},
            {QStringLiteral("Shares"), 900, false},
            {{}, 0, false},
            {{}, 0, false},
            {QStringLiteral("L"), 200, false}};
}

SortSetting ReadSortSetting(const QString& section)
{
    SortSetting setting;
    if (!rt::IsNumeric(GetIniSetting(section, QStringLiteral("SortCol"))))
        return setting;
    // A numeric SortCol past 16 bits falls back to the name column, yet SortType below still
    // counts. The name is column 2 in both lists, so the fallback suits either.
    setting.column = numberSetting(section, QStringLiteral("SortCol"), company::Name);
    // Descending needs exactly 2; a missing, unreadable or other value leaves the ascending
    // default.
    if (numberSetting(section, QStringLiteral("SortType"), 1) == 2)
        setting.order = grid::SortOrder::GenericDescending;
    return setting;
}

void WriteSortSetting(const QString& section, int column, bool shiftDown)
{
    PutIniSetting(section, QStringLiteral("SortCol"), QString::number(column));
    PutIniSetting(section, QStringLiteral("SortType"), shiftDown ? QStringLiteral("2") : QStringLiteral("1"));
}

int CompanySortColumnForHeading(int clickedColumn)
{
    // A click on heading 3 gives 6; other columns sort by their own text.
    return clickedColumn == company::OptionalDate ? company::DateSortKey : clickedColumn;
}

void LoadCompanyList(grid::FlexGrid& list, db::Database* library, std::int16_t optionalField)
{
    // Run even without a library, so that the old rows go and the headings match the chosen date
    // field.
    startList(list, CompanyListColumns(optionalField));
    fillOrEmpty(list, [&] {
        if (library)
            addCompanyRows(list, *library, optionalField);
    });
}

void LoadHoldingList(grid::FlexGrid& list, db::Database* library, std::int32_t portfolioId)
{
    startList(list, HoldingListColumns());
    fillOrEmpty(list, [&] {
        if (library)
            addHoldingRows(list, *library, portfolioId);
    });
}

void SortAndMark(grid::FlexGrid& list, const SortSetting& sort, const MarkColumns& marks)
{
    list.setRedraw(false);
    // A stored column outside this grid, such as 7 in the seven-column holdings list, skips the
    // sort; the rows keep their order and are still marked.
    if (sort.column >= 0 && sort.column < list.Cols()) {
        // The sort takes its column from the selection, so the column is selected first.
        list.select(list.FixedRows(), sort.column, list.FixedRows(), sort.column);
        list.Sort(sort.order);
    }
    for (int row = list.FixedRows(); row < list.Rows(); ++row)
        markRow(list, row, marks);
    list.select(0, 0, 0, 0);
    list.setRedraw(true);
}

QString LockCellText(bool locked, int blanks)
{
    if (locked)
        return {};
    // Every unlocked row of a list holds the same text: made once and shared.
    const auto unlocked = [](int n) { return QString(n, QLatin1Char(' ')) + QLatin1Char('1'); };
    // Built on the first call and shared from then on; a blank count other than 6 or 7 gets a
    // fresh string below.
    static const QString companyText = unlocked(CompanyMarks.lockBlanks);
    static const QString holdingText = unlocked(HoldingMarks.lockBlanks);
    if (blanks == CompanyMarks.lockBlanks)
        return companyText;
    if (blanks == HoldingMarks.lockBlanks)
        return holdingText;
    return unlocked(blanks);
}

std::int32_t RowId(const grid::FlexGrid& list, int row)
{
    if (row < list.FixedRows() || row >= list.Rows())
        return 0;
    // Text that is not a number converts to 0, the same answer as for no row.
    return static_cast<std::int32_t>(list.TextMatrix(row, 0).toLong());
}

} // namespace stocklib
