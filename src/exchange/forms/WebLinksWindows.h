#pragma once

#include "frame/WebLinksWindowService.h"

#include <QPointer>

class frmInternet;

// The one Internet access window of the run, created on first use once the web-links
// database opens, and forgotten when it closes. The window belongs to the main
// window's client area (or to itself, closing, when there is none).
class WebLinksWindows : public WebLinksWindowService {
public:
    void ShowInternetAccess() override;
    void AddCompanyURL(const QString& ticker, const QString& name) override;

    // The window, created when the database opens and none exists; nullptr otherwise.
    frmInternet* EnsureInternetWindow();
    frmInternet* window() const;

private:
    QPointer<frmInternet> m_window;
};

// Registers the web-links windows with the frame's seam; Unregister drops them again.
void RegisterWebLinksWindows();
void UnregisterWebLinksWindows();
