#pragma once

#include "TempHome.h"

#include <QByteArray>
#include <QTemporaryDir>

// A program folder of its own (HTTPCtrl.ini, vd.ini) and a configuration folder of its
// own (the key of protected values) for each test.
class OnlineFixture {
public:
    OnlineFixture() : m_oldConfig(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    }
    ~OnlineFixture() { qputenv("XDG_CONFIG_HOME", m_oldConfig); }
    OnlineFixture(const OnlineFixture&) = delete;
    OnlineFixture& operator=(const OnlineFixture&) = delete;

    TempHome home;

private:
    QTemporaryDir m_config;
    QByteArray m_oldConfig;
};
