#pragma once

#include "shell/AboutRules.h"

#include <QDialog>

class QLabel;
class gelButtonPanel;

// The About box: the program's version over its picture. A click or its button
// panel's OK (Enter, Esc) closes it;
// "CREDIT" typed opens the credits window, Alt with the right button shows the credit.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    // version: the text shown, as ShortVersionText gives it.
    explicit frmAbout(const QString& version, QWidget* owner = nullptr);
    ~frmAbout() override;

    QString versionText() const;
    QString creditText() const;

    // Opens the credits window, modally; tests replace it.
    void setCreditsOpener(std::function<void()> open) { m_openCredits = std::move(open); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void keyTyped(int key);
    void showCredit();

    QLabel* m_lblCaption1;
    QLabel* m_lblVersion;
    QLabel* m_lblCredit;
    QLabel* m_iMe;
    gelButtonPanel* m_panel;
    KeyTrail m_keys;
    std::function<void()> m_openCredits;
};

// The About box of this build's version, modal over the owner.
void ShowAboutBox(QWidget* owner);
