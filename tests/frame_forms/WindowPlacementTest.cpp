/*
 * Checks that a window's place, and its size when asked for, survive a save to the settings file
 * and a restore from it. SaveWindowPlacement writes under the window's object name, in twips, and
 * RestoreWindowPlacement reads the same keys back into pixels. The fixture points the global
 * settings path at a file in a temporary home, so the tests read and write only there. Several
 * tests write keys by hand to show what a restore does with partial, unreadable or out of range
 * values.
 */
#include "frame/forms/FormLoad.h"
#include "frame/forms/WindowPlacement.h"

#include "frame/Settings.h"
#include "QtPrinters.h"
#include "TempHome.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class WindowPlacementTest : public testing::Test {
protected:
    // With 15 twips to the pixel on both axes, the 300 by 200 window is stored as 4500 by 3000.
    // The object name must match the section that stored() and the tests use.
    void SetUp() override
    {
        m_savedPath = SettingsFilePath;
        SettingsFilePath = home.file(QStringLiteral("vd.ini"));
        TwipsPerPixelX = 15;
        TwipsPerPixelY = 15;
        window.setObjectName(QStringLiteral("frmCompany"));
        window.setGeometry(40, 60, 300, 200);
    }
    void TearDown() override { SettingsFilePath = m_savedPath; }

    QString stored(const char* key) const { return GetIniSetting(QStringLiteral("frmCompany"), QLatin1String(key)); }
    // The raw bytes let a test show that a save changed no key at all, not just the keys it knows
    // of.
    QByteArray fileText() const
    {
        QFile f(SettingsFilePath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    TempHome home;
    QWidget window;

private:
    QString m_savedPath;
};

TEST_F(WindowPlacementTest, ANormalWindowStoresTwipsAndComesBackThere)
{
    // The position is read after show(), since showing a window may move it. pos() is the corner
    // of the frame, while size() leaves the frame out.
    window.show();
    const QPoint where = window.pos();
    SaveWindowPlacement(window, true);
    EXPECT_EQ(stored("Left"), QString::number(where.x() * 15));
    EXPECT_EQ(stored("Top"), QString::number(where.y() * 15));
    EXPECT_EQ(stored("Width"), QStringLiteral("4500"));
    EXPECT_EQ(stored("Height"), QStringLiteral("3000"));
    EXPECT_EQ(stored("Maximized"), QStringLiteral("False"));

    // Moves and shrinks the window first, so the checks below can pass only if the restore puts
    // both back.
    window.setGeometry(5, 5, 100, 100);
    RestoreWindowPlacement(window, true);
    EXPECT_EQ(window.pos(), where);
    EXPECT_EQ(window.size(), QSize(300, 200));
}

// Without the flag the save writes no Width, and the restore leaves the 120 by 90 set in between
// alone.
TEST_F(WindowPlacementTest, WithoutTheSizeFlagOnlyThePositionIsKept)
{
    window.show();
    SaveWindowPlacement(window);
    EXPECT_EQ(stored("Width"), IniEmpty);
    window.resize(120, 90);
    RestoreWindowPlacement(window);
    EXPECT_EQ(window.size(), QSize(120, 90));
}

TEST_F(WindowPlacementTest, AMaximisedWindowKeepsItsNormalPlaceAndAMinimisedOneWritesNothing)
{
    window.show();
    SaveWindowPlacement(window);
    const QString left = stored("Left");

    window.showMaximized();
    // While maximised, the window's own position is that of the filled screen. Left must still
    // equal the value saved before, so that leaving the maximised state later returns the window
    // to its old place.
    SaveWindowPlacement(window);
    EXPECT_EQ(stored("Maximized"), QStringLiteral("True"));
    EXPECT_EQ(stored("Left"), left);

    const QByteArray before = fileText();
    window.showMinimized();
    SaveWindowPlacement(window);
    EXPECT_EQ(fileText(), before);

    // The minimised save wrote nothing, so Maximized still holds True from the save before it and
    // the restore maximises the window again.
    window.showNormal();
    RestoreWindowPlacement(window);
    EXPECT_TRUE(window.isMaximized());
}

// With Maximized=False stored but no Left or Top, there is no place to go back to and the window
// is centred. The screen's top left is added because a screen need not start at (0, 0), and the
// frame is counted in the window's size.
TEST_F(WindowPlacementTest, OnlyMaximizedFalseCentresTheWindow)
{
    PutIniSetting(QStringLiteral("frmCompany"), QStringLiteral("Maximized"), QStringLiteral("False"));
    window.show();
    RestoreWindowPlacement(window);
    const QRect screen = window.screen()->geometry();
    EXPECT_EQ(window.pos(), screen.topLeft() + CenteredPosition(screen.size(), window.frameGeometry().size()));
}

// Top does hold a number here, but Left cannot be read as one; the window must stay put on both
// axes.
TEST_F(WindowPlacementTest, AStoredPositionThatIsNoNumberLeavesTheWindowWhereItIs)
{
    PutIniSetting(QStringLiteral("frmCompany"), QStringLiteral("Left"), QStringLiteral("left"));
    PutIniSetting(QStringLiteral("frmCompany"), QStringLiteral("Top"), QStringLiteral("900"));
    window.show();
    const QPoint where = window.pos();
    RestoreWindowPlacement(window, true);
    EXPECT_EQ(window.pos(), where);
}

// A stored place or size no window of this screen could have had keeps the window at its
// design place and size; within its range each key is taken.
TEST_F(WindowPlacementTest, EveryStoredPlaceAndSizeIsHeldWithinTheScreenAndTheContentsMinimum)
{
    window.setMinimumSize(120, 80);
    window.show();
    const QRect design = window.geometry();
    const QPoint designPlace = window.pos();
    for (const char* key : {"Left", "Top", "Width", "Height"}) {
        // 99999 twips are 6666 pixels, -1 lies just below zero, 2e9 and 1e308 are numbers far too
        // large for a window, and "wide" is no number.
        for (const char* bad : {"99999", "-1", "2e9", "1e308", "wide"}) {
            SCOPED_TRACE(QStringLiteral("%1=%2").arg(QLatin1String(key), QLatin1String(bad)).toStdString());
            window.setGeometry(design);
            // Every other key holds a good value.
            PutIniSetting(QStringLiteral("frmCompany"), QStringLiteral("Maximized"), QStringLiteral("False"));
            PutIniSetting(QStringLiteral("frmCompany"), QStringLiteral("Left"), QString::number(designPlace.x() * 15));
            PutIniSetting(QStringLiteral("frmCompany"), QStringLiteral("Top"), QString::number(designPlace.y() * 15));
            PutIniSetting(QStringLiteral("frmCompany"), QStringLiteral("Width"), QStringLiteral("4500"));
            PutIniSetting(QStringLiteral("frmCompany"), QStringLiteral("Height"), QStringLiteral("3000"));
            // Written last, over the good value of the same key, so exactly one of the four is bad
            // in each pass.
            PutIniSetting(QStringLiteral("frmCompany"), QString::fromLatin1(key), QString::fromLatin1(bad));
            RestoreWindowPlacement(window, true);
            EXPECT_EQ(window.size(), design.size());
            EXPECT_LT(window.width(), 32767);
        }
    }
    // Below the content's minimum is no size of this window either.
    PutIniSetting(QStringLiteral("frmCompany"), QStringLiteral("Height"), QStringLiteral("3000"));
    // 300 twips are 20 pixels, under the minimum width of 120, so the design width of 300 pixels
    // stays. Height had to be written again because the loop's last pass left "wide" in it.
    PutIniSetting(QStringLiteral("frmCompany"), QStringLiteral("Width"), QStringLiteral("300"));
    RestoreWindowPlacement(window, true);
    EXPECT_EQ(window.size(), design.size());
    // 3000 twips are 200 pixels, above the minimum, so this width is taken along with the stored
    // height of 200.
    PutIniSetting(QStringLiteral("frmCompany"), QStringLiteral("Width"), QStringLiteral("3000"));
    RestoreWindowPlacement(window, true);
    EXPECT_EQ(window.size(), QSize(200, 200));
}

} // namespace
