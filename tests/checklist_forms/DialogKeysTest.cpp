// Enter, Esc and F1 in the program's dialogs, pressed as the user presses them: the key
// goes to the focused control first and reaches the button panel only when that control
// leaves it.
#include "FakeMessageService.h"
#include "LibraryBuilder.h"
#include "RecordingHelp.h"
#include "TempHome.h"

#include "comparison/forms/frmComparisonOptions.h"
#include "comparison/forms/frmParivox.h"
#include "comparison/forms/frmSelectMultiple.h"
#include "exchange/forms/frmExport.h"
#include "exchange/forms/frmFindFile.h"
#include "exchange/forms/frmImportFile.h"
#include "exchange/forms/frmOverwrite.h"
#include "exchange/forms/frmSelectTRSs.h"
#include "library/forms/frmDBUtilities.h"
#include "library/forms/frmDriveSelect.h"
#include "library/forms/frmLibrary.h"
#include "library/forms/frmOpenOrNew.h"
#include "portfolio/forms/frmPortImport.h"
#include "portfolio/forms/frmRova.h"
#include "study/clsRedFlag.h"
#include "study/clsTRS.h"
#include "study/forms/frmJudgement.h"
#include "study/forms/frmRedLightDetails.h"
#include "frame/Preferences.h"
#include "ui/forms/frmColors.h"
#include "ui/forms/frmGetPath.h"
#include "ui/forms/frmPreferences.h"
#include "ui/forms/gelButtonPanel.h"
#include "workspace/forms/frmDelete.h"
#include "workspace/forms/frmNewCompany.h"
#include "workspace/forms/frmUpdate.h"

#include "frame/CommonDialogs.h"
#include "frame/Settings.h"
#include "frame/clsCollector.h"
#include "frame/clsStrPass.h"
#include "library/CurrentLibrary.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class DialogKeys : public testing::Test {
protected:
    DialogKeys()
    {
        SettingsFilePath = home.file(QStringLiteral("vd.ini"));
        setCurrentLibrary(built.database.get());
    }
    ~DialogKeys() override
    {
        setCurrentLibrary(nullptr);
        SettingsFilePath.clear();
    }

    // The dialog shown without its own event loop, its panel answering to the test
    // alone, so that OK and Cancel do nothing but tell.
    gelButtonPanel& shown(QDialog& dialog)
    {
        dialog.show();
        QApplication::processEvents();
        auto* panel = dialog.findChild<gelButtonPanel*>();
        EXPECT_NE(panel, nullptr);
        QObject::disconnect(panel, &gelButtonPanel::OkClicked, nullptr, nullptr);
        QObject::disconnect(panel, &gelButtonPanel::CancelClicked, nullptr, nullptr);
        QObject::connect(panel, &gelButtonPanel::OkClicked, [this] { events.push_back("ok"); });
        QObject::connect(panel, &gelButtonPanel::CancelClicked, [this] { events.push_back("cancel"); });
        panel->setOkEnabled(true);
        panel->setCancelEnabled(true);
        return *panel;
    }

    static void press(QDialog& dialog, int key)
    {
        QWidget* focus = dialog.focusWidget();
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(focus ? focus : &dialog, &event);
        QApplication::processEvents();
    }

    TempHome home;
    BuiltLibrary built = BuildLibrary(home.file(QStringLiteral("library.vdb")), {});
    FakeMessageService messages;
    std::vector<std::string> events;
};

using Factory = std::function<std::unique_ptr<QDialog>()>;

struct Named {
    const char* name;
    Factory make;
};

