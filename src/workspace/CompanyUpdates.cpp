/*
 * Finds library companies whose next figures are overdue and updates the chosen ones one by one.
 * CompaniesWithDataDue reads each row into a ReportingPeriod, lets DataDueDate judge it, and
 * describes the next quarter for the list. UpdateCompanies later runs the updates under a progress
 * window. The two Show functions only forward to windows registered in the workspace's table.
 */
#include "CompanyUpdates.h"

#include "CompanyDialogs.h"
#include "DataDue.h"
#include "WorkspaceWindows.h"

#include "frame/Settings.h"
#include "library/CurrentLibrary.h"
#include "study/FiscalCalendar.h"
#include "study/clsTRS.h"

#include "platform/db/Database.h"
#include "platform/db/Snapshot.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/PendingMessages.h"

namespace {

ReportingPeriod periodOf(const db::Snapshot& company)
{
    ReportingPeriod period;
    period.lastQuarterYear = company.field(QStringLiteral("LastQuarterYear")).toLong();
    period.lastQuarterQtr = company.field(QStringLiteral("LastQuarterQtr")).toLong();
    period.fiscalYearEndMonth = company.field(QStringLiteral("FiscalYearEndMonth")).toLong();
    const rt::Variant starts = company.field(QStringLiteral("FiscalYearStartsInFiscalYear"));
    // A null flag is read as false, and the end month then has its say through
    // FiscalYearNamedAfterEnd.
    period.fiscalYearStartsInFiscalYear =
        FiscalYearNamedAfterEnd(period.fiscalYearEndMonth, !starts.isNull() && starts.toBoolean());
    return period;
}

// The quarter after the last one: its number and the last day of its end month.
void nextQuarterOf(const ReportingPeriod& period, DueCompany& company)
{
    const int next = period.lastQuarterQtr >= 4 ? 1 : period.lastQuarterQtr + 1;
    company.nextQuarter = QStringLiteral("Q") + QString::number(next);
    const int year = period.lastQuarterYear - (period.fiscalYearStartsInFiscalYear ? 1 : 0);
    const int month = (period.lastQuarterQtr + 1) * 3 + period.fiscalYearEndMonth;
    // Day 0 of a month is the last day of the month before. With year 2020, quarter 1, end month
    // 12 and the flag set, year is 2019 and month 18, so month 19, day 0 gives 30 June 2020.
    company.nextQuarterEnd = rt::DateSerial(year, month + 1, 0);
}

QString text(const db::Snapshot& rows, const char* column)
{
    const rt::Variant value = rows.field(QString::fromLatin1(column));
    return value.isNull() ? QString() : value.toString();
}

} // namespace

std::vector<DueCompany> CompaniesWithDataDue(db::Database& library, rt::Date today)
{
    std::vector<DueCompany> due;
    // The query already leaves out rows with a null year, quarter or end month, so periodOf checks
    // only the flag for null.
    db::Snapshot rows = library.openQuery(
        QStringLiteral("SELECT CompanyId, Ticker, Name, LastQuarterYear, LastQuarterQtr, FiscalYearEndMonth, "
                       "FiscalYearStartsInFiscalYear FROM Company WHERE DataLocked = 0 AND LastQuarterYear IS NOT "
                       "NULL AND LastQuarterQtr IS NOT NULL AND FiscalYearEndMonth IS NOT NULL"));
    for (; !rows.eof(); rows.moveNext()) {
        // The try block lies inside the loop so that one bad row does not end the list.
        try {
            const ReportingPeriod period = periodOf(rows);
            const std::optional<rt::Date> dueDate =
                DataDueDate(period, TimeToReportFYEnd, TimeToReportQuarterEnd);
            // On the due date itself the data still count as current; a company is listed from the
            // day after.
            if (!dueDate || !(today > *dueDate))
                continue;
            DueCompany company;
            company.id = rows.field(QStringLiteral("CompanyId")).toLong();
            company.ticker = text(rows, "Ticker");
            company.name = text(rows, "Name");
            nextQuarterOf(period, company);
            due.push_back(company);
        } catch (const rt::Error&) {
            // A row whose figures make no date is not listed.
        }
    }
    return due;
}

bool UpdateCompanies(const std::vector<CompanyToUpdate>& companies, std::int16_t updateType, ImportProgress& progress)
{
    bool cancel = false;
    // Declared outside the loop so that an answer given for one company reaches the next. It
    // starts at -1, not at the 0 with which updateCompanyData updates a discrepancy without
    // asking.
    std::int16_t discrepancyChoice = -1;
    for (const CompanyToUpdate& company : companies) {
        if (progress.next(company.detail))
            return true;
        clsTRS trs(CurrentLibrary());
        // The result is not looked at: only cancel ends the run, so a company that fails does not
        // hold up the rest.
        trs.UpdateData(company.id, updateType, cancel, discrepancyChoice);
        if (cancel)
            return true;
        // Waiting window messages get their turn between two companies during a long run.
        rt::LetPendingMessagesRun();
    }
    return false;
}

QString UpdateProgressCaption()
{
    return QStringLiteral("Update Company Data Progress");
}

QString UpdateProgressItems()
{
    return QStringLiteral("Files to Update");
}

void ShowUpdateDataWindow(clsCollector& params)
{
    if (workspaceWindows().updateData)
        workspaceWindows().updateData(params);
}

void ShowUpdateCompaniesWindow()
{
    if (workspaceWindows().updateCompanies)
        workspaceWindows().updateCompanies();
}
