/*
 * Creates the Internet access window on first demand, then shows it or hands it a new link.
 */
#include "WebLinksWindows.h"

#include "frmInternet.h"

#include "exchange/UrlDb.h"

frmInternet* WebLinksWindows::window() const
{
    return m_window.data();
}

frmInternet* WebLinksWindows::EnsureInternetWindow()
{
    // The QPointer turns null once the window is deleted, so the next call opens the database and
    // builds a new window.
    if (!m_window && OpenUrlDb())
        m_window = new frmInternet;
    return m_window.data();
}

void WebLinksWindows::ShowInternetAccess()
{
    frmInternet* window = EnsureInternetWindow();
    if (!window)
        return;
    QWidget& frame = window->frameWindow();
    frame.show();
    window->show();
    frame.raise();
    frame.activateWindow();
}

void WebLinksWindows::AddCompanyURL(const QString& ticker, const QString& name)
{
    if (frmInternet* window = EnsureInternetWindow())
        window->AddURL(ticker, name);
}
