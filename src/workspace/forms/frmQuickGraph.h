#pragma once

#include "frame/clsEvent.h"

#include <QWidget>

#include <memory>

class HeldEvent;
class QLabel;
class QPushButton;
class clsTRS;
namespace forms {
class PictureBox;
}

// The quick graph: the front-page chart of one study in a small resizable window
// inside the main window. The main window creates it once and re-aims it through the
// application event "QuickGraph", whose parameter is a parameter bag holding the study
// under "trs" (the tag is not looked at).
class frmQuickGraph : public QWidget {
    Q_OBJECT
public:
    // Its smallest size, in twips.
    static constexpr int MinimumWidth = 4095;
    static constexpr int MinimumHeight = 5370;

    explicit frmQuickGraph(QWidget* parent = nullptr);
    ~frmQuickGraph() override;

    std::shared_ptr<clsTRS> trs() const { return m_trs; }
    // Keeps the study and draws it.
    void setTrs(std::shared_ptr<clsTRS> study);
    void Reset();
    void quickGraphEvent_notification(const QString& tag, const rt::Variant& parameter);

    forms::PictureBox& canvas() const { return *m_canvas; }
    QPushButton& cmdClose() const { return *m_cmdClose; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createControls();
    void subscribe();
    void layOutLabels();
    void closeWindow();

    std::shared_ptr<clsTRS> m_trs;
    std::unique_ptr<HeldEvent> m_quickGraphEvent;
    clsEvent::Subscription m_quickGraphReports;
    forms::PictureBox* m_canvas = nullptr;
    QPushButton* m_cmdClose = nullptr;
    QLabel* m_lblSales = nullptr;
    QLabel* m_lblEarnings = nullptr;
    QLabel* m_lblPTP = nullptr;
    bool m_loaded = false;
};
