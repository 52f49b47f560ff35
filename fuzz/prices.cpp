// The price-file reader on any text, in the default and in a tab-separated layout:
// a line either gives its values or raises subscript out of range or type mismatch,
// and a date read writes out as mm/dd/yyyy.

#include "exchange/PriceLines.h"
#include "frame/TextSplitting.h"
#include "platform/runtime/Codec1252.h"
#include "platform/runtime/Error.h"

#include <QByteArray>
#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

void readLines(QString text, const PriceFileLayout& layout)
{
    qsizetype before = text.size();
    while (!text.isEmpty()) {
        const QString line = PopLine(text);
        require(text.size() < before);
        before = text.size();
        if (IsSkippedPriceLine(line))
            continue;
        try {
            const PriceLine read = ReadPriceLine(line, layout);
            require(std::isfinite(read.price) && std::isfinite(read.high) && std::isfinite(read.low));
            if (read.date)
                require(PriceDateText(*read.date).size() >= 10);
        } catch (const rt::Error& e) {
            require(e.number() == 9 || e.number() == 13 || e.number() == 6);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    PriceFileLayout tabs;
    tabs.separator = QLatin1Char('\t');
    tabs.highPos = 0;
    tabs.lowPos = 5;
    for (const QString& text : {QString::fromUtf8(bytes), rt::fromCp1252(bytes)}) {
        readLines(text, PriceFileLayout{});
        readLines(text, tabs);
    }
    return 0;
}
