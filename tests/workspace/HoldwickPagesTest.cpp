/*
 * Draws the front and back pages onto recording canvases and checks the result by searching the
 * recorded calls for texts, colours and widths. The fixture sets up one study, registers it and a
 * fake host with a clsHWK, and redraws through drawFront and drawBack, which recalculate the
 * arrays on each call. Tests can therefore change the study, the host or the graph mode between
 * two drawings and compare the recordings. The last test saves real pictures instead.
 */
#include "HoldwickSupport.h"

#include "workspace/clsHWK.h"

#include "frame/Settings.h"
#include "platform/draw/ImageCanvas.h"
#include "platform/draw/RecordingCanvas.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Stands in for the window that owns the page. The flags are public so that a test can flip future
// between two drawings.
class FakeHost : public WorksheetHost {
public:
    bool UseFutureEarnings() const override { return future; }
    void setBlnDirty(bool changed) override { dirty = changed; }
    bool future = false;
    bool dirty = false;
};

// Matches anywhere in a call, so a short colour also finds longer ones: "colour=&HFF" is found in
// "colour=&HFF0000" too. Patterns that must not do so end in a blank, or the longer matches are
// subtracted.
int countContaining(const QStringList& calls, const QString& part)
{
    int n = 0;
    for (const QString& call : calls)
        n += call.contains(part) ? 1 : 0;
    return n;
}

// The quotes round the text make the whole printed string count: "9.0" is not found in a printed
// "19.0".
bool printed(const draw::RecordingCanvas& canvas, const QString& text)
{
    return countContaining(canvas.calls(QStringLiteral("Print")), QStringLiteral("\"") + text + QStringLiteral("\"")) > 0;
}

// Sets the global ShowHighlighter for one scope and puts the old value back on leaving it, also
// when an assertion returns early. Copying is ruled out because a second object would restore the
// setting again at a time of its own.
class HighlighterSetting {
public:
    explicit HighlighterSetting(bool on) : m_saved(ShowHighlighter) { ShowHighlighter = on; }
    ~HighlighterSetting() { ShowHighlighter = m_saved; }
    HighlighterSetting(const HighlighterSetting&) = delete;
    HighlighterSetting& operator=(const HighlighterSetting&) = delete;

private:
    bool m_saved;
};

// The guide study with its recent quarters, drawn as the company window draws it.
class HoldwickPages : public testing::Test {
protected:
    HoldwickPages() : trs(GuideStudy())
    {
        trs->Name = QStringLiteral("Ashgrove Instruments");
        trs->ticker = QStringLiteral("AGI");
        trs->PreparedBy = QStringLiteral("R. Tamsin");
        trs->Avg5YrHighPE = 18;
        trs->Avg5yrLowPE = 12;
        trs->ProjExtremeHighPrice = 45;
        trs->SelectedLowPrice = 24;
        // The spans are worked out from the registered study's quarters, so registering has to
        // come before the two calls below.
        hwk.register_(&host, trs.get());
        hwk.SetFirstandLastQtrs();
        hwk.SetFirstandLastQtrsForBack();
        AddRecentQuarters(*trs);
    }

    // The arrays are recalculated from the study before drawing, so a year struck since the last
    // call shows up. Section 3 is filled in last, on top of the drawn form.
    void drawFront(draw::Canvas& canvas, bool withBlack = false)
    {
        hwk.FrontCanvasReg.RegisterCanvasScaleAndMargins(&canvas, 0.25F, 0, 0, 0);
        hwk.CalcHWKArrays();
        hwk.DrawHWKFront(withBlack);
        hwk.PutDataIntoSect3();
    }

    // The back page has a canvas registration of its own, so drawing it leaves the front's canvas
    // and margins alone.
    void drawBack(draw::Canvas& canvas)
    {
        hwk.CalcHWKArrays();
        hwk.BackCanvasReg.RegisterCanvasScaleAndMargins(&canvas, 0.25F, 0, 0, 0);
        hwk.DrawHWKBack();
    }

    // Members are built in this order and destroyed in reverse. The settings therefore exist
    // before GuideStudy runs, and hwk goes before the study and the host it was given pointers to.
    // Keep the order when adding members.
    EvaluationSettings settings;
    FakeHost host;
    std::unique_ptr<clsTRS> trs;
    clsHWK hwk;
};

