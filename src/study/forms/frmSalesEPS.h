#pragma once

#include "JudgementDialogParts.h"

#include "platform/runtime/Variant.h"

class QLabel;
class clsTRS;

// The future sales and EPS growth judgement. OK writes the growths that were edited;
// the Preferred Procedure button writes them too and opens the calculator.
class frmSalesEPS : public JudgementDialog {
    Q_OBJECT
public:
    // firstField: 5 focuses the EPS entry, anything else the sales entry.
    frmSalesEPS(clsTRS& trs, int firstField, QWidget* parent = nullptr);

    QLineEdit& txtSales() const { return *m_sales; }
    QLineEdit& txtEPS() const { return *m_eps; }
    bool changed() const { return m_changed; }

    void okClick() override;
    void preferredProcedureClick();

protected:
    void showEvent(QShowEvent* event) override;
    void entryLeft(QLineEdit& entry) override;

private:
    void apply();
    void applyEntry(const QLineEdit& entry, rt::Variant& growth);

    clsTRS& m_trs;
    int m_firstField;
    QLineEdit* m_sales = nullptr;
    QLineEdit* m_eps = nullptr;
    QLabel* m_analysts = nullptr;
    bool m_activated = false;
    bool m_changed = false;
};
