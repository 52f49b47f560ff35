#pragma once

#include "frame/ServerMain.h"

#include <QObject>
#include <QTimer>

class AutomationEndpoint;
class ServerApplication;

// Ends the server when no client holds it and its main window is not open. A server
// started for automation first gives its launcher time to connect.
class ServerLifetime : public QObject {
    Q_OBJECT
public:
    ServerLifetime(const AutomationEndpoint& endpoint, const ServerApplication& application, StartMode mode);

    bool idle() const;

private:
    void checkSoon();

    const AutomationEndpoint& m_endpoint;
    const ServerApplication& m_application;
    QTimer m_firstClientWait;
};
