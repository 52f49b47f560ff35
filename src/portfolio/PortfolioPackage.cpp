/*
 * Writes a portfolio's name and holdings as the index text of a package and reads that text back.
 * Both directions share the constants below, so changing one also stops indexes written earlier
 * from being read. The text only resembles XML and is matched literally, with no allowance for
 * other spacing or attributes. Reading is all or nothing: one bad holding refuses the whole index.
 */
#include "PortfolioPackage.h"

#include "frame/TextProcedures.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

namespace portfoliopackage {

namespace {

const QString LineEnd = QStringLiteral("\r\n");
const QString NameStart = QStringLiteral("<Portfolio name = <![CDATA[");
const QString NameEnd = QStringLiteral("]]>>");
const QString BlockStart = QStringLiteral("<Company");
const QString BlockEnd = QStringLiteral("</Company>");
const QString TickerTag = QStringLiteral("<Company Ticker=");
const QString SharesStart = QStringLiteral("<shares>");
const QString SharesEnd = QStringLiteral("</shares>");
const QString IndexEnd = QStringLiteral("</Portfolio>");

// "<Company Ticker=X><shares>N</shares></Company>".
std::optional<PackagedHolding> parseBlock(const QString& block)
{
    if (!block.startsWith(TickerTag))
        return std::nullopt;
    const qsizetype tickerEnd = block.indexOf(QLatin1Char('>'), TickerTag.size());
    const qsizetype sharesFrom = block.indexOf(SharesStart, tickerEnd);
    const qsizetype sharesTo = block.indexOf(SharesEnd, sharesFrom);
    // One test covers all three searches: a failed one gives -1, which indexOf accepts as a start
    // at the last character.
    if (tickerEnd < 0 || sharesFrom < 0 || sharesTo < 0)
        return std::nullopt;
    // The length runs from behind the opening tag to the closing one: "<shares>12.5</shares>"
    // leaves "12.5".
    const QString count = block.mid(sharesFrom + SharesStart.size(), sharesTo - sharesFrom - SharesStart.size());
    if (!rt::IsNumeric(count))
        return std::nullopt;
    PackagedHolding holding;
    holding.ticker = block.mid(TickerTag.size(), tickerEnd - TickerTag.size());
    try {
        holding.shares = rt::CSng(rt::Variant(count));
    } catch (const rt::Error&) {
        return std::nullopt; // past the range of a share count
    }
    return holding;
}

} // namespace

QString IndexText(const PortfolioIndex& index)
{
    QString text = NameStart + index.name.trimmed() + NameEnd + LineEnd;
    for (const PackagedHolding& holding : index.holdings) {
        text += TickerTag + holding.ticker + QStringLiteral(">") + LineEnd;
        text += SharesStart + rt::NumberText(holding.shares) + SharesEnd + LineEnd;
        text += BlockEnd + LineEnd;
    }
    return text + IndexEnd + LineEnd;
}

std::optional<PortfolioIndex> ParseIndex(QString text)
{
    // IndexText spreads a holding over three lines; removing the line ends first lets parseBlock
    // see it as one piece.
    text.remove(LineEnd);
    if (!text.startsWith(NameStart))
        return std::nullopt;
    const qsizetype nameEnd = text.indexOf(NameEnd, NameStart.size());
    if (nameEnd < 0)
        return std::nullopt;
    PortfolioIndex index;
    index.name = text.mid(NameStart.size(), nameEnd - NameStart.size());
    qsizetype position = nameEnd + NameEnd.size();
    while (true) {
        // Tested before looking for a holding, so a portfolio without any is valid. Nothing but
        // white space may follow the end tag.
        if (text.mid(position).trimmed() == IndexEnd)
            return index;
        if (text.mid(position, BlockStart.size()) != BlockStart)
            return std::nullopt;
        const qsizetype end = text.indexOf(BlockEnd, position);
        if (end < 0)
            return std::nullopt;
        const std::optional<PackagedHolding> holding = parseBlock(text.mid(position, end + BlockEnd.size() - position));
        if (!holding)
            return std::nullopt;
        index.holdings.push_back(*holding);
        // Moves past the whole block, so each round shortens the rest and the loop must end.
        position = end + BlockEnd.size();
    }
}

QString CompanyEntryName(const QString& ticker)
{
    // The ticker goes through TickerToFileName, so build entry names here rather than from the
    // bare ticker.
    return TickerToFileName(ticker) + QStringLiteral(".VDX");
}

} // namespace portfoliopackage