// The averages of row 0 appear with their sum and half of it: 14.0 + 9.0 = 23.0 and 11.5. Row 4
// shows the fixture's own 18.0 and 12.0 with their midpoint 15.0.
TEST_F(HoldwickPages, FrontShowsBothZoneTablesAndSectionThree)
{
    draw::RecordingCanvas canvas(QSize(816, 1056));
    drawFront(canvas);
    for (const char* text : {"PRICE EARNINGS ZONES", "PRICE ZONES", "Ashgrove Instruments", "R. Tamsin", "2001", "2005",
                             "14.0", "9.0", "23.0", "11.5", "18.0", "12.0", "15.0", "Multiplied by 1\u00BD"})
        EXPECT_TRUE(printed(canvas, QString::fromUtf8(text))) << text;
    // Row 4, the study's own: buy below 24 + 21 / 3, sell above 45 - 7.
    EXPECT_TRUE(printed(canvas, QStringLiteral("31.0")));
    EXPECT_TRUE(printed(canvas, QStringLiteral("38.0")));
    // Section 3 runs over 2004 and 2005: a priced month of 2004 with its P/E, none in 2005.
    EXPECT_TRUE(printed(canvas, QStringLiteral("12/04")));
    EXPECT_TRUE(printed(canvas, QStringLiteral("30.00")));
    EXPECT_TRUE(printed(canvas, QStringLiteral("2.00")));
    EXPECT_TRUE(printed(canvas, QStringLiteral("12/05")));
    // Months without a price must not be marked like months of a year with a loss.
    EXPECT_FALSE(printed(canvas, QStringLiteral("NMF")));
}

TEST_F(HoldwickPages, ARowWithoutAnAverageHighPELeavesItsGuideLinesOut)
{
    const auto courierValues = [](const draw::RecordingCanvas& c) {
        return countContaining(c.calls(QStringLiteral("Print")), QStringLiteral("font=Courier New/9 colour=&H0"));
    };
    draw::RecordingCanvas plain(QSize(816, 1056));
    drawFront(plain);
    for (int p = 2; p <= 6; ++p)
        trs->AnnualData.ToggleOutlier(yearPosition(p), 9);
    draw::RecordingCanvas struck(QSize(816, 1056));
    drawFront(struck);
    // Striking positions 2 to 6 empties the window of row 0 alone; the later rows still reach
    // position 7 or beyond. Exactly two black values disappear, and the rest of the page keeps its
    // count.
    EXPECT_EQ(courierValues(plain) - courierValues(struck), 2);
    EXPECT_EQ(hwk.guide().AvgHighPE[0], 0);
}

TEST_F(HoldwickPages, SectionThreeShowsNoPEForAnUnprofitableYear)
{
    // The keys run from 20041 to 20044, so the loss covers the whole of 2004 whichever of its
    // quarters a month is matched with.
    for (int q = 1; q <= 4; ++q)
        trs->quarters.find(QString::number(20040 + q))->Set4QtrData(1, rt::Variant(-0.4));
    draw::RecordingCanvas canvas(QSize(816, 1056));
    drawFront(canvas);
    EXPECT_TRUE(printed(canvas, QStringLiteral("NMF")));
}

TEST_F(HoldwickPages, FrontFormIsBlueOnScreenAndBlackWhenAsked)
{
    // Colours are written with red in the lowest byte: &HFF0000 is blue, &HFF red and &H8000 a
    // green.
    const QString blue = QStringLiteral("colour=&HFF0000");
    draw::RecordingCanvas screen(QSize(816, 1056));
    drawFront(screen);
    EXPECT_GT(countContaining(screen.calls(QStringLiteral("Line")), blue), 40);
    draw::RecordingCanvas black(QSize(816, 1056));
    drawFront(black, true);
    EXPECT_EQ(countContaining(black.calls(QStringLiteral("Line")), blue), 0);
    // The values are black either way.
    for (const draw::RecordingCanvas* c : {&screen, &black})
        EXPECT_EQ(countContaining(c->calls(QStringLiteral("Print \"14.0\"")), QStringLiteral("colour=&H0")), 1);
}

