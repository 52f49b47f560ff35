/*
 * Steps a FrmRepairProgress window through growth, success and failure, and checks the width of
 * its bar and when its Done button appears. The window is made with new and deletes itself after
 * Done, so each test watches it through a QPointer, which turns null once the window is gone.
 */
#include "library/forms/FrmRepairProgress.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

TEST(RepairProgressWindow, FillsItsBarAndOffersDoneOnlyAtTheEnd)
{
    QPointer<FrmRepairProgress> window = new FrmRepairProgress;
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Repair Progress"));
    EXPECT_TRUE(window->isVisible()) << "shown as soon as it exists";
    auto* filled = window->findChild<QFrame*>(QStringLiteral("shpFilled"));
    auto* done = window->findChild<QPushButton*>(QStringLiteral("cmdDone"));
    ASSERT_TRUE(filled && done);
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));

    window->grow(RepairProgress::StepTwips);
    window->grow(RepairProgress::StepTwips);
    // Twips become pixels at 15 to one, which is 1440 per inch at 96 dots per inch. Multiplying
    // before dividing rounds only once, after both steps are added.
    EXPECT_EQ(filled->width(), 2 * RepairProgress::StepTwips / 15);
    EXPECT_FALSE(done->isVisible());
    // Taken now, because done() fills the bar.
    const QPixmap half = window->grab();

    // Two steps were grown, yet the bar must now be at its full width: done() does not depend on
    // the steps before it.
    window->done();
    EXPECT_EQ(filled->width(), RepairProgress::FullTwips / 15);
    EXPECT_TRUE(done->isVisible());
    const QPixmap full = window->grab();
    EXPECT_TRUE(full.save(QStringLiteral(VELDRIN_BINARY_DIR "/FrmRepairProgress.png")));
    // The pictures are also written to a folder of choice when the environment variable names one.
    if (const QString folder = qEnvironmentVariable("VELDRIN_REVIEW_DIR"); !folder.isEmpty()) {
        half.save(QDir(folder).filePath(QStringLiteral("FrmRepairProgress-half.png")));
        full.save(QDir(folder).filePath(QStringLiteral("FrmRepairProgress.png")));
    }

    done->click();
    // A deferred delete waits for an event loop, and none runs here, so it is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull()) << "Done closes the window, which then deletes itself";
}

// A window without a button, closed only from its title bar, is never left behind.
TEST(RepairProgressWindow, AFailedRepairOffersDoneAsWell)
{
    QPointer<FrmRepairProgress> window = new FrmRepairProgress;
    auto* done = window->findChild<QPushButton*>(QStringLiteral("cmdDone"));
    ASSERT_TRUE(done);
    window->grow(RepairProgress::StepTwips);

    window->failed();

    EXPECT_TRUE(done->isVisible());
    done->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}
