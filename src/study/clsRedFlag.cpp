/*
 * Turns a caution flag's numeric id into the wording shown for it. cautionFlagId stores the id and
 * copies a short title from a table, while getInfoText picks the long text by a separate switch
 * when asked. The two lists hold different ids, so an id may have a title, a long text or both.
 * Named values travel with the flag through addInfo, and one long text reads such a value back, so
 * it must be added before that text is requested.
 */
#include "clsRedFlag.h"

#include "frame/clsCollector.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

namespace {

struct ShortTitle {
    std::int16_t id;
    std::int16_t section;
    const char* text;
};

// Searched from the top, so each id should appear once; a second row with the same id would never
// be reached. Ids 210 and 220, among others, have a long text but no row here.
constexpr ShortTitle ShortTitles[] = {
    {100, 0, "Debt to capital > 33%"},
    {200, 1, "Stability: Sales R-Squared < 90"},
    {201, 1, "Stability: Growth declined more than one year of past 10"},
    {202, 1, "Stability: Decline in last year"},
    {300, 1, "Stability: EPS R-Squared < 90"},
    {301, 1, "Inconsistent historical earnings growth"},
    {302, 1, "Inconsistent historical earnings growth"},
    {400, 1, "High Projected Sales Growth"},
    {401, 1, "High Projected Sales Growth"},
    {500, 1, "High Projected EPS Growth"},
    {501, 1, "High Projected EPS Growth"},
    {502, 1, "High Projected EPS Growth"},
    {600, 2, "Trend pretax profit"},
    {700, 2, "Trend Earned Equity"},
    {800, 4, "High P/E projection"},
    {801, 4, "High P/E projection"},
    {900, 4, "Low P/E Projection"},
    {901, 4, "Low P/E Projection"},
    {1000, 4, "Relative Value"},
    {1100, 4, "Upside/DownSide Ratio"},
    {1200, 5, "Total Return"},
};

const QString Quote = QStringLiteral("\"");
// Shared by texts 152, 153, 220 and 320, so a change here alters all four. Their own wording ends
// in two spaces to separate the sentences.
const QString GuidelineSentence =
    QStringLiteral("This is based upon guidelines that call for a minimum of around 7% growth for a large "
                   "company to 12% for a smaller one.");
const QString OutlierAdvice =
    QStringLiteral("It appears that some historical data may be irrelevant for forcasting future growth.  You "
                   "may wish to eliminate some data as outliers.  (A good guideline is to eliminate such data "
                   "only when doing so will reduce the historical growth rate.)");

// "RV" - 100 as a whole number, halves to even.
QString relativeValueExcess(const clsRedFlag& flag)
{
    try {
        // An RV of 123.4 gives 23, while 112.5 gives 12 and 113.5 gives 14.
        return rt::CStr(rt::Variant(rt::CInt(rt::Variant(rt::CSng(flag.getInfo(QStringLiteral("RV"))) - 100.0f))));
    } catch (const rt::Error&) {
        // A value that cannot be converted leaves an empty string, so the caller still gets its
        // sentence, only without the number.
        return QString();
    }
}

} // namespace

void clsRedFlag::cautionFlagId(std::int16_t id)
{
    // Both are set before the search, so an id without a title still selects its long text.
    flagnum = id;
    longerTextId = id;
    // An id with no row ends the loop with shortText, trsSection and HelpId untouched. A flag
    // changed from 200 to 210 would keep the title and section of 200, so give each new id a fresh
    // flag.
    for (const ShortTitle& title : ShortTitles) {
        if (title.id == id) {
            shortText = QString::fromLatin1(title.text);
            trsSection = title.section;
            HelpId = 0;
            return;
        }
    }
}

void clsRedFlag::addInfo(const QString& name, const rt::Variant& value)
{
    // Copying a flag copies only the shared pointer: once the collector exists, a value added
    // through one copy shows in the other.
    if (!info)
        info = std::make_shared<clsCollector>();
    info->item(name, value);
}

rt::Variant clsRedFlag::getInfo(const QString& name) const
{
    // Creates no collector: while there is none the answer is Null, the same as for a name never
    // added.
    return info ? info->item(name) : rt::Variant::null();
}

