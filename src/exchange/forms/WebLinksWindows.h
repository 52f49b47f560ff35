#pragma once

#include <QPointer>
#include <QString>

class frmInternet;

// The one Internet access window of the run, created on first use once the web-links
// database opens, and forgotten when it closes. The window belongs to the main
// window's client area (or to itself, closing, when there is none).
class WebLinksWindows {
public:
    void ShowInternetAccess();
    void AddCompanyURL(const QString& ticker, const QString& name);

    // The window, created when the database opens and none exists; nullptr otherwise.
    frmInternet* EnsureInternetWindow();
    frmInternet* window() const;

private:
    QPointer<frmInternet> m_window;
};
