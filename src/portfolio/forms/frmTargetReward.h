#pragma once

#include <QDialog>

class DialogTextBox;
class QLabel;
class QLineEdit;
class clsCollector;
class gelButtonPanel;

// "Adjust Company Target Return": the company's "Name" and its "TargetReturn" in a box
// that only takes a number. OK writes "result" True and "Return"; Cancel "result"
// False; the close box writes nothing, which callers read as Cancel.
class frmTargetReward : public QDialog {
    Q_OBJECT
public:
    explicit frmTargetReward(QWidget* parent = nullptr);
    ~frmTargetReward() override;

    // Not owned; the fields load from it.
    void setParms(clsCollector& parms);

    void okClick();
    void cancelClick();

    QLabel& lblName() const { return *m_lblName; }
    QLineEdit& txtReturn() const { return *m_txtReturn; }
    gelButtonPanel& buttonPanel() const { return *m_panel; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();

    clsCollector* m_parms = nullptr;
    QLabel* m_lblName = nullptr;
    QLineEdit* m_txtReturn = nullptr;
    DialogTextBox* m_return = nullptr;
    gelButtonPanel* m_panel = nullptr;
    bool m_placed = false;
};
