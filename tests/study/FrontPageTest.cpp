// The front page of the fixture company drawn on recording, image and PDF canvases.

#include "study/FrontPage.h"
#include "study/JudgementAudit.h"
#include "study/LogChart.h"

#include "StudyTestSupport.h"

#include "LibraryBuilder.h"
#include "QtPrinters.h"
#include "TempHome.h"

#include "ui/clsGrid.h"

#include "frame/Settings.h"
#include "platform/draw/ImageCanvas.h"
#include "platform/draw/PdfCanvas.h"
#include "platform/draw/RecordingCanvas.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <memory>
#include <optional>

namespace {

// Letter paper at 600 dpi with half-inch margins: 1530 twips an inch across and 1440
// down, so the drawing rectangle starts at (765, 720) and is 10710 by 14400.
constexpr double L = 765;
// The sizes are the sheet less its margins: 7 inches x 1530 twips make the width of 10710, and 10
// inches x 1440 the height of 14400.
constexpr double T = 720;
constexpr double W = 10710;
constexpr double H = 14400;

// The form is laid out in fractions of the drawing rectangle. This and py turn a fraction into
// twips, so expected positions can be written with the form's own numbers.
double px(double fraction)
{
    return L + fraction * W;
}

double py(double fraction)
{
    return T + fraction * H;
}

// One recorded Print. The x is the left end of the text whatever its alignment, so right-aligned
// and centred texts need their width added before they are compared.
struct PrintCall {
    double x = 0;
    double y = 0;
    QString font; // name/size[/B][/I]
    QString colour;
};

// The first Print of exactly that text.
std::optional<PrintCall> printOf(const draw::RecordingCanvas& canvas, const QString& text)
{
    // The pattern follows the recorder's line format, including numbers with an exponent. If that
    // format changes, nothing matches and callers see no text found.
    static const QRegularExpression call(QString::fromLatin1(
        R"re(^Print "(.*)" at \(([-\d.e]+), ([-\d.e]+)\) font=(.+) colour=(&H[0-9A-F]+))re"));
    for (const QString& line : canvas.calls(QStringLiteral("Print "))) {
        const QRegularExpressionMatch m = call.match(line);
        // The whole text must match: "($M)" does not find " ($M)". When a canvas has been drawn on
        // several times without clearing, the earliest drawing answers.
        if (m.hasMatch() && m.captured(1) == text)
            return PrintCall{m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4),
                             m.captured(5)};
    }
    return std::nullopt;
}

// Takes the font as the recorder writes it, for instance "Courier New/8/B": the name and size by
// position, the styles by their letter. The canvas keeps this font afterwards, so a test that
// measures something else next must set its own.
double textWidthIn(draw::Canvas& canvas, const QString& font, const QString& text)
{
    const QStringList parts = font.split(QLatin1Char('/'));
    canvas.setFontName(parts[0]);
    canvas.setFontSize(parts[1].toFloat());
    canvas.setFontBold(parts.contains(QStringLiteral("B")));
    canvas.setFontItalic(parts.contains(QStringLiteral("I")));
    return canvas.textWidth(text);
}

// Mirrors the rounding of stored coordinates: with the default rounding mode nearbyint sends
// halves to the even number, so 2.5 becomes 2. The page ends at 15120 twips, well inside the 32767
// that 16 bits can hold.
std::int16_t whole(double value)
{
    return static_cast<std::int16_t>(std::nearbyint(value));
}

