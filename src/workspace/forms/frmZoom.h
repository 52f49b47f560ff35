#pragma once

#include "frame/clsStrPass.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QScrollBar;
class gelButtonPanel;

// "Select Zoom Percent": the zoom dialog of the company, Rova and comparison windows.
//
// The caller fills istr_pass (GetZoomSetting does it from [Zoomsize]), shows the dialog
// modally and reads the same record back:
//   in:  intResult the current percentage, or strResult "Full Screen";
//   out: blnResult True on OK, with the percentage in intResult, or a named size (a text
//        whose leading number is 0, such as "Full Screen") in strResult, which leaves
//        intResult as it was preset; blnResult False on Cancel.
// A percentage handed back on OK always lies in 40 to 200.
class frmZoom : public QDialog {
    Q_OBJECT
public:
    static constexpr int MinimumZoom = 40;
    static constexpr int MaximumZoom = 200;

    explicit frmZoom(QWidget* parent = nullptr);
    ~frmZoom() override;

    // Dropped when the dialog closes; the caller keeps its own reference.
    std::shared_ptr<clsStrPass> istr_pass;

    QComboBox& cboZoomFactor() const { return *m_cboZoomFactor; }
    QScrollBar& HScroll1() const { return *m_hScroll1; }
    gelButtonPanel& buttonPanel() const { return *m_panel; }

    // The panel's OK and Cancel.
    void okClick();
    void cancelClick();

    void done(int code) override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void activate();
    void listEntryChosen(int index);
    void sliderMoved(int value);
    // The refusal of a percentage outside 40 to 200, as the user is told; empty when the
    // number may be taken.
    static QString refusalOf(double percent);

    QLabel* m_lblZoomTo = nullptr;
    QComboBox* m_cboZoomFactor = nullptr;
    QScrollBar* m_hScroll1 = nullptr;
    gelButtonPanel* m_panel = nullptr;
    bool m_activated = false;
};
