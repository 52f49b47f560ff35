#pragma once

#include "frame/MessageService.h"

#include <QElapsedTimer>

#include <deque>
#include <initializer_list>
#include <vector>

// Registers itself as the message service for its lifetime (restoring the
// previous one afterwards), records every message and answers as scripted;
// past the script it answers with the message's default button.
class FakeMessageService : public MessageService {
public:
    FakeMessageService();
    ~FakeMessageService() override;
    FakeMessageService(const FakeMessageService&) = delete;
    FakeMessageService& operator=(const FakeMessageService&) = delete;

    void script(std::initializer_list<MessageAnswer> answers);
    MessageAnswer show(const MessageRequest& request) override;

    const std::vector<MessageRequest>& calls() const { return m_calls; }
    // Forgets the messages shown and what is left of the script.
    void clear();
    // The most recent message; a default request when none was shown.
    MessageRequest last() const;
    // From here on, each message's time is kept: the milliseconds from this call until
    // it was shown, in the order shown.
    void startClock();
    const std::vector<qint64>& shownAfterStart() const { return m_times; }

private:
    MessageService* m_previous;
    std::deque<MessageAnswer> m_answers;
    std::vector<MessageRequest> m_calls;
    QElapsedTimer m_clock;
    std::vector<qint64> m_times;
};
