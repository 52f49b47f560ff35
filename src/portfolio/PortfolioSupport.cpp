/*
 * Gives the portfolio operations their shared ground: access to the open library, the event call,
 * the reading and making of result bags, and the wording of the questions put to the user. The
 * question functions just build text; showing it and acting on the answer is the caller's part.
 * Nothing is kept between calls, and the library, event bus and company registry are looked up
 * anew each time.
 */
#include "PortfolioSupport.h"

#include "frame/clsCollector.h"
#include "frame/clsEventMgr.h"
#include "library/CurrentLibrary.h"
#include "workspace/clsCompanies.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

namespace {

const QString CR = QStringLiteral("\r");

} // namespace

db::Database& PortfolioLibrary()
{
    db::Database* library = CurrentLibrary();
    // Throwing here spares the callers a null check, as they get a reference.
    if (!library)
        throw rt::Error(91, QStringLiteral("Object variable or With block variable not set"));
    return *library;
}

void FirePortfolioEvent(const QString& tag, const std::shared_ptr<clsCollector>& parameter)
{
    // Without a bus the event is dropped silently, and the operation that fired it still counts as
    // done.
    if (clsEventMgr* bus = EventMgr())
        bus->FireEvent(QStringLiteral("PortfolioEvent"), tag, rt::Variant(rt::ObjectRef(parameter)));
}

std::shared_ptr<clsCollector> ResultBag(bool result)
{
    auto bag = std::make_shared<clsCollector>();
    bag->item(QStringLiteral("result"), result);
    return bag;
}

bool PortfolioNameLongEnough(const QString& name)
{
    return name.trimmed().size() >= MinimumPortfolioNameLength;
}

// A Boolean counts as it is and a number counts as True unless it is zero, so both -1 and 1 read
// True. Whatever is neither reads False.
bool ResultIsTrue(const clsCollector& bag)
{
    const rt::Variant result = bag.item(QStringLiteral("result"));
    if (result.type() == rt::VarType::Boolean)
        return result.rawBoolean();
    return result.isNumber() && result.toDouble() != 0;
}

QString CompanyNameOf(std::int32_t companyID)
{
    const clsCompanies* companies = Companies();
    return companies ? companies->getCompanyNameFromId(companyID) : QString();
}

// Holdings add two sentences on the loss of share information; an empty portfolio gets the short
// form.
QString DeletePortfolioQuestion(const QString& name, bool hasHoldings)
{
    QString text = QStringLiteral("Are you certain you want to delete the portfolio: ") + name + QStringLiteral("?") + CR;
    if (hasHoldings)
        text += QStringLiteral("All share information will be deleted for this portfolio. ") + CR;
    text += QStringLiteral("  Yes - will delete the portfolio.  ");
    if (hasHoldings)
        text += QStringLiteral("All share information will be deleted.  The stocks will remain in the stock library.");
    return text + CR + QStringLiteral("  No - will cancel this command leaving the portfolio intact.");
}

QString RemoveHoldingQuestion(float shares, const QString& company, const QString& portfolio)
{
    // Halves go to the even neighbour: 2.5 shares are shown as 2 and 3.5 as 4.
    return QStringLiteral("Are you certain you wish to eliminate the record of ") +
           rt::NumberText(rt::RoundHalfEven(double{shares})) + QStringLiteral(" shares of ") + company +
           QStringLiteral(" in portfolio ") + portfolio + CR + CR +
           QStringLiteral("  Yes - Will remove the stock from the portfolio.  The company will remain in the stock "
                          "library.") +
           CR + QStringLiteral("  No - Will cancel this operation leaving ") + company +
           QStringLiteral(" in the current portfolio.");
}

QString IncreaseHoldingQuestion(const QString& company, float count)
{
    return company + QStringLiteral(" already exists in this portfolio.  Would you like me to increase your holdings by ") +
           rt::NumberText(count) + QStringLiteral(" shares?");
}
