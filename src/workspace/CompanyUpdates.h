#pragma once

#include "platform/runtime/Date.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class ImportProgress;
class clsCollector;
namespace db {
class Database;
}

// Updating library companies from the data subscription, one after another; the
// update of each is clsTRS::UpdateData in a transaction of its own.

// A library company whose next quarter's figures should be out by today.
struct DueCompany {
    std::int32_t id = 0;
    QString ticker;
    QString name;
    QString nextQuarter; // "Q1" to "Q4"
    rt::Date nextQuarterEnd;
};

// The unlocked companies whose data are past due on that day, in library order.
std::vector<DueCompany> CompaniesWithDataDue(db::Database& library, rt::Date today);

struct CompanyToUpdate {
    std::int32_t id = 0;
    QString detail; // the progress window's detail line
};

// Updates the companies in order with a fresh study each, showing each detail on the
// progress first; one update's "for all" answer holds for the ones after it. Stops
// when the progress is cancelled or an update cancels the run. True when cancelled.
bool UpdateCompanies(const std::vector<CompanyToUpdate>& companies, std::int16_t updateType, ImportProgress& progress);

// The progress window's caption and item word of a run.
QString UpdateProgressCaption();
QString UpdateProgressItems();

// "Update Data": the due companies, one or all updated; out "result" and, for a
// company updated alone, "companyID". The window layer registers it.
using UpdateDataWindow = std::function<void(clsCollector& params)>;
// Without a registered window nothing is updated and "result" stays as it was.
void ShowUpdateDataWindow(clsCollector& params);

// "Select Companies to Update", modal. The window layer registers it.
using UpdateCompaniesWindow = std::function<void()>;
void ShowUpdateCompaniesWindow();
