#pragma once

#include "platform/draw/Colour.h"
#include "platform/grid/FlexGrid.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace db {
class Database;
}

// The two lists of the stock library window, without widgets: what each row of its
// grid holds, how the rows sort and how each row is marked. Row 0 is the heading row.
namespace stocklib {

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

// Where a list's sort order is kept: [CompanyList] or [portfolioHoldings].
inline const QString CompanySortSection = QStringLiteral("CompanyList");
inline const QString HoldingSortSection = QStringLiteral("portfolioHoldings");

struct SortSetting {
    int column = company::Name;
    grid::SortOrder order = grid::SortOrder::GenericAscending;
};
// SortCol and SortType of the section: the name column ascending when SortCol is
// missing or not numeric; SortType counts only with a numeric SortCol.
SortSetting ReadSortSetting(const QString& section);
// A heading click: the column, descending when Shift was down.
void WriteSortSetting(const QString& section, int column, bool shiftDown);
// The column a heading click sorts the company list by: the date heading sorts by its
// hidden "yyyy/mm/dd" key.
int CompanySortColumnForHeading(int clickedColumn);

// Fills the grid with its heading row and every company of the library, in the
// database's order; no library lists none. A company without the date has empty date
// cells; a field other than the three shows no date at all.
void LoadCompanyList(grid::FlexGrid& list, db::Database* library, std::int16_t optionalField);
// The holdings of one portfolio (none for an id that is no portfolio).
void LoadHoldingList(grid::FlexGrid& list, db::Database* library, std::int32_t portfolioId);

// The columns that marking reads and paints.
struct MarkColumns {
    int name;
    int studyComplete;
    int locked;
    int lock;
    int lockBlanks;
};
constexpr MarkColumns CompanyMarks{company::Name, company::StudyComplete, company::Locked, company::Lock, 6};
constexpr MarkColumns HoldingMarks{holding::Name, holding::StudyComplete, holding::Locked, holding::Lock, 7};

// Sorts the data rows on the setting's column, then marks every row: every second row
// in the button face, the name red while the study is incomplete, the lock cell red
// and empty for a locked company. Ends with row 0, column 0 current (no data row).
void SortAndMark(grid::FlexGrid& list, const SortSetting& sort, const MarkColumns& marks);

// The lock cell's text: empty for a locked company, otherwise blanks and "1", which
// the eye does not see but which sorts unlocked rows after locked ones.
QString LockCellText(bool locked, int blanks);

// The id in column 0 of a data row; 0 for the heading row or a row out of range.
std::int32_t RowId(const grid::FlexGrid& list, int row);

} // namespace stocklib
