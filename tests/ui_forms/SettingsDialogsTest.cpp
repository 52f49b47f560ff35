/*
 * Drives the preferences, margins and colours dialogs with key, mouse, focus and close events or
 * direct calls to their click methods, then reads back the ini file, the global settings and the
 * widgets. The fixture points the settings at a temporary home and loads them before a test builds
 * its dialog, and its fakes answer the message boxes and the colour choice. Two kinds of writing
 * are told apart: preference checks and radios reach the ini file at the click, while texts,
 * margins and colours wait until their dialog is closed or confirmed.
 */
#include "ui/CaptionContrast.h"
#include "ui/clsCtrlBitmaps.h"
#include "ui/clsGraphicRegionManager.h"
#include "ui/forms/ButtonPicture.h"
#include "ui/forms/PreferencesPictures.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/frmColors.h"
#include "ui/forms/frmMargins.h"
#include "ui/forms/frmPreferences.h"
#include "ui/forms/gelButtonPanel.h"

#include "frame/DataSubscription.h"
#include "frame/Settings.h"

#include "FakeExchangeService.h"
#include "FakeMessageService.h"
#include "PrinterDialogs.h"
#include "ReviewPictures.h"
#include "TempHome.h"
#include "UserClicks.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

// Delivers the press straight to the widget and returns once it is handled, so the receiver does
// not depend on the focus. No key release follows.
void pressKey(QWidget& widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(&widget, &press);
}

void typeInto(QWidget& widget, const QString& text)
{
    // A letter gets its own key code, so x becomes Key_A + 23. Every other character goes out as
    // Key_0, and only the event's text tells a point from a digit. The sum suits the letters A to
    // Z only.
    for (const QChar c : text)
        pressKey(widget, c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - u'A') : Qt::Key_0, Qt::NoModifier, c);
}

class SettingsDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The global setter gets the address of a fixture member, so the pointer is good only as
        // long as this fixture lives.
        setCtrlBitmaps(&glyphs);
        colours.chosenColour = 0x0000FF; // red
        // The path is set before the entry is written and the settings are loaded, so that both
        // work on the test's own vd.ini.
        SettingsFilePath = home.file(QStringLiteral("vd.ini"));
        PutIniSetting(QStringLiteral("Setup"), QStringLiteral("Database"), home.file(QStringLiteral("vd.mdb")));
        LoadSettings();
    }

    static QString ini(const char* section, const char* key)
    {
        return GetIniSetting(QString::fromLatin1(section), QString::fromLatin1(key));
    }

    // TearDown runs before the fixture's members are destroyed, so the pointer is taken back while
    // glyphs still exists.
    void TearDown() override { setCtrlBitmaps(nullptr); }

    TempHome home;
    FakeMessageService messages;
    PrinterDialogs colours;
    clsCtrlBitmaps glyphs;
};

} // namespace

