// The two check-list page forms on the recording canvas, at any size and on the printer,
// and as pictures and a printed document for review.

#include "checklist/PageForms.h"

#include "PdfPages.h"
#include "ReviewPictures.h"

#include "platform/draw/ImageCanvas.h"
#include "platform/draw/PdfCanvas.h"
#include "platform/draw/RecordingCanvas.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

using checklist::PageRect;

using DrawPage = std::function<PageRect(draw::Canvas&, double, double, double, double, double, double)>;

// The grid sizes turn drawn points back into form units in onGrid, and fontDivisor is the page
// width at which the font scale is 1. It is one and a half grid widths on both pages: 5790 * 1.5 =
// 8685 and 5950 * 1.5 = 8925. Two tests below also tell the front from the back by gridWidth ==
// 5790, so a new front width has to be changed there too.
struct Page {
    const char* name;
    DrawPage draw;
    double gridWidth;
    double gridHeight;
    double fontDivisor;
};

const Page Front{"Front", checklist::DrawFront, 5790, 3970, 8685};
const Page Back{"Back", checklist::DrawBack, 5950, 4050, 8925};

// GoogleTest finds this by argument lookup when it reports a parameter; without it a failure would
// show the raw bytes of the struct.
void PrintTo(const Page& page, std::ostream* os)
{
    *os << page.name;
}

// A screen picture drawn whole, as the window draws it: its own size in twips, no margins.
PageRect drawWhole(const Page& page, draw::Canvas& canvas)
{
    // With zero margins and the canvas's own size as the page size, one page unit is one canvas
    // unit, so the returned rectangle is the whole canvas.
    return page.draw(canvas, canvas.width(), canvas.height(), 0, 0, 0, 0);
}

// Every number in the drawing calls, in their order, and the calls without them.
struct Numbers {
    // The two lists are compared separately: shapes must be equal between two sizes, while values
    // may differ by the ratio of the sizes.
    std::vector<double> values;
    QStringList shapes;
};

// The part of a call that scales with the page: a line's ends, a text's place and
// size, a font size, a picture's place and size (not its pixels).
QString scaledPart(const QString& call)
{
    // Colour, width and style stay outside the scaled part, so they end up in the shape and must
    // be the same at both sizes.
    const QString beforePen = call.section(QLatin1String(" colour="), 0, 0);
    if (call.startsWith(QLatin1String("Line")) || call.startsWith(QLatin1String("FontSize")))
        return beforePen;
    // The cut starts at the text's closing quote, so digits within a printed text, such as the
    // "27" of the conversion table, stay in the shape and are not taken for coordinates. Searching
    // from the end keeps a text that holds the same characters from moving the cut.
    if (call.startsWith(QLatin1String("Print")))
        return beforePen.mid(beforePen.lastIndexOf(QLatin1String("\" at (")));
    // Everything from " source=" on is dropped here and so remains in the shape, where the
    // picture's pixels must match exactly.
    if (call.startsWith(QLatin1String("PaintPicture")))
        return call.mid(call.indexOf(QLatin1String(" ("))).section(QLatin1String(" source="), 0, 0);
    // Any other call gives an empty string, which numbersOf skips altogether: it adds neither a
    // value nor a shape.
    return {};
}

// Splits the calls so that two drawings can be compared. "Line (10, 20)-(30, 20)" followed by its
// pen adds 10, 20, 30 and 20 to the values and leaves "Line (#, #)-(#, #)" with the same pen as
// its shape.
Numbers numbersOf(const QStringList& calls)
{
    // The exponent is part of the pattern because a very small coordinate may be written like
    // 1e-05, which would otherwise count as two numbers.
    static const QRegularExpression number(QStringLiteral(R"(-?\d+(\.\d+)?(e[-+]?\d+)?)"));
    Numbers n;
    for (const QString& call : calls) {
        const QString scaled = scaledPart(call);
        if (scaled.isEmpty())
            continue;
        for (auto it = number.globalMatch(scaled); it.hasNext();)
            n.values.push_back(it.next().captured(0).toDouble());
        QString shape = call;
        n.shapes << shape.replace(scaled, QString(scaled).replace(number, QStringLiteral("#")));
    }
    return n;
}

struct LineCall {
    double x1, y1, x2, y2;
    int width;
    int style;
};

