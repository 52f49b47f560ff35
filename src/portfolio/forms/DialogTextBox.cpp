/*
 * Watches one line edit through an event filter and holds the user in it while its text is no
 * number of the box's kind. Focus events arrive in eventFilter, which reads the text afresh
 * through number(); confirm() lets a dialog run the same test when no focus change has done so.
 * Both turn to refuse() on failure.
 */
#include "DialogTextBox.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

DialogTextBox::DialogTextBox(QLineEdit& box, Kind kind) : QObject(&box), m_box(box), m_kind(kind)
{
    box.installEventFilter(this);
}

std::optional<double> DialogTextBox::numberIn(const QString& text, Kind kind)
{
    if (kind == Kind::Text || !rt::IsNumeric(text))
        return std::nullopt;
    try {
        const rt::Variant value(text);
        return kind == Kind::Single ? static_cast<double>(rt::CSng(value)) : rt::CDbl(value);
    } catch (const rt::Error&) {
        return std::nullopt; // past the kind's range
    }
}

std::optional<double> DialogTextBox::number() const
{
    return numberIn(m_box.text(), m_kind);
}

bool DialogTextBox::confirm()
{
    if (m_kind == Kind::Text || number())
        return true;
    refuse();
    return false;
}

void DialogTextBox::refuse()
{
    QApplication::beep();
    // Back after the focus change that is still under way.
    QTimer::singleShot(0, &m_box, [box = &m_box] {
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
    });
}

bool DialogTextBox::eventFilter(QObject* watched, QEvent* event)
{
    // The edit handles the focus event only after this filter returns, and a mouse press after
    // that, which would undo a selection made here; the zero timer runs once both are done.
    if (watched == &m_box && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, &m_box, &QLineEdit::selectAll);
    if (watched == &m_box && event->type() == QEvent::FocusOut && m_kind != Kind::Text) {
        // Only the user moving on leaves the box: another window taking the focus does not.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const bool movedOn = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                             reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
        // A disabled box is let go, since it could not take the focus back.
        if (movedOn && m_box.isEnabled() && !number())
            refuse();
    }
    return QObject::eventFilter(watched, event);
}
