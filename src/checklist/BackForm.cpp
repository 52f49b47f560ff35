// The back page form: the reasons for past growth and whether they continue, the price
// record of the stock with its five-year table and price analysis, and the conclusion.
// Grid 5950 x 4050.

#include "FormPainter.h"

namespace checklist {

namespace {

// The few places given as fractions of the page, in grid units.
constexpr double W(double fraction)
{
    // The result is still in grid units, so it mixes freely with the plain numbers in the tables
    // and goes through FormPainter::x later like them. W(0.51) is 0.51 * 5950 = 3034.5. It is
    // constexpr because the constexpr tables below are built from it.
    return fraction * BackGrid.width;
}
// Heights scale by 4050, not 5950, so a vertical place must use H: H(0.25) is 1012.5, while
// W(0.25) would be 1487.5.
constexpr double H(double fraction)
{
    return fraction * BackGrid.height;
}

// Sizes are points before scaling; FormPainter::setFont multiplies them by the page's font scale.
// The third value is bold, and italic stays false when left out.
constexpr FormFont Label{Face::Arial, 6.75};
constexpr FormFont Question{Face::Arial, 8.25, true};
constexpr FormFont SectionNumber{Face::Times, 20.25, true};
constexpr FormFont Heading{Face::Times, 9.75, true};
constexpr FormFont Note{Face::Times, 6.75, true};

// ---- reasons for past growth ----

constexpr FormText GrowthTexts[] = {
    {"Discuss Possible Reasons for Past Growth:", Question, 300, 90},
    {"A new product was successful", Label, 480, 160},
    {"A cyclical business that experienced recovery", Label, 480, 240},
    {"A research program has produced several new products or uses for older products", Label, 480, 310},
    {"Purchase another company", Label, 480, 380},
    {"Has taken larger share of business in its field", Label, 480, 460},
    {"Skill of management", Label, 480, 530},
    {"Will Factors Which Produced Past Growth Continue Effective", Question, 300, 630},
    {"for the next five years", Label, 480, 700},
    {"yes,", Label, 1860, 700},
    {"yes, but less effective, ", Label, 2520, 700},
    {"no.", Label, 3940, 700},
};

// The first six lines follow the six reasons above in order, each starting to the right of its
// text and 40 to 50 units below the text's top. The first reason has its top at 160 and its line
// at 210.6. The ends are fixed numbers, not measured from the text, so a longer wording needs a
// larger x1 here.
constexpr FormLine GrowthLines[] = {
    {1840, H(0.052), 2900, H(0.052)},
    {2480, 280, 3500, 280},
    {3960, 350, 4940, 350},
    {1660, 420, 2560, 420},
    {2420, 500, 3360, 500},
    {1360, 570, 2420, 570},
    // before each continue choice
    {1440, 750, 1820, 750},
    {2140, 750, 2440, 750},
    {3500, 750, 3900, 750},
};

// ---- section 3 ----

constexpr FormText PriceTexts[] = {
    {"3", SectionNumber, 300, 770},
    {"PRICE RECORD OF THE STOCK", Heading, 480, 830},
    {"Present Price $", Label, 500, 960},
    {"Present Earnings Per Share", Label, 1860, 960},
};

// Both blanks lie at 1012.5, about 52 units below the top of their captions at 960. The second
// starts at 3034.5, to the right of the earnings caption that begins at 1860.
constexpr FormLine PriceLines[] = {
    {1190, H(0.25), 1785, H(0.25)},
    {W(0.51), H(0.25), 3570, H(0.25)},
};

// A, B and C name the columns that the two ratio headings divide. With a high of 60, a low of 40
// and earnings of 4, the reader enters 15 under A ÷ C and 10 under B ÷ C. The division sign must
// reach the painter as UTF-8, since FormPainter::text decodes it that way. The last three items
// are captions of the rows below the five years and of the strip under the table.
constexpr FormText TableHeadings[] = {
    {"List Last", Label, 760, 1100},
    {"5 Years", Label, 780, 1140},
    {"High Price", Label, 1580, 1070},
    {"Each Year", Label, 1580, 1120},
    {"(A)", Label, 1720, 1170},
    {"Low Price", Label, 2500, 1070},
    {"Each Year", Label, 2480, 1110},
    {"(B)", Label, 2620, 1160},
    {"Earnings", Label, 3380, 1070},
    {"Per Share", Label, 3360, 1110},
    {"(C)", Label, 3500, 1160},
    {"Price Earnings Ratio", Label, 4420, 1060},
    {"at High", Label, 4300, 1120},
    {"(A \u00F7 C)", Label, 4300, 1170},
    {"at Low", Label, 5160, 1120},
    {"(B \u00F7 C)", Label, 5160, 1170},
    {"Totals", Label, 680, 1734},
    {"Averages", Label, 680, 1830},
    {"Average of High and Low Price Earnings Averages for the past five years.", Label, 560, H(0.4766)},
};

constexpr FormLine TableLines[] = {
    // columns
    {1340, 1060, 1340, 1910},
    {2240, 1060, 2240, 1910},
    {3120, 1060, 3120, 1910},
    {3980, 1060, 3980, 1910},
    {4860, 1165, 4860, 1912}, // splits the price-earnings column
    // five year rows
    {480, 1240, 5730, 1240},
    {480, 1334, 5730, 1334},
    {480, 1428, 5730, 1428},
    {480, 1522, 5730, 1522},
    {480, 1616, 5730, 1616},
    {480, 1710, 5730, 1710},
    {480, 1720, 5720, 1720}, // totals
    {480, 1810, 5720, 1810}, // averages
    // the average of both averages, under the table
    {5340, 1910, 5720, 1910},
    {4400, 1910, 4400, 2010},
};

// An answer line with its captions printed under it.
struct AnswerLine {
    double x1, x2, y;
};

// Choices in brackets are printed under an answer line, so their top is at or close to that line's
// y: "(higher)" and "(lower)" are at 2100, as is the first line of AnalysisLines. The references
// to 1 (10) and 2 (10) mean the tenth numbered line of each section on the front form, so they
// depend on the row order there.
constexpr FormText AnalysisTexts[] = {
    {"Present Price is", Label, 520, 2060},
    {"(higher)", Label, W(0.23), 2100},
    {"(lower)", Label, 1840, 2100},
    {"than high price five years ago.", Label, 2240, 2060},
    {"Present Price is", Label, 700, 2190},
    {"% higher that the high price 5 years ago. Compare this figure with the percent sales increase in", Label, 1860,
     2180},
    {"1 (10) and percent earnings per share increase in 2 (10).", Label, 700, 2260},
    {"The price change compares with sales growth and earnings per share growth", Label, 700, 2340},
    {"(favorably or unfavorably)", Label, 4320, 2370},
    {"This stock has sold as high as the current price in", Label, 700, 2460},
    {"of the last 5 years.", Label, 3180, 2460},
    {"In the past five years the stock", Label, 700, 2540},
    {"(has)", Label, 2120, 2570},
    {"(has not)", Label, 2660, 2570},
    {"sold at unusually", Label, 3180, 2530},
    {"(high)", Label, 3980, 2570},
    {"(low)", Label, 4460, 2570},
    {"price earnings ratios.", Label, 4760, 2530},
    {"The Present price earnings ratio is", Label, 520, 2660},
    {"In relation to past price earnings ratios the stock is currently", Label, 720, 2740},
    {"selling at a higher ratio", Label, 1660, 2810},
    {"selling about the same", Label, 1660, 2880},
    {"selling lower", Label, 1660, 2950},
    {"The average price earnings ratios of the past might be expected to continue", Label, 700, 3030},
    {"or should be adjusted to", Label, 2440, 3100},
    {"high,", Label, 3960, 3100},
    {"low.", Label, 4740, 3100},
};

// The lines follow the order of the sentences above. The three choice lines end at W(0.2711),
// about 1613, just short of the choice texts at 1660. The last three belong to the closing
// sentence: a blank after "continue", then one before "high," and one before "low."
constexpr FormLine AnalysisLines[] = {
    {1240, 2100, 2200, 2100},
    {1380, 2240, 1840, 2240},
    {3960, 2370, 5700, 2370},
    {2820, 2500, 3150, 2500},
    {2100, 2570, 3140, 2570},
    {3940, 2570, 4700, 2570},
    {2020, H(0.67), 2860, H(0.67)},
    // before each of the three choices
    {1080, 2850, W(0.2711), 2850},
    {1080, 2925, W(0.2711), 2925},
    {1080, 3000, W(0.2711), 3000},
    {W(0.655), H(0.76), W(0.74), H(0.76)},
    {3520, 3140, 3900, 3140},
    {4220, 3140, 4660, 3140},
};

// ---- section 4 ----

constexpr FormText ConclusionTexts[] = {
    {"4", SectionNumber, 340, 3140},
    {"CONCLUSION", Heading, 540, 3200},
    {"1.  The past sales growth rate", Label, 720, 3320},
    {"(does)", Label, 2040, 3360},
    {"(does not)", Label, 2720, 3360},
    {"meet our objective.", Label, 3280, 3320},
    {"2.  The past earnings per share growth rate", Label, 720, 3440},
    {"(does)", Label, 2620, 3480},
    {"(does not)", Label, 3160, 3480},
    {"meet our objective.", Label, 3760, 3430},
    {"3.  Our conclusion has been that possible earnings per share growth rate", Label, 720, 3550},
    {"(will)", Label, 3840, 3590},
    {"(will not)", Label, 4360, 3590},
    {"meet our objective.", Label, 4900, 3540},
    {"in the coming five years.", Label, 860, 3620},
    {"4.  The price of the stock is currently", Label, 720, 3700},
    {"(acceptable)", Label, 2340, 3740},
    {"(too high)", Label, 3100, 3740},
    {"This check list is a beginner's aid. It asks whether the company is likely to become more valuable,", Note, 340,
     3810},
    {"and whether its stock can be bought at a reasonable price; it is not an adequate analysis in itself.", Note,
     340, 3860},
    {"With some practice, a more thorough study with the association's Tressel and its report is suggested.", Note,
     340, 3910},
};

// One line for each numbered conclusion, wide enough to lie over both of its bracketed choices.
// The first runs from 2040 to 3220 and so covers "(does)" at 2040 and "(does not)" at 2720.
constexpr FormLine ConclusionLines[] = {
    {2040, 3360, 3220, 3360},
    {2540, 3480, 3680, 3480},
    {3820, 3590, 4820, 3590},
    {2320, 3730, 3830, 3730},
};

} // namespace

// Only the fixed wording and rules are drawn here, with no figures of a study. The calls may
// follow each other freely because texts() sets a font for each item and the painter puts its pen
// back after a thick rule.
void DrawBackForm(FormPainter& form)
{
    form.texts(GrowthTexts);
    form.lines(GrowthLines);

    form.texts(PriceTexts);
    // The thick pen is back at width 1 when this returns, so the answer lines that follow come out
    // thin.
    form.rule(320, 5700, 920);
    form.lines(PriceLines);
    // The inner column lines of TableLines end at 1910 or 1912, within this frame's bottom edge at
    // 1915. A change to the frame must keep the two in step.
    form.box(480, 1060, 5730, 1915);
    form.lines(TableLines);
    // This strip holds the average of both averages. It stops at 5340, and TableLines carries its
    // top edge on to 5720 and divides it at 4400, between the caption and the space for the
    // figure.
    form.box(480, 1910, 5340, 2010);
    form.texts(TableHeadings);
    form.texts(AnalysisTexts);
    form.lines(AnalysisLines);

    form.texts(ConclusionTexts);
    form.rule(340, 5720, 3280);
    form.lines(ConclusionLines);
}

} // namespace checklist
