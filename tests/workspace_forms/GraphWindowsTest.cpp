/*
 * Drives the graph windows and the visual analysis window offscreen, feeding them synthetic Qt
 * events and reading the result back from the study they draw. A study travels either directly
 * into plotdata or wrapped in a collector, the bag, under the key trs; the window and the checks
 * then share one study object, so a judgement made by mouse is visible through the pointer the
 * check still holds. The modal cases arm a polling timer first and then open the dialog from the
 * company window, because that call does not return until the dialog closes. Chart coordinates are
 * in twips and widget coordinates in pixels, at 15 twips to a pixel, which is why 15 appears in
 * the conversions.
 */
#include "CompanyWindowSupport.h"
#include "FakeMessageService.h"
#include "WidgetReview.h"

#include "workspace/forms/frmGraph.h"
#include "workspace/forms/frmGrowth.h"
#include "workspace/forms/frmQuickGraph.h"
#include "workspace/forms/frmStartProjectionOptions.h"
#include "workspace/forms/frmTRSGraph.h"

#include "frame/clsCollector.h"
#include "platform/forms/PictureBox.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"
#include "study/LogChart.h"
#include "ui/clsCtrlBitmaps.h"
#include "ui/clsLightMenu.h"
#include "ui/forms/gelButtonPanel.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include <functional>

