#pragma once

#include "workspace/HistoryGraphs.h"

#include <QDialog>

#include <memory>

class QPlainTextEdit;
class clsGrid;
class clsTRS;
class gelButtonPanel;
namespace forms {
class PictureBox;
}

// "Historical Growth Rate Change Graph": how the historical sales and EPS growth rates
// change as the oldest years are dropped, as a table and as a graph. The caller runs
// plotdata, then shows the window modally.
class frmGrowth : public QDialog {
    Q_OBJECT
public:
    explicit frmGrowth(QWidget* parent = nullptr);
    ~frmGrowth() override;

    void plotdata(clsTRS& trs);

    forms::PictureBox& Canvas() const { return *m_canvas; }
    QPlainTextEdit& Text1() const { return *m_text1; }
    QPlainTextEdit& Text2() const { return *m_text2; }
    const GrowthRatePlot& plot() const { return m_plot; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void createControls();
    void layOut();

    forms::PictureBox* m_canvas = nullptr;
    QPlainTextEdit* m_text1 = nullptr;
    QPlainTextEdit* m_text2 = nullptr;
    gelButtonPanel* m_panel = nullptr;
    std::unique_ptr<clsGrid> m_grid;
    GrowthRatePlot m_plot;
};
