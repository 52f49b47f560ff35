/*
 * Works out from a study what the judgement audit displays, and supplies the captions and help ids
 * that go with it. AuditState first applies the five judgement items, which set the bold marks,
 * most row states and whether results are shown. It then combines the enabled rows with the
 * study's flagged sections and fills in the result texts. The missing EPS case comes last because
 * it overrides some of those texts.
 */
#include "JudgementAudit.h"

#include "StudyNumbers.h"
#include "clsTRS.h"

#include "platform/runtime/Format.h"

namespace {

constexpr int FirstHelpId = 6900;

// Turns 12.34 into "12.3%". A value that cannot be converted to a number gives an empty text
// instead of an error.
QString percentText(const rt::Variant& value)
{
    try {
        return rt::Format(rt::Variant(rt::CDbl(value)), QStringLiteral("##.0")) + QStringLiteral("%");
    } catch (const rt::Error&) {
        return QString();
    }
}

} // namespace

QString AuditRowCaption(int row)
{
    static const char* const captions[JudgementAuditState::Rows] = {"Capitalization",
                                                                    "Recent Quarterly Growth",
                                                                    "Historical Sales Growth",
                                                                    "Historical Earnings Growth",
                                                                    "Forecast Sales Growth",
                                                                    "Forecast Earnings Growth",
                                                                    "Management Evaluation",
                                                                    "Historical P/Es",
                                                                    "Future P/Es",
                                                                    "Low Price",
                                                                    "Result"};
    return row >= 0 && row < JudgementAuditState::Rows ? QString::fromLatin1(captions[row]) : QString();
}

int AuditRowHelpId(int row)
{
    // Row 10 gives 6910. Unlike the captions, the row is not checked against the range.
    return FirstHelpId + row;
}

QString AuditItemCaption(int item)
{
    static const char* const captions[JudgementAuditState::Items] = {
        "Estimate Future Sales Growth", "Estimate Future Earnings Growth", "Estimate Future High P/E",
        "Estimate Future Low P/E", "Select Future Low Price"};
    return item >= 0 && item < JudgementAuditState::Items ? QString::fromLatin1(captions[item]) : QString();
}

JudgementAuditState AuditState(clsTRS& trs)
{
    JudgementAuditState s;
    // Applied in this order: a later item's setting of a row replaces an earlier one.
    const auto item = [&s](int i, bool missing, std::initializer_list<int> rows, bool enableWhenDone) {
        s.itemBold[static_cast<std::size_t>(i)] = missing;
        if (missing)
            s.resultsShown = false;
        if (missing || enableWhenDone)
            for (int row : rows)
                s.rowEnabled[static_cast<std::size_t>(row)] = !missing;
    };
    item(0, !judgedValue(trs.ProjSalesGrowth), {4, 10}, true);
    item(1, !judgedValue(trs.ProjEPSGrowth), {5, 10}, true);
    item(2, trs.SelectedHighPE == 0, {8, 10}, true);
    // Shares row 8 with the high P/E. With false, a chosen low P/E leaves the row as item 2 set
    // it, so the row needs both.
    item(3, trs.SelectedLowPE == 0, {8, 10}, false);
    item(4, trs.SelectedLowPrice == 0, {9, 10}, true);
    // Rows 0-3, 6 and 7 follow no item.
    for (int row : {0, 1, 2, 3, 6, 7})
        s.rowEnabled[static_cast<std::size_t>(row)] = true;
    const auto flagged = trs.getFlaggedSections();
    for (std::size_t i = 0; i < flagged.size(); ++i)
        s.rowChecked[i] = s.rowEnabled[i] && flagged[i];
    s.priceZone = trs.currentPriceRange;
    s.relativeValue =
        hasCurrentPE(trs.CurrentPE) ? percentText(rt::Variant(trs.RelativeValue)) : QStringLiteral("NMF");
    s.totalReturn = percentText(trs.TotalReturn);
    s.upDownRatio = trs.UpDownRatioString();
    // Without the last year's EPS the forecast has nothing to start from.
    if (trs.projectionBaseMissing(AnnualIndex::EPS)) {
        s.resultsShown = false;
        s.priceZone = s.totalReturn = s.upDownRatio = QStringLiteral("NMF");
    }
    return s;
}
