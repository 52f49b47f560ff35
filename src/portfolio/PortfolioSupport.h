#pragma once

#include <QString>

#include <cstdint>
#include <memory>

class clsCollector;

namespace db {
class Database;
}

// What the portfolio manager's operations share.

// A portfolio name counts without the blanks around it, as it is stored.
inline constexpr int MinimumPortfolioNameLength = 3;
bool PortfolioNameLongEnough(const QString& name);

// The open library; rt::Error 91 while none is open.
db::Database& PortfolioLibrary();
// PortfolioEvent with the tag and the bag, when a bus is registered.
void FirePortfolioEvent(const QString& tag, const std::shared_ptr<clsCollector>& parameter);
// A new bag with "result" set.
std::shared_ptr<clsCollector> ResultBag(bool result);
// Whether the bag's "result" reads True (a missing or Null one reads False).
bool ResultIsTrue(const clsCollector& bag);
// The library company's name; "" without a registry or for an unknown id.
QString CompanyNameOf(std::int32_t companyID);

// The questions, lines joined with a carriage return alone.
QString DeletePortfolioQuestion(const QString& name, bool hasHoldings);
// The count shown as a whole number, halves to the even neighbour.
QString RemoveHoldingQuestion(float shares, const QString& company, const QString& portfolio);
// The count in general number form.
QString IncreaseHoldingQuestion(const QString& company, float count);
