// Times LoadSettings and a round of key reads on a vd.ini of about 10 MB (a settings
// file grown by years of window and list sections), the file older than its time
// stamps can vouch for at once, as at a real start. Run by hand: bench_settings [runs].

#include "frame/Settings.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

constexpr int Sections = 30000;
constexpr int KeysPerSection = 20;

void writeLargeSettings(const QString& path)
{
    QByteArray text = "[Setup]\r\nDatabase=/data/vd.mdb\r\n[Global]\r\nZoningFactor=3\r\n";
    for (int s = 0; s < Sections; ++s) {
        text += "[frmList" + QByteArray::number(s) + "]\r\n";
        for (int k = 0; k < KeysPerSection; ++k)
            text += "Column" + QByteArray::number(k) + "=" + QByteArray::number(s * 37 + k) + "\r\n";
    }
    text += "[TRS]\r\nShowPAR=True\r\nSalesColor=&H8000&\r\n";
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
    std::printf("vd.ini of %.1f MB\n", double(text.size()) / 1e6);
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QTemporaryDir home;
    qputenv("VELDRIN_HOME", home.path().toUtf8());
    writeLargeSettings(home.filePath(QStringLiteral("vd.ini")));
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));

    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        LoadSettings();
        for (int i = 0; i < 20; ++i)
            GetIniSetting(QStringLiteral("frmList%1").arg(i * 997), QStringLiteral("Column7"));
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("LoadSettings and 20 reads, first (the start): %.1f ms\n", times.front());
    std::sort(times.begin(), times.end());
    std::printf("median over %d runs: %.1f ms\n", runs, times[times.size() / 2]);
    return ShowPAR ? 0 : 1;
}
