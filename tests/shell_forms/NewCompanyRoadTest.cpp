// A new company from the main window's Study button: the new company dialog, the data
// entry of a blank study, saving, and the company in the stock library panel.
#include "FakeMessageService.h"
#include "LibraryBuilder.h"
#include "TempHome.h"

#include "shell/StockLibraryLists.h"
#include "shell/forms/MainButtonBar.h"
#include "shell/forms/StockLibraryListView.h"
#include "shell/forms/frmVeldrin.h"
#include "workspace/clsCompanies.h"
#include "workspace/forms/WorkspaceDialogs.h"
#include "workspace/forms/frmCompany.h"
#include "workspace/forms/frmData.h"
#include "workspace/forms/frmNewCompany.h"

#include "frame/Settings.h"
#include "frame/clsEventMgr.h"
#include "library/CurrentLibrary.h"
#include "platform/grid/FlexGrid.h"
#include "study/clsTRS.h"
#include "ui/clsFFGrid.h"
#include "ui/forms/ButtonPicture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Drives real dialogs over a real library file. The dialogs are modal, so a test first sets up its
// answers with answerDialogs and then presses the button; in the other order the press would wait
// for an answer that never comes.
class NewCompanyRoad : public testing::Test {
protected:
    NewCompanyRoad()
    {
        // The settings path, bus, library, registry and dialogs are all set before the main window
        // is built, so it never runs without them.
        SettingsFilePath = home.file(QStringLiteral("vd.ini"));
        setEventMgr(&bus);
        setCurrentLibrary(built.database.get());
        setCompanies(&registry);
        RegisterWorkspaceDialogs();
        main = std::make_unique<frmVeldrin>();
        main->setAttribute(Qt::WA_DeleteOnClose, false);
        main->resize(1200, 900);
        main->show();
        // The home window is closed so that the tests start from a main window without it.
        main->closeHome();
    }
    ~NewCompanyRoad() override
    {
        // Companies are closed while the library, bus and registry they use are still in place.
        // Only after the main window has gone are those taken away, since they are held by plain
        // pointers.
        registry.CloseALL();
        main->close();
        main.reset();
        UnregisterWorkspaceDialogs();
        setCompanies(nullptr);
        setCurrentLibrary(nullptr);
        setEventMgr(nullptr);
        SettingsFilePath.clear();
    }

    // Answers each modal window as it comes up, until the script is done.
    void answerDialogs(std::function<bool(QWidget&)> step)
    {
        // The timer also fires inside the event loop of a modal window, which is how a script
        // reaches a dialog while the test's own call is blocked. It belongs to the main window, so
        // a script that never returns false keeps being called until that window is destroyed.
        auto* timer = new QTimer(main.get());
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, step] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && !step(*modal))
                timer->stop();
        });
        timer->start();
    }

    // Enters text as a user would: a click just inside the field's corner selects it, the text
    // goes into the entry box, and Accepttext commits it. The field's justify decides between the
    // right and the left box, so text set in the wrong one would not reach the field.
    static void type(frmData& w, std::int16_t id, const QString& text)
    {
        clsFFGrid& grid = w.ffGrid();
        const clsFFGrid::GridField& f = grid.field(grid.GetFieldNumFromId(id));
        grid.mousedown(f.left + 5, f.top + 5);
        grid.mouseup(f.left + 5, f.top + 5);
        grid.click();
        (f.justify ? w.txtEntryR() : w.txtEntryL()).setText(text);
        grid.Accepttext();
    }

    TempHome home;
    clsEventMgr bus;
    FakeMessageService messages;
    // Built from home, so it has to be declared after it.
    BuiltLibrary built = BuildLibrary(home.file(QStringLiteral("vd.mdb")), {TenYearCompany()});
    clsCompanies registry;
    std::unique_ptr<frmVeldrin> main;
};

TEST_F(NewCompanyRoad, TheStudyButtonLeadsToASavedCompanyInTheStockLibrary)
{
    int newCompanyDialogs = 0;
    answerDialogs([&](QWidget& modal) {
        if (auto* dialog = qobject_cast<frmNewCompany*>(&modal)) {
            ++newCompanyDialogs;
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Stock Study - Acquire Data"));
            EXPECT_TRUE(dialog->sourceButton(frmNewCompany::ManualEntry).isEnabled());
            EXPECT_TRUE(dialog->tickBox().isEnabled()) << "unticked, the source opens a study";
            // The dialog was left unticked, so this source goes on to the data entry window, which
            // a later tick of the timer answers.
            dialog->sourceClicked(frmNewCompany::ManualEntry);
            return true;
        }
        if (auto* entry = qobject_cast<frmData*>(&modal)) {
            type(*entry, 1, QStringLiteral("Harbourline Freight"));
            type(*entry, 2, QStringLiteral("hbf"));
            type(*entry, 12, QStringLiteral("18.5"));
            entry->okClicked();
            // Data entry is the last step, so the script ends here. Other modal windows are left
            // alone and polling goes on.
            return false;
        }
        return true;
    });
    // The dialogs run within this call, and the checks below see the finished result.
    Q_EMIT main->buttonbar().fullBarClicked(QStringLiteral("STUDY"));
    EXPECT_EQ(newCompanyDialogs, 1);
    ASSERT_EQ(registry.Count(), 1);

    auto* window = main->findChild<frmCompany*>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->blnDirty());
    EXPECT_EQ(window->Caption(), QStringLiteral("Harbourline Freight"));
    // The company exists in the registry before it is saved, but is dirty; saving is what brings
    // it into the library and its panel.
    ASSERT_TRUE(window->save());
    EXPECT_GT(registry.FindCompanyIDFromTicker(QStringLiteral("HBF")), 0);

    auto* list = main->findChild<StockLibraryListView*>(QStringLiteral("CompanyList"));
    ASSERT_NE(list, nullptr);
    QStringList tickers;
    for (int r = 1; r < list->list().Rows(); ++r)
        tickers << list->list().TextMatrix(r, stocklib::company::Ticker);
    // The ticker was typed as "hbf" and this comparison minds case, so it also shows that the
    // ticker is turned into capitals.
    EXPECT_TRUE(tickers.join(QLatin1Char(' ')).contains(QStringLiteral("HBF"))) << tickers.join(QLatin1Char(' ')).toStdString();
}

TEST_F(NewCompanyRoad, CancelInEitherWindowLeavesNoCompany)
{
    // The first modal window to appear ends this script, whichever it is.
    answerDialogs([](QWidget& modal) {
        if (auto* dialog = qobject_cast<frmNewCompany*>(&modal))
            dialog->cancelClicked();
        return false;
    });
    Q_EMIT main->buttonbar().fullBarClicked(QStringLiteral("STUDY"));
    EXPECT_EQ(registry.Count(), 0);

    // This time the first dialog is accepted and the data entry is cancelled, by which point a
    // study has already been started and has to be dropped again.
    answerDialogs([](QWidget& modal) {
        if (auto* dialog = qobject_cast<frmNewCompany*>(&modal)) {
            dialog->sourceClicked(frmNewCompany::ManualEntry);
            return true;
        }
        if (auto* entry = qobject_cast<frmData*>(&modal))
            entry->cancelClicked();
        return false;
    });
    Q_EMIT main->buttonbar().fullBarClicked(QStringLiteral("STUDY"));
    // Lets any closing that was put off finish before the companies are counted.
    QApplication::processEvents();
    EXPECT_EQ(registry.Count(), 0);
}

} // namespace
