#pragma once

#include "JudgementDialogParts.h"

class clsTRS;

// The average payout percent; OK stores the entry, or Null for an empty entry.
class frmAvgPayout : public JudgementDialog {
    Q_OBJECT
public:
    explicit frmAvgPayout(clsTRS& trs, QWidget* parent = nullptr);

    QLineEdit& txtPayout() const { return *m_entry; }
    void okClick() override;

protected:
    void entryLeft(QLineEdit& entry) override;

private:
    void entryChanged();

    clsTRS& m_trs;
    QLineEdit* m_entry = nullptr;
};
