/*
 * Runs each locator dialog modally on the stack; exec() blocks until it closes, so a choice is
 * read while the dialog still exists.
 */
#include "QtCompanyFinderWindows.h"

#include "frmCompanyFinder.h"
#include "frmOpenCompanyDB.h"

#include <QApplication>

void QtCompanyFinderWindows::showCompanyFinder(clsCollector& bag)
{
    frmCompanyFinder window(bag, QApplication::activeWindow());
    window.exec();
}

OpenCompanyDBChoice QtCompanyFinderWindows::showOpenCompanyDB()
{
    frmOpenCompanyDB window(QApplication::activeWindow());
    window.exec();
    return window.result();
}
