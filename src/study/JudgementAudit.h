#pragma once

#include <QString>

#include <array>

class clsTRS;

// What the judgement audit shows: which of the five items are still to do (bold), which
// of the eleven section rows are enabled and checked, and the four results.
struct JudgementAuditState {
    static constexpr int Items = 5;
    static constexpr int Rows = 11;
    std::array<bool, Items> itemBold{};
    std::array<bool, Rows> rowEnabled{};
    std::array<bool, Rows> rowChecked{};
    bool resultsShown = true;
    QString priceZone;
    QString relativeValue;
    QString totalReturn;
    QString upDownRatio;
};

JudgementAuditState AuditState(clsTRS& trs);

// The captions and help ids of the section rows, 0-10.
QString AuditRowCaption(int row);
int AuditRowHelpId(int row);
QString AuditItemCaption(int item);