// Fixture with a loaded study and a recording printer page. Drawing also writes to the study,
// filling in its geometry, grid, landing zones and completion mark, so tests often draw first and
// then read trs.
class FrontPage : public ::testing::Test {
protected:
    FrontPage() : built(BuildLibrary(home.file(QStringLiteral("vd.mdb")), {TenYearCompany()}))
    {
        // The study holds a plain pointer to built's database. Since trs is declared after built,
        // it is destroyed first.
        trs = std::make_unique<clsTRS>(built.database.get());
        LoadStoredCompany(*trs, built.companyIds.at(0), 2004, 2004, 4);
        trs->Name = QStringLiteral("Ashgrove Instruments");
        trs->ticker = QStringLiteral("AGI");
        trs->PreparedBy = QStringLiteral("Jo Whitcombe-Hale");
        trs->Source = QStringLiteral("Value Line");
        trs->exchange = QStringLiteral("NYSE");
        trs->Industry = QStringLiteral("Instruments");
        trs->Reference = QStringLiteral("VL 2005");
        trs->CurrentPriceDate = day(2004, 1, 5);
        trs->WeekHigh52 = 50;
        trs->WeekLow52 = 38;
        trs->TotalDebt = 30;
        trs->PreferredStock = 2;
        trs->CommonIssued = 10;
        trs->Perc_inside_owner = 12.25;
        trs->InstOwner = 456; // thousands
        trs->full_Dil_shares = 11.25;
        trs->ProjSalesGrowth = rt::Variant(9.5);
        trs->ProjEPSGrowth = rt::Variant(11.0);
        trs->SelectedLowPrice = 30;
        // Price and evaluation come last, after the growth estimates and the low price, because
        // completing the study depends on them.
        trs->setCurrentprice(45);
        trs->CalcDataOnTRS();
    }

    // As the company window prints: the same margins all round.
    void drawOn(draw::Canvas& canvas, float margin = 0.5F, bool withBlack = false)
    {
        // The order matters: the margins give the page geometry and place the grid, the graph
        // scale is then chosen, and drawing uses both.
        RegisterFrontCanvasScaleAndMargins(*trs, &canvas, margin, margin, margin, margin);
        SetBestGraphScale(*trs);
        DrawFront(*trs, withBlack);
    }

    // As the company window shows it.
    void drawOnScreen(draw::Canvas& canvas)
    {
        // A negative margin is allowed, so the rectangle may begin outside the canvas.
        RegisterFrontCanvasScaleAndMargins(*trs, &canvas, -0.25F, 0, 0, 0.056F);
        SetBestGraphScale(*trs);
        DrawFront(*trs);
    }

    TempHome home;
    BuiltLibrary built;
    std::unique_ptr<clsTRS> trs;
    draw::RecordingCanvas printer{draw::RecordingCanvas::PrinterPage{}};
};

TEST_F(FrontPage, GeometryFollowsTheMargins)
{
    RegisterFrontCanvasScaleAndMargins(*trs, &printer, 0.5F, 0.5F, 0.5F, 0.5F);
    const PageGeometry& page = trs->FrontGeometry;
    EXPECT_FLOAT_EQ(page.L, L);
    EXPECT_FLOAT_EQ(page.T, T);
    EXPECT_FLOAT_EQ(page.W, W);
    EXPECT_FLOAT_EQ(page.H, H);
    EXPECT_FLOAT_EQ(trs->FrontFontScale, 10710.0F / 11000);
    // The grid's y1 is its lower edge and y2 its upper one, as y grows down the page. Zones and
    // boxes tested further down rely on that.
    EXPECT_EQ(trs->grid->x1, whole(px(0.069767)));
    EXPECT_EQ(trs->grid->y1, whole(py(0.945032)));
    EXPECT_EQ(trs->grid->x2, whole(px(0.941176)));
    EXPECT_EQ(trs->grid->y2, whole(py(0.200846)));
    EXPECT_EQ(trs->grid->ExtendMajorGridLinesX, whole(-0.0300958 * W));

    // The quick graph moves the upper edge from a fraction of 0.200846 to 0.0200846, a tenth of
    // it, into the space the heading takes on the full form.
    QuickDrawFront(*trs);
    EXPECT_EQ(trs->grid->y2, whole(py(0.0200846))) << "the quick graph fills the window";
}

