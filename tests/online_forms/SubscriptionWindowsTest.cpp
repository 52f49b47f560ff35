// The data-subscription set-up window and the login window.

#include "OnlineFixture.h"

#include "online/forms/frmDataSubSetup.h"
#include "online/forms/frmLogin.h"

#include "frame/DataSubscription.h"
#include "frame/Settings.h"
#include "frame/SubscriptionLogins.h"
#include "ui/forms/gelButtonPanel.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// Saves a picture just when the environment variable names a folder, so an ordinary run writes
// none. The extension in the name selects the image format.
void review(QWidget& window, const QString& name)
{
    const QString folder = qEnvironmentVariable("VELDRIN_REVIEW_DIR");
    if (!folder.isEmpty())
        window.grab().save(QDir(folder).filePath(name));
}

// Reads the setting anew on each call, so a check sees what is stored at that moment and not what
// the window holds.
QString setup(const char* key)
{
    return GetIniSetting(QStringLiteral("Setup"), QString::fromLatin1(key));
}

// CloseBox stands apart from Cancel because the two store different things.
enum class Action { Ok, Cancel, CloseBox };

// One row of the table: the state on opening, what the user does, and what must be stored
// afterwards. The kinds are row numbers of the combo box: 1 is the folder, 2 and 3 are the
// services with a login, 0 is none.
struct SetupCase {
    const char* what;
    int entry;  // the stored kind when the window opens
    int chosen; // the row the user picks
    Action action;
    int storedKind;
    bool loginStored;
    bool folderStored;
};

} // namespace

// OK stores the kind with its login or folder. Cancel puts back the kind found on opening, while
// the close box keeps the chosen kind but drops the login or folder. From entry 0 with row 3
// chosen, OK leaves 3 and a login, Cancel leaves 0, and the close box leaves 3 without a login.
TEST(DataSubscriptionSetup, WhatEachWayOfLeavingStores)
{
    const SetupCase cases[] = {
        {"maker's service, OK", 0, 2, Action::Ok, 2, true, false},
        {"association, OK", 0, 3, Action::Ok, 3, true, false},
        {"association, Cancel", 0, 3, Action::Cancel, 0, false, false},
        {"association, close box", 0, 3, Action::CloseBox, 3, false, false},
        {"folder, OK", 2, 1, Action::Ok, 1, false, true},
        {"folder, close box", 2, 1, Action::CloseBox, 1, false, false},
        {"unchanged, close box", 1, 1, Action::CloseBox, 1, false, false},
    };
    for (const SetupCase& c : cases) {
        // Made anew for each case, so that a login or folder stored by one row cannot satisfy the
        // next.
        OnlineFixture fixture;
        const QString folder = fixture.home.file(QStringLiteral("files"));
        // The folder has to exist on disk before the window is pointed at it.
        ASSERT_TRUE(QDir().mkpath(folder));
        // Stored before the window is constructed, since the window takes its first row from these
        // settings. The kind is passed twice because it is kept under both SubscriptionType and
        // SubscriptionValue, which are checked separately below.
        SaveSubscriptionSettings(QStringLiteral("entry"), QString::number(c.entry), QString(),
                                 QString::number(c.entry));
        frmDataSubSetup window;
        window.show();
        ASSERT_EQ(window.cboDataSubscription().currentIndex(), c.entry) << c.what;
        window.cboDataSubscription().setCurrentIndex(c.chosen);
        // Fills in just the controls that belong to the chosen kind: two boxes for a login, a path
        // for the folder.
        if (c.chosen >= 2) {
            window.txtUsername().setText(QStringLiteral("ann@example.org"));
            window.txtPassword().setText(QStringLiteral("s3cret"));
        } else if (c.chosen == 1) {
            window.setFolder(folder);
        }
        switch (c.action) {
        case Action::Ok:
            window.okClick();
            break;
        case Action::Cancel:
            window.cancelClick();
            break;
        case Action::CloseBox:
            // Closes the window without going through either button's handler.
            window.close();
            break;
        }
        EXPECT_FALSE(window.isVisible()) << c.what;
        EXPECT_EQ(setup("SubscriptionType"), QString::number(c.storedKind)) << c.what;
        EXPECT_EQ(setup("SubscriptionValue"), QString::number(c.storedKind)) << c.what;
        // The two services keep separate logins, so the one belonging to the chosen row is read.
        // The folder and unchanged cases read the association's login and expect it to be unset.
        const SubscriptionLogin login = c.chosen == 2 ? CVUserInformation() : AmbrelUserInformation();
        EXPECT_EQ(login.user != IniEmpty, c.loginStored) << c.what;
        // Without OK the setting must differ from the folder picked, whatever else it holds.
        EXPECT_EQ(setup("Ambrel Files") == folder, c.folderStored) << c.what;
        // Searches the raw bytes of the settings file, so the password would be found under any
        // key. This also covers the OK cases, where the login has been stored.
        QFile settings(fixture.home.file(QStringLiteral("vd.ini")));
        ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
        EXPECT_FALSE(settings.readAll().contains("s3cret")) << c.what;
    }
}

