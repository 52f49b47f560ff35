#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>

namespace forms {

struct MessageBoxSpec {
    QString text;
    QString title; // empty: the application's display name
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> buttons{QMessageBox::Ok};
    int defaultIndex = 0; // into buttons
};

// Shows the box modally over the active window and answers the index of the button
// chosen (Esc chooses Cancel where there is one).
int ShowMessageBox(const MessageBoxSpec& spec);

} // namespace forms