TEST_F(FrontPage, FormCaptionsInTheFormColourAtTheirFractions)
{
    drawOn(printer);
    // fs = 10710 / 11000, so 9 points become Int(8.76) = 8.
    const struct {
        const char* text;
        double fx, fy;
        const char* font;
        const char* colour;
    } cases[] = {
        {"Company", 0.500684, 0.0074, "Times New Roman/8", "&H8000"},
        {"Reference", 0.785, 0.084567, "Times New Roman/8", "&H8000"},
        {"VISUAL ANALYSIS of Sales, Earnings and Price", 0.067031, 0.180761, "Arial/8/B", "&H8000"},
        {"RECENT QUARTERLY FIGURES", 0.158687, 0.213531, "Arial Narrow/8", "&H8000"},
        {"(4) Estimated Future Earnings Per Share Growth", 0.432476, 0.985201, "Arial/6", "&H8000"},
        {"Tressel", 0.209302, -0.004228, "Times New Roman/30/B/I", "&H8000"},
        {" ($M)", 0.255, 0.257, "Courier New/8", "&H0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<PrintCall> call = printOf(printer, QString::fromUtf8(c.text));
        ASSERT_TRUE(call);
        // The positions are read back from recorded text, so they are compared within a tolerance.
        EXPECT_NEAR(call->x, px(c.fx), 1e-6);
        EXPECT_NEAR(call->y, py(c.fy), 1e-6);
        EXPECT_EQ(call->font, QString::fromLatin1(c.font));
        EXPECT_EQ(call->colour, QString::fromLatin1(c.colour));
    }

    // A unit follows its caption on the same line, in black.
    const std::optional<PrintCall> debt = printOf(printer, QStringLiteral("Debt"));
    const std::optional<PrintCall> unit = printOf(printer, QStringLiteral("($M)"));
    ASSERT_TRUE(debt && unit);
    EXPECT_EQ(unit->y, py(0.102537)) << "the first ($M) is the preferred stock's";
    EXPECT_NEAR(debt->x, px(0.50342), 1e-6);

    // Ten significant digits match the way the recorder writes its numbers; another precision
    // would leave the filter without a match.
    const QString heading = QStringLiteral("Box (%1, %2)-(%3, %4) colour=&H8000")
                                .arg(px(0.0300958), 0, 'g', 10)
                                .arg(py(0), 0, 'g', 10)
                                .arg(px(0.9658), 0, 'g', 10)
                                .arg(py(0.171247), 0, 'g', 10);
    EXPECT_TRUE(printer.calls().filter(heading).size() == 1) << heading.toStdString();
}

TEST_F(FrontPage, FiguresOfTheFixtureStudy)
{
    drawOn(printer);
    const struct {
        const char* text;
        double fx, fy;
        PlacedText::Placement placement;
    } cases[] = {
        {"Ashgrove Instruments", 0.569, 0.004228, PlacedText::Left},
        {"01/05/04", 0.879617, 0.004228, PlacedText::Left},
        {"Jo Whitcombe", 0.585, 0.030655, PlacedText::Left}, // first 12 characters
        {"Value Lin", 0.88, 0.030655, PlacedText::Left},
        {"30.0", 0.665043, 0.145877, PlacedText::Right},
        {"12.3", 0.856561, 0.124736, PlacedText::Right},
        {"4.6", 0.920657, 0.124736, PlacedText::Right},  // 456 / 10 / 10
        {"13.2", 0.807314, 0.14482, PlacedText::Right},  // 100 * 30 / (30 + 2 + 10 * 19.5)
        {"12.5", 0.948217, 0.145877, PlacedText::Right}, // 11.25 / 10 - 1
        {"61.3", 0.305262, 0.274841, PlacedText::Right},
        {"0.59", 0.413333, 0.30444, PlacedText::Right},
        {"9.7%", 0.305262, 0.334038, PlacedText::Right},
        {"10.2%", 0.413333, 0.334038, PlacedText::Right},
        {" FY 2004 Q4 (Ended 12/31/2004)", 0.256498, 0.200846, PlacedText::Centre},
        {"AGI", 0.94, 0.176, PlacedText::Right},
        {"9.5", 0.365453, 0.98235, PlacedText::Right},
        {"11.0", 0.802033, 0.98235, PlacedText::Right},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        const std::optional<PrintCall> call = printOf(printer, text);
        ASSERT_TRUE(call);
        EXPECT_EQ(call->colour, QStringLiteral("&H0"));
        const double width = textWidthIn(printer, call->font, text);
        // Undoes the alignment: the anchor is the recorded left end for left-aligned text, plus
        // the width for right-aligned text, or plus half of it for centred text.
        const double anchor = c.placement == PlacedText::Left    ? call->x
                              : c.placement == PlacedText::Right ? call->x + width
                                                                 : call->x + width / 2;
        EXPECT_NEAR(anchor, px(c.fx), 1e-6);
        EXPECT_NEAR(call->y, py(c.fy), 1e-6);
    }
    EXPECT_EQ(printOf(printer, QStringLiteral("Ashgrove Instruments"))->font,
              QStringLiteral("Courier New/8/B"));
    EXPECT_EQ(printOf(printer, QStringLiteral("9.5"))->font, QStringLiteral("Arial/7/B"));
}

// Identity texts that hold a TAB, CR or LF (as a library from outside may): each line is
// shown on one line and cut to its room after that; the study keeps the stored texts.
TEST_F(FrontPage, IdentityLinesOfStoredTextsWithControlCharactersAreOneLine)
{
    struct Case {
        QString clsTRS::*field;
        QString stored;
        double fx, fy;
        QString shown;
    };
    // The control characters go before the text is cut, not after. "JoWhitcombe-" has its full 12
    // characters; cutting first would have spent one of them on the TAB.
    const Case cases[] = {
        {&clsTRS::Name, QStringLiteral("Ashgrove\r\nInstruments"), 0.569, 0.004228,
         QStringLiteral("AshgroveInstruments")},
        {&clsTRS::PreparedBy, QStringLiteral("Jo\tWhitcombe-Hale"), 0.585, 0.030655,
         QStringLiteral("JoWhitcombe-")},
        {&clsTRS::Source, QStringLiteral("\nValue Line"), 0.88, 0.030655, QStringLiteral("Value Lin")},
        {&clsTRS::exchange, QStringLiteral("NY\rSE"), 0.6, 0.05814, QStringLiteral("NYSE")},
        {&clsTRS::Industry, QStringLiteral("Instru\nments"), 0.857, 0.05814, QStringLiteral("Instruments")},
        {&clsTRS::Reference, QStringLiteral("VL\t2005"), 0.857, 0.0791, QStringLiteral("VL2005")},
    };
    for (const Case& c : cases)
        (*trs).*c.field = c.stored;
    const std::vector<PlacedText> texts = FrontDataTexts(*trs);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        // The exact comparison of fractions works because both sides hold the same literals; no
        // arithmetic lies between them.
        const auto at = std::find_if(texts.begin(), texts.end(),
                                     [&](const PlacedText& t) { return t.fx == c.fx && t.fy == c.fy; });
        ASSERT_NE(at, texts.end());
        EXPECT_EQ(at->text, c.shown);
        EXPECT_EQ((*trs).*c.field, c.stored);
    }
}

