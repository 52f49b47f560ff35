#pragma once

#include "LibraryBuilder.h"
#include "TempHome.h"

#include "frame/WorkspaceService.h"
#include "library/CurrentLibrary.h"
#include "platform/grid/FlexGrid.h"

#include <QStringList>

#include <gtest/gtest.h>

// A library of five companies as CurrentLibrary, two portfolios holding some of them,
// and a grid with the five standard list columns.
//   id  name                  ticker  exchange  industry     complete
//   1   Delta Freight         DLF     NYSE      Trucking     yes
//   2   alpine Mills          ALM     NASDAQ    Paper        no
//   3   Beta Works            BTW     (none)    Tools        yes
//   4   Crescent Foods        CRF     NYSE      Food         no
//   5   Ember Power           EMP     AMEX      Utilities    yes
// Portfolio 1 holds 1, 2 and 3; portfolio 2 holds 5.
class ListLibrary : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QStringList column(int col) const;

    TempHome home;
    BuiltLibrary library;
    grid::FlexGrid grid;
    std::int32_t portfolio1 = 0;
    std::int32_t portfolio2 = 0;
};
