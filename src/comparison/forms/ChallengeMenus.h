#pragma once

#include "DocumentMenus.h"

class QAction;
class QWidget;

// The challenge window's menus. The window prints and opens the help topics; every
// other item goes to the command router by its caption.
class ChallengeMenus : public DocumentMenus {
public:
    explicit ChallengeMenus(QWidget& window);

    QAction* print = nullptr;

private:
    void buildFile();
    void buildEdit();
    void buildOptions();
    void buildHelp();
};
