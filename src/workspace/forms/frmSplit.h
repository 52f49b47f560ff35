#pragma once

#include "frame/clsStrPass.h"

#include <QDialog>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class gelButtonPanel;

// The stock split dialog: the ratio "txtFrom To txtTo". It only asks; the company
// window makes the split.
//
// The caller fills istr_pass, shows the dialog modally and reads the same record back:
//   in:  strTitle the caption ("Stock Split: " and the company name);
//   out: blnResult True when the user confirmed a ratio, with the ratio (from divided
//        by to, single precision) in sngResult; False on Cancel.
// OK is enabled only for two numbers above 0 whose ratio is a finite single above 0.
class frmSplit : public QDialog {
    Q_OBJECT
public:
    explicit frmSplit(QWidget* parent = nullptr);
    ~frmSplit() override;

    // Dropped when the dialog closes; the caller keeps its own reference.
    std::shared_ptr<clsStrPass> istr_pass;

    QLineEdit& txtFrom() const { return *m_txtFrom; }
    QLineEdit& txtTo() const { return *m_txtTo; }
    QLabel& lblRatio() const { return *m_lblRatio; }
    gelButtonPanel& buttonPanel() const { return *m_panel; }

    // The panel's OK and Cancel.
    void okClick();
    void cancelClick();

    void done(int code) override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void entryChanged();
    // The ratio the two boxes give, when the split takes it.
    std::optional<float> typedRatio() const;

    QLineEdit* m_txtFrom = nullptr;
    QLineEdit* m_txtTo = nullptr;
    QLabel* m_lblRatio = nullptr;
    gelButtonPanel* m_panel = nullptr;
};
