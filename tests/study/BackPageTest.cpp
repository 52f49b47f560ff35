// The back page's printed form and frame on recording, image and PDF canvases, and the
// worksheet view sizes.

#include "study/BackPage.h"
#include "study/BackPageForm.h"
#include "study/SheetCanvasSize.h"

#include "StudyTestSupport.h"

#include "LibraryBuilder.h"
#include "QtPrinters.h"
#include "TempHome.h"

#include "frame/Settings.h"
#include "platform/draw/ImageCanvas.h"
#include "platform/draw/PdfCanvas.h"
#include "platform/draw/RecordingCanvas.h"

#include <QFileInfo>
#include <QColor>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace {

// Letter paper at 600 dpi with half-inch margins (the page taken as 8 by 11 inches):
// the drawing rectangle starts at (765, 720) and is 10710 by 14400 twips.
constexpr double L = 765;
constexpr double T = 720;
constexpr double W = 10710;
constexpr double H = 14400;
// The form is laid out on a design grid 11800 wide and 15270 high, so the tests expect a design
// point (X, Y) at L + W * X / 11800 and T + H * Y / 15270. This is the horizontal factor, about
// 0.9076, and the drawing routine receives it separately from the rectangle.
constexpr float Fs = static_cast<float>(W / 11800);

const QString Divide = QString(QChar(0x00F7));

// One recorded Print call, taken apart: the position in twips, then the font and colour exactly as
// the recorder writes them.
struct Printed {
    double x = 0;
    double y = 0;
    QString font; // name/size[/B][/I]
    QString colour;
};

// Finds the first Print call whose text equals the wanted text in full and returns its details, or
// nullopt when nothing matches. Equality matters because captions such as "2", "B" and "Year"
// would otherwise be found inside longer ones. When a caption is printed more than once, the
// earliest call wins.
std::optional<Printed> printed(const QStringList& calls, const QString& text)
{
    // The captures are the text, x, y, font and colour, in that order. The font is matched lazily
    // up to " colour=", so names with spaces such as "Times New Roman" stay whole, and anything
    // after the colour code is ignored.
    static const QRegularExpression call(QString::fromLatin1(
        R"re(^Print "(.*)" at \(([-\d.e]+), ([-\d.e]+)\) font=(.+?) colour=(&H[0-9A-F]+))re"));
    for (const QString& line : calls) {
        const QRegularExpressionMatch m = call.match(line);
        if (m.hasMatch() && m.captured(1) == text)
            return Printed{m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4), m.captured(5)};
    }
    return std::nullopt;
}

// Draws the form alone on a fresh recorder, so no earlier font, pen or colour setting can affect
// the calls returned.
QStringList formCalls(bool showLTDebt)
{
    draw::RecordingCanvas canvas(draw::RecordingCanvas::PrinterPage{});
    // The vertical value comes before the horizontal one in both pairs: top, left, then height,
    // width. Both members of a pair have the same type, so a swap would compile without complaint
    // and merely move the drawing.
    DrawTRSBackTemplate(canvas, static_cast<float>(T), static_cast<float>(L), static_cast<std::int16_t>(H),
                        static_cast<std::int16_t>(W), Fs, showLTDebt);
    return canvas.calls();
}

// Measures a text in a font given in the recorder's own name/size[/B][/I] form, so the font of a
// Printed can be passed straight in. It needs at least a name and a size. Measuring on the same
// kind of printer page as formCalls keeps the widths comparable with the recorded positions.
double widthOf(const QString& font, const QString& text)
{
    draw::RecordingCanvas canvas(draw::RecordingCanvas::PrinterPage{});
    const QStringList parts = font.split(QLatin1Char('/'));
    canvas.setFontName(parts[0]);
    canvas.setFontSize(parts[1].toFloat());
    canvas.setFontBold(parts.contains(QStringLiteral("B")));
    canvas.setFontItalic(parts.contains(QStringLiteral("I")));
    return canvas.textWidth(text);
}

