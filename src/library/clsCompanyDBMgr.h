#pragma once

#include "platform/runtime/Error.h"
#include "platform/runtime/Variant.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>

class clsCollector;

namespace db {
class Database;
}

// A finder database from outside is read only when it has its four plain tables and
// nothing that would run when read: a view may query without end.
bool IsFinderDatabase(db::Database& database);

// No program definition covers a finder file: its declared sizes are its maker's. Every
// text read from it is cut to this, the widest text column of the locator's tables.
inline constexpr int FinderTextCharacters = 255;
void CapFinderTexts(db::Database& finder);

// The open finder database as a parameter bag carries it; the file closes when the
// last holder lets it go.
class FinderDatabase : public rt::Object {
public:
    explicit FinderDatabase(std::unique_ptr<db::Database> database);
    ~FinderDatabase() override;
    db::Database& database() { return *m_database; }

private:
    std::unique_ptr<db::Database> m_database;
};

// The company locator's database manager, one for each use: opens and checks the
// finder database (Company.mdb in the program folder), applies its two upgrade steps,
// lets the user locate one when it is missing or invalid, and copies it. The finder
// data is reference data: it is opened only for reading, except for an upgrade step.
class clsCompanyDBMgr {
public:
    clsCompanyDBMgr();
    ~clsCompanyDBMgr();
    clsCompanyDBMgr(const clsCompanyDBMgr&) = delete;
    clsCompanyDBMgr& operator=(const clsCompanyDBMgr&) = delete;

    // A new bag: "result" True when a valid finder database is open, and "Database"
    // (a FinderDatabase) when it is.
    std::shared_ptr<clsCollector> OpenCompanyDB();
    // The first company, in ticker order, whose upper-case ticker is at or after the
    // upper-case ticker given: "result", "ticker" and "Name". No "Database".
    std::shared_ptr<clsCollector> getCompanyData(const QString& ticker);
    // Asks for a finder file until one passes the checks, and installs it in the
    // program folder; False when the user cancels the file dialog.
    bool LibOpenExisting();
    // A compacted copy of the published database in CompDB/ under the program folder,
    // named after the day as yyyymmdd followed by "db.mdb"; True when written.
    bool BackupDatabase(const QDate& day = QDate::currentDate());
    // Creates every missing folder of the path; False on any error.
    static bool CreateDir(const QString& targetPath);

    QString DatabasePath() const { return m_publishedPath; }
    std::shared_ptr<FinderDatabase> theDatabase() const { return m_published; }

    // The program folder's finder file.
    static QString finderFile();

    // Mends a finder file in place; false, with why in failure (which holds the open's
    // error when called), when it could not.
    using FinderRepair = std::function<bool(const QString& path, rt::Error& failure)>;
    // The repair that a file which does not open gets before its second open; nullptr
    // restores the one built in, which rebuilds the file from the rows that can be read.
    static void setRepair(FinderRepair repair);

private:
    // Opens and checks the file; nullptr (the user told why) when it fails.
    std::shared_ptr<FinderDatabase> openChecked(const QString& path);
    void publish(std::shared_ptr<FinderDatabase> database, const QString& path);
    bool askForDatabase();
    bool install(const QString& chosen);
    // Publishes the program folder's finder file once opened and checked.
    bool publishInstalled(std::shared_ptr<FinderDatabase> installed);

    std::shared_ptr<FinderDatabase> m_published;
    QString m_publishedPath;
};