TEST(DataSubscriptionSetup, ReopenedItShowsTheStoredLoginAndEachKindItsControls)
{
    OnlineFixture fixture;
    {
        // The inner scope destroys the first window before the second is opened, so what the
        // second shows can come from storage alone.
        frmDataSubSetup window;
        window.cboDataSubscription().setCurrentIndex(2);
        window.txtUsername().setText(QStringLiteral("ann@example.org"));
        window.txtPassword().setText(QStringLiteral("s3cret"));
        window.okClick();
    }
    EXPECT_EQ(setup("SubscriptionName"), QStringLiteral("Harrowgate Data File Subscription"));

    frmDataSubSetup window;
    // isVisible() is false for the children of a window that is not shown, so the visibility
    // checks further down need this call.
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Select Data File Subscription"));
    EXPECT_EQ(window.cboDataSubscription().currentIndex(), 2);
    EXPECT_EQ(window.txtUsername().text(), QStringLiteral("ann@example.org"));
    EXPECT_EQ(window.txtPassword().text(), QStringLiteral("s3cret"));
    EXPECT_EQ(window.txtPassword().echoMode(), QLineEdit::Password);
    EXPECT_EQ(window.lblUsername().text(), QStringLiteral("Email Address: "));
    EXPECT_FALSE(window.Dir1().isVisible());
    review(window, QStringLiteral("data-subscription-maker.png"));

    window.cboDataSubscription().setCurrentIndex(3);
    EXPECT_EQ(window.lblUsername().text(), QStringLiteral("ID: "));
    EXPECT_TRUE(window.lblInfo().text().startsWith(QStringLiteral("Please enter your Ambrel ID and password")));
    // Switching the kind replaces the boxes' contents with that kind's own login instead of
    // carrying over the maker's.
    EXPECT_EQ(window.txtUsername().text(), QString()) << "the association's login, which is none";
    // Typed, as a user types.
    window.txtUsername().insert(QStringLiteral("ann"));
    EXPECT_FALSE(window.buttonPanel().okEnabled()) << "OK waits for both boxes";
    window.txtPassword().insert(QStringLiteral("x"));
    EXPECT_TRUE(window.buttonPanel().okEnabled());
    review(window, QStringLiteral("data-subscription-ambrel.png"));

    window.cboDataSubscription().setCurrentIndex(1);
    EXPECT_TRUE(window.Dir1().isVisible());
    EXPECT_TRUE(window.Drive1().isVisible());
    EXPECT_FALSE(window.txtUsername().isVisible());
    review(window, QStringLiteral("data-subscription-folder.png"));
    window.cboDataSubscription().setCurrentIndex(0);
    EXPECT_FALSE(window.Dir1().isVisible());
    EXPECT_FALSE(window.txtUsername().isVisible());
    window.cancelClick();
    // The window opened on kind 2 and then went through 3, 1 and 0; after Cancel the stored kind
    // is 2 again.
    EXPECT_EQ(setup("SubscriptionType"), QStringLiteral("2"));
}

// A stored value that cannot be read as a number falls back to row 0 instead of failing or leaving
// the combo box without a selection.
TEST(DataSubscriptionSetup, AValueThatIsNoNumberSelectsNone)
{
    OnlineFixture fixture;
    PutIniSetting(QStringLiteral("Setup"), QStringLiteral("SubscriptionValue"), QStringLiteral("x9"));
    frmDataSubSetup window;
    EXPECT_EQ(window.cboDataSubscription().currentIndex(), 0);
}

// The user name is filled in beforehand and the password is missing, so OK starts disabled and is
// enabled once the password arrives. Cancel must leave both results empty although both boxes were
// filled.
TEST(LoginWindow, OkGivesTheBoxesAndCancelGivesNothing)
{
    for (const bool ok : {true, false}) {
        frmLogin window;
        window.setInfo(QStringLiteral("Your Ambrel password is invalid."));
        window.setLogin(QStringLiteral("ann@example.org"), QString());
        EXPECT_FALSE(window.buttonPanel().okEnabled()) << "no password yet";
        // PromptUserToLogin blocks until the window closes, so the user's part is queued first and
        // runs as soon as the prompt's event loop starts.
        QTimer::singleShot(0, &window, [&window, ok] {
            window.txtPassword().setText(QStringLiteral("p#2"));
            EXPECT_TRUE(window.buttonPanel().okEnabled());
            review(window, QStringLiteral("data-subscription-login.png"));
            if (ok)
                window.buttonPanel().okClick();
            else
                window.buttonPanel().cancelClick();
        });
        EXPECT_EQ(window.PromptUserToLogin(), ok);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Data Subscription Login"));
        // The results are read from the members, because the password box is already empty at this
        // point.
        EXPECT_EQ(window.MyUser, ok ? QStringLiteral("ann@example.org") : QString());
        EXPECT_EQ(window.MyPassword, ok ? QStringLiteral("p#2") : QString());
        EXPECT_EQ(window.txtPassword().text(), QString()) << "the box is cleared on closing";
    }
}
