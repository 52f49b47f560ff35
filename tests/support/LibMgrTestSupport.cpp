/*
 * Sets up the surroundings of a library manager under test and makes, reads and damages library
 * files for it. The program's settings, clock and event manager are global, so one
 * ProgramUnderTest at a time should live. The file helpers take a path, open what they need and
 * let go of it before they return.
 */
#include "LibMgrTestSupport.h"

#include "frame/Settings.h"
#include "frame/clsCollector.h"
#include "library/LibrarySchema.h"
#include "platform/db/Database.h"
#include "platform/runtime/Date.h"

#include <QFile>

#include <gtest/gtest.h>

// The members, manager included, are already built when this body runs; the settings are loaded
// and the bus is registered only afterwards.
ProgramUnderTest::ProgramUnderTest()
{
    LoadSettings();
    rt::setClockForTesting([] { return QDateTime(QDate(2026, 12, 18), QTime(9, 30)); });
    setEventMgr(&bus);
    databaseEvent = bus.GetEventHandleFromId(QStringLiteral("DatabaseEvent"));
    // The handler holds this, so the object must stay where it is; the subscription is kept as a
    // member beside the list it fills.
    subscription = databaseEvent->notification.connect(
        [this](const QString& tag, const rt::Variant&) { databaseEvents << tag; });
}

ProgramUnderTest::~ProgramUnderTest()
{
    rt::setClockForTesting({});
    // The global pointer is cleared before the member bus it points to is destroyed.
    setEventMgr(nullptr);
}

QStringList ProgramUnderTest::messageTexts() const
{
    QStringList texts;
    for (const MessageRequest& request : messages.calls())
        texts << request.text;
    return texts;
}

void MakeLibrary(const QString& path, const QString& marker)
{
    std::unique_ptr<db::Database> library = CreateLibrarySchema(path);
    library->execute(QStringLiteral("INSERT INTO Company (Name, Ticker) VALUES (?, ?)"),
                     {rt::Variant(marker), rt::Variant("MRK")});
}

// Gives an empty string when the library has no company.
QString MarkerOf(db::Database& library)
{
    const db::Snapshot rows =
        library.openQuery(QStringLiteral("SELECT Name FROM Company ORDER BY CompanyId"));
    return rows.eof() ? QString() : rows.field(0).toString();
}

QString MarkerOfFile(const QString& path)
{
    std::unique_ptr<db::Database> library = db::Database::open(path, db::OpenMode::ReadOnly);
    return MarkerOf(*library);
}

void MakeForeignFile(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QByteArray bytes(4096, '\0');
    // The text is 15 bytes long and replaces 15, so the file stays at 4096 bytes.
    bytes.replace(4, 15, "Standard Jet DB");
    file.write(bytes);
}

void MakeShadowedPricesLibrary(const QString& path)
{
    MakeLibrary(path);
    std::unique_ptr<db::Database> library = db::Database::open(path);
    library->connection().exec(QStringLiteral("ALTER TABLE Prices RENAME TO PricesKept"));
    library->connection().exec(QStringLiteral("CREATE VIEW Prices AS SELECT * FROM PricesKept"));
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Numbers are padded to three digits, as in MARK007, so up to 999 no marker is the beginning of
// another.
void AddManyNotes(const QString& path, int count)
{
    std::unique_ptr<db::Database> library = db::Database::open(path);
    library->beginTrans();
    for (int i = 1; i <= count; ++i)
        library->execute(QStringLiteral("INSERT INTO Notes (Companyid, note) VALUES (?, ?)"),
                         {rt::Variant(std::int32_t{i}),
                          rt::Variant(QStringLiteral("MARK%1").arg(i, 3, 10, QLatin1Char('0')) + QString(200, 'n'))});
    library->commitTrans();
}

void DamagePageHolding(const QString& path, const QByteArray& text)
{
    constexpr qsizetype PageSize = 4096;
    QByteArray bytes = FileBytes(path);
    const qsizetype at = bytes.indexOf(text);
    // Also stops when the text isn't found (-1). The assertion leaves only this function, with the
    // file untouched.
    ASSERT_GT(at, PageSize) << "the text lies past the first page";
    // Rounds down to the page start: text at 9000 lies in page 2, so bytes 8192 to 12287 are
    // overwritten and the file keeps its size.
    bytes.replace(at / PageSize * PageSize, PageSize, QByteArray(PageSize, '\xA5'));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
