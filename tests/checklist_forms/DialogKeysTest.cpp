// Enter, Esc and F1 in the program's dialogs, pressed as the user presses them: the key
// goes to the focused control first and reaches the button panel only when that control
// leaves it.
#include "FakeMessageService.h"
#include "LibraryBuilder.h"
#include "RecordingHelp.h"
#include "TempHome.h"

#include "comparison/forms/frmChallengeList.h"
#include "comparison/forms/frmComparisonOptions.h"
#include "comparison/forms/frmParivox.h"
#include "comparison/forms/frmSelectMultiple.h"
#include "exchange/forms/frmExport.h"
#include "exchange/forms/frmFindFile.h"
#include "exchange/forms/frmImportFile.h"
#include "exchange/forms/frmImportTickerList.h"
#include "exchange/forms/frmOverwrite.h"
#include "exchange/forms/frmSelectTRSs.h"
#include "library/forms/frmDBUtilities.h"
#include "library/forms/frmDriveSelect.h"
#include "library/forms/frmLibrary.h"
#include "library/forms/frmOpenOrNew.h"
#include "portfolio/forms/frmAddToPortfolio.h"
#include "portfolio/forms/frmHoldings.h"
#include "portfolio/forms/frmPortImport.h"
#include "portfolio/forms/frmRova.h"
#include "study/clsRedFlag.h"
#include "study/clsTRS.h"
#include "study/forms/frmJudgement.h"
#include "study/forms/frmMissingJudgment.h"
#include "study/forms/frmRedLightDetails.h"
#include "frame/Preferences.h"
#include "ui/forms/frmColors.h"
#include "ui/forms/frmGetPath.h"
#include "ui/forms/frmPreferences.h"
#include "ui/forms/gelButtonPanel.h"
#include "workspace/forms/frmCompPicker.h"
#include "workspace/forms/frmDelete.h"
#include "workspace/forms/frmNewCompany.h"
#include "workspace/forms/frmUpdate.h"
#include "workspace/forms/frmUpdateData.h"

#include "frame/CommonDialogs.h"
#include "frame/Settings.h"
#include "frame/clsCollector.h"
#include "frame/clsStrPass.h"
#include "library/CurrentLibrary.h"
#include "platform/grid/forms/GridView.h"
#include "platform/runtime/Date.h"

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

// Fixture holding one library with a single ten-year company and a portfolio Growth with a holding
// of 100 in it, so that dialogs which list companies or holdings have a row to show. The tests
// open dialogs through the factories below, pass them to shown(), send a key with press() and read
// events to see which button answered.
class DialogKeys : public testing::Test {
protected:
    DialogKeys()
    {
        // The settings path and the current library are program-wide, not members, so each test
        // sets its own before it makes a dialog and the destructor takes them back.
        SettingsFilePath = home.file(QStringLiteral("vd.ini"));
        setCurrentLibrary(built.database.get());
        AddHolding(*built.database, AddPortfolio(*built.database, QStringLiteral("Growth")), built.companyIds[0],
                   100.0f);
    }
    ~DialogKeys() override
    {
        // This runs before the members are destroyed, so the program-wide pointer is gone by the
        // time built frees the database it points to.
        setCurrentLibrary(nullptr);
        SettingsFilePath.clear();
    }

    // The dialog shown without its own event loop, its panel answering to the test
    // alone, so that OK and Cancel do nothing but tell.
    gelButtonPanel& shown(QWidget& dialog)
    {
        dialog.show();
        QApplication::processEvents();
        auto* panel = dialog.findChild<gelButtonPanel*>();
        EXPECT_NE(panel, nullptr);
        // A null receiver is Qt's wildcard: each connection made to the signal so far is dropped,
        // the dialog's own handlers with it. Without this OK could save, complain or close, and
        // the test would measure that instead of the key. It has to follow the show, so that
        // handlers connected up to then go too, and come before the two connections below, which
        // it would otherwise remove.
        QObject::disconnect(panel, &gelButtonPanel::OkClicked, nullptr, nullptr);
        QObject::disconnect(panel, &gelButtonPanel::CancelClicked, nullptr, nullptr);
        // The handlers write into this fixture's events, so a dialog must be gone before the
        // fixture is. The tests keep their dialogs in local unique_ptrs for that.
        QObject::connect(panel, &gelButtonPanel::OkClicked, [this] { events.push_back("ok"); });
        QObject::connect(panel, &gelButtonPanel::CancelClicked, [this] { events.push_back("cancel"); });
        // Both buttons are enabled whatever state the dialog opened in, since a dialog may hold OK
        // back until something is chosen, and the tests are about the way of the key, not about
        // that choice.
        panel->setOkEnabled(true);
        panel->setCancelEnabled(true);
        return *panel;
    }

