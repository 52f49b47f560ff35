#pragma once

// What the saving and note tests share: a library of the ten-year company as the
// current library, a bus that records StockLibraryEvent, a dump of a company's rows,
// and faults injected into the library's connection.

#include "EvaluationSupport.h"
#include "LibraryFaults.h"
#include "StoredCompanyFixture.h"

#include "study/StudyLibraryMapping.h"

#include "frame/clsEventMgr.h"
#include "platform/db/Database.h"

#include <sqlite3.h>

#include <QStringList>

#include <vector>

// Every StockLibraryEvent with whether the library was inside a transaction then.
class StockLibraryEvents {
public:
    struct Fired {
        QString tag;
        rt::Variant parameter;
        bool inTransaction;
    };

    StockLibraryEvents(clsEventMgr& bus, db::Database*& library)
        : m_event(bus.GetEventHandleFromId(rt::Variant("StockLibraryEvent")))
    {
        m_subscription = m_event->notification.connect([this, &library](const QString& tag, const rt::Variant& p) {
            fired.push_back({tag, p, library && library->transactionDepth() > 0});
        });
    }

    std::vector<Fired> fired;

private:
    std::shared_ptr<clsEvent> m_event;
    clsEvent::Subscription m_subscription;
};

// Every row of the tables that hold companies, as text, in a stable order.
inline QStringList DumpRows(db::Database& library)
{
    QStringList rows;
    for (const char* table : {"Company", "Annual", "Quarterly", "Prices", "Notes", "PortfolioShares"}) {
        db::Snapshot snapshot =
            library.openQuery(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(table)));
        for (; !snapshot.eof(); snapshot.moveNext()) {
            QStringList values{QString::fromLatin1(table)};
            for (int c = 0; c < snapshot.fieldCount(); ++c)
                values << Describe(snapshot.field(c));
            rows << values.join(QLatin1Char('|'));
        }
    }
    return rows;
}

inline std::int64_t CountRows(db::Database& library, const QString& table, std::int32_t companyId)
{
    db::Snapshot n = library.openQuery(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CompanyID = ?").arg(table),
                                       {rt::Variant(companyId)});
    return rt::CLng(n.field(0));
}

// A library that reports itself busy for the first writes of a table: a trigger
// calls a function that fails with SQLITE_BUSY while failures are left.
class BusyLibrary {
public:
    BusyLibrary(db::Database& library, const QString& table, int failures) : m_failuresLeft(failures)
    {
        sqlite3_create_function(library.connection().handle(), "busy_for_a_while", 0, SQLITE_UTF8, this, &call,
                                nullptr, nullptr);
        for (const char* operation : {"INSERT", "UPDATE"}) {
            library.connection().exec(QStringLiteral("CREATE TEMP TRIGGER busy_%1_%2 BEFORE %3 ON %2 BEGIN "
                                                     "SELECT busy_for_a_while(); END")
                                          .arg(QString::fromLatin1(operation).toLower(), table, QLatin1String(operation)));
        }
    }
    int calls = 0;

private:
    static void call(sqlite3_context* context, int, sqlite3_value**)
    {
        auto* self = static_cast<BusyLibrary*>(sqlite3_user_data(context));
        ++self->calls;
        if (self->m_failuresLeft > 0) {
            --self->m_failuresLeft;
            sqlite3_result_error_code(context, SQLITE_BUSY);
            return;
        }
        sqlite3_result_null(context);
    }
    int m_failuresLeft;
};

// The ten-year company as the current library, with a bus that records the library's events.
class SavingLibrary : public StoredLibrary {
protected:
    SavingLibrary() : StoredLibrary({TenYearCompany()})
    {
        current = built.database.get();
        setEventMgr(&bus);
    }
    ~SavingLibrary() override { setEventMgr(nullptr); }

    // The stored company after a judgement, a new price and an outlier taken out.
    std::unique_ptr<clsTRS> judged()
    {
        auto trs = loaded(storedId());
        JudgeFixtureStudy(*trs);
        trs->CurrentPriceDate = day(2005, 3, 18);
        trs->Industry = QStringLiteral("Precision instruments");
        trs->AnnualData.ToggleOutlier(rt::Variant(std::int16_t{4}), 1); // 1998
        trs->CalcDataOnTRS();
        return trs;
    }

    clsEventMgr bus;
    db::Database* current = nullptr;
    StockLibraryEvents events{bus, current};
};

// Every value the study writes and loads back, by the mapping table; then every figure
// of the ten years, the quarter window and the prices of 2003 to 2005.
inline void ExpectSameStudy(clsTRS& actual, clsTRS& expected)
{
    for (const CompanyColumn& column : CompanyColumns()) {
        if (column.value && column.load)
            ExpectSameValue(column.value(actual), column.value(expected), column.name);
    }
    for (int index : {0, 1, 3, 4, 5, 6, 7, 8, 9, 14, 20}) {
        for (std::int16_t position = 1; position <= 10; ++position) {
            const rt::Variant p(position);
            EXPECT_TRUE(actual.AnnualData.getData(index, p) == expected.AnnualData.getData(index, p))
                << "annual index " << index << " position " << position;
        }
    }
    ASSERT_EQ(KeysOf(actual), KeysOf(expected));
    for (int code = 0; code < 4; ++code) {
        for (int position = 1; position <= 8; ++position)
            EXPECT_TRUE(actual.GetQtrData(code, position) == expected.GetQtrData(code, position))
                << "quarter code " << code << " position " << position;
    }
    for (int year = 2003; year <= 2005; ++year) {
        for (int month = 1; month <= 12; ++month)
            EXPECT_EQ(actual.prices.GetPrice(year, month), expected.prices.GetPrice(year, month)) << year << "/" << month;
    }
}
