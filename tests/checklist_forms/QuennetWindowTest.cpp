// The check-list window as the user meets it: its steps and page image, its boxes and
// keys, saving and closing, printing, and its place among the main window's windows.

#include "checklist/forms/QuennetPanels.h"
#include "checklist/forms/QuennetWindows.h"
#include "checklist/forms/frmPrintQNT.h"
#include "checklist/forms/frmQNT.h"

#include "CheckListFixture.h"
#include "ReviewPictures.h"
#include "StoredCompanyFixture.h"

#include "frame/PrintTarget.h"
#include "frame/Settings.h"
#include "frame/clsCollector.h"
#include "frame/forms/FormLoad.h"
#include "shell/forms/frmHome.h"
#include "shell/forms/frmVeldrin.h"
#include "study/clsTRS.h"

#include "FakeMessageService.h"
#include "RecordingPrintTarget.h"

#include "platform/draw/PdfCanvas.h"
#include "platform/runtime/Date.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace {

using checklist::Box;
using checklist::BoxId;

// Takes a temporary, so that an event can be written in the call. sendEvent() does not take
// ownership and returns when the event has been handled, so the temporary lives long enough.
void send(QWidget* widget, QEvent&& event)
{
    QApplication::sendEvent(widget, &event);
}

// The user gives the box the focus, types the text over what it shows and leaves it.
void typeInto(QLineEdit* box, const QString& text)
{
    // The focus events are sent by hand, so the rules for entering and leaving the box run even
    // when its step is not open or the window is not active. The real focus does not move.
    send(box, QFocusEvent(QEvent::FocusIn, Qt::TabFocusReason));
    // With everything selected the first character replaces the old text.
    box->selectAll();
    // The key code is 0 and the character travels as the text of the event, which is what
    // QLineEdit inserts.
    for (const QChar c : text)
        send(box, QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, QString(c)));
    send(box, QFocusEvent(QEvent::FocusOut, Qt::TabFocusReason));
}

// Enters and leaves the box like typeInto(), but without a keystroke, to show what leaving alone
// does.
void leaveUntouched(QLineEdit* box)
{
    send(box, QFocusEvent(QEvent::FocusIn, Qt::TabFocusReason));
    send(box, QFocusEvent(QEvent::FocusOut, Qt::TabFocusReason));
}

// Counts the pixels of the picture inside the rectangle that are pure red.
int redPixels(const QImage& image, const QRect& within)
{
    int red = 0;
    // bottom() and right() of a QRect are the last row and column inside it, hence the <= in both
    // loops. The rectangle must lie within the image.
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            red += image.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
    return red;
}

// Answers the modal print dialog when it opens: Print with the copies, or Cancel.
struct PrintDialogScript {
    // 0 stands for Cancel, and a higher number is the copies to print. Make the script before the
    // call that opens the dialog: that call does not return until the dialog is answered.
    explicit PrintDialogScript(int choice) : copies(choice)
    {
        // A timer of 0 fires as soon as an event loop runs, which is the modal dialog's own loop
        // when one opens. The script must still exist then, as the timer calls back into it.
        QTimer::singleShot(0, [this] { answer(); });
    }
    void answer()
    {
        auto* dialog = qobject_cast<frmPrintQNT*>(QApplication::activeModalWidget());
        // With no print dialog open there is nothing to answer, and opened stays false for the
        // test to see.
        if (!dialog)
            return;
        opened = true;
        if (copies == 0) {
            dialog->reject();
            return;
        }
        // The entries of the list count from 1 copy at index 0, so 3 copies are index 2.
        dialog->cboCopies().setCurrentIndex(copies - 1);
        dialog->printClick();
    }
    int copies;
    bool opened = false;
};

// Fixture for check-list windows that stand alone, outside the main window. open() makes them and
// keeps them in windows, and the destructor deletes those still there, so a test may leave its
// windows open.
class QuennetWindow : public StoredLibrary {
protected:
    ~QuennetWindow() override
    {
        for (QPointer<frmQNT>& window : windows)
            delete window.data();
        QApplication::processEvents();
    }

