/*
 * Answers messages from a queue filled by script, one answer per message, after recording the
 * request.
 */
#include "FakeMessageService.h"

FakeMessageService::FakeMessageService() : m_previous(messageService())
{
    setMessageService(this);
}

FakeMessageService::~FakeMessageService()
{
    setMessageService(m_previous);
}

void FakeMessageService::script(std::initializer_list<MessageAnswer> answers)
{
    m_answers.insert(m_answers.end(), answers.begin(), answers.end());
}

MessageAnswer FakeMessageService::show(const MessageRequest& request)
{
    m_calls.push_back(request);
    // The clock is invalid until startClock, so earlier messages get no time and there can be
    // fewer times than calls.
    if (m_clock.isValid())
        m_times.push_back(m_clock.elapsed());
    if (m_answers.empty())
        return DefaultAnswer(request);
    const MessageAnswer answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

MessageRequest FakeMessageService::last() const
{
    return m_calls.empty() ? MessageRequest{} : m_calls.back();
}

void FakeMessageService::clear()
{
    // The clock is left running, so later times still count from the last startClock.
    m_calls.clear();
    m_answers.clear();
    m_times.clear();
}

void FakeMessageService::startClock()
{
    m_times.clear();
    m_clock.start();
}