TEST(BackPageForm, CaptionsInTheirStylesAtTheirDesignPoints)
{
    // fs = 10710 / 11800 = 0.9076: 18.75 points become 17, 9.75 become 8, 8.25 become 7,
    // 6.75 become 6, 6 become 5.
    enum Anchor { Left, Right, Centre };
    const struct {
        const char* text;
        // Design coordinates, which may fall outside the grid. The "2" at (758, -45) is expected
        // at x = 765 + 687.98 = 1452.98 and y = 720 - 42.44 = 677.56, a little above the top of
        // the drawing rectangle.
        double X, Y;
        const char* font;
        // Tells which part of the text stands at X. Rows that leave it out get Left.
        Anchor anchor = Left;
    } cases[] = {
        {"2", 758, -45, "Times New Roman/17/B"},
        {"EVALUATING MANAGEMENT", 1089, 150, "Times New Roman/8/B"},
        {"PRICE-EARNINGS HISTORY as an indicator of the future", 1089, 1785, "Times New Roman/8/B"},
        {"EVALUATING RISK and REWARD over the next 5 years", 1088, 5745, "Times New Roman/8/B"},
        {"5-YEAR POTENTIAL", 1089, 12225, "Times New Roman/8/B"},
        {"Year", 1238, 2760, "Arial/7"},
        {"C ZONING", 998, 8550, "Arial/6/B"},
        {"TREND", 10223, 510, "Arial/6"},
        {"(4CD)", 9773, 8880, "Arial/5"},
        {"B", 953, 1365, "Arial Narrow/8/B"},
        {"CURRENT PRICE EARNINGS RATIO", 5693, 5325, "Arial Narrow/7"},
        {"A \u00F7 C", 5978, 3045, "Arial Narrow/6"},
        // Just under section 5's heavy rule (12486) rather than on it.
        {"Note: Results are expressed as a simple rate; use the table below to convert to a compound rate.", 5063,
         12510, "Arial Narrow/6/B"},
        {"Avg. High P/E ", 2172, 6525, "Arial/6", Right},
        {"(3E7 as adj.)", 3419.5, 7176.9, "Arial/5", Centre},
    };
    // The debt switch must be off here: with it on, the "B" expected at design height 1365 becomes
    // a "C".
    const QStringList calls = formCalls(false);
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        const auto p = printed(calls, text);
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->font, QString::fromLatin1(c.font));
        // The recorded x is the text's left edge, so a right-anchored caption starts its full
        // width before X and a centred one half its width before it. The width is measured in the
        // font actually recorded, not in the unscaled design font.
        const double shift = c.anchor == Right ? widthOf(p->font, text) : c.anchor == Centre ? widthOf(p->font, text) / 2 : 0;
        EXPECT_NEAR(p->x, L + W * c.X / 11800 - shift, 1e-3);
        EXPECT_NEAR(p->y, T + H * c.Y / 15270, 1e-3);
    }
    // The match is exact, so the two spaces between the sentences count. Just the font is checked
    // for this text, to pin down the italic style.
    const auto explanation = printed(
        calls, QStringLiteral("This combines price appreciation with dividend yield to get an estimate of total "
                              "return.  It provides a standard for comparing income and growth stocks."));
    ASSERT_TRUE(explanation.has_value());
    EXPECT_EQ(explanation->font, QStringLiteral("Arial Narrow/6/I"));
}

// Section 5's note stands under the heavy rule below the title, not struck by it, on the
// printer's fine dots as on the screen's wide pixels.
TEST(BackPageForm, SectionFiveNoteClearsItsRule)
{
    const QString note =
        QStringLiteral("Note: Results are expressed as a simple rate; use the table below to convert to a compound rate.");
    draw::RecordingCanvas printer(draw::RecordingCanvas::PrinterPage{});
    // 816 by 1056 pixels is a letter page at 96 dpi.
    draw::RecordingCanvas screen(QSize(816, 1056));
    for (draw::RecordingCanvas* canvas : {&printer, &screen}) {
        SCOPED_TRACE(canvas->isPrinter() ? "printer" : "screen");
        DrawTRSBackTemplate(*canvas, static_cast<float>(T), static_cast<float>(L), static_cast<std::int16_t>(H),
                            static_cast<std::int16_t>(W), Fs, false);
        const auto p = printed(canvas->calls(), note);
        ASSERT_TRUE(p.has_value());
        // The rule's centre line is at 720 + 11774.62 = 12494.62 twips, and the note at design
        // height 12510 starts 22.63 twips lower.
        const double ruleY = T + H * 12486 / 15270;
        // The rule is drawn three pixels wide, so half of that reaches below its centre. With 15
        // twips to a pixel this is 22.5 twips, which the note clears by about 0.13; moving the
        // note up by a single design unit would make it touch on the screen.
        const double ruleHalfWidth = 3 * canvas->twipsPerPixelY() / 2;
        EXPECT_GE(p->y, ruleY + ruleHalfWidth);
        EXPECT_LT(p->y, T + H * 12615 / 15270) << "still above line 5A";
    }
}

