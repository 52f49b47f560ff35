#include "ServerLifetime.h"

#include "ServerApplication.h"

#include "frame/AutomationEndpoint.h"

#include <QCoreApplication>

namespace {

constexpr int FirstClientWaitMs = 15000;

} // namespace

ServerLifetime::ServerLifetime(const AutomationEndpoint& endpoint, const ServerApplication& application,
                               StartMode mode)
    : m_endpoint(endpoint), m_application(application)
{
    m_firstClientWait.setSingleShot(true);
    connect(&m_firstClientWait, &QTimer::timeout, this, &ServerLifetime::checkSoon);
    if (mode == StartMode::Automation)
        m_firstClientWait.start(FirstClientWaitMs);
    connect(&endpoint, &AutomationEndpoint::clientsChanged, this, &ServerLifetime::checkSoon);
    connect(&application, &ServerApplication::mainWindowClosed, this, &ServerLifetime::checkSoon);
}

bool ServerLifetime::idle() const
{
    return m_endpoint.clientCount() == 0 && !m_application.mainWindowOpen();
}

void ServerLifetime::checkSoon()
{
    // After the closing window or socket has finished going.
    QTimer::singleShot(0, this, [this] {
        if (!m_firstClientWait.isActive() && idle())
            QCoreApplication::quit();
    });
}