TEST_F(FrontPage, DerivedFiguresOnTheirEdges)
{
    // The quarters run 2003 Q1 to 2004 Q4: the year-ago quarter is 2003 Q4.
    clsQuarter& yearAgo = trs->quarters.item(trs->FirstQuarterPos + 3);
    // The texts are built anew on every call, so each check sees the latest change to the study.
    const auto textAt = [this](double fx, double fy) {
        for (const PlacedText& t : FrontDataTexts(*trs)) {
            if (t.fx == fx && t.fy == fy)
                return t.text;
        }
        return QStringLiteral("(none)");
    };
    constexpr double ChangeY = 0.334038;

    // The change from a year ago has no meaning on a base of zero. The two columns show this
    // differently, NMF for field 1 and 0.0 for field 0, and a negative base also gives NMF for
    // field 1.
    yearAgo.SetData(1, rt::Variant(0.0));
    yearAgo.SetData(0, rt::Variant(0.0));
    EXPECT_EQ(textAt(0.413333, ChangeY), QStringLiteral("NMF"));
    EXPECT_EQ(textAt(0.305262, ChangeY), QStringLiteral("0.0"));
    yearAgo.SetData(1, rt::Variant(-0.2));
    EXPECT_EQ(textAt(0.413333, ChangeY), QStringLiteral("NMF"));

    // No shares issued would put a zero under the institutional share and the dilution. With the
    // debt at 0 too, debt to capital is 0 / 2, as the preferred stock remains.
    trs->CommonIssued = 0;
    trs->TotalDebt = 0;
    EXPECT_EQ(textAt(0.920657, 0.124736), QStringLiteral("0.0")) << "% institution";
    EXPECT_EQ(textAt(0.948217, 0.145877), QStringLiteral("None")) << "dilution";
    EXPECT_EQ(textAt(0.807314, 0.14482), QStringLiteral("0.0")) << "debt to capital";

    trs->Name = QStringLiteral("A company name of exactly forty letters.");
    EXPECT_EQ(textAt(0.569, 0.004228), trs->Name);
}

