// The peak memory of two roads that take a file from outside whole, to be read with
// /usr/bin/time -v: a price file through the price import's preview, and a portfolio
// package unpacked as its import does (into a work folder, a piece at a time).
// Run by hand:
//   bench_file_road_peaks price FILE     (answers "go on" to every bad line)
//   bench_file_road_peaks package FILE   (the import's 256 MB cap)

#include "FakeMessageService.h"
#include "LibraryBuilder.h"
#include "TempHome.h"

#include "exchange/PriceImport.h"
#include "exchange/PriceSupport.h"

#include "platform/zip/ZipArchive.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

int price(const QString& path)
{
    TempHome home;
    FakeMessageService messages;
    const BuiltLibrary built = BuildLibrary(home.file(QStringLiteral("vd.mdb")), {TenYearCompany()});
    const std::optional<QString> text = ReadPriceText(path);
    if (!text) {
        std::printf("not read\n");
        return 1;
    }
    PriceImport import(*built.database);
    const bool read = import.load(*text, PriceFileLayout{});
    std::printf("read to its end: %s, rows %zu, messages %zu\n", read ? "yes" : "no", import.rows().size(),
                messages.calls().size());
    return 0;
}

int package(const QString& path)
{
    QTemporaryDir work;
    QString error;
    const auto entries = zipfile::ExtractArchive(path, work.path(), 256 * 1024 * 1024, error);
    std::printf("%s\n", entries ? qPrintable(QStringLiteral("entries %1").arg(entries->size())) : qPrintable(error));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 3 && args[1] == QLatin1String("price"))
        return price(args[2]);
    if (args.size() == 3 && args[1] == QLatin1String("package"))
        return package(args[2]);
    std::fprintf(stderr, "usage: bench_file_road_peaks price|package FILE\n");
    return 2;
}
