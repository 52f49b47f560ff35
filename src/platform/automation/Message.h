#pragma once

#include "platform/runtime/Error.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <variant>

// The messages between the launcher and the server: a call carries a member number
// and its arguments, the answer the member's result or the error it raised. Each
// message travels as one frame: a 32-bit big-endian length, then the payload.
namespace automation {

// No value (a member without a result), a Boolean, a 32-bit integer, a text or an
// array of texts.
using Value = std::variant<std::monostate, bool, std::int32_t, QString, QStringList>;

struct Request {
    std::int32_t member = 0;
    QList<Value> arguments;
};

struct Answer {
    Value result;
    std::optional<rt::Error> error;
};

// Larger calls are refused: no call of the interface comes near this size.
inline constexpr std::uint32_t MaxPayloadSize = 1024 * 1024;
// An answer may carry a whole archive entry as text; a larger one is not sent.
inline constexpr std::uint32_t MaxAnswerSize = 64 * 1024 * 1024;
inline constexpr int MaxArguments = 16;

QByteArray EncodeRequest(const Request& request);
QByteArray EncodeAnswer(const Answer& answer);
// nullopt for a payload that is not exactly one well-formed message.
std::optional<Request> DecodeRequest(const QByteArray& payload);
std::optional<Answer> DecodeAnswer(const QByteArray& payload);

// The payload with its length prefix.
QByteArray Frame(const QByteArray& payload);

enum class FrameStatus { Incomplete, Complete, Invalid };
// Takes the first complete frame off the front of buffer into payload. Invalid when
// the announced length passes maxSize; the buffer is then left as it was.
FrameStatus TakeFrame(QByteArray& buffer, QByteArray& payload, std::uint32_t maxSize = MaxPayloadSize);

} // namespace automation
