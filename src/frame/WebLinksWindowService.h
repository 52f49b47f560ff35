#pragma once

#include <QString>

// What the main window, its router and the company windows ask of the web-links
// windows, which live with the data exchange above them. The server registers them;
// tests register a fake. With none registered nothing is shown.
class WebLinksWindowService {
public:
    virtual ~WebLinksWindowService() = default;
    // The Internet access window, created once the web-links database opens.
    virtual void ShowInternetAccess() = 0;
    // The same window's add-a-link dialog with the company's ticker and name filled in.
    virtual void AddCompanyURL(const QString& ticker, const QString& name) = 0;
};

// The service is not owned; nullptr unregisters it.
void setWebLinksWindowService(WebLinksWindowService* service);
WebLinksWindowService* webLinksWindowService();
