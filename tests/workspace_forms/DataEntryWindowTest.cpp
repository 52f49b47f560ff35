// The data entry window on the fixture company: both roads' buttons and close box,
// the keys, the lock, and pictures of its three tabs for review.
#include "CompanyWindowSupport.h"
#include "FakeInternet.h"
#include "FakeMessageService.h"

#include "workspace/forms/CompanyMenus.h"
#include "workspace/forms/WorkspaceDialogs.h"
#include "workspace/forms/frmData.h"

#include "frame/TextProcedures.h"
#include "frame/clsCollector.h"
#include "ui/clsDataGrid.h"
#include "ui/clsFFGrid.h"

#include "platform/runtime/Convert.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QAction>
#include <QKeyEvent>

namespace {

void keyClick(QWidget& widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(&widget, &release);
}

class DataEntryWindow : public CompanyWindowTest {
protected:
    // The window on the bag, shown without its own event loop.
    frmData& show(clsCollector& bag)
    {
        entry = std::make_unique<frmData>();
        entry->parmameters(bag);
        entry->show();
        QApplication::processEvents();
        return *entry;
    }

    static void fill(clsCollector& bag, const std::shared_ptr<clsTRS>& study, CompanySheetHost* parent = nullptr)
    {
        bag.item(QStringLiteral("trs"), rt::Variant(rt::ObjectRef(study)));
        if (parent)
            bag.item(QStringLiteral("parentForm"),
                     rt::Variant(rt::ObjectRef(std::make_shared<CompanyWindowRef>(parent))));
    }

    // Puts the Basic tab's entry on the field and types the text into its box.
    void typeInto(frmData& w, std::int16_t id, const QString& text)
    {
        clsFFGrid& grid = w.ffGrid();
        const clsFFGrid::GridField& f = grid.field(grid.GetFieldNumFromId(id));
        grid.mousedown(f.left + 5, f.top + 5);
        grid.mouseup(f.left + 5, f.top + 5);
        grid.click();
        (f.justify ? w.txtEntryR() : w.txtEntryL()).setText(text);
    }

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
    typeInto(w, 12, QStringLiteral("47 1/4"));
    w.close();
    EXPECT_FLOAT_EQ(company.trs->CurrentPrice, 47.25F);
    EXPECT_TRUE(company.blnDirty()) << "the close box runs the OK steps";
    EXPECT_EQ(bag.item(QStringLiteral("result")), rt::Variant(true));
    EXPECT_FALSE(company.getView(1).hasImage());
}

TEST_F(DataEntryWindow, EditDataFromTheOptionsMenuRedrawsThePageWithTheTypedFigures)
{
    RegisterWorkspaceDialogs();
    frmCompany& company = openOnFront();
    const int drawings = company.pageDrawings();
    bool seen = false;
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
    messages.script({MessageAnswer::No});
    w.close();
    EXPECT_TRUE(w.isVisible()) << "No keeps the window";
    EXPECT_TRUE(bag.keyIsMissing(QStringLiteral("result")));
    messages.script({MessageAnswer::Yes});
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(bag.item(QStringLiteral("result")), rt::Variant(false));
    EXPECT_EQ(study->Name, QStringLiteral("Harbourline Freight")) << "committed entries stay in the study";
}

TEST_F(DataEntryWindow, TabAndEnterMoveAndTheLastTaxRateLeadsToTheEstimatedRate)
{
    frmCompany& company = openOnFront();
    clsCollector bag;
    fill(bag, company.trs, &company);
    frmData& w = show(bag);
    ASSERT_EQ(w.ffGrid().ActiveFieldId(), 1);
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
    w.annualGrid().SetActiveCell(9, 10);
    keyClick(w.txtEntry(), Qt::Key_Return);
    EXPECT_TRUE(w.txtEstTax().hasFocus() || QApplication::focusWidget() == nullptr);
    EXPECT_EQ(w.annualGrid().activeCell(), (clsDataGrid::Cell{9, 10}));
}

// Typing as the user does: one change per key, a paste as one change.
void typeKeys(QLineEdit& box, const QString& text)
{
    box.selectAll();
    for (const QChar ch : text) {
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
    typeInto(w, 12, QStringLiteral("24.75.5"));
    keyClick(w.txtEntryR(), Qt::Key_Tab);
    EXPECT_FLOAT_EQ(company.trs->CurrentPrice, price);
    EXPECT_EQ(w.ffGrid().ActiveFieldId(), 12) << "the field keeps the entry";
    EXPECT_EQ(messages.last().text, QStringLiteral("Invalid Data Format!"));
    typeKeys(w.txtEntryR(), QStringLiteral("abc"));
    EXPECT_EQ(w.txtEntryR().text(), w.ffGrid().storedText(w.ffGrid().GetFieldNumFromId(12)))
        << "letters typed over the figure leave it";

    w.showTab(frmData::Annual);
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
    keyClick(w.txtEntryR(), Qt::Key_PageUp);
    EXPECT_EQ(w.txtEntryR().text(), QStringLiteral("02/29/2020"));
    keyClick(w.txtEntryR(), Qt::Key_Down);
    EXPECT_EQ(w.txtEntryR().text(), QStringLiteral("02/28/2020"));
    w.txtEntryR().setText(QStringLiteral("13/45/2020"));
    keyClick(w.txtEntryR(), Qt::Key_Up);
    EXPECT_EQ(w.txtEntryR().text(), QStringLiteral("13/45/2020"));
}

TEST_F(DataEntryWindow, LockingRedrawsEveryFieldLockedAndHidesTheEntry)
{
    frmCompany& company = openOnFront();
    clsCollector bag;
    fill(bag, company.trs, &company);
    frmData& w = show(bag);
    std::vector<QString> fired;
    auto locking = bus.GetEventHandleFromId(rt::Variant(QStringLiteral("DataLocking")));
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
    FakeInternet internet;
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
    w.close();
    EXPECT_FLOAT_EQ(company.trs->CurrentPrice, 47.25F);
    EXPECT_TRUE(company.blnDirty());
    for (int view = 1; view <= 2; ++view)
        EXPECT_FALSE(company.getView(view).hasImage()) << view;
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(DataEntryWindow, PricesWithoutAQuoteChangesNothing)
{
    FakeInternet internet;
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
    w.close();
    EXPECT_FALSE(company.blnDirty());
}

TEST_F(DataEntryWindow, AChangedWebLinkIsShownAgain)
{
    frmCompany& company = openOnFront();
    clsCollector bag;
    fill(bag, company.trs, &company);
    frmData& w = show(bag);
    typeInto(w, 27, QStringLiteral("half typed"));
    bus.FireEvent(rt::Variant(QStringLiteral("URLUpdateEvent")), QStringLiteral("Update"));
    EXPECT_EQ(w.txtEntryL().text(), rt::CStr(company.trs->getCompanyData(27)));
    EXPECT_FALSE(w.model().dirty());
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
        QApplication::processEvents();
        const QImage picture = w.grab().toImage();
        EXPECT_FALSE(picture.isNull());
        picture.save(reviewPath(QString::fromLatin1(t.name)));
    }
    // The annual table shows the fixture's figures.
    EXPECT_FALSE(w.annualGrid().storedText(4, 10).isEmpty());
}

} // namespace
