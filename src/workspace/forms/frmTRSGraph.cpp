/*
 * Builds the enlarged chart window, lays it out and handles its menu and keys. layOut places the
 * canvas, gives the chart its surface and calls Drawgraph, which draws, refreshes the growth
 * labels and repaints; menu commands and most edits end in Drawgraph too. Edits go directly into
 * the shared study, and m_dirty records for the caller that something may have changed. m_loaded
 * holds back layout until the constructor has made every control. Mouse events reach the window
 * through the event filter set on the canvas and the estimate labels.
 */
#include "frmTRSGraph.h"

#include "frmGrowth.h"
#include "frmStartProjectionOptions.h"

#include "frame/MessageService.h"
#include "frame/Settings.h"
#include "frame/WindowBookkeeping.h"
#include "frame/clsCollector.h"
#include "frame/forms/FormLoad.h"
#include "frame/forms/WindowPlacement.h"
#include "study/StudyWindows.h"
#include "study/clsTRS.h"
#include "ui/ResToPicture.h"
#include "ui/clsLightMenu.h"
#include "ui/clsMouseTracker.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/LightMenuPicture.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/forms/PictureBox.h"
#include "platform/runtime/Error.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

namespace {

constexpr int TwipsPerPixel = 15;
constexpr int CanvasLeft = 16;   // 240 twips
constexpr int PanelHeight = 79;  // the dialog button panel
constexpr int SalesPanelLeft = 9; // 135 twips
constexpr int EPSPanelRight = 33; // 500 twips
constexpr int PanelAboveBottom = 7; // 100 twips
const QString DefaultOpen = QStringLiteral("DefaultOpen");

struct ToolItem {
    const char* key;
    const char* caption;
};
// The keys are what toolbar1ctrl_click compares against, so a key changed here has to change there
// too; the captions can be reworded freely.
constexpr std::array<ToolItem, 6> ToolItems{{{"Estimate", "Enter Growth Estimates"},
                                             {"Add", "Add Scale"},
                                             {"Remove", "Remove Scale"},
                                             {"Start", "Start Projection"},
                                             {"Growth", "View Hist. Growth"},
                                             {"Reset", "Set Graph to Values"}}};

std::shared_ptr<clsTRS> studyOf(const clsCollector& parameters)
{
    // Runs in the constructor's initializer list, so a bag without a study throws before any
    // control is made.
    auto study = parameters.item(QStringLiteral("trs")).objectAs<clsTRS>();
    if (!study)
        throw rt::Error(91, QStringLiteral("Object variable or With block variable not set"));
    return study;
}

QLabel* panelLabel(QWidget* panel, const QString& name, const QString& text)
{
    auto* label = new QLabel(text, panel);
    label->setObjectName(name);
    return label;
}

} // namespace

// Members are built in the order the header declares them, and several need an earlier one: the
// study comes out of m_parameters, because the argument has already been moved from, and the chart
// needs the study. A tracker of its own is made only when MouseTracker() gives none. As
// m_ownTracker is declared before m_toolbarCtrl, it is destroyed after the menu that refers to it.
frmTRSGraph::frmTRSGraph(std::shared_ptr<clsCollector> parameters, QWidget* parent)
    : QDialog(parent), m_parameters(std::move(parameters)), m_trs(studyOf(*m_parameters)),
      m_chart(std::make_unique<VisualAnalysisChart>(*m_trs)), m_formerFrontCanvas(m_trs->FrontCanvas),
      m_ownTracker(MouseTracker() ? nullptr : std::make_unique<clsMouseTracker>()),
      m_toolbarCtrl(std::make_unique<clsLightMenu>(m_ownTracker ? *m_ownTracker : *MouseTracker()))
{
    setObjectName(QStringLiteral("frmTRSGraph"));
    setWindowTitle(QStringLiteral("Visual Analysis: ") + m_trs->Name);
    setSizeGripEnabled(true);
    // In whole pixels this is 9800 / 15 = 653 by 6400 / 15 = 426, fractions dropped.
    setMinimumSize(MinimumWidth / TwipsPerPixel, MinimumHeight / TwipsPerPixel);
    PaintFormBackground(*this);
    buildToolBar();
    m_canvas = new forms::PictureBox(this);
    m_canvas->setObjectName(QStringLiteral("canvas"));
    // Without tracking, Qt sends moves only while a button is down, and pointerLook could not set
    // cursors and tooltips.
    m_canvas->setMouseTracking(true);
    m_canvas->installEventFilter(this);
    m_picRgn = new QWidget(m_canvas);
    m_picRgn->setObjectName(QStringLiteral("picRgn"));
    // The region lies over the canvas during a series drag; pointer events have to pass through it
    // to the canvas.
    m_picRgn->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_picRgn->setAutoFillBackground(true);
    m_picRgn->hide();
    buildLabelPanels();
    m_panel = new gelButtonPanel(this);
    m_panel->leaveEnterAndEscToForm();
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setCancelvisible(false);
    m_panel->setHelpVisible(false);
    connect(m_panel, &gelButtonPanel::OkClicked, this, &QDialog::accept);
    RegisterFormLoad(*this);
    enableScaleButtons();
    resize(minimumSize());
    RestoreWindowPlacement(*this, true);
    // Resize events up to this point find m_loaded false and lay out nothing, so the first layout
    // is called explicitly, once the size is restored.
    m_loaded = true;
    layOut();
}

