/*
 * Drives the price import preview, the stale price list and the manual price window against a
 * small library of two companies, built afresh for each test. The tests press buttons, send key
 * and mouse events or call the window's own methods, then compare the grids with the prices read
 * back from the library, so that what is shown and what is stored are checked separately. The
 * fixture makes its library the current one and withdraws it before the database goes. The import
 * tests share one text of quotes, which must be loaded before the window is shown.
 */
#include "exchange/forms/PriceWindows.h"
#include "exchange/forms/frmImportPrices.h"
#include "exchange/forms/frmStalePrices.h"
#include "exchange/forms/frmUpdatePrices.h"

#include "FakeMessageService.h"
#include "PriceFixtures.h"
#include "TempHome.h"
#include "UserClicks.h"
#include "WidgetReview.h"

#include "frame/Settings.h"
#include "library/CurrentLibrary.h"
#include "ui/forms/DrawnControl.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/grid/FlexGrid.h"
#include "platform/runtime/Date.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Two tickers that the library knows, with one between them that it does not. The last two fields,
// 9 and 30, appear in the preview in the opposite order.
const QString Quotes = QStringLiteral("XYZ,31.47,3/4/2005,a,b,c,d,e,f,9,30\r\n"
                                      "NOPE,5,3/4/2005,a,b,c,d,e,f,9,30\r\n"
                                      "ABC,20,3/4/2005,a,b,c,d,e,f,9,30\r\n");

class PriceWindows : public ::testing::Test {
protected:
    // Xylo comes first and Abbot second, so price(0) is Xylo's and price(1) is Abbot's, although
    // windows that sort by name show Abbot first. Both start at 25.
    PriceWindows()
        : built(BuildLibrary(home.file(QStringLiteral("vd.mdb")),
                             {PricedCompany("Xylo", "XYZ"), PricedCompany("Abbot", "ABC")}))
    {
        setCurrentLibrary(built.database.get());
    }
    // Runs before the members are destroyed, so the current library does not point at a closed
    // database.
    ~PriceWindows() override { setCurrentLibrary(nullptr); }
    db::Database& library() { return *built.database; }
    float price(int i) { return CompanyFigure(library(), built.companyIds.at(static_cast<std::size_t>(i)), "CurrentPrice"); }

    // Must stay declared ahead of built, whose initializer already needs a path in this home. It
    // is also destroyed after built, once the database has let go of its file.
    TempHome home;
    FakeMessageService messages;
    BuiltLibrary built;
};

TEST_F(PriceWindows, ThePreviewShowsTheFileAndCancelWritesNothing)
{
    frmImportPrices window(library());
    ASSERT_TRUE(window.LoadFileBeforeFormLoad(Quotes, 1));
    const grid::FlexGrid& grid = window.grdAvailable();
    // The heading and three quotes: the unknown ticker keeps its row and is marked "Not Found".
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.TextMatrix(0, 7), "HWK Rec");
    EXPECT_EQ(grid.rowText(1), QStringLiteral("%1\tXylo\tXYZ\t03/04/2005\t31.470\t30.000\t9.000\tSell\t15.7\t2.16")
                                   .arg(built.companyIds[0]));
    EXPECT_EQ(grid.TextMatrix(2, 1), "Not Found");
    EXPECT_EQ(grid.ColWidth(0), 1);
    window.show();
    window.gbp().cancelClick();
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_FLOAT_EQ(price(0), 25.0f);
    EXPECT_FLOAT_EQ(price(1), 25.0f);
    EXPECT_TRUE(messages.calls().empty());
}

// A file the reader refuses is told once, and no empty preview follows as if it held no prices.
TEST_F(PriceWindows, AFileThatCannotBeReadIsToldAndOpensNoPreview)
{
    const QString missing = home.file(QStringLiteral("missing.txt"));
    bool previewShown = false;
    QTimer closer;
    // A preview would be modal and hold up the test until somebody closed it. The timer also runs
    // inside a modal loop, so it notes such a window and closes it.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            previewShown = true;
            modal->close();
        }
    });
    closer.start(50);
    ::PriceWindows::ShowPriceImport(missing, 1);
    EXPECT_FALSE(previewShown);
    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_TRUE(messages.last().text.startsWith(missing + QStringLiteral(" cannot be read as a price file: ")))
        << messages.last().text.toStdString();
}

