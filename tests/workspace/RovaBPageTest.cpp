// The Rova-B page: its averages without the struck P/Es, and its two layers.

#include "RovaSupport.h"

#include "workspace/clsRovaB.h"

#include "study/BackPageResults.h"
#include "study/StudyEvaluation.h"

#include "platform/draw/ImageCanvas.h"
#include "platform/draw/RecordingCanvas.h"
#include "platform/runtime/Format.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Positions 1 and 2 empty; from 3 on EPS 2 and prices twice the P/Es below; position 6
// with EPS -1 (its P/Es "NMF"), position 8's high P/E struck, position 9 without dividend.
//   position   3    4    5    6    7    8     9    10
//   high P/E  12   14   16  NMF   18   30x   20   22
//   low P/E    6    7    8  NMF   11   10    11   12
//   payout %  20   25   30  NMF   35   40    .0   50
std::unique_ptr<clsTRS> YearsFixture()
{
    auto trs = BareStudy();
    trs->Name = QStringLiteral("Ashgrove Instruments");
    trs->ticker = QStringLiteral("AGI");
    struct Year {
        int position;
        double eps, high, low, dividend;
    };
    const Year years[] = {{3, 2, 24, 12, 0.4},  {4, 2, 28, 14, 0.5}, {5, 2, 32, 16, 0.6},  {6, -1, 30, 15, 0.5},
                          {7, 2, 36, 22, 0.7},  {8, 2, 60, 20, 0.8}, {9, 2, 40, 22, 0},    {10, 2, 44, 24, 1.0}};
    for (const Year& y : years) {
        SetYear(*trs, AnnualIndex::EPS, y.position, y.eps);
        SetYear(*trs, AnnualIndex::HighPrice, y.position, y.high);
        SetYear(*trs, AnnualIndex::LowPrice, y.position, y.low);
        SetYear(*trs, AnnualIndex::Dividend, y.position, y.dividend);
    }
    trs->AnnualData.ToggleOutlier(yearPosition(8), 9);
    return trs;
}

TEST(RovaBAverages, FiveYearWindowsFromTheFifthYearWithData)
{
    auto trs = YearsFixture();
    const RovaBAverages averages = CalcRovaBAverages(*trs);
    struct Row {
        int position;
        bool handled;
        const char *high, *mean, *low, *payout;
    };
    const Row rows[] = {
        {1, false, "", "", "", ""},          {2, false, "", "", "", ""},
        {3, true, "", "", "", ""},           {6, true, "", "", "", ""},
        {7, true, "15.0", "11.5", "8.0", "27.5"},  {8, true, "16.0", "12.5", "9.0", "32.5"},
        {9, true, "18.0", "14.0", "10.0", "35.0"}, {10, true, "20.0", "15.5", "11.0", "41.7"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.position);
        const RovaBYearAverages& got = averages.years[static_cast<std::size_t>(r.position - 1)];
        EXPECT_EQ(got.handled, r.handled);
        EXPECT_EQ(got.highPE, QString::fromLatin1(r.high));
        EXPECT_EQ(got.meanPE, QString::fromLatin1(r.mean));
        EXPECT_EQ(got.lowPE, QString::fromLatin1(r.low));
        EXPECT_EQ(got.payout, QString::fromLatin1(r.payout));
    }
    // Ten years: highs 12 to 22 without the struck 30 and the NMF year (102 / 6), lows 65 / 7.
    EXPECT_EQ(averages.tenYearHigh, QStringLiteral("17.0"));
    EXPECT_EQ(averages.tenYearLow, QStringLiteral("9.3"));
    EXPECT_EQ(averages.tenYearMean, QStringLiteral("13.1"));
}

TEST(RovaBAverages, NoCountableHighPEGivesNMF)
{
    auto trs = BareStudy();
    for (int p = 1; p <= 10; ++p) {
        SetYear(*trs, AnnualIndex::EPS, p, -1);
        SetYear(*trs, AnnualIndex::HighPrice, p, 20);
        SetYear(*trs, AnnualIndex::LowPrice, p, 10);
    }
    const RovaBAverages averages = CalcRovaBAverages(*trs);
    EXPECT_EQ(averages.tenYearHigh, QStringLiteral("NMF"));
    EXPECT_EQ(averages.tenYearMean, QStringLiteral("NMF"));
    EXPECT_TRUE(averages.years[9].highPE.isEmpty());
}

class RovaBPage : public testing::Test {
protected:
    RovaBPage() : trs(YearsFixture()) { sheet.register_(&host, trs.get()); }

    QStringList pass(bool permanent)
    {
        draw::RecordingCanvas canvas(QSize(1056, 816));
        sheet.FrontCanvasReg.RegisterCanvasScaleAndMargins(&canvas, 0, 0, 0, 0);
        if (permanent)
            sheet.DrawRovaB();
        sheet.PutDataIntoRovaB(permanent);
        return canvas.calls();
    }

    std::unique_ptr<clsTRS> trs;
    RovaHost host;
    clsRovaB sheet;
};

TEST_F(RovaBPage, ThePermanentLayerCarriesTheYearsFiguresAndTheirTexts)
{
    const QStringList texts = PrintedTexts(pass(true));
    // A zero payout and yield print as the pattern "##,###.0" gives them.
    for (const char* text : {"2004", "ROVA Worksheet-B", "10 Year Avg.", "30.0", "NMF", ".0", "50.0", "1.000"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(text))) << text;
    EXPECT_FALSE(texts.contains(QStringLiteral("1995"))) << "the empty leading years stay empty";
    EXPECT_FALSE(texts.contains(QStringLiteral("41.7"))) << "averages belong to the per-paint layer";
    // Position 6: P/Es and payout "NMF"; its high yield 100 x 0.5 / 15.
    EXPECT_EQ(texts.count(QStringLiteral("NMF")), 3);
    EXPECT_EQ(sheet.zone(1).kind, ZoneKind::InformationOnly);
    EXPECT_GT(sheet.headerRect.x2, 0);
}