    // With the text the keyboard gives Enter and Esc, which a control may take as a character.
    static void press(QWidget& dialog, int key)
    {
        // The dialog is asked for its focus widget, not the application, so the answer does not
        // depend on the dialog being the active window. With no focus inside it the key goes to
        // the dialog itself.
        QWidget* focus = dialog.focusWidget();
        const QString text = key == Qt::Key_Escape ? QStringLiteral("\x1b")
                             : key == Qt::Key_Return || key == Qt::Key_Enter ? QStringLiteral("\r")
                                                                              : QString();
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        // sendEvent delivers at once, and Qt hands a key press that the widget ignores on to its
        // parent, and so on up to the window. That is the path a real key takes past the focused
        // control.
        QApplication::sendEvent(focus ? focus : &dialog, &event);
        QApplication::processEvents();
    }

    // The order of the members matters: built asks home for its file path, so home must be
    // constructed first, and in the reverse order of destruction the library goes before the
    // folder it lies in.
    TempHome home;
    BuiltLibrary built = BuildLibrary(home.file(QStringLiteral("library.vdb")), {TenYearCompany()});
    FakeMessageService messages;
    std::vector<std::string> events;
};

using Factory = std::function<std::unique_ptr<QWidget>()>;

// A dialog by name and by the way to make it. It is a factory and not a finished dialog because
// the tests want a new one for nearly every key, with nothing left over from the press before. The
// name labels failures and picks out the one exception in the Enter test.
struct Named {
    const char* name;
    Factory make;
};

// The dialogs whose focus may stand in a list of the library's companies.
std::vector<Named> listDialogs(const BuiltLibrary& built)
{
    // These are static because the factories run after this function has returned and name them
    // without a capture. They also live on from test to test, so one object serves all the dialogs
    // made from it.
    static clsStrPass pickerPass;
    static clsCollector picked;
    static clsCollector missing;
    static clsCollector due;
    // The factories copy this pointer and the company id, not the reference to built. They may be
    // used as long as the fixture's library exists and no longer.
    db::Database* library = built.database.get();
    const std::int32_t company = built.companyIds[0];
    // Set again on each call, since the object outlives the test that used it last.
    pickerPass.strResult = QStringLiteral("Select Company Record to Open");
    return {
        {"frmCompPicker", [] { return std::make_unique<frmCompPicker>(pickerPass, 1000); }},
        {"frmChallengeList",
         [] {
             auto parms = std::make_shared<clsCollector>();
             parms->item(QStringLiteral("shown"), true); // no alert over the list
             auto dialog = std::make_unique<frmChallengeList>();
             dialog->setParms(parms);
             return dialog;
         }},
        {"frmAddToPortfolio",
         [] {
             auto dialog = std::make_unique<frmAddToPortfolio>();
             dialog->setParms(picked);
             return dialog;
         }},
        {"frmHoldings", [company] { return std::make_unique<frmHoldings>(company); }},
        {"frmDelete", [] { return std::make_unique<frmDelete>(); }},
        {"frmMissingJudgment", [library] { return std::make_unique<frmMissingJudgment>(missing, library); }},
        {"frmExport", [] { return std::make_unique<frmExport>(); }},
        {"frmUpdate", [] { return std::make_unique<frmUpdate>(); }},
        {"frmUpdateData",
         [library] { return std::make_unique<frmUpdateData>(due, library, rt::DateSerial(2005, 6, 15)); }},
        {"frmImportTickerList", [] { return std::make_unique<frmImportTickerList>(); }},
        {"frmSelectMultiple", [] { return std::make_unique<frmSelectMultiple>(); }},
    };
}

