/*
 * Answers message requests through one registered service, kept as a plain pointer. ShowMessage
 * packs its arguments into a request and hands it on; with no service it falls back to
 * DefaultAnswer, which picks from the button list that answersOf gives.
 */
#include "MessageService.h"

#include <vector>

namespace {

MessageService* registeredService = nullptr;

std::vector<MessageAnswer> answersOf(MessageButtons buttons)
{
    using A = MessageAnswer;
    switch (buttons) {
    case MessageButtons::OK:
        return {A::OK};
    case MessageButtons::OKCancel:
        return {A::OK, A::Cancel};
    case MessageButtons::YesNo:
        return {A::Yes, A::No};
    case MessageButtons::YesNoCancel:
        return {A::Yes, A::No, A::Cancel};
    case MessageButtons::RetryCancel:
        return {A::Retry, A::Cancel};
    case MessageButtons::AbortRetryIgnore:
        return {A::Abort, A::Retry, A::Ignore};
    }
    // Reached only by a value outside the enumeration; the list must not be empty, because
    // DefaultAnswer calls front() on it.
    return {A::OK};
}

} // namespace

MessageAnswer DefaultAnswer(const MessageRequest& request)
{
    const std::vector<MessageAnswer> answers = answersOf(request.buttons);
    // defaultButton counts from 1: for YesNo, 2 gives index 1, which is No, while 0 or 3 falls
    // outside the list and gives Yes.
    const int index = request.defaultButton - 1;
    if (index < 0 || index >= static_cast<int>(answers.size()))
        return answers.front();
    return answers[static_cast<std::size_t>(index)];
}

void setMessageService(MessageService* service)
{
    registeredService = service;
}

MessageService* messageService()
{
    return registeredService;
}

MessageAnswer ShowMessage(const QString& text, MessageButtons buttons, MessageIcon icon, const QString& title,
                          int defaultButton)
{
    const MessageRequest request{text, buttons, icon, title, defaultButton};
    if (!registeredService)
        return DefaultAnswer(request);
    return registeredService->show(request);
}