frmTRSGraph::~frmTRSGraph()
{
    // The toolbar is a child widget and outlives m_toolbarCtrl, which is a member, so its pointer
    // to the menu is cleared first.
    m_toolbar->setMenu(nullptr);
    m_toolbarCtrl->terminate();
    m_panel->terminate();
    // Gives the study back the canvas it had when this window opened; the window's own canvas is
    // about to be deleted.
    m_trs->FrontCanvas = m_formerFrontCanvas;
    DecrementOpenWindowCount();
}

void frmTRSGraph::buildToolBar()
{
    m_toolbar = new LightMenuPicture(this);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    const QImage map = ResDataToPicture(QStringLiteral("GIF"), QStringLiteral("TRSMENU_REGULAR"));
    // A missing picture has height 0, so the bar keeps at least 24 pixels.
    m_toolbar->resize(width(), std::max(24, map.height()));
    m_toolbarCtrl->Register(m_toolbar);
    m_toolbar->setMenu(m_toolbarCtrl.get());
    for (const ToolItem& item : ToolItems) {
        const QString key = QString::fromLatin1(item.key);
        if (key == QLatin1String("Start") && !ShowTrendOptions)
            continue;
        m_toolbarCtrl->add(key, QString::fromLatin1(item.caption));
    }
    connect(m_toolbarCtrl.get(), &clsLightMenu::clicked, this, &frmTRSGraph::toolbar1ctrl_click);
}

