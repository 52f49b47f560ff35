// The yardstick of bench_startup: a bare Qt program that shows an empty MDI window
// with a docked list of every company of the library given as its argument, read
// with the SQLite C API, and says "ready" on stderr once the window stands.

#include <QApplication>
#include <QDockWidget>
#include <QHeaderView>
#include <QMainWindow>
#include <QMdiArea>
#include <QTableWidget>
#include <QTimer>

#include <sqlite3.h>

#include <cstdio>

namespace {

// The select order is the table's column order: fillList copies column c of the result into column
// c of the list, so a column added here also needs its header label and a higher column count
// there.
const char* const ListSql = "SELECT CompanyId, Ticker, Name, LastUpdate, CurrentPriceDate, DateOfData, "
                            "SyncOutlierFlag, DataLocked FROM Company";

QString columnText(sqlite3_stmt* statement, int column)
{
    // SQLite returns a null pointer for SQL NULL, which becomes an empty string. The text is
    // copied at once because the pointer only holds until the statement steps on.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? QString::fromUtf8(text) : QString();
}

void fillList(QTableWidget& list, const QByteArray& path)
{
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(path.constData(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "cannot open %s\n", path.constData());
        // SQLite normally hands back a handle even when opening fails, so it is closed on this
        // path too.
        sqlite3_close(handle);
        return;
    }
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(handle, ListSql, -1, &statement, nullptr);
    list.setColumnCount(8);
    list.setHorizontalHeaderLabels({QString(), QStringLiteral("Ticker"), QStringLiteral("Name"),
                                    QStringLiteral("Updated"), QString(), QString(), QString(),
                                    QStringLiteral("L")});
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const int row = list.rowCount();
        list.insertRow(row);
        for (int c = 0; c < 8; ++c)
            list.setItem(row, c, new QTableWidgetItem(columnText(statement, c)));
    }
    // The statement goes before the connection, since sqlite3_close refuses to close while a
    // statement is still open.
    sqlite3_finalize(statement);
    sqlite3_close(handle);
    // Sorting by name waits until all rows are in; with sorting active during the fill, a row
    // could move between two setItem calls.
    list.sortItems(2);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_bare_mdi library\n");
        return 2;
    }
    QMainWindow window;
    window.setCentralWidget(new QMdiArea);
    auto* dock = new QDockWidget(QStringLiteral("Stock Library"));
    auto* list = new QTableWidget;
    list->verticalHeader()->hide();
    fillList(*list, QByteArray(argv[1]));
    dock->setWidget(list);
    window.addDockWidget(Qt::LeftDockWidgetArea, dock);
    window.resize(1024, 768);
    window.show();
    // A zero timer fires only once the event loop runs, so the word is printed after show() and
    // from inside exec(), not while the window is still being set up.
    QTimer::singleShot(0, [] {
        std::fputs("ready\n", stderr);
        std::fflush(stderr);
    });
    return QApplication::exec();
}