    // A window standing on its own on the record and the study, shown.
    frmQNT& open(const clsQNTData& record, std::shared_ptr<clsTRS> trs = std::make_shared<clsTRS>())
    {
        auto* window = new frmQNT;
        // Closing must not delete the window, since tests go on to ask isUnloaded() and other
        // things of it after unload().
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        // The window gets its own copy, so what is typed changes myQntData and not the record the
        // test passed in. Record and study are both in place before load().
        window->myQntData = std::make_shared<clsQNTData>(record);
        window->trs = std::move(trs);
        window->load();
        window->showWindow();
        windows.emplace_back(window);
        return *window;
    }
    frmQNT& openFilledIn() { return open(FilledInCheckList()); }

    // The text box of that kind. The index tells boxes of one kind apart, such as the fifteen of
    // the grid from 0 to 14, and stays 0 where there is a single one.
    static QLineEdit* box(frmQNT& window, Box kind, int index = 0) { return window.panels().box({kind, index}); }
    // The pixels inside a frame given in twips, clear of its outline.
    static QRect pixelsOf(const QRectF& twips)
    {
        // 15 twips make a pixel, and two pixels are taken off on each side to leave out the
        // outline. A frame from 1500 to 3000 twips across is pixels 100 to 200, of which 102 to
        // 198 are looked at.
        const auto at = [](double t) { return static_cast<int>(t / 15); };
        return QRect(QPoint(at(twips.left()) + 2, at(twips.top()) + 2),
                     QPoint(at(twips.right()) - 2, at(twips.bottom()) - 2));
    }

    FakeMessageService messages;
    std::vector<QPointer<frmQNT>> windows;
};

TEST_F(QuennetWindow, OpensOnStepOneWithTheFrontPageAndItsIdentityFramed)
{
    frmQNT& window = openFilledIn();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Quennet: Fixture Instruments"));
    EXPECT_EQ(window.currentStep(), 1);
    EXPECT_TRUE(window.panels().picdata(1)->isVisible());
    EXPECT_FALSE(window.panels().picdata(2)->isVisible());
    EXPECT_EQ(window.scrollPosition(), 0);
    EXPECT_EQ(window.property("HelpContextID").toInt(), 3801);
    EXPECT_FALSE(window.blnDirty());
    EXPECT_FALSE(window.saveEnabled()) << "the fill leaves nothing to save";
    const QImage& page = window.pageImage();
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.size(), window.canvasWidget().size());
    // The page keeps the shape of a letter sheet, 8.5 by 11: a width of 850 pixels gives a height
    // of 1100. The tolerance takes up the rounding to whole pixels.
    EXPECT_NEAR(page.height(), page.width() * 11 / 8.5, 1.5);
    const QRectF frame = checklist::StepFrame(1, window.pageRect());
    EXPECT_GT(redPixels(page, pixelsOf(frame)), 100) << "the dark strokes inside turn red";
    // The same spot that step 10 would frame holds no red, so the colour marks the current step
    // and not the page at large.
    EXPECT_EQ(redPixels(page, pixelsOf(checklist::StepFrame(10, window.pageRect()))), 0);
    EXPECT_FALSE(window.instructions().toPlainText().isEmpty());
    SaveForReview(window.grab().toImage(), QStringLiteral("checklist-window-step-1"));
}

TEST_F(QuennetWindow, NextAndBackWrapAndRedrawTheFormOnlyAcrossThePages)
{
    frmQNT& window = openFilledIn();
    // Counted from here, as opening the window has already drawn the form.
    const int drawn = window.pageFormDrawings();
    const struct {
        const char* key;
        int step;
        // The count rises just where the move goes to the other side of the sheet: 1 back to 14,
        // 14 on to 1, and 6 on to 7. So steps 1 to 6 share the front, and 7 to 14 the back, and
        // moving among them must not draw the form again.
        int drawings; // since opening
        int helpId;
    } moves[] = {
        {"Previous", 14, 1, 3812}, {"Next", 1, 2, 3801}, {"Next", 2, 2, 3802}, {"Next", 3, 2, 3802},
        {"Next", 4, 2, 3803},      {"Next", 5, 2, 3803}, {"Next", 6, 2, 3804}, {"Next", 7, 3, 3805},
        {"Next", 8, 3, 3806},      {"Next", 9, 3, 3807}, {"Next", 10, 3, 3808}, {"Previous", 9, 3, 3807},
    };
    for (const auto& m : moves) {
        window.menuctrl_click(QString::fromLatin1(m.key));
        EXPECT_EQ(window.currentStep(), m.step);
        EXPECT_EQ(window.pageFormDrawings() - drawn, m.drawings) << "at step " << m.step;
        EXPECT_EQ(window.property("HelpContextID").toInt(), m.helpId);
        // ScrollPosition() takes the canvas height in twips like the page height, hence the pixels
        // times 15.
        EXPECT_EQ(window.scrollPosition(),
                  checklist::ScrollPosition(m.step, window.pageRect().H, window.canvasWidget().height() * 15.0));
        // Of the fourteen panels the current step's is the one visible.
        for (int s = 1; s <= 14; ++s)
            EXPECT_EQ(window.panels().picdata(s)->isVisible(), s == m.step);
    }
    window.menuctrl_click(QStringLiteral("Next"));
    ASSERT_EQ(window.currentStep(), 10);
    // Coming to step 10 puts the focus in the first grid box, so the user can type at once.
    EXPECT_EQ(window.focusWidget(), box(window, Box::Grid, 0));
    SaveForReview(window.grab().toImage(), QStringLiteral("checklist-window-step-10"));
}