// Reads the recorded line calls back in drawing order. A call that does not fit the pattern is
// left out without a message, so callers check how many lines they found or which rows they lie
// on.
std::vector<LineCall> linesOf(const QStringList& calls)
{
    static const QRegularExpression line(QStringLiteral(
        R"(^Line \(([-\d.e+]+), ([-\d.e+]+)\)-\(([-\d.e+]+), ([-\d.e+]+)\) colour=\S+ width=(\d+) style=(\d+))"));
    std::vector<LineCall> lines;
    for (const QString& call : calls) {
        const QRegularExpressionMatch m = line.match(call);
        if (m.hasMatch())
            lines.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                             m.captured(4).toDouble(), m.captured(5).toInt(), m.captured(6).toInt()});
    }
    return lines;
}

struct PrintCall {
    QString text;
    double x, y;
    QString font;
    double size;
};

std::vector<PrintCall> printsOf(const QStringList& calls)
{
    // The raw string needs its own delimiter, since the pattern itself contains a bracket followed
    // by a quote, which would end a plain one. The greedy text group runs to the last fitting
    // quote, so a text may contain quotes; the font name runs up to the slash before its size.
    static const QRegularExpression print(
        QStringLiteral(R"re(^Print "(.*)" at \(([-\d.e+]+), ([-\d.e+]+)\) font=([^/]+)/([\d.e+-]+))re"));
    std::vector<PrintCall> prints;
    for (const QString& call : calls) {
        const QRegularExpressionMatch m = print.match(call);
        if (m.hasMatch())
            prints.push_back({m.captured(1), m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4),
                              m.captured(5).toDouble()});
    }
    return prints;
}

// A point of the drawing back in grid units of its page.
struct GridPoint {
    double x, y;
};

// Undoes the page's placing and scaling, with width and height handled apart because they may be
// stretched differently. For a front 12240 twips wide with no margins, x = 6120 comes back as 6120
// / 12240 * 5790 = 2895. Expected places can thus be written once for screen and printer.
GridPoint onGrid(const Page& page, const PageRect& rect, double x, double y)
{
    return {(x - rect.left) / rect.W * page.gridWidth, (y - rect.top) / rect.H * page.gridHeight};
}

class PageForms : public ::testing::TestWithParam<Page> {};

// Twice the size gives the same form twice as large: places, lengths and type alike.
TEST_P(PageForms, ScaleWithTheirTarget)
{
    // Both sizes have the same proportions, 640 * 2.5 = 1600 and 828 * 2.5 = 2070, so a single
    // ratio holds across and down.
    draw::RecordingCanvas small(QSize(640, 828));
    draw::RecordingCanvas large(QSize(1600, 2070));
    drawWhole(GetParam(), small);
    drawWhole(GetParam(), large);

    const Numbers a = numbersOf(small.calls());
    const Numbers b = numbersOf(large.calls());
    ASSERT_EQ(a.shapes, b.shapes);
    ASSERT_EQ(a.values.size(), b.values.size());
    // Guards against an empty comparison: if the recorder's wording changed and no call were
    // recognised, two empty lists would be equal and the loop would check nothing.
    ASSERT_GT(a.values.size(), 500u);
    const double ratio = 1600.0 / 640.0;
    int measured = 0; // places that follow the title's measured extent
    for (std::size_t i = 0; i < a.values.size(); ++i) {
        const double expected = a.values[i] * ratio;
        // The fixed part of the tolerance covers values near zero, where a relative one would
        // vanish. Values outside it get a second allowance of 2 * 15 * 2.5 = 75 twips, two pixels
        // of the small picture at 15 twips each, enlarged to the large one.
        if (std::abs(b.values[i] - expected) <= 1e-6 * std::abs(expected) + 1e-3)
            continue;
        // Text is measured in whole device pixels of each size.
        EXPECT_NEAR(b.values[i], expected, 2 * 15 * ratio) << i;
        ++measured;
    }
    // Keeps the wide allowance from hiding a general scaling error: a fourth value that needs it
    // fails the test even if it lies within the 75 twips.
    EXPECT_LE(measured, 3) << "only the title's band and its mark are placed by measuring";
}