std::vector<Named> dialogs()
{
    static clsStrPass pass;
    static clsCollector bag;
    bag.item(QStringLiteral("Caption"), rt::Variant(QStringLiteral("Select Drive")));
    bag.item(QStringLiteral("Label"), rt::Variant(QStringLiteral("Back up to:")));
    bag.item(QStringLiteral("Mode"), rt::Variant(QStringLiteral("Backup")));
    return {
        {"frmGetPath", [] { return std::make_unique<frmGetPath>(pass, 235); }},
        {"frmOpenOrNew", [] { return std::make_unique<frmOpenOrNew>(); }},
        {"frmDBUtilities", [] { return std::make_unique<frmDBUtilities>(DatabaseUtilityActions{}); }},
        {"frmLibrary", [] { return std::make_unique<frmLibrary>(LibraryManagerActions{}); }},
        {"frmNewCompany", [] { return std::make_unique<frmNewCompany>(); }},
        {"frmDelete", [] { return std::make_unique<frmDelete>(); }},
        {"frmExport", [] { return std::make_unique<frmExport>(); }},
        {"frmImportFile", [] { return std::make_unique<frmImportFile>(); }},
        {"frmOverwrite", [] { return std::make_unique<frmOverwrite>(); }},
        {"frmDriveSelect", [] { return std::make_unique<frmDriveSelect>(bag, std::vector<Volume>{}); }},
        {"frmPortImport", [] { return std::make_unique<frmPortImport>(frmPortImport::Import{}); }},
        {"frmComparisonOptions", [] { return std::make_unique<frmComparisonOptions>(); }},
        {"frmSelectMultiple", [] { return std::make_unique<frmSelectMultiple>(); }},
        {"frmRedLightDetails",
         [] {
             return std::make_unique<frmRedLightDetails>(QStringLiteral("Sales"),
                                                         std::make_shared<RedFlagCollection>(), 6901);
         }},
        {"frmUpdate", [] { return std::make_unique<frmUpdate>(); }},
    };
}

TEST_F(DialogKeys, EnterIsOkAndEscIsCancelOrOkWhereCancelIsHidden)
{
    for (const Named& d : dialogs()) {
        SCOPED_TRACE(d.name);
        for (const int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            events.clear();
            std::unique_ptr<QDialog> dialog;
            try {
                dialog = d.make();
            } catch (const std::exception& e) {
                FAIL() << e.what();
            }
            gelButtonPanel& panel = shown(*dialog);
            const bool escapeIsOk = key == Qt::Key_Escape && !panel.cancelvisible();
            press(*dialog, key);
            const char* expected = key == Qt::Key_Escape && !escapeIsOk ? "cancel" : "ok";
            EXPECT_EQ(events, std::vector<std::string>{expected}) << "key " << key;
            EXPECT_TRUE(dialog->isVisible()) << "only the panel's handlers close the dialog";
            dialog->close();
        }
    }
}

TEST_F(DialogKeys, F1OpensTheDialogsOwnHelpTopic)
{
    RecordingHelp help;
    for (const Named& d : dialogs()) {
        SCOPED_TRACE(d.name);
        help.contexts.clear();
        std::unique_ptr<QDialog> dialog = d.make();
        shown(*dialog);
        press(*dialog, Qt::Key_F1);
        EXPECT_EQ(help.contexts,
                  std::vector<std::int32_t>{dialog->property(gelButtonPanel::HelpContextProperty).toInt()});
        dialog->close();
    }
}

TEST_F(DialogKeys, F1OnAWindowOpensItsOwnTopicAndTheAuditsHelpItsPage)
{
    RecordingHelp help;
    clsTRS trs;
    auto parms = std::make_shared<clsCollector>();
    parms->item(QStringLiteral("Extension"), rt::Variant(QStringLiteral("TRS")));
    parms->item(QStringLiteral("HelpContext"), rt::Variant(std::int32_t{150}));
    frmSelectTRSs select;
    select.setParms(parms);
    frmJudgement audit(trs, {});
    frmPreferences preferences{ProxyValues{}};
    frmColors colours;
    frmRova rova;
    frmParivox comparison;
    const struct {
        const char* name;
        QWidget* window;
        std::int32_t topic;
    } cases[] = {
        {"frmSelectTRSs", &select, 150},  {"frmJudgement", &audit, 2002},  {"frmPreferences", &preferences, 3000},
        {"frmColors", &colours, 25},      {"frmRova", &rova, 6000},        {"frmParivox", &comparison, 2700},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        help.contexts.clear();
        c.window->show();
        QApplication::processEvents();
        QWidget* focus = c.window->focusWidget();
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(focus ? focus : c.window, &f1);
        EXPECT_EQ(help.contexts, std::vector<std::int32_t>{c.topic});
        c.window->hide();
    }
    help.contexts.clear();
    auto* background = audit.findChild<QWidget*>(QStringLiteral("picBackground"));
    auto* region = audit.findChild<QLabel*>(QStringLiteral("lblRegionHelp"));
    ASSERT_TRUE(background && region);
    const QPoint at = region->geometry().center();
    for (const QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, at, background->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(background, &event);
    }
    EXPECT_EQ(help.contexts, std::vector<std::int32_t>{2002}) << "Use the judgement audit";
}

} // namespace
