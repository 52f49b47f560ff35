#include "ServerLifetime.h"

#include "ServerApplication.h"

#include "frame/AutomationEndpoint.h"

#include <QApplication>
#include <QWidget>

namespace {

constexpr int FirstClientWaitMs = 15000;
constexpr int DialogCloseIntervalMs = 100;

} // namespace

ServerLifetime::ServerLifetime(const AutomationEndpoint& endpoint, const ServerApplication& application,
                               StartMode mode)
    : m_endpoint(endpoint), m_application(application)
{
    m_firstClientWait.setSingleShot(true);
    connect(&m_firstClientWait, &QTimer::timeout, this, &ServerLifetime::checkSoon);
    if (mode == StartMode::Automation)
        m_firstClientWait.start(FirstClientWaitMs);
    m_dialogCloser.setInterval(DialogCloseIntervalMs);
    connect(&m_dialogCloser, &QTimer::timeout, this, &ServerLifetime::closeDialogs);
    connect(&endpoint, &AutomationEndpoint::clientsChanged, this, &ServerLifetime::checkSoon);
    // The launcher has come once it has called; a mere probe of the socket does not count.
    connect(&endpoint, &AutomationEndpoint::servingFinished, this, [this] {
        m_firstClientWait.stop();
        checkSoon();
    });
    connect(&application, &ServerApplication::mainWindowClosed, this, &ServerLifetime::checkSoon);
}

bool ServerLifetime::idle() const
{
    return m_endpoint.clientCount() == 0 && !m_application.mainWindowOpen();
}

void ServerLifetime::checkSoon()
{
    // After the closing window or socket has finished going.
    QTimer::singleShot(0, this, &ServerLifetime::check);
}

void ServerLifetime::check()
{
    if (m_firstClientWait.isActive() || !idle()) {
        m_dialogCloser.stop();
        return;
    }
    // Quitting now would end every dialog's event loop at once, and the call would go on
    // with each later dialog answering before it is shown.
    if (m_endpoint.serving()) {
        if (!m_dialogCloser.isActive())
            m_dialogCloser.start();
        closeDialogs();
        return;
    }
    m_dialogCloser.stop();
    QCoreApplication::quit();
}

void ServerLifetime::closeDialogs()
{
    if (QWidget* dialog = QApplication::activeModalWidget())
        dialog->close();
}
