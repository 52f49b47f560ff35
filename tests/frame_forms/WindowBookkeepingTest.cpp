/*
 * Checks the bookkeeping done as windows load and close: the open window count, the "Hide" notice
 * to the stock library, the icon taken from the main window, the busy state and the centring of
 * forms. The count and the library setting are globals and the event bus is registered globally,
 * so the fixture replaces them before each of its tests and puts them back or clears them
 * afterwards. RegisterFormLoad raises the count and DecrementOpenWindowCount lowers it, while
 * CheckOpenWindows passes the current count to the main window.
 */
#include "frame/forms/FormLoad.h"

#include "FakeMainWindowService.h"

#include "frame/Settings.h"
#include "frame/WindowBookkeeping.h"
#include "frame/clsEventMgr.h"

#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The main window's widget, with an icon for the document windows to take.
class IconWindow : public QWidget {
public:
    // The picture gives the icon a cache key of its own. A null icon's key is 0, and comparing two
    // null icons would pass without any icon having been copied.
    IconWindow()
    {
        QPixmap picture(16, 16);
        picture.fill(Qt::red);
        setWindowIcon(QIcon(picture));
    }
};

// A bus with a listener on StockLibraryEvent, and the count and library setting as
// they were before the test.
class WindowBookkeeping : public testing::Test {
protected:
    // The bus is registered before the test body runs, so a "Hide" sent by RegisterFormLoad
    // reaches the listener, which collects the tags in order.
    void SetUp() override
    {
        m_savedCount = OpenWindowCount;
        m_savedAutoShow = AutoShowLibrary;
        OpenWindowCount = 0;
        setEventMgr(&m_bus);
        m_event = m_bus.GetEventHandleFromId(QStringLiteral("StockLibraryEvent"));
        m_subscription = m_event->notification.connect(
            [this](const QString& tag, const rt::Variant&) { libraryTags.push_back(tag); });
    }
    void TearDown() override
    {
        // The listener captures this, so it is disconnected first, before the bus is unregistered
        // and the fixture is destroyed.
        m_subscription.reset();
        setEventMgr(nullptr);
        OpenWindowCount = m_savedCount;
        AutoShowLibrary = m_savedAutoShow;
    }

    // The object name is what tells RegisterFormLoad which form it has, frmStockLibrary being
    // treated apart. The widget has no parent, so the caller owns it.
    static QWidget* window(const QString& designName)
    {
        auto* widget = new QWidget;
        widget->setObjectName(designName);
        return widget;
    }

    std::vector<QString> libraryTags;

private:
    clsEventMgr m_bus;
    std::shared_ptr<clsEvent> m_event;
    clsEvent::Subscription m_subscription;
    std::int16_t m_savedCount = 0;
    bool m_savedAutoShow = false;
};

} // namespace

// Two loads and two closes take the count through 1, 2, 1, 0. The checks come after each close, so
// the main window sees 1 and then 0, and each load sends one "Hide".
TEST_F(WindowBookkeeping, TwoCompanyWindowsCountUpAndDownAndOnlyTheLastCloseFindsZero)
{
    IconWindow mainWidget;
    FakeMainWindowService main;
    main.mainWidget = &mainWidget;
    AutoShowLibrary = true;
    std::unique_ptr<QWidget> first(window(QStringLiteral("frmCompany")));
    std::unique_ptr<QWidget> second(window(QStringLiteral("frmCompany")));
    std::vector<int> counts;

    RegisterFormLoad(*first);
    counts.push_back(OpenWindowCount);
    RegisterFormLoad(*second);
    counts.push_back(OpenWindowCount);
    DecrementOpenWindowCount();
    counts.push_back(OpenWindowCount);
    CheckOpenWindows();
    DecrementOpenWindowCount();
    counts.push_back(OpenWindowCount);
    CheckOpenWindows();

    EXPECT_EQ(counts, (std::vector<int>{1, 2, 1, 0}));
    EXPECT_EQ(main.countsSeen, (std::vector<int>{1, 0})) << "the main window decides at each check";
    EXPECT_EQ(libraryTags, (std::vector<QString>{QStringLiteral("Hide"), QStringLiteral("Hide")}));
    // Copies of a QIcon share their cache key, so equal keys show that the window took the main
    // window's icon.
    EXPECT_EQ(first->windowIcon().cacheKey(), main.window()->windowIcon().cacheKey());
}

