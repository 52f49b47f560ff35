// The portfolio package's index on any text: it parses or is refused, and what parses
// writes out as an index that reads back the same.

#include "portfolio/PortfolioPackage.h"
#include "platform/runtime/Codec1252.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = rt::fromCp1252(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    const std::optional<portfoliopackage::PortfolioIndex> index = portfoliopackage::ParseIndex(text);
    if (!index)
        return 0;
    // A name holding the index's own tags or a line break (the reader drops CR LF, which
    // can leave a new pair behind) need not survive; the others must.
    const QString& name = index->name;
    if (name.contains(QLatin1String("]]>>")) || name.trimmed() != name || name.contains(QLatin1Char('\r')) ||
        name.contains(QLatin1Char('\n')))
        return 0;
    const std::optional<portfoliopackage::PortfolioIndex> again =
        portfoliopackage::ParseIndex(portfoliopackage::IndexText(*index));
    if (!again || again->name != index->name || again->holdings.size() != index->holdings.size())
        std::abort();
    return 0;
}
