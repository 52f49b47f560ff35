/*
 * Holds the comparison window's conversions that need no widget: what a collector carries becomes
 * plain values, circled rows become text, and a sheet size is chosen in twips. The functions share
 * no state. XsText writes the form that ReadRowCircleStatuses reads back.
 */
#include "PVXWindowRules.h"

#include "workspace/PageZoom.h"

#include "frame/clsCollector.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

std::vector<clsPVXCompany> CompaniesOf(const clsCollector& parms)
{
    const auto companies = parms.item(QStringLiteral("Companies")).objectAs<PVXCompanies>();
    return companies ? companies->items : std::vector<clsPVXCompany>{};
}

bool ResultOf(const clsCollector& parms)
{
    // An rt::Error from the lookup or the conversion counts as a refusal.
    try {
        return parms.item(QStringLiteral("result")).toBoolean();
    } catch (const rt::Error&) {
        return false;
    }
}

QString XsText(const std::array<bool, PVXRowCount>& circled)
{
    QString xs;
    for (bool on : circled)
        xs += on ? QLatin1Char('0') : QLatin1Char('X');
    return xs;
}

QSizeF PVXSheetSize(int percent)
{
    // The comparison sheet stands upright, as the worksheet's front page does.
    return PageCanvasSize(1, percent);
}

QSizeF PVXStartSize(const QString& storedWidth, const QString& storedHeight, double mainInnerWidth)
{
    // A side no zoom gives (the largest page is 30000 twips) is no size this window stored.
    const auto pageSide = [](const QString& text) {
        if (!rt::IsNumeric(rt::Variant(text)))
            return false;
        const double twips = rt::Val(text);
        return twips >= 1 && twips <= LargestPageSide;
    };
    // One bad side discards the pair, so a stored side is never combined with a computed one.
    if (pageSide(storedWidth) && pageSide(storedHeight))
        return QSizeF(rt::Val(storedWidth), rt::Val(storedHeight));
    // An inner width of 1000 gives 800 wide and about 1035.3 high.
    const double width = 0.8 * mainInnerWidth;
    return QSizeF(width, width * 11 / 8.5);
}
