#pragma once

#include "library/LibraryRepair.h"

#include <QDialog>

class QFrame;
class QPushButton;

// "Repair Progress": a bar that fills while a library is repaired, and Done at the end.
// It stays open after the repair until Done is pressed, and then deletes itself.
class FrmRepairProgress : public QDialog, public RepairProgress {
    Q_OBJECT
public:
    explicit FrmRepairProgress(QWidget* parent = nullptr);
    ~FrmRepairProgress() override;

    void grow(int twips) override;
    void done() override;
    void failed() override;

private:
    void showBar();

    QFrame* m_filled = nullptr;
    QPushButton* m_done = nullptr;
    int m_twips = 0;
};
