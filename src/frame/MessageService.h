#pragma once

#include <QString>

// Message boxes for every layer. The server registers the window-system
// implementation at start-up; tests register a recording fake. With none
// registered, a message shows nothing and answers with its default button.

enum class MessageButtons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MessageIcon { None, Information, Question, Exclamation, Critical };
// Numbered as the original's message box answered.
enum class MessageAnswer { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct MessageRequest {
    QString text;
    MessageButtons buttons = MessageButtons::OK;
    MessageIcon icon = MessageIcon::None;
    QString title; // empty: the program's own title
    int defaultButton = 1; // 1 to 3 in the order the buttons are listed above
};

// The answer of the request's default button; a number past its buttons means the first.
MessageAnswer DefaultAnswer(const MessageRequest& request);

class MessageService {
public:
    virtual ~MessageService() = default;
    virtual MessageAnswer show(const MessageRequest& request) = 0;
};

// The service is not owned; nullptr unregisters it.
void setMessageService(MessageService* service);
MessageService* messageService();

MessageAnswer ShowMessage(const QString& text, MessageButtons buttons = MessageButtons::OK,
                          MessageIcon icon = MessageIcon::None, const QString& title = QString(),
                          int defaultButton = 1);