// A box takes its text as it is left: the number is read, stored in the record and shown again
// with three decimals. Text that is not a number stores 0, and then a sales box shows nothing
// while a grid box shows 0.000.
TEST_F(QuennetWindow, BoxesKeepTheirLeavingRules)
{
    frmQNT& window = openFilledIn();
    clsQNTData& record = *window.myQntData;
    const struct {
        Box kind;
        int index;
        const char* typed;
        const char* shown;
        // For the grid cases here the column is 5 less the remainder of the index by 5: box 3 is
        // column 2, and box 14 is column 1. Box 5, used further down, is row 4, column 5.
        int row; // 0: a field checked below
        int column;
        float stored;
    } cases[] = {
        {Box::Sales, 1, "abc", "", 1, 1, 0},
        {Box::Sales, 2, "1,234", "1234.000", 1, 2, 1234},
        {Box::Grid, 3, "xyz", "0.000", 3, 2, 0},
        {Box::Grid, 14, "3.5", "3.500", 2, 1, 3.5F},
        {Box::Eps, 2, "2.75", "2.750", 2, 2, 2.75F},
        {Box::PresentEPS, 0, "1.23456", "1.235", 0, 0, 1.235F},
    };
    for (const auto& c : cases) {
        QLineEdit* edit = box(window, c.kind, c.index);
        typeInto(edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown)) << c.typed;
        if (c.row > 0) {
            EXPECT_FLOAT_EQ(record.Data(c.row, c.column), c.stored) << c.typed;
        }
    }
    EXPECT_FLOAT_EQ(record.CurrentEPS, 1.235F);
    // Box 14 of the grid and Eps box 1 both stand for row 2, column 1, so the 3.5 typed in one
    // must appear in the other. In the same way the 2.75 typed in Eps box 2 appears in grid box
    // 13.
    EXPECT_EQ(box(window, Box::Eps, 1)->text(), QStringLiteral("3.500")) << "grid box 14 is the step-4 box";
    EXPECT_EQ(box(window, Box::Grid, 13)->text(), QStringLiteral("2.750")) << "and the other way round";
    EXPECT_TRUE(window.blnDirty());
    EXPECT_TRUE(window.saveEnabled());

    QLineEdit* grid = box(window, Box::Grid, 5);
    // The record is changed behind the box, which goes on showing 28.750. Had leaving the box
    // stored its text, the 99 would be overwritten, so the 99 still there shows that nothing was
    // stored.
    record.setData(4, 5, 99);
    leaveUntouched(grid);
    EXPECT_EQ(grid->text(), QStringLiteral("28.750"));
    EXPECT_FLOAT_EQ(record.Data(4, 5), 99) << "an untouched grid box stores nothing";

    // A year that cannot be read, or is out of range like 99999, falls back to the current year.
    for (const char* year : {"abc", "99999"}) {
        typeInto(box(window, Box::Year), QString::fromLatin1(year));
        EXPECT_EQ(record.CurrentYear, rt::Year(rt::Today())) << year;
    }
    typeInto(box(window, Box::Year), QStringLiteral("2020"));
    EXPECT_EQ(record.CurrentYear, 2020);
    // The step asks for the year before the one entered, so 2020 gives 2019 in the label, at once
    // on leaving the box.
    EXPECT_EQ(window.panels().picdata(2)->findChild<QLabel*>(QStringLiteral("lblSales2"))->text(),
              QStringLiteral("Sales ($mil) for 2019 were:"));
}

