#pragma once

#include "frame/ServerMain.h"

#include <QObject>
#include <QTimer>

class AutomationEndpoint;
class ServerApplication;

// Ends the server when no client holds it and its main window is not open. A server
// started for automation first gives its launcher time to connect and call. The
// server never quits in the middle of a call: when the last client leaves while its
// call still waits in a dialog, nobody is left to answer it, so the dialogs are
// closed (each counts as given up) until the call has ended.
class ServerLifetime : public QObject {
    Q_OBJECT
public:
    ServerLifetime(const AutomationEndpoint& endpoint, const ServerApplication& application, StartMode mode);

    bool idle() const;

private:
    void checkSoon();
    void check();
    void closeDialogs();

    const AutomationEndpoint& m_endpoint;
    const ServerApplication& m_application;
    QTimer m_firstClientWait;
    QTimer m_dialogCloser;
};
