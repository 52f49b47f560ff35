#pragma once

#include "DocumentMenus.h"

class QAction;
class QWidget;

// The comparison window's menus. The window handles the Edit and View items, the help
// topics and printing; every other item goes to the command router by its caption.
class ParivoxMenus : public DocumentMenus {
public:
    explicit ParivoxMenus(QWidget& window);

    QAction* print = nullptr;
    QAction* circleAll = nullptr;
    QAction* circleNone = nullptr;
    QAction* zoom = nullptr;
    QAction* zoomSeparator = nullptr;
    QAction* selectCompanies = nullptr;
    QAction* customizeCriteria = nullptr;

private:
    void buildFile();
    void buildEdit();
    void buildView();
    void buildOptions();
    void buildHelp();
};
