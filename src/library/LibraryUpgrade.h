#pragma once

#include <QString>

namespace db {
class Database;
}
struct OwnSchema;

// Libraries written by older releases lack tables and columns of the current schema.
// The upgrade probes an opened library for each missing piece in a fixed order and
// adds it in place, one step at a time; every step runs in its own transaction, so a
// failing step leaves the file as the previous step left it, and the next open
// resumes there.

// ValidateLibrary; only once it passes is the file accepted (db::Connection::accept),
// the schema objects a library must not carry removed and then UpgradeLibrary run. The user's messages name the library as
// shownName (its path when empty). A damaged file's err::Corrupt is thrown.
bool ValidateAndUpgrade(db::Database& library, const QString& shownName = QString());
// First the comparison of the file's definitions with the library's own (reading the
// schema's text and the catalogue only), then CheckLibraryTables, with every write
// refused: a file it refuses, or one that is only looked at, is left byte for byte as it
// came. A file that lacks one of the tables the check opens gets the check's message and
// False; one whose definitions differ otherwise is thrown as err::Corrupt, naming the
// table that differs and how, so that the caller offers the repair, as it does for a
// damaged file (whose err::Corrupt is thrown too).
bool ValidateLibrary(db::Database& library, const QString& shownName = QString());
// The library's definitions in every form that this program and its earlier releases
// wrote: upgrade-added columns, QNT and Portfolios may be absent, the Ticker index unique
// or absent, Portfolios.Name with or without its non-empty check, older tables without
// their key checks, Singles declared as older builds declared them.
const OwnSchema& LibraryOwnSchema();
// Empty when the library's definitions are its own; else which table differs and how.
QString LibrarySchemaDifference(db::Database& library);
// Runs the probes and the steps they call for; False after a failed step, which the
// user is told as "An error occurred: <number> ,<description>". Shows "Database was
// successfully updated!" once when any of the first three steps ran. Last, a table
// whose key fields still accept Null is rebuilt to refuse it.
bool UpgradeLibrary(db::Database& library);
// One step by its code ("3.1.2" to "54"); an unknown code does nothing. The error of a
// failing step is thrown, after the step has been undone.
void ApplyUpgradeStep(db::Database& library, const QString& code);
// Appends one column that an upgrade step adds, typed as the current schema has it; a
// column that no step adds creates nothing. Outside a transaction of the caller's it
// runs in one of its own.
void AddUpgradeField(db::Database& library, const QString& table, const QString& column);
// Fills RiskIndex of every company from its prices: (CurrentPrice - SelectedLowPrice) /
// (ProjExtremeHighPrice - SelectedLowPrice); Null where that cannot be computed.
void RecomputeRiskIndex(db::Database& library);
