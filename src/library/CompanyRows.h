#pragma once

#include <QString>

#include <cstdint>

namespace db {
class Database;
}

// A company's rows across the library's tables. Each change is a set of statements
// that fail on any error; the caller runs them inside its transaction.

// The company's rows of Annual, Quarterly, Prices, Notes, PortfolioShares and Company,
// in this order (children before the Company row they refer to).
void DeleteCompanyRows(db::Database& library, std::int32_t companyId);

// Every row of the company in the table of one library added to the same table of
// another (or the same) library under the new id, every other column as stored. Only
// the columns that both tables have are copied.
void CopyCompanyRows(db::Database& from, db::Database& to, const QString& table, std::int32_t oldId,
                     std::int32_t newId);
