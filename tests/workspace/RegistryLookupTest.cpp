// Finding open and library companies, choosing one, opening by ticker and the list of
// open library companies.

#include "RegistrySupport.h"

#include "frame/DataSubscription.h"
#include "frame/Settings.h"
#include "frame/clsStrPass.h"
#include "workspace/WorkspaceWindows.h"

#include <QDir>
#include <QFile>

namespace {

// The data subscription is a folder of study files; offer puts one there for a ticker.
class Lookups : public Registry {
protected:
    // The base class is built first, so home can already be used for the folder's path.
    Lookups() : folder(home.file(QStringLiteral("subscribed")))
    {
        QDir().mkpath(folder);
        SaveSubscriptionSettings(QStringLiteral("Data Files on CD"), QStringLiteral("1"), QString(),
                                 QStringLiteral("1"));
        // The folder goes into both the setting and the global variable, so code that reads either
        // one finds the same place.
        PutIniSetting(QStringLiteral("Setup"), QStringLiteral("Ambrel Files"), folder);
        AmbrelFilesFolder = folder;
    }

    // Whatever ticker is asked for, the file holds the Ashgrove Instruments study. A window with
    // that name therefore shows that the subscription was used. QFile::copy does not replace an
    // existing file, and its result is not checked.
    void offer(const QString& ticker) const
    {
        QFile::copy(QStringLiteral(VELDRIN_TEST_DATA "/AGI.TRS"), folder + QLatin1Char('/') + ticker +
                                                                        QStringLiteral(".trs"));
    }

