#pragma once

#include "MainWindowRules.h"

#include <QString>

#include <memory>
#include <optional>

namespace db {
class Database;
}

// The main window's company-name type-ahead over the company locator's database
// (Company.mdb in the program folder), opened on first use and held until the window
// goes. It only reads; the typed text is bound as a value, never part of the SQL.
class CompanyTypeAhead {
public:
    CompanyTypeAhead();
    ~CompanyTypeAhead();
    CompanyTypeAhead(const CompanyTypeAhead&) = delete;
    CompanyTypeAhead& operator=(const CompanyTypeAhead&) = delete;

    // The company that completes the typed text: the first at or after it by name,
    // when its name starts with the text. nullopt when none does or the database
    // cannot be opened.
    std::optional<TypeAheadRow> complete(const QString& typed);
    void close();

private:
    bool ensureOpen();

    std::unique_ptr<db::Database> m_finder;
};