TEST_F(FrontPage, StudyIsDoneWithBothEstimatesAndALowPrice)
{
    const struct {
        rt::Variant sales, eps;
        float lowPrice;
        bool done;
    } cases[] = {
        {rt::Variant(9.5), rt::Variant(11.0), 30, true},
        {rt::Variant::null(), rt::Variant(11.0), 30, false},
        {rt::Variant(9.5), rt::Variant::null(), 30, false},
        {rt::Variant(0.0), rt::Variant(0.0), 30, true},
        {rt::Variant(9.5), rt::Variant(11.0), 0, false},
    };
    for (const auto& c : cases) {
        trs->ProjSalesGrowth = c.sales;
        trs->ProjEPSGrowth = c.eps;
        trs->SelectedLowPrice = c.lowPrice;
        // Starts from the opposite answer, so the mark checked after drawing must have been set by
        // the drawing. Growth of 0.0 is a judged figure and completes the study, unlike Null.
        trs->StockStudyDone = !c.done;
        drawOn(printer);
        EXPECT_EQ(trs->StockStudyDone, c.done);
        EXPECT_EQ(IsStockStudyDone(*trs), c.done);
    }
}

TEST_F(FrontPage, NoProjectionFromALastFiscalYearWithoutFigures)
{
    // The last fiscal year set past the data: 2005 holds nothing to project from.
    trs->setLastFiscalYearofData(2005);
    trs->CalcDataOnTRS();
    ASSERT_TRUE(trs->projectionBaseMissing(AnnualIndex::EPS));
    EXPECT_FALSE(trs->StockStudyDone) << "as the evaluation leaves it";
    drawOn(printer);
    // Checked after drawing as well as after the evaluation, because the drawing also sets the
    // estimate and the completion mark.
    EXPECT_EQ(trs->HighEPSEstimate, 0.0f) << "not an EPS of 1 grown for five years";
    EXPECT_TRUE(printOf(printer, QStringLiteral("NMF")).has_value());
    EXPECT_FALSE(trs->StockStudyDone);
    const JudgementAuditState audit = AuditState(*trs);
    EXPECT_FALSE(audit.resultsShown);
    for (const QString& text : {audit.priceZone, audit.upDownRatio, audit.totalReturn})
        EXPECT_EQ(text, QStringLiteral("NMF"));

    trs->setLastFiscalYearofData(2004);
    trs->CalcDataOnTRS();
    drawOn(printer);
    EXPECT_GT(trs->HighEPSEstimate, 0.0f);
    EXPECT_TRUE(trs->StockStudyDone);
}