TEST(BackPageForm, DebtSwitchChangesTheSecondManagementRowOnly)
{
    const QStringList equity = formCalls(false);
    const QStringList debt = formCalls(true);
    // The lists are compared index by index below, so unequal lengths have to stop the test here.
    ASSERT_EQ(equity.size(), debt.size());
    QStringList changedFrom;
    QStringList changedTo;
    for (qsizetype i = 0; i < equity.size(); ++i) {
        // Whole calls are compared, though just the quoted text is kept. A caption that merely
        // moved or changed font would therefore appear in both lists and fail the comparisons that
        // follow.
        if (equity[i] != debt[i]) {
            changedFrom << equity[i].section(QLatin1Char('"'), 1, 1);
            changedTo << debt[i].section(QLatin1Char('"'), 1, 1);
        }
    }
    EXPECT_EQ(changedFrom, (QStringList{QStringLiteral("% Earned on Equity"), QStringLiteral("(E/S ") + Divide +
                                                                                  QStringLiteral(" Book Value)"),
                                        QStringLiteral("B")}));
    EXPECT_EQ(changedTo, (QStringList{QStringLiteral("% Debt to Equity"),
                                      QStringLiteral("*(LT Debt ") + Divide + QStringLiteral(" Bk Val * Shrs)"),
                                      QStringLiteral("C")}));
    // The letter changes but not its height: "C" is expected at design height 1365, where the
    // first test finds "B".
    const auto letter = printed(debt, QStringLiteral("C"));
    ASSERT_TRUE(letter.has_value());
    EXPECT_NEAR(letter->y, T + H * 1365 / 15270, 1e-3);
}

// Pen widths of the lines and boxes in drawing order.
QStringList penSequence(const QStringList& calls)
{
    // Each match becomes a short token: "Box1" is a box drawn with width 1, and "Line1dot" a line
    // of width 1 in style 2. The pattern takes a single digit for the width, so a call with a
    // wider pen would be left out of the sequence.
    static const QRegularExpression pen(QStringLiteral(R"(^(Line|Box) .* width=(\d) style=(\d))"));
    QStringList widths;
    for (const QString& call : calls) {
        const QRegularExpressionMatch m = pen.match(call);
        if (m.hasMatch())
            widths << m.captured(1) + m.captured(2) + (m.captured(3) == QLatin1String("2") ? "dot" : "");
    }
    return widths;
}

