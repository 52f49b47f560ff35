// The page of a comparison or Rova window takes the keys: when the window opens, after each
// zoom, and again when its window is activated after a redraw; a place the user chose
// (the zoom box) is where the focus comes back to.
#include "FakeMainWindowService.h"
#include "FakeMessageService.h"
#include "LibraryBuilder.h"
#include "TempHome.h"

#include "comparison/PVXWindowRules.h"
#include "comparison/clsPVXCompany.h"
#include "comparison/forms/frmParivox.h"
#include "portfolio/forms/frmRova.h"
#include "workspace/clsCompanies.h"

#include "frame/Settings.h"
#include "frame/clsCollector.h"
#include "frame/clsEventMgr.h"
#include "library/CurrentLibrary.h"
#include "ui/forms/ScrollSheetArea.h"
#include "ui/forms/WindowListMenu.h"

#include "platform/forms/PictureBox.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// The main window's document area, shown and active.
struct DocumentArea {
    DocumentArea()
    {
        // As the main window does: a document inside the area never sees an activation of its own.
        QObject::connect(&area, &QMdiArea::subWindowActivated, [](QMdiSubWindow* frame) {
            // The signal also comes with a null frame, when no sub-window is active any more, and
            // there is then no document to tell.
            if (frame && frame->widget()) {
                QEvent activation(DocumentActivatedEventType());
                QApplication::sendEvent(frame->widget(), &activation);
            }
        });
        service.mainWidget = &area;
        // A window that opens itself through the service lands in this area. The hook keeps the
        // address of this object, which therefore has to stay where it was made.
        service.addDocument = [this](QWidget& document) { return area.addSubWindow(&document); };
        area.resize(1200, 900);
        area.show();
        // hasFocus() is true for a widget in the active window alone, so without this the focus
        // checks of the tests could not succeed.
        area.activateWindow();
        QApplication::processEvents();
    }

    QMdiArea area;
    FakeMainWindowService service;
};

CompanyFixture EvaluatedCompany()
{
    CompanyFixture company = TenYearCompany();
    company.columns.emplace_back(QStringLiteral("SyncOutlierFlag"), rt::Variant(true));
    company.columns.emplace_back(QStringLiteral("CurrentPrice"), rt::Variant(30.0f));
    return company;
}

// A page window open in the document area.
struct PageWindow {
    // What the tests need from a window, whether it is a comparison or a Rova, so that one test
    // body serves both classes. The pointers own nothing: a test deletes window itself, or the
    // fixture does at the end.
    QWidget* window = nullptr;
    ScrollSheetArea* client = nullptr;
    QComboBox* zoomBox = nullptr;
    std::function<void(int)> zoom;
    // Asks for a redraw at the next activation, as a save of one of its companies does.
    std::function<void()> dropPage;
};

// Fixture with a library, the event manager, the company registry and a document area.
// comparison() and rova() open a window there and note it in opened; activate() brings one to the
// front by the same route as the main window, through subWindowActivated.
class PageWindowFocus : public testing::Test {
protected:
    PageWindowFocus()
    {
        SettingsFilePath = home.file(QStringLiteral("vd.ini"));
        setCurrentLibrary(built.database.get());
        setEventMgr(&bus);
        setCompanies(&registry);
    }
    ~PageWindowFocus() override
    {
        for (QPointer<QWidget>& window : opened)
            delete window.data();
        QApplication::processEvents();
        setCompanies(nullptr);
        setEventMgr(nullptr);
        setCurrentLibrary(nullptr);
        SettingsFilePath.clear();
    }

public:
    // Public, with rova(), because the table kinds takes their addresses from outside the class.
    PageWindow comparison()
    {
        clsPVXCompany record;
        LoadPVXCompany(*built.database, built.companyIds[0], record);
        auto parms = std::make_shared<clsCollector>();
        parms->item(QStringLiteral("Companies"),
                    rt::Variant(rt::ObjectRef(std::make_shared<PVXCompanies>(std::vector<clsPVXCompany>{record}))));
        auto* window = new frmParivox;
        opened.emplace_back(window);
        window->parms = parms;
        window->load();
        window->setTag(QStringLiteral("1"));
        window->show();
        const std::int32_t id = built.companyIds[0];
        return settled({window, &window->clientArea(), &window->zoomBox(), [window](int p) { window->ApplyZoom(p); },
                        [window, id] { window->RefreshSavedCompany(id); }});
    }

    // Unlike comparison() this calls no show(), yet the tests expect its sheet to have the focus
    // in the same way once it returns.
    PageWindow rova()
    {
        auto* window = new frmRova;
        opened.emplace_back(window);
        window->setTag(QStringLiteral("1"));
        window->load();
        window->LoadPort(-1);
        window->ChangeView(0);
        const std::int32_t id = built.companyIds[0];
        return settled({window, &window->clientArea(), &window->zoomBox(), [window](int p) { window->ApplyZoom(p); },
                        [window, id] { window->RefreshSavedCompany(id); }});
    }

protected:
    // Lets queued work of the opening run first, so that a test sees where the focus comes to rest
    // and not where it was on the way.
    static PageWindow settled(PageWindow page)
    {
        QApplication::processEvents();
        return page;
    }

