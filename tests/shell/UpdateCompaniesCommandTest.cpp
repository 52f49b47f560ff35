// "&Update Companies": the selection window opens only with a usable subscription.

#include "shell/MenuRouter.h"

#include "FakeMainWindowService.h"
#include "FakeMessageService.h"
#include "TempHome.h"

#include "frame/DataSubscription.h"
#include "frame/MainWindowService.h"
#include "frame/Settings.h"
#include "workspace/CompanyUpdates.h"
#include "workspace/WorkspaceWindows.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// The folder matters only for type "1"; the data service case has none and still opens the window.
struct SubscriptionCase {
    const char* what;
    const char* type;
    bool folderExists;
    int windowsShown;
};

TEST(UpdateCompaniesCommand, OpensTheSelectionOnlyWithAUsableSubscription)
{
    const SubscriptionCase cases[] = {
        {"study files in a folder", "1", true, 1},
        {"the maker's data service", "2", false, 1},
        {"none, and no set-up window", "0", false, 0},
    };
    for (const SubscriptionCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempHome home;
        FakeMessageService messages;
        FakeMainWindowService mainWindow;
        const QString folder = home.file(QStringLiteral("files"));
        if (c.folderExists) {
            ASSERT_TRUE(QDir().mkpath(folder));
        }
        // The type and the folder are written to the settings before the command runs, and the
        // folder is put in its global as well, so both places agree.
        PutIniSetting(QStringLiteral("Setup"), QStringLiteral("SubscriptionType"), QLatin1String(c.type));
        PutIniSetting(QStringLiteral("Setup"), QStringLiteral("Ambrel Files"), folder);
        AmbrelFilesFolder = folder;
        int shown = 0;
        // Replaces the window opener with a counter, so the test sees whether the command got that
        // far without showing a window.
        workspaceWindows().updateCompanies = [&] { ++shown; };
        MenuRouter router;
        router.DoMenuCommand(QStringLiteral("&Update Companies"));
        EXPECT_EQ(shown, c.windowsShown);
        // The hook is global and refers to a local counter, so it has to be emptied before the
        // counter goes out of scope.
        workspaceWindows().updateCompanies = {};
        AmbrelFilesFolder.clear();
    }
}

} // namespace
