// The .VDX and .SDF files of one study, whatever the study's state: stored and unchanged,
// typed in and never saved, stored with changes not yet saved. Each is written, read into
// a new study that must hold every value and mark the file carries, and written again
// from that study byte for byte.

#include "CompanyFileFixture.h"

#include "study/SdfFile.h"
#include "study/VdxFile.h"

#include <functional>

namespace {

using V = rt::Variant;

V position(int p)
{
    return V(static_cast<std::int16_t>(p));
}

struct Format {
    const char* name;
    std::function<QByteArray(clsTRS&)> write;
    std::function<bool(clsTRS&, const QByteArray&)> read;
};

const Format Formats[] = {
    {"VDX", [](clsTRS& trs) { return trs.TRSToVDXStream(); },
     [](clsTRS& trs, const QByteArray& bytes) { return vdxfile::ReadVdxBytes(trs, bytes); }},
    {"SDF", [](clsTRS& trs) { return rt::toCp1252(trs.TRSToSDFString()); },
     [](clsTRS& trs, const QByteArray& bytes) { return sdffile::ReadSdfBytes(trs, bytes); }},
};

class RoundTrip : public CompanyFiles {
protected:
    // A company typed into the data entry from blank: figures of its own, a judgement
    // only partly made, marks in single sections, answers and a note; never saved.
    std::unique_ptr<clsTRS> typedStudy()
    {
        auto trs = std::make_unique<clsTRS>();
        trs->setTRSDataLoadSource(clsTRS::New);
        trs->Name = QStringLiteral("Quillfeather Paper Co");
        trs->ticker = QStringLiteral("QFPC");
        trs->Industry = QStringLiteral("Paper");
        trs->FiscalYearEndMonth = 12;
        trs->setLastFiscalYearofData(2004);
        for (int p = 1; p <= 10; ++p) {
            trs->AnnualData.SetData(AnnualIndex::Sales, position(p), V(1000.5 + 75 * p));
            trs->AnnualData.SetData(AnnualIndex::EPS, position(p), V(1.25 + 0.1 * p));
            trs->AnnualData.SetData(AnnualIndex::HighPrice, position(p), V(20.0 + p));
            trs->AnnualData.SetData(AnnualIndex::LowPrice, position(p), V(11.5 + p));
            trs->AnnualData.SetData(AnnualIndex::Dividend, position(p), V(0.3 + 0.01 * p));
            trs->AnnualData.SetData(AnnualIndex::BookValue, position(p), V(8.0 + p));
            trs->AnnualData.SetData(AnnualIndex::Shares, position(p), V(120.0));
            trs->AnnualData.SetData(AnnualIndex::NetIncome, position(p), V(150.0 + 12 * p));
            trs->AnnualData.SetData(AnnualIndex::TaxRate, position(p), V(36.5));
        }
        trs->AnnualData.ToggleOutlier(position(4), 1); // on the chart only
        trs->AnnualData.ToggleOutlier(position(6), 9); // in the high P/E row only
        trs->setLastQuarterDate(day(2004, 12, 31));
        for (int k = 1; k <= clsTRS::VisibleQuarters; ++k) {
            clsQuarter& q = trs->visibleQuarter(k);
            q.SetData(QuarterIndex::Sales, V(280.25 + k));
            q.SetData(QuarterIndex::EPS, V(0.4 + 0.01 * k));
            q.SetData(QuarterIndex::PreTaxProfit, V(60.0 + k));
            q.SetData(QuarterIndex::TaxDollars, V(21.5));
        }
        for (int month = 1; month <= 12; ++month)
            trs->prices.SetPrice(2004, month, V(24.0 + 0.5 * month));
        trs->CurrentPriceDate = day(2004, 12, 17);
        trs->setCurrentprice(30.25f);
        trs->ProjSalesGrowth = 9.5;
        trs->SelectedHighPE = 18;
        trs->SelectedLowPE = 11;
        trs->QNTData = QStringLiteral("1;2\r\n3;Buy");
        trs->SetCompanyData(29, V(QStringLiteral("Typed in.\r\nNot saved.")));
        trs->CalcDataOnTRS();
        // What is not judged is Null, as an empty line of a file reads back.
        for (V* judgement : {&trs->ProjEPSGrowth, &trs->Perc_div_payout, &trs->TotalReturn, &trs->EPSEst12Month,
                             &trs->PAR}) {
            EXPECT_TRUE(judgement->isEmpty() || judgement->isNull());
            *judgement = V::null();
        }
        trs->NumberOfYears = 10;
        return trs;
    }