TEST_F(QuennetWindow, OptionsAndTicksAnswerAndShowTheAdjustedRatios)
{
    clsQNTData record = FilledInCheckList();
    // Answer 1 hides the box for the high ratio, and answer 2, clicked below, shows it. A 0 in
    // optGrowthFactors means unanswered, so none of the three options may be checked.
    record.optExpected = 1;
    record.optGrowthFactors = 0;
    frmQNT& window = open(record);
    QWidget* highPE = box(window, Box::EstHighPE);
    // isHidden() asks for the box's own state. isVisible() would also be false when the step the
    // box belongs to is not the open one, as the window opens on step 1.
    EXPECT_TRUE(highPE->isHidden());
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(window.panels().option(checklist::OptionGroup::rGrowth, i)->isChecked()) << "unanswered";
    window.panels().option(checklist::OptionGroup::rAvg, 2)->click();
    EXPECT_EQ(window.myQntData->optExpected, 2);
    EXPECT_FALSE(highPE->isHidden());
    window.panels().ckReason(1)->click();
    EXPECT_TRUE(window.myQntData->PastGrowth(1));
    EXPECT_TRUE(window.saveEnabled());
}

// With fifteen boxes, Enter goes from i to (i + 1) % 15 and Shift+Enter goes one back: 14 leads on
// to 0, and 0 leads back to 14.
TEST_F(QuennetWindow, EnterMovesThroughTheGridBothWaysWrapping)
{
    frmQNT& window = openFilledIn();
    const struct {
        int from;
        Qt::KeyboardModifiers modifiers;
        int to;
    } keys[] = {{14, Qt::NoModifier, 0}, {0, Qt::ShiftModifier, 14}, {4, Qt::NoModifier, 5}, {7, Qt::ShiftModifier, 6}};
    for (const auto& k : keys) {
        QLineEdit* from = box(window, Box::Grid, k.from);
        from->setFocus();
        send(from, QKeyEvent(QEvent::KeyPress, Qt::Key_Return, k.modifiers));
        // The window's own focus widget is compared, which Qt keeps even for a box that is not
        // visible; the grid's step is not open here.
        EXPECT_EQ(window.focusWidget(), box(window, Box::Grid, k.to)) << k.from;
    }
}

TEST_F(QuennetWindow, SavingAndClosingAskAsTheUserAnswers)
{
    clsQNTData blank;
    blank.ClearData();
    frmQNT& window = open(blank);
    window.setBlnDirty(true);
    // One answer is enough: Yes to the question whether to save. The second message then reports
    // the blank ticker. The save has failed, so unload() returns false, and the window stays open
    // with its changes.
    messages.script({MessageAnswer::Yes});
    EXPECT_FALSE(window.unload());
    ASSERT_EQ(messages.calls().size(), 2u);
    EXPECT_EQ(messages.calls()[0].title, QStringLiteral("Save Data?"));
    EXPECT_EQ(messages.calls()[1].text, QStringLiteral("The ticker must not be blank.  No data was saved!"));
    EXPECT_FALSE(window.isUnloaded()) << "a failed save keeps the window open";
    EXPECT_TRUE(window.blnDirty());

    typeInto(box(window, Box::Ticker), QStringLiteral("QNT"));
    typeInto(box(window, Box::Name), QStringLiteral("Quennet Starter Co"));
    window.panels().option(checklist::OptionGroup::rSalesObj, 2)->click();
    window.menuctrl_click(QStringLiteral("Save"));
    EXPECT_FALSE(window.saveEnabled());
    // The save writes a new company and leaves its id in the study, and by that id the record is
    // read back from the library, so the check covers what was stored and not what the window
    // holds.
    const std::int32_t added = window.trs->companyID;
    ASSERT_GT(added, 0);
    clsQNTData reloaded;
    loaded(added)->LoadQNTData(reloaded);
    EXPECT_EQ(reloaded.Company, QStringLiteral("Quennet Starter Co"));
    EXPECT_EQ(reloaded.optSalesObj, 2);

    // The number of messages so far; if it has not grown after unload(), no question was asked.
    const auto asked = messages.calls().size();
    EXPECT_TRUE(window.unload()) << "nothing left to save";
    EXPECT_EQ(messages.calls().size(), asked);
    EXPECT_TRUE(window.isUnloaded());
}