// Eleven dialogs of its own followed by the eleven of listDialogs(), twenty-two in all. A new
// dialog added to either list is covered by the Enter, Esc and F1 tests without further work; one
// with a grid belongs in listDialogs(), where the focus is also put into its lists.
std::vector<Named> dialogs(const BuiltLibrary& built)
{
    static clsStrPass pass;
    static clsCollector bag;
    bag.item(QStringLiteral("Caption"), rt::Variant(QStringLiteral("Select Drive")));
    bag.item(QStringLiteral("Label"), rt::Variant(QStringLiteral("Back up to:")));
    bag.item(QStringLiteral("Mode"), rt::Variant(QStringLiteral("Backup")));
    std::vector<Named> all = {
        {"frmGetPath", [] { return std::make_unique<frmGetPath>(pass, 235); }},
        {"frmOpenOrNew", [] { return std::make_unique<frmOpenOrNew>(); }},
        {"frmDBUtilities", [] { return std::make_unique<frmDBUtilities>(DatabaseUtilityActions{}); }},
        {"frmLibrary", [] { return std::make_unique<frmLibrary>(LibraryManagerActions{}); }},
        {"frmNewCompany", [] { return std::make_unique<frmNewCompany>(); }},
        {"frmImportFile", [] { return std::make_unique<frmImportFile>(); }},
        {"frmOverwrite", [] { return std::make_unique<frmOverwrite>(); }},
        {"frmDriveSelect", [] { return std::make_unique<frmDriveSelect>(bag, std::vector<Volume>{}); }},
        {"frmPortImport", [] { return std::make_unique<frmPortImport>(frmPortImport::Import{}); }},
        {"frmComparisonOptions", [] { return std::make_unique<frmComparisonOptions>(); }},
        {"frmRedLightDetails",
         [] {
             return std::make_unique<frmRedLightDetails>(QStringLiteral("Sales"),
                                                         std::make_shared<RedFlagCollection>(), 6901);
         }},
    };
    // The vector returned by the call lives until the loop ends, so its entries can be moved out
    // instead of copied.
    for (Named& list : listDialogs(built))
        all.push_back(std::move(list));
    return all;
}

// Three keys for twenty-two dialogs, less the two Enter keys of frmOpenOrNew, makes 64 presses,
// each on a new dialog.
TEST_F(DialogKeys, EnterIsOkAndEscIsCancelOrOkWhereCancelIsHidden)
{
    for (const Named& d : dialogs(built)) {
        SCOPED_TRACE(d.name);
        for (const int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            // Its choices keep Enter, and the first has the focus (OpenOrNewWindowTest).
            if (d.name == std::string("frmOpenOrNew") && key != Qt::Key_Escape)
                continue;
            events.clear();
            std::unique_ptr<QWidget> dialog;
            try {
                dialog = d.make();
            } catch (const std::exception& e) {
                // FAIL returns from the test, so the first dialog that cannot be made ends it,
                // with the name from SCOPED_TRACE in the report.
                FAIL() << e.what();
            }
            gelButtonPanel& panel = shown(*dialog);
            // Read before the press, while the panel is as the user sees it. With Cancel hidden,
            // Esc has no button of its own and counts as OK: expected is then "ok" for all three
            // keys, and otherwise "cancel" for Esc alone.
            const bool escapeIsOk = key == Qt::Key_Escape && !panel.cancelvisible();
            press(*dialog, key);
            const char* expected = key == Qt::Key_Escape && !escapeIsOk ? "cancel" : "ok";
            // The whole list is compared, so a key that is lost (an empty list) fails, and so does
            // one that is answered twice ({"ok", "ok"}).
            EXPECT_EQ(events, std::vector<std::string>{expected}) << "key " << key;
            // The dialog's handlers are disconnected, so a dialog that has vanished was closed by
            // something else, such as QDialog's own answer to an Esc that reaches it.
            EXPECT_TRUE(dialog->isVisible()) << "only the panel's handlers close the dialog";
            dialog->close();
        }
    }
}

