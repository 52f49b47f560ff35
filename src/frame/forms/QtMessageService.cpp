/*
 * Shows a message request as a box and translates the button pressed into the caller's answer. The
 * requested button set becomes an ordered list of pairs: the first halves are the box's buttons,
 * and the index the box returns picks the second half from the same list.
 */
#include "QtMessageService.h"

#include "platform/forms/MessageBox.h"

#include <utility>
#include <vector>

namespace {

using Choice = std::pair<QMessageBox::StandardButton, MessageAnswer>;

// The order of the pairs is also the numbering that a request's defaultButton refers to.
std::vector<Choice> choicesOf(MessageButtons buttons)
{
    using A = MessageAnswer;
    using B = QMessageBox;
    switch (buttons) {
    case MessageButtons::OK:
        return {{B::Ok, A::OK}};
    case MessageButtons::OKCancel:
        return {{B::Ok, A::OK}, {B::Cancel, A::Cancel}};
    case MessageButtons::YesNo:
        return {{B::Yes, A::Yes}, {B::No, A::No}};
    case MessageButtons::YesNoCancel:
        return {{B::Yes, A::Yes}, {B::No, A::No}, {B::Cancel, A::Cancel}};
    case MessageButtons::RetryCancel:
        return {{B::Retry, A::Retry}, {B::Cancel, A::Cancel}};
    case MessageButtons::AbortRetryIgnore:
        return {{B::Abort, A::Abort}, {B::Retry, A::Retry}, {B::Ignore, A::Ignore}};
    }
    // Reached by a value that no case names; one OK pair keeps the list from being empty, so index
    // 0 stays valid as the default.
    return {{B::Ok, A::OK}};
}

QMessageBox::Icon iconOf(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

MessageAnswer QtMessageService::show(const MessageRequest& request)
{
    const std::vector<Choice> choices = choicesOf(request.buttons);
    forms::MessageBoxSpec spec;
    spec.text = request.text;
    // The program's own title, never the executable's name.
    spec.title = request.title.isEmpty() ? QStringLiteral("Veldrin") : request.title;
    spec.icon = iconOf(request.icon);
    // A button already in the spec would shift the box's indexes against choices.
    spec.buttons.clear();
    for (const Choice& choice : choices)
        spec.buttons.append(choice.first);
    // defaultButton counts from 1: for YesNoCancel, 3 becomes index 2 (Cancel), while 0 or 4 falls
    // outside the list and gives index 0 (Yes).
    const int defaultIndex = request.defaultButton - 1;
    spec.defaultIndex =
        defaultIndex >= 0 && defaultIndex < static_cast<int>(choices.size()) ? defaultIndex : 0;
    const int chosen = forms::ShowMessageBox(spec);
    return choices[static_cast<std::size_t>(chosen)].second;
}
