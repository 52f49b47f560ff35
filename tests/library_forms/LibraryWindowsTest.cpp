/*
 * Checks the library manager, database utilities and drive selection windows by clicking their
 * drawn buttons and looking at labels, visibility and recorded calls. The first two get their
 * operations as functions, so the tests pass in recorders that note each call and sometimes change
 * what the window shows next. The drive window gets a bag and a list of volumes and writes its
 * answer back into the bag. Events are delivered directly, so a click has finished its work when
 * the helper returns.
 */
#include "FakeMessageService.h"

#include "frame/clsCollector.h"
#include "library/forms/frmDBUtilities.h"
#include "library/forms/frmDriveSelect.h"
#include "library/forms/frmLibrary.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

// Presses and releases the left button at the control's centre. The release names no button as
// still held, because Qt reports the state after the event there.
void click(QWidget& control)
{
    const QPointF middle(control.width() / 2.0, control.height() / 2.0);
    const QPointF global = control.mapToGlobal(middle);
    QMouseEvent press(QEvent::MouseButtonPress, middle, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&control, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, middle, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&control, &release);
}

// Throws with the missing name if there is no such control of type T, so a renamed control fails
// the test at the lookup instead of through a null pointer.
template <typename T = QWidget>
T& control(const QWidget& window, const QString& name)
{
    auto* found = window.findChild<T*>(name);
    if (!found)
        throw std::runtime_error(name.toStdString());
    return *found;
}

QString labelText(const QWidget& window, const QString& name)
{
    return control<QLabel>(window, name).text();
}

// Into the build folder, and into the review folder when one is named.
void saveForReview(QWidget& window, const QString& name)
{
    const QPixmap picture = window.grab();
    EXPECT_TRUE(picture.save(QStringLiteral(VELDRIN_BINARY_DIR "/") + name + QStringLiteral(".png")));
    if (const QString folder = qEnvironmentVariable("VELDRIN_REVIEW_DIR"); !folder.isEmpty())
        picture.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace

TEST(LibraryManagerWindow, EachButtonRunsItsOperationAndTheLibraryInUseIsShownAfter)
{
    QStringList calls;
    // The first action returns this variable's current value. "open" and "copy" change it, so the
    // label is right only if the window asks again after each operation.
    QString path = QStringLiteral("/home/user/Veldrin/vd.mdb");
    frmLibrary window({[&path] { return path; },
                       [&] { calls << "open"; path = QStringLiteral("/data/Opened.mdb"); },
                       [&] { calls << "copy"; path = QStringLiteral("/data/Vd261218.mdb"); },
                       [&] { calls << "new"; }});
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Library Manager"));
    EXPECT_EQ(labelText(window, QStringLiteral("lblHeading")), QStringLiteral("Veldrin is currently using this library:"));
    EXPECT_EQ(labelText(window, QStringLiteral("lblPath")), QStringLiteral("/home/user/Veldrin/vd.mdb"));
    EXPECT_EQ(labelText(window, QStringLiteral("lblButton1")),
              QStringLiteral("Save a copy of the current library.  Veldrin will then use that copy."));
    EXPECT_EQ(labelText(window, QStringLiteral("lblOk")), QStringLiteral("Close"));
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMinMaxButtonsHint));
    saveForReview(window, QStringLiteral("frmLibrary"));

    const struct {
        int button;
        // "new" leaves the path alone, so the last step expects the one that "copy" set.
        const char* path;
    } steps[] = {{0, "/data/Opened.mdb"}, {1, "/data/Vd261218.mdb"}, {2, "/data/Vd261218.mdb"}};
    for (const auto& step : steps) {
        click(control(window, QStringLiteral("picButton%1").arg(step.button)));
        EXPECT_EQ(labelText(window, QStringLiteral("lblPath")), QString::fromLatin1(step.path));
        EXPECT_TRUE(window.isVisible()) << "the window stays open";
    }
    EXPECT_EQ(calls, (QStringList{"open", "copy", "new"}));
}

// What one click caused: the operations in order, and whether the window was still visible when
// the last noted one ran. driveChosen is the input: the answer the pretend drive selection gives.
struct UtilityRun {
    QStringList calls;
    bool driveChosen = true;
    bool visibleDuring = false;
};

// The actions are needed to construct the window, so they cannot be given the window itself. They
// refer to the caller's pointer instead, which must be set before the first click.
DatabaseUtilityActions recordingActions(UtilityRun& run, QWidget*& window)
{
    // The lambdas below hold copies of this one, but the copies refer to the same run and the same
    // pointer, so they all write to one record.
    auto note = [&run, &window](const char* what) {
        run.calls << QString::fromLatin1(what);
        run.visibleDuring = window->isVisible();
    };
    // Stands in for the drive selection: records the three texts the window put in the bag, then
    // answers with a result, a drive and a type.
    return {[&run](clsCollector& bag) {
                run.calls << bag.item(QStringLiteral("Mode")).toString() + QLatin1Char('|') +
                                 bag.item(QStringLiteral("Caption")).toString() + QLatin1Char('|') +
                                 bag.item(QStringLiteral("Label")).toString();
                bag.item(QStringLiteral("result"), run.driveChosen);
                bag.item(QStringLiteral("Drive"), QStringLiteral("/media/stick"));
                bag.item(QStringLiteral("DriveType"), std::int32_t{2});
            },
            [note, &run](const QString& root, int type) {
                note("backup");
                run.calls << root + QLatin1Char(' ') + QString::number(type);
            },
            [note] { note("restore"); }, [note] { note("compact"); }, [note] { note("copy other"); }};
}