    // The stored company with a figure, a mark, a quarter, a judgement and three months
    // changed (one price taken out, one added) and not saved.
    std::unique_ptr<clsTRS> changedStudy()
    {
        auto trs = loaded(storedId());
        trs->AnnualData.SetData(AnnualIndex::Sales, position(10), V(987.5));
        trs->AnnualData.ToggleOutlier(position(8), 1);
        trs->visibleQuarter(8).SetData(QuarterIndex::Sales, V(77.25));
        trs->prices.SetPrice(2004, 12, V(61.5));
        trs->prices.SetPrice(2003, 1, V(0));
        trs->prices.SetPrice(2005, 1, V(62.25));
        trs->SelectedHighPE = 19.5;
        trs->CalcDataOnTRS();
        return trs;
    }

    void expectRoundTrip(clsTRS& study, const Format& format)
    {
        SCOPED_TRACE(format.name);
        const QStringList before = storedRows();
        const QByteArray first = format.write(study);
        ASSERT_FALSE(first.isEmpty()) << messages.last().text.toStdString();
        clsTRS back;
        ASSERT_TRUE(format.read(back, first)) << messages.last().text.toStdString();
        ExpectSameStudy(back, study);
        EXPECT_EQ(back.QNTData, study.QNTData);
        for (int month = 1; month <= 12; ++month)
            EXPECT_EQ(back.prices.GetPrice(2005, month), study.prices.GetPrice(2005, month)) << "2005/" << month;
        const QByteArray second = format.write(back);
        EXPECT_EQ(second, first) << "the second write differs";
        EXPECT_EQ(storedRows(), before) << "writing a file changes no row";
    }

    QStringList storedRows()
    {
        QStringList rows;
        for (const char* table : {"Annual", "Quarterly", "Prices"}) {
            db::Snapshot s = library().openQuery(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(table)));
            for (; !s.eof(); s.moveNext()) {
                QStringList values;
                for (int c = 0; c < s.fieldCount(); ++c)
                    values << Describe(s.field(c));
                rows << values.join(u'|');
            }
        }
        return rows;
    }
};

TEST_F(RoundTrip, TheStoredStudyComesBackWhole)
{
    for (const Format& format : Formats) {
        auto study = loaded(storedId());
        // A reader computes what the study's data give, as the window does before a save.
        study->RecalcUnchanged();
        expectRoundTrip(*study, format);
    }
}

TEST_F(RoundTrip, AStudyTypedInAndNeverSavedCarriesItsOwnRecords)
{
    for (const Format& format : Formats) {
        auto study = typedStudy();
        ASSERT_EQ(study->companyID, 0);
        expectRoundTrip(*study, format);
    }
}

TEST_F(RoundTrip, AStoredStudyWithUnsavedChangesCarriesThemOverItsStoredRows)
{
    for (const Format& format : Formats) {
        auto study = changedStudy();
        expectRoundTrip(*study, format);
        clsTRS back;
        ASSERT_TRUE(format.read(back, format.write(*study)));
        EXPECT_EQ(rt::CDbl(back.AnnualData.getData(AnnualIndex::Sales, position(10))), 987.5);
        EXPECT_EQ(back.AnnualData.getYear(position(8)).Outlier, 1);
        EXPECT_EQ(back.prices.GetPrice(2003, 1), rt::Currency());
        EXPECT_EQ(back.prices.GetPrice(2003, 2), study->prices.GetPrice(2003, 2));
    }
}

// The file is written from the study: an unsaved study keeps what a reader needs.
TEST_F(RoundTrip, TheSdfExportStillRefusesAStudyWithoutQuarters)
{
    auto study = typedStudy();
    for (clsQuarter* quarter : study->quarters.all())
        for (int code = 0; code < 4; ++code)
            quarter->SetData(code, V::null());
    EXPECT_TRUE(study->TRSToSDFString().isEmpty());
    EXPECT_EQ(messages.last().text,
              QStringLiteral("An error has occurred: The company has no quarterly figures.  Export SDF aborted."));
    EXPECT_FALSE(study->TRSToVDXStream().isEmpty()) << "the binary file has room for none";
}

} // namespace
