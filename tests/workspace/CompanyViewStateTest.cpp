/*
 * Checks the state a company window keeps for a view and the fixed facts looked up by view number.
 * The state holds the view's name, page rectangle, scroll values and cached picture; the static
 * rules give the other side, help context, colour and orientation.
 */
#include "workspace/CompanyViews.h"
#include "workspace/clsView.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(CompanyViewState, NamesTheSevenViewsAndNothingElse)
{
    // Indexed by view number; 0 and 8 lie just outside the range and give an empty name.
    const char* names[] = {"", "TRSFront", "TRSBack", "HWKFront", "HWKBack", "ROVAA", "ROVAAGRAPH", "ROVAB", ""};
    for (int view = 0; view <= 8; ++view) {
        clsView state;
        state.setViewType(view);
        EXPECT_EQ(state.viewName(), QString::fromLatin1(names[view])) << view;
    }
}

TEST(CompanyViewState, KeepsThePageRectangleInWholeTwipsAndBothScrollValues)
{
    clsView state;
    state.setViewType(1);
    EXPECT_FALSE(state.hasImage());
    // Coordinates round to the nearest whole number, also below zero: -3000.6 becomes -3001. The
    // vertical scroll value comes before the horizontal one.
    state.saveState(QRectF(-150.4, -3000.6, 12240, 23181.818), 7, 2);
    EXPECT_EQ(state.canvasRect(), QRect(-150, -3001, 12240, 23182));
    EXPECT_EQ(state.verticalValue(), 7);
    EXPECT_EQ(state.horizontalValue(), 2);

    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::green);
    state.saveImage(picture);
    EXPECT_TRUE(state.hasImage());
    EXPECT_EQ(state.image(), picture);
    state.clearImage();
    EXPECT_FALSE(state.hasImage());
}

TEST(CompanyViewState, FlipsBetweenTheTwoSidesOfAWorksheet)
{
    EXPECT_EQ(CompanyView::flipped(1), 2);
    EXPECT_EQ(CompanyView::flipped(2), 1);
    EXPECT_EQ(CompanyView::flipped(3), 4);
    EXPECT_EQ(CompanyView::flipped(4), 3);
    EXPECT_EQ(CompanyView::flipped(5), 6);
    EXPECT_EQ(CompanyView::flipped(6), 5);
    // Rova-B has one side.
    EXPECT_EQ(CompanyView::flipped(7), 7);
    EXPECT_EQ(CompanyView::helpContext(1), 1002);
    EXPECT_EQ(CompanyView::helpContext(2), 345);
    EXPECT_EQ(CompanyView::canvasColour(5), 0x008080);
    EXPECT_TRUE(CompanyView::isLandscape(7));
    EXPECT_FALSE(CompanyView::isLandscape(4));
}

} // namespace