    static void activate(QWidget& window)
    {
        // The parent of a document in the area is its QMdiSubWindow. A failing ASSERT leaves this
        // helper alone, not the test that called it.
        auto* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget());
        ASSERT_TRUE(frame);
        frame->mdiArea()->setActiveSubWindow(frame);
        QApplication::processEvents();
    }

    static std::string focusName()
    {
        const QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName().toStdString() + " (" + focus->metaObject()->className() + ")"
                     : std::string("nothing");
    }

    TempHome home;
    BuiltLibrary built = BuildLibrary(home.file(QStringLiteral("vd.mdb")), {EvaluatedCompany()});
    clsEventMgr bus;
    clsCompanies registry;
    FakeMessageService messages;
    DocumentArea main;
    std::vector<QPointer<QWidget>> opened;
};

using Opening = PageWindow (PageWindowFocus::*)();

// A way of opening a window by name; the tests call it as (this->*kind.open)() and get a new
// window with each call.
struct Kind {
    const char* name;
    Opening open;
};

const Kind kinds[] = {{"comparison", &PageWindowFocus::comparison}, {"Rova", &PageWindowFocus::rova}};

TEST_F(PageWindowFocus, ThePageHasTheFocusWhenTheWindowOpensAndAfterEachZoom)
{
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const PageWindow page = (this->*kind.open)();
        forms::PictureBox& sheet = page.client->sheet();
        EXPECT_TRUE(sheet.hasFocus()) << "opened: " << focusName();

        // The focus is taken off the sheet first, or the check after the zoom would pass without
        // the window doing anything.
        page.zoomBox->lineEdit()->setFocus(Qt::MouseFocusReason);
        // The signal is emitted by hand, because a choice made from code does not emit activated
        // as a choice by the user does.
        page.zoomBox->activated(page.zoomBox->findText(QStringLiteral("80%")));
        QApplication::processEvents();
        EXPECT_TRUE(sheet.hasFocus()) << "a zoom of the list: " << focusName();

        page.zoomBox->lineEdit()->setFocus(Qt::MouseFocusReason);
        page.zoomBox->lineEdit()->setText(QStringLiteral("90"));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(page.zoomBox->lineEdit(), &enter);
        QApplication::processEvents();
        EXPECT_TRUE(sheet.hasFocus()) << "a typed zoom: " << focusName();

        // The zoom is applied directly here with the focus still on the sheet, so the check is
        // that the redraw does not lose it.
        page.zoom(120);
        QApplication::processEvents();
        EXPECT_TRUE(sheet.hasFocus()) << "the zoom dialog's zoom: " << focusName();
        // The next kind then starts without this window in the area.
        delete page.window;
    }
}

TEST_F(PageWindowFocus, AnActivatedWindowGivesTheFocusBackWhereTheUserLeftIt)
{
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const PageWindow page = (this->*kind.open)();
        const PageWindow other = (this->*kind.open)();
        forms::PictureBox& sheet = page.client->sheet();

        activate(*page.window);
        activate(*other.window);
        // The redraw is asked for while the other window is in front, so it falls due in the
        // activation that follows, the moment at which the focus could be lost.
        page.dropPage();
        activate(*page.window);
        EXPECT_TRUE(sheet.hasFocus()) << "redrawn on activation: " << focusName();

        page.zoomBox->lineEdit()->setFocus(Qt::MouseFocusReason);
        activate(*other.window);
        activate(*page.window);
        // Qt makes an editable combo box the focus proxy of its line edit, so setFocus() on the
        // edit gives the focus to the box, and it is the box that is asked.
        EXPECT_TRUE(page.zoomBox->hasFocus()) << "left in the zoom box: " << focusName();
        delete other.window;
        delete page.window;
    }
}

// A window opened while an activation of the page window is still settling (a chooser
// dialog closes, then the chosen window opens at once) stays in front with the focus.
TEST_F(PageWindowFocus, AWindowOpenedRightAfterAnActivationStaysInFront)
{
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const PageWindow page = (this->*kind.open)();
        activate(*page.window);
        for (const QEvent::Type type : {QEvent::WindowActivate, DocumentActivatedEventType()}) {
            QEvent activation(type);
            // The event is sent without running the event loop, so whatever the page window queues
            // in answer is still waiting when the new document opens. The processEvents() further
            // down then lets it run, and it must not pull the page window back to the front.
            QApplication::sendEvent(page.window, &activation);
            auto* document = new QLineEdit;
            QMdiSubWindow* frame = main.area.addSubWindow(document);
            frame->show();
            main.area.setActiveSubWindow(frame);
            document->setFocus();
            QApplication::processEvents();
            EXPECT_EQ(main.area.activeSubWindow(), frame) << "after " << type << ": " << focusName();
            EXPECT_TRUE(document->hasFocus()) << "after " << type << ": " << focusName();
            // Deletes the document with its frame, and the page window is activated again so that
            // the second kind of event starts from the same state.
            delete frame;
            activate(*page.window);
        }
        delete page.window;
    }
}

} // namespace
