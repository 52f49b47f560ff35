#pragma once

#include "frame/CommonDialogs.h"

#include <QUrl>

#include <functional>

// Hands an address to the desktop; true when the desktop took it.
using UrlOpener = std::function<bool(const QUrl&)>;
bool OpenWithDesktop(const QUrl& url);

// What the shell may open for a text from a web link, a company file or a setting:
// an http or https address, or an existing document that is no program. Anything
// else (other schemes, programs, launchers, folders, missing files) gives an empty
// URL, so that such a text can never start a program.
QUrl ShellTarget(const QString& documentOrAddress);

class QtShellService : public ShellService {
public:
    explicit QtShellService(UrlOpener opener = OpenWithDesktop);
    bool open(const QString& documentOrAddress) override;

private:
    UrlOpener m_open;
};
