// The data entry window on the fixture company: both roads' buttons and close box,
// the keys, the lock, and pictures of its three tabs for review.
#include "CompanyWindowSupport.h"
#include "FakeExchangeService.h"
#include "FakeMessageService.h"
#include "UserClicks.h"

#include "workspace/forms/CompanyMenus.h"
#include "workspace/forms/WorkspaceDialogs.h"
#include "workspace/forms/frmData.h"

#include "frame/TextProcedures.h"
#include "frame/forms/OneLineEntry.h"
#include "frame/clsCollector.h"
#include "ui/clsDataGrid.h"
#include "ui/clsCtrlBitmaps.h"
#include "ui/clsFFGrid.h"
#include "ui/clsGraphicRegionManager.h"
#include "ui/clsLightMenu.h"
#include "ui/ResToPicture.h"
#include "ui/forms/ButtonPicture.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/forms/PictureBox.h"

#include "platform/runtime/Convert.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QAction>
#include <QKeyEvent>

namespace {

// Sends press and release straight to the widget and returns when both are handled, so neither
// focus nor an active window is needed.
void keyClick(QWidget& widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(&widget, &release);
}

// The middle of a tab caption on the tab picture; its hidden label marks it.
QPoint tabCentre(frmData& w, int index)
{
    for (const QLabel* label : w.tabPicture().findChildren<QLabel*>(QStringLiteral("lblTabs")))
        if (label->property("Index").toInt() == index)
            return label->geometry().center();
    // A function with a result cannot use ASSERT, so the failure is recorded and the caller goes
    // on with the point (0, 0).
    ADD_FAILURE() << "no tab " << index;
    return {};
}

// The bar's item with the key (0 when there is none).
int barItem(frmData& w, const QString& key)
{
    // Items count from 1, which leaves 0 free for a key that is not there.
    for (int i = 1; i <= w.buttonMenu().buttonCount(); ++i)
        if (w.buttonMenu().button(i).key == key)
            return i;
    return 0;
}

void clickBarItem(frmData& w, const QString& key)
{
    const LightMenuButton& item = w.buttonMenu().button(barItem(w, key));
    clickAt(w.buttonBar(), QPoint((item.left + item.right) / 2, (item.top + item.bottom) / 2));
    // The next click comes from elsewhere, as a user's does.
    mouseAt(w.buttonBar(), QEvent::MouseMove, QPoint(w.buttonBar().width() - 1, 0));
}

class DataEntryWindow : public CompanyWindowTest {
protected:
    // The boxes as the program makes them.
    DataEntryWindow() { InstallOneLineEntries(); }

    // The window on the bag, shown without its own event loop.
    frmData& show(clsCollector& bag)
    {
        // The earlier window, if there is one, is destroyed here, so a reference from a previous
        // show() ends with this call. The new one is given its bag before it is shown.
        entry = std::make_unique<frmData>();
        entry->parmameters(bag);
        entry->show();
        QApplication::processEvents();
        return *entry;
    }

    // Passing a company window puts it in the bag as the parent, which the edit tests do; the new
    // company tests leave the key out.
    static void fill(clsCollector& bag, const std::shared_ptr<clsTRS>& study, CompanySheetHost* parent = nullptr)
    {
        bag.item(QStringLiteral("trs"), rt::Variant(rt::ObjectRef(study)));
        if (parent)
            bag.item(QStringLiteral("parentForm"),
                     rt::Variant(rt::ObjectRef(std::make_shared<CompanyWindowRef>(parent))));
    }

    // Puts the Basic tab's entry on the field; answers the box that shows it.
    static QLineEdit& clickOn(frmData& w, std::int16_t id)
    {
        // Turns the id into the grid's field number and runs the mouse steps in the order of a
        // real click, 5 twips inside the field's corner.
        clsFFGrid& grid = w.ffGrid();
        const clsFFGrid::GridField& f = grid.field(grid.GetFieldNumFromId(id));
        grid.mousedown(f.left + 5, f.top + 5);
        grid.mouseup(f.left + 5, f.top + 5);
        grid.click();
        // Right-justified fields are edited in a box of their own, so the caller must type into
        // the box answered here and not assume one.
        return f.justify ? w.txtEntryR() : w.txtEntryL();
    }

