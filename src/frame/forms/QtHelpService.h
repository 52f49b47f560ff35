#pragma once

#include "QtShellService.h"

#include "frame/CommonDialogs.h"

// The program's help: one HTML page per context id ("235.html") and a keyword index
// ("index.html") in the help folder, opened in the user's browser. A page that is
// not there, or that cannot be opened, says so.
class QtHelpService : public HelpService {
public:
    explicit QtHelpService(QString helpFolder, UrlOpener opener = OpenWithDesktop);

    void showContext(std::int32_t contextId) override;
    void showKeyword(const QString& keyword) override;

    QString topicPage(std::int32_t contextId) const;
    QString indexPage() const;

private:
    void openPage(const QString& page, const QString& fragment, const QString& what);

    QString m_folder;
    UrlOpener m_open;
};
