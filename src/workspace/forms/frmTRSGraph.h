#pragma once

#include "workspace/VisualAnalysisChart.h"

#include <QDialog>
#include <QPoint>

#include <array>
#include <memory>

class LightMenuPicture;
class QLabel;
class clsCollector;
class clsLightMenu;
class clsMouseTracker;
class clsTRS;
class gelButtonPanel;
namespace draw {
class Canvas;
}
namespace forms {
class PictureBox;
}

// "Visual Analysis": the study's chart enlarged, on which the user judges the growth by
// dragging the ends of the projection lines, moves whole series up or down, marks years
// as outliers and changes the log cycles. Every change goes into the study at once;
// there is no cancel. The caller reads changed() afterwards (the company window then
// recomputes and redraws the study and counts as changed) and "Flip" in the bag.
class frmTRSGraph : public QDialog {
    Q_OBJECT
public:
    // The smallest window, in twips.
    static constexpr int MinimumWidth = 9800;
    static constexpr int MinimumHeight = 6400;

    // The bag holds the study under "trs"; Ctrl+F puts "Flip" = True into it.
    explicit frmTRSGraph(std::shared_ptr<clsCollector> parameters, QWidget* parent = nullptr);
    ~frmTRSGraph() override;

    bool changed() const { return m_dirty; }
    VisualAnalysisChart& chart() { return *m_chart; }
    forms::PictureBox& canvas() const { return *m_canvas; }
    QWidget& picRgn() const { return *m_picRgn; }
    clsLightMenu& toolbar() const { return *m_toolbarCtrl; }
    QLabel& txtEst(int series) const { return *m_txtEst[static_cast<std::size_t>(series)]; }
    QLabel& txtExtGrowth(int series) const { return *m_txtExtGrowth[static_cast<std::size_t>(series)]; }
    QLabel& txtHist(int series) const { return *m_txtHist[static_cast<std::size_t>(series)]; }

    void Drawgraph();
    void toolbar1ctrl_click(const QString& key);
    // The growth estimate dialog for field 4 (sales) or 5 (EPS).
    void estimateDialog(int field);
    void historicalGrowth(bool checked);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int code) override;

private:
    // frmTRSGraph.cpp
    void buildToolBar();
    void buildLabelPanels();
    QWidget* labelPanel(int series);
    void enableScaleButtons();
    void layOut();
    void showLabels();
    void placeLabelPanels();
    // frmTRSGraphMouse.cpp
    void canvasMouse(QEvent* event);
    void pointerLook(QPointF at);
    void leftButtonMove(QPointF at);
    void startDrag(QPointF at);
    void buttonReleased(QPointF at);
    void dropSeries();
    void estimateLabelClicked(int series, Qt::MouseButton button);
    QPointF twips(QPointF pixels) const;

    std::shared_ptr<clsCollector> m_parameters;
    std::shared_ptr<clsTRS> m_trs;
    std::unique_ptr<VisualAnalysisChart> m_chart;
    draw::Canvas* m_formerFrontCanvas = nullptr;
    std::unique_ptr<clsMouseTracker> m_ownTracker;
    std::unique_ptr<clsLightMenu> m_toolbarCtrl;
    LightMenuPicture* m_toolbar = nullptr;
    forms::PictureBox* m_canvas = nullptr;
    QWidget* m_picRgn = nullptr;
    std::array<QWidget*, 2> m_panels{};
    std::array<QLabel*, 2> m_txtHist{};
    std::array<QLabel*, 2> m_txtEst{};
    std::array<QLabel*, 2> m_lblESTGrowth{};
    std::array<QLabel*, 2> m_txtExtGrowth{};
    gelButtonPanel* m_panel = nullptr;
    // The series drag: the region dragged and the pointer's y when it started (pixels).
    int m_draggedRegion = VisualAnalysisChart::NoRegion;
    double m_pressY = 0;
    bool m_leftPressed = false;
    bool m_dragged = false;
    bool m_ctrlHeld = false;
    bool m_dirty = false;
    bool m_loaded = false;
};