TEST_F(SettingsDialogsTest, PreferencesWriteAClickAtOnceAndSaveOnTheCloseBox)
{
    const ProxyValues proxy{QStringLiteral("8080"), QStringLiteral("proxy.example"), QStringLiteral("me"),
                            QStringLiteral("secret")};
    frmPreferences dialog(proxy);
    dialog.show();
    for (int page = 0; page < frmPreferences::PageCount; ++page) {
        dialog.showPage(page);
        SaveForReview(dialog.grab().toImage(), QStringLiteral("preferences-%1").arg(page));
    }
    // The ten-year P/E choice stays hidden until Alt P E.
    dialog.showPage(1);
    EXPECT_FALSE(dialog.check(15).isVisible());
    pressKey(dialog, Qt::Key_P, Qt::AltModifier);
    pressKey(dialog, Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(dialog.check(15).isVisible());

    // Cleared after the dialog is built, so that the true value seen below has to come from the
    // click.
    ShowCursorHelp = false;
    dialog.checkClick(5);
    EXPECT_EQ(ini("Global", "ShowCursorHelp"), QStringLiteral("True"));
    EXPECT_TRUE(ShowCursorHelp);
    dialog.thresholdText(Threshold::RewardThreshold).setText(QStringLiteral("99"));
    dialog.text(QStringLiteral("Preparer")).setText(QStringLiteral("Ann"));
    // The proxy values handed to the constructor come back unchanged, although no page has edited
    // them.
    EXPECT_EQ(dialog.proxyValues(), proxy);

    // The close event is sent by hand so that its accepted flag can be read afterwards. The two
    // texts set above are looked up in the ini file only after it, since closing is what saves
    // them.
    QCloseEvent close;
    QCoreApplication::sendEvent(&dialog, &close);
    EXPECT_TRUE(close.isAccepted());
    EXPECT_TRUE(dialog.saved());
    EXPECT_EQ(ini("Global", "RewardThreshold"), QStringLiteral("99"));
    EXPECT_EQ(ini("TRS", "Preparedby"), QStringLiteral("Ann"));
    EXPECT_FLOAT_EQ(RewardThreshold, 99.0f);
}

TEST_F(SettingsDialogsTest, PreferencesTabsOnThePictureBringTheirPageToTheFront)
{
    frmPreferences dialog{ProxyValues{}};
    dialog.show();
    EXPECT_EQ(dialog.currentPage(), 0);
    // Tab 1 is clicked twice in a row, so a click on the tab already in front is covered too. The
    // help numbers do not follow the tab order, hence the pairs.
    const struct {
        int tab;
        int helpContext;
    } clicks[] = {{3, 3200}, {1, 3300}, {1, 3300}, {4, 3500}, {2, 3100}, {0, 3000}};
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.tab);
        const QRect tab = preferences_look::TabArea(c.tab);
        clickAt(dialog.tabPicture(), tab.center());
        mouseAt(dialog.tabPicture(), QEvent::MouseMove, QPoint(dialog.width() - 2, dialog.height() / 2));
        EXPECT_EQ(dialog.currentPage(), c.tab);
        EXPECT_EQ(dialog.property("HelpContextID").toInt(), c.helpContext);
        for (int page = 0; page < frmPreferences::PageCount; ++page) {
            EXPECT_EQ(dialog.page(page).isVisible(), page == c.tab) << page;
            // The front tab's own region is off and the others are on, so the repeated click on
            // tab 1 falls on a disabled region and page 1 stays in front.
            EXPECT_EQ(dialog.tabMap().regionEnable(page), page != c.tab) << page;
        }
        // The tab in front is drawn joined to the body: the body's edge is gone beside it
        // alone.
        const QImage shown = dialog.tabPicture().grab().toImage();
        for (int page = 0; page < frmPreferences::PageCount; ++page) {
            // The column comes from the clicked tab and the row from each tab in turn, so one
            // vertical line near the tabs' right edge is sampled. This relies on the tabs standing
            // one above the other with the same right edge.
            const QColor edge = shown.pixelColor(tab.right() - 1, preferences_look::TabArea(page).center().y());
            if (page == c.tab)
                EXPECT_EQ(edge, QColor(240, 238, 224)) << page;
            else
                EXPECT_LT(edge.lightness(), 100) << page;
        }
    }
    // Ctrl+Tab steps on, Ctrl+Shift+Tab back.
    pressKey(dialog, Qt::Key_Tab, Qt::ControlModifier);
    // The last click of the loop left page 0 in front, so one step on gives 1.
    EXPECT_EQ(dialog.currentPage(), 1);
    pressKey(dialog, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    pressKey(dialog, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    // The two steps back go from 1 to 0 and then wrap round from 0 to 4.
    EXPECT_EQ(dialog.currentPage(), 4);
}

TEST_F(SettingsDialogsTest, PreferencesDrawnChecksAndRadiosWriteAtTheClickByMouseOrSpace)
{
    frmPreferences dialog{ProxyValues{}};
    dialog.show();
    ShowCursorHelp = false;
    ButtonPicture& cursorHelp = dialog.check(5);
    clickAt(cursorHelp, cursorHelp.rect().center());
    EXPECT_TRUE(dialog.checkValue(5));
    EXPECT_EQ(ini("Global", "ShowCursorHelp"), QStringLiteral("True"));
    EXPECT_TRUE(ShowCursorHelp);
    // The space key goes to the control itself and undoes the mouse click: the same check turns
    // from true to false, and the ini entry follows.
    cursorHelp.setFocus();
    pressKey(cursorHelp, Qt::Key_Space);
    EXPECT_FALSE(dialog.checkValue(5));
    EXPECT_EQ(ini("Global", "ShowCursorHelp"), QStringLiteral("False"));

    dialog.showPage(1);
    EXPECT_EQ(dialog.radioChosen(PreferenceRadio::ZoningFactor), 0);
    ButtonPicture& quarters = dialog.radio(PreferenceRadio::ZoningFactor, 1);
    clickAt(quarters, quarters.rect().center());
    EXPECT_EQ(dialog.radioChosen(PreferenceRadio::ZoningFactor), 1) << "the other radio is cleared";
    // What is stored is the radio's value, not its index: choosing index 1 writes 4.
    EXPECT_EQ(ini("Global", "ZoningFactor"), QStringLiteral("4"));

    // The club texts follow their check box.
    dialog.showPage(3);
    EXPECT_FALSE(dialog.text(QStringLiteral("ClubURL")).isVisible());
    clickAt(dialog.check(9), dialog.check(9).rect().center());
    EXPECT_TRUE(dialog.text(QStringLiteral("ClubURL")).isVisible());
    EXPECT_EQ(ini("Internet", "ShowClub"), QStringLiteral("True"));

    // The OK button both saves and hides the dialog, so no close event is needed here.
    ButtonPicture& ok = dialog.button(QStringLiteral("cmdOk"));
    clickAt(ok, ok.rect().center());
    EXPECT_TRUE(dialog.saved());
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(SettingsDialogsTest, PreferencesControlsAreWhollyOnTheirPagesAndReadable)
{
    frmPreferences dialog{ProxyValues{}};
    dialog.show();
    // Controls that are normally hidden are brought out first, so that the overlap and contrast
    // checks see them as well. Check 15 otherwise waits for its keys, and the club texts follow
    // check 9.
    dialog.check(15).setVisible(true);
    // A box that is already ticked is left alone, because another click would clear it and hide
    // what depends on it.
    for (const char* check : {"9", "12"})
        if (!dialog.checkValue(QString::fromLatin1(check).toInt()))
            dialog.checkClick(QString::fromLatin1(check).toInt());
    for (int index = 0; index < frmPreferences::PageCount; ++index) {
        dialog.showPage(index);
        QWidget& page = dialog.page(index);
        SCOPED_TRACE(index);
        const QImage background = page.grab().toImage();
        // Each control is compared with those placed before it, so a pair on the same page is
        // tested once and no control is compared with itself.
        std::vector<QRect> placed;
        // Only direct children are taken: a label inside a drawn control has its geometry in that
        // control's coordinates and could not be compared with the page's.
        for (const QWidget* control : page.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!control->isVisible())
                continue;
            SCOPED_TRACE(control->objectName().toStdString());
            EXPECT_TRUE(page.rect().contains(control->geometry())) << "on its page";
            for (const QRect& other : placed)
                EXPECT_FALSE(other.intersects(control->geometry())) << "over another control";
            placed.push_back(control->geometry());
        }
        for (const QLabel* label : page.findChildren<QLabel*>()) {
            if (label->text().isEmpty())
                continue;
            SCOPED_TRACE(label->text().toStdString());
            const QWidget* holder = label->parentWidget();
            // A drawn control's caption stands right of its glyph; a button's inside its face.
            const bool glyph = qobject_cast<const ButtonPicture*>(holder) && !label->alignment().testFlag(Qt::AlignHCenter);
            // A drawn control loses 16 pixels of its width to the glyph, and a wrapping label may
            // use two lines. A wrapped caption on a 200 pixel holder thus has (200 - 16) * 2 = 368
            // pixels of room.
            const int room = (glyph ? holder->width() - 16 : label->width()) * (label->wordWrap() ? 2 : 1);
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), room) << "fits";
            // The label may lie inside another control, so its corner is mapped up to the page
            // before the page's picture is sampled there.
            const QRect onPage(label->mapTo(&page, QPoint()), label->size());
            EXPECT_GE(ContrastRatio(label->palette().color(QPalette::WindowText), MeanColour(background, onPage)),
                      ReadableContrast);
        }
    }
}