TEST(DatabaseUtilitiesWindow, EachButtonRunsItsOperationAndClosesTheWindow)
{
    const struct {
        int button;
        bool driveChosen;
        QStringList calls;
        bool visibleDuring;
    } cases[] = {
        {0, true, {"Backup|Backup Database|Select the destination to backup to:", "backup", "/media/stick 2"}, false},
        {0, false, {"Backup|Backup Database|Select the destination to backup to:"}, false},
        {1, true, {"restore"}, false},
        {2, true, {"compact"}, false},
        {3, true, {"copy other"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        FakeMessageService messages;
        UtilityRun run;
        run.driveChosen = c.driveChosen;
        QWidget* shown = nullptr;
        frmDBUtilities window(recordingActions(run, shown));
        shown = &window;
        window.show();
        if (c.button == 0 && c.driveChosen) {
            EXPECT_EQ(window.windowTitle(), QStringLiteral("Database Utilities"));
            EXPECT_EQ(labelText(window, QStringLiteral("lblHeading")),
                      QStringLiteral("What would you like to do to your Veldrin database?"));
            saveForReview(window, QStringLiteral("frmDBUtilities"));
        }
        click(control(window, QStringLiteral("picButton%1").arg(c.button)));
        EXPECT_EQ(run.calls, c.calls);
        // Visibility is recorded only by operations that call note. A cancelled drive choice runs
        // none, so that case, button 0 with a single call, is left out.
        if (c.calls.size() > 1 || c.button != 0) {
            EXPECT_EQ(run.visibleDuring, c.visibleDuring);
        }
        EXPECT_FALSE(window.isVisible());
        EXPECT_TRUE(messages.calls().empty()) << "the window reports nothing itself";
    }
}

TEST(DriveSelectWindow, ListsTheUsableVolumesAndWarnsOfAFixedDiskInABackup)
{
    const std::vector<Volume> volumes{
        {QStringLiteral("/"), "ext4", "/dev/sda1"},
        {QStringLiteral("/proc"), "proc", "proc"},
        {QStringLiteral("/media/stick"), "vfat", "/dev/sdb1"},
        {QStringLiteral("/mnt/share"), "nfs", "server:/share"},
    };
    const QString fixedWarning = QStringLiteral(
        "It is recommended that you back your database up to a removable source periodiocially.  Backup to a fixed "
        "disk drive does not provide protection in case of disk drive failure.");
    for (const char* mode : {"Backup", "Restore"}) {
        SCOPED_TRACE(mode);
        const bool backup = QString::fromLatin1(mode) == QStringLiteral("Backup");
        clsCollector bag;
        bag.item(QStringLiteral("Mode"), QString::fromLatin1(mode));
        bag.item(QStringLiteral("Caption"), backup ? QStringLiteral("Backup Database") : QStringLiteral("Restore Database"));
        bag.item(QStringLiteral("Label"), backup ? QStringLiteral("Select the destination to backup to:")
                                                 : QStringLiteral("Select the source to restore from:"));
        frmDriveSelect window(bag, volumes);
        window.show();
        EXPECT_EQ(window.windowTitle(), bag.item(QStringLiteral("Caption")).toString());
        EXPECT_EQ(labelText(window, QStringLiteral("lblHeading")), bag.item(QStringLiteral("Label")).toString());
        auto& drives = control<QComboBox>(window, QStringLiteral("cboDrives"));
        ASSERT_EQ(drives.count(), 3) << "the pseudo file system is not listed";
        // The root volume counts as a fixed disk and is selected at the start, which is why the
        // warning below is already up in backup mode.
        EXPECT_EQ(drives.itemText(0), QStringLiteral("/: -Fixed"));
        EXPECT_EQ(window.property("HelpContextID").toInt(), backup ? 7200 : 7100);
        auto& warning = control<QLabel>(window, QStringLiteral("lblWarning"));
        EXPECT_EQ(warning.isVisible(), backup);
        // The text is set in both modes; when restoring, the label is merely hidden.
        EXPECT_EQ(warning.text(), fixedWarning);
        if (backup)
            saveForReview(window, QStringLiteral("frmDriveSelect"));
        // Entry 1 is /media/stick, although it is third in the vector, because /proc was left out.
        // For a removable volume the label shows in both modes, with its own wording.
        drives.setCurrentIndex(1);
        EXPECT_TRUE(warning.isVisible());
        EXPECT_EQ(warning.text(), backup ? QStringLiteral("Please insert the disk you plan to backup on and hit ok.")
                                         : QStringLiteral("Please insert your backup disk and hit ok."));

        // The backup pass confirms and the restore pass cancels, so "result" must equal `backup`
        // in each.
        click(control(window, backup ? QStringLiteral("picOk") : QStringLiteral("picCancel")));
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(bag.item(QStringLiteral("result")).toBoolean(), backup);
        if (backup) {
            EXPECT_EQ(bag.item(QStringLiteral("Drive")).toString(), QStringLiteral("/media/stick"));
            EXPECT_EQ(bag.item(QStringLiteral("DriveType")).toLong(), 2);
        }
    }
}
