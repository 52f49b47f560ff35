#pragma once

#include "JudgementDialogParts.h"

#include "study/PETable.h"

#include <array>

class QLabel;
class clsTRS;

// The future high and low P/E judgement beside the study's P/E history, whose values the
// user strikes out of the averages. OK stores the two entries.
class frmHiLoPe : public JudgementDialog {
    Q_OBJECT
public:
    // firstField: 14 focuses the low entry, anything else the high entry.
    frmHiLoPe(clsTRS& trs, int firstField, QWidget* parent = nullptr);

    QLineEdit& txtHighPE() const { return *m_high; }
    QLineEdit& txtLowPE() const { return *m_low; }
    const PETable& table() const { return m_table; }
    QLabel& cellLabel(int year, int column) const;
    QLabel& averageLabel(int column) const { return *m_averages.at(static_cast<std::size_t>(column)); }

    void init();
    void calcAvg();
    void toggleCell(int year, int column);
    void useSectionAverages();
    void useTableAverages();
    void useMedian();
    void clearOutliers();
    void strikeLargestHalf(); // Alt+M
    void okClick() override;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void entryLeft(QLineEdit& entry) override;

private:
    void createTable();
    void createButtons();
    bool refusedNegative(QLineEdit& entry);

    clsTRS& m_trs;
    int m_firstField;
    PETable m_table;
    QLineEdit* m_high = nullptr;
    QLineEdit* m_low = nullptr;
    QWidget* m_tableArea = nullptr;
    std::array<std::array<QLabel*, 2>, PETable::Years> m_cells{};
    std::array<QLabel*, 2> m_averages{};
};