TEST_P(PageForms, TypeIsPointsTimesTheFontScaleUnrounded)
{
    const Page& page = GetParam();
    draw::RecordingCanvas canvas(QSize(816, 1056));
    const PageRect rect = drawWhole(page, canvas);
    // On a sheet 12240 twips wide this is 12240 / 8685 = 1.409 for the front and 12240 / 8925 =
    // 1.371 for the back.
    EXPECT_DOUBLE_EQ(rect.fontScale, rect.W / page.fontDivisor);

    const std::vector<PrintCall> prints = printsOf(canvas.calls());
    const auto sizeOf = [&prints](const QString& text) {
        for (const PrintCall& p : prints) {
            if (p.text == text)
                return p.size;
        }
        // A label that is not drawn yields size 0, so a changed wording fails the size check below
        // instead of passing unnoticed.
        return 0.0;
    };
    // Both labels are set in 6.75 point type, which is what lets one expected size serve the two
    // pages.
    const QString label = page.gridWidth == 5790 ? QStringLiteral("Sales 5 years ago were")
                                                 : QStringLiteral("Skill of management");
    const double labelSize = sizeOf(label);
    EXPECT_NEAR(labelSize, 6.75 * rect.fontScale, 1e-5);
    // Shows that the size was not rounded on the way: the front's label comes to about 9.51 and
    // the back's to about 9.26, both well away from a whole number.
    EXPECT_GT(std::abs(labelSize - std::round(labelSize)), 0.05) << "stays fractional: " << labelSize;
}

// The section rules (and the front's arrow) are thick, every other line is fine, and
// only the front's leaders are dotted; the pen is left as it was set.
TEST_P(PageForms, RulesAreThickAndLeadersDotted)
{
    const Page& page = GetParam();
    const bool front = page.gridWidth == 5790;
    struct Target {
        bool printer;
        int thick;
    };
    // A thick rule is 3 wide on the screen and 10 on the printer, while fine lines are 1 wide on
    // both.
    for (const Target target : {Target{false, 3}, Target{true, 10}}) {
        SCOPED_TRACE(target.printer ? "printer" : "screen");
        draw::RecordingCanvas screen(QSize(816, 1056));
        draw::RecordingCanvas printer(draw::RecordingCanvas::PrinterPage{});
        draw::RecordingCanvas& canvas = target.printer ? printer : screen;
        // The margins are passed as top, bottom, left, right, here in inches like the page size.
        // The rectangle returned is needed to bring the lines back to grid rows, so the same rows
        // are expected on both targets.
        const PageRect rect = target.printer ? page.draw(canvas, 8.5, 11, 0.45, 0.5, 0.45, 0.45)
                                             : drawWhole(page, canvas);

        std::vector<GridPoint> thickStarts;
        std::vector<double> dottedRows;
        for (const LineCall& l : linesOf(canvas.calls())) {
            const GridPoint from = onGrid(page, rect, l.x1, l.y1);
            const GridPoint to = onGrid(page, rect, l.x2, l.y2);
            // Any width other than 1 counts as thick, so an in-between width fails here and does
            // not slip through as a fine line.
            if (l.width != 1) {
                EXPECT_EQ(l.width, target.thick);
                thickStarts.push_back(from);
            }
            if (l.style != 0) {
                EXPECT_EQ(l.style, static_cast<int>(draw::DrawStyle::Dot));
                EXPECT_EQ(l.width, 1);
                EXPECT_NEAR(from.y, to.y, 1e-4);
                // Rounding removes the small error of the way back to the grid, so that the rows
                // can be compared exactly as a list.
                dottedRows.push_back(std::round(from.y));
            }
        }
        // The rows stand in drawing order, so drawing the rules in another order fails too. Three
        // thick lines of the front start on row 3390, hence the repeated entry.
        const std::vector<double> ruleRows = front ? std::vector<double>{810, 2350, 3390, 3390, 3390}
                                                   : std::vector<double>{920, 3280};
        // The count has to stop the test when it differs, because the loop below indexes
        // thickStarts by the expected rows.
        ASSERT_EQ(thickStarts.size(), ruleRows.size());
        for (std::size_t i = 0; i < ruleRows.size(); ++i)
            EXPECT_NEAR(thickStarts[i].y, ruleRows[i], 1e-4) << i;
        if (front) {
            // Two blocks of ten leaders with the same uneven steps of 90 and 100, the second 1540
            // units below the first: 890 + 1540 = 2430 and 1750 + 1540 = 3290.
            const std::vector<double> leaders{890,  990,  1080, 1180, 1270, 1370, 1460, 1560, 1660, 1750,
                                              2430, 2530, 2620, 2720, 2810, 2910, 3000, 3100, 3200, 3290};
            EXPECT_EQ(dottedRows, leaders);
        } else {
            EXPECT_TRUE(dottedRows.empty());
        }
        EXPECT_EQ(canvas.drawStyle(), draw::DrawStyle::Solid);
        EXPECT_EQ(canvas.drawWidth(), 1);
    }
}