TEST_F(FrontPage, FooterOnThePrinterOnly)
{
    // Holds the time still, so the text built here and the one drawn carry the same minute.
    const FixedClock clock(QDateTime(QDate(2005, 4, 1), QTime(14, 5)));
    drawOn(printer);
    const QString footer =
        QStringLiteral("Printed: 04/01/05 02:05 PM Prepared by: Jo Whitcombe-Hale  Using The Veldrin");
    EXPECT_EQ(FrontFooterText(*trs, rt::Now()), footer);
    const std::optional<PrintCall> call = printOf(printer, footer);
    ASSERT_TRUE(call);
    // The footer is centred on the drawing rectangle, at 765 + 10710 / 2 = 6120, and starts at its
    // lower edge, 720 + 14400 = 15120. Unlike the heading, it prints the preparer's name uncut.
    EXPECT_NEAR(call->x + textWidthIn(printer, call->font, footer) / 2, L + W / 2, 1e-6);
    EXPECT_NEAR(call->y, T + H, 1e-6);

    // 816 by 1056 pixels is letter paper at 96 dots per inch.
    draw::RecordingCanvas screen(QSize(816, 1056));
    drawOnScreen(screen);
    EXPECT_TRUE(screen.calls().filter(QStringLiteral("Printed: ")).isEmpty());
}

TEST_F(FrontPage, BlackPrintingLeavesSeriesAndFiguresAlone)
{
    const std::int32_t salesColour = SalesColor;
    // The filter for leftover green looks for "colour=&H8000". A series drawn in &H808000 does not
    // contain that text, so a match can come from the form alone.
    SalesColor = 0x808000; // apart from the form's green
    drawOn(printer, 0.5F, true);
    // The colour is a global, so it is put back before the assertions: a failing ASSERT returns at
    // once and would carry the changed colour into later tests.
    SalesColor = salesColour;
    const std::optional<PrintCall> caption = printOf(printer, QStringLiteral("Company"));
    const std::optional<PrintCall> ticker = printOf(printer, QStringLiteral("AGI"));
    ASSERT_TRUE(caption && ticker);
    EXPECT_EQ(caption->colour, QStringLiteral("&H0"));
    EXPECT_TRUE(printer.calls().filter(QStringLiteral("colour=&H8000")).isEmpty()) << "no green left";
    // Colours are written with blue in the highest byte, so &HFF0000 is pure blue.
    EXPECT_FALSE(printer.calls(QStringLiteral("Line")).filter(QStringLiteral("colour=&HFF0000")).isEmpty())
        << "the EPS line keeps its blue";
    EXPECT_EQ(ticker->colour, QStringLiteral("&H0"));
}

