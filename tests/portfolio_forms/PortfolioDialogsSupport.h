#pragma once

#include "FakeMessageService.h"
#include "LibraryBuilder.h"
#include "QtPrinters.h"
#include "TempHome.h"

#include "frame/clsEventMgr.h"
#include "library/CurrentLibrary.h"
#include "ui/clsCtrlBitmaps.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

// Keys as the keyboard sends them, to the widget that has them.
inline void typeText(QWidget& widget, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(&widget, &press);
    }
}

inline void pressKey(QWidget& widget, int key)
{
    const QString text = key == Qt::Key_Return ? QStringLiteral("\r")
                         : key == Qt::Key_Escape ? QStringLiteral("\x1b")
                                                 : QString();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&widget, &press);
}

// A company with its name, ticker and exchange id only.
inline CompanyFixture company(const QString& name, const QString& ticker, const rt::Variant& exchangeID)
{
    CompanyFixture c;
    c.name = name;
    c.ticker = ticker;
    c.columns = {{QStringLiteral("ExchangeID"), exchangeID}};
    return c;
}

// A fresh program folder and library, the shared control pictures, an event bus and
// recorded messages.
class PortfolioDialogsTest : public testing::Test {
protected:
    explicit PortfolioDialogsTest(const std::vector<CompanyFixture>& companies = {})
        : built(BuildLibrary(home.file(QStringLiteral("vd.mdb")), companies))
    {
        setCurrentLibrary(built.database.get());
        setCtrlBitmaps(&bitmaps);
        setEventMgr(&bus);
    }
    ~PortfolioDialogsTest() override
    {
        setEventMgr(nullptr);
        setCtrlBitmaps(nullptr);
        setCurrentLibrary(nullptr);
    }

    TempHome home;
    BuiltLibrary built;
    clsCtrlBitmaps bitmaps;
    clsEventMgr bus;
    FakeMessageService messages;
};
