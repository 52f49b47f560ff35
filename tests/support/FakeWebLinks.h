#pragma once

#include "frame/WebLinksService.h"

#include <QStringList>

#include <map>

// Registers itself as the web-links service for its lifetime: company links by
// ticker in a map, the query links as given, and a database that opens or not.
class FakeWebLinks : public WebLinksService {
public:
    FakeWebLinks() { setWebLinksService(this); }
    ~FakeWebLinks() override { setWebLinksService(nullptr); }
    FakeWebLinks(const FakeWebLinks&) = delete;
    FakeWebLinks& operator=(const FakeWebLinks&) = delete;

    bool openUrlDb() override
    {
        ++opens;
        return available;
    }
    std::optional<QList<SearchLink>> queryLinks() override
    {
        ++queries;
        if (!available)
            return std::nullopt;
        return searchLinks;
    }
    std::optional<QString> companyUrl(const QString& ticker) override
    {
        asked << ticker;
        const auto found = urls.find(ticker);
        if (!available || found == urls.end())
            return std::nullopt;
        return found->second;
    }
    bool setCompanyUrl(const QString& ticker, const QString& companyName, const QString& url) override
    {
        if (!available)
            return false;
        names[ticker] = companyName;
        if (url.isEmpty())
            urls.erase(ticker);
        else
            urls[ticker] = url;
        return true;
    }

    void closeUrlDb() override { ++closes; }

    bool available = true;
    QList<SearchLink> searchLinks;
    std::map<QString, QString> urls;  // by ticker
    std::map<QString, QString> names; // the company name each stored link was given
    QStringList asked;
    int opens = 0;
    int queries = 0;
    int closes = 0;
};