    // Puts the Basic tab's entry on the field and types the text into its box.
    static void typeInto(frmData& w, std::int16_t id, const QString& text) { clickOn(w, id).setText(text); }

    // Members die in reverse: the entry window goes before the message service, and both go before
    // the base class deletes the company window the entry was opened on.
    FakeMessageService messages;
    std::unique_ptr<frmData> entry;
};

TEST_F(DataEntryWindow, OnTheEditDataRoadTheCloseBoxKeepsTheEdits)
{
    frmCompany& company = openOnFront();
    ASSERT_FALSE(company.blnDirty());
    clsCollector bag;
    fill(bag, company.trs, &company);
    frmData& w = show(bag);
    EXPECT_FALSE(w.cancelButton().isVisible());
    EXPECT_TRUE(w.buttonBar().isVisible());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Data for: ") + company.trs->Name);
    // A whole number with a fraction is taken as a decimal price: 47 1/4 is 47.25.
    typeInto(w, 12, QStringLiteral("47 1/4"));
    w.close();
    EXPECT_FLOAT_EQ(company.trs->CurrentPrice, 47.25F);
    EXPECT_TRUE(company.blnDirty()) << "the close box runs the OK steps";
    EXPECT_EQ(bag.item(QStringLiteral("result")), rt::Variant(true));
    EXPECT_FALSE(company.getView(1).hasImage());
}

TEST_F(DataEntryWindow, APastedNameLosesItsControlCharactersOnTheWayToTheLibrary)
{
    frmCompany& company = openOnFront();
    clsCollector bag;
    fill(bag, company.trs, &company);
    frmData& w = show(bag);
    typeInto(w, 1, QString());
    // Four control characters are in it, a NUL, a CR, an LF and a tab; without them 15 characters
    // are left.
    QGuiApplication::clipboard()->setText(QStringLiteral("Pasted") + QChar(u'\0') + QStringLiteral("Name\r\nLine2\t"));
    w.txtEntryL().paste();
    keyClick(w.txtEntryL(), Qt::Key_Tab);
    w.close();
    EXPECT_EQ(company.trs->Name, QStringLiteral("PastedNameLine2"));
    ASSERT_TRUE(company.save());
    // Asks for the raw bytes as well, because a text read could end at an embedded NUL and hide
    // what follows.
    db::Snapshot row = built.database->openQuery(
        QStringLiteral("SELECT Name, hex(CAST(Name AS BLOB)) AS bytes FROM Company WHERE CompanyId = ?"),
        {rt::Variant(company.trs->companyID)});
    EXPECT_EQ(rt::CStr(row.field(0)), QStringLiteral("PastedNameLine2"));
    EXPECT_EQ(rt::CStr(row.field(1)), QString::fromLatin1(QByteArray("PastedNameLine2").toHex().toUpper()))
        << "no byte below 0x20";
    EXPECT_EQ(company.Caption(), QStringLiteral("PastedNameLine2 (From the Stock Library)"));
}

TEST_F(DataEntryWindow, EditDataFromTheOptionsMenuRedrawsThePageWithTheTypedFigures)
{
    RegisterWorkspaceDialogs();
    frmCompany& company = openOnFront();
    const int drawings = company.pageDrawings();
    // Stays false if the dialog never opened or was another one; the lambda's ASSERT alone would
    // not stop the test.
    bool seen = false;
    // Queued before the trigger, which returns once the dialog is closed; the lambda runs inside
    // the dialog's event loop, while the captured locals are still alive.
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<frmData*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        seen = true;
        typeInto(*w, 12, QStringLiteral("52"));
        w->close();
    });
    company.menus().editData->trigger();
    UnregisterWorkspaceDialogs();
    EXPECT_TRUE(seen);
    EXPECT_FLOAT_EQ(company.trs->CurrentPrice, 52);
    EXPECT_TRUE(company.blnDirty());
    EXPECT_GT(company.pageDrawings(), drawings) << "the front page was drawn again";
}

