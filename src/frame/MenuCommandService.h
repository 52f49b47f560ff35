#pragma once

#include <QString>

// The central command router, which lives with the main window above the document
// windows. Every menu item a window does not handle itself is passed on by its caption.
// The main window hands out the router; without either a caption does nothing.
class MenuCommandService {
public:
    virtual ~MenuCommandService() = default;
    virtual void DoMenuCommand(const QString& caption) = 0;
};

// The router of the registered main window; nullptr without either.
MenuCommandService* menuCommandService();
// Passes the caption to the registered router; nothing when none is registered.
void DoMenuCommand(const QString& caption);