TEST(BackPageForm, HatchingFirstHeavyRulesLastAndTheStateItLeaves)
{
    const QStringList calls = formCalls(false);
    const QStringList pens = penSequence(calls);
    // Guards the slices below, which take four entries from the front and nine from the back and
    // would say little about a nearly empty list.
    ASSERT_GT(pens.size(), 100);
    EXPECT_EQ(pens.mid(0, 4), QStringList(4, QStringLiteral("Box1"))) << "the hatched cells under the rules";
    // Drawing order decides what lies on top, so the heavy rules come after the thinner lines they
    // meet, and the heaviest come last.
    EXPECT_EQ(pens.mid(pens.size() - 9),
              (QStringList{"Line2", "Line2", "Line2", "Line2", "Line2", "Line3", "Line3", "Line3", "Line3"}));
    EXPECT_EQ(pens.count(QStringLiteral("Line1dot")), 1);
    // Any fill colour is accepted here. That the hatching is black is checked by the test that
    // leaves the canvas with a white fill.
    EXPECT_EQ(calls.filter(QRegularExpression(QStringLiteral("^Box .* fill=.*/5"))).size(), 4);

    draw::RecordingCanvas canvas(draw::RecordingCanvas::PrinterPage{});
    // With the origin at zero, the rectangle at the design size and a scale of 1, design units and
    // twips coincide.
    DrawTRSBackTemplate(canvas, 0, 0, 15270, 11800, 1, false);
    // Whatever is drawn next on the same canvas inherits these settings, so changing the last
    // font, pen or fill the form uses also changes what its callers start from.
    EXPECT_EQ(canvas.fontName(), QStringLiteral("Arial Narrow"));
    EXPECT_TRUE(canvas.fontItalic());
    EXPECT_EQ(canvas.drawWidth(), 3);
    EXPECT_EQ(canvas.fillStyle(), draw::FillStyle::Transparent);
    EXPECT_EQ(canvas.drawStyle(), draw::DrawStyle::Solid);
    // The form prints in the colour it finds, which is how one routine can serve both the green
    // and the black page: the caller sets the colour first.
    EXPECT_EQ(canvas.foreColor(), draw::Black) << "the form sets no colour";
}

class BackPage : public ::testing::Test {
protected:
    // The database file is created under home, so home has to be constructed before built. Members
    // are initialised in declaration order, not in the order written here.
    BackPage() : built(BuildLibrary(home.file(QStringLiteral("vd.mdb")), {TenYearCompany()}))
    {
        trs = std::make_unique<clsTRS>(built.database.get());
        LoadStoredCompany(*trs, built.companyIds.at(0), 2004, 2004, 4);
        trs->Name = QStringLiteral("Ashgrove Instruments");
        trs->ticker = QStringLiteral("AGI");
        trs->ProjSalesGrowth = rt::Variant(9.5);
        trs->ProjEPSGrowth = rt::Variant(11.0);
        trs->SelectedHighPE = 20;
        trs->SelectedLowPE = 12;
        trs->LowEPSEstimate = 2.47F;
        trs->SelectedLowPrice = 30;
        trs->setCurrentprice(45);
        // The calculation comes last so that it can take in the growth rates, P/E ratios and
        // prices set above.
        trs->CalcDataOnTRS();
    }

    // The calls of DrawBack alone.
    QStringList drawOnPrinter(bool withBlack)
    {
        // Half-inch margins on the printer page give the rectangle described by L, T, W and H,
        // which the expected positions rely on. DrawBack is given no canvas; it reaches this one
        // through the registration in trs.
        trs->BackCanvasReg.RegisterCanvasScaleAndMargins(&printer, 0.5F, 0.5F, 0.5F, 0.5F);
        // Registration may itself record calls. Clearing after it makes the first call returned
        // DrawBack's own, which the colour test reads with first().
        printer.clearCalls();
        DrawBack(*trs, withBlack);
        return printer.calls();
    }

    // The order of these members matters: trs holds a plain pointer to the database owned by
    // built, and members are destroyed in reverse, so trs goes before the database and home goes
    // last.
    TempHome home;
    BuiltLibrary built;
    std::unique_ptr<clsTRS> trs;
    draw::RecordingCanvas printer{draw::RecordingCanvas::PrinterPage{}};
};

TEST_F(BackPage, FormIsGreenOrBlackWithTheSameGeometry)
{
    const QStringList green = drawOnPrinter(false);
    QStringList black = drawOnPrinter(true);

    // The code &H8000 has 128 in its middle byte and zero elsewhere, the same green as the qRgb(0,
    // 128, 0) counted in the image test.
    EXPECT_EQ(green.first(), QStringLiteral("ForeColor &H8000"));
    EXPECT_EQ(black.first(), QStringLiteral("ForeColor &H0"));
    const auto title = printed(green, QStringLiteral("EVALUATING MANAGEMENT"));
    ASSERT_TRUE(title.has_value());
    EXPECT_EQ(title->colour, QStringLiteral("&H8000"));
    // The trailing space ends the colour code, so the search finds &H0 itself and not a longer
    // code that begins with it.
    EXPECT_EQ(green.filter(QStringLiteral("colour=&H0 ")).size(), 0) << "nothing of the form in black";
    // The black page is recoloured to green so that the two lists can be compared whole,
    // positions, fonts and order included. Two replacements are needed because the colour may
    // stand in the middle of a call or at its end, and the opening ForeColor call has no "colour="
    // and is copied over separately.
    black.replaceInStrings(QStringLiteral("colour=&H0 "), QStringLiteral("colour=&H8000 "));
    black.replaceInStrings(QRegularExpression(QStringLiteral("colour=&H0$")), QStringLiteral("colour=&H8000"));
    black.first() = green.first();
    EXPECT_EQ(black, green);
}

