#pragma once

#include <QDialog>

class DialogTextBox;
class QLabel;
class QLineEdit;
class clsStrPass;
class gelButtonPanel;

// The shares prompt: the caption is the pass record's title, the message its first
// result text, the box its single. OK sets blnResult and the single to the box's
// number; Cancel and the close box clear blnResult.
class frmPortShares : public QDialog {
    Q_OBJECT
public:
    static constexpr int AddHelpContext = 886;
    static constexpr int ChangeHelpContext = 315;

    frmPortShares(clsStrPass& istr_pass, QWidget* parent = nullptr);
    ~frmPortShares() override;

    void okClick();
    void reject() override;

    QLabel& lblMessage() const { return *m_lblMessage; }
    QLineEdit& txtShares() const { return *m_txtShares; }
    gelButtonPanel& buttonPanel() const { return *m_panel; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();

    clsStrPass& m_pass;
    QLabel* m_lblMessage = nullptr;
    QLineEdit* m_txtShares = nullptr;
    DialogTextBox* m_shares = nullptr;
    gelButtonPanel* m_panel = nullptr;
};
