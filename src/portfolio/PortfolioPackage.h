#pragma once

#include <QString>

#include <optional>
#include <vector>

// The index of a portfolio package ("Portfolio.inf"): the portfolio's name and, per
// holding, its ticker and share count, one tagged item a line.
namespace portfoliopackage {

inline const QString IndexEntryName = QStringLiteral("Portfolio.inf");

struct PackagedHolding {
    QString ticker;
    float shares = 0;
};

struct PortfolioIndex {
    QString name;
    std::vector<PackagedHolding> holdings;
};

// The index text, every line ended by CR LF: the name without leading or trailing
// blanks, the tickers as stored, the counts in general number form.
QString IndexText(const PortfolioIndex& index);

// Reads an index back; line ends do not matter. nullopt for a text that does not parse:
// no name, a block without its end or without a share count, no closing tag.
std::optional<PortfolioIndex> ParseIndex(QString text);

// The archive entry of a holding's company file: the ticker as a file name, ".VDX".
QString CompanyEntryName(const QString& ticker);

} // namespace portfoliopackage
