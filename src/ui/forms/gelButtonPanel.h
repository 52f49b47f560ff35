#pragma once

#include "ButtonPicture.h"

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>

class QKeyEvent;
class QLabel;
class cButtonClipped;

// The OK, Cancel and Help buttons at the foot of a dialog. The dialog decides what OK
// and Cancel do and enables OK as its input becomes valid. Once shown, the panel answers
// its form's keys: Enter is OK, Esc Cancel (OK while Cancel is hidden), F1 Help, unless
// the focused control keeps Enter for itself. Help opens the topic of the form's
// "HelpContextID" property (the help contents when it has none).
class gelButtonPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* HelpContextProperty = "HelpContextID";
    static constexpr int EnterKey = 13;
    static constexpr int EscapeKey = 27;

    explicit gelButtonPanel(QWidget* parent = nullptr);
    ~gelButtonPanel() override;

    // OK or Cancel as if clicked: nothing while that button is disabled.
    void cancelClick();
    void helpClick();
    void okClick();
    // Pixels between the buttons and the middle, and between Help and the right
    // edge; used at the next layout.
    void setHelpMargin(int margin) { m_helpMargin = margin; }
    int helpMargin() const { return m_helpMargin; }
    bool OkEnabledInitialState() const;
    void setOkEnabledInitialState(bool on);
    // Lets the buttons' painters go; the dialog calls it when it unloads.
    void terminate();
    bool cancelvisible() const;
    void setCancelvisible(bool on);
    bool okVisible() const;
    void setOkVisible(bool on);
    bool helpVisible() const;
    void setHelpVisible(bool on);
    QString OkText() const;
    void setOkText(const QString& text);
    QString CancelText() const;
    void setCancelText(const QString& text);
    QString OkTipText() const;
    void setOkTipText(const QString& text);
    QString CancelTipText() const;
    void setCancelTipText(const QString& text);
    bool okEnabled() const;
    void setOkEnabled(bool on);
    bool cancelEnabled() const;
    void setCancelEnabled(bool on);
    // Paints the buttons again shortly, over the dialog's background as it is then;
    // dialogs call it when they load or resize.
    void refresh();
    // A key the dialog passes: Enter is OK, Esc is Cancel (OK while Cancel is hidden).
    // False for any other key, which does nothing.
    bool keyPress(int keyAscii);
    // The dialog's own key event, Enter and Esc taken as above; False for any other key,
    // which the dialog handles itself, and for Enter while the focus keeps it.
    bool keyPress(const QKeyEvent& event);
    // A control whose Enter means something of its own (moving on, committing): while it
    // or a child of it has the focus, Enter never reaches OK. Multi-line texts keep
    // Enter without being marked.
    static void keepEnter(QWidget& control);
    // The control that has (or had last) the focus on the panel's form keeps Enter.
    bool focusKeepsEnter();
    // For a dialog whose Enter and Esc mean something of their own (closing a picture,
    // cancelling a whole run): the panel answers only F1 of its form.
    void leaveEnterAndEscToForm() { m_answersEnterAndEsc = false; }

    ButtonPicture& picOk() { return *m_pictures[Ok]; }
    ButtonPicture& picCancel() { return *m_pictures[Cancel]; }
    ButtonPicture& picHelp() { return *m_pictures[Help]; }
    // nullptr after terminate.
    cButtonClipped* painter(int index) const;
    bool repaintPending() const { return m_timer1.isActive(); }

Q_SIGNALS:
    void OkClicked();
    void CancelClicked();
    // Setting cancel stops the default help.
    void HelpClicked(bool& cancel);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum Button : std::size_t { Ok = 0, Cancel = 1, Help = 2 };

    void createPictures();
    void createButtons();
    void placeButton(Button button);
    void repaintButtons();
    void layoutButtons();
    void setCaption(Button button, QLabel& label, const QString& text);
    void setButtonEnabled(Button button, bool on);
    void listenToForm();
    bool formKey(const QKeyEvent& event);

    std::array<ButtonPicture*, 3> m_pictures{};
    std::array<std::unique_ptr<cButtonClipped>, 3> m_painters;
    QLabel* m_lblOk = nullptr;
    QLabel* m_lblCancel = nullptr;
    QTimer m_timer1;
    WidgetBackground m_dialogBackground;
    QPointer<QWidget> m_keyForm;
    bool m_answersEnterAndEsc = true;
    int m_helpMargin = 10;
    bool m_okVisible = true;
    bool m_cancelVisible = true;
};
