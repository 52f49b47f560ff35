#pragma once

#include "frame/CommonDialogs.h"

#include <QString>
#include <QStringList>

// Registers itself as the shell for its lifetime: records every document and web address
// it is asked to open, and opens none; each open succeeds unless opens is false.
class FakeShellService : public ShellService {
public:
    FakeShellService() { setShellService(this); }
    ~FakeShellService() override { setShellService(nullptr); }
    FakeShellService(const FakeShellService&) = delete;
    FakeShellService& operator=(const FakeShellService&) = delete;

    bool open(const QString& documentOrAddress) override
    {
        opened << documentOrAddress;
        return opens;
    }

    bool opens = true;
    // What was asked to open, in order.
    QStringList opened;
};
