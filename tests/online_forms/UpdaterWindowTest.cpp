/*
 * Takes the updater window through one whole update by calling its methods in the order of a
 * download: status lines, progress, then done. After each stage it reads back the texts, button
 * caption and icon pixels. No update is run; the test itself supplies the messages and byte
 * counts.
 */
#include "online/forms/FrmUpdater.h"

#include "ui/forms/DrawnControl.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

TEST(UpdaterWindow, ShowsStatusNotesAndProgressAndEndsWithDone)
{
    FrmUpdater window;
    // The window is a local variable, so closing must not delete it as well.
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.showWindow();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Harrowgate Auto Updater"));
    window.UpdateStatusProcess(QStringLiteral("Beginning Update Process..."), true);
    window.UpdateStatusProcess(QStringLiteral("Checking system status..."), false);
    // Release notes come from outside: shown as they are, never as markup.
    window.UpdateStatusProcess(QStringLiteral("<b>Faster</b> charts"), true);
    EXPECT_EQ(window.statusText(), QStringLiteral("<b>Faster</b> charts"));
    // Lines passed with true are added to the notes, each ending in a newline; the one passed with
    // false appeared as status alone.
    EXPECT_EQ(window.notesText(), QStringLiteral("Beginning Update Process...\n<b>Faster</b> charts\n"));

    window.initProgress(2048);
    window.incrementProgress(512);
    // 512 * 100 / 2048 gives 25.
    EXPECT_EQ(window.progressText(), QStringLiteral("512 of 2048  (25%)"));
    const QString review = qEnvironmentVariable("VELDRIN_REVIEW_DIR");
    if (!review.isEmpty())
        window.grab().save(QDir(review).filePath(QStringLiteral("updater-download.png")));
    window.terminateProgress();

    auto* button = window.findChild<DrawnControl*>(QStringLiteral("picButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->painter().Caption(), QStringLiteral("Cancel"));
    // The globe and the workstation cut out of their pictures, over the window's background.
    for (const char* name : {"PicIcon0", "PicIcon1"}) {
        auto* icon = window.findChild<DrawnControl*>(QLatin1String(name));
        ASSERT_NE(icon, nullptr) << name;
        const QImage shown = icon->canvas().image();
        EXPECT_EQ(shown.size(), QSize(icon->painter().Width(), icon->painter().Height())) << name;
        // A centre pixel unlike the corner shows that a picture was drawn, not just a plain area.
        EXPECT_NE(shown.pixel(shown.width() / 2, shown.height() / 2), shown.pixel(0, 0)) << name;
        EXPECT_NE(QColor(shown.pixel(0, 0)), QColor(Qt::magenta)) << name << ": the key colour is cut out";
    }
    window.done();
    EXPECT_EQ(button->painter().Caption(), QStringLiteral("Done"));
    EXPECT_TRUE(window.isDone());
    if (!review.isEmpty())
        window.grab().save(QDir(review).filePath(QStringLiteral("updater-done.png")));
    window.unload();
    EXPECT_FALSE(window.isVisible());
}

} // namespace