    QString folder;
};

// Id and ticker of the imported copy match the library company, so only where the data came from
// can tell the two windows apart.
TEST_F(Lookups, OpenCompaniesAreFoundOnlyWhenFromTheLibrary)
{
    // An imported copy of AGI, registered first, with the library company's id.
    CompanyWindow* imported = registry.GetNewCompanyFromTRS(importedStudy(QStringLiteral("AGI"), agi()));
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(registry.GetOpenCompanybyIdOrTicker(agi()), nullptr);
    EXPECT_EQ(registry.GetOpenCompanybyIdOrTicker(QStringLiteral("AGI")), nullptr);

    // The open import with the same id does not stand in the way: a second window is created for
    // the library company.
    registry.OpenCompanyFormById(agi());
    ASSERT_EQ(windows.size(), 2u);
    CompanyWindow* library = windows.at(1).get();
    EXPECT_EQ(registry.GetOpenCompanybyIdOrTicker(agi()), library);
    EXPECT_EQ(registry.GetOpenCompanybyIdOrTicker(QStringLiteral("AGI")), library);
    EXPECT_EQ(registry.GetOpenCompanybyIdOrTicker(QStringLiteral("agi")), nullptr) << "case counts";
    // A part of a ticker is no match.
    EXPECT_EQ(registry.GetOpenCompanybyIdOrTicker(QStringLiteral("AG")), nullptr);
    // Birchwood Foods is in the library but has no window, and the lookup covers open windows
    // only.
    EXPECT_EQ(registry.GetOpenCompanybyIdOrTicker(bwf()), nullptr);
}

TEST_F(Lookups, OpenByTickerFindsTheExactTickerEvenWithAnApostrophe)
{
    offer(QStringLiteral("D'AMC")); // never reached: the library has it
    registry.openCompanyFromTicker(QStringLiteral("D'AMC"));
    ASSERT_EQ(registry.Count(), 1);
    // The id proves that the library record was opened; the offered file would have brought the
    // AGI study instead.
    EXPECT_EQ(windows.at(0)->trs->companyID, damc());
    EXPECT_EQ(windows.at(0)->views, std::vector<int>{1});
}

// The tickers are near misses on purpose: the beginning of a real ticker, a text whose quotes
// would make a condition true for every row if it were pasted into the SQL, and a plain unknown
// one. None may match a library company, so each opens the subscribed file.
TEST_F(Lookups, AnUnknownTickerTurnsToTheSubscription)
{
    const QString tickers[] = {QStringLiteral("D'AM"), QStringLiteral("X' OR '1'='1"), QStringLiteral("ZZZ")};
    for (const QString& ticker : tickers) {
        offer(ticker);
        const std::size_t before = windows.size();
        registry.openCompanyFromTicker(ticker);
        ASSERT_EQ(windows.size(), before + 1) << ticker.toStdString();
        // The caption comes from the study inside the file, not from the ticker that was asked
        // for.
        EXPECT_EQ(windows.back()->Caption(), QStringLiteral("Ashgrove Instruments (Imported)"));
    }
    registry.openCompanyFromTicker(QStringLiteral("NONE"));
    EXPECT_EQ(windows.size(), 3u) << "nothing in the subscription: nothing opens";
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(Lookups, AlwaysSubscribedFetchesEvenALibraryTicker)
{
    offer(QStringLiteral("AGI"));
    // The second argument skips the library even though AGI is in it, so the window that opens
    // counts as an import and the last check finds no library copy.
    registry.openCompanyFromTicker(QStringLiteral("AGI"), true);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows.front()->TRSDataLoadSource, clsTRS::LoadedFromFile);
    EXPECT_EQ(registry.GetOpenCompanybyIdOrTicker(agi()), nullptr);
}

TEST_F(Lookups, FindCompanyIdFromTicker)
{
    EXPECT_EQ(registry.FindCompanyIDFromTicker(QStringLiteral("AGI")), agi());
    EXPECT_EQ(registry.FindCompanyIDFromTicker(QStringLiteral("D'AMC")), damc());
    // -1 means not found, for an unknown ticker and for an empty one.
    EXPECT_EQ(registry.FindCompanyIDFromTicker(QStringLiteral("ZZZ")), -1);
    EXPECT_EQ(registry.FindCompanyIDFromTicker(QString()), -1);
}

TEST_F(Lookups, CompanyNameFromIdWithItsDataLock)
{
    bool locked = false;
    // The lock is an optional output: the call for D'Amico Marine below leaves it out. One
    // variable is used for a locked and an unlocked company, so the method must also write false.
    EXPECT_EQ(registry.getCompanyNameFromId(agi(), &locked), QStringLiteral("Ashgrove Instruments"));
    EXPECT_TRUE(locked);
    EXPECT_EQ(registry.getCompanyNameFromId(bwf(), &locked), QStringLiteral("Birchwood Foods"));
    EXPECT_FALSE(locked);
    EXPECT_EQ(registry.getCompanyNameFromId(damc()), QStringLiteral("D'Amico Marine"));
    // Set to true beforehand, since a method that cleared it for an unknown id would go unnoticed
    // if it were already false.
    locked = true;
    EXPECT_EQ(registry.getCompanyNameFromId(9999, &locked), QString());
    EXPECT_TRUE(locked) << "untouched for an unknown id";
}

// The windows open in the order AGI, the import, Birchwood Foods, and are reached below as 0, 1
// and 2.
TEST_F(Lookups, FillStockListListsTheOpenLibraryCompanies)
{
    registry.OpenCompanyFormById(agi());
    registry.GetNewCompanyFromTRS(importedStudy(QStringLiteral("IMP")));
    registry.OpenCompanyFormById(bwf());
    // Only AGI's study is complete.
    windows.at(0)->trs->StockStudyDone = true;
    windows.at(2)->trs->StockStudyDone = false;
    // The import is marked complete as well, so its absence from the evaluated list cannot be put
    // down to an unfinished study.
    windows.at(1)->trs->StockStudyDone = true;

    QStringList rows;
    // The return value and the number of rows differ: three windows are open, but the import gets
    // no row.
    EXPECT_EQ(registry.FillStockList(rows), 3) << "all windows, listed or not";
    // Fields are separated by tabs. An empty last field keeps its tab, as the Birchwood Foods row
    // shows.
    EXPECT_EQ(rows, QStringList({QString::number(agi()) + "\tAshgrove Instruments\tAGI\tNASDAQ\tInstruments",
                                 QString::number(bwf()) + "\tBirchwood Foods\tBWF\tNYSE\t"}));

    QStringList evaluated;
    // The filter shortens the list but not the returned count, which still covers all windows.
    EXPECT_EQ(registry.FillStockList(evaluated, true), 3);
    EXPECT_EQ(evaluated, QStringList({QString::number(agi()) + "\tAshgrove Instruments\tAGI\tNASDAQ\tInstruments"}));
}

TEST_F(Lookups, SelectingFromAnEmptyLibraryExplainsAndAnswersZero)
{
    // Replaces the library the fixture set up, so the test starts without a single company.
    useLibrary({});
    EXPECT_EQ(registry.SelectCompanyIdFromDB(), 0);
    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("There are no company records in your database.\r"
                                                   "Select 'New' or 'Import' from the file menu."));
    EXPECT_EQ(messages.last().buttons, MessageButtons::OK);
}