// Drawn over what is there: no clearing, no colour of its own; text is transparent on
// the printer.
TEST_P(PageForms, DrawOverTheTargetInItsColour)
{
    draw::RecordingCanvas printer(draw::RecordingCanvas::PrinterPage{});
    // Starts from the opposite of what the printer should end with, so the check after drawing
    // proves that the form itself switched transparency on.
    printer.setFontTransparent(false);
    printer.setForeColor(draw::Colour(0x123456));
    // Has to come after the settings and before the drawing, so that the loop below judges the
    // form's own calls and not this set-up.
    printer.clearCalls();
    GetParam().draw(printer, 8.5, 11, 0.45, 0.45, 0.45, 0.45);
    EXPECT_TRUE(printer.fontTransparent());

    draw::RecordingCanvas screen(QSize(816, 1056));
    screen.setFontTransparent(false);
    drawWhole(GetParam(), screen);
    // On the screen the setting must stay as the caller left it.
    EXPECT_FALSE(screen.fontTransparent());

    for (const draw::RecordingCanvas* canvas : {&printer, &screen}) {
        for (const QString& call : canvas->calls()) {
            EXPECT_FALSE(call.startsWith(QLatin1String("Cls")) || call.startsWith(QLatin1String("BackColor")) ||
                         call.startsWith(QLatin1String("ForeColor")))
                << call.toStdString();
        }
    }
    // The first line carries the colour set before drawing, which shows that the form takes over
    // the target's colour.
    EXPECT_TRUE(printer.calls(QStringLiteral("Line (")).first().contains(QLatin1String("colour=&H123456")));
}

// The page's name ends the test's name, so a single page can be run by a filter on Front or Back.
INSTANTIATE_TEST_SUITE_P(Both, PageForms, ::testing::Values(Front, Back),
                         [](const auto& test) { return std::string(test.param.name); });

// The page and its margins, in one unit, scaled onto the whole target.
struct MarginSet {
    const char* name;
    bool printer;
    double width, height, top, bottom, left, right;
    PageRect expected; // without the font scale
};

class PageMargins : public ::testing::TestWithParam<MarginSet> {};

// Checks the page rectangle first and then that the drawing stays within it. The target's width
// divided by the page's width gives the scale across, likewise down; the margins are scaled by it
// and taken off the target.
TEST_P(PageMargins, ShrinkAndMoveThePageAndTheFormStaysInside)
{
    const MarginSet& m = GetParam();
    for (const Page& page : {Front, Back}) {
        SCOPED_TRACE(page.name);
        draw::RecordingCanvas screen(QSize(816, 1056)); // 12240 x 15840 twips, as the sheet
        draw::RecordingCanvas printer(draw::RecordingCanvas::PrinterPage{});
        draw::RecordingCanvas& canvas = m.printer ? printer : screen;
        const PageRect rect = page.draw(canvas, m.width, m.height, m.top, m.bottom, m.left, m.right);
        EXPECT_NEAR(rect.left, m.expected.left, 1e-6);
        EXPECT_NEAR(rect.top, m.expected.top, 1e-6);
        EXPECT_NEAR(rect.W, m.expected.W, 1e-6);
        EXPECT_NEAR(rect.H, m.expected.H, 1e-6);
        // The font scale follows the page's width after the margins, and it differs between front
        // and back, so it is worked out here and not taken from the table.
        EXPECT_DOUBLE_EQ(rect.fontScale, rect.W / page.fontDivisor);

        // The small slack lets points lie on the edge itself despite rounding in the scaled
        // coordinates.
        const auto inside = [&rect](double x, double y) {
            return x >= rect.left - 1e-6 && x <= rect.left + rect.W + 1e-6 && y >= rect.top - 1e-6 &&
                   y <= rect.top + rect.H + 1e-6;
        };
        for (const LineCall& l : linesOf(canvas.calls()))
            EXPECT_TRUE(inside(l.x1, l.y1) && inside(l.x2, l.y2)) << l.x1 << "," << l.y1 << " " << l.x2 << "," << l.y2;
        // A text is judged by the point at which its printing starts, the place its recorded call
        // gives.
        for (const PrintCall& p : printsOf(canvas.calls()))
            EXPECT_TRUE(inside(p.x, p.y)) << p.text.toStdString();
    }
}