TEST_F(QuennetWindow, ResizingKeepsTheLeastWidthAndStoresOnlyANormalSize)
{
    frmQNT& window = openFilledIn();
    window.resize(500, 800);
    QApplication::processEvents();
    // The 500 pixels asked for are below the least width: 9915 twips at 15 to the pixel are 661.
    // The stored width is the one the window came to, and the 800 pixels of height are stored as
    // 12000.
    EXPECT_EQ(window.width(), 661) << "9915 twips at the least";
    EXPECT_EQ(GetIniSetting(QStringLiteral("DefaultOpen"), QStringLiteral("QNTWidth")), QStringLiteral("9915"));
    EXPECT_EQ(GetIniSetting(QStringLiteral("DefaultOpen"), QStringLiteral("QNTHeight")), QStringLiteral("12000"));
    const QWidget& canvas = window.canvasWidget();
    EXPECT_NEAR(canvas.height(), canvas.width() * 11 / 8.5, 1.5);
    EXPECT_EQ(window.pageImage().size(), canvas.size()) << "the form is drawn again at the new size";

    window.setWindowState(Qt::WindowMaximized);
    QApplication::processEvents();
    EXPECT_GT(window.width(), 661) << "maximised";
    // The maximised width is not stored, so the setting still holds the 9915 of the normal size,
    // to which the window can open next time.
    EXPECT_EQ(GetIniSetting(QStringLiteral("DefaultOpen"), QStringLiteral("QNTWidth")), QStringLiteral("9915"));
}

// ---- printing ----

TEST_F(QuennetWindow, EachCopyIsAFrontAndABackDocumentAndTheScreenComesBack)
{
    PrinterDialogs dialogs;
    RecordingPrintTarget target;
    frmQNT& window = openFilledIn();
    // Nine steps on from step 1 is step 10, on the back of the sheet. Printing draws both sides,
    // so the test can see whether the window finds its way back to this step and side.
    for (int i = 0; i < 9; ++i)
        window.menuctrl_click(QStringLiteral("Next"));
    const checklist::PageRect before = window.pageRect();
    const QImage shown = window.pageImage();

    // Made before the click, which returns only when the dialog has been answered.
    PrintDialogScript cancelled(0);
    window.menuctrl_click(QStringLiteral("Print"));
    EXPECT_TRUE(cancelled.opened);
    EXPECT_TRUE(target.documents().empty()) << "Cancel prints nothing";

    PrintDialogScript three(3);
    window.menuctrl_click(QStringLiteral("Print"));
    ASSERT_TRUE(three.opened);
    // Three copies with a front and a back each are six documents of one page, in the order front,
    // back, front, back, so an even index is a front.
    ASSERT_EQ(target.documents().size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        const RecordedDocument& document = target.documents()[i];
        EXPECT_TRUE(document.finished);
        ASSERT_EQ(document.pages.size(), 1u) << i;
        // Each side is known by a text printed on it. The recorder writes a drawn text as Print
        // "...", and filter() finds the marker anywhere within a call.
        const QString marker = i % 2 == 0 ? QStringLiteral("Print \"for Beginning Investors\"")
                                          : QStringLiteral("Print \"Discuss Possible Reasons for Past Growth:\"");
        EXPECT_FALSE(document.pages[0].calls.filter(marker).isEmpty()) << i;
    }
    EXPECT_EQ(window.currentStep(), 10);
    // Printing lays the form out in the page measures of the printer. These checks hold that the
    // measures of the screen, the step and the picture are back afterwards, the picture pixel for
    // pixel.
    EXPECT_DOUBLE_EQ(window.pageRect().W, before.W) << "the screen's scale again";
    EXPECT_DOUBLE_EQ(window.pageRect().H, before.H);
    EXPECT_EQ(window.pageImage(), shown);
}

