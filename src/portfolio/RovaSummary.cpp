/*
 * Builds the summary of a Rova window's companies as tabbed text, and fits, saves and prints that
 * text. RovaSummaryText makes it; saving and printing take it back as a string and split it with
 * linesOf, since its line ends may have changed on the way. Printing treats the first six lines as
 * the heading to repeat on each page. ExpandSummaryTabs sets the columns for the printed page and,
 * through SummaryCompanyTabStops, for a text box, so both agree. PrintRovaSummary has to register
 * the printer before PrintSummaryReport runs, which does nothing without a canvas.
 */
#include "RovaSummary.h"

#include "clsRova.h"

#include "frame/DateProcedures.h"
#include "frame/DialogProcedures.h"
#include "frame/MessageService.h"
#include "frame/PathProcedures.h"
#include "frame/Settings.h"
#include "frame/TextProcedures.h"
#include "ui/clsCanvasRegistration.h"

#include "platform/draw/Canvas.h"
#include "platform/runtime/Codec1252.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/ReplacingFile.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <vector>

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QChar Tab = QLatin1Char('\t');
// Must equal the number of lines headingLines builds, as PrintSummaryReport cuts the heading off
// by this count.
constexpr int HeadingLines = 6;
constexpr int RuleWidth = 120;
// Ten more than the rule's 120 characters, so a rule fits with room to spare wherever these blanks
// fit.
constexpr int FittedBlanks = 130;
constexpr float SmallestFont = 5.0F;
// Beyond any screen: a stop for the raising steps.
constexpr float LargestFont = 400.0F;
constexpr float FontStep = 0.5F;
constexpr std::int32_t PrintFontScaleFactor = 22500;
constexpr float PrintPoints = 15.5F;

QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

QString format(const rt::Variant& value, const char* pattern)
{
    return rt::Format(value, QString::fromLatin1(pattern));
}

// Null and Empty become empty text here, so CStr sees neither.
QString text(const rt::Variant& value)
{
    return value.isNull() || value.isEmpty() ? QString() : rt::CStr(value);
}

QString headingLines(const QString& portName)
{
    const QString rule(RuleWidth, QLatin1Char('-'));
    // The empty fourth field makes up for the date. A company's eight-character date fills the
    // stop from 32 to 40 and its tab then runs on to 48, while the shorter "DATE" reaches only 40.
    // The extra tab brings "PRICE" to 48 as well.
    const QStringList fifth{QStringLiteral("TICKER"), PadRight(QStringLiteral("COMPANY NAME"), 18),
                            QStringLiteral("DATE"),   QString(),
                            QStringLiteral("PRICE"),  QStringLiteral("P/E"),
                            QStringLiteral("RET"),    QStringLiteral("VAL"),
                            QStringLiteral("U / D"),  QStringLiteral("BLW"),
                            QStringLiteral("ABV"),    QStringLiteral("% Port"),
                            QStringLiteral("REC")};
    // The blanks are counted so that, once tabs are expanded, "TOT" lands at 64 above "RET", "REL"
    // at 72 above "VAL", and "BUY" and "SELL" at 88 and 96 above "BLW" and "ABV".
    const QStringList fourth{blanks(3), blanks(28), blanks(8), QString(), QStringLiteral("TOT"),
                             QStringLiteral("REL"), QString(), QStringLiteral("BUY"), QStringLiteral("SELL")};
    return Tab + blanks(36) + QStringLiteral("PORTFOLIO SUMMARY") + blanks(4) +
           rt::Format(rt::Variant(rt::Today()), QStringLiteral("mm/dd/yy")) + CrLf + QStringLiteral("NAME: ") +
           portName + CrLf + rule + CrLf + fourth.join(Tab) + CrLf + fifth.join(Tab) + CrLf + rule + CrLf;
}

// 100 x the share with two decimals and "%"; an unset share counts as none.
QString shareOfPortfolio(const rt::Variant& share)
{
    if (share.isNull())
        return {};
    // A share of 0.125 becomes "12.50%". Null has returned earlier, so no lone "%" is left in its
    // cell.
    return format(rt::Variant(100.0 * (share.isEmpty() ? 0.0 : share.toDouble())), "##0.00") + QStringLiteral("%");
}

// A star marks a buy whose upside-downside ratio is below 3.
QString recommendation(const QString& ratio, const rt::Variant& recommend)
{
    const QString advice = text(recommend);
    const bool starred = rt::Val(ratio) < 3 && advice == QStringLiteral("Buy");
    // The blank in place of a star keeps the advice starting in the same column on starred and
    // unstarred lines.
    return (starred ? QStringLiteral("*") : QStringLiteral(" ")) + advice;
}

