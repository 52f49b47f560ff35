#include "CompanyKeyTexts.h"

#include "study/StudyEvaluation.h"
#include "study/clsTRS.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"

namespace {

constexpr float RequiredReturn = 0.15F;

QString rounded(float value, int digits)
{
    return rt::NumberText(static_cast<float>(rt::Round(value, digits)));
}

} // namespace

QString BuyPriceText(const clsTRS& trs)
{
    const float price = trs.buyPrice(RequiredReturn);
    if (price == 0)
        return QStringLiteral("Complete your study first.");
    return QStringLiteral("The price that would satisfy both the risk (3-1 upside ratio) and reward (15% total "
                          "return) is : ") +
           rt::Format(rt::Variant(price), QStringLiteral("$##.00"));
}

QString PegText(const clsTRS& trs)
{
    return QStringLiteral("Peg: ") + rounded(trs.peg(), 2);
}

QString RationalPriceText(const clsTRS& trs)
{
    return QStringLiteral("Rational Price: ") + rounded(trs.rationalPrice(), 2);
}

QString SustainableGrowthText(clsTRS& trs)
{
    // A look at the figure only: the study is evaluated again with the flag put back, so
    // its figures stay those of the flag it keeps, and no offense alert reopens.
    const bool changed = !trs.usePreviousPeriodBkValForRoe;
    if (changed) {
        trs.usePreviousPeriodBkValForRoe = true;
        EvaluateStudy(trs);
    }
    const QString text = QStringLiteral("Sustainable growth goes here: ") + rounded(trs.sustainablegrowth(), 1);
    if (changed) {
        trs.usePreviousPeriodBkValForRoe = false;
        EvaluateStudy(trs);
    }
    return text;
}