TEST_F(WindowBookkeeping, TheStockLibraryWindowIsNeverCountedAndHidesNothing)
{
    AutoShowLibrary = true;
    std::unique_ptr<QWidget> library(window(QStringLiteral("frmStockLibrary")));
    RegisterFormLoad(*library);
    EXPECT_EQ(OpenWindowCount, 0);
    EXPECT_TRUE(libraryTags.empty());
}

TEST_F(WindowBookkeeping, WithoutAutoShowLibraryWindowsCountButHideNothing)
{
    AutoShowLibrary = false;
    std::unique_ptr<QWidget> dialog(window(QStringLiteral("frmMargins")));
    RegisterFormLoad(*dialog);
    EXPECT_EQ(OpenWindowCount, 1);
    EXPECT_TRUE(libraryTags.empty());
    // AutoShowLibrary is looked at when a form loads, not here: a direct call sends "Hide" even
    // while the setting is off.
    HideStockLibrary();
    EXPECT_EQ(libraryTags, (std::vector<QString>{QStringLiteral("Hide")}));
}

TEST_F(WindowBookkeeping, WithoutAMainWindowChecksAndBusyStateDoNothing)
{
    std::unique_ptr<QWidget> dialog(window(QStringLiteral("frmNote")));
    EXPECT_NO_THROW(CheckOpenWindows());
    EXPECT_NO_THROW(SetBusy());
    RegisterFormLoad(*dialog);
    // With no main window to take an icon from, the dialog still reports the application's icon,
    // which Qt uses for a window without one.
    EXPECT_EQ(dialog->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
}

TEST_F(WindowBookkeeping, SetBusyIsOnForOnOrNothingAndOffForAnyOtherText)
{
    IconWindow mainWidget;
    FakeMainWindowService main;
    main.mainWidget = &mainWidget;
    SetBusy();
    SetBusy(QStringLiteral("On"));
    SetBusy(QStringLiteral("off"));
    SetBusy(QStringLiteral("Off"));
    // No argument and "On" both turn the wait state on; "off" and "Off" both turn it off.
    EXPECT_EQ(main.waits, (std::vector<bool>{true, true, false, false}));
}

TEST(CenterForm, CentresWithoutRounding)
{
    // Half the difference on each axis: (10000 - 4000) / 2 = 3000 and (8000 - 3000) / 2 = 2500. A
    // form wider than its area gets a negative offset, (800 - 1000) / 2 = -100, and is not held at
    // 0.
    EXPECT_EQ(CenteredPosition(QSize(10000, 8000), QSize(4000, 3000)), QPoint(3000, 2500));
    EXPECT_EQ(CenteredPosition(QSize(800, 600), QSize(1000, 100)), QPoint(-100, 250));
}

TEST(CenterForm, ADocumentWindowIsCentredInTheClientArea)
{
    QMdiArea area;
    area.resize(900, 700);
    area.show();
    auto* document = new QWidget;
    QMdiSubWindow* frame = area.addSubWindow(document);
    frame->resize(300, 200);
    frame->move(5, 5);
    // CenterForm is given the content widget, yet it is the subwindow around it that has to move.
    // The start at (5, 5) keeps the check from passing without a move.
    CenterForm(*document);
    const QSize client = area.viewport()->size();
    EXPECT_EQ(frame->pos(), QPoint((client.width() - 300) / 2, (client.height() - 200) / 2));
}

// An empty combo and an unknown value both give -1. The value 3 is stored at entries 0 and 2, and
// the lower index is returned.
TEST(ComboIndexOfItemData, FirstEntryWithTheValue)
{
    QComboBox combo;
    EXPECT_EQ(ComboIndexOfItemData(combo, 3), -1);
    combo.addItem(QStringLiteral("NYSE"), 3);
    combo.addItem(QStringLiteral("AMEX"), 7);
    combo.addItem(QStringLiteral("NYSE again"), 3);
    EXPECT_EQ(ComboIndexOfItemData(combo, 3), 0);
    EXPECT_EQ(ComboIndexOfItemData(combo, 7), 1);
    EXPECT_EQ(ComboIndexOfItemData(combo, 8), -1);
}
