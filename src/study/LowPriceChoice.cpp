/*
 * Turns the low-price window's numbers into a choice and its texts, and typed text back into a
 * price. On opening, a given choice takes precedence over the selected price, which is otherwise
 * looked up among the candidates. Typed text passes through otherPrice, whose failure otherBoxText
 * shows as 0.00.
 */
#include "LowPriceChoice.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Variant.h"

namespace LowPriceChoice {

QString caption(int choice)
{
    static const char* const captions[Choices] = {"Forecast Low Price", "Average Low Price for Last 5 Years",
                                                  "Recent Severe Market Low Price",
                                                  "Price Dividend Will Support", "Other"};
    return choice >= 0 && choice < Choices ? QString::fromLatin1(captions[choice]) : QString();
}

Opening openingChoice(int given, float selected, const std::array<float, 4>& candidates)
{
    Opening opening;
    const QString selectedText = rt::Format(rt::Variant(selected), QStringLiteral("##,##0.0"));
    if (given >= 0 && given < Choices) {
        opening.choice = given;
        // A selected price of 0 counts as none, so the box stays empty.
        if (given == Other && selected != 0)
            opening.otherText = selectedText;
        return opening;
    }
    if (selected == 0)
        return opening;
    for (int i = 0; i < 4; ++i) {
        // Compares the singles exactly: a price that merely reads the same in tenths goes to
        // Other. Of equal candidates the first wins.
        if (candidates[static_cast<std::size_t>(i)] == selected) {
            opening.choice = i;
            return opening;
        }
    }
    opening.choice = Other;
    opening.otherText = selectedText;
    return opening;
}

bool otherPrice(const QString& text, double& price)
{
    if (!rt::IsNumeric(text))
        return false;
    try {
        // The conversion can still fail after the numeric test; price then keeps its former value.
        price = rt::CDbl(rt::Variant(text));
        return true;
    } catch (const rt::Error&) {
        return false;
    }
}

QString candidateText(float price)
{
    return rt::Format(rt::Variant(static_cast<double>(price)), QStringLiteral("##,##0.0"));
}

QString otherBoxText(const QString& typed)
{
    double price = 0;
    if (!otherPrice(typed, price))
        return QStringLiteral("0.00");
    return rt::Format(rt::Variant(price), QStringLiteral("##,##0.00"));
}

} // namespace LowPriceChoice
