#include "QtOpenOrNewService.h"

#include "frmOpenOrNew.h"

#include "frame/MainWindowService.h"

void QtOpenOrNewService::showOpenOrNew(clsCollector& bag)
{
    MainWindowService* main = mainWindowService();
    frmOpenOrNew window(main ? main->window() : nullptr);
    window.setParameters(&bag);
    window.exec();
}