TEST_F(BackPage, PreviousYearNoteOnlyForReturnOnEquity)
{
    const QString note = QStringLiteral("(Prev. Year)");
    const struct {
        // The note appears when the previous year's book value is used and the second management
        // row shows return on equity. The ink of the form makes no difference, as the first two
        // rows show.
        bool previousYear, showLTDebt, withBlack, shown;
    } cases[] = {
        {true, false, false, true},
        {true, false, true, true},
        {true, true, false, false},
        {false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.previousYear << c.showLTDebt << c.withBlack);
        trs->usePreviousPeriodBkValForRoe = c.previousYear;
        trs->showLTDebt = c.showLTDebt;
        const auto p = printed(drawOnPrinter(c.withBlack), note);
        ASSERT_EQ(p.has_value(), c.shown);
        if (!p)
            continue;
        // The note is black even on the green form, so it counts as a figure and not as part of
        // the form.
        EXPECT_EQ(p->colour, QStringLiteral("&H0"));
        EXPECT_EQ(p->font, QStringLiteral("Arial Narrow/5"));
        // The note is right-aligned, so its right edge is the fixed point: 765 + 2430.63 = 3195.63
        // twips, design X 2678. Its height, 0.09724951 of the page, is design Y 1485.
        EXPECT_NEAR(p->x + widthOf(p->font, note), L + 0.2269492 * W, 1e-3);
        EXPECT_NEAR(p->y, T + 0.09724951 * H, 1e-3);
    }
}