namespace {

using GraphWindows = CompanyWindowTest;

// The study goes in as a shared object reference, not a copy, so a comparison with the original
// pointer holds and edits made through the bag show up in the caller's study.
std::shared_ptr<clsCollector> bagWith(const std::shared_ptr<clsTRS>& study)
{
    auto bag = std::make_shared<clsCollector>();
    bag->add(rt::Variant(rt::ObjectRef(study)), QStringLiteral("trs"));
    return bag;
}

// Delivers the event synchronously: when it returns, the handlers have run and the caller can
// check the result at once.
void mouse(QWidget& target, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    // Qt reports no causing button for a move and names the held ones separately, so the button is
    // derived from the event type while the held set comes from the caller.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), target.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(&target, &event);
}

void press(QWidget& target, QPoint at)
{
    mouse(target, QEvent::MouseButtonPress, at, Qt::LeftButton);
}

void moveHeld(QWidget& target, QPoint at)
{
    mouse(target, QEvent::MouseMove, at, Qt::LeftButton);
}

// The held set is empty because Qt leaves the button that was just let go out of the pressed ones,
// although it is still named as the button that caused the event.
void release(QWidget& target, QPoint at)
{
    mouse(target, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

void ctrlF(QWidget& target)
{
    // The text is the control character 6 that Ctrl+F produces, F being the sixth letter, so a
    // handler that looks at the text sees what a keyboard would send.
    QKeyEvent event(QEvent::KeyPress, Qt::Key_F, Qt::ControlModifier, QStringLiteral("\x06"));
    QApplication::sendEvent(&target, &event);
}

// Runs the script on the visual analysis window once it runs modally.
void whenAnalysisShows(std::function<void(frmTRSGraph&)> script)
{
    // Has to be armed before the call that opens the dialog. That call blocks in its own event
    // loop, and the timer fires inside that loop.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, script] {
        if (auto* analysis = qobject_cast<frmTRSGraph*>(QApplication::activeModalWidget())) {
            // Stopped before the script runs, so that an event loop spun by the script cannot
            // start it a second time. The timer is deleted later, not at once, because its own
            // signal is still being delivered.
            poll->stop();
            poll->deleteLater();
            script(*analysis);
        }
    });
    poll->start(10);
}

// Some pixel of the picture differs from its first one: something was drawn.
bool drawnOn(const QImage& image)
{
    // Samples every third pixel both ways, which is enough for a plot but could miss a single thin
    // mark. The image must not be empty, as pixel 0, 0 has to exist.
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            if (image.pixel(x, y) != first)
                return true;
    return false;
}

TEST_F(GraphWindows, GrowthWindowShowsTheTableAndTheGraph)
{
    auto study = judgedStudy();
    frmGrowth growth;
    growth.plotdata(*study);
    growth.show();
    // Just the start of each text is pinned, so the figures of the table may change without
    // breaking this.
    EXPECT_TRUE(growth.Text2().toPlainText().startsWith(QStringLiteral("Number  % Sales  % EPS\n")));
    EXPECT_TRUE(growth.Text1().toPlainText().startsWith(QStringLiteral("This graph displays")));
    EXPECT_TRUE(drawnOn(growth.Canvas().canvas().image()));
    SaveWidgetForReview(growth, QStringLiteral("frmGrowth"));
}

TEST_F(GraphWindows, RatioWindowsTakeTheirCaptionsAndDraw)
{
    auto study = judgedStudy();
    // A new window for each kind, so the second caption and help number cannot be left over from
    // the first.
    for (int kind : {2, 10}) {
        frmGraph graph;
        graph.plotdata(*study, kind);
        graph.show();
        EXPECT_EQ(graph.windowTitle(), kind == 2 ? QStringLiteral("Pre-Tax Profit Margin Graph")
                                                 : QStringLiteral("High and Low Price Earnings Ratio Graph"));
        EXPECT_EQ(graph.property(gelButtonPanel::HelpContextProperty).toInt(), kind == 2 ? 460 : 1010);
        EXPECT_TRUE(drawnOn(graph.canvas().canvas().image()));
        SaveWidgetForReview(graph, QStringLiteral("frmGraph") + QString::number(kind));
    }
}

TEST_F(GraphWindows, ProjectionStartOkStoresTheChoiceAndDerivesTheEPSAgain)
{
    auto study = judgedStudy();
    // Starts from 0 so that the choice of 2 made below is a real change in both the cancelled and
    // the accepted run.
    study->setStartProjFromPoint(0);
    const float before = study->HighEPSEstimate;
    {
        // Choosing alone must leave the study untouched: after reject both the starting point and
        // the derived estimate still have their old values.
        frmStartProjectionOptions cancelled(*study);
        cancelled.choose(2);
        cancelled.reject();
    }
    EXPECT_EQ(study->StartProjFromPoint(), 0);
    EXPECT_FLOAT_EQ(study->HighEPSEstimate, before);
    clsCtrlBitmaps bitmaps;
    // The window's pictures come from this local object through a global setter, so it has to be
    // in place before the options window is built.
    setCtrlBitmaps(&bitmaps);
    frmStartProjectionOptions options(*study);
    options.show();
    SaveWidgetForReview(options, QStringLiteral("frmStartProjectionOptions"));
    options.choose(2);
    options.okClick();
    EXPECT_EQ(study->StartProjFromPoint(), 2);
    rt::Currency start;
    float offset = 0;
    study->GetGrowthStartingData(1, start, offset);
    // The estimate is the starting value grown by 11 percent a period over five periods, less the
    // offset already passed. An offset of 1 leaves four periods, so the start is multiplied by
    // 1.11 to the fourth, about 1.518.
    EXPECT_NEAR(study->HighEPSEstimate, start.toDouble() * std::pow(1.11, 5 - double{offset}), 0.01);
    // Clears the global pointer before the local bitmaps go out of scope. The checks above do not
    // abort on failure, so this line is still reached after one.
    setCtrlBitmaps(nullptr);
}

TEST_F(GraphWindows, QuickGraphFollowsTheEventAndKeepsItsSmallestSize)
{
    // Shown before a study exists: the window has to cope with having none until the event brings
    // one.
    frmQuickGraph graph;
    graph.show();
    auto study = judgedStudy();
    // The second argument is arbitrary on purpose. The study is taken from the bag whatever that
    // text says.
    bus.FireEvent(QStringLiteral("QuickGraph"), QStringLiteral("anything"), rt::Variant(rt::ObjectRef(bagWith(study))));
    EXPECT_EQ(graph.trs(), study);
    EXPECT_EQ(graph.windowTitle(), study->Name);
    EXPECT_TRUE(drawnOn(graph.canvas().canvas().image()));
    SaveWidgetForReview(graph, QStringLiteral("frmQuickGraph"));
    graph.resize(50, 50);
    // The minimum is in twips and need not divide by 15, so one pixel of rounding is allowed. A
    // minimum of 1000 twips, for instance, may become 66 pixels, which is 990 and still passes
    // against 985.
    EXPECT_GE(graph.width() * 15, frmQuickGraph::MinimumWidth - 15);
    EXPECT_GE(graph.height() * 15, frmQuickGraph::MinimumHeight - 15);
    // A bag without a study leaves the graph where it was.
    bus.FireEvent(QStringLiteral("QuickGraph"), QStringLiteral("SetCompany"),
                  rt::Variant(rt::ObjectRef(std::make_shared<clsCollector>())));
    EXPECT_EQ(graph.trs(), study);
}

// Gives each case one study and the bag that carries it, so what the window writes through the bag
// can be read from the study.
class VisualAnalysisWindow : public CompanyWindowTest {
protected:
    // The scales the company window gives a study when it first draws its page.
    VisualAnalysisWindow() : study(judgedStudy()), bag(bagWith(study)) { SetBestGraphScale(*study); }