TEST_F(HoldwickPages, FooterOnPaperStatusBoxOnScreen)
{
    // Switched on for both canvases, so that the box missing on paper comes from the printer
    // canvas and not from the setting.
    HighlighterSetting highlighter(true);
    const QString footer = QStringLiteral("Using The Veldrin");
    const QString green = QStringLiteral("colour=&HC000 ");
    draw::RecordingCanvas screen(QSize(816, 1056));
    drawFront(screen);
    draw::RecordingCanvas printer(draw::RecordingCanvas::PrinterPage{});
    drawFront(printer);
    EXPECT_EQ(countContaining(screen.calls(), footer), 0);
    EXPECT_EQ(countContaining(printer.calls(), footer), 1);
    EXPECT_EQ(countContaining(screen.calls(QStringLiteral("Box")), green), 1);
    EXPECT_EQ(countContaining(printer.calls(QStringLiteral("Box")), green), 0);

    draw::RecordingCanvas back(draw::RecordingCanvas::PrinterPage{});
    drawBack(back);
    EXPECT_EQ(countContaining(back.calls(), footer), 1);
}

TEST_F(HoldwickPages, FrontZonesCoverTheThreeSections)
{
    draw::RecordingCanvas canvas(QSize(816, 1056));
    // The zones get their coordinates while the front is drawn; before that a point on the page
    // finds none.
    EXPECT_EQ(hwk.FindZone(500, 5000, 1, 3), -1);
    drawFront(canvas);
    for (int z = 1; z <= 3; ++z) {
        SCOPED_TRACE(z);
        const LandingZone zone = hwk.zone(z);
        // Without a real height the midpoints used below would prove nothing.
        ASSERT_LT(zone.y1, zone.y2);
        EXPECT_EQ(hwk.FindZone((zone.x1 + zone.x2) / 2, (zone.y1 + zone.y2) / 2, 1, 3), z);
        EXPECT_EQ(hwk.FindZone(zone.x2, zone.y2, 1, 3), z);
        EXPECT_EQ(hwk.FindZone(zone.x1, (zone.y1 + zone.y2) / 2, 1, 3), -1);
        // Searching this zone alone keeps a neighbour whose bottom edge lies on the same line from
        // answering for it.
        const auto only = static_cast<std::int16_t>(z);
        EXPECT_EQ(hwk.FindZone((zone.x1 + zone.x2) / 2, zone.y1, only, only), -1);
        EXPECT_EQ(hwk.FindZone((zone.x1 + zone.x2) / 2, (zone.y1 + zone.y2) / 2, 3, 2), -1);
    }
    EXPECT_EQ(hwk.zone(3).kind, ZoneKind::JudgementInput);
    EXPECT_EQ(hwk.zone(1).kind, ZoneKind::InformationOnly);
}

// Mode 0 draws the green and the red lines, mode 1 the green ones and mode 2 the red ones, each
// with their labels. The black bars do not depend on the mode.
TEST_F(HoldwickPages, EachGraphModeDrawsItsOwnLinesAndLabels)
{
    const QString green = QStringLiteral("colour=&H8000 ");
    const QString red = QStringLiteral("colour=&HFF ");
    struct Counts {
        int greenLines, redLines, greenTexts, redTexts, bars;
    };
    std::array<Counts, 3> counts{};
    for (std::size_t mode = 0; mode < 3; ++mode) {
        draw::RecordingCanvas canvas(QSize(816, 1056));
        drawBack(canvas);
        const QStringList lines = canvas.calls(QStringLiteral("Line"));
        const QStringList prints = canvas.calls(QStringLiteral("Print"));
        // The text patterns have no closing blank, so the red one also counts blue texts, which
        // are taken off again.
        counts[mode] = {countContaining(lines, green), countContaining(lines, red),
                        countContaining(prints, QStringLiteral("colour=&H8000")),
                        countContaining(prints, QStringLiteral("colour=&HFF")) -
                            countContaining(prints, QStringLiteral("colour=&HFF0000")),
                        countContaining(canvas.calls(QStringLiteral("FilledBox")), QStringLiteral("colour=&H0 "))};
        // Toggling after the drawing lets the passes see modes 0, 1 and 2, and the third toggle
        // brings the page back to 0.
        hwk.togglegraph();
    }
    EXPECT_EQ(hwk.graphMode(), 0);
    EXPECT_GT(counts[0].greenLines, 0);
    EXPECT_GT(counts[0].redLines, 0);
    EXPECT_EQ(counts[0].greenLines, counts[1].greenLines);
    EXPECT_EQ(counts[1].redLines, 0);
    EXPECT_EQ(counts[1].redTexts, 0);
    EXPECT_EQ(counts[2].greenLines, 0);
    EXPECT_EQ(counts[2].greenTexts, 0);
    EXPECT_EQ(counts[0].redLines, counts[2].redLines);
    // Four years of monthly P/Es, a bar each, in every mode.
    for (const Counts& c : counts)
        EXPECT_EQ(c.bars, counts[0].bars);
    // Four years have 48 months; the bound leaves room for months without a bar.
    EXPECT_GE(counts[0].bars, 40);
}

