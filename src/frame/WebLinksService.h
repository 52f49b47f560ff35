#pragma once

#include <QList>
#include <QString>

#include <optional>

// What the company windows and the registry ask of the web-links database (Urldb.mdb),
// which lives with the data exchange above them. The data exchange's service hands it
// out; with none the database reads as one that cannot be opened.
class WebLinksService {
public:
    struct SearchLink {
        QString name;
        QString url;
    };

    virtual ~WebLinksService() = default;

    // Opens the database on first use (failures are shown by the opener); True when open.
    virtual bool openUrlDb() = 0;
    // The query links ordered by name; nullopt when the database cannot be opened.
    virtual std::optional<QList<SearchLink>> queryLinks() = 0;
    // The stored company link of a ticker (trailing digits ignored); nullopt when the
    // ticker has no row.
    virtual std::optional<QString> companyUrl(const QString& ticker) = 0;
    // Adds, changes or, for an empty link, deletes the company link of a ticker (its
    // trailing digits ignored) with Query off; the new row is named after the company.
    // False when the database cannot be opened; other failures are rt::Error.
    virtual bool setCompanyUrl(const QString& /*ticker*/, const QString& /*companyName*/, const QString& /*url*/)
    {
        return false;
    }
    // Closes the database (the program's shut-down); it opens again on the next use.
    virtual void closeUrlDb() {}
};

// The database of the registered ExchangeService; nullptr without either.
WebLinksService* webLinksService();