TEST_F(BackPage, RegistersItsZonesAndLeavesTheOthers)
{
    // A recognisable value placed in two slots that the back page must not touch. Its x2 of 3
    // twips lies left of the whole drawing rectangle, so a zone written over it would show.
    const LandingZone front{1, 2, 3, 4, ZoneKind::JudgementInput};
    trs->LandingZones[3] = front;
    trs->LandingZones[10] = front;
    // The returned calls are not needed here. Drawing is run for its side effect of filling
    // trs->LandingZones.
    drawOnPrinter(false);

    // Zones hold whole twips, rounded to the nearest and not cut off. Zone 6 starts at 765 +
    // 5084.53 = 5849.53, which becomes 5850, and at 720 + 466.80 = 1186.80, which becomes 1187.
    auto whole = [](double v) { return static_cast<std::int16_t>(std::nearbyint(v)); };
    const struct {
        int zone;
        // Corners as fractions of the drawing width and height, measured from its top left.
        double x1, y1, x2, y2;
        std::int16_t kind;
    } cases[] = {
        {6, 0.4747458, 0.0324165, 0.7317796, 0.1085789, 1},
        {7, 0.07059322, 0.2106745, 0.1720339, 0.3069417, 1},
        {14, 0.275339, 0.2106745, 0.3762712, 0.3069417, 1},
        {15, 0.4747458, 0.2106745, 0.6549153, 0.3069417, 1},
        {16, 0.751017, 0.2106745, 0.9425424, 0.3069417, 1},
        {17, 0.7317796, 0.0578258, 0.8230509, 0.08316962, 99},
        {18, 0.4747458, 0.32619515, 0.6549153, 0.3454486, 99},
        {19, 0.08, 0.5599214, 0.9400848, 0.733, 99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        const LandingZone& z = trs->LandingZones[static_cast<std::size_t>(c.zone)];
        // Zone 17 begins at the same fraction, 0.7317796, at which zone 6 ends. The two added
        // pixels keep it clear of that edge.
        const double pixels = c.zone == 17 ? 2 * TwipsPerPixelX : 0; // two screen pixels, on the printer too
        EXPECT_EQ(z.x1, whole(L + c.x1 * W + pixels));
        EXPECT_EQ(z.y1, whole(T + c.y1 * H));
        EXPECT_EQ(z.x2, whole(L + c.x2 * W));
        EXPECT_EQ(z.y2, whole(T + c.y2 * H));
        EXPECT_EQ(z.kind, c.kind);
    }
    EXPECT_EQ(trs->LandingZones[3].x2, front.x2);
    EXPECT_EQ(trs->LandingZones[10].x2, front.x2);

    // The shared edge of the management zone and its trend zone belongs to the first.
    const LandingZone& management = trs->LandingZones[6];
    const LandingZone& trend = trs->LandingZones[17];
    // The bottom of the trend zone lies within the height of both zones, so x alone decides the
    // outcome. The right edge counts as inside a zone, which gives the shared edge to the
    // management zone.
    EXPECT_TRUE(management.contains(management.x2, trend.y2));
    EXPECT_FALSE(trend.contains(management.x2, trend.y2));
}

// Counts pixels of exactly this colour. Blended pixels at the edges of smoothed text or lines are
// not included, so the result is a lower bound on the ink drawn.
int countOf(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour ? 1 : 0;
    return n;
}

TEST_F(BackPage, RendersToAnImageAndToOnePdfPage)
{
    trs->BackCanvasReg.setCanvas(nullptr);
    for (const double zoom : {0.5, 1.0}) {
        SCOPED_TRACE(zoom);
        draw::ImageCanvas image(static_cast<int>(816 * zoom), static_cast<int>(1056 * zoom));
        trs->BackCanvasReg.RegisterCanvasScaleAndMargins(&image, -0.45F, 0, -0.25F, 0.05F);
        DrawBackPage(*trs);
        // The limits grow with the zoom and not with its square: at 0.5 the page has a quarter of
        // the pixels, but half the count is required, 10000 green and 150 black.
        EXPECT_GT(countOf(image.image(), qRgb(0, 128, 0)), static_cast<int>(20000 * zoom)) << "the green form";
        EXPECT_GT(countOf(image.image(), qRgb(0, 0, 0)), static_cast<int>(300 * zoom)) << "the figures in black";
        if (zoom == 1.0) {
            EXPECT_TRUE(image.image().save(QStringLiteral(VELDRIN_BINARY_DIR "/backpage.png")));
        }
    }

    const QString pdf = home.file(QStringLiteral("back.pdf"));
    {
        draw::PdfCanvas canvas(pdf);
        trs->BackCanvasReg.RegisterCanvasScaleAndMargins(&canvas, -0.15F, 0.25F, -0.15F, 0.25F);
        DrawBackPage(*trs, true);
        // The document is ended, and the canvas destroyed at the closing brace, before the file's
        // size is read, so output still held back by the canvas is not missed.
        canvas.endDoc();
        EXPECT_EQ(canvas.pageCount(), 1);
    }
    EXPECT_GT(QFileInfo(pdf).size(), 10000);
}

// The hatched cells of section 3 take the canvas's fill colour, which the front page's
// marks leave white on the canvas the views and the printer share: the back page hatches
// them in black, as on a fresh canvas, at every size and on every canvas.
TEST_F(BackPage, HatchedCellsShowWhateverFillTheCanvasWasLeftWith)
{
    for (const bool black : {false, true}) {
        trs->BackCanvasReg.RegisterCanvasScaleAndMargins(&printer, 0.5F, 0.5F, 0.5F, 0.5F);
        // White is set after registration, so nothing done there can undo it, and before
        // clearCalls, so that just the drawing is recorded.
        printer.setFillColor(draw::White);
        printer.clearCalls();
        DrawBackPage(*trs, black);
        // The fill must be black as well as hatched; a box hatched in the leftover white would not
        // match.
        EXPECT_EQ(printer.calls().filter(QRegularExpression(QStringLiteral("^Box .* fill=&H0/5$"))).size(), 4) << black;
    }

    trs->BackCanvasReg.setCanvas(nullptr);
    for (const double zoom : {0.8, 1.0}) {
        SCOPED_TRACE(zoom);
        draw::ImageCanvas image(static_cast<int>(816 * zoom), static_cast<int>(1056 * zoom));
        trs->BackCanvasReg.RegisterCanvasScaleAndMargins(&image, -0.45F, 0, -0.25F, 0.05F);
        image.setFillColor(draw::White);
        DrawBackPage(*trs);
        // The middle of the first hatched cell (design X 2030 to 3249, Y 4687 to 5275).
        const clsRectangle r = trs->BackCanvasReg.getCanvasRect();
        // Maps design coordinates to twips in the registered rectangle. Dividing by the canvas's
        // twips per pixel then gives image pixels.
        const BackPageGrid grid{static_cast<double>(r.x1), static_cast<double>(r.y1),
                                static_cast<double>(trs->BackCanvasReg.drawingWidth()),
                                static_cast<double>(trs->BackCanvasReg.drawingHeight())};
        // The sample stays well inside the cell on all four sides, so the black pixels counted are
        // not those of its border.
        const QRect cell(QPoint(static_cast<int>(grid.x(2300) / image.twipsPerPixelX()),
                                static_cast<int>(grid.y(4800) / image.twipsPerPixelY())),
                         QPoint(static_cast<int>(grid.x(3000) / image.twipsPerPixelX()),
                                static_cast<int>(grid.y(5150) / image.twipsPerPixelY())));
        // One pixel in twenty must be pure black. A sample of 50 by 25 pixels, for instance, needs
        // more than 62.
        EXPECT_GT(countOf(image.image().copy(cell), qRgb(0, 0, 0)), cell.width() * cell.height() / 20)
            << "the hatching";
    }
}

// Rows of the image that hold ink of a kind within columns [left, right) and rows
// [top, bottom): the first and the last, or none.
struct InkRows {
    int first = -1;
    int last = -1;
};

// The window is clipped to the image, so limits outside it are harmless, and an empty window gives
// -1 for both rows. Gaps are not reported: ink on rows 12, 13 and 20 gives first 12 and last 20.
template <typename IsInk>
InkRows inkRows(const QImage& image, int left, int right, int top, int bottom, IsInk isInk)
{
    InkRows rows;
    for (int y = std::max(0, top); y < std::min(bottom, image.height()); ++y)
        for (int x = std::max(0, left); x < std::min(right, image.width()); ++x)
            if (isInk(QColor(image.pixel(x, y)))) {
                if (rows.first < 0)
                    rows.first = y;
                rows.last = y;
                // One inked pixel settles the row, so the rest of it is skipped.
                break;
            }
    return rows;
}

// Accepts black and the darker greys of smoothed text. The form's green has 128 in its green
// channel and so is not taken for a figure.
bool figureInk(const QColor& c)
{
    return c.red() < 110 && c.green() < 110 && c.blue() < 110;
}

// Accepts the form's green and its stronger blends with white. A half blend, about (128, 192,
// 128), still passes with a lead of 64, while a fainter (192, 224, 192) leads by just 32 and is
// ignored.
bool formInk(const QColor& c)
{
    return c.green() > c.red() + 60 && c.green() > c.blue() + 60 && c.red() < 200;
}

// The P/E lines under section 3, at the figures' own size, keep above section 4's title
// and the PEG line above its heavy rule, at every size the page is shown in.
TEST_F(BackPage, PriceEarningsLinesStandClearOfSectionFourHeading)
{
    for (const double zoom : {0.5, 0.75, 1.0, 1.25, 1.5, 2.0}) {
        SCOPED_TRACE(zoom);
        draw::ImageCanvas image(static_cast<int>(816 * zoom), static_cast<int>(1056 * zoom));
        // The image of the previous pass no longer exists, so its registration is cleared before
        // the new one is made.
        trs->BackCanvasReg.setCanvas(nullptr);
        trs->BackCanvasReg.RegisterCanvasScaleAndMargins(&image, -0.45F, 0, -0.25F, 0.05F);
        DrawBackPage(*trs);
        const clsRectangle r = trs->BackCanvasReg.getCanvasRect();
        // Turns a design coordinate into an image pixel: first to twips across the registered
        // rectangle, then divided by 15, the twips in a pixel at 96 dpi. The rectangle carries the
        // zoom, so the same design numbers serve every size.
        const auto px = [&](double X) { return static_cast<int>((r.x1 + (r.x2 - r.x1) * X / 11800) / 15); };
        const auto py = [&](double Y) { return static_cast<int>((r.y1 + (r.y2 - r.y1) * Y / 15270) / 15); };
        const QImage& page = image.image();
        // Left: the projected P/E line over the title (which ends before X 5000 at any
        // size); the form's ink looked for below the line's first row, under section 3's frame.
        const InkRows projected = inkRows(page, px(1200), px(5000), py(5569), py(5900), figureInk);
        // Without this check a missing line would give last = -1, and the comparison at the end
        // would pass with nothing drawn.
        ASSERT_GE(projected.first, 0);
        const InkRows title = inkRows(page, px(1200), px(5000), projected.first, py(5960), formInk);
        ASSERT_GE(title.first, 0);
        EXPECT_LT(projected.last, title.first) << "the projected P/E line over the title";
        // Right: the PEG line (the lowest figures there) over the heavy rule.
        const InkRows figures = inkRows(page, px(10300), px(11138), py(5569), py(6100), figureInk);
        ASSERT_GE(figures.first, 0);
        // The search starts at the first row of the figures and not below the last. A rule running
        // through the figures is then found at or above figures.last and fails the comparison,
        // while form lines higher up are left out.
        const InkRows rule = inkRows(page, px(10300), px(11000), figures.first, py(6100), formInk);
        ASSERT_GE(rule.first, 0);
        EXPECT_LT(figures.last, rule.first) << "the PEG line on the rule";
    }
}

TEST(SheetCanvasSize, RememberedOrLetterPage)
{
    // The unremembered sizes are in twips: 12240 by 15840 is 8.5 by 11 inches, and 14256 by 11016
    // is the same sheet on its side at nine tenths. Proportions are not tested, since 9000 by
    // 30000 is accepted, so 40000 by 51765 is not refused for its shape. Kind 8 takes the width
    // passed in, 17000, with a letter page's height of 22000.
    const struct {
        int kind;
        const char* width; // nullptr: not remembered
        const char* height;
        double expectedWidth, expectedHeight;
    } cases[] = {
        {SheetView::TRSFront, nullptr, nullptr, 12240, 15840},
        {SheetView::HWKBack, nullptr, nullptr, 12240, 15840},
        {SheetView::ROVAA, nullptr, nullptr, 14256, 11016},
        {SheetView::ROVAB, nullptr, nullptr, 14256, 11016},
        {SheetView::TRSFront, "20000", "25882", 20000, 25882},
        {SheetView::ROVAAGraph, "9000", "30000", 9000, 30000},
        // A size that cannot be a page falls back to the letter page.
        {SheetView::TRSBack, "20000", nullptr, 12240, 15840},
        {SheetView::TRSBack, "20000", "tall", 12240, 15840},
        {SheetView::TRSBack, "40000", "51765", 12240, 15840},
        {8, nullptr, nullptr, 17000, 17000 * 11 / 8.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << (c.width ? c.width : "-"));
        // A new home for each case keeps a size stored by one row from being read by the next,
        // which matters because the same view appears both with and without a remembered size.
        TempHome home;
        const QString name = SheetViewName(c.kind);
        // Width and height are stored under separate keys, so a row can leave one of them out.
        // With the height missing, the remembered width is not used either.
        if (c.width)
            PutIniSetting(QStringLiteral("DefaultOpen"), name + QStringLiteral("width"), QString::fromLatin1(c.width));
        if (c.height)
            PutIniSetting(QStringLiteral("DefaultOpen"), name + QStringLiteral("HEIGHT"),
                          QString::fromLatin1(c.height));
        // The second argument shows up in the result for kind 8 alone; the other rows expect sizes
        // that do not depend on it.
        const QSizeF size = SizeSheetCanvas(c.kind, 17000);
        EXPECT_DOUBLE_EQ(size.width(), c.expectedWidth);
        EXPECT_DOUBLE_EQ(size.height(), c.expectedHeight);
    }
}

} // namespace