TEST_F(SettingsDialogsTest, PreferencesStayOpenToCorrectAnExportPath)
{
    frmPreferences dialog{ProxyValues{}};
    // The folder named here is never created in the temporary home, which makes the path invalid.
    dialog.text(QStringLiteral("Export")).setText(home.file(QStringLiteral("missing")));
    // The scripted Yes answers the Invalid Path message, and after that answer the dialog stays
    // open and unsaved.
    messages.script({MessageAnswer::Yes});
    // A Qt event starts out accepted, so the false below shows that the dialog itself turned the
    // close down.
    QCloseEvent close;
    QCoreApplication::sendEvent(&dialog, &close);
    EXPECT_FALSE(close.isAccepted());
    EXPECT_FALSE(dialog.saved());
    EXPECT_EQ(messages.last().title, QStringLiteral("Invalid Path"));
}

TEST_F(SettingsDialogsTest, SelectDataSubscriptionShowsTheSetUpAndThenTheNameItStored)
{
    FakeExchangeService exchange;
    frmPreferences dialog{ProxyValues{}};
    EXPECT_EQ(dialog.text(QStringLiteral("Subscription")).text(), QStringLiteral("None"));
    int setups = 0;
    // Stands in for the set-up: it counts its calls and stores a subscription, whose name the
    // dialog must then show in place of None.
    exchange.subscriptionSetup = [&setups] {
        ++setups;
        SaveSubscriptionSettings(QStringLiteral("Ambrel S&P Data Feed"), QStringLiteral("3"), QString(),
                                 QStringLiteral("3"));
    };
    ButtonPicture& button = dialog.button(QStringLiteral("cmdSubscription"));
    EXPECT_TRUE(button.isEnabled());
    clickAt(button, button.rect().center());
    // The callback holds a reference to the local counter, which is destroyed before exchange, so
    // it is dropped once the click is done.
    exchange.subscriptionSetup = {};
    EXPECT_EQ(setups, 1);
    EXPECT_EQ(dialog.text(QStringLiteral("Subscription")).text(), QStringLiteral("Ambrel S&P Data Feed"));
}

