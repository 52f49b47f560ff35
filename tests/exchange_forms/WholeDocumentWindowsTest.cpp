// Windows that open inside the real main window open whole: at their designed size,
// never a bare title, and never smaller than their content needs.
#include "TempHome.h"

#include "exchange/forms/frmImportTickerList.h"
#include "exchange/forms/frmSelectTRSs.h"
#include "shell/forms/frmVeldrin.h"
#include "study/forms/QtStudyWindows.h"
#include "study/forms/frmNote.h"

#include "frame/Settings.h"
#include "frame/clsCollector.h"
#include "frame/clsEventMgr.h"
#include "frame/forms/FormLoad.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Gives each test a real main window with its own settings file and event bus, so that windows
// open in the MDI area as they do in the program.
class WholeWindows : public testing::Test {
protected:
    WholeWindows()
    {
        // The settings path and the event bus are set before the main window exists, so its
        // constructor already finds them. StartWithHome is written before it for the same reason.
        SettingsFilePath = home.file(QStringLiteral("vd.ini"));
        setEventMgr(&bus);
        PutIniSetting(QStringLiteral("Setup"), QStringLiteral("StartWithHome"), QStringLiteral("False"));
        main = std::make_unique<frmVeldrin>();
        // The unique_ptr owns the window. If closing deleted it as well, the reset in the
        // destructor would delete it a second time.
        main->setAttribute(Qt::WA_DeleteOnClose, false);
        main->resize(1200, 900);
        main->show();
    }
    ~WholeWindows() override
    {
        // subWindowList returns a list of its own, so frames can be deleted while looping over it.
        // They go first, then the main window, and the event bus is withdrawn last.
        for (QMdiSubWindow* frame : main->mdiArea()->subWindowList())
            delete frame;
        main.reset();
        setEventMgr(nullptr);
        SettingsFilePath.clear();
    }

    // The frame of the window of that design name, shown.
    QMdiSubWindow* shownFrame(const QString& name) const
    {
        // Lets pending show and layout events run first, so that visibility and size are final
        // when the frame is looked at. Returns null if no visible frame holds a widget of that
        // object name.
        QApplication::processEvents();
        for (QMdiSubWindow* frame : main->mdiArea()->subWindowList())
            if (frame->widget() && frame->widget()->objectName() == name && frame->isVisible())
                return frame;
        return nullptr;
    }

    TempHome home;
    clsEventMgr bus;
    std::unique_ptr<frmVeldrin> main;
};

TEST_F(WholeWindows, TheNoteTheFileSelectionAndTheTickerListOpenAtTheirDesignedSize)
{
    struct Case {
        const char* name;
        std::function<void()> open;
        QSize designed;
    };
    const std::vector<Case> cases = {
        {"frmNote",
         [] {
             auto parms = std::make_shared<clsCollector>();
             parms->add(rt::Variant(QStringLiteral("Ashgrove Instruments")), QStringLiteral("Name"));
             parms->add(rt::Variant(QStringLiteral("a note")), QStringLiteral("note"));
             // This object ends with the lambda, while the note window is looked up afterwards, so
             // the window must outlive its maker.
             QtStudyWindows notes;
             notes.createNoteWindow(parms)->showNote();
         },
         QSize(520, 420)},
        {"frmSelectTRSs",
         [] {
             auto parms = std::make_shared<clsCollector>();
             parms->item(QStringLiteral("Extension"), rt::Variant(QStringLiteral("TRS")));
             ShowSelectTRSsWindow(parms);
         },
         QSize(640, 400)},
        {"frmImportTickerList", [] { ShowImportTickerList(); }, QSize(420, 440)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        QMdiSubWindow* frame = shownFrame(QString::fromLatin1(c.name));
        ASSERT_NE(frame, nullptr);
        QWidget& window = *frame->widget();
        EXPECT_EQ(window.size(), c.designed) << "the whole window, not a title stub";
        EXPECT_GE(window.width(), window.minimumSizeHint().width());
        EXPECT_GE(window.height(), window.minimumSizeHint().height());
        // The frame adds its title bar to the designed height, so it must be strictly taller than
        // the content.
        EXPECT_GT(frame->height(), c.designed.height());
        EXPECT_FALSE(frame->isMaximized());
    }
}

} // namespace
