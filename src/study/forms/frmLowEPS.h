#pragma once

#include "JudgementDialogParts.h"

class clsTRS;

// The estimated low earnings per share; OK stores the entry (0 for text that is no number).
class frmLowEPS : public JudgementDialog {
    Q_OBJECT
public:
    explicit frmLowEPS(clsTRS& trs, QWidget* parent = nullptr);

    QLineEdit& txtLowEPS() const { return *m_entry; }
    void okClick() override;

protected:
    void entryLeft(QLineEdit& entry) override;

private:
    clsTRS& m_trs;
    QLineEdit* m_entry = nullptr;
};