TEST_F(SettingsDialogsTest, AThresholdBoxRefillsItsDefaultAsTheFocusLeaves)
{
    frmPreferences dialog{ProxyValues{}};
    QLineEdit& reward = dialog.thresholdText(Threshold::RewardThreshold);
    reward.clear();
    // Sending the event directly makes the box act as if it lost the focus, without the dialog
    // being shown. An empty box then gets its default, 15, back.
    QFocusEvent leave(QEvent::FocusOut);
    QCoreApplication::sendEvent(&reward, &leave);
    EXPECT_EQ(reward.text(), QStringLiteral("15"));
    // A text that is no number keeps its box.
    reward.setText(QStringLiteral("abc"));
    QCoreApplication::sendEvent(&reward, &leave);
    EXPECT_EQ(reward.text(), QStringLiteral("abc"));
}

TEST_F(SettingsDialogsTest, MarginsAreWrittenOnOkOnly)
{
    {
        frmMargins dialog;
        dialog.show();
        for (int i = 0; i < MarginCount; ++i)
            dialog.marginText(i).setText(QStringLiteral("0.75"));
        SaveForReview(dialog.grab().toImage(), QStringLiteral("margins"));
        dialog.buttonPanel().cancelClick();
        // None of the 0.75 texts was written on cancel, and the next dialog accordingly starts
        // from 0.00.
        EXPECT_EQ(ini("Global", "LeftMargin"), QStringLiteral("Empty"));
    }
    frmMargins dialog;
    EXPECT_EQ(dialog.marginText(0).text(), QStringLiteral("0.00"));
    // There must be one entry for each margin box. 0.5 is written as 0.50; x is refused at the key
    // press, and the box left empty is written as 0.00. The results show index 2 to be the top
    // margin and index 3 the bottom one.
    const char* typed[] = {"0.5", "0.50", "0.75", "x"};
    for (int i = 0; i < MarginCount; ++i) {
        dialog.marginText(i).clear();
        // The texts are typed key by key because setText would go past the box's handling of key
        // presses, and the x would then stay.
        typeInto(dialog.marginText(i), QString::fromLatin1(typed[i]));
    }
    EXPECT_EQ(dialog.marginText(3).text(), QString());
    dialog.buttonPanel().okClick();
    EXPECT_EQ(ini("Global", "LeftMargin"), QStringLiteral("0.50"));
    EXPECT_EQ(ini("Global", "TopMargin"), QStringLiteral("0.75"));
    EXPECT_EQ(ini("Global", "BottomMargin"), QStringLiteral("0.00"));
    EXPECT_FLOAT_EQ(TopMargin, 0.75f);
}