TEST_F(PriceWindows, UpdateAppliesTheRowsThatRemain)
{
    frmImportPrices window(library());
    ASSERT_TRUE(window.LoadFileBeforeFormLoad(Quotes, 1));
    window.show();
    // Row 3 is ABC, the last quote in the file.
    window.grdAvailable().select(3, 0, 3, 9);
    auto* remove = window.findChild<DrawnControl*>(QStringLiteral("picDelete"));
    ASSERT_TRUE(remove);
    EXPECT_EQ(remove->kind(), DrawnControl::Kind::SpriteButton);
    EXPECT_EQ(remove->painter().Caption(), QStringLiteral("Remove"));
    SaveWidgetForReview(window, QStringLiteral("import-prices"));
    remove->setFocus();
    // Space is pressed and released on the focused button, which shows that it can be worked from
    // the keyboard without a click.
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QCoreApplication::sendEvent(remove, &space);
    QKeyEvent released(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier);
    QCoreApplication::sendEvent(remove, &released);
    EXPECT_EQ(window.grdAvailable().Rows(), 3);
    window.gbp().okClick();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_FLOAT_EQ(price(0), 31.47f);
    // The file offers 20 for Abbot, but its row was removed, so the old 25 stays. The unknown NOPE
    // row is still in the list and does not stop Xylo's update.
    EXPECT_FLOAT_EQ(price(1), 25.0f);
    EXPECT_EQ(messages.last().text, "Prices were updated. ");
    EXPECT_EQ(messages.last().title, "");
}

TEST_F(PriceWindows, StalePricesListAndOpenTheChosenCompany)
{
    // With today fixed at 15 March 2005, Xylo's price is 8 days old and Abbot's 7. Only Xylo is
    // listed, so a price exactly a week old is not yet stale.
    rt::setClockForTesting([] { return QDateTime(QDate(2005, 3, 15), QTime(9, 0)); });
    // This sets the date for both companies, so it has to come before the statement that gives ABC
    // its later one.
    library().execute(QStringLiteral("UPDATE Company SET IgnorePriceDate = 0, CurrentPriceDate = ?"),
                      {rt::Variant(rt::fromQDate(QDate(2005, 3, 7)))});
    library().execute(QStringLiteral("UPDATE Company SET CurrentPriceDate = ? WHERE Ticker = 'ABC'"),
                      {rt::Variant(rt::fromQDate(QDate(2005, 3, 8)))});
    frmStalePrices window(library());
    // The list is filled in the constructor, so the real clock can return at once. Done here, it
    // is restored even if a later ASSERT ends the test.
    rt::setClockForTesting({});
    ASSERT_EQ(window.grid().Rows(), 2);
    EXPECT_EQ(window.grid().TextMatrix(1, 1), "Xylo");
    EXPECT_EQ(window.grid().TextMatrix(1, 2), "3/7/2005");
    EXPECT_EQ(window.grid().ColWidth(0), 0);
    window.show();
    window.grid().select(1, 0, 1, 2);
    window.chooseCurrentRow();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.chosenCompany(), built.companyIds[0]);
}

