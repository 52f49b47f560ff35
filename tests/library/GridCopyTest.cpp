#include "QtPrinters.h"

#include "library/clsGridCopy.h"
#include "library/clsListHandler.h"
#include "platform/grid/FlexGrid.h"

#include <gtest/gtest.h>

namespace {

// Two lists of id, name, ticker, copied as the selection windows copy them: columns
// 0 to 2 onto themselves, keyed on the id, sorted by name.
class GridCopy : public testing::Test {
protected:
    void SetUp() override
    {
        for (auto* g : {&sourceGrid, &targetGrid})
            g->setCols(3);
        source.RegisterGrid(&sourceGrid);
        target.RegisterGrid(&targetGrid);
        copier.Register(&source, &target, 3);
        for (int c = 0; c < 3; ++c)
            copier.RegisterCol(c, c);
        copier.SetKeyColumns(0, 0);
        copier.SetSortColumns(1, 1);
    }

    QStringList names(const grid::FlexGrid& g) const
    {
        QStringList out;
        for (int r = 1; r < g.Rows(); ++r)
            out << g.TextMatrix(r, 1);
        return out;
    }

    grid::FlexGrid sourceGrid;
    grid::FlexGrid targetGrid;
    clsListHandler source;
    clsListHandler target;
    clsGridCopy copier;
};

TEST_F(GridCopy, InsertsInNameOrderAndSkipsKeysAlreadyThere)
{
    target.add(QStringLiteral("1\tAlpha\tALP"));
    target.add(QStringLiteral("3\tGamma\tGAM"));
    source.add(QStringLiteral("2\tBeta\tBET"));
    source.add(QStringLiteral("3\tGamma\tGAM"));
    source.add(QStringLiteral("4\tAardvark\tAAR"));
    copier.Copy(3, 1);
    EXPECT_EQ(names(targetGrid), (QStringList{"Aardvark", "Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(targetGrid.rowText(3), QStringLiteral("2\tBeta\tBET"));

    copier.Copy(1, 3);
    EXPECT_EQ(targetGrid.Rows() - 1, 4) << "copying again adds nothing";
}

TEST_F(GridCopy, TheFirstCopyReplacesTheEmptyTargetsPlaceholder)
{
    source.add(QStringLiteral("5\tDelta\tDEL"));
    copier.Copy(1, 1);
    EXPECT_FALSE(target.GridIsEmpty());
    EXPECT_EQ(names(targetGrid), QStringList{"Delta"});
}

TEST_F(GridCopy, StopsAtTheTargetsLimit)
{
    for (int i = 1; i <= 8; ++i)
        source.add(QStringLiteral("%1\tCompany %1\tC%1").arg(i));
    target.MaxNumRows(5);
    copier.Copy(1, 8);
    EXPECT_EQ(names(targetGrid),
              (QStringList{"Company 1", "Company 2", "Company 3", "Company 4", "Company 5"}));
}

TEST_F(GridCopy, AnEmptySourceCopiesNothing)
{
    copier.Copy(1, 1);
    EXPECT_TRUE(target.GridIsEmpty()) << "the None placeholder is no company";
}

TEST_F(GridCopy, KeyedOnTheSortColumnTheKeyScanPlacesTheRow)
{
    copier.SetKeyColumns(1, 1);
    target.add(QStringLiteral("1\tAlpha\tALP"));
    target.add(QStringLiteral("3\tGamma\tGAM"));
    source.add(QStringLiteral("9\tAlpha\tXXX"));
    source.add(QStringLiteral("2\tBeta\tBET"));
    copier.Copy(1, 2);
    EXPECT_EQ(names(targetGrid), (QStringList{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(targetGrid.TextMatrix(1, 0), QStringLiteral("1")) << "Alpha was there by its key";
}

} // namespace