// A printer that writes a file gets every page of the print in one document, since each
// document replaces the file of the one before; a page the printer refuses keeps none.
TEST_F(QuennetWindow, ToAFileEveryPageOfEveryCopyIsOneDocument)
{
    struct Case {
        const char* copies;
        // The sheet at which the printer refuses, counted from 1 over all the copies; 0 lets
        // everything through. With 3 copies sheet 4 is the back of the second, so the failure
        // comes in the middle of the print.
        int failAtSheet;
        int pages; // of the one document, when it is kept
    };
    for (const Case& c : {Case{"1", 0, 2}, Case{"3", 0, 6}, Case{"3", 4, 0}}) {
        SCOPED_TRACE(std::string(c.copies) + " copies, failing at " + std::to_string(c.failAtSheet));
        PrinterDialogs dialogs;
        dialogs.saveAnswer = QDir(QDir::tempPath()).filePath(QStringLiteral("no-folder-here/list.pdf"));
        // A new message service for each case, so the count starts at 0 and a message from one
        // case is not taken for one of the next.
        FakeMessageService said;
        RecordingPrintTarget target;
        target.toFile = true;
        target.failAtSheet = c.failAtSheet;
        frmQNT& window = openFilledIn();
        clsCollector parms;
        parms.item(QStringLiteral("Copies"), QString::fromUtf8(c.copies));
        // With the copies given in the parameters the print starts without the print dialog, so no
        // script is needed to answer it.
        window.PrintSheet(&parms);

        // Checked for the failing case as well: after the refusal no second document may be
        // started, as it would replace the file.
        EXPECT_EQ(target.documentsStarted(), 1);
        ASSERT_EQ(target.documents().size(), 1u);
        const RecordedDocument& document = target.documents()[0];
        EXPECT_EQ(document.file, dialogs.saveAnswer);
        if (c.failAtSheet != 0) {
            // The refused print is aborted as a whole, the sheets before the failure included, and
            // the user is told once. The checks on the pages do not apply to it.
            EXPECT_TRUE(document.aborted);
            ASSERT_EQ(said.calls().size(), 1u);
            EXPECT_EQ(said.last().title, QStringLiteral("Printer Error"));
            continue;
        }
        EXPECT_TRUE(document.finished);
        EXPECT_TRUE(said.calls().empty());
        ASSERT_EQ(static_cast<int>(document.pages.size()), c.pages);
        for (std::size_t i = 0; i < document.pages.size(); ++i) {
            const QString marker = i % 2 == 0
                                       ? QStringLiteral("Print \"for Beginning Investors\"")
                                       : QStringLiteral("Print \"Discuss Possible Reasons for Past Growth:\"");
            EXPECT_FALSE(document.pages[i].calls.filter(marker).isEmpty()) << i;
        }
    }
}

TEST_F(QuennetWindow, WithoutAPrinterThereIsTheMessageAndNoDialog)
{
    PrinterDialogs dialogs;
    dialogs.printer.clear();
    RecordingPrintTarget target;
    frmQNT& window = openFilledIn();
    PrintDialogScript script(1);
    window.menuctrl_click(QStringLiteral("Print"));
    // Gives the script's timer its chance to fire while the script still exists, so that opened
    // being false means that no dialog was there to answer.
    QApplication::processEvents();
    EXPECT_FALSE(script.opened);
    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_TRUE(target.documents().empty());
}

// The front and back pages as printed, written to the review folder as a PDF.
class PdfTarget : public PrintTargetService {
public:
    // The target puts itself in as the print service for as long as it lives and takes itself out
    // again. The service is known by its address, which is why copying is ruled out below.
    PdfTarget() { setPrintTargetService(this); }
    ~PdfTarget() override { setPrintTargetService(nullptr); }
    PdfTarget(const PdfTarget&) = delete;
    PdfTarget& operator=(const PdfTarget&) = delete;

    std::unique_ptr<PrintDocument> startDocument(const QString&) override
    {
        // One PDF file for each document. The canvas belongs to the document and stays valid until
        // the document is destroyed.
        class Document : public PrintDocument {
        public:
            explicit Document(const QString& file) : m_canvas(file) {}
            draw::Canvas& canvas() override { return m_canvas; }
            bool failed() const override { return m_canvas.failed(); }
            bool finish() override
            {
                // The file is closed first and the state read after, so a failure while the end of
                // the file is being written counts too.
                m_canvas.endDoc();
                return !m_canvas.failed();
            }
            void abort() override {}

        private:
            draw::PdfCanvas m_canvas;
        };
        // Without the variable the files go to a temporary folder that is removed with this
        // target, so they must be looked at while it exists. The count in the name keeps front and
        // back apart, as -1 and -2.
        const QString folder = qEnvironmentVariable("VELDRIN_REVIEW_DIR");
        const QString file = QDir(folder.isEmpty() ? m_temporary.path() : folder)
                                 .filePath(QStringLiteral("checklist-printed-%1.pdf").arg(++m_count));
        files << file;
        return std::make_unique<Document>(file);
    }