    // Must stay declared before the bag: members are initialised in this order, and the bag is
    // built from the study.
    std::shared_ptr<clsTRS> study;
    std::shared_ptr<clsCollector> bag;
};

TEST_F(VisualAnalysisWindow, DraggingTheSalesHandleJudgesTheGrowth)
{
    frmTRSGraph analysis(bag);
    analysis.show();
    SaveWidgetForReview(analysis, QStringLiteral("frmTRSGraph"));
    EXPECT_EQ(analysis.windowTitle(), QStringLiteral("Visual Analysis: ") + study->Name);
    EXPECT_GE(analysis.width() * 15, frmTRSGraph::MinimumWidth - 15);
    // The handle's position is in twips and optional, so it is asserted before it is read and
    // divided by 15 to get the pixel to press.
    const std::optional<QPointF> handle = analysis.chart().handle(0);
    ASSERT_TRUE(handle);
    const QPoint from((*handle / 15).toPoint());
    // Screen y grows downwards, so 40 pixels less means a drag upwards, towards a higher growth
    // figure.
    const QPoint to(from.x(), from.y() - 40);
    QWidget& canvas = analysis.canvas();
    press(canvas, from);
    moveHeld(canvas, from + QPoint(0, -2));
    moveHeld(canvas, to);
    // The projected value is a label for the drag itself: visible while the button is held and
    // gone after the release.
    EXPECT_TRUE(analysis.txtExtGrowth(0).isVisible());
    release(canvas, to);
    EXPECT_FALSE(analysis.txtExtGrowth(0).isVisible());
    EXPECT_GT(rt::CDbl(study->ProjSalesGrowth), 9.5);
    EXPECT_EQ(analysis.txtEst(0).text(), rt::Format(study->ProjSalesGrowth, QStringLiteral("#0.0")));
    EXPECT_TRUE(analysis.changed());
    SaveWidgetForReview(analysis, QStringLiteral("frmTRSGraph-dragged"));
}

// Each caption and value of the growth panels shown is whole and inside the window, and
// the panels never print over each other: as first shown, while a projection is dragged
// (when the projected value appears) and after the figures grew wider.
void expectPanelsShowEveryLabelWhole(const frmTRSGraph& analysis)
{
    const QWidget* sales = analysis.findChild<QWidget*>(QStringLiteral("picSales"));
    const QWidget* eps = analysis.findChild<QWidget*>(QStringLiteral("picEPS"));
    // A fatal check in a helper returns from the helper and not from its caller, so the calling
    // case goes on after a missing panel.
    ASSERT_TRUE(sales && eps);
    for (const QWidget* panel : {sales, eps}) {
        if (panel->isHidden())
            continue;
        SCOPED_TRACE(panel->objectName().toStdString());
        EXPECT_GE(panel->x(), 0);
        // QRect's right edge is the last pixel inside, x plus width minus 1, hence the minus 1 on
        // the window's width as well.
        EXPECT_LE(panel->geometry().right(), analysis.width() - 1);
        for (const QLabel* label : panel->findChildren<QLabel*>()) {
            if (label->isHidden() || label->text().isEmpty())
                continue;
            SCOPED_TRACE(label->text().toStdString());
            // A label narrower than the advance of its text in its own font would print a cut
            // caption.
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
            EXPECT_LE(label->geometry().right(), panel->width() - 1);
        }
    }
    // A hidden panel keeps an old geometry that means nothing, so the overlap is tested just when
    // both are shown.
    if (!sales->isHidden() && !eps->isHidden()) {
        EXPECT_LT(sales->geometry().right(), eps->x());
    }
}

TEST_F(VisualAnalysisWindow, GrowthPanelsShowEveryCaptionWhole)
{
    frmTRSGraph analysis(bag);
    analysis.show();
    expectPanelsShowEveryLabelWhole(analysis);

    const std::optional<QPointF> handle = analysis.chart().handle(1);
    ASSERT_TRUE(handle);
    const QPoint from((*handle / 15).toPoint());
    QWidget& canvas = analysis.canvas();
    press(canvas, from);
    moveHeld(canvas, from + QPoint(0, -2));
    moveHeld(canvas, from + QPoint(0, -30));
    ASSERT_TRUE(analysis.txtExtGrowth(1).isVisible());
    expectPanelsShowEveryLabelWhole(analysis);
    release(canvas, from + QPoint(0, -30));
    // Checked on its own because the helper skips hidden panels and would pass without a word if
    // the sales panel had stayed hidden.
    EXPECT_TRUE(analysis.findChild<QWidget*>(QStringLiteral("picSales"))->isVisible()) << "back after the drag";
    expectPanelsShowEveryLabelWhole(analysis);

    // Negative figures with more digits need wider labels. They are written straight into the
    // study, so the graph has to be redrawn before the labels can follow.
    study->ProjSalesGrowth = rt::Variant(-12.5);
    study->ProjEPSGrowth = rt::Variant(-18.75);
    study->AnnualData.ToggleOutlier(rt::Variant(std::int16_t{2}), 1);
    analysis.Drawgraph();
    expectPanelsShowEveryLabelWhole(analysis);
    analysis.resize(1200, 800);
    expectPanelsShowEveryLabelWhole(analysis);
}

TEST_F(VisualAnalysisWindow, ClickOnAYearMarksItAsOutlier)
{
    frmTRSGraph analysis(bag);
    analysis.show();
    // The geometry is in twips, so the point is divided by 15. The 30 taken from y1 lifts it two
    // pixels off the foot of the plot.
    const VisualAnalysisGeometry& g = analysis.chart().geometry();
    // Year 2 at the foot of the plot, away from every line.
    const QPoint at(static_cast<int>((g.x1 + g.columnWidth) / 15), static_cast<int>((g.y1 - 30) / 15));
    // Press and release at the same point with no move between them make a click, not a drag.
    press(analysis.canvas(), at);
    release(analysis.canvas(), at);
    EXPECT_TRUE(study->AnnualData.GetOutlier(rt::Variant(std::int16_t{2}), 1));
    EXPECT_TRUE(analysis.changed());
}

TEST_F(VisualAnalysisWindow, CtrlFAsksForTheOtherPage)
{
    frmTRSGraph analysis(bag);
    analysis.show();
    ctrlF(analysis);
    EXPECT_FALSE(analysis.isVisible());
    // The window closes itself and leaves its request in the bag under Flip, for whoever opened it
    // to act on. Asking for the other page does not count as a change.
    EXPECT_TRUE(bag->item(QStringLiteral("Flip")).toBoolean());
    EXPECT_FALSE(analysis.changed());
}

TEST_F(VisualAnalysisWindow, HistoricalGrowthNeedsThreeIncludedYears)
{
    // Stands in for the message box, which would otherwise wait for an answer, and records what
    // was said.
    FakeMessageService messages;
    // Takes years 1 to 8 out before the window is built, which leaves too few included years for a
    // historical growth line.
    for (int p = 1; p <= 8; ++p)
        study->AnnualData.ToggleOutlier(rt::Variant(static_cast<std::int16_t>(p)), 1);
    frmTRSGraph analysis(bag);
    analysis.toolbar1ctrl_click(QStringLiteral("Growth"));
    // Fatal, since the last message is read next and there has to be one.
    ASSERT_EQ(messages.calls().size(), 1U);
    EXPECT_EQ(messages.last().title, QStringLiteral("Historical Growth Error"));
    EXPECT_EQ(messages.last().text, QStringLiteral("There is not enough data to plot historical Growth.\r\n"
                                                   "Please reinstate years that have been removed as outliers\r\n"
                                                   "or enter more annual data"));
}

TEST_F(VisualAnalysisWindow, ScaleCommandsChangeTheCyclesAndTheButtons)
{
    // Begins one step below the top, so a single Add reaches 4. There button 2 goes out while
    // button 3 stays usable.
    study->setGridScale(3);
    frmTRSGraph analysis(bag);
    analysis.toolbar1ctrl_click(QStringLiteral("Add"));
    EXPECT_EQ(study->GraphScale, 4);
    EXPECT_FALSE(analysis.toolbar().button(2).enabled);
    EXPECT_TRUE(analysis.toolbar().button(3).enabled);
    EXPECT_TRUE(analysis.changed());
}

TEST_F(VisualAnalysisWindow, CompanyWindowTakesTheJudgedChartAsChanged)
{
    frmCompany& company = openOnFront();
    ASSERT_FALSE(company.blnDirty());
    bool seen = false;
    // The script captures by reference, which holds because VisualAnalysis does not return until
    // the dialog has closed.
    whenAnalysisShows([&](frmTRSGraph& analysis) {
        seen = true;
        analysis.toolbar1ctrl_click(QStringLiteral("Reset"));
        analysis.accept();
    });
    company.VisualAnalysis();
    // Without this a dialog that never opened would go unnoticed by the script's side.
    EXPECT_TRUE(seen);
    EXPECT_TRUE(company.blnDirty());
    EXPECT_EQ(company.currentViewNumber(), 1);
    // The study must draw on the company window's canvas again once the dialog is gone.
    EXPECT_EQ(company.study().FrontCanvas, &company.canvas().canvas());
}

TEST_F(VisualAnalysisWindow, CompanyWindowLeftUnchangedTurnsThePageOnFlip)
{
    frmCompany& company = openOnFront();
    // The dialog is the active window, as on a desktop: the company window's own Ctrl+F
    // item must not take the key.
    whenAnalysisShows([](frmTRSGraph& analysis) {
        QApplication::setActiveWindow(&analysis);
        ctrlF(analysis);
    });
    company.VisualAnalysis();
    EXPECT_FALSE(company.blnDirty());
    // The page turns from 1 to 2 because of the flip request alone, and the company stays unmarked
    // since nothing was judged.
    EXPECT_EQ(company.currentViewNumber(), 2);
}

} // namespace
