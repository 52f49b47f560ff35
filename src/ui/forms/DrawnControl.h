#pragma once

#include "ButtonPicture.h"

#include "ui/cButton.h"

#include <QStringList>

#include <memory>

class QLabel;
class QShortcut;

// An owner-drawn button, check box or radio button that the keyboard reaches like the
// plain control it stands for. It owns its painter and the hidden label that gives the
// painter its text. Tab gives it the focus (shown as a dotted frame); Space clicks it
// (Enter stays the window's, which its button panel answers with OK), the arrow keys
// move between the radio buttons of one parent;
// an "&" in the caption marks the letter that Alt clicks it with. A click ticks or
// unticks a check box and chooses a radio button (the other radio buttons of its parent
// go off) before the holder hears clicked().
class DrawnControl : public ButtonPicture {
    Q_OBJECT
public:
    enum class Kind { RoundButton, SpriteButton, CheckBox, Radio };

    // A rounded button, or a check box or radio button of the given picture scheme.
    DrawnControl(Kind kind, const QString& name, const QString& caption, QWidget* parent, int scheme = 2);
    // A sprite button: the pictures of its normal, mouse-over and pressed states (more or
    // fewer are fine) of the resource kind, cut out by their corner colour, and the
    // caption under them.
    DrawnControl(const QString& name, const QStringList& pictures, const QString& caption, QWidget* parent,
                 const QString& pictureKind = QStringLiteral("GIF"));
    ~DrawnControl() override;

    Kind kind() const { return m_kind; }
    cButton& painter() const { return *m_painter; }

    // Without the accelerator's "&".
    QString text() const;
    void setText(const QString& caption);

    // The caption's font (the window's at creation), and for check boxes and radio
    // buttons its colour, also under the mouse (black at creation; a button picks a
    // colour that reads on its face).
    void setCaptionFont(const QFont& font);
    void setTextColour(const QColor& colour);

    // Check boxes and radio buttons only; the others stay off.
    bool isChecked() const;
    // Repaints; toggled() when the value changes.
    void setChecked(bool on);

    // Builds the faces again from what lies behind the control now; holders call it
    // when they paint their window's background again after the control was shown.
    void renewFace();

Q_SIGNALS:
    void toggled(bool on);

protected:
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setUp(const QString& name, const QString& caption);
    void ownClick();
    void clearOtherRadios();
    bool moveAmongRadios(int step);
    void keyClick();
    void showEnabledState();

    Kind m_kind;
    std::unique_ptr<cButton> m_painter;
    QLabel* m_label = nullptr;
    QShortcut* m_accelerator = nullptr;
    bool m_spaceDown = false;
};
