// The figures of the front page: identity, capitalization, recent quarters, growth
// rates and the printer's footer.

#include "FrontPage.h"
#include "FrontPageParts.h"
#include "StudyNumbers.h"
#include "clsTRS.h"

#include "frame/DateProcedures.h"
#include "records/clsYear.h"

#include "frame/TextProcedures.h"
#include "platform/draw/Canvas.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"

#include <functional>
#include <optional>

namespace {

const QString Tenths = QStringLiteral("##,##0.0");
const QString Cents = QStringLiteral("#,##0.00");
const QString TenthsPercent = QStringLiteral("##,##0.0%");
// The last of the ten annual positions, which count from 1.
constexpr int LastYearPosition = 10;
// The two offsets are four quarters apart, so the rows compare the same quarter of successive
// years: with FirstQuarterPos at 5 they read positions 12 and 8.
constexpr int LatestQuarterOffset = 7;
constexpr int YearAgoQuarterOffset = 3;

QString tenths(double value)
{
    return rt::Format(rt::Variant(value), Tenths);
}

// Hands the float over as it is; through the double overload 0.1F would be widened to
// 0.10000000149.
QString tenths(float value)
{
    return rt::Format(rt::Variant(value), Tenths);
}

// Adds the text unless working it out fails: one missing figure never hides the others.
void addIfSound(std::vector<PlacedText>& texts, const std::function<std::optional<PlacedText>()>& make)
{
    // An empty result and an rt::Error both leave the list as it was. Other exceptions pass
    // through. The function runs before the return, so callers can capture locals by reference.
    try {
        if (std::optional<PlacedText> text = make())
            texts.push_back(*text);
    } catch (const rt::Error&) {
    }
}

PlacedText left(const QString& text, double fx, double fy)
{
    return {text, fx, fy, PlacedText::Left};
}

PlacedText right(const QString& text, double fx, double fy)
{
    return {text, fx, fy, PlacedText::Right};
}

// Each identity line on one line, whatever the stored text holds, and cut to its room
// after that.
void addIdentity(std::vector<PlacedText>& texts, const clsTRS& trs)
{
    texts.push_back(left(OneLineText(trs.Name), 0.569, 0.004228));
    addIfSound(texts, [&] {
        return left(ShownDate(trs.CurrentPriceDate, QStringLiteral("mm/dd/yy")), 0.879617, 0.004228);
    });
    // The inner left is QString's and cuts the text to 12 characters; the outer one makes the
    // left-aligned PlacedText.
    texts.push_back(left(OneLineText(trs.PreparedBy).left(12), 0.585, 0.030655));
    texts.push_back(left(OneLineText(trs.Source).left(9), 0.88, 0.030655));
    texts.push_back(left(OneLineText(trs.exchange).left(8), 0.6, 0.05814));
    texts.push_back(left(OneLineText(trs.Industry).left(11), 0.857, 0.05814));
    texts.push_back(left(OneLineText(trs.Reference).left(12), 0.857, 0.0791));
}

// The division by 10 gives a percentage when InstOwner counts thousands and CommonIssued millions:
// 45000 / 100 / 10 is 45. With no common shares the result is 0, which avoids dividing by zero.
double percentInstitution(const clsTRS& trs)
{
    return trs.CommonIssued == 0 ? 0 : trs.InstOwner / trs.CommonIssued / 10;
}

// None when the last year has no book value or the total capital is nothing.
std::optional<double> percentDebtToCapital(clsTRS& trs)
{
    // Without debt the share is 0 whatever the capital, so the book value is not even looked up.
    if (trs.TotalDebt == 0)
        return 0.0;
    const std::optional<double> bookValue =
        numberOf(trs.AnnualData.getData(AnnualIndex::BookValue, rt::Variant(std::int16_t{LastYearPosition})));
    // A missing book value gives 0.0, which is printed like any other figure. Only a total capital
    // of zero returns nothing and so leaves the text out.
    if (!bookValue)
        return 0.0;
    // Common equity is shares times book value per share. Debt 50, preferred 10 and 20 shares at 7
    // make a capital of 200, so debt is 25 percent.
    const double capital = double(trs.TotalDebt) + trs.PreferredStock + double(trs.CommonIssued) * *bookValue;
    if (capital == 0)
        return std::nullopt;
    return 100 * double(trs.TotalDebt) / capital;
}

// The percentage by which the fully diluted shares exceed the common ones: 110 against 100 gives
// 10.0. A zero in either count prints "None", which also keeps the division from meeting a zero.
QString potentialDilution(const clsTRS& trs)
{
    if (trs.CommonIssued == 0 || trs.full_Dil_shares == 0)
        return QStringLiteral("None");
    return tenths((trs.full_Dil_shares / trs.CommonIssued - 1) * 100);
}

void addCapitalization(std::vector<PlacedText>& texts, clsTRS& trs)
{
    texts.push_back(right(tenths(trs.PreferredStock), 0.762175, 0.103594));
    texts.push_back(right(tenths(trs.CommonIssued), 0.76217, 0.124736));
    texts.push_back(right(tenths(trs.Perc_inside_owner), 0.856561, 0.124736));
    texts.push_back(right(tenths(percentInstitution(trs)), 0.920657, 0.124736));
    texts.push_back(right(tenths(trs.TotalDebt), 0.665043, 0.145877));
    // The only figure here that reads the annual data, so it alone goes through addIfSound; the
    // others come straight from the study's fields.
    addIfSound(texts, [&]() -> std::optional<PlacedText> {
        const std::optional<double> percent = percentDebtToCapital(trs);
        if (!percent)
            return std::nullopt;
        return right(tenths(*percent), 0.807314, 0.14482);
    });
    texts.push_back(right(potentialDilution(trs), 0.948217, 0.145877));
    texts.push_back(right(trs.ticker, 0.94, 0.176));
}

// Gives, for example, " FY 2020 Q3 (Ended ...)", with the date in the short date format.
QString quarterHeading(const clsTRS& trs)
{
    return QStringLiteral(" FY ") + QString::number(trs.LastQuarterYear()) + QStringLiteral(" Q") +
           QString::number(trs.LastQuarterNumber()) + QStringLiteral(" (Ended ") +
           ShownDate(trs.LastQuarterDate(), QStringLiteral("Short Date")) + QStringLiteral(")");
}

// The change of a figure from its year-ago quarter; none while either is missing.
std::optional<QString> salesChange(const rt::Variant& latest, const rt::Variant& yearAgo)
{
    const std::optional<double> now = numberOf(latest);
    const std::optional<double> before = numberOf(yearAgo);
    if (!now || !before)
        return std::nullopt;
    // A year-ago figure of zero has no ratio, so a plain 0.0 without a percent sign stands in its
    // place.
    if (*before == 0)
        return tenths(0.0);
    // The % in the format multiplies by 100, so the plain ratio goes in: 120 against 100 is 0.2
    // and prints as 20.0%.
    return rt::Format(rt::Variant(*now / *before - 1), TenthsPercent);
}

// The year-ago figure is judged first, so a missing, zero or negative one gives "NMF" even when
// the latest figure is missing too. Only a positive base with no latest figure returns nothing.
// From 0.50 to 0.40 the change is -20.0%.
std::optional<QString> epsChange(const rt::Variant& latest, const rt::Variant& yearAgo)
{
    const std::optional<double> before = numberOf(yearAgo);
    if (!before || *before <= 0)
        return QStringLiteral("NMF");
    const std::optional<double> now = numberOf(latest);
    if (!now)
        return std::nullopt;
    return rt::Format(rt::Variant(*now / *before - 1), TenthsPercent);
}

struct QuarterRow {
    int offset; // from FirstQuarterPos
    double fy;
};

void addQuarters(std::vector<PlacedText>& texts, clsTRS& trs)
{
    texts.push_back({quarterHeading(trs), 0.256498, 0.200846, PlacedText::Centre});
    // Code 0 reads the sales and code 1 the earnings per share. Call it inside the functions given
    // to addIfSound, so that an error in one lookup costs only its own text.
    const auto figure = [&trs](int offset, int code) {
        return trs.quarters.item(trs.FirstQuarterPos + offset).getData(code);
    };
    constexpr double SalesX = 0.305262;
    constexpr double EpsX = 0.413333;
    for (const QuarterRow& row :
         {QuarterRow{LatestQuarterOffset, 0.274841}, QuarterRow{YearAgoQuarterOffset, 0.30444}}) {
        addIfSound(texts, [&] { return right(rt::Format(figure(row.offset, 0), Tenths), SalesX, row.fy); });
        addIfSound(texts, [&] { return right(rt::Format(figure(row.offset, 1), Cents), EpsX, row.fy); });
    }
    constexpr double ChangeY = 0.334038;
    // The changes are worked out from the stored figures again, not from the rounded texts above
    // them.
    addIfSound(texts, [&]() -> std::optional<PlacedText> {
        const std::optional<QString> change =
            salesChange(figure(LatestQuarterOffset, 0), figure(YearAgoQuarterOffset, 0));
        return change ? std::optional(right(*change, SalesX, ChangeY)) : std::nullopt;
    });
    addIfSound(texts, [&]() -> std::optional<PlacedText> {
        const std::optional<QString> change =
            epsChange(figure(LatestQuarterOffset, 1), figure(YearAgoQuarterOffset, 1));
        return change ? std::optional(right(*change, EpsX, ChangeY)) : std::nullopt;
    });
}

} // namespace

