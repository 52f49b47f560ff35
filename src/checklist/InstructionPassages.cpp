/*
 * Turns a passage key into the explanatory text that belongs to it. The texts sit in one
 * compile-time table, each beside its key, and PassageText walks that table from the top until a
 * key matches. Because the key travels with the text, the table's order carries no meaning and
 * need not follow the enumeration. The table stays as raw UTF-8 and a string is built at each
 * call, so there is no shared state to set up.
 */
#include "InstructionPassages.h"

namespace checklist {

namespace {

// Pairs a key with its text, so that a passage can be moved without touching the others. A new
// Passage value needs an entry here too, since nothing at compile time checks that the table
// covers the enumeration.
struct PassageEntry {
    Passage passage;
    // Points at a string literal, which lives as long as the program, so nothing frees it. The
    // compiler joins neighbouring literals with nothing between them, so a piece that continues on
    // the next line must itself end in a space.
    const char* text; // UTF-8
};

// Plain, encouraging, addressed to someone studying a stock for the first time.
constexpr PassageEntry Passages[] = {
    {Passage::NameAndTicker,
     "Enter the name of the company you are studying, then its ticker symbol. Both are printed at the top "
     "of the Value Line and Standard & Poor's reports."},
    {Passage::TickerHelp, "Read the help to learn where else you can find a company's ticker."},
    {Passage::MostRecentYear,
     "Determine the most recent year for which the data are complete and enter it in the box."},
    {Passage::WhereSales,
     "In the Value Line report, sales are on line 11, labelled Sales ($mil). In the Standard & Poor's "
     "report, they are on page 2, on the first line of the Income Statement Analysis section. Most "
     "companies call this income either Sales or Revenues, while banks and insurance companies use other "
     "terms for it. For our purposes, Sales and Revenues are used interchangably."},
    {Passage::WhereEarnings,
     "Earnings Per Share are on line 3 of the Value Line report. In the Standard & Poor's report, look on "
     "page 2, in the Per Share Data ($) section, for the Earnings of each year."},
    {Passage::FasterEarnings,
     "Earnings Per Share grew faster than sales. Over the long run, you should not expect a company's "
     "earnings to keep growing faster than its sales."},
    {Passage::LearnAbout,
     "Learning a little about the company will help you answer these questions. Read what the Value Line "
     "and Standard & Poor's reports say about its business and what has driven its growth."},
    {Passage::WhereToLearn,
     "Your public library is a good place to find these reports, and the company's annual report tells "
     "its own story. You can also call the company's shareholder relations department and ask for one."},
    {Passage::GrowthContinue,
     "From what you have learned about the company's sources of growth, will the factors that produced its "
     "growth in sales and earnings per share continue to work for the next five years?"},
    {Passage::WherePrice,
     "The present price can be found in the newspaper or on the Internet. If no more recent figure is "
     "available, you may use the last year's EPS."},
    {Passage::WherePricesFirst,
     "In the Value Line report, the high and low prices are at the top of the graph section."},
    {Passage::WherePricesOther,
     "In the Standard & Poor's report, you will find them on page 2, in the Per Share Data ($) section."},
    {Passage::PriceFollows,
     "When a company grows in sales and earnings per share, the price of its stock will rise over time to "
     "reflect that increase in value."},
    {Passage::CurrentPE, "How does the current P/E compare with the average?"},
    {Passage::SameMultiple,
     "Can the stock be expected to keep selling at the same multiple of its earnings, or should that "
     "multiple be adjusted?"},
    {Passage::IdealRate, "Ideally, we look for a 14.9% compounded annual rate of growth."},
};

} // namespace

QString PassageText(Passage passage)
{
    for (const PassageEntry& entry : Passages)
        if (entry.passage == passage)
            return QString::fromUtf8(entry.text);
    // A key without an entry gives a null string, which also counts as empty, so a forgotten
    // passage yields blank text and no error.
    return {};
}

} // namespace checklist