TEST_F(DataEntryWindow, OnTheNewCompanyRoadTheCloseBoxAsksBeforeItDropsTheEntries)
{
    auto study = std::make_shared<clsTRS>(built.database.get());
    study->setTRSDataLoadSource(clsTRS::New);
    clsCollector bag;
    fill(bag, study);
    frmData& w = show(bag);
    EXPECT_TRUE(w.cancelButton().isVisible());
    EXPECT_FALSE(w.buttonBar().isVisible());
    typeInto(w, 1, QStringLiteral("Harbourline Freight"));
    // No must leave the window open and no result in the bag, so whoever reads the bag cannot take
    // the entry for finished.
    messages.script({MessageAnswer::No});
    w.close();
    EXPECT_TRUE(w.isVisible()) << "No keeps the window";
    EXPECT_TRUE(bag.keyIsMissing(QStringLiteral("result")));
    messages.script({MessageAnswer::Yes});
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(bag.item(QStringLiteral("result")), rt::Variant(false));
    // A result of false does not mean an untouched study: the name was committed before the window
    // closed, so the caller has to go by the result.
    EXPECT_EQ(study->Name, QStringLiteral("Harbourline Freight")) << "committed entries stay in the study";
}

TEST_F(DataEntryWindow, TabAndEnterMoveAndTheLastTaxRateLeadsToTheEstimatedRate)
{
    frmCompany& company = openOnFront();
    clsCollector bag;
    fill(bag, company.trs, &company);
    frmData& w = show(bag);
    ASSERT_EQ(w.ffGrid().ActiveFieldId(), 1);
    // Tab and Enter both step by the form's own order and not by id, 1 to 2 to 27, and Shift+Tab
    // goes back the same way.
    keyClick(w.txtEntryL(), Qt::Key_Tab);
    EXPECT_EQ(w.ffGrid().ActiveFieldId(), 2);
    keyClick(w.txtEntryL(), Qt::Key_Return);
    EXPECT_EQ(w.ffGrid().ActiveFieldId(), 27);
    keyClick(w.txtEntryL(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(w.ffGrid().ActiveFieldId(), 2);

    EXPECT_EQ(w.property("HelpContextID").toInt(), 1004);
    w.showTab(frmData::Annual);
    EXPECT_EQ(w.property("HelpContextID").toInt(), 1003);
    EXPECT_EQ(w.annualGrid().activeCell(), (clsDataGrid::Cell{2, 1}));
    // From this cell Enter leaves the table for the estimated tax box instead of moving to another
    // cell.
    w.annualGrid().SetActiveCell(9, 10);
    keyClick(w.txtEntry(), Qt::Key_Return);
    // Without an active window Qt reports no focus widget at all, so that case is let through; the
    // unmoved cell is checked either way.
    EXPECT_TRUE(w.txtEstTax().hasFocus() || QApplication::focusWidget() == nullptr);
    EXPECT_EQ(w.annualGrid().activeCell(), (clsDataGrid::Cell{9, 10}));
}

// Typing as the user does: one change per key, a paste as one change.
void typeKeys(QLineEdit& box, const QString& text)
{
    // With everything selected, the first key taken replaces the old text, as typing over a figure
    // does.
    box.selectAll();
    for (const QChar ch : text) {
        // Key code 0 with a text: the line edit inserts the text of the event, so no key codes
        // need looking up.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(&box, &press);
    }
}

TEST_F(DataEntryWindow, ATypoNeverBecomesAFigureOnAnyTab)
{
    frmCompany& company = openOnFront();
    clsCollector bag;
    fill(bag, company.trs, &company);
    frmData& w = show(bag);
    const float price = company.trs->CurrentPrice;
    // Two decimal points make no number. The box is set as a whole, so the refusal comes on
    // leaving the field, not while typing.
    typeInto(w, 12, QStringLiteral("24.75.5"));
    keyClick(w.txtEntryR(), Qt::Key_Tab);
    EXPECT_FLOAT_EQ(company.trs->CurrentPrice, price);
    EXPECT_EQ(w.ffGrid().ActiveFieldId(), 12) << "the field keeps the entry";
    EXPECT_EQ(messages.last().text, QStringLiteral("Invalid Data Format!"));
    // Here the letters come key by key and are turned away at once, so the box goes on showing the
    // stored text.
    typeKeys(w.txtEntryR(), QStringLiteral("abc"));
    EXPECT_EQ(w.txtEntryR().text(), w.ffGrid().storedText(w.ffGrid().GetFieldNumFromId(12)))
        << "letters typed over the figure leave it";

    w.showTab(frmData::Annual);
    // A case is either typed key by key or set in one go, as a paste is. The tabbed text is three
    // values side by side, which one cell must not take; 12 3/8 is the one that is stored, as
    // 12.375.
    const struct {
        const char* typed;
        bool pasted;
        bool stored;
        float figure;
    } cases[] = {
        {"abc", false, false, 0}, {"abc", true, false, 0},     {"24.75.5", true, false, 0},
        {"-", true, false, 0},    {"1e5", true, false, 0},     {"44\t0.13\t2.5", true, false, 0},
        {"12 3/8", false, true, 12.375f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.typed << (c.pasted ? " pasted" : " typed"));
        // Cell (4, 10) shows the figure read below as item 1 of year 10; going back to it each
        // time undoes the move a Tab may have made.
        w.annualGrid().SetActiveCell(4, 10);
        const rt::Variant before = company.trs->AnnualData.getData(1, rt::Variant(10));
        const QString shown = w.txtEntry().text();
        if (c.pasted)
            w.txtEntry().setText(QString::fromLatin1(c.typed));
        else
            typeKeys(w.txtEntry(), QString::fromLatin1(c.typed));
        if (!c.pasted && !c.stored) {
            EXPECT_EQ(w.txtEntry().text(), shown) << "typed letters leave the figure";
        }
        keyClick(w.txtEntry(), Qt::Key_Tab);
        const rt::Variant after = company.trs->AnnualData.getData(1, rt::Variant(10));
        if (c.stored) {
            EXPECT_FLOAT_EQ(static_cast<float>(rt::CDbl(after)), c.figure);
        } else {
            EXPECT_EQ(rt::CStr(after), rt::CStr(before));
            // Refused by the typing filter it moves on, refused on leaving it stays.
            if (w.annualGrid().activeCell() == clsDataGrid::Cell{4, 10}) {
                EXPECT_EQ(w.txtEntry().text(), shown) << "the cell shows the stored figure again";
            }
        }
    }
    w.annualGrid().SetActiveCell(4, 10);
    // Clearing counts as an entry, unlike a typo: it replaces the figure with Null rather than
    // with zero or the old value.
    w.txtEntry().clear();
    keyClick(w.txtEntry(), Qt::Key_Tab);
    EXPECT_TRUE(company.trs->AnnualData.getData(1, rt::Variant(10)).isNull()) << "an emptied cell stores Null";
}

TEST_F(DataEntryWindow, ThePriceDateStepsByDayAndMonth)
{
    frmCompany& company = openOnFront();
    clsCollector bag;
    fill(bag, company.trs, &company);
    frmData& w = show(bag);
    typeInto(w, 13, QStringLiteral("01/31/2020"));
    // Page Up adds a month. February has no 31st, so the day is cut to the last one, the 29th in
    // the leap year 2020; Down then takes one day off.
    keyClick(w.txtEntryR(), Qt::Key_PageUp);
    EXPECT_EQ(w.txtEntryR().text(), QStringLiteral("02/29/2020"));
    keyClick(w.txtEntryR(), Qt::Key_Down);
    EXPECT_EQ(w.txtEntryR().text(), QStringLiteral("02/28/2020"));
    // Neither month 13 nor day 45 exists, and a step from no date leaves the text as it is.
    w.txtEntryR().setText(QStringLiteral("13/45/2020"));
    keyClick(w.txtEntryR(), Qt::Key_Up);
    EXPECT_EQ(w.txtEntryR().text(), QStringLiteral("13/45/2020"));
}

// Both date boxes of a study whose dates are day zero, or another date before the years
// of figures, are empty; OK on them as they are keeps the stored dates and says nothing.
TEST_F(DataEntryWindow, ADateBeforeTheYearsShowsAnEmptyBoxAndOkKeepsIt)
{
    frmCompany& company = openOnFront();
    // The second date lies 198 days before the first, so a date on day zero and one before it are
    // both tried.
    for (const rt::Date date : {rt::DateSerial(1899, 12, 30), rt::DateSerial(1899, 6, 15)}) {
        SCOPED_TRACE(date.serial);
        company.trs->DateOfData = date;
        company.trs->CurrentPriceDate = date;
        clsCollector bag;
        fill(bag, company.trs, &company);
        frmData& w = show(bag);
        for (const std::int16_t id : {std::int16_t{6}, std::int16_t{13}}) {
            QLineEdit& box = clickOn(w, id);
            EXPECT_EQ(box.text(), QString()) << id;
            // Accepting the empty box has to pass without a message and without writing an empty
            // date over the stored one.
            EXPECT_TRUE(w.ffGrid().Accepttext()) << id;
            EXPECT_EQ(box.text(), QString()) << id;
        }
        w.buttonPanel().okClick();
        EXPECT_EQ(bag.item(QStringLiteral("result")), rt::Variant(true));
        EXPECT_EQ(company.trs->DateOfData, date);
        EXPECT_EQ(company.trs->CurrentPriceDate, date);
        // The text is streamed on failure alone, so last() is not asked while there are no calls.
        EXPECT_TRUE(messages.calls().empty()) << messages.last().text.toStdString();
    }
}

TEST_F(DataEntryWindow, LockingRedrawsEveryFieldLockedAndHidesTheEntry)
{
    frmCompany& company = openOnFront();
    clsCollector bag;
    fill(bag, company.trs, &company);
    frmData& w = show(bag);
    std::vector<QString> fired;
    auto locking = bus.GetEventHandleFromId(rt::Variant(QStringLiteral("DataLocking")));
    // Collects the tag of each event fired, so both the number of events and their company can be
    // checked.
    auto subscription = locking->notification.connect([&](const QString& tag, const rt::Variant&) { fired.push_back(tag); });
    w.lockClicked();
    EXPECT_TRUE(company.trs->DataLocked);
    EXPECT_TRUE(w.ffGrid().inActive());
    EXPECT_FALSE(w.txtEntryL().isVisible());
    EXPECT_EQ(w.ffGrid().field(1).status, EntryStatus::Locked);
    EXPECT_EQ(w.ffGrid().field(10).status, EntryStatus::DisplayOnly);
    EXPECT_EQ(fired, (std::vector<QString>{QString::number(company.trs->companyID)}));
}

TEST_F(DataEntryWindow, PricesPutsTheQuoteInTheBoxesAndTheWholeCompanyChanges)
{
    FakeExchangeService exchange;
    FakeInternet internet{exchange};
    frmCompany& company = openOnFront();
    clsCollector bag;
    fill(bag, company.trs, &company);
    frmData& w = show(bag);
    // A price typed and not yet taken gives way to the quote.
    typeInto(w, 12, QStringLiteral("1"));
    w.pricesClicked();
    EXPECT_EQ(internet.asked, QStringList{StripTrailingDigits(company.trs->ticker)});
    EXPECT_FLOAT_EQ(company.trs->CurrentPrice, 47.25F);
    EXPECT_FLOAT_EQ(company.trs->WeekHigh52, 60);
    EXPECT_FLOAT_EQ(company.trs->WeekLow52, 30.5F);
    // Closing accepts the entry box as OK does, so a leftover 1 in it would overwrite the quote
    // here.
    w.close();
    EXPECT_FLOAT_EQ(company.trs->CurrentPrice, 47.25F);
    EXPECT_TRUE(company.blnDirty());
    // Both sheets have to lose their cached picture, or a view would come back with the old price.
    for (int view = 1; view <= 2; ++view)
        EXPECT_FALSE(company.getView(view).hasImage()) << view;
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(DataEntryWindow, PricesWithoutAQuoteChangesNothing)
{
    FakeExchangeService exchange;
    FakeInternet internet{exchange};
    // With no price text the fake has no quote to give.
    internet.price.clear();
    frmCompany& company = openOnFront();
    const float before = company.trs->CurrentPrice;
    clsCollector bag;
    fill(bag, company.trs, &company);
    frmData& w = show(bag);
    w.pricesClicked();
    EXPECT_FLOAT_EQ(company.trs->CurrentPrice, before);
    EXPECT_EQ(messages.last().text, QStringLiteral("Error getting price information.  Perhaps the ticker is invalid "
                                                   "or the web server is down at the moment."));
    // Closing on this road runs the OK steps, which must not mark a company dirty when nothing was
    // changed.
    w.close();
    EXPECT_FALSE(company.blnDirty());
}

TEST_F(DataEntryWindow, AChangedWebLinkIsShownAgain)
{
    frmCompany& company = openOnFront();
    clsCollector bag;
    fill(bag, company.trs, &company);
    frmData& w = show(bag);
    // Left uncommitted in the web link's field, so the event has something to throw away.
    typeInto(w, 27, QStringLiteral("half typed"));
    bus.FireEvent(rt::Variant(QStringLiteral("URLUpdateEvent")), QStringLiteral("Update"));
    EXPECT_EQ(w.txtEntryL().text(), rt::CStr(company.trs->getCompanyData(27)));
    EXPECT_FALSE(w.model().dirty());
}

TEST_F(DataEntryWindow, ATabCaptionOnThePictureShowsItsTabAndTheCurrentOneStandsPressed)
{
    frmCompany& company = openOnFront();
    clsCollector bag;
    fill(bag, company.trs, &company);
    frmData& w = show(bag);
    const QImage normal = ResDataToPicture(QStringLiteral("GIF"), QStringLiteral("Data"));
    const QImage pressed = ResDataToPicture(QStringLiteral("GIF"), QStringLiteral("Data_Down"));
    ASSERT_FALSE(normal.isNull());
    ASSERT_FALSE(pressed.isNull());
    ASSERT_EQ(w.size(), normal.size()) << "the window takes the tab picture's size";
    // The clicks build on each other: a second one on the current tab and one at (4, 4), off the
    // captions, must leave Quarterly in place.
    const struct {
        QPoint at;
        int tab;
        int helpContext;
    } clicks[] = {
        {tabCentre(w, 1), frmData::Annual, 1003},    {tabCentre(w, 2), frmData::Quarterly, 1005},
        {tabCentre(w, 2), frmData::Quarterly, 1005}, {QPoint(4, 4), frmData::Quarterly, 1005},
        {tabCentre(w, 0), frmData::Basic, 1004},
    };
    for (const auto& c : clicks) {
        SCOPED_TRACE(testing::Message() << "click at " << c.at.x() << "," << c.at.y());
        clickAt(w.tabPicture(), c.at);
        // Takes the pointer off the caption, so the grabbed picture does not depend on where the
        // click was.
        mouseAt(w.tabPicture(), QEvent::MouseMove, QPoint(4, 4));
        EXPECT_EQ(w.currentTab(), c.tab);
        EXPECT_EQ(w.property("HelpContextID").toInt(), c.helpContext);
        const QImage shown = w.tabPicture().grab().toImage();
        for (int i = 0; i < 3; ++i) {
            // Tabs count from 1 and map regions from 0, so region 1 belongs to tab 2. The current
            // tab's region is switched off and its caption comes from the pressed picture.
            const bool current = i + 1 == c.tab;
            EXPECT_EQ(w.tabMap().regionEnable(i), !current) << i;
            const QPoint centre = tabCentre(w, i);
            EXPECT_EQ(shown.pixel(centre), (current ? pressed : normal).pixel(centre)) << i;
        }
    }
    // Ctrl+Tab steps on from the current tab, Ctrl+Shift+Tab back, from any entry box.
    keyClick(w.txtEntryL(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(w.currentTab(), frmData::Annual);
    // Back from Annual to Basic, and the next step back wraps round to Quarterly. Each key goes to
    // a box of the tab then showing.
    keyClick(w.txtEntry(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    keyClick(w.txtEntryL(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w.currentTab(), frmData::Quarterly);
    EXPECT_FALSE(w.tabMap().regionEnable(2));
}

TEST_F(DataEntryWindow, TheBarLocksAndUnlocksAndOffersPricesOnlyWhileUnlocked)
{
    frmCompany& company = openOnFront();
    clsCollector bag;
    fill(bag, company.trs, &company);
    frmData& w = show(bag);
    const int lock = barItem(w, QStringLiteral("Lock"));
    const int prices = barItem(w, QStringLiteral("Prices"));
    ASSERT_NE(lock, 0);
    ASSERT_NE(prices, 0);
    EXPECT_NE(barItem(w, QStringLiteral("Web")), 0);
    // The study starts unlocked, so the first click locks and the second unlocks.
    for (const bool locked : {true, false}) {
        SCOPED_TRACE(locked ? "locking" : "unlocking");
        clickBarItem(w, QStringLiteral("Lock"));
        EXPECT_EQ(company.trs->DataLocked, locked);
        const clsLightMenu& bar = w.buttonMenu();
        EXPECT_EQ(bar.button(lock).caption, locked ? QStringLiteral("Unlock Data") : QStringLiteral("Lock Data"));
        EXPECT_EQ(bar.button(prices).visible, !locked);
        EXPECT_EQ(w.txtEntryL().isVisible(), !locked);
        for (int i = 1; i <= bar.buttonCount(); ++i)
            if (bar.button(i).visible) {
                // "Unlock Data" is longer than "Lock Data", so the items still showing must fit
                // the bar in both states.
                EXPECT_LT(bar.button(i).right, w.buttonBar().width()) << "the bar holds " << i;
            }
    }
}

TEST_F(DataEntryWindow, TheFiscalYearRadiosNameTheYearAndOneClickChoosesTheOther)
{
    clsCtrlBitmaps glyphs;
    setCtrlBitmaps(&glyphs);
    // A shared_ptr made from a null pointer and a deleter still runs the deleter, so the global is
    // cleared when the test ends, after a failed ASSERT too. Being declared after glyphs, it does
    // so before glyphs is destroyed.
    const std::shared_ptr<void> noGlyphsAfter(nullptr, [](void*) { setCtrlBitmaps(nullptr); });
    frmCompany& company = openOnFront();
    // Month 9 gives the captions their "September"; the flag being true stands for the first radio
    // and false for the second.
    company.trs->FiscalYearEndMonth = 9;
    company.trs->FiscalYearStartsInFiscalYear = true;
    clsCollector bag;
    fill(bag, company.trs, &company);
    frmData& w = show(bag);
    w.showTab(frmData::Quarterly);
    QApplication::processEvents();
    ButtonPicture& first = w.picFiscalEnd(0);
    ButtonPicture& second = w.picFiscalEnd(1);
    ASSERT_TRUE(first.isVisible());
    ASSERT_TRUE(second.isVisible());
    EXPECT_TRUE(w.fiscalEndChosen(0));
    EXPECT_FALSE(w.fiscalEndChosen(1));
    const QWidget* table = w.findChild<QWidget*>(QStringLiteral("picQuarter"));
    ASSERT_NE(table, nullptr);
    for (int i = 0; i < 2; ++i) {
        const ButtonPicture& radio = w.picFiscalEnd(i);
        const auto* caption = radio.findChild<QLabel*>();
        ASSERT_NE(caption, nullptr);
        SCOPED_TRACE(caption->text().toStdString());
        EXPECT_TRUE(caption->text().startsWith(QStringLiteral("September ")));
        EXPECT_FALSE(radio.geometry().intersects(table->geometry())) << "the table covers no caption";
        // The glyph stands left of the caption.
        EXPECT_LE(caption->fontMetrics().horizontalAdvance(caption->text()) + 16, radio.width());
    }
    w.grab().toImage().save(reviewPath(QStringLiteral("frmData-fiscal-naming")));
    clickAt(second, second.rect().center());
    EXPECT_FALSE(company.trs->FiscalYearStartsInFiscalYear);
    EXPECT_FALSE(w.fiscalEndChosen(0));
    EXPECT_TRUE(w.fiscalEndChosen(1));
    EXPECT_TRUE(w.model().dirty());
    // Locked, the naming stays as it is.
    w.lockClicked();
    w.showTab(frmData::Quarterly);
    clickAt(first, first.rect().center());
    EXPECT_FALSE(company.trs->FiscalYearStartsInFiscalYear);
}

// The painted extent of a label's text, by its font, wrapping and alignment.
QRect paintedText(const QLabel& label)
{
    // The font metrics wrap text just when told to, so the label's own wrapping is passed along
    // with its alignment. The result may be larger than the label, which is what the checks look
    // for.
    const int flags = static_cast<int>(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
    return label.fontMetrics().boundingRect(label.geometry(), flags, label.text());
}

TEST_F(DataEntryWindow, EveryCaptionAndHeadingIsWhollyInView)
{
    frmCompany& company = openOnFront();
    clsCollector bag;
    fill(bag, company.trs, &company);
    frmData& w = show(bag);
    // A "Basic" caption ends left of its field and starts on the panel.
    auto* basic = w.findChild<forms::PictureBox*>(QStringLiteral("picTab1"));
    ASSERT_NE(basic, nullptr);
    draw::Canvas& canvas = basic->canvas();
    // textWidth() measures in the canvas's current font, so the font is set before any caption is
    // measured.
    canvas.setFontName(QStringLiteral("Arial"));
    canvas.setFontSize(9);
    canvas.setFontBold(true);
    const clsFFGrid& grid = w.ffGrid();
    for (int i = 1; i <= grid.fieldCount(); ++i) {
        const clsFFGrid::GridField& f = grid.field(i);
        SCOPED_TRACE(f.caption.toStdString());
        // The caption's right end stands 30 twips left of its field; with a field at 1500, a
        // caption wider than 1470 would start off the panel.
        EXPECT_GE(f.left - 30 - canvas.textWidth(f.caption), 0);
        EXPECT_LE((f.left + f.width) / 15.0, basic->width());
    }
    // The table headings: every word within its label, no two painted over each other.
    for (const char* panel : {"picTab2", "picTab3"}) {
        const QWidget* tab = w.findChild<QWidget*>(QString::fromLatin1(panel));
        ASSERT_NE(tab, nullptr);
        // Word wrap tells the headings from other labels placed directly on the panel.
        std::vector<const QLabel*> headings;
        for (const QLabel* label : tab->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (label->wordWrap())
                headings.push_back(label);
        ASSERT_GE(headings.size(), 5u) << panel;
        for (const QLabel* heading : headings) {
            SCOPED_TRACE(heading->text().toStdString());
            // Wrapping breaks at spaces, so a word wider than its label would run over the edge
            // whatever the height.
            for (const QString& word : heading->text().split(QLatin1Char(' ')))
                EXPECT_LE(heading->fontMetrics().horizontalAdvance(word), heading->width()) << word.toStdString();
            EXPECT_LE(paintedText(*heading).height(), heading->height());
            // Each pair of shown headings is met in both orders, so widening the right side alone
            // by two pixels covers the gap on either side.
            for (const QLabel* other : headings)
                if (other != heading && !other->isHidden()) {
                    // Two blank pixels at least between two headings.
                    EXPECT_FALSE(paintedText(*heading).adjusted(0, 0, 2, 0).intersects(paintedText(*other)))
                        << other->text().toStdString();
                }
        }
    }
}

TEST_F(DataEntryWindow, TheButtonPanelClosesOnEitherRoad)
{
    frmCompany& company = openOnFront();
    clsCollector edit;
    fill(edit, company.trs, &company);
    frmData& w = show(edit);
    EXPECT_TRUE(w.buttonPanel().okVisible());
    typeInto(w, 12, QStringLiteral("51"));
    w.buttonPanel().okClick();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(edit.item(QStringLiteral("result")), rt::Variant(true));
    EXPECT_FLOAT_EQ(company.trs->CurrentPrice, 51);
    EXPECT_TRUE(company.blnDirty());

    auto study = std::make_shared<clsTRS>(built.database.get());
    study->setTRSDataLoadSource(clsTRS::New);
    clsCollector added;
    fill(added, study);
    // Replaces the first entry window, so w is not to be used from here on.
    frmData& fresh = show(added);
    fresh.buttonPanel().cancelClick();
    EXPECT_FALSE(fresh.isVisible());
    EXPECT_EQ(added.item(QStringLiteral("result")), rt::Variant(false));
}

TEST_F(DataEntryWindow, ThreeTabsOfTheFixtureCompanyForReview)
{
    frmCompany& company = openOnFront();
    clsCollector bag;
    fill(bag, company.trs, &company);
    frmData& w = show(bag);
    const struct {
        int tab;
        const char* name;
    } tabs[] = {{frmData::Basic, "frmData-basic"}, {frmData::Annual, "frmData-annual"},
                {frmData::Quarterly, "frmData-quarterly"}};
    for (const auto& t : tabs) {
        w.showTab(t.tab);
        // Lets the tab switch be laid out and painted before the picture is taken.
        QApplication::processEvents();
        const QImage picture = w.grab().toImage();
        EXPECT_FALSE(picture.isNull());
        picture.save(reviewPath(QString::fromLatin1(t.name)));
    }
    // The annual table shows the fixture's figures.
    EXPECT_FALSE(w.annualGrid().storedText(4, 10).isEmpty());
}

} // namespace
