#pragma once

// The explanatory passages of the check list's instructions, written for a beginner and
// kept together in one table so that they are read and reviewed as one text.

#include <QString>

namespace checklist {

enum class Passage {
    NameAndTicker,    // step 1
    TickerHelp,       // step 1
    MostRecentYear,   // step 1
    WhereSales,       // step 2
    WhereEarnings,    // step 4
    FasterEarnings,   // step 6
    LearnAbout,       // step 7
    WhereToLearn,     // step 7
    GrowthContinue,   // step 8
    WherePrice,       // step 9
    WherePricesFirst, // step 10
    WherePricesOther, // step 10
    PriceFollows,     // step 11
    CurrentPE,        // step 13
    SameMultiple,     // step 13
    IdealRate,        // step 14
};

QString PassageText(Passage passage);

} // namespace checklist
