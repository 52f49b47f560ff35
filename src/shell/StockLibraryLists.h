#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace db {
class Database;
}

// The two lists of the stock library window, without widgets: what each row holds,
// how the rows sort and how each row is marked. A row is its cells as text, as the
// window's grid holds them; the heading row is not among them.
namespace stocklib {

using ListRows = std::vector<QStringList>;

struct ListColumn {
    QString heading;
    std::int16_t widthTwips = 0; // 0: hidden
    bool leftAligned = false;
};

// The company list's columns.
namespace company {
constexpr int Id = 0;
constexpr int Ticker = 1;
constexpr int Name = 2;
constexpr int OptionalDate = 3;
constexpr int StudyComplete = 4;
constexpr int Locked = 5;
constexpr int DateSortKey = 6;
constexpr int Lock = 7;
constexpr int Count = 8;
} // namespace company

// The holdings list's columns.
namespace holding {
constexpr int Id = 0;
constexpr int Ticker = 1;
constexpr int Name = 2;
constexpr int Shares = 3;
constexpr int StudyComplete = 4;
constexpr int Locked = 5;
constexpr int Lock = 6;
constexpr int Count = 7;
} // namespace holding

// Which date the company list shows: [StockLibrary] OptionalFields.
enum OptionalField : std::int16_t { DateUpdated = 10, DateOfData = 20, PriceDate = 30 };

// [StockLibrary] OptionalFields as a number; 10 when missing or not numeric.
std::int16_t OptionalFieldSetting();
void setOptionalFieldSetting(std::int16_t field);
// "Updated", "Data" or "Price"; empty for any other value.
QString OptionalFieldHeading(std::int16_t field);

std::vector<ListColumn> CompanyListColumns(std::int16_t optionalField);
std::vector<ListColumn> HoldingListColumns();

// Every company of the library, in the database's order. A company without that date
// has empty date cells; a value of another field shows no date at all.
ListRows ReadCompanyRows(db::Database& library, std::int16_t optionalField);
// The holdings of one portfolio (none for an id that is no portfolio).
ListRows ReadHoldingRows(db::Database& library, std::int32_t portfolioId);

// Where a list's sort order is kept: [CompanyList] or [portfolioHoldings].
inline const QString CompanySortSection = QStringLiteral("CompanyList");
inline const QString HoldingSortSection = QStringLiteral("portfolioHoldings");

enum SortOrder : std::int16_t { Ascending = 1, Descending = 2 };
struct SortSetting {
    int column = company::Name;
    SortOrder order = Ascending;
};
// SortCol and SortType of the section: the name column ascending when SortCol is
// missing or not numeric; SortType counts only with a numeric SortCol.
SortSetting ReadSortSetting(const QString& section);
// A heading click: the column, descending when Shift was down.
void WriteSortSetting(const QString& section, int column, bool shiftDown);
// The column a heading click sorts the company list by: the date heading sorts by its
// hidden "yyyy/mm/dd" key.
int CompanySortColumnForHeading(int clickedColumn);

// Stable sort of the rows on one column: empty cells first, then numbers by value, then
// texts without regard to case. A column out of range leaves the rows.
void SortRows(ListRows& rows, int column, SortOrder order);

// How a row shows once sorted.
struct RowMarks {
    bool shaded = false;       // every second row in the button-face colour
    bool nameRed = false;      // the study is incomplete
    bool locked = false;       // the lock cell is red and empty
};
// row is the row's number in the grid (the first data row is 1).
RowMarks MarksOf(const QStringList& cells, int row, int studyColumn, int lockedColumn);

// The lock cell's text: empty for a locked company, otherwise blanks and "1", which
// the eye does not see but which sorts unlocked rows after locked ones.
QString LockCellText(bool locked, int blanks);
constexpr int CompanyLockBlanks = 6;
constexpr int HoldingLockBlanks = 7;

// The id in column 0 of a row; 0 for a row that is not a data row.
std::int32_t RowId(const ListRows& rows, int row);

} // namespace stocklib
