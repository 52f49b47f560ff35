// A study loaded from its library rows: the Company row, the quarter window, the years,
// prices and note, a reload after a split, and what a failed read answers.

#include "EvaluationSupport.h"
#include "FakePortfolioService.h"
#include "StoredCompanyFixture.h"

#include "ui/clsGrid.h"

#include "platform/db/Database.h"

namespace {

using namespace AnnualIndex;

void addNote(db::Database& library, std::int32_t id)
{
    db::TableRecordset notes = library.openTable(QStringLiteral("Notes"));
    notes.addNew();
    notes.setField(QStringLiteral("Companyid"), rt::Variant(id));
    notes.setField(QStringLiteral("note"), rt::Variant("Watch the margins"));
    notes.update();
}

using StudyLoading = StoredLibrary;

TEST_F(StudyLoading, LoadsTheRowYearsQuartersPricesAndNote)
{
    addNote(library(), storedId());
    const auto trs = loaded(storedId());

    EXPECT_EQ(trs->companyID, storedId());
    EXPECT_EQ(trs->Name, QStringLiteral("Ashgrove Instruments"));
    EXPECT_EQ(trs->ticker, QStringLiteral("AGI"));
    EXPECT_EQ(trs->Industry, QStringLiteral("Instruments"));
    EXPECT_EQ(trs->exchange, QStringLiteral("NASDAQ"));
    EXPECT_EQ(trs->Source, QStringLiteral("Value Line"));
    EXPECT_EQ(trs->ProjEPSGrowth, Single(11.5));
    EXPECT_EQ(trs->TargetReward, Single(15.5));
    EXPECT_EQ(trs->LastFiscalYearofData(), 2004);
    EXPECT_EQ(trs->LastQuarterDate(), day(2004, 12, 31));
    EXPECT_EQ(trs->TRSDataLoadSource(), clsTRS::StockLibrary);
    EXPECT_TRUE(trs->AnnualData.locked());
    EXPECT_TRUE(trs->hasnote);
    EXPECT_FALSE(trs->noteLoaded); // the text is read when first asked for
    EXPECT_TRUE(messages.calls().empty());

    EXPECT_EQ(KeysOf(*trs), QStringList({"20031", "20032", "20033", "20034", "20041", "20042", "20043", "20044"}));
    EXPECT_EQ(trs->GetQtrData(QuarterIndex::EPS, 8), rt::Variant(rt::Currency::fromDouble(0.65)));
    EXPECT_FLOAT_EQ(trs->CurrentPE, 20.4f); // 50.5 / 2.47, not the stored 99

    // The years and prices are this company's, loaded when asked for.
    EXPECT_EQ(trs->AnnualData.companyID(), storedId());
    EXPECT_EQ(trs->AnnualData.getData(EPS, Short(10)), rt::Variant(rt::Currency::fromDouble(2.47)));
    EXPECT_EQ(trs->AnnualData.getData(Sales, QStringLiteral("1995")), rt::Variant(rt::Currency::fromDouble(100)));
    EXPECT_EQ(trs->prices.companyID(), storedId());
    EXPECT_EQ(trs->prices.GetPrice(2004, 6), rt::Currency::fromDouble(46.5));
}

// Opening a study changes none of its figures: the portfolios' offense alerts keep the
// user's answers until the study is recomputed after a change.
TEST_F(StudyLoading, OpeningLeavesTheOffenseAlertsAnswered)
{
    EvaluationSettings settings;
    FakePortfolioService portfolios;
    const auto trs = loaded(storedId());
    ASSERT_TRUE(trs->StockStudyDone);
    EXPECT_TRUE(portfolios.offenseCalls.empty());

    trs->SetCompanyData(12, rt::Variant(44.0));
    trs->CalcDataOnTRS();
    ASSERT_EQ(portfolios.offenseCalls.size(), 1u);
    EXPECT_EQ(portfolios.offenseCalls[0].first, storedId());
    EXPECT_EQ(portfolios.offenseCalls[0].second, trs->needsOffense);
}

TEST_F(StudyLoading, TheQuarterWindowEndsWithTheStoredLastQuarter)
{
    CompanyFixture c = TenYearCompany();
    c.lastQuarterQtr = 1; // 2004 Q1
    c.columns.emplace_back(QStringLiteral("FiscalYearStartsInFiscalYear"), rt::Variant(true));
    const auto trs = loaded(AddCompany(library(), c));

    EXPECT_EQ(KeysOf(*trs), QStringList({"20022", "20023", "20024", "20031", "20032", "20033", "20034", "20041"}));
    EXPECT_EQ(trs->FirstQuarterPos, 1);
    EXPECT_EQ(trs->LastQuarterDate(), day(2004, 3, 31));
    EXPECT_EQ(trs->LastQuarterMonth(), 3);
    EXPECT_EQ(trs->GetQtrData(QuarterIndex::EPS, 8), rt::Variant(rt::Currency::fromDouble(0.58)));
    EXPECT_EQ(trs->GetQtrData(QuarterIndex::Sales, 4), rt::Variant(rt::Currency::fromDouble(51.00))); // 2003 Q1
    EXPECT_TRUE(trs->GetQtrData(QuarterIndex::Sales, 3).isNull()); // 2002 Q4 has no row
    EXPECT_EQ(trs->visibleQuarter(8).Id, trs->companyID);
}

// The builder stores only the name, ticker, years and last quarter: every other column is Null.
TEST_F(StudyLoading, ABareCompanyWithoutQuartersOrPricesGetsTheDefaults)
{
    CompanyFixture c = TenYearCompany();
    c.quarters.clear();
    c.prices.clear();
    const auto trs = loaded(AddCompany(library(), c));

    EXPECT_EQ(trs->quarters.Count(), clsTRS::VisibleQuarters);
    for (int k = 1; k <= clsTRS::VisibleQuarters; ++k)
        EXPECT_FALSE(trs->visibleQuarter(k).hasData()) << k;
    EXPECT_EQ(trs->CurrentPE, 0.0f);
    EXPECT_EQ(trs->prices.GetPrice(2004, 6), rt::Currency());
    EXPECT_FALSE(trs->hasnote);

    // Growth not yet judged stays unjudged, not 0.
    EXPECT_TRUE(trs->ProjEPSGrowth.isNull());
    EXPECT_TRUE(trs->ProjSalesGrowth.isNull());
    EXPECT_TRUE(trs->TargetReward.isEmpty()); // unset: the program's reward threshold applies
    EXPECT_EQ(trs->GraphScale, 2);
    EXPECT_EQ(trs->grid->MaxValueRangeY, 200.0f);
    EXPECT_EQ(trs->Industry, QString());
    EXPECT_EQ(trs->exchange, QString());
    EXPECT_EQ(trs->AnnualData.getData(EPS, Short(10)), rt::Variant(rt::Currency::fromDouble(2.47)));
}

TEST_F(StudyLoading, AnIdNotInTheLibraryAnswersFalseQuietly)
{
    for (const std::int32_t id : {0, -5}) {
        clsTRS trs;
        EXPECT_FALSE(trs.DBtoTRS(id)) << id;
        EXPECT_EQ(trs.TRSDataLoadSource(), clsTRS::New) << id; // nothing touched
        EXPECT_FALSE(trs.AnnualData.locked()) << id;
    }
    clsTRS trs;
    EXPECT_FALSE(trs.DBtoTRS(storedId() + 100));
    EXPECT_EQ(trs.quarters.Count(), 0);
    EXPECT_EQ(trs.Name, QString());
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(StudyLoading, ColumnsAnOlderLibraryLacksKeepTheStudysValues)
{
    for (const char* column : {"TargetReward", "LowPriceSelection", "QNTData", "needsDefense"})
        library().deleteField(QStringLiteral("Company"), QString::fromLatin1(column));

    const auto trs = loaded(storedId());
    EXPECT_TRUE(trs->TargetReward.isEmpty());
    EXPECT_EQ(trs->LowPriceSelection, 0);
    EXPECT_EQ(trs->QNTData, QString());
    EXPECT_FALSE(trs->needsDefense);
    EXPECT_EQ(trs->Industry, QStringLiteral("Instruments"));
    EXPECT_TRUE(trs->needsOffense);
    EXPECT_TRUE(messages.calls().empty());
}

// After a stock split halved the stored figures: the rows are read again, the window
// stays, the current P/E follows, the note is read afresh on its next use.
TEST_F(StudyLoading, RefreshReadsTheChangedRowsAgain)
{
    const auto trs = loaded(storedId());
    EXPECT_EQ(trs->prices.GetPrice(2004, 6), rt::Currency::fromDouble(46.5));
    EXPECT_EQ(trs->AnnualData.getData(EPS, Short(10)), rt::Variant(rt::Currency::fromDouble(2.47)));
    trs->noteLoaded = true;
    const QStringList keys = KeysOf(*trs);

    const std::vector<rt::Variant> id{rt::Variant(storedId())};
    library().execute(QStringLiteral("UPDATE Prices SET Price = Price / 2 WHERE CompanyId = ?"), id);
    library().execute(QStringLiteral("UPDATE Annual SET EPS = EPS / 2 WHERE CompanyID = ?"), id);
    library().execute(QStringLiteral("UPDATE Quarterly SET QtrEPS = QtrEPS / 2, EPS12Mon = EPS12Mon / 2 "
                                     "WHERE CompanyID = ?"),
                      id);
    library().execute(QStringLiteral("UPDATE Company SET CurrentPrice = 25.25 WHERE CompanyId = ?"), id);
    addNote(library(), storedId());

    EXPECT_EQ(trs->RefreshTRSFromDB(), rt::Variant(true));
    EXPECT_EQ(trs->prices.GetPrice(2004, 6), rt::Currency::fromDouble(23.25));
    EXPECT_EQ(trs->AnnualData.getData(EPS, Short(10)), rt::Variant(rt::Currency::fromDouble(1.235)));
    EXPECT_EQ(trs->GetQtrData(QuarterIndex::EPS, 8), rt::Variant(rt::Currency::fromDouble(0.325)));
    EXPECT_EQ(trs->CurrentPrice, 25.25f);
    EXPECT_FLOAT_EQ(trs->CurrentPE, 20.4f); // 25.25 / 1.235
    EXPECT_EQ(KeysOf(*trs), keys);
    EXPECT_TRUE(trs->hasnote);
    EXPECT_FALSE(trs->noteLoaded);

    trs->companyID = storedId() + 100;
    trs->CurrentPrice = 7;
    EXPECT_EQ(trs->RefreshTRSFromDB(), rt::Variant(false));
    EXPECT_EQ(trs->CurrentPrice, 7.0f); // nothing read
    EXPECT_TRUE(messages.calls().empty());
}

// A row that cannot be read is told to the user, and the load answers False instead
// of handing on a half-loaded study; the steps after it still run.
class UnreadableRow : public StoredLibrary {
protected:
    void expectReadFailure(const MessageRequest& message, const QString& description = QString())
    {
        const QString opening = QStringLiteral("An error occurred reading from the database: ");
        const QString closing = QStringLiteral("\r\nRecord was not loaded?");
        EXPECT_TRUE(message.text.startsWith(opening) && message.text.endsWith(closing))
            << message.text.toStdString();
        if (description.isEmpty())
            EXPECT_GT(message.text.size(), opening.size() + closing.size()); // the engine's description
        else
            EXPECT_EQ(message.text, opening + description + closing);
        EXPECT_EQ(message.buttons, MessageButtons::OK);
    }
};

TEST_F(UnreadableRow, NoteTable)
{
    library().deleteTable(QStringLiteral("Notes"));
    clsTRS trs;
    EXPECT_FALSE(trs.DBtoTRS(storedId()));
    ASSERT_EQ(messages.calls().size(), 1u);
    expectReadFailure(messages.last());
    EXPECT_EQ(trs.quarters.Count(), clsTRS::VisibleQuarters);
    EXPECT_FLOAT_EQ(trs.CurrentPE, 20.4f);
}

TEST_F(UnreadableRow, QuarterlyTableOnRefresh)
{
    const auto trs = loaded(storedId());
    ASSERT_EQ(trs->prices.GetPrice(2004, 6), rt::Currency::fromDouble(46.5)); // held from now on
    library().deleteRelation(QStringLiteral("Rel2"));
    library().deleteTable(QStringLiteral("Quarterly"));
    library().execute(QStringLiteral("UPDATE Prices SET Price = Price / 2"));
    EXPECT_EQ(trs->RefreshTRSFromDB(), rt::Variant(false));
    ASSERT_EQ(messages.calls().size(), 1u);
    expectReadFailure(messages.last());
    EXPECT_EQ(trs->prices.GetPrice(2004, 6), rt::Currency::fromDouble(23.25)); // a later step
}

TEST_F(UnreadableRow, NoLibrary)
{
    setCurrentLibrary(nullptr);
    clsTRS trs;
    EXPECT_FALSE(trs.DBtoTRS(storedId()));
    ASSERT_EQ(messages.calls().size(), 1u);
    expectReadFailure(messages.last(), QStringLiteral("Object variable or With block variable not set"));
    EXPECT_EQ(trs.quarters.Count(), 0);
}

} // namespace