TEST_F(FrontPage, ZonesAtTheirFractions)
{
    drawOn(printer);
    const auto& z = trs->LandingZones;
    const struct {
        int zone;
        double x1, y1, x2, y2;
        std::int16_t kind;
    } fixed[] = {
        {1, 0.493, 0.006, 0.96, 0.167, ZoneKind::InformationOnly},
        {2, 0.069767, 0.200846, 0.4435, 0.3955, ZoneKind::InformationOnly},
    };
    for (const auto& f : fixed) {
        SCOPED_TRACE(f.zone);
        const LandingZone& r = z[static_cast<std::size_t>(f.zone)];
        EXPECT_EQ(r.x1, whole(px(f.x1)));
        EXPECT_EQ(r.y1, whole(py(f.y1)));
        EXPECT_EQ(r.x2, whole(px(f.x2)));
        EXPECT_EQ(r.y2, whole(py(f.y2)));
        EXPECT_EQ(r.kind, f.kind);
    }

    const clsGrid& grid = *trs->grid;
    // The graph's zone reaches half a year past the first and last year lines, so a click beside
    // an outer year still lands in it. Below, it extends 1.35 lines of the outlier text under the
    // grid.
    const double halfYear = std::nearbyint((grid.XCoord(1) - grid.XCoord(0)) / 2.0);
    EXPECT_EQ(z[3].x1, whole(grid.x1 - halfYear));
    EXPECT_EQ(z[3].x2, whole(grid.x2 + halfYear));
    EXPECT_EQ(z[3].y1, grid.y2);
    EXPECT_EQ(z[3].y2, whole(grid.y1 + 1.35 * trs->FrontOutlierTextHeight));
    EXPECT_GT(trs->FrontOutlierTextHeight, 0);
    EXPECT_EQ(z[3].kind, ZoneKind::AnalysisArea);

    // The growth estimates: as wide as "###,##0.0" in Arial Narrow, Int(10 fs) = 9 points.
    printer.setFontName(QStringLiteral("Arial Narrow"));
    printer.setFontSize(9);
    printer.setFontBold(false);
    const double g = printer.textWidth(QStringLiteral("###,##0.0"));
    const double h = printer.textHeight(QStringLiteral("M"));
    for (const auto& [zone, right] : {std::pair{4, 0.36765}, std::pair{5, 0.80423}}) {
        SCOPED_TRACE(zone);
        const LandingZone& r = z[static_cast<std::size_t>(zone)];
        EXPECT_EQ(r.x2, whole(px(right)));
        // The width is taken off before rounding, so x1 may differ by one from the rounded right
        // edge less the rounded width.
        EXPECT_EQ(r.x1, whole(px(right) - g));
        EXPECT_EQ(r.y1, whole(py(0.9815)));
        EXPECT_EQ(r.y2, whole(py(0.9815) + h));
        EXPECT_EQ(r.kind, ZoneKind::JudgementInput);
    }
}

TEST_F(FrontPage, FindZoneTakesRightAndBottomEdgesAndLowerNumbersFirst)
{
    // The fixture has not drawn anything at this point, so apart from these three the zones are
    // still unset. Zones 2 and 3 overlap on purpose to check which one wins.
    trs->LandingZones[2] = {100, 200, 300, 400, ZoneKind::InformationOnly};
    trs->LandingZones[3] = {50, 150, 1000, 1000, ZoneKind::AnalysisArea};
    trs->LandingZones[7] = {300, 200, 500, 400, ZoneKind::JudgementInput};
    const struct {
        std::int32_t x, y;
        int first, last;
        std::int16_t zone;
    } cases[] = {
        {200, 300, 1, 5, 2},                            // inside both 2 and 3
        {100, 300, 1, 5, 3},                            // the left edge is zone 2's neighbour's
        {101, 300, 1, 5, 2},     {200, 200, 1, 5, 3},   // top edge
        {300, 400, 1, 5, 2},                            // right and bottom edges belong to the zone
        {301, 300, 1, 5, 3},     {300, 300, 6, 19, -1}, // zone 7's left edge
        {301, 300, 6, 19, 7},    {0, 0, 1, 19, -1},     // zones never drawn claim nothing
        {2000, 2000, 1, 19, -1}, {200, 300, 3, 3, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindZone(*trs, c.x, c.y, c.first, c.last), c.zone) << c.x << ", " << c.y;

    // Starting from 1, a coordinate that is not written would show up.
    std::int16_t x1 = 1, y1 = 1, x2 = 1, y2 = 1;
    GetLandingZoneCoords(*trs, 7, x1, y1, x2, y2);
    EXPECT_EQ((std::array{x1, y1, x2, y2}), (std::array<std::int16_t, 4>{300, 200, 500, 400}));
}

TEST_F(FrontPage, HighlightBoxesByKind)
{
    draw::RecordingCanvas screen(QSize(816, 1056));
    drawOnScreen(screen);
    const struct {
        int zone;
        const char* colour; // none: no box
    } cases[] = {{1, nullptr}, {2, nullptr}, {3, "&HFFFF"}, {4, "&HC000"}, {5, "&HC000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        // The screen already holds the whole form, with boxes of its own, so the record is emptied
        // before each highlight.
        screen.clearCalls();
        drawBoxAroundLandingZone(*trs, c.zone, screen);
        const QStringList boxes = screen.calls(QStringLiteral("Box "));
        if (!c.colour) {
            EXPECT_TRUE(boxes.isEmpty());
            // Nothing was drawn for this zone, so boxes[0] below would not exist.
            continue;
        }
        ASSERT_EQ(boxes.size(), 1);
        const LandingZone& z = trs->LandingZones[static_cast<std::size_t>(c.zone)];
        EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("Box (%1, %2)-(%3, %4) colour=%5 width=3")
                                            .arg(z.x1)
                                            .arg(z.y1)
                                            .arg(z.x2)
                                            .arg(z.y2)
                                            .arg(QString::fromLatin1(c.colour))))
            << boxes[0].toStdString();
    }
    ShowHighlighter = false;
    screen.clearCalls();
    drawBoxAroundLandingZone(*trs, 4, screen);
    // The switch is a global and is restored before the check, whatever the result.
    ShowHighlighter = true;
    EXPECT_TRUE(screen.calls(QStringLiteral("Box ")).isEmpty());
}