QString clsRedFlag::getInfoText() const
{
    // Chosen by longerTextId, not flagnum. cautionFlagId sets them alike, but both are public, so
    // changing longerTextId afterwards gives the flag another text under the same id. The text is
    // built anew on each call.
    switch (longerTextId) {
    case 100:
        return QStringLiteral("More than one third of this company's capitalization consists of debt. You may want "
                              "to consider the nature of the industry and this company's prior track record in "
                              "order to determine whether or not this is acceptable.");
    case 150:
        return QStringLiteral("Caution!  Sales declined this quarter from the same quarterlast year.");
    case 151:
        return QStringLiteral("Caution!  Earnings declined this quarter from the same quarter last year.");
    case 152:
        return QStringLiteral("Sales growth seems a bit low this quarter.  ") + GuidelineSentence;
    case 153:
        return QStringLiteral("Earnings growth seems a bit low this quarter.  ") + GuidelineSentence;
    case 200:
        return QStringLiteral("Is this company's sales growth sufficiently predictable?");
    case 210:
    case 310:
        return OutlierAdvice;
    case 220:
        return QStringLiteral("Sales growth seems to be insufficient to make this company a good growth stock "
                              "candidate.  ") +
               GuidelineSentence;
    case 230:
        return QStringLiteral("Sales have declined during the last fiscal year.  It might be well to wait until "
                              "this company has resumed positive growth and shown that it can sustain it.");
    case 300:
        return QStringLiteral("Is this company's earnings growth sufficiently predictable?");
    case 320:
        return QStringLiteral("Earnings growth seems to be insufficient to make this company a good growth stock "
                              "candidate.  ") +
               GuidelineSentence;
    case 330:
        return QStringLiteral("Earnings have declined during the last fiscal year.  It might be well to wait until "
                              "this company has resumed positive growth and shown that it can sustain it.");
    case 400:
        return QStringLiteral("You may wish to reduce your projected sales growth rate since it's difficult to "
                              "sustain revenue growth at more than 20% for very long.");
    case 410:
        return QStringLiteral("Caution!  Did you intend to forcast sales to grow at a higher rate than that at "
                              "which they have grown historically?");
    case 500:
        return QStringLiteral("You may wish to reduce your projected earnings growth rate since it's difficult to "
                              "sustain earnings growth at more than 20% for very long.");
    case 510:
        return QStringLiteral("Caution!  Did you intend to forcast earnings to grow at a higher rate than that at "
                              "which they have grown historically?");
    case 520:
        return QStringLiteral("You can't count on earnings to grow at a faster rate than sales over the long term.");
    case 600:
        return QStringLiteral("Caution! A significant down-trend in profit margins may indicate that management is "
                              "having difficulty  controlling costs.");
    case 700:
        return QStringLiteral("It appears that some PEs may be unreasonably high and should have been eliminated "
                              "from the calculation of the averages.");
    case 800:
        return QStringLiteral("Do you want to rely upon investors paying more than 30 times earnings for this "
                              "stock in order for you to make money?");
    case 810:
        return QStringLiteral("Do you want to estimate the future high PE to exceed the average high?");
    case 820:
        return QStringLiteral("Do you want to estimate the future low PE to exceed the average low?");
    case 830:
        // With growth projected at 12 percent, 150% of it is 18, so a high PE of 20 has a ratio of
        // 20 / 12 = 1.67 and lies above the limit of 1.5.
        return QStringLiteral("Do you want to estimate the future high PE at a higher figure than 150% of your "
                              "projected earnings growth rate (") +
               Quote + QStringLiteral("PEG Ratio") + Quote + QStringLiteral(" greater than 1.5)?");
    case 840:
        return QStringLiteral("Do you want to estimate the future low PE at a higher figure than your projected "
                              "earnings growth rate (") +
               Quote + QStringLiteral("PEG Ratio") + Quote + QStringLiteral(" greater than 1)?");
    case 910:
        return QStringLiteral("Is the stock selling at this low price for some reason that your not aware of?");
    case 920:
        return QStringLiteral("(Perhaps you haven't taken into account all of the possible risks when estimating "
                              "the low price.)");
    case 1000:
        return QStringLiteral("You may wish to find out why this stock is selling at such a low multiple of "
                              "earnings compared with what it has sold for historically.");
    case 1010:
        // The one text that needs data: "RV" must have been added to this flag. It is relative to
        // 100, so an RV of 123.4 reads as 23 percent higher, and one below 100 would put a
        // negative number into the sentence.
        return QStringLiteral("This stock is selling at a ") + relativeValueExcess(*this) +
               QStringLiteral(" percent higher multiple of earnings than the average that investors have paid for "
                              "it over the past five years.");
    case 1020:
        return QStringLiteral("Your potential loss is greater than your potential gain.");
    case 1030:
        return QStringLiteral("Your potential gain is projected to be less than three times your potential loss.");
    case 1040:
        // Doubling in five years takes about 14.9 percent a year, as 1.149 to the fifth power is
        // about 2.
        return QStringLiteral("This stock is not likely to double your money over the next five years.");
    case 1050:
        return QStringLiteral("It appears that you are likely to lose money if you buy this stock.");
    default:
        return QStringLiteral("Longer Explaination goes here");
    }
}
