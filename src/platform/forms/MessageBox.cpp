/*
 * Builds a modal message box from a spec and turns the clicked button back into its index in the
 * spec's list.
 */
#include "MessageBox.h"

#include <QApplication>
#include <QPushButton>

namespace forms {

int ShowMessageBox(const MessageBoxSpec& spec)
{
    const QString title = spec.title.isEmpty() ? QApplication::applicationDisplayName() : spec.title;
    QMessageBox box(spec.icon, title, spec.text, QMessageBox::NoButton, QApplication::activeWindow());
    QList<QPushButton*> buttons;
    for (const QMessageBox::StandardButton button : spec.buttons) {
        buttons.append(box.addButton(button));
        if (button == QMessageBox::Cancel)
            box.setEscapeButton(buttons.back());
    }
    // An index outside the list falls back to the first button: with two buttons, 2 becomes 0.
    const int defaultIndex =
        spec.defaultIndex >= 0 && spec.defaultIndex < buttons.size() ? spec.defaultIndex : 0;
    if (!buttons.isEmpty())
        box.setDefaultButton(buttons[defaultIndex]);
    box.exec();
    // A clicked button that is null or not in the list gives -1, and the default index is answered
    // instead.
    const auto chosen = buttons.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
    return chosen < 0 ? defaultIndex : static_cast<int>(chosen);
}

} // namespace forms