TEST_F(FrontPage, PreferredProcedureBoxOnlyWhenAsked)
{
    // Reads the record anew on each use, so it can be called before and after the second drawing.
    const auto whiteBoxes = [this] {
        return printer.calls(QStringLiteral("FilledBox")).filter(QStringLiteral("colour=&HFFFFFF"));
    };
    drawOn(printer);
    ASSERT_EQ(whiteBoxes().size(), 1) << "the blank under the quarterly box";

    // Without clearing, the first drawing's blank box would be counted again.
    printer.clearCalls();
    trs->ShowPPData = true;
    drawOn(printer);
    const clsGrid& grid = *trs->grid;
    // The box starts halfway between the lines of years 6 and 7 and one pixel above the grid's
    // lower edge, and it stops one pixel short of year 14. Its lower edge is not checked.
    const double left = (grid.XCoord(6) + grid.XCoord(7)) / 2.0;
    const QString box = QStringLiteral("FilledBox (%1, %2)-(%3, ")
                            .arg(left)
                            .arg(grid.y1 - TwipsPerPixelY)
                            .arg(grid.XCoord(14) - TwipsPerPixelX);
    ASSERT_EQ(whiteBoxes().size(), 2);
    EXPECT_TRUE(whiteBoxes()[1].startsWith(box)) << whiteBoxes()[1].toStdString();
}

// Pixels of a colour in a picture.
int countOf(const QImage& image, QRgb colour)
{
    // Counts exact matches only, so pixels blended at the edges of lines and letters are left out.
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour ? 1 : 0;
    }
    return n;
}

TEST_F(FrontPage, RendersToImagesAtThreeZoomsAndToOnePdfPage)
{
    for (const double zoom : {0.5, 1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        draw::ImageCanvas image(static_cast<int>(816 * zoom), static_cast<int>(1056 * zoom));
        drawOnScreen(image);
        // The limits are low enough to hold at half size too, where the picture is 408 by 528
        // pixels. The check on zone 4 makes sure that an input field does not shrink to nothing
        // there.
        EXPECT_GT(countOf(image.image(), qRgb(0, 128, 0)), 1000) << "the green form";
        EXPECT_GT(countOf(image.image(), qRgb(0, 0, 255)), 20) << "the blue EPS line";
        EXPECT_GT(trs->LandingZones[4].x2, trs->LandingZones[4].x1);
        if (zoom == 1.0) {
            EXPECT_TRUE(image.image().save(QStringLiteral(VELDRIN_BINARY_DIR "/frontpage.png")));
        }
    }

    const QString pdf = home.file(QStringLiteral("front.pdf"));
    {
        // The canvas lives in a block of its own, so it is gone before the file's size is read.
        draw::PdfCanvas canvas(pdf);
        drawOn(canvas, 0.25F);
        // The document is finished before the pages are counted.
        canvas.endDoc();
        EXPECT_EQ(canvas.pageCount(), 1);
    }
    EXPECT_GT(QFileInfo(pdf).size(), 10000);
}

} // namespace
