#pragma once

#include <QDialog>

#include <cstdint>

class QCheckBox;
class QLabel;
class gelButtonPanel;
class clsStrPass;

// "Overwrite Existing TRS Files?": whether an existing file may be replaced during a
// multi-company export, optionally for every later conflict of the run. The answer goes
// into the intResult of istr_pass: 0 yes, 1 yes to all, 2 no, 3 no to all.
class frmOverwrite : public QDialog {
    Q_OBJECT
public:
    explicit frmOverwrite(QWidget* parent = nullptr);
    ~frmOverwrite() override;

    // Not owned; its strResult is the text shown.
    void setIstrPass(clsStrPass* pass);

    void yesClicked();
    void noClicked();

    QLabel& text() const { return *m_text; }
    QCheckBox& dontShowAgain() const { return *m_choice; }
    gelButtonPanel& buttonPanel() const { return *m_panel; }

private:
    void answer(std::int16_t single, std::int16_t forAll);
    void closeSteps();

    clsStrPass* m_pass = nullptr;
    QLabel* m_text = nullptr;
    QCheckBox* m_choice = nullptr;
    gelButtonPanel* m_panel = nullptr;
    bool m_closed = false;
};

// Shows the question modally and answers as frmOverwrite does (2, no, when closed otherwise).
std::int16_t AskOverwrite(const QString& text);