TEST_F(Lookups, ALibraryOfOneCompanyIsChosenWithoutThePicker)
{
    CompanyFixture only = TenYearCompany(); // not judged
    useLibrary({only});
    int pickerCalls = 0;
    workspaceWindows().companyPicker = [&](clsStrPass&, std::int32_t) { ++pickerCalls; };
    EXPECT_EQ(registry.SelectCompanyIdFromDB(QStringLiteral("Pick"), 5), built.companyIds.at(0));
    // Asking for evaluated companies only makes no difference here: the only company is chosen
    // although its study is not judged.
    EXPECT_EQ(registry.SelectCompanyIdFromDB(QStringLiteral("Pick"), 5, true), built.companyIds.at(0));
    EXPECT_EQ(pickerCalls, 0);
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(Lookups, SeveralCompaniesAskThePicker)
{
    // Several companies but no picker installed: the answer is 0, the same as for a cancelled
    // choice.
    EXPECT_EQ(registry.SelectCompanyIdFromDB(QStringLiteral("Pick")), 0) << "no picker yet";

    struct Asked {
        QString caption;
        bool evaluatedOnly;
        std::int32_t help;
    };
    std::vector<Asked> asked;
    bool choose = true;
    // The pass object works in both directions. On entry strResult holds the caption and blnResult
    // the evaluated-only wish; on return lngResult holds the id and blnResult says whether a
    // choice was made. The input has to be recorded before it is overwritten.
    workspaceWindows().companyPicker = [&](clsStrPass& pass, std::int32_t help) {
        asked.push_back({pass.strResult, pass.blnResult, help});
        pass.lngResult = bwf();
        pass.blnResult = choose;
    };
    EXPECT_EQ(registry.SelectCompanyIdFromDB(QStringLiteral("Pick one"), 77, true), bwf());
    // The picker still returns an id in lngResult, so the 0 below shows that blnResult decides.
    choose = false;
    EXPECT_EQ(registry.SelectCompanyIdFromDB(QString(), 0), 0) << "cancelled";
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].caption, QStringLiteral("Pick one"));
    EXPECT_TRUE(asked[0].evaluatedOnly);
    EXPECT_EQ(asked[0].help, 77);
    EXPECT_EQ(asked[1].caption, QString());
    EXPECT_FALSE(asked[1].evaluatedOnly);
}

TEST_F(Lookups, SelectAndOpenOpensTheChosenCompany)
{
    std::vector<std::pair<QString, std::int32_t>> asked;
    std::int32_t chosen = damc();
    workspaceWindows().companyPicker = [&](clsStrPass& pass, std::int32_t help) {
        asked.emplace_back(pass.strResult, help);
        pass.lngResult = chosen;
        pass.blnResult = chosen != 0;
    };
    registry.SelectAndOpenCompany();
    ASSERT_EQ(registry.Count(), 1);
    EXPECT_EQ(windows.at(0)->trs->companyID, damc());
    EXPECT_EQ(windows.at(0)->views, std::vector<int>{1});
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, QStringLiteral("Select Company Record to Open"));
    EXPECT_EQ(asked[0].second, 1000);

    chosen = 0;
    // A cancelled choice opens nothing and leaves the first window as it was.
    registry.SelectAndOpenCompany();
    EXPECT_EQ(registry.Count(), 1);
}

} // namespace
