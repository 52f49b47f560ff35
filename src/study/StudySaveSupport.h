#pragma once

#include "clsTRS.h"

#include "platform/runtime/Variant.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace db {
class Database;
}
namespace rt {
class Error;
}

// The pieces the study's saving routines share (StudySaving.cpp).

// A company of the library, as the name checks find it.
struct NamedCompany {
    std::int32_t id = 0;
    QString ticker;
    bool locked = false;
};

// The other company whose name equals the study's name as the Company row stores it,
// without regard to case (accented letters too); the company exceptId is left out.
std::optional<NamedCompany> FindCompanyNamed(db::Database& library, const clsTRS& trs, std::int32_t exceptId = 0);

// Calls visit with every record the study holds: its years, its quarters, its prices.
template <class Visit> void ForEachRecord(clsTRS& trs, Visit visit)
{
    for (clsYear* year : trs.AnnualData.heldYears())
        visit(*year);
    for (clsQuarter* quarter : trs.quarters.all())
        visit(*quarter);
    for (const auto& entry : trs.prices.prices())
        visit(*entry.second);
}

// The id, new and dirty marks of every record of the study, taken before a write and
// put back when the write is rolled back, so that the study still knows what the
// library lacks and the next save writes it again.
class StudyRecordMarks {
public:
    explicit StudyRecordMarks(clsTRS& trs);
    void restore() const;

private:
    struct Marks {
        std::int32_t* id;
        bool* dirty;
        bool* isNew;
        std::int32_t idWas;
        bool dirtyWas;
        bool newWas;
    };
    template <class Record> void keep(Record& record);

    clsTRS& m_trs;
    std::int32_t m_companyId;
    std::int32_t m_yearsId;
    std::int32_t m_pricesId;
    bool m_needsDefense;
    bool m_hasNote;
    std::vector<Marks> m_records;
};

// The defense flag of a completed study: a projected growth above the growth of the
// latest quarter over the same quarter a year earlier.
bool DefenseNeeded(clsTRS& trs);

// Deletes the company's Annual, Quarterly and Prices rows outside the windows that a
// save over the stored rows keeps: ten years, 37 quarters, prices from six years
// before the price date's year, and no price under a month IsPriceMonth refuses.
void DeleteRowsOutsideWindows(db::Database& library, const clsTRS& trs);

// The holdings of a company, re-added under its new id after an overwrite.
struct Holding {
    rt::Variant portfolioId;
    rt::Variant shares;
};
std::vector<Holding> HoldingsOf(db::Database& library, std::int32_t companyId);
void AddHoldings(db::Database& library, std::int32_t companyId, const std::vector<Holding>& holdings);

// Adds the study's Company row in full mode; answers the new company's id.
std::int32_t AppendCompanyRow(db::Database& library, clsTRS& trs);

// The message of a new company that an engine error kept out of the library.
void ShowCompanyNotAdded(const rt::Error& error);

// A record save that answered False: its row has disappeared.
[[noreturn]] void RaiseRecordLost();

// A library that is busy or locked for the moment: the write may be tried again.
bool IsTransient(const rt::Error& error);

// StockLibraryEvent through the bus; the write is committed, so a failing listener
// does not make it unsaved.
void FireStockLibraryEvent(const QString& tag, const rt::Variant& parameter = rt::Variant::missing());
