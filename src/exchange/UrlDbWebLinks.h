#pragma once

#include "frame/WebLinksService.h"

// The web-links service over the web-links database (UrlDb.h), for the windows and
// the registry below the data exchange.
class UrlDbWebLinks : public WebLinksService {
public:
    bool openUrlDb() override;
    std::optional<QList<SearchLink>> queryLinks() override;
    std::optional<QString> companyUrl(const QString& ticker) override;
    bool setCompanyUrl(const QString& ticker, const QString& companyName, const QString& url) override;
    void closeUrlDb() override;
};
