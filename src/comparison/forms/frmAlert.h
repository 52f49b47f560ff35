#pragma once

#include <QDialog>

#include <memory>

class ButtonPicture;
class QLabel;
class clsGrapicCtrls;
class gelButtonPanel;

// "Challenge Alert": how a challenge should be used, with a check box that switches
// the alert off for later challenges ([Challenge] Showwarning, written at each click).
class frmAlert : public QDialog {
    Q_OBJECT
public:
    explicit frmAlert(QWidget* parent = nullptr);
    ~frmAlert() override;

    // Whether the settings ask for the alert: Showwarning is not "True".
    static bool wanted();

    QLabel& lblMessage() const { return *m_message; }
    ButtonPicture& picCk() const { return *m_picCk; }
    clsGrapicCtrls& checkBox() const { return *m_checkBox; }
    gelButtonPanel& buttonPanel() const { return *m_panel; }

    // The check box as clicked: toggles it and writes the setting.
    void checkBoxClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void createCheckBox();

    QWidget* m_shape = nullptr;
    QLabel* m_message = nullptr;
    ButtonPicture* m_picCk = nullptr;
    QLabel* m_ckLabel = nullptr;
    std::unique_ptr<clsGrapicCtrls> m_checkBox;
    gelButtonPanel* m_panel = nullptr;
};
