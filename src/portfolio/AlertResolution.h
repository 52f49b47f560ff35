#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class PortfolioDialogs;

// What the user answers to an alert of the portfolio overview, apart from the window:
// the Sell and Hold marks of a holding and the company's own target return.
namespace alerts {

// The four mark buttons of the Alerts page, by their tags.
enum class Toggle { SellDefense, IgnoreDefense, SellOffense, IgnoreOffense };
std::optional<Toggle> ToggleOfTag(const QString& tag);

// Marks the holding's alert with the button's value (1 Sell, 2 Hold), or opens it again
// (0) when it already holds that value; an open alert of Null takes the value. Then the
// caller's refresh runs and PortfolioEvent "AlertResolved" is fired, without parameter,
// once. A failing statement raises rt::Error before either.
void ToggleResolution(Toggle toggle, std::int32_t holdingId, const std::function<void()>& refresh);

// Company.TargetReward := the target, as a single (rt::Error overflow beyond its range,
// with nothing written).
void WriteTargetReward(std::int32_t companyId, double target);

// The target-return dialog for the company, handed its name and the target shown; OK
// writes the entered target and answers True. The overview refreshes afterwards in every
// case. The company's offense flag is left as it is: its alert stays listed and follows
// the new target.
bool EditTargetReward(PortfolioDialogs& dialogs, std::int32_t companyId, const QString& name,
                      const QString& shownTarget);

} // namespace alerts
