#pragma once

#include "workspace/HistoryGraphs.h"

#include <QDialog>

#include <memory>

class clsGrid;
class clsTRS;
class gelButtonPanel;
namespace forms {
class PictureBox;
}

// The ten-year graph of the pre-tax profit margin (kind 2) or of the high and low
// price-earnings ratios (kind 10), each with its five-year average. The caller runs
// plotdata, then shows the window modally; the window keeps its place and size.
class frmGraph : public QDialog {
    Q_OBJECT
public:
    explicit frmGraph(QWidget* parent = nullptr);
    ~frmGraph() override;

    void plotdata(clsTRS& trs, int kind);

    forms::PictureBox& canvas() const { return *m_canvas; }
    const RatioPlot& plot() const { return m_plot; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void done(int code) override;

private:
    void layOut();

    forms::PictureBox* m_canvas = nullptr;
    gelButtonPanel* m_panel = nullptr;
    std::unique_ptr<clsGrid> m_grid;
    RatioPlot m_plot;
};
