#pragma once

#include "FakeLibraryWindows.h"
#include "FakeMessageService.h"
#include "PrinterDialogs.h"
#include "TempHome.h"

#include "frame/clsEventMgr.h"
#include "library/clsLibMgr.h"

#include <QStringList>

#include <memory>

// A program folder with its first-run settings ([Setup] Database names vd.mdb there),
// the fakes that the manager talks to, a listener on DatabaseEvent and the manager.
struct ProgramUnderTest {
    ProgramUnderTest();
    ~ProgramUnderTest();
    ProgramUnderTest(const ProgramUnderTest&) = delete;
    ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;

    QString file(const QString& name) const { return home.file(name); }
    QStringList messageTexts() const;

    TempHome home;
    FakeMessageService messages;
    PrinterDialogs dialogs;
    FakeLibraryWindows window;
    clsEventMgr bus;
    QStringList databaseEvents;
    std::shared_ptr<clsEvent> databaseEvent;
    clsEvent::Subscription subscription;
    clsLibMgr manager;
};

// A new, empty library at path whose only company is named marker.
void MakeLibrary(const QString& path, const QString& marker = QStringLiteral("Marker"));
// A library whose Prices table was renamed, a view named Prices standing in its place.
void MakeShadowedPricesLibrary(const QString& path);
// The name of the first company of the library.
QString MarkerOf(db::Database& library);
QString MarkerOfFile(const QString& path);
// A file that no database engine of ours reads (an old library's header and zeros).
void MakeForeignFile(const QString& path);
QByteArray FileBytes(const QString& path);
// Adds count notes whose texts hold "MARK<number>" and fill many pages.
void AddManyNotes(const QString& path, int count);
// Overwrites with garbage the page of the library file that holds text: a damaged page.
void DamagePageHolding(const QString& path, const QByteArray& text);