TEST_F(RovaBPage, ToggingAMarkChangesOnlyThePerPaintLayer)
{
    const QStringList permanent = pass(true);
    const QStringList perPaint = pass(false);
    EXPECT_EQ(perPaint.filter(QStringLiteral("colour=&HFF ")).filter(QStringLiteral("Line")).size(), 1);
    trs->AnnualData.ToggleOutlier(yearPosition(8), 9);
    EXPECT_EQ(pass(true), permanent);
    const QStringList after = pass(false);
    EXPECT_NE(after, perPaint);
    EXPECT_TRUE(after.filter(QStringLiteral("colour=&HFF ")).filter(QStringLiteral("Line")).isEmpty());
    // Position 8's window now counts its 30: (14 + 16 + 18 + 30) / 4.
    EXPECT_TRUE(PrintedTexts(after).contains(QStringLiteral("19.5")));
}

TEST_F(RovaBPage, OnPaperTheFooterAndNoBands)
{
    draw::RecordingCanvas printer(draw::RecordingCanvas::PrinterPage{15840, 12240, 600});
    sheet.FrontCanvasReg.RegisterCanvasScaleAndMargins(&printer, 0, 0, 0, 0);
    sheet.DrawRovaB();
    sheet.PutDataIntoRovaB(true);
    sheet.PutDataIntoRovaB(false);
    EXPECT_EQ(printer.calls(QStringLiteral("Print")).filter(QStringLiteral("Using The Veldrin")).size(), 1);
    EXPECT_TRUE(printer.calls(QStringLiteral("FilledBox")).filter(QStringLiteral("&HA0FFFF")).isEmpty());
    EXPECT_EQ(printer.calls(QStringLiteral("Line")).filter(QStringLiteral("colour=&HFF width=4")).size(), 1);
}

// The year's P/Es read the same on this page, on the back page and in the evaluation:
// the price in tenths over the EPS. The price over the EPS unrounded (the year record's
// figure) gives the other text in each of these cases.
TEST(RovaBYearPE, TheSameTextAsTheBackPage)
{
    struct Case {
        double high, low, eps;
        const char *highPE, *lowPE; // as the back page shows them
    } cases[] = {
        {40.00, 26.44, 1.965, "20.4", "13.4"}, // 26.44 / 1.965 = 13.46
        {33.35, 20.00, 2.5, "13.4", "8.0"},    // 33.35 / 2.5 = 13.34
        {30.00, 24.30, 2.0, "15.0", "12.2"},   // 24.3 as a Single halves down to 12.1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lowPE);
        auto trs = BareStudy();
        SetYear(*trs, AnnualIndex::EPS, 10, c.eps);
        SetYear(*trs, AnnualIndex::HighPrice, 10, c.high);
        SetYear(*trs, AnnualIndex::LowPrice, 10, c.low);

        RovaHost host;
        clsRovaB sheet;
        sheet.register_(&host, trs.get());
        draw::RecordingCanvas canvas(QSize(1056, 816));
        sheet.FrontCanvasReg.RegisterCanvasScaleAndMargins(&canvas, 0, 0, 0, 0);
        sheet.PutDataIntoRovaB(true);
        const QStringList texts = PrintedTexts(canvas.calls());
        EXPECT_TRUE(texts.contains(QString::fromLatin1(c.highPE))) << texts.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(texts.contains(QString::fromLatin1(c.lowPE))) << texts.join(QLatin1Char('|')).toStdString();

        const PriceEarningsHistory history = CalcBackPriceEarningsHistory(*trs, false);
        const PriceEarningsYear& last = history.years[static_cast<std::size_t>(10 - history.first)];
        EXPECT_EQ(rt::Format(rt::Variant(last.highPE), QStringLiteral("##,##0.0")), QString::fromLatin1(c.highPE));
        EXPECT_EQ(rt::Format(rt::Variant(last.lowPE), QStringLiteral("##,##0.0")), QString::fromLatin1(c.lowPE));

        CalcPriceEarningsHistory(*trs);
        EXPECT_EQ(trs->Max5YrPE, QString::fromLatin1(c.highPE).toFloat());
        EXPECT_EQ(trs->Min5YrPE, QString::fromLatin1(c.lowPE).toFloat());
        // One year: its P/Es are the five-year averages as well.
        EXPECT_EQ(CalcRovaBAverages(*trs).tenYearLow, QString::fromLatin1(c.lowPE));
    }
}

// A picture for a person to look at, in VELDRIN_REVIEW_DIR when it is set.
TEST_F(RovaBPage, ReviewPicture)
{
    QTemporaryDir temporary;
    const QString folder = qEnvironmentVariable("VELDRIN_REVIEW_DIR");
    const QDir dir(folder.isEmpty() ? temporary.path() : folder);
    draw::ImageCanvas page(1056, 816);
    sheet.FrontCanvasReg.RegisterCanvasScaleAndMargins(&page, 0, 0, 0, 0);
    sheet.DrawRovaB();
    sheet.PutDataIntoRovaB(true);
    sheet.PutDataIntoRovaB(false);
    EXPECT_TRUE(page.image().save(dir.filePath(QStringLiteral("rova-b-page.png"))));
}

} // namespace