// The historical rates are always listed, while a projected rate appears only once it has been
// set. A Null one is skipped before formatting, so the list holds two to four texts.
std::vector<PlacedText> FrontGrowthTexts(const clsTRS& trs)
{
    std::vector<PlacedText> texts;
    texts.push_back(right(tenths(trs.HistSalesGrowth), 0.365453, 0.965437));
    if (!trs.ProjSalesGrowth.isNull())
        addIfSound(texts, [&] { return right(rt::Format(trs.ProjSalesGrowth, Tenths), 0.365453, 0.98235); });
    texts.push_back(right(tenths(trs.HistEPSGrowth), 0.802033, 0.965437));
    if (!trs.ProjEPSGrowth.isNull())
        addIfSound(texts, [&] { return right(rt::Format(trs.ProjEPSGrowth, Tenths), 0.802033, 0.98235); });
    return texts;
}

// Only collects texts with their fractional positions and draws nothing, so the contents can be
// examined without a canvas. PrintDataOnTRSFront prints them in this order.
std::vector<PlacedText> FrontDataTexts(clsTRS& trs)
{
    std::vector<PlacedText> texts;
    addIdentity(texts, trs);
    addCapitalization(texts, trs);
    addQuarters(texts, trs);
    return texts;
}

// The time is a parameter, so the same study and time give the same text.
QString FrontFooterText(const clsTRS& trs, rt::Date now)
{
    return QStringLiteral("Printed: ") + rt::Format(rt::Variant(now), QStringLiteral("mm/dd/yy")) +
           QStringLiteral(" ") + rt::Format(rt::Variant(now), QStringLiteral("Medium Time")) +
           QStringLiteral(" Prepared by: ") + trs.PreparedBy + QStringLiteral("  Using The Veldrin");
}

