#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class gelButtonPanel;

// "Data Subscription Login": the user name (an e-mail address) and the password of a
// data service, the password masked. The caller sets the explanation and may fill the
// boxes, then calls PromptUserToLogin and reads MyUser and MyPassword.
class frmLogin : public QDialog {
    Q_OBJECT
public:
    explicit frmLogin(QWidget* parent = nullptr);
    ~frmLogin() override;

    void setInfo(const QString& text);
    void setLogin(const QString& user, const QString& password);
    // Modal; True on OK.
    bool PromptUserToLogin();

    QString MyUser;
    QString MyPassword;

    QLabel& lblInfo() const { return *m_lblInfo; }
    QLineEdit& txtUsername() const { return *m_txtUsername; }
    QLineEdit& txtPassword() const { return *m_txtPassword; }
    gelButtonPanel& buttonPanel() const { return *m_panel; }

protected:
    void done(int code) override;

private:
    void okClick();
    void cancelClick();
    void boxesChanged();

    QLabel* m_lblInfo = nullptr;
    QLineEdit* m_txtUsername = nullptr;
    QLineEdit* m_txtPassword = nullptr;
    gelButtonPanel* m_panel = nullptr;
    bool m_result = false;
};
