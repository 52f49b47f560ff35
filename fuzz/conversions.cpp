// The text-to-number and text-to-date conversions on any text, read both as UTF-8
// and as Windows-1252 bytes. A conversion either gives its value or raises the
// runtime's error; the tolerant ones never raise.

#include "frame/Conversions.h"
#include "platform/runtime/Codec1252.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <QByteArray>
#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// The value, or nothing when the conversion raised one of the given errors; any other
// error is a fault.
template <class Convert> auto valueOr(Convert convert, std::initializer_list<int> expected)
    -> std::optional<decltype(convert())>
{
    try {
        return convert();
    } catch (const rt::Error& e) {
        bool known = false;
        for (int number : expected)
            known = known || e.number() == number;
        require(known);
        return std::nullopt;
    }
}

constexpr int Overflow = 6;
constexpr int TypeMismatch = 13;

void numbers(const QString& text)
{
    const rt::Variant value(text);
    const std::optional<double> val = valueOr([&] { return rt::Val(text); }, {Overflow});
    require(!val || std::isfinite(*val));

    // IsNumeric says whether CDbl takes the text.
    const std::optional<double> number = valueOr([&] { return rt::CDbl(value); }, {Overflow, TypeMismatch});
    require(rt::IsNumeric(text) == number.has_value());
    require(!number || std::isfinite(*number));
    valueOr([&] { return rt::CSng(value); }, {Overflow, TypeMismatch});
    valueOr([&] { return rt::CCur(value); }, {Overflow, TypeMismatch});
    valueOr([&] { return rt::CLng(value); }, {Overflow, TypeMismatch});
    valueOr([&] { return rt::CInt(value); }, {Overflow, TypeMismatch});
    valueOr([&] { return rt::CByte(value); }, {Overflow, TypeMismatch});
    valueOr([&] { return rt::CBool(value); }, {Overflow, TypeMismatch});

    const std::optional<float> fraction = valueOr([&] { return ParseFraction(text); }, {Overflow});
    require(!fraction || std::isfinite(*fraction));
    require(std::isfinite(SafeCDbl(text)) && std::isfinite(SafeCSng(text)));
    SafeCInt(text);
    SafeCCur(text);
}

void dates(const QString& text)
{
    // IsDate says whether CDate takes the text, and a date written out reads back.
    const std::optional<rt::Date> date = valueOr([&] { return rt::CDate(rt::Variant(text)); }, {TypeMismatch});
    require(rt::IsDate(text) == date.has_value());
    if (date) {
        require(std::isfinite(date->serial));
        const QString written = rt::CStr(rt::Variant(*date));
        const std::optional<rt::Date> back = valueOr([&] { return rt::CDate(rt::Variant(written)); }, {});
        require(std::abs(back->serial - date->serial) < 0.5 / 86400.0);
    }
    SafeCDate(text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const QString& text : {QString::fromUtf8(bytes), rt::fromCp1252(bytes)}) {
        numbers(text);
        dates(text);
    }
    return 0;
}