QWidget* frmTRSGraph::labelPanel(int series)
{
    const auto i = static_cast<std::size_t>(series);
    const bool sales = series == VisualAnalysisChart::SalesSeries;
    auto* panel = new QWidget(this);
    panel->setObjectName(sales ? QStringLiteral("picSales") : QStringLiteral("picEPS"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    const QString index = QString::number(series);
    row->addWidget(panelLabel(panel, QStringLiteral("lblHist") + index,
                              sales ? QStringLiteral("Hist. Sales Growth:") : QStringLiteral("Hist. EPS Growth:")));
    m_txtHist[i] = panelLabel(panel, sales ? QStringLiteral("txtHistSales") : QStringLiteral("txtHistEPS"), {});
    row->addWidget(m_txtHist[i]);
    row->addWidget(panelLabel(panel, QStringLiteral("lblEst") + index,
                              sales ? QStringLiteral("Est. Sales Growth:") : QStringLiteral("Est. EPS Growth:")));
    m_txtEst[i] = panelLabel(panel, QStringLiteral("txtEst") + index, {});
    m_txtEst[i]->setCursor(Qt::PointingHandCursor);
    m_txtEst[i]->setMinimumWidth(36);
    m_txtEst[i]->installEventFilter(this);
    row->addWidget(m_txtEst[i]);
    m_lblESTGrowth[i] = panelLabel(panel, QStringLiteral("lblESTGrowth") + index,
                                   sales ? QStringLiteral("Sales$") : QStringLiteral("EPS$"));
    m_txtExtGrowth[i] = panelLabel(panel, QStringLiteral("txtExtGrowth") + index, {});
    m_txtExtGrowth[i]->setMinimumWidth(50);
    row->addWidget(m_lblESTGrowth[i]);
    row->addWidget(m_txtExtGrowth[i]);
    // Shown only while this series' projection line is dragged. placeLabelPanels reads their
    // hidden state to tell whether a drag is on and whose it is.
    m_lblESTGrowth[i]->hide();
    m_txtExtGrowth[i]->hide();
    return panel;
}

void frmTRSGraph::buildLabelPanels()
{
    for (int s = VisualAnalysisChart::SalesSeries; s <= VisualAnalysisChart::EPSSeries; ++s)
        m_panels[static_cast<std::size_t>(s)] = labelPanel(s);
    StyleLabels(*this);
    for (QLabel* value : {m_txtHist[0], m_txtHist[1], m_txtEst[0], m_txtEst[1]})
        value->setStyleSheet(QStringLiteral("color: white; background: transparent; font-weight: bold;"));
}

void frmTRSGraph::enableScaleButtons()
{
    m_toolbarCtrl->setEnabled(QStringLiteral("Add"), m_chart->canAddScale());
    m_toolbarCtrl->setEnabled(QStringLiteral("Remove"), m_chart->canRemoveScale());
}

void frmTRSGraph::layOut()
{
    if (!m_loaded || isMinimized())
        return;
    m_toolbar->setGeometry(0, 0, width(), m_toolbar->height());
    const QImage map = ResDataToPicture(QStringLiteral("GIF"), QStringLiteral("TRSMENU_REGULAR"));
    // A one pixel wide column of the menu picture is stretched over the whole bar as its
    // background.
    if (!map.isNull())
        m_toolbar->setPicture(map.copy(1, 0, 1, map.height()).scaled(m_toolbar->size()));
    m_toolbarCtrl->refresh();
    // The canvas starts on the toolbar's last pixel row. The lower limit of 1 below keeps its size
    // positive; at 653 pixels width it gets 653 - 32 = 621.
    const int top = m_toolbar->height() - 1;
    const int bottom = height() - PanelHeight;
    m_canvas->setGeometry(CanvasLeft, top, std::max(1, width() - 2 * CanvasLeft), std::max(1, bottom - top));
    placeLabelPanels();
    // A maximized size is not stored, so the last normal size stays in the settings.
    if (!isMaximized()) {
        PutIniSetting(DefaultOpen, QStringLiteral("VisualAnalysisWidth"), QString::number(width() * TwipsPerPixel));
        PutIniSetting(DefaultOpen, QStringLiteral("VisualAnalysisHeight"), QString::number(height() * TwipsPerPixel));
    }
    PaintFormBackground(*this);
    // The growth labels now stand low on the gradient, where other colours may read.
    KeepCaptionsReadable(*this);
    // The chart has to learn the new canvas size before it draws.
    m_chart->layOut(m_canvas->canvas());
    Drawgraph();
    m_panel->setGeometry(0, bottom, width(), PanelHeight);
    m_panel->refresh();
    // The label panels end 7 pixels above the window's bottom, inside the 79 pixel strip of the
    // button panel, and would be covered by it if not raised.
    for (QWidget* panel : m_panels)
        panel->raise();
}

// The panels take the width of what they show now, the EPS panel anchored at the right,
// so that a wider figure or the projected value shown during a drag is never cut. In a
// narrow window the dragged series' panel, grown by its projected value, would print
// over the other one: that one steps aside until the drag ends.
void frmTRSGraph::placeLabelPanels()
{
    for (QWidget* panel : m_panels) {
        // An earlier drag may have hidden a panel; both are shown again before they are measured.
        panel->show();
        panel->adjustSize();
    }
    const int panelTop = height() - PanelAboveBottom - m_panels[0]->height();
    m_panels[0]->move(SalesPanelLeft, panelTop);
    m_panels[1]->move(width() - EPSPanelRight - m_panels[1]->width(), panelTop);
    // isHidden reports an explicit hide even while the window itself is not on screen, which
    // isVisible could not tell apart.
    const bool dragging = !m_txtExtGrowth[0]->isHidden() || !m_txtExtGrowth[1]->isHidden();
    // QRect::right is the last pixel inside, so panels that just touch do not count as
    // overlapping.
    if (!dragging || m_panels[0]->geometry().right() < m_panels[1]->x())
        return;
    for (std::size_t i = 0; i < m_panels.size(); ++i) {
        if (m_txtExtGrowth[i]->isHidden())
            m_panels[i]->hide();
    }
}

void frmTRSGraph::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    layOut();
}

void frmTRSGraph::Drawgraph()
{
    // An rt::Error ends the drawing where it happened; the labels and the repaint still follow.
    try {
        m_chart->draw();
    } catch (const rt::Error&) {
    }
    showLabels();
    m_canvas->update();
}

void frmTRSGraph::showLabels()
{
    m_txtHist[0]->setText(m_chart->histSalesText());
    m_txtHist[1]->setText(m_chart->histEPSText());
    for (int s = VisualAnalysisChart::SalesSeries; s <= VisualAnalysisChart::EPSSeries; ++s)
        m_txtEst[static_cast<std::size_t>(s)]->setText(m_chart->estimateText(s));
    if (m_loaded)
        placeLabelPanels();
}

void frmTRSGraph::toolbar1ctrl_click(const QString& key)
{
    if (key == QLatin1String("Add")) {
        // The call stands before m_dirty on purpose: the other way round, || would skip it once
        // something had changed.
        m_dirty = m_chart->addScale() || m_dirty;
    } else if (key == QLatin1String("Remove")) {
        m_dirty = m_chart->removeScale() || m_dirty;
    } else if (key == QLatin1String("Start")) {
        frmStartProjectionOptions options(*m_trs, this);
        options.exec();
        m_dirty = true;
    } else if (key == QLatin1String("Estimate")) {
        estimateDialog(4);
    } else if (key == QLatin1String("Reset")) {
        m_chart->resetScales();
        m_dirty = true;
    } else if (key == QLatin1String("Growth")) {
        historicalGrowth(true);
    }
    // Every command ends here. The scale items follow the chart's new limits, and the starting
    // data is read again before drawing because the start point may have moved.
    enableScaleButtons();
    m_chart->readStartingData();
    Drawgraph();
}

void frmTRSGraph::estimateDialog(int field)
{
    if (studyWindows().salesEPS(*m_trs, field))
        m_dirty = true;
    Drawgraph();
}

void frmTRSGraph::historicalGrowth(bool checked)
{
    // The menu passes true and needs at least 3 regression sets: 2 bring the message, 3 open the
    // window. Alt+G passes false and goes past this test.
    if (checked && m_trs->AnnualData.numRegressionSets() <= 2) {
        ShowMessage(QStringLiteral("There is not enough data to plot historical Growth.") + QStringLiteral("\r\n") +
                        QStringLiteral("Please reinstate years that have been removed as outliers") +
                        QStringLiteral("\r\n") + QStringLiteral("or enter more annual data"),
                    MessageButtons::OK, MessageIcon::None, QStringLiteral("Historical Growth Error"));
        return;
    }
    frmGrowth growth(this);
    growth.plotdata(*m_trs);
    growth.exec();
    // The growth window drew on its own canvas; the chart is laid out here again.
    m_chart->layOut(m_canvas->canvas());
}

void frmTRSGraph::keyPressEvent(QKeyEvent* event)
{
    m_ctrlHeld = event->modifiers().testFlag(Qt::ControlModifier);
    const bool alt = event->modifiers().testFlag(Qt::AltModifier);
    const int key = event->key();
    // Escape accepts just like Enter, since edits are already in the study and there is nothing to
    // take back.
    if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
        accept();
    } else if (m_ctrlHeld && !alt && key == Qt::Key_F) {
        // Put into the bag before closing, because the caller looks for it once the dialog has
        // returned.
        m_parameters->item(QStringLiteral("Flip"), rt::Variant(true));
        accept();
    } else if (alt && !m_ctrlHeld && key == Qt::Key_G) {
        historicalGrowth(false);
    } else if (alt && m_ctrlHeld && key == Qt::Key_T) {
        m_trs->useFull5YearsForProjection = !m_trs->useFull5YearsForProjection;
        m_dirty = true;
        Drawgraph();
    } else {
        QDialog::keyPressEvent(event);
    }
}

void frmTRSGraph::keyReleaseEvent(QKeyEvent* event)
{
    m_ctrlHeld = event->modifiers().testFlag(Qt::ControlModifier);
    QDialog::keyReleaseEvent(event);
}

void frmTRSGraph::done(int code)
{
    SaveWindowPlacement(*this, true);
    // The position of a maximized or minimized window is not its normal one and is not stored.
    // Otherwise x = 100 pixels is saved as 1500 twips.
    if (!isMaximized() && !isMinimized()) {
        PutIniSetting(DefaultOpen, QStringLiteral("VisualAnalysisLeft"), QString::number(x() * TwipsPerPixel));
        PutIniSetting(DefaultOpen, QStringLiteral("VisualAnalysisTop"), QString::number(y() * TwipsPerPixel));
    }
    QDialog::done(code);
}