// In the first row the scale is 12240 / 8.5 = 1440, so the left edge is 0.45 * 1440 = 648 and the
// width (8.5 - 0.45 - 0.4) * 1440 = 11016. In the last row the scale is 2: the left margin of 150
// lands at 300, and the width is (6120 - 150 - 450) * 2 = 11040.
INSTANTIATE_TEST_SUITE_P(
    Table, PageMargins,
    ::testing::Values(
        // Letter in inches, the printer's margins plus 0.2: 1440 twips an inch.
        MarginSet{"PrinterMargins", true, 8.5, 11, 0.45, 0.5, 0.45, 0.4, {648, 648, 11016, 14472, 0}},
        MarginSet{"PrinterNoMargins", true, 8.5, 11, 0, 0, 0, 0, {0, 0, 12240, 15840, 0}},
        // The screen in its own twips: the form fills it.
        MarginSet{"ScreenNoMargins", false, 12240, 15840, 0, 0, 0, 0, {0, 0, 12240, 15840, 0}},
        // A page given in another unit is stretched onto the whole target.
        MarginSet{"ScreenHalfSize", false, 6120, 7920, 300, 600, 150, 450, {300, 600, 11040, 14040, 0}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(FrontPageForm, ConversionFiguresAreTheFormsOwn)
{
    draw::RecordingCanvas canvas(QSize(816, 1056));
    const PageRect rect = drawWhole(Front, canvas);
    struct Printed {
        QString text;
        double x, y;
    };
    // Listed in drawing order, each upper figure followed by the one below it. The places follow
    // no regular step, and the first two upper figures sit at 1890 where the later ones sit at
    // 1894, so they are written out one by one.
    const std::vector<Printed> expected{
        {"27", 1260, 1890},  {"5", 1300, 1990},   {"33", 1500, 1890},  {"6", 1520, 1990},
        {"46", 1720, 1894},  {"8", 1760, 1990},   {"61", 1960, 1894},  {"10", 1940, 1990},
        {"76", 2160, 1894},  {"12", 2160, 1990},  {"93", 2380, 1894},  {"14", 2380, 1990},
        {"112", 2580, 1894}, {"16", 2600, 1990},  {"129", 2800, 1894}, {"18", 2820, 1990},
        {"148", 3020, 1894}, {"20", 3040, 1990},  {"205", 3240, 1894}, {"25", 3260, 1990},
        {"271", 3460, 1894}, {"30", 3480, 1990},
    };
    std::vector<Printed> drawn;
    for (const PrintCall& p : printsOf(canvas.calls())) {
        // The figures are picked out by their type size, 7.5 times the font scale. Another text of
        // the front set in that size would join the list and fail the count below.
        if (std::abs(p.size - 7.5 * rect.fontScale) < 1e-5) {
            const GridPoint at = onGrid(Front, rect, p.x, p.y);
            drawn.push_back({p.text, at.x, at.y});
        }
    }
    ASSERT_EQ(drawn.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(drawn[i].text, expected[i].text) << i;
        EXPECT_NEAR(drawn[i].x, expected[i].x, 1e-4) << i;
        EXPECT_NEAR(drawn[i].y, expected[i].y, 1e-4) << i;
    }
}

// Texts whose odd spelling and characters are the form's own.
TEST(PageFormTexts, KeepTheirSpellingAndSigns)
{
    struct Expected {
        // Pages are told apart by address, so the entries and the loop below must both point at
        // the constants themselves; a copy of a page would match no entry.
        const Page* page;
        const char* text;
    };
    const Expected texts[] = {
        {&Front, "Quennet"},
        {&Front, "\u00AE"},
        {&Front, "Total of above (1+ 2)"},
        {&Front, "Total of above (5 + 6)"},
        {&Back, "Purchase another company"},
        {&Back, "yes, but less effective, "},
        {&Back, "(A \u00F7 C)"},
        {&Back, "(B \u00F7 C)"},
        {&Back, "% higher that the high price 5 years ago. Compare this figure with the percent sales increase in"},
        {&Back, "1.  The past sales growth rate"},
    };
    for (const Page* page : {&Front, &Back}) {
        draw::RecordingCanvas canvas(QSize(816, 1056));
        drawWhole(*page, canvas);
        QStringList printed;
        for (const PrintCall& p : printsOf(canvas.calls()))
            printed << p.text;
        for (const Expected& e : texts) {
            if (e.page == page) {
                // The list is searched for a whole printed text and not for a part of one, so the
                // trailing blank in "yes, but less effective, " counts. Entries are decoded as
                // UTF-8 because of the registered and division signs.
                EXPECT_TRUE(printed.contains(QString::fromUtf8(e.text))) << e.text;
            }
        }
    }
}

// Both empty forms as pictures, and both as printed with the printer's margins.
TEST(PageFormReview, PicturesAndAPrintedDocument)
{
    for (const Page& page : {Front, Back}) {
        draw::ImageCanvas picture(816, 1056);
        drawWhole(page, picture);
        // Counts the pixels darker than mid grey. The limit of 20000 is a little over two percent
        // of the 816 * 1056 = 861696 pixels, enough to tell a drawn form from a nearly blank
        // picture.
        int dark = 0;
        const QImage& image = picture.image();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
        EXPECT_GT(dark, 20000) << page.name;
        SaveForReview(image, QStringLiteral("checklist-%1-form").arg(QString::fromLatin1(page.name).toLower()));
    }

    // Declared at this level so that the folder outlives the canvas and the size check; it is
    // removed with its content when the test ends. If the environment variable names a folder, the
    // document is written there and stays.
    QTemporaryDir temporary;
    const QString folder = qEnvironmentVariable("VELDRIN_REVIEW_DIR");
    const QString pdf =
        QDir(folder.isEmpty() ? temporary.path() : folder).filePath(QStringLiteral("checklist-forms.pdf"));
    {
        // The inner block ends the canvas's life before the file's size is read.
        draw::PdfCanvas printer(pdf);
        Front.draw(printer, 8.5, 11, 0.45, 0.45, 0.45, 0.45);
        printer.newPage();
        Back.draw(printer, 8.5, 11, 0.45, 0.45, 0.45, 0.45);
        printer.endDoc();
        EXPECT_EQ(printer.pageCount(), 2);
    }
    // A rough lower limit that catches a document written without its drawings.
    EXPECT_GT(QFileInfo(pdf).size(), 10000);
}

// Copies in one document, as a printer that writes a file gets them: every front and
// every back is drawn alike, the first as the later ones.
TEST(PageFormReview, EveryCopyInOneDocumentIsAlike)
{
    QTemporaryDir temporary;
    const QString pdf = temporary.filePath(QStringLiteral("copies.pdf"));
    {
        draw::PdfCanvas printer(pdf);
        for (int copy = 0; copy < 2; ++copy) {
            for (const Page& page : {Front, Back}) {
                // No new page is asked for before the first drawing, while the count is still 0,
                // so two copies make exactly four pages.
                if (printer.pageCount() > 0)
                    printer.newPage();
                page.draw(printer, 8.5, 11, 0.45, 0.45, 0.45, 0.45);
            }
        }
        printer.endDoc();
    }
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The pages come as front, back, front, back, so equal forms are two places apart.
    const std::vector<QByteArray> pages = PdfPageDrawings(file.readAll());
    ASSERT_EQ(pages.size(), 4u);
    // Compared inside EXPECT_TRUE, so a failure names the pages and does not print two whole page
    // contents.
    EXPECT_TRUE(pages[0] == pages[2]) << "the fronts";
    EXPECT_TRUE(pages[1] == pages[3]) << "the backs";
}

} // namespace
