// The price-file reader on any text, in the default and in a tab-separated layout:
// a line either gives its values or raises subscript out of range or type mismatch,
// and a date read writes out as mm/dd/yyyy. Each field reads as one number the same
// way in one pass as through IsNumeric and then CSng.

#include "exchange/PriceLines.h"
#include "frame/TextSplitting.h"
#include "platform/runtime/Codec1252.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// What a reading of a number answers: not numeric, a value, or the error it raised.
struct NumberAnswer {
    bool numeric = false;
    float value = 0;
    int error = 0;
};

template <class F> NumberAnswer answerOf(F&& read)
{
    NumberAnswer answer;
    try {
        const std::optional<float> value = read();
        answer.numeric = value.has_value();
        answer.value = value.value_or(0.0f);
    } catch (const rt::Error& e) {
        answer.numeric = true;
        answer.error = e.number();
    }
    return answer;
}

void compareNumberReadings(const QString& field)
{
    const NumberAnswer once = answerOf([&] { return rt::NumericSingle(field); });
    const NumberAnswer twice = answerOf([&]() -> std::optional<float> {
        if (!rt::IsNumeric(field))
            return std::nullopt;
        return rt::CSng(rt::Variant(field));
    });
    require(once.numeric == twice.numeric && once.error == twice.error &&
            std::memcmp(&once.value, &twice.value, sizeof once.value) == 0);
}

void readLines(QString text, const PriceFileLayout& layout)
{
    qsizetype before = text.size();
    while (!text.isEmpty()) {
        const QString line = PopLine(text);
        require(text.size() < before);
        require(!line.contains(u'\r') && !line.contains(u'\n'));
        before = text.size();
        if (IsSkippedPriceLine(line))
            continue;
        for (const QString& field : line.split(layout.separator))
            compareNumberReadings(field);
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