// The list the focus starts in, or is put in with Tab or a click, passes Enter and Esc on.
TEST_F(DialogKeys, EnterAndEscInAListAreTheDialogsToo)
{
    for (const Named& d : listDialogs(built)) {
        SCOPED_TRACE(d.name);
        // This first dialog is made just to count its grids. Each press below gets a new dialog,
        // so a grid is remembered by its place in findChildren() and not by a pointer; the place
        // is the same in dialogs built the same way.
        std::unique_ptr<QWidget> probe = d.make();
        const int lists = static_cast<int>(probe->findChildren<grid::GridView*>().size());
        probe.reset();
        // Without this a dialog that had lost its grid would pass with nothing tested.
        ASSERT_GT(lists, 0);
        for (int list = 0; list < lists; ++list) {
            for (const int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
                events.clear();
                std::unique_ptr<QWidget> dialog = d.make();
                gelButtonPanel& panel = shown(*dialog);
                grid::GridView* view = dialog->findChildren<grid::GridView*>().at(list);
                // A hidden list cannot be given the focus by the user, so it is passed over;
                // dialog is destroyed as the loop goes on.
                if (!view->isVisible())
                    continue;
                view->setFocus(Qt::TabFocusReason);
                QApplication::processEvents();
                // Makes sure that the grid itself took the focus. Had it stayed elsewhere, press()
                // would send the key to another control and the result would say nothing about the
                // list.
                ASSERT_EQ(dialog->focusWidget(), view);
                press(*dialog, key);
                const char* expected = key == Qt::Key_Escape && panel.cancelvisible() ? "cancel" : "ok";
                EXPECT_EQ(events, std::vector<std::string>{expected}) << "list " << list << ", key " << key;
                dialog->close();
            }
        }
    }
}

TEST_F(DialogKeys, F1OpensTheDialogsOwnHelpTopic)
{
    RecordingHelp help;
    for (const Named& d : dialogs(built)) {
        SCOPED_TRACE(d.name);
        help.contexts.clear();
        std::unique_ptr<QWidget> dialog = d.make();
        shown(*dialog);
        press(*dialog, Qt::Key_F1);
        // The expected topic is read from the property the dialog carries, so the test needs no
        // table of numbers; it holds that F1 opens exactly that topic, once.
        EXPECT_EQ(help.contexts,
                  std::vector<std::int32_t>{dialog->property(gelButtonPanel::HelpContextProperty).toInt()});
        dialog->close();
    }
}

// Here the topics are written out as numbers. frmSelectTRSs gets its own from the caller, 150 by
// way of parms, and the other five are expected to bring theirs with them.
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
        // There is no processEvents() between the key and this check, so the help has to be asked
        // for while the key is being handled.
        EXPECT_EQ(help.contexts, std::vector<std::int32_t>{c.topic});
        c.window->hide();
    }
    help.contexts.clear();
    auto* background = audit.findChild<QWidget*>(QStringLiteral("picBackground"));
    auto* region = audit.findChild<QLabel*>(QStringLiteral("lblRegionHelp"));
    ASSERT_TRUE(background && region);
    // geometry() is in the coordinates of the label's parent, and the point is used as a position
    // in picBackground, to which the events are sent. The audit is hidden again by now, but events
    // sent directly reach it all the same.
    const QPoint at = region->geometry().center();
    for (const QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The states follow Qt's rules for a real click: a move has no button, a press names the
        // left button and reports it held, and a release names it but no longer reports it held.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, at, background->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(background, &event);
    }
    // One entry for three events: the click as a whole opens the page once, and not the move, the
    // press and the release each.
    EXPECT_EQ(help.contexts, std::vector<std::int32_t>{2002}) << "Use the judgement audit";
}

} // namespace