TEST_F(SettingsDialogsTest, MarginCaptionsStandOnTheRoundedPanel)
{
    frmMargins dialog;
    const QImage background = WindowBackground(dialog);
    const QColor panel = draw::ToQColor(draw::Rgb(240, 238, 224));
    const QList<QLabel*> labels = dialog.findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    // Two labels belong to each margin. The test stops here on another count, since an empty list
    // would let the loop below pass without checking anything.
    ASSERT_EQ(labels.size(), 2 * MarginCount);
    for (const QLabel* label : labels) {
        SCOPED_TRACE(label->text().toStdString());
        const QRect area = label->geometry();
        EXPECT_EQ(background.pixelColor(area.center()), panel);
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), area.width()) << "the caption fits";
        EXPECT_GE(ContrastRatio(label->palette().color(QPalette::WindowText), MeanColour(background, area)),
                  ReadableContrast);
    }
}

TEST_F(SettingsDialogsTest, ColoursPickResetAndSave)
{
    {
        frmColors dialog;
        dialog.GetAndSetColor(0);
        // The dialog shows the picked colour at once, but the global SalesColor is still 0x8000
        // after the cancel below.
        EXPECT_EQ(dialog.shownColours().sales, 0x0000FF);
        colours.chosenColour.reset(); // cancelled
        dialog.GetAndSetColor(1);
        // A cancelled choice leaves the colour the dialog started with.
        EXPECT_EQ(dialog.shownColours().eps, EPSColor);
        dialog.show();
        SaveForReview(dialog.grab().toImage(), QStringLiteral("colours"));
        dialog.buttonPanel().cancelClick();
        EXPECT_EQ(SalesColor, 0x8000);
    }
    frmColors dialog;
    dialog.GetAndSetColor(2);
    dialog.resetClicked();
    dialog.buttonPanel().okClick();
    // Colours are stored as decimal text: 32768 is 0x8000, 16711680 is 0xFF0000 and 16711935 is
    // 0xFF00FF.
    EXPECT_EQ(ini("TRS", "SalesColor"), QStringLiteral("32768"));
    EXPECT_EQ(ini("TRS", "EPSColor"), QStringLiteral("16711680"));
    EXPECT_EQ(ini("TRS", "PTPColor"), QStringLiteral("16711935"));
}