// A SelectedLowPrice of 0 counts as not chosen yet. DrawFront stores the result in StockStudyDone
// on each full drawing.
bool IsStockStudyDone(clsTRS& trs)
{
    return !trs.ProjSalesGrowth.isNull() && !trs.ProjEPSGrowth.isNull() && trs.SelectedLowPrice != 0 &&
           !trs.projectionBaseMissing(AnnualIndex::EPS);
}

// Needs a registered canvas, since FrontCanvas is used here without a null test; DrawFront returns
// early when there is none.
void PrintGrowthOnTRSFront(clsTRS& trs)
{
    draw::Canvas& canvas = *trs.FrontCanvas;
    front_page::setFont(canvas, QStringLiteral("Arial"), 8, trs.FrontFontScale, true);
    canvas.setForeColor(draw::Black);
    for (const PlacedText& text : FrontGrowthTexts(trs))
        front_page::printPlaced(canvas, trs.FrontGeometry, text);
}

void PrintDataOnTRSFront(clsTRS& trs)
{
    draw::Canvas& canvas = *trs.FrontCanvas;
    canvas.setForeColor(draw::Black);
    // Set before the loop because right-aligned and centred texts are measured in the current
    // font.
    front_page::setFont(canvas, QStringLiteral("Courier New"), 8.25, trs.FrontFontScale, true, false);
    for (const PlacedText& text : FrontDataTexts(trs))
        front_page::printPlaced(canvas, trs.FrontGeometry, text);
    // The footer starts at the lower edge of the drawing rectangle and so runs into the bottom
    // margin. It is placed in canvas coordinates, not fractions, and keeps the font of the
    // figures.
    if (canvas.isPrinter()) {
        const PageGeometry& page = trs.FrontGeometry;
        front_page::printPlaced(canvas, FrontFooterText(trs, rt::Now()), page.L + page.W / 2, page.T + page.H,
                                PlacedText::Centre);
    }
}
