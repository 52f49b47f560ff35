/*
 * Checks the progress window as a long operation uses it: created with a title, a maximum and a
 * caption, then moved on by ItemNum or Increment. The count line, the filled part of the bar and
 * the cancel request are read back from the window. Cancelling only raises a flag; the running
 * operation has to ask for it and stop by itself.
 */
#include "ui/forms/frmProgress.h"
#include "ui/forms/gelButtonPanel.h"

#include "QtPrinters.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace {

TEST(frmProgress, PositionWritesTheCountLineAndFillsTheBar)
{
    const struct {
        std::int32_t maximum;
        std::int32_t position;
        const char* line;
        double barFraction;
    } cases[] = {
        {20, 5, "5 of 20 Files to Update (25%)", 0.25},
        {20, 0, "0 of 20 Files to Update (%)", 0.0},
        {20, 20, "20 of 20 Files to Update (100%)", 1.0},
        {3, 1, "1 of 3 Files to Update (33%)", 1.0 / 3},
        {200, 1, "1 of 200 Files to Update (1%)", 1.0 / 200}, // 0.5 % rounds away from zero
        {20, -2, "-2 of 20 Files to Update (-10%)", 0.0},
        {40000, 30000, "30000 of 40000 Files to Update (75%)", 0.75}, // past 16 bits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto window = NewProgressWindow("Updating", c.maximum, "Files to Update");
        window->ItemNum(c.position);
        EXPECT_EQ(window->progressText(), QString::fromUtf8(c.line));
        EXPECT_EQ(window->Counter(), c.position);
        // The bar uses the exact fraction, not the rounded percentage: 1 of 200 reads 1% but fills
        // only 0.5% of the width. A negative position fills nothing.
        EXPECT_EQ(window->doneWidth(), qRound(window->barWidth() * c.barFraction));
    }
}

TEST(frmProgress, WithoutAMaximumOnlyTheTextsWrittenShow)
{
    auto window = NewProgressWindow("Importing", 0, "Files to Import");
    window->Progress("Reading the file");
    window->details("IBM.TRS");
    // With a maximum of 0 there is no percentage to work out, so the text written by Progress
    // stays.
    window->ItemNum(4);
    EXPECT_EQ(window->progressText(), QStringLiteral("Reading the file"));
    EXPECT_EQ(window->detailsText(), QStringLiteral("IBM.TRS"));
    EXPECT_EQ(window->doneWidth(), 0);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Importing"));
}

TEST(frmProgress, IncrementAdvancesAndReportsCancelOnEveryLaterCall)
{
    auto window = NewProgressWindow("Updating", 20, "Files to Update");
    window->AllowCancel();
    window->show();
    EXPECT_TRUE(window->buttonPanel().picCancel().isVisible());

    bool cancel = false;
    window->Increment();
    window->Increment(&cancel);
    EXPECT_EQ(window->Counter(), 2);
    EXPECT_FALSE(cancel);

    window->buttonPanel().cancelClick();
    EXPECT_TRUE(window->UserCanceled());
    EXPECT_TRUE(window->isVisible()) << "the operation decides when to stop";
    // A call without the pointer counts as usual and does not use up the cancel request.
    window->Increment();
    for (int call = 0; call < 2; ++call) {
        // Reset on each pass, so that a true value can only come from the call that follows.
        cancel = false;
        window->Increment(&cancel);
        EXPECT_TRUE(cancel);
    }
    // Two steps before the click, one after it and two in the loop.
    EXPECT_EQ(window->Counter(), 5);
    EXPECT_EQ(window->progressText(), QStringLiteral("5 of 20 Files to Update (25%)"));
}

TEST(frmProgress, CancelIsHiddenUntilAllowed)
{
    auto window = NewProgressWindow("Updating", 20, "Files to Update");
    window->show();
    EXPECT_FALSE(window->buttonPanel().picCancel().isVisible());
    // Taken before AllowCancel, which has to make the window taller to fit the button.
    const int shortHeight = window->height();
    window->AllowCancel();
    EXPECT_GT(window->height(), shortHeight);
    EXPECT_TRUE(window->buttonPanel().picCancel().isVisible());
    // For a look by eye.
    window->ItemNum(7);
    window->grab().save(QStringLiteral(VELDRIN_BINARY_DIR "/frmProgress.png"));
}

} // namespace