// Twelve fields, the count SummaryCompanyTabStops uses. The widths 6 and 18 and the eight
// characters of the date are repeated in CompanyFieldWidths; a change here has to be made there
// too.
QString companyLine(const clsROVACompany& c)
{
    const QString ratio = c.UpDownRatio();
    const QStringList fields{PadRight(c.ticker, 6),
                             PadRight(c.Name, 18),
                             ShownDate(c.LastPriceDate, QStringLiteral("mm/dd/yy")),
                             format(c.Currentprice, "##0.00"),
                             format(c.CurrPE, "##,##0.0"),
                             format(c.TotalReturn, "##.00"),
                             format(c.RelativeValue, "##0.0"),
                             ratio,
                             format(c.BottomRange, "#,##0.0"),
                             format(c.TopRange, "#,##0.0"),
                             shareOfPortfolio(c.PercOfPort),
                             recommendation(ratio, c.recommend)};
    return fields.join(Tab) + CrLf;
}

// The lines of a text whose line ends may have come back from a text box as LF or as
// paragraph separators.
QStringList linesOf(QString text)
{
    // CR LF goes first: replacing a lone CR before it would turn each line end into two and put a
    // blank line after every line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // The text ends with a line end: nothing follows the last one.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Run for each page, after newPage. It sets y once at the top of the area; from there print moves
// down line by line and printLine resets only x.
void startPage(draw::Canvas& canvas, const clsCanvasRegistration& registration, const clsRectangle& area)
{
    canvas.setOrientation(draw::Landscape);
    canvas.setScaleMode(draw::ScaleMode::Twips);
    canvas.setForeColor(draw::Black);
    canvas.setFontName(QStringLiteral("Courier New"));
    canvas.setFontItalic(false);
    canvas.setFontSize(PrintPoints * registration.FontScale);
    canvas.setFontBold(false);
    canvas.setCurrentX(area.x1);
    canvas.setCurrentY(area.y1);
}

void printLine(draw::Canvas& canvas, const clsRectangle& area, const QString& line, SummaryLine kind)
{
    canvas.setCurrentX(area.x1);
    canvas.print(ExpandSummaryTabs(line, kind));
}

} // namespace

QString RovaSummaryText(const RovaCompanies& companies, const QString& portName)
{
    // With no companies the text is the heading alone. The list must hold no null pointers, as
    // each is dereferenced.
    QString summary = headingLines(portName);
    for (const std::shared_ptr<clsROVACompany>& company : companies)
        summary += companyLine(*company);
    return summary;
}

float FitSummaryFont(draw::Canvas& canvas, double innerWidth)
{
    const QString spaces = blanks(FittedBlanks);
    // The name is set before anything is measured: the widths below hold for Courier New only.
    canvas.setFontName(QStringLiteral("Courier New"));
    float size = canvas.fontSize();
    // The size is approached from either side. If the blanks fit at 9 but not at 9.5, a start at
    // 12 shrinks to 9, and a start at 7 grows to 9.5 and steps back to 9. A width exactly equal to
    // innerWidth counts as fitting.
    if (canvas.textWidth(spaces) > innerWidth) {
        while (size > SmallestFont && canvas.textWidth(spaces) > innerWidth) {
            size -= FontStep;
            canvas.setFontSize(size);
        }
        return size;
    }
    while (size < LargestFont && canvas.textWidth(spaces) <= innerWidth) {
        size += FontStep;
        canvas.setFontSize(size);
    }
    // The loop ends one step past the last size known to fit, so that step is taken back.
    size -= FontStep;
    canvas.setFontSize(size);
    return size;
}

QString ExpandSummaryTabs(const QString& line, SummaryLine kind)
{
    // A full date fills its tab stop exactly and its tab skips a whole stop: an empty
    // date must take its width too, or every later figure lands a stop short.
    static constexpr std::array<int, 3> CompanyFieldWidths{6, 18, 8};
    QString expanded;
    std::size_t field = 0;
    qsizetype fieldStart = 0;
    for (const QChar character : line) {
        if (character != Tab) {
            expanded += character;
            continue;
        }
        // Fills a short field up to its width before its tab is expanded. An empty date starting
        // at 32 is filled to 40 and its tab reaches 48, just as after a full date. A field longer
        // than its width gets nothing. Heading lines are left out, as their empty fields are meant
        // to take one stop.
        if (kind == SummaryLine::Company && field < CompanyFieldWidths.size())
            expanded += blanks(static_cast<int>(
                std::max<qsizetype>(0, fieldStart + CompanyFieldWidths[field] - expanded.size())));
        // Adds 1 to 8 blanks: at 26 characters six of them reach 32, while at 32 a whole stop of
        // eight is added.
        expanded += blanks(SummaryTabWidth - static_cast<int>(expanded.size() % SummaryTabWidth));
        ++field;
        fieldStart = expanded.size();
    }
    return expanded;
}

