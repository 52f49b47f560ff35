/*
 * Ties a PrefProcCalculator to the widgets of a dialog. The calculator is held by value and the
 * study by reference. The default option, override option, entry box and result label of one row
 * are found under the same row index, and the three choices pair an option with an EPS and a
 * growth label in the same way. changed() tells the caller afterwards whether the study was
 * touched.
 */
#pragma once

#include "JudgementDialogParts.h"

#include "study/PrefProcCalculator.h"

#include <array>
#include <memory>

class QFrame;
class QLabel;
class QRadioButton;
class clsTRS;

// The preferred-procedure EPS calculator on the screen. OK stores the overrides and the
// chosen EPS (and its growth) in the study; Cancel changes nothing.
class frmPrefProc : public JudgementDialog {
    Q_OBJECT
public:
    // mode: PrefProcCalculator::EstimateEPS or EstimateGrowth.
    frmPrefProc(clsTRS& trs, int mode, QWidget* parent = nullptr);

    const PrefProcCalculator& calculator() const { return m_calc; }
    bool changed() const { return m_changed; }
    // at() throws std::out_of_range for a bad index; a negative row turns into a huge one in the
    // cast and throws as well.
    QRadioButton& overrideOption(int row) const { return *m_override.at(static_cast<std::size_t>(row)); }
    QRadioButton& defaultOption(int row) const { return *m_default.at(static_cast<std::size_t>(row)); }
    QLineEdit& overrideBox(int row) const { return *m_boxes.at(static_cast<std::size_t>(row)); }
    QRadioButton& choiceOption(int choice) const { return *m_choices.at(static_cast<std::size_t>(choice)); }
    QLineEdit& txtOtherEPS() const { return *m_otherEPS; }
    QLabel& historyTitle() const { return *m_historyTitle; }

    void chooseOverride(int row, bool useOverride);
    void choose(int choice);
    void showHistory(int row);
    void okClick() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void entryLeft(QLineEdit& entry) override;

private:
    bool isEntryBox(const QObject* watched) const;
    void createRows();
    void createSelection();
    void createHistory();
    void refresh();

    // Not owned: the study has to outlive the dialog.
    clsTRS& m_trs;
    PrefProcCalculator m_calc;
    bool m_changed = false;
    // These four arrays run in step and take their size from the calculator's Rows.
    std::array<QRadioButton*, PrefProcCalculator::Rows> m_default{};
    std::array<QRadioButton*, PrefProcCalculator::Rows> m_override{};
    std::array<QLineEdit*, PrefProcCalculator::Rows> m_boxes{};
    std::array<QLabel*, PrefProcCalculator::Rows> m_results{};
    QLabel* m_total = nullptr;
    std::array<QRadioButton*, 3> m_choices{};
    std::array<QLabel*, 3> m_choiceEPS{};
    std::array<QLabel*, 3> m_choiceGrowth{};
    QLineEdit* m_otherEPS = nullptr;
    QFrame* m_frame = nullptr;
    QLabel* m_historyTitle = nullptr;
    std::array<QLabel*, 10> m_historyYears{};
    std::array<QLabel*, 10> m_historyValues{};
};
