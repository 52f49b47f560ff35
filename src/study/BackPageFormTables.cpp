/*
 * Holds the form's content as data: text styles, captions and rules, all in design units. The add
 * functions append one section each to a vector, and Captions and Rules build their tables on the
 * first call and return the same one afterwards. Captions refer to styles by number and rules name
 * the pen pass that draws them, so table order matters only among entries of one style or one
 * pass. The figure positions used for printing are tied to the rule coordinates here.
 */
#include "BackPageFormTables.h"

#include <initializer_list>
#include <utility>

namespace backform {

// An entry's place is its style number, so inserting or reordering entries would restyle captions
// throughout the form.
const std::vector<TextStyle>& TextStyles()
{
    // Sizes are multiplied by the font scale and cut to whole points when used. At a scale of 1,
    // 9.75 becomes 9 and 6.75 becomes 6, so styles 5 and 6 then print at the same size.
    static const std::vector<TextStyle> styles = {
        {"Times New Roman", 18.75F, true, false}, // 1 section numbers
        {"Times New Roman", 9.75F, true, false},  // 2 section titles
        {"Arial", 8.25F, false, false},           // 3
        {"Arial", 6.75F, true, false},            // 4 part headings
        {"Arial", 6.75F, false, false},           // 5
        {"Arial", 6.0F, false, false},            // 6 reference marks
        {"Arial Narrow", 9.75F, true, false},     // 7 row letters
        {"Arial Narrow", 8.25F, false, false},    // 8
        {"Arial Narrow", 6.75F, false, false},    // 9
        {"Arial Narrow", 6.75F, true, false},     // 10
        {"Arial Narrow", 6.75F, false, true},     // 11 explanations
    };
    return styles;
}

namespace {

// Three captions here carry a second text, which replaces the first when the debt row is shown:
// the row title, its letter and its formula. Texts are read as UTF-8, which the division signs
// depend on.
void addManagementCaptions(std::vector<Caption>& c)
{
    // An entry gives style, x, y and text, then optionally the debt text and the anchor. The
    // section number's y of -45 puts its top slightly above the drawing rectangle, by 4.5 units on
    // a grid 1527 high.
    c.insert(c.end(), {
        {1, 758, -45, "2"},
        {8, 4418, 135, "Company"},
        {2, 1089, 150, "EVALUATING MANAGEMENT"},
        {8, 8918, 495, "LAST 5 "},
        {5, 10223, 510, "TREND"},
        {8, 8783, 675, "YEAR AVG."},
        {5, 9968, 705, "UP"},
        {5, 10553, 705, "DOWN"},
        {6, 1178, 930, "% Pre-tax Profit on Sales"},
        {7, 953, 975, "A"},
        {6, 1178, 1080, "(Net Before Taxes ÷ Sales)"},
        {6, 1178, 1335, "% Earned on Equity", "% Debt to Equity"},
        {7, 953, 1365, "B", "C"},
        {6, 1178, 1485, "(E/S ÷ Book Value)", "*(LT Debt ÷ Bk Val * Shrs)"},
    });
}

// Column letters, headings and row numbers have to stay in step with the rules of addHistoryRules.
// Row numbers start at 3255, 38 units below the rule at 3217, and follow its spacing of 294 only
// roughly.
void addHistoryCaptions(std::vector<Caption>& c)
{
    c.insert(c.end(), {
        {1, 755, 1620, "3"},
        {2, 1089, 1785, "PRICE-EARNINGS HISTORY as an indicator of the future"},
        {11, 953, 2070,
         "This shows how stock prices have fluctuated with earnings and dividends.  It is a building block "
         "for translating earnings into future stock prices."},
        {8, 2798, 2295, "PRESENT PRICE"},
        {8, 5483, 2295, "HIGH THIS YEAR"},
        {8, 8318, 2295, "LOW THIS YEAR"},
        {8, 2603, 2550, "A"},
        {8, 3803, 2550, "B"},
        {8, 4973, 2550, "C"},
        {8, 6128, 2550, "D"},
        {8, 7178, 2550, "E"},
        {8, 8273, 2550, "F"},
        {8, 9323, 2550, "G"},
        {8, 10478, 2550, "H"},
        {8, 3053, 2685, "PRICE"},
        {5, 4748, 2730, "Earnings"},
        {5, 6068, 2745, "Price Earnings Ratio"},
        {5, 8048, 2745, "Dividend"},
        {3, 1238, 2760, "Year"},
        {5, 9068, 2790, "% Payout"},
        {5, 10103, 2790, "% High Yield"},
        {5, 4913, 2865, "Per"},
        {5, 8213, 2880, "Per"},
        {9, 6008, 2925, "HIGH"},
        {9, 7073, 2925, "LOW"},
        {8, 2453, 2970, "HIGH"},
        {8, 3713, 2970, "LOW"},
        {5, 8978, 2970, "F ÷ C X 100"},
        {5, 10118, 2970, "F ÷ B X 100"},
        {5, 4838, 3000, "Share"},
        {5, 8138, 3015, "Share"},
        {9, 5978, 3045, "A ÷ C"},
        {9, 7043, 3045, "B ÷ C"},
        {3, 896, 3255, "1"},
        {3, 893, 3555, "2"},
        {3, 893, 3855, "3"},
        {3, 893, 4140, "4"},
        {3, 893, 4440, "5"},
        {3, 896, 4725, "6"},
        {3, 893, 5025, "7"},
        {3, 893, 5325, "8"},
        {8, 1133, 4725, "TOTAL"},
        {8, 1133, 5025, "AVERAGE"},
        {8, 1133, 5325, "AVERAGE PRICE EARNINGS RATIO"},
        {3, 5483, 5325, "9"},
        {8, 5693, 5325, "CURRENT PRICE EARNINGS RATIO"},
    });
}

// Two captions are anchored to rules instead of by their left end. The high P/E caption ends at
// 2172, where the blank after it begins, and the 3E7 mark is centred at 3419.5, the middle of the
// blank from 2626 to 4213. Their null debt text is there to reach the anchor argument.
void addForecastCaptions(std::vector<Caption>& c)
{
    c.insert(c.end(), {
        {1, 755, 5565, "4"},
        {2, 1088, 5745, "EVALUATING RISK and REWARD over the next 5 years"},
        {11, 953, 6030,
         "Assuming one recession and one business boom every 5 years, calculations are made of how high and "
         "how low the stock might sell.  The upside-downside ratio is the key to evaluating risk and reward."},
        {4, 998, 6315, "A HIGH PRICE -- NEXT 5 YEARS"},
        {5, 2172, 6525, "Avg. High P/E ", nullptr, Anchor::RightEnd},
        {5, 3908, 6525, "X Estimate High Earnings/Share"},
        {5, 7673, 6525, "= Forecast High Price $"},
        {6, 2708, 6675, "(3D7 as adj.)"},
        {6, 10568, 6675, "(4A1)"},
        {4, 998, 6825, "B LOW PRICE -- NEXT 5 YEARS"},
        {5, 8243, 7020, "=  $"},
        {5, 1388, 7035, "(a)  Avg. Low P/E"},
        {5, 4388, 7035, "X Estimated Low Earnings/Share"},
        {6, 3419.5, 7176.9, "(3E7 as adj.)", nullptr, Anchor::Centre},
        {5, 1388, 7305, "(b)  Avg. Low Price of Last 5 Years  ="},
        {6, 4613, 7470, "(3B7)"},
        {5, 1388, 7635, "(c)  Recent Severe Market Low Price ="},
        {5, 4523, 7920, "="},
        {5, 6758, 7920, "="},
        {5, 3473, 7950, "Present Divd."},
        {5, 1388, 7995, "(d)  Price Dividend Will Support"},
        {5, 4208, 8100, "(H)"},
        {5, 3473, 8145, "High Yield"},
        {5, 1388, 8265, "Selected Estimate Low Price"},
        {5, 8828, 8280, "=  $"},
        {6, 9953, 8430, "(4B1)"},
    });
}

// The three zone rows stand at about 9165, 9450 and 9705, above the blanks that addRiskRules draws
// at 9340, 9623 and 9878. The word between the two prices starts at 5003, inside the gap from 4950
// to 5177.
void addZoningCaptions(std::vector<Caption>& c)
{
    c.insert(c.end(), {
        {4, 998, 8550, "C ZONING"},
        {5, 2303, 8730, "High Forecast Price Minus"},
        {5, 5048, 8730, "Low Forecast Price  Equals"},
        {5, 7898, 8730, "Range.  1/3 of Range = "},
        {6, 1643, 8880, "(4A1)"},
        {6, 4343, 8880, "(4B1)"},
        {6, 7403, 8880, "(C)"},
        {6, 9773, 8880, "(4CD)"},
        {5, 2063, 9165, "Lower 1/3 ="},
        {5, 5003, 9180, "to"},
        {6, 2948, 9195, "(4B1)"},
        {5, 7163, 9210, "(Buy)"},
        {6, 1718, 9225, "(4C2)"},
        {5, 2033, 9450, "Middle 1/3 ="},
        {5, 5003, 9465, "to"},
        {5, 7163, 9495, "(Maybe)"},
        {6, 1718, 9510, "(4C3)"},
        {5, 2048, 9705, "Upper 1/3 ="},
        {5, 5003, 9720, "to"},
        {6, 6773, 9750, "(4A1)"},
        {5, 7163, 9750, "(Sell)"},
        {6, 1718, 9765, "(4C4)"},
        {5, 1133, 10050, "Present Market Price of"},
        {5, 6413, 10050, "is in the"},
        {5, 10373, 10050, "Range"},
        {6, 8648, 10185, "(4C5)"},
    });
}

// Fractions are set as two captions around a bar: High Price at 10605 and Present Price at 10984
// lie on either side of the bar at 10842. The price target does the same around 11745.
void addRatioCaptions(std::vector<Caption>& c)
{
    c.insert(c.end(), {
        {4, 998, 10365, "D UP-SIDE DOWN-SIDE RATIO (Potential Gain vs. Risk of Loss)"},
        {5, 1298, 10605, "High Price"},
        {5, 3473, 10605, "Minus Present Price"},
        {6, 1988, 10635, "(4A1)"},
        {5, 6218, 10830, "="},
        {5, 8453, 10830, "="},
        {5, 10336, 10830, "To 1"},
        {6, 4658, 10965, "(4B1)"},
        {5, 3593, 10980, "Minus Low Price"},
        {5, 1298, 10984, "Present Price"},
        {6, 9338, 11040, "(4D)"},
        {4, 998, 11250,
         "E PRICE TARGET (Note: This shows the potential market price appreciation over the next five years "
         "in simple interest terms.)"},
        {5, 1298, 11505, "High Price"},
        {6, 1988, 11535, "(4A1)"},
        {5, 10073, 11672, "% Appreciation"},
        {5, 3953, 11700, "= ("},
        {5, 5498, 11700, ")   X 100 =   ("},
        {5, 7748, 11700, ")   - 100  ="},
        {6, 9203, 11850, "(4E)"},
        {5, 1298, 11880, "Present Market Price"},
    });
}

// The yield fraction is split by the bar at 12832, with the dividend caption at 12615 above it and
// the price caption at 12870 below. The appreciation line at 14070 and its divisor 5 at 14280
// enclose the bar at 14272 in the same way.
void addPotentialCaptions(std::vector<Caption>& c)
{
    c.insert(c.end(), {
        {1, 758, 12060, "5"},
        {2, 1089, 12225, "5-YEAR POTENTIAL"},
        {11, 3186, 12270,
         "This combines price appreciation with dividend yield to get an estimate of total return.  It "
         "provides a standard for comparing income and growth stocks."},
        // The note's top stands just under the heavy rule below the title (at 12486, three
        // pixels wide), not on it, where the rule would strike its capitals.
        {10, 5063, 12510,
         "Note: Results are expressed as a simple rate; use the table below to convert to a compound rate."},
        {4, 1043, 12615, "A"},
        {5, 1178, 12615, "Present Full Year's Dividend $"},
        {5, 4448, 12840, "="},
        {5, 5918, 12840, "X 100 ="},
        {5, 7568, 12840, "Present Yield or % Returned on Purchase Price"},
        {5, 1193, 12870, "Present Price of Stock"},
        {5, 2783, 12930, "$"},
        {6, 6923, 12975, "(5A)"},
        {4, 1043, 13185, "B AVERAGE YIELD OVER NEXT 5 YEARS"},
        {5, 1223, 13365, "Avg. Earnings Per Share Next 5 Years"},
        {5, 4793, 13365, "X Avg. % Payout"},
        {6, 5963, 13425, "(3G7)"},
        {5, 7538, 13425, "="},
        {5, 9128, 13470, "="},
        {5, 10703, 13470, "%"},
        {6, 9923, 13695, "(5B)"},
        {5, 6668, 13770, "Present Price $"},
        {4, 1043, 13875, "C ESTIMATED AVERAGE ANNUAL RETURN OVER NEXT FIVE YEARS"},
        {6, 3143, 14055, "(4E)"},
        {5, 1208, 14070, "5 Year Appreciation Potential"},
        {5, 2408, 14280, "5"},
        {5, 5873, 14280, "%"},
        {5, 1103, 14415, "Average Yield"},
        {6, 2018, 14445, "(5B)"},
        {5, 5873, 14550, "%"},
        {5, 1103, 14625, "Average Total Annual Return Over the Next 5 Years"},
        {6, 4403, 14700, "(5C)"},
        {5, 5873, 14775, "%"},
    });
}

// Horizontal segments at one height.
void across(std::vector<Rule>& r, RulePass pass, double y, std::initializer_list<std::pair<double, double>> spans)
{
    // Each pair becomes a rule of its own, so {5138, 10448} at 315 runs from (5138, 315) to
    // (10448, 315). The box member is left to its default here and in down, whereas boxes are
    // pushed directly with an explicit true.
    for (const auto& [x1, x2] : spans)
        r.push_back({pass, x1, y, x2, y});
}

// Vertical rules over one height range.
void down(std::vector<Rule>& r, RulePass pass, double y1, double y2, std::initializer_list<double> xs)
{
    for (double x : xs)
        r.push_back({pass, x, y1, x, y2});
}

// Draws the grid for the ten years, the average and the trend. Its vertical rules fix the columns
// of the printed figures, which are centred halfway between neighbours.
void addManagementRules(std::vector<Rule>& r)
{
    const RulePass thin = RulePass::ThinRules;
    across(r, thin, 315, {{5138, 10448}});
    across(r, RulePass::HeavyRules, 388, {{698, 11093}});
    across(r, thin, 495, {{2682, 11093}});
    across(r, thin, 689, {{9712, 11093}});
    // These three lines bound rows A and B, which leaves 387 and 388 units for them.
    for (double y : {883, 1270, 1658})
        across(r, thin, y, {{896, 11093}});
    down(r, thin, 883, 1658, {893});
    // Starts at 689, lower than the other column rules, because it divides UP from DOWN beneath
    // the shared TREND heading.
    down(r, thin, 689, 1658, {10449});
    // Changing one of these values shifts the middle of the columns on both sides, and the
    // matching constants in the figures' code do not follow by themselves.
    down(r, thin, 495, 1658, {2678, 3278, 3844, 4423, 5007, 5602, 6197, 6792, 7388, 7983, 8635, 9712, 11093});
}

// Combines the outer box, the column and row rules and the hatched cells of section 3. The
// hatching is pushed in the middle of the list but still drawn first, since its pass comes first.
void addHistoryRules(std::vector<Rule>& r)
{
    const RulePass thin = RulePass::ThinRules;
    across(r, RulePass::HeavyRules, 2032, {{698, 11093}});
    across(r, thin, 2490, {{3968, 5363}, {6651, 8068}, {9485, 10903}});
    // The frame around the whole table goes in the thin pass, where the fill is transparent. In
    // the hatched pass its inside would be filled with hatching.
    r.push_back({thin, 833, 2535, 11138, 5569, true});
    across(r, thin, 2933, {{2030, 4440}, {5602, 7728}});
    // These two begin at 2933, under the headings PRICE and Price Earnings Ratio, and split each
    // into a high and a low column.
    down(r, thin, 2933, 5286, {3249, 6651});
    across(r, thin, 3217, {{833, 11122}});
    down(r, thin, 3217, 5569, {1027});
    // Totals and averages of columns A, C, F and H.
    for (const auto& [x1, x2] : {std::pair{2030.0, 3249.0}, {4440.0, 5602.0}, {7728.0, 8862.0}, {9911.0, 11138.0}})
        r.push_back({RulePass::HatchedBoxes, x1, 4687, x2, 5275, true});
    // Encloses the number 9 in the last row, which holds two ratios side by side and so has none
    // of the column rules above it.
    down(r, thin, 5275, 5569, {5404, 5630});
    // The columns end at 5286, 11 units past the rule at 5275, so they cross it and stop short of
    // the last row.
    down(r, thin, 2536, 5286, {2030, 4440, 5602, 7728, 8862, 9911});
    // Continues from 3217 in steps of 294, giving five year rows, then total and average. The last
    // row is closed by the frame at 5569.
    for (double y : {3511, 3805, 4099, 4393, 4687, 4981, 5275})
        across(r, thin, y, {{840, 11129}});
}

// Most rules here are blanks to write on, so their ends must suit the captions of the forecast,
// zoning and ratio sections. The fraction bars run longer than the blanks above and below them and
// are drawn later with a wider pen.
void addRiskRules(std::vector<Rule>& r)
{
    const RulePass thin = RulePass::ThinRules;
    const RulePass bar = RulePass::FractionBars;
    across(r, RulePass::HeavyRules, 5989, {{698, 11093}});
    across(r, thin, 6675, {{2172, 3873}, {5914, 7615}, {9202, 10959}});
    across(r, thin, 7185, {{2626, 4213}, {6537, 8125}, {8578, 10392}});
    across(r, thin, 7469, {{3816, 5630}});
    across(r, thin, 7837, {{3816, 5630}});
    across(r, thin, 8092, {{4723, 6651}, {6934, 8975}});
    across(r, thin, 8100, {{3413, 4343}});
    across(r, thin, 8432, {{3306, 8748}, {9089, 11016}});
    across(r, thin, 8880, {{7043, 7865}});
    across(r, thin, 8886, {{1265, 2285}, {3929, 4978}, {9429, 10959}});
    // One pair of blanks per zone, for its lower and upper price.
    for (double y : {9340, 9623, 9878})
        across(r, thin, y, {{2966, 4950}, {5177, 7104}});
    across(r, thin, 10190, {{2654, 6367}, {6963, 10336}});
    across(r, thin, 10785, {{2002, 3476}, {4723, 6084}});
    // The bar spans both terms of the ratio, from 1322 to 6084, with the blanks for the upper
    // terms at 10785 and for the lower ones at 11125.
    across(r, bar, 10842, {{1322, 6084}});
    across(r, thin, 10984, {{6367, 8266}, {8692, 10307}});
    across(r, thin, 11125, {{2144, 3533}, {4666, 6084}});
    across(r, thin, 11685, {{2002, 3759}});
    across(r, bar, 11745, {{1328, 3759}});
    across(r, thin, 11834, {{8522, 10052}});
    across(r, thin, 11862, {{4128, 5404}, {6396, 7671}});
    across(r, thin, 12030, {{2626, 3759}});
}

// Here thin means the section 5 pass. It has the same width as the ordinary thin rules but comes
// after the dotted rule and sets the pen back to solid.
void addPotentialRules(std::vector<Rule>& r)
{
    const RulePass thin = RulePass::Section5Rules;
    const RulePass bar = RulePass::FractionBars;
    // The note in addPotentialCaptions is placed at 12510 to clear this rule, so the two have to
    // move together.
    across(r, RulePass::HeavyRules, 12486, {{698, 11093}});
    across(r, thin, 12781, {{3136, 4326}});
    across(r, bar, 12832, {{1208, 4326}});
    across(r, thin, 12968, {{4610, 5800}, {6537, 7558}});
    across(r, thin, 13110, {{2909, 4326}});
    across(r, thin, 13535, {{3646, 4695}});
    across(r, thin, 13592, {{5970, 7444}});
    across(r, bar, 13620, {{7728, 8975}});
    across(r, thin, 13677, {{9315, 10676}});
    across(r, thin, 13932, {{7728, 8975}});
    across(r, thin, 14220, {{3083, 4585}});
    across(r, bar, 14272, {{1180, 4581}});
    across(r, thin, 14431, {{4950, 5829}});
    // The form's one dotted rule leads from the yield caption towards its blank at 4950. Its pass
    // must be followed by the section 5 pass, or the later bars would be dotted too.
    across(r, RulePass::DottedRule, 14555, {{2285, 4493}});
    // The last two lie 56 units apart and form a double line under the total return.
    for (double y : {14697, 14924, 14980})
        across(r, thin, y, {{4950, 5829}});
}

} // namespace

// The static table is filled by the lambda on the first call, and the returned reference stays
// valid until the program ends. Within one style, captions print in the order of these calls.
const std::vector<Caption>& Captions()
{
    static const std::vector<Caption> captions = [] {
        std::vector<Caption> c;
        addManagementCaptions(c);
        addHistoryCaptions(c);
        addForecastCaptions(c);
        addZoningCaptions(c);
        addRatioCaptions(c);
        addPotentialCaptions(c);
        return c;
    }();
    return captions;
}

// Built once like the captions. A new rule may go into any of the add functions, because its pass,
// not its place in the list, decides the pen and when it is drawn.
const std::vector<Rule>& Rules()
{
    static const std::vector<Rule> rules = [] {
        std::vector<Rule> r;
        addManagementRules(r);
        addHistoryRules(r);
        addRiskRules(r);
        addPotentialRules(r);
        return r;
    }();
    return rules;
}

} // namespace backform