// Expands one tab more each time and takes the length reached, so the stops follow
// ExpandSummaryTabs without a table of their own: 8, 32, 48, then every 8 up to 112. That makes
// eleven stops for twelve fields, the first field needing none.
std::vector<int> SummaryCompanyTabStops()
{
    constexpr int CompanyFields = 12;
    std::vector<int> stops;
    QString emptyFields;
    for (int field = 1; field < CompanyFields; ++field) {
        emptyFields += Tab;
        stops.push_back(static_cast<int>(ExpandSummaryTabs(emptyFields, SummaryLine::Company).size()));
    }
    return stops;
}

bool WriteRovaSummary(const QString& path, const QString& text, QString* reason)
{
    const QStringList lines = linesOf(text);
    QString content;
    for (const QString& line : lines)
        content += line + CrLf;
    // One more line end, so the file closes with a blank line.
    content += CrLf;
    QString failure;
    // An empty path fails before the file is touched, and then leaves the reason empty.
    const bool written = !path.isEmpty() && rt::ReplaceFileWith(path, rt::toCp1252(content), failure);
    if (reason)
        *reason = failure;
    return written;
}

bool ExportRovaSummary(const QString& text)
{
    QString path;
    // Answering No to overwriting leads back to the dialog. An empty path leaves without a
    // message, and the question is put only when the file exists.
    for (;;) {
        path = ShowSaveDialog(QStringLiteral("Enter Name for Exported Report:"), QStringLiteral("TXT"),
                              QStringLiteral("Exprpt.txt"), QString());
        if (path.isEmpty())
            return false;
        if (!FileExists(path) ||
            ShowMessage(QStringLiteral("File already exists at the selected destination.  Do you want to "
                                       "overwrite it?"),
                        MessageButtons::YesNo, MessageIcon::None, QStringLiteral("File Exists")) ==
                MessageAnswer::Yes)
            break;
    }
    QString reason;
    if (WriteRovaSummary(path, text, &reason))
        return true;
    ShowMessage(QStringLiteral("The report could not be written to ") + path + QStringLiteral(".  ") + reason,
                MessageButtons::OK, MessageIcon::Critical, QStringLiteral("File Error"));
    return false;
}

void clsRova::PrintSummaryReport(const QString& txtOutput)
{
    draw::Canvas* canvas = AsciiCanvasReg.canvas();
    if (!canvas)
        return;
    const clsRectangle area = AsciiCanvasReg.getCanvasRect();
    const QStringList lines = linesOf(txtOutput);
    // A text of fewer than six lines is all heading.
    const qsizetype headingCount = std::min<qsizetype>(HeadingLines, lines.size());
    const QStringList heading = lines.mid(0, headingCount);
    int page = 0;
    bool pageStarts = true;
    // One document: each page after the first starts on a new sheet.
    for (qsizetype i = headingCount; i < lines.size(); ++i) {
        if (pageStarts) {
            // The first page is the sheet the document already stands on; newPage comes only from
            // the second on.
            if (++page > 1)
                canvas->newPage();
            startPage(*canvas, AsciiCanvasReg, area);
            printLine(*canvas, area, heading.value(0) + blanks(28) + QStringLiteral("PAGE: ") + QString::number(page),
                      SummaryLine::Heading);
            for (qsizetype h = 1; h < heading.size(); ++h)
                printLine(*canvas, area, heading[h], SummaryLine::Heading);
            pageStarts = false;
        }
        printLine(*canvas, area, lines[i], SummaryLine::Company);
        // Tests whether one more line would still fit. With y at 11900, a line height of 250 and
        // the area ending at 12100, 12150 is too far and the next line starts a page. The break
        // waits for that next line, so no empty sheet follows the last company.
        pageStarts = canvas->currentY() + canvas->textHeight(QStringLiteral("X")) > area.y2;
    }
}

void PrintRovaSummary(clsRova& rova, const QString& text, draw::Canvas& printer)
{
    clsCanvasRegistration& registration = rova.AsciiCanvasReg;
    printer.setOrientation(draw::Landscape);
    // The scale factor and the landscape setting stay on the registration afterwards; only its
    // canvas is cleared.
    registration.FontScaleFactor = PrintFontScaleFactor;
    registration.setOrientation(draw::Landscape);
    try {
        registration.RegisterCanvasScaleAndMargins(&printer, LeftMargin, TopMargin, RightMargin,
                                                   BottomMargin + 0.25F);
        rova.PrintSummaryReport(text);
    } catch (...) {
        // The printer belongs to the caller, so the registration must drop its pointer on failure
        // as well as at the normal end below.
        registration.setCanvas(nullptr);
        throw;
    }
    registration.setCanvas(nullptr);
}
