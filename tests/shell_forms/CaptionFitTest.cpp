// Every caption of the home page and the credits fits its box and reads on what it is
// drawn on, as each window first shows itself.

#include "CaptionCheck.h"
#include "LibraryBuilder.h"
#include "TempHome.h"

#include "shell/clsTaskMgr.h"
#include "shell/forms/frmAbout.h"
#include "shell/forms/frmCredits.h"
#include "shell/forms/frmHome.h"

#include "frame/Settings.h"
#include "frame/clsEventMgr.h"
#include "library/CurrentLibrary.h"

// Left out: the main window and its stock library panel, whose captions their own tests
// look at.

namespace {

class ShellWindowCaptions : public ::testing::Test {
protected:
    ShellWindowCaptions()
    {
        SettingsFilePath = home.file(QStringLiteral("vd.ini"));
        setEventMgr(&bus);
        tasks = std::make_unique<clsTaskMgr>();
        setTaskMgr(tasks.get());
        setCurrentLibrary(built.database.get());
    }
    ~ShellWindowCaptions() override
    {
        setCurrentLibrary(nullptr);
        setTaskMgr(nullptr);
        tasks.reset();
        setEventMgr(nullptr);
        SettingsFilePath.clear();
    }

    static std::vector<CaptionRow> rows()
    {
        return {
            {"frmHome", [] { return std::make_unique<frmHome>(); }},
            {"frmCredits", [] { return std::make_unique<frmCredits>(); }},
            {"frmAbout", [] { return std::make_unique<frmAbout>(QStringLiteral("5.1.3")); }},
        };
    }

    TempHome home;
    clsEventMgr bus;
    std::unique_ptr<clsTaskMgr> tasks;
    BuiltLibrary built = BuildLibrary(home.file(QStringLiteral("vd.mdb")), {TenYearCompany()});
};

TEST_F(ShellWindowCaptions, EveryCaptionFitsAndReads)
{
    ExpectCaptionsReadable(rows);
}

} // namespace
