#pragma once

#include "platform/runtime/Date.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Variant.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class clsQuarter;
class clsTRS;
namespace db {
class Database;
}

// What the .SDF and .VDX company files share: the company's stored rows that they carry,
// and the checks with which their readers take quarters in.

// One stored row: its key columns and its figures in the order of the columns asked for
// (Null when missing).
struct StoredRow {
    std::int16_t year = 0;
    std::int16_t period = 0; // quarter or month; 0 for an annual row
    std::vector<rt::Variant> figures;
};

// The company's Annual rows of the ten years ending with lastFiscalYear, in year order,
// with the columns given; years without a row are left out.
std::vector<StoredRow> StoredAnnualRows(db::Database* library, std::int32_t companyId, int lastFiscalYear,
                                        const std::vector<const char*>& columns);
// The company's Quarterly rows in year and quarter order, and its Prices rows in year and
// month order; rows whose key is missing, and prices under a month IsPriceMonth refuses,
// are left out.
std::vector<StoredRow> StoredQuarterRows(db::Database* library, std::int32_t companyId,
                                         const std::vector<const char*>& columns);
std::vector<StoredRow> StoredPriceRows(db::Database* library, std::int32_t companyId);

// The rows a company file carries for the study, in the orders and with the columns of
// the functions above. A stored study gives its library rows with the records it changed
// and has not saved put over them, as its next save would leave them; a study that is not
// stored gives the records it holds: the window's years from the oldest that holds a
// figure or a mark, the quarters with figures and the months with a price.
std::vector<StoredRow> StudyAnnualRows(clsTRS& trs, const std::vector<const char*>& columns);
std::vector<StoredRow> StudyQuarterRows(clsTRS& trs, const std::vector<const char*>& columns);
std::vector<StoredRow> StudyPriceRows(clsTRS& trs);

// Thrown by the company-file readers for a file they refuse; the text says why.
rt::Error DamagedFile(const QString& reason);

// A date read from a file: finite and within the years the runtime keeps, else DamagedFile.
rt::Date CheckedFileDate(double serial);

// Adds quarters read from a file to the study's empty collection in key order, refusing a
// quarter number outside 1-4 and a key given twice (DamagedFile). Missing quarters are
// filled with empty records so that the collection runs without a gap from the earliest
// of the quarters and the first visible one to the latest of the quarters and the last
// quarter of data (the study's LastQuarterYear and LastQuarterNumber).
void AddFileQuarters(clsTRS& trs, std::vector<std::unique_ptr<clsQuarter>> read);