TEST_F(HoldwickPages, GuideYearsFollowTheFiscalYearEnd)
{
    // Two price lines and two P/E lines of nine dashes a year.
    struct Case {
        std::int16_t yearEnd;
        int years;
    };
    for (const Case c : {Case{12, 5}, Case{6, 4}}) {
        SCOPED_TRACE(c.yearEnd);
        trs->FiscalYearEndMonth = c.yearEnd;
        draw::RecordingCanvas canvas(QSize(816, 1056));
        drawBack(canvas);
        const QStringList lines = canvas.calls(QStringLiteral("Line"));
        // The price lines are solid, one call each, while every dash of a P/E line is a call of
        // its own. Five years give 10 green and 90 red calls, four years 8 and 72.
        EXPECT_EQ(countContaining(lines, QStringLiteral("colour=&H8000 width=4")), 2 * c.years);
        EXPECT_EQ(countContaining(lines, QStringLiteral("colour=&HFF width=4")), 18 * c.years);
    }
}

TEST_F(HoldwickPages, FutureEarningsNameThemselvesInTheTitle)
{
    draw::RecordingCanvas plain(QSize(816, 1056));
    drawBack(plain);
    // The page asks the host while drawing, so flipping the flag is enough and nothing has to be
    // registered again.
    host.future = true;
    draw::RecordingCanvas future(QSize(816, 1056));
    drawBack(future);
    const QString title = QStringLiteral("CHART OF PRICES AND PRICE-EARNINGS RATIO");
    EXPECT_TRUE(printed(plain, title));
    EXPECT_TRUE(printed(future, title + QStringLiteral(" (Using Future Earnings)")));
}

TEST_F(HoldwickPages, RelativeValueAsALineDrawsNoBars)
{
    // True gives the black line. The graph mode test leaves this member alone and gets the bars.
    hwk.ShowAsBar = true;
    draw::RecordingCanvas canvas(QSize(816, 1056));
    drawBack(canvas);
    EXPECT_EQ(countContaining(canvas.calls(QStringLiteral("FilledBox")), QStringLiteral("colour=&H0 ")), 0);
    EXPECT_GT(countContaining(canvas.calls(QStringLiteral("Line")), QStringLiteral("colour=&H0 ")), 40);
}

// Pictures for a person to look at, in VELDRIN_REVIEW_DIR when it is set.
TEST_F(HoldwickPages, ReviewPictures)
{
    // Deleted with its contents when the test ends, so the pictures last only if the variable
    // names a folder. That folder has to exist, since saving an image does not create it and the
    // test would fail.
    QTemporaryDir temporary;
    const QString folder = qEnvironmentVariable("VELDRIN_REVIEW_DIR");
    const QDir dir(folder.isEmpty() ? temporary.path() : folder);
    draw::ImageCanvas front(816, 1056);
    drawFront(front);
    EXPECT_TRUE(front.image().save(dir.filePath(QStringLiteral("holdwick-front.png"))));
    for (int mode = 0; mode < 3; ++mode) {
        draw::ImageCanvas back(816, 1056);
        drawBack(back);
        EXPECT_TRUE(back.image().save(dir.filePath(QStringLiteral("holdwick-back-mode%1.png").arg(mode))));
        hwk.togglegraph();
    }
}

} // namespace
