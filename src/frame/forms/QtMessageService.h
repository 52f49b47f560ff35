#pragma once

#include "frame/MessageService.h"

// Message boxes on the screen. The server registers one at start-up.
class QtMessageService : public MessageService {
public:
    MessageAnswer show(const MessageRequest& request) override;
};
