#include "StockLibraryLists.h"

#include "frame/Settings.h"

#include "platform/db/Database.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"

#include <algorithm>

namespace stocklib {

namespace {

const QString OptionalSection = QStringLiteral("StockLibrary");
const QString OptionalKey = QStringLiteral("OptionalFields");

// A yes/no column as the grid holds it.
QString flagText(const rt::Variant& value)
{
    const bool on = !value.isNull() && !value.isEmpty() && rt::CBool(value);
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

QString dateText(const rt::Variant& value, const QString& pattern)
{
    if (value.isNull() || value.isEmpty())
        return {};
    return rt::Format(value, pattern);
}

QString optionalDateField(std::int16_t field)
{
    switch (field) {
    case DateUpdated:
        return QStringLiteral("LastUpdate");
    case DateOfData:
        return QStringLiteral("dateofdata");
    case PriceDate:
        return QStringLiteral("currentpricedate");
    default:
        return {};
    }
}

QString cellText(const rt::Variant& value)
{
    return value.isNull() || value.isEmpty() ? QString() : rt::CStr(value);
}

// Empty cells first, then numbers by value, then texts without regard to case: three
// classes keep the order strict when numbers and texts mix.
int cellClass(const QString& cell)
{
    if (cell.isEmpty())
        return 0;
    return rt::IsNumeric(cell) ? 1 : 2;
}

int compareCells(const QString& a, const QString& b)
{
    const int aClass = cellClass(a);
    const int bClass = cellClass(b);
    if (aClass != bClass)
        return aClass < bClass ? -1 : 1;
    if (aClass == 2)
        return rt::CompareText(a, b);
    const double x = aClass == 1 ? rt::CDbl(rt::Variant(a)) : 0;
    const double y = bClass == 1 ? rt::CDbl(rt::Variant(b)) : 0;
    return x < y ? -1 : (x > y ? 1 : 0);
}

bool readsTrue(const QStringList& cells, int column)
{
    return column < cells.size() && cells[column] == QStringLiteral("True");
}

} // namespace

std::int16_t OptionalFieldSetting()
{
    const QString stored = GetIniSetting(OptionalSection, OptionalKey);
    if (!rt::IsNumeric(stored))
        return DateUpdated;
    try {
        return rt::CInt(rt::Variant(stored));
    } catch (const rt::Error&) {
        return DateUpdated; // a number past the 16-bit range
    }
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
    return {{{}, 0, false},
            {QStringLiteral("Ticker"), 750, false},
            {QStringLiteral("Name"), 2880, true},
            {QStringLiteral("Shares"), 900, false},
            {{}, 0, false},
            {{}, 0, false},
            {QStringLiteral("L"), 200, false}};
}

ListRows ReadCompanyRows(db::Database& library, std::int16_t optionalField)
{
    db::Snapshot rs = library.openQuery(
        QStringLiteral("Select CompanyId, Ticker, Name, LastUpdate, currentpricedate, dateofdata, "
                       "syncoutlierflag, datalocked from Company "));
    const QString dateField = optionalDateField(optionalField);
    ListRows rows;
    for (; !rs.eof(); rs.moveNext()) {
        const rt::Variant date = dateField.isEmpty() ? rt::Variant::null() : rs.field(dateField);
        const QString locked = flagText(rs.field(QStringLiteral("datalocked")));
        rows.push_back({cellText(rs.field(QStringLiteral("CompanyId"))),
                        cellText(rs.field(QStringLiteral("Ticker"))),
                        cellText(rs.field(QStringLiteral("Name"))),
                        dateText(date, QStringLiteral("mm/dd/yyyy")),
                        flagText(rs.field(QStringLiteral("syncoutlierflag"))),
                        locked,
                        dateText(date, QStringLiteral("yyyy/mm/dd")),
                        LockCellText(locked == QStringLiteral("True"), CompanyLockBlanks)});
    }
    return rows;
}

ListRows ReadHoldingRows(db::Database& library, std::int32_t portfolioId)
{
    db::Snapshot rs = library.openQuery(
        QStringLiteral("SELECT DISTINCT PortfolioShares.HoldingID, Company.ticker, Company.name, "
                       "Company.syncoutlierflag, Company.datalocked, PortfolioShares.Shares "
                       "FROM PortfolioShares INNER JOIN Company ON PortfolioShares.CompanyID = Company.CompanyID "
                       "WHERE PortfolioShares.PortfolioID = ?"),
        {rt::Variant(portfolioId)});
    ListRows rows;
    for (; !rs.eof(); rs.moveNext()) {
        const QString locked = flagText(rs.field(QStringLiteral("datalocked")));
        rows.push_back({cellText(rs.field(QStringLiteral("HoldingID"))),
                        cellText(rs.field(QStringLiteral("ticker"))),
                        cellText(rs.field(QStringLiteral("name"))),
                        rt::Format(rs.field(QStringLiteral("Shares")), QStringLiteral("##.0")),
                        flagText(rs.field(QStringLiteral("syncoutlierflag"))),
                        locked,
                        LockCellText(locked == QStringLiteral("True"), HoldingLockBlanks)});
    }
    return rows;
}

SortSetting ReadSortSetting(const QString& section)
{
    const QString column = GetIniSetting(section, QStringLiteral("SortCol"));
    if (!rt::IsNumeric(column))
        return {};
    SortSetting setting;
    try {
        setting.column = rt::CInt(rt::Variant(column));
        const QString type = GetIniSetting(section, QStringLiteral("SortType"));
        if (rt::IsNumeric(type) && rt::CInt(rt::Variant(type)) == Descending)
            setting.order = Descending;
    } catch (const rt::Error&) {
        return {};
    }
    return setting;
}

void WriteSortSetting(const QString& section, int column, bool shiftDown)
{
    PutIniSetting(section, QStringLiteral("SortCol"), QString::number(column));
    PutIniSetting(section, QStringLiteral("SortType"), QString::number(shiftDown ? Descending : Ascending));
}

int CompanySortColumnForHeading(int clickedColumn)
{
    return clickedColumn == company::OptionalDate ? company::DateSortKey : clickedColumn;
}

void SortRows(ListRows& rows, int column, SortOrder order)
{
    if (column < 0)
        return;
    const auto key = [column](const QStringList& row) { return column < row.size() ? row[column] : QString(); };
    std::stable_sort(rows.begin(), rows.end(), [&](const QStringList& a, const QStringList& b) {
        const int c = compareCells(key(a), key(b));
        return order == Descending ? c > 0 : c < 0;
    });
}

RowMarks MarksOf(const QStringList& cells, int row, int studyColumn, int lockedColumn)
{
    RowMarks marks;
    marks.shaded = row % 2 == 0;
    marks.nameRed = !readsTrue(cells, studyColumn);
    marks.locked = readsTrue(cells, lockedColumn);
    return marks;
}

QString LockCellText(bool locked, int blanks)
{
    return locked ? QString() : QString(blanks, QLatin1Char(' ')) + QLatin1Char('1');
}

std::int32_t RowId(const ListRows& rows, int row)
{
    if (row < 1 || row > static_cast<int>(rows.size()))
        return 0;
    return static_cast<std::int32_t>(rows[static_cast<std::size_t>(row - 1)].value(0).toLong());
}

} // namespace stocklib
