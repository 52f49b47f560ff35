/*
 * Prepares a library holding one company and checks that a study read back from a company file
 * equals the one written. ExchangedCompany alters the stored company, and the CompanyFiles fixture
 * puts it in a library, adds its note and creates an output folder. Tests derived from the fixture
 * write and read files there, then pass both studies to ExpectSameStudy, which leaves out the
 * columns that CarriedByTheFiles rejects.
 */
#pragma once

// A stored company with every Company column, a note, a year without a low price and an
// outlier year, for the tests of the company files that carry its rows.

#include "StoredCompanyFixture.h"

#include "platform/runtime/Codec1252.h"

#include <QDir>
#include <QFile>

#include <cstring>

inline CompanyFixture ExchangedCompany()
{
    // The fixed indexes rely on StoredCompany giving at least seven annual rows in year order from
    // 1995: index 3 is 1998 and index 6 is 2001.
    CompanyFixture c = StoredCompany();
    c.annual[3].outlier = -1;            // 1998
    c.annual[6].lowPrice = std::nullopt; // 2001
    // This replaces values only where the column already exists; unlike SetColumn, it adds nothing
    // when a name is absent.
    for (auto& [column, value] : c.columns) {
        if (column == QStringLiteral("QualitySource"))
            value = rt::Variant("vl");
        if (column == QStringLiteral("QNTData"))
            value = rt::Variant("Strong\r\nGrowing");
    }
    return c;
}

// Study fields that both company files carry, by their Company column.
inline bool CarriedByTheFiles(const char* column)
{
    static const char* const notCarried[] = {"FiveYRSalesEst", "EstEPS_5YrTotal", "SalesRSquared", "EPSRSquared",
                                             "RiskIndex",      "LowPriceSelection", "IgnorePriceDate",
                                             "needsOffense",   "needsDefense",    "TargetReward"};
    // strcmp compares the text, because equal names held in different arrays need not share an
    // address. The match is exact, including case.
    for (const char* name : notCarried) {
        if (std::strcmp(name, column) == 0)
            return false;
    }
    return true;
}

class CompanyFiles : public StoredLibrary {
protected:
    CompanyFiles() : StoredLibrary({ExchangedCompany()})
    {
        // The base class is constructed first, so the library and the company's id exist by now.
        // The note spans three lines, which makes its line breaks part of what the comparison
        // covers.
        library().execute(QStringLiteral("INSERT INTO Notes (Companyid, note) VALUES (?, ?)"),
                          {rt::Variant(storedId()), rt::Variant("First.\r\nSecond.\r\nThird.")});
        // mkpath also creates missing parent folders and succeeds when the folder already exists.
        QDir().mkpath(folder());
    }

    QString folder() const { return home.file(QStringLiteral("out")); }

    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        // A file that cannot be opened gives the same empty array as an empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        // ASSERT_TRUE needs a function returning void. On failure it leaves only writeFile, and
        // the calling test carries on. After a successful write, the QFile destructor closes the
        // file, so the bytes can be read once this returns.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Every carried field, the ten years and the visible quarters of a study read back
    // compared with the study that was written.
    static void ExpectSameStudy(clsTRS& actual, clsTRS& expected)
    {
        for (const StoredColumn& s : StoredColumns()) {
            // Columns without a read function are skipped, and so is QNTData, although
            // CarriedByTheFiles accepts it.
            if (s.read && CarriedByTheFiles(s.column) && std::strcmp(s.column, "QNTData") != 0)
                ExpectSameValue(s.read(actual), s.read(expected), s.column);
        }
        EXPECT_EQ(actual.Name, expected.Name);
        EXPECT_EQ(actual.ticker, expected.ticker);
        EXPECT_EQ(actual.exchange, expected.exchange);
        EXPECT_EQ(actual.Source, expected.Source);
        EXPECT_EQ(actual.LastFiscalYearofData(), expected.LastFiscalYearofData());
        EXPECT_EQ(actual.LastQuarterDate(), expected.LastQuarterDate());
        EXPECT_EQ(actual.LastQuarterYear(), expected.LastQuarterYear());
        EXPECT_EQ(actual.LastQuarterNumber(), expected.LastQuarterNumber());
        EXPECT_EQ(actual.noteText(), expected.noteText());
        // Ten indexes by ten positions make 100 comparisons. EXPECT_TRUE does not print the two
        // values, so the message names the index and position. As the EXPECT checks do not stop
        // the function, one run reports every difference.
        for (int index : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}) {
            for (std::int16_t position = 1; position <= 10; ++position) {
                const rt::Variant p(position);
                EXPECT_TRUE(actual.AnnualData.getData(index, p) == expected.AnnualData.getData(index, p))
                    << "annual index " << index << " position " << position;
            }
        }
        for (std::int16_t position = 1; position <= 10; ++position) {
            const rt::Variant p(position);
            EXPECT_EQ(actual.AnnualData.getYear(p).Outlier, expected.AnnualData.getYear(p).Outlier) << position;
        }
        // The key is compared first, to show whether both studies have the same quarter in this
        // place before its figures are judged.
        for (int k = 1; k <= clsTRS::VisibleQuarters; ++k) {
            const clsQuarter& a = actual.visibleQuarter(k);
            const clsQuarter& e = expected.visibleQuarter(k);
            EXPECT_EQ(a.key(), e.key()) << k;
            for (int code = 0; code < 4; ++code) {
                EXPECT_TRUE(a.getData(code) == e.getData(code)) << "quarter " << k << " code " << code;
                EXPECT_TRUE(a.Get4QtrData(code) == e.Get4QtrData(code)) << "quarter " << k << " total " << code;
            }
        }
        for (int year = 2003; year <= 2004; ++year) {
            for (int month = 1; month <= 12; ++month)
                EXPECT_EQ(actual.prices.GetPrice(year, month), expected.prices.GetPrice(year, month))
                    << year << "/" << month;
        }
    }
};