TEST_F(PriceWindows, AManualPriceIsStoredWhenTheRowIsLeftAndLostOnEscape)
{
    frmUpdatePrices window(library());
    window.show();
    // Abbot, then Xylo, by name.
    ASSERT_EQ(window.grdAvailable().Rows(), 3);
    EXPECT_EQ(window.grdAvailable().TextMatrix(1, 1), "Abbot");
    window.txtPriceDate().setText("03/01/2005");
    window.txtPrice().setText("12 3/8");
    // Qt sends textEdited only for typing, not for setText, so it is emitted by hand to mark the
    // price as changed.
    window.txtPrice().textEdited(window.txtPrice().text());
    EXPECT_TRUE(window.dirty());
    // Leaving Abbot's row stores its price, with "12 3/8" read as 12 + 0.375 = 12.375. The box
    // then shows Xylo's own 25.000.
    window.selectRow(2);
    EXPECT_FLOAT_EQ(price(1), 12.375f);
    EXPECT_EQ(window.grdAvailable().TextMatrix(1, 5), "12.375");
    EXPECT_EQ(window.txtPrice().text(), "25.000");

    window.txtPrice().setText("40");
    window.txtPrice().textEdited(window.txtPrice().text());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &escape);
    EXPECT_FALSE(window.isVisible());
    // Escape closes the window without leaving the row, so the typed 40 is dropped.
    EXPECT_FLOAT_EQ(price(0), 25.0f);
    EXPECT_TRUE(messages.calls().empty());
}

// Enter in either price list moves its selection, Shift+Enter back; it never updates or
// closes the window.
TEST_F(PriceWindows, EnterInAPriceListMovesTheSelection)
{
    const auto press = [](QWidget& list, Qt::KeyboardModifiers held) {
        list.setFocus();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, held);
        QCoreApplication::sendEvent(&list, &enter);
    };
    frmImportPrices import(library());
    ASSERT_TRUE(import.LoadFileBeforeFormLoad(Quotes, 1));
    import.show();
    auto* importList = import.findChild<QWidget*>(QStringLiteral("grdAvailable"));
    ASSERT_TRUE(importList);
    press(*importList, Qt::NoModifier);
    EXPECT_EQ(import.grdAvailable().Row(), 2);
    press(*importList, Qt::ShiftModifier);
    EXPECT_EQ(import.grdAvailable().Row(), 1);
    EXPECT_TRUE(import.isVisible());
    EXPECT_FLOAT_EQ(price(0), 25.0f);

    frmUpdatePrices manual(library());
    manual.show();
    auto* manualList = manual.findChild<QWidget*>(QStringLiteral("grdAvailable"));
    ASSERT_TRUE(manualList);
    // The starting row is read rather than assumed, so only the step of one is checked.
    const int first = manual.grdAvailable().Row();
    press(*manualList, Qt::NoModifier);
    EXPECT_EQ(manual.grdAvailable().Row(), first + 1);
    EXPECT_TRUE(manual.isVisible());
}

// A date is typed over, not into: either date box takes the focus with its whole text
// selected, whether the user tabs or clicks into it.
TEST_F(PriceWindows, TheDateBoxesSelectTheirWholeTextWhenTheyTakeTheFocus)
{
    frmUpdatePrices window(library());
    window.show();
    // A widget takes the focus only in an active window, and the activation needs the event loop
    // to run.
    window.activateWindow();
    QApplication::processEvents();
    for (QLineEdit* box : {&window.txtDate(), &window.txtPriceDate()}) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->setText(QStringLiteral("03/01/2005"));
        for (const bool byClick : {false, true}) {
            SCOPED_TRACE(byClick ? "click" : "tab");
            // Moving the focus away and clearing the selection makes each pass a real entry into
            // the box, so a selection left from the pass before cannot satisfy the check.
            window.txtPrice().setFocus(Qt::OtherFocusReason);
            box->deselect();
            if (byClick) {
                // A click gives the focus first, then places the cursor where it pressed.
                box->setFocus(Qt::MouseFocusReason);
                // A press normally places the cursor and drops the selection, so text selected
                // only on gaining the focus would be lost here.
                mouseAt(*box, QEvent::MouseButtonPress, box->rect().center());
                mouseAt(*box, QEvent::MouseButtonRelease, box->rect().center());
            } else {
                box->setFocus(Qt::TabFocusReason);
            }
            QApplication::processEvents();
            EXPECT_TRUE(box->hasFocus());
            EXPECT_EQ(box->selectedText(), box->text());
        }
    }
}

} // namespace
