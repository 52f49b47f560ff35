/*
 * Shows a ratio graph above a button panel in a window that can be resized. plotdata keeps the
 * computed plot in m_plot, and layOut places the controls and redraws from it, so a resize does
 * not ask for the study again. layOut also runs in the constructor, on a default plot, so the
 * canvas and the panel must exist before it.
 */
#include "frmGraph.h"

#include "frame/WindowBookkeeping.h"
#include "frame/forms/FormLoad.h"
#include "frame/forms/WindowPlacement.h"
#include "ui/clsGrid.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/forms/PictureBox.h"


namespace {

constexpr int WindowWidth = 640;
constexpr int WindowHeight = 440;
constexpr int PanelHeight = 79;
constexpr int Margin = 8;

} // namespace

frmGraph::frmGraph(QWidget* parent) : QDialog(parent), m_grid(std::make_unique<clsGrid>())
{
    setObjectName(QStringLiteral("frmGraph"));
    resize(WindowWidth, WindowHeight);
    PaintFormBackground(*this);
    RegisterFormLoad(*this);
    m_canvas = new forms::PictureBox(this);
    m_canvas->setObjectName(QStringLiteral("canvas"));
    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setCancelvisible(false);
    m_panel->setHelpVisible(false);
    connect(m_panel, &gelButtonPanel::OkClicked, this, &QDialog::accept);
    RestoreWindowPlacement(*this, true);
    layOut();
}

frmGraph::~frmGraph()
{
    m_panel->terminate();
    DecrementOpenWindowCount();
}

void frmGraph::plotdata(clsTRS& trs, int kind)
{
    m_plot = PlotRatios(trs, kind);
    setWindowTitle(m_plot.caption);
    setProperty(gelButtonPanel::HelpContextProperty, m_plot.helpContext);
    layOut();
}

void frmGraph::layOut()
{
    const int bottom = height() - PanelHeight;
    // At the starting 640 by 440, bottom is 361 and the canvas gets 624 by 353, ending where the
    // panel begins. The lower limit of 1 keeps a tiny window from giving it an empty or negative
    // size.
    m_canvas->setGeometry(Margin, Margin, std::max(1, width() - 2 * Margin), std::max(1, bottom - Margin));
    m_panel->setGeometry(0, bottom, width(), PanelHeight);
    DrawRatioGraph(m_canvas->canvas(), *m_grid, m_plot);
    m_canvas->update();
    m_panel->refresh();
}

void frmGraph::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    PaintFormBackground(*this);
    layOut();
}

void frmGraph::done(int code)
{
    // Saved before the base class hides the window; accept and reject both come through here.
    SaveWindowPlacement(*this, true);
    QDialog::done(code);
}