    QStringList files;

private:
    QTemporaryDir m_temporary;
    int m_count = 0;
};

TEST_F(QuennetWindow, PrintedPagesForReview)
{
    PrinterDialogs dialogs;
    PdfTarget target;
    frmQNT& window = openFilledIn();
    clsCollector parms;
    parms.item(QStringLiteral("Copies"), QStringLiteral("1"));
    window.PrintSheet(&parms);
    // One copy is two documents, front and back. The size in bytes is a rough sign that the form
    // was really drawn on each.
    ASSERT_EQ(target.files.size(), 2);
    for (const QString& file : target.files)
        EXPECT_GT(QFileInfo(file).size(), 10000) << file.toStdString();
}

// ---- among the main window's windows ----

class QuennetInMainWindow : public QuennetWindow {
protected:
    // Opens the main window with its home page closed, so the check lists are the windows that
    // matter. The check-list service is set before the main window is made.
    QuennetInMainWindow()
    {
        setCheckListService(&checkLists);
        PutIniSetting(QStringLiteral("Setup"), QStringLiteral("AssistantFlag"), QStringLiteral("True"));
        main = std::make_unique<frmVeldrin>();
        // The unique_ptr owns the main window. If closing deleted it as well, it would be deleted
        // twice.
        main->setAttribute(Qt::WA_DeleteOnClose, false);
        main->resize(1200, 900);
        main->show();
        main->closeHome();
    }
    ~QuennetInMainWindow() override
    {
        // A changed list would ask whether to save and could hold up the close, so the lists are
        // marked unchanged first. The service goes last, when no main window is left that could
        // ask for it.
        for (frmQNT* window : checkLists.windows())
            window->setBlnDirty(false);
        main->close();
        main.reset();
        setCheckListService(nullptr);
    }

    // Opens a filled-in list through the service, as the program does, on a new study that no
    // company of the library belongs to. The newest window is the last in windows(), which is how
    // it is found again.
    frmQNT& openInMain()
    {
        auto record = std::make_shared<clsQNTData>(FilledInCheckList());
        EXPECT_TRUE(checkLists.openCheckList(record, std::make_shared<clsTRS>(), true));
        return *checkLists.windows().back();
    }

    QuennetWindows checkLists;
    std::unique_ptr<frmVeldrin> main;
};

TEST_F(QuennetInMainWindow, ClosingTheLastOneBringsTheHomePageBack)
{
    frmQNT& window = openInMain();
    EXPECT_TRUE(window.blnDirty());
    EXPECT_TRUE(main->Home.isNull());
    // Opened this way the list counts as changed, so without this unload() would ask whether to
    // save it.
    window.setBlnDirty(false);
    EXPECT_TRUE(window.unload());
    // A widget that deletes itself on closing waits for the event loop to come back round, and
    // processEvents() does not do that work. Asking for these deletions by name makes the window
    // really go, so that the count and the home page can be checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(checkLists.count(), 0);
    EXPECT_FALSE(main->Home.isNull());
}

TEST_F(QuennetInMainWindow, TheShutDownAsksAChangedOneAndCancelKeepsTheProgram)
{
    openInMain();
    // Cancel at the question stops the whole shut-down: the main window refuses to close and the
    // list stays open. The No given further down lets both go without saving.
    messages.script({MessageAnswer::Cancel});
    EXPECT_FALSE(main->close());
    EXPECT_TRUE(main->isVisible());
    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_EQ(messages.calls()[0].title, QStringLiteral("Save Data?"));
    EXPECT_EQ(checkLists.count(), 1);

    messages.script({MessageAnswer::No});
    EXPECT_TRUE(main->close());
    EXPECT_EQ(checkLists.count(), 0);
}

