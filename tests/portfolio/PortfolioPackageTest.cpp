// The index of a portfolio package, written and read back.

#include "portfolio/PortfolioPackage.h"

#include <gtest/gtest.h>

namespace {

using portfoliopackage::PortfolioIndex;

// Fixes the text format of a portfolio package's index and checks that the parser accepts what the
// writer makes and rejects broken text. The first test compares whole strings, so line ends and
// number format count too. The second sends indexes through IndexText and ParseIndex and compares
// the fields, and the third gives the parser damaged texts.
TEST(PortfolioPackageIndex, ExactTextOfEachLine)
{
    // The blanks around the name must be gone in the text. The ticker keeps its dot there, while
    // its entry name turns BRK.B into BRK_B.
    const PortfolioIndex index{QStringLiteral("  Growth Fund "), {{QStringLiteral("BRK.B"), 12.5f}, {QStringLiteral("AGI"), 100.0f}}};
    EXPECT_EQ(portfoliopackage::IndexText(index),
              QStringLiteral("<Portfolio name = <![CDATA[Growth Fund]]>>\r\n"
                             "<Company Ticker=BRK.B>\r\n<shares>12.5</shares>\r\n</Company>\r\n"
                             "<Company Ticker=AGI>\r\n<shares>100</shares>\r\n</Company>\r\n"
                             "</Portfolio>\r\n"));
    EXPECT_EQ(portfoliopackage::IndexText(PortfolioIndex{QStringLiteral("Empty"), {}}),
              QStringLiteral("<Portfolio name = <![CDATA[Empty]]>>\r\n</Portfolio>\r\n"));
    EXPECT_EQ(portfoliopackage::CompanyEntryName(QStringLiteral("BRK.B")), QStringLiteral("BRK_B.VDX"));
}

TEST(PortfolioPackageIndex, ReadsBackWhatItWrites)
{
    // The name holding "]]" shows that only the full end mark closes the name, not two brackets
    // inside it.
    for (const PortfolioIndex& index :
         {PortfolioIndex{QStringLiteral("Club"), {}},
          PortfolioIndex{QStringLiteral("Two ]] names"), {{QStringLiteral("XY.Z"), 3.0f}, {QStringLiteral("Q"), 0.25f}}}}) {
        const std::optional<PortfolioIndex> read = portfoliopackage::ParseIndex(portfoliopackage::IndexText(index));
        // Stops here on a failed parse, since the lines below dereference the result.
        ASSERT_TRUE(read) << index.name.toStdString();
        EXPECT_EQ(read->name, index.name);
        // Equal sizes are required before the loop indexes both lists.
        ASSERT_EQ(read->holdings.size(), index.holdings.size());
        for (std::size_t i = 0; i < index.holdings.size(); ++i) {
            EXPECT_EQ(read->holdings[i].ticker, index.holdings[i].ticker);
            EXPECT_FLOAT_EQ(read->holdings[i].shares, index.holdings[i].shares);
        }
    }
}

TEST(PortfolioPackageIndex, MalformedIndexesAreRefused)
{
    // In order: no text, a name without its end, a company not closed, a company without shares,
    // shares that are no number, a portfolio not closed, stray text between the tags, and a share
    // count too large for a float.
    for (const char* text : {"", "<Portfolio name = <![CDATA[No end",
                             "<Portfolio name = <![CDATA[A]]>>\r\n<Company Ticker=X>\r\n<shares>1</shares>\r\n",
                             "<Portfolio name = <![CDATA[A]]>>\r\n<Company Ticker=X>\r\n</Company>\r\n</Portfolio>",
                             "<Portfolio name = <![CDATA[A]]>>\r\n<Company Ticker=X>\r\n<shares>lots</shares>\r\n"
                             "</Company>\r\n</Portfolio>",
                             "<Portfolio name = <![CDATA[A]]>>\r\n", "<Portfolio name = <![CDATA[A]]>>junk</Portfolio>",
                             "<Portfolio name = <![CDATA[A]]>><Company Ticker=X><shares>1e300</shares></Company></Portfolio>"})
        EXPECT_FALSE(portfoliopackage::ParseIndex(QString::fromLatin1(text))) << text;
}

} // namespace
