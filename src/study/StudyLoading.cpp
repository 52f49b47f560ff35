// Loading a study from its library rows: the Company row, the quarter window with its
// Quarterly rows, the years and prices bound to the company, and whether it has a note.

#include "QuarterWindow.h"
#include "StudyEvaluation.h"
#include "clsTRS.h"

#include "records/LibraryRow.h"

#include "frame/MessageService.h"
#include "platform/db/Database.h"
#include "platform/runtime/Error.h"

#include <functional>
#include <optional>

namespace {

using Step = std::function<void()>;

// A step that fails is shown and the load goes on with the next; the answer tells
// whether it ran through.
bool runStep(const Step& step)
{
    try {
        step();
        return true;
    } catch (const rt::Error& e) {
        ShowMessage(QStringLiteral("An error occurred reading from the database: ") + e.description() +
                    QStringLiteral("\r\nRecord was not loaded?"));
        return false;
    }
}

bool runSteps(std::initializer_list<Step> steps)
{
    bool ranThrough = true;
    for (const Step& step : steps)
        ranThrough = runStep(step) && ranThrough;
    return ranThrough;
}

// The Company table standing on the company's row, or none when the library has no such row.
std::optional<db::TableRecordset> seekCompany(db::Database* library, std::int32_t id)
{
    if (!library)
        throw rt::Error(91, QStringLiteral("Object variable or With block variable not set"));
    db::TableRecordset company = library->openTable(QStringLiteral("Company"));
    company.setIndex(QStringLiteral("PrimaryKey"));
    company.seek(QStringLiteral("="), {rt::Variant(id)});
    if (company.noMatch())
        return std::nullopt;
    return company;
}

bool hasNoteRow(db::Database* library, std::int32_t id)
{
    return LibraryRow(library, QStringLiteral("Notes"), {{QStringLiteral("Companyid"), rt::Variant(id)}}).found();
}

// The first steps of both loads: from the library, with its year keys, the Company row
// read. False when there is no row to read.
bool readCompanyRow(clsTRS& trs, std::int32_t id)
{
    trs.setTRSDataLoadSource(clsTRS::StockLibrary);
    trs.lockAnnualData();
    std::optional<db::TableRecordset> company;
    if (!runStep([&] { company = seekCompany(trs.library(), id); }) || !company)
        return false;
    trs.MoveRecordSetBufferToTRSCompanyData(*company);
    return true;
}

} // namespace

bool clsTRS::DBtoTRS(std::int32_t id)
{
    if (id <= 0 || !readCompanyRow(*this, id))
        return false;
    return runSteps({
        [&] {
            BuildQuarterWindow(quarters, companyID, m_lastQuarterYear, m_lastQuarterNumber);
            FirstQuarterPos = 1;
        },
        [&] {
            AnnualData.setCompanyID(companyID);
            AnnualData.setLastFiscalYear(m_lastFiscalYear);
        },
        [&] { CalcCurrentPe(); },
        [&] { prices.setCompanyID(companyID); },
        [&] { hasnote = hasNoteRow(m_library, companyID); },
        // Opening changes no figure: the offense alerts keep the user's answers.
        [&] { EvaluateStudy(*this); },
    });
}

rt::Variant clsTRS::RefreshTRSFromDB()
{
    if (!readCompanyRow(*this, companyID))
        return rt::Variant(false);
    return rt::Variant(runSteps({
        [&] {
            for (int p = 1; p <= quarters.Count(); ++p)
                quarters.item(p).refresh();
        },
        [&] { AnnualData.refresh(); },
        [&] { CalcCurrentPe(); },
        [&] { prices.refresh(); },
        [&] {
            noteLoaded = false;
            hasnote = hasNoteRow(m_library, companyID);
        },
    }));
}
