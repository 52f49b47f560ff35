#pragma once

#include "MainWindowRules.h"

#include <QString>

#include <memory>
#include <optional>

#include <sys/types.h>

namespace db {
class Database;
}

// The main window's company-name type-ahead over the company locator's database
// (Company.mdb in the program folder), opened on first use and held until the window
// goes or the file changes (a locator database installed meanwhile is opened afresh).
// It reads only a file that the locator's own check accepts, and only reads; the typed
// text is bound as a value, never part of the SQL.
class CompanyTypeAhead {
public:
    CompanyTypeAhead();
    ~CompanyTypeAhead();
    CompanyTypeAhead(const CompanyTypeAhead&) = delete;
    CompanyTypeAhead& operator=(const CompanyTypeAhead&) = delete;

    // What a pause in typing found.
    struct Answer {
        // A locator was read: False without a file, with one the locator's check
        // refuses, or with one that cannot be read, where there is nothing to tell.
        bool searched = false;
        // The company that completes the typed text: the first at or after it by
        // name, when its name starts with the text.
        std::optional<TypeAheadRow> row;
    };
    Answer complete(const QString& typed);
    void close();

private:
    struct FileStamp {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        time_t modifiedSeconds = 0;
        long modifiedNanoseconds = 0;
        bool operator==(const FileStamp&) const = default;
    };
    static FileStamp stampOf(const QString& path);
    bool ensureOpen();

    std::unique_ptr<db::Database> m_finder;
    FileStamp m_openedStamp;
};