// The lists that can save a library company: one opened from it, and one whose first
// save wrote it; either comes forward when asked.
TEST_F(QuennetInMainWindow, AListHoldsTheCompanyItCameFromOrFirstWrote)
{
    auto stored = std::make_shared<clsTRS>();
    ASSERT_TRUE(stored->DBtoTRS(storedId()));
    auto fromLibrary = std::make_shared<clsQNTData>();
    stored->LoadQNTData(*fromLibrary);
    // This list has the study it was read from behind it, so it holds that company from the start,
    // with no save needed.
    ASSERT_TRUE(checkLists.openCheckList(fromLibrary, stored, false));
    frmQNT& first = *checkLists.windows().back();
    EXPECT_TRUE(checkLists.holdsCompany(storedId()));

    frmQNT& blank = openInMain();
    EXPECT_FALSE(checkLists.holdsCompany(0)) << "a list not yet saved holds no company";
    typeInto(box(blank, Box::Ticker), QStringLiteral("QNT"));
    typeInto(box(blank, Box::Name), QStringLiteral("Quennet Starter Co"));
    blank.menuctrl_click(QStringLiteral("Save"));
    // The first save gives the study its id, and from then on the list answers for that company.
    const std::int32_t added = blank.trs->companyID;
    ASSERT_GT(added, 0);
    EXPECT_TRUE(checkLists.holdsCompany(added));

    QMdiSubWindow* frame = DocumentFrame(first);
    ASSERT_NE(frame, nullptr);
    // The blank list was opened last and is in front, so this has to change the active window; the
    // call after it changes it back.
    checkLists.bringForward(storedId());
    EXPECT_EQ(frame->mdiArea()->activeSubWindow(), frame);
    checkLists.bringForward(added);
    EXPECT_EQ(frame->mdiArea()->activeSubWindow(), DocumentFrame(blank));

    first.setBlnDirty(false);
    ASSERT_TRUE(first.unload());
    EXPECT_FALSE(checkLists.holdsCompany(storedId())) << "a closed list holds nothing";
}

TEST_F(QuennetInMainWindow, PrintFromTheMainWindowOpensTheDialog)
{
    PrinterDialogs dialogs;
    RecordingPrintTarget target;
    frmQNT& window = openInMain();
    QMdiSubWindow* frame = DocumentFrame(window);
    ASSERT_NE(frame, nullptr);
    // The main window prints whichever document is active, so the list is made active before it is
    // asked for.
    frame->mdiArea()->setActiveSubWindow(frame);
    ASSERT_EQ(main->activePrintableWindow(), &window);
    PrintDialogScript script(1);
    // Called without parameters the window shows the print dialog, which the script answers with
    // one copy: two documents, a front and a back.
    main->activePrintableWindow()->PrintSheet();
    EXPECT_TRUE(script.opened);
    EXPECT_EQ(target.documents().size(), 2u);
}

} // namespace

// A stored size is taken only within the screen, as every stored window size is: a
// width larger than the screen (though smaller than the largest page) gives the opening
// size, a height larger than the screen is not taken.
TEST_F(QuennetWindow, AStoredSizeIsTakenOnlyWithinTheScreen)
{
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    // Measured before the test stores a size, as the size a window falls back to.
    const QSize opening = openFilledIn().size();
    struct Case {
        const char* label;
        QSize stored; // pixels
        std::optional<QSize> expected; // nullopt: the width stored, a height within the screen
    };
    const Case cases[] = {
        {"within", screen - QSize(20, 20), screen - QSize(20, 20)},
        {"wider", QSize(screen.width() + 100, screen.height() - 20), opening},
        {"higher", QSize(screen.width() - 20, screen.height() + 100), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Both measures stay under 30000 twips, that is 2000 pixels, so that the limit of the
        // largest page is not what refuses them and the screen is the one limit tested. On a
        // screen 1024 pixels wide the case "wider" is 1124 pixels, or 16860 twips.
        ASSERT_LT(c.stored.width() * 15, 30000);
        ASSERT_LT(c.stored.height() * 15, 30000);
        PutIniSetting(QStringLiteral("DefaultOpen"), QStringLiteral("QNTWidth"), QString::number(c.stored.width() * 15));
        PutIniSetting(QStringLiteral("DefaultOpen"), QStringLiteral("QNTHeight"),
                      QString::number(c.stored.height() * 15));
        // The sizes are stored before this window opens, because it is on opening that they are
        // read.
        const frmQNT& window = openFilledIn();
        if (c.expected) {
            EXPECT_EQ(window.size(), *c.expected);
        } else {
            // The width and the height are judged apart: too great a height does not cost the
            // stored width, while too great a width, in the case before, brings back the opening
            // size for both.
            EXPECT_EQ(window.width(), c.stored.width());
            EXPECT_LE(window.height(), screen.height());
        }
    }
}
