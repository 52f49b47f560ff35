/*
 * Turns calls and answers into bytes and back, and cuts a byte stream into frames. Each encoder
 * has a decoder that must read the same fields in the same order, in QDataStream's default
 * big-endian form. Values are nested: a request or answer writes its head, then tagged values,
 * whose texts carry their own lengths. A decoder gives up with nullopt at the first field that
 * does not fit, so no half-read message reaches the caller. Framing knows nothing of the payload's
 * content.
 */
#include "Message.h"

#include <QDataStream>
#include <QIODevice>

namespace automation {

namespace {

// These numbers go over the wire, so both ends must agree on them; a new kind needs a new number
// and a branch in both writeValue and readValue.
enum class Tag : quint8 { None = 0, Boolean = 1, Integer = 2, Text = 3, TextList = 4 };
enum class AnswerKind : quint8 { Result = 0, Error = 1 };

void writeText(QDataStream& out, const QString& text)
{
    // The length counts UTF-8 bytes, not characters: "é" is sent as length 2 and two bytes.
    const QByteArray bytes = text.toUtf8();
    out << static_cast<quint32>(bytes.size());
    out.writeRawData(bytes.constData(), static_cast<int>(bytes.size()));
}

// Texts are read with their length checked against what is left, so that a bad
// length can never make us allocate more than the frame holds.
std::optional<QString> readText(QDataStream& in)
{
    quint32 size = 0;
    in >> size;
    // The status comes first: after a failed read the size means nothing.
    if (in.status() != QDataStream::Ok || size > static_cast<quint32>(in.device()->bytesAvailable()))
        return std::nullopt;
    QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
    if (in.readRawData(bytes.data(), static_cast<int>(size)) != static_cast<int>(size))
        return std::nullopt;
    return QString::fromUtf8(bytes);
}

void writeValue(QDataStream& out, const Value& value)
{
    if (const auto* flag = std::get_if<bool>(&value)) {
        // The tag goes first, as readValue chooses by it how to read the rest. True becomes the
        // bytes 1, 1; the integer 5 becomes 2, 0, 0, 0, 5.
        out << static_cast<quint8>(Tag::Boolean) << static_cast<quint8>(*flag ? 1 : 0);
    } else if (const auto* number = std::get_if<std::int32_t>(&value)) {
        out << static_cast<quint8>(Tag::Integer) << static_cast<qint32>(*number);
    } else if (const auto* text = std::get_if<QString>(&value)) {
        out << static_cast<quint8>(Tag::Text);
        writeText(out, *text);
    } else if (const auto* texts = std::get_if<QStringList>(&value)) {
        out << static_cast<quint8>(Tag::TextList) << static_cast<quint32>(texts->size());
        for (const QString& item : *texts)
            writeText(out, item);
    } else {
        out << static_cast<quint8>(Tag::None);
    }
}

// Every text takes at least its four length bytes, so a count larger than what is left
// is refused before anything is reserved for it.
std::optional<QStringList> readTexts(QDataStream& in)
{
    quint32 count = 0;
    in >> count;
    constexpr qint64 LengthBytes = 4;
    // With 10 bytes left, 10 / 4 gives 2, so a count of 3 is refused. The check only bounds the
    // reservation; readText still checks each text's own length.
    if (in.status() != QDataStream::Ok || count > in.device()->bytesAvailable() / LengthBytes)
        return std::nullopt;
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(count));
    for (quint32 i = 0; i < count; ++i) {
        std::optional<QString> text = readText(in);
        if (!text)
            return std::nullopt;
        texts.append(*text);
    }
    return texts;
}

std::optional<Value> readValue(QDataStream& in)
{
    quint8 tag = 0;
    in >> tag;
    if (in.status() != QDataStream::Ok)
        return std::nullopt;
    switch (static_cast<Tag>(tag)) {
    case Tag::None:
        return Value{};
    case Tag::Boolean: {
        quint8 flag = 0;
        in >> flag;
        // Only 0 and 1 are taken, so a Boolean has just one encoding for each value.
        if (in.status() != QDataStream::Ok || flag > 1)
            return std::nullopt;
        return Value{flag == 1};
    }
    case Tag::Integer: {
        qint32 number = 0;
        in >> number;
        if (in.status() != QDataStream::Ok)
            return std::nullopt;
        return Value{static_cast<std::int32_t>(number)};
    }
    case Tag::Text: {
        std::optional<QString> text = readText(in);
        if (!text)
            return std::nullopt;
        return Value{*text};
    }
    case Tag::TextList: {
        std::optional<QStringList> texts = readTexts(in);
        if (!texts)
            return std::nullopt;
        return Value{*texts};
    }
    }
    // Reached for a tag byte that matches no case.
    return std::nullopt;
}

// Bytes left over after the last field make a message malformed, just as missing ones do.
bool consumedExactly(const QDataStream& in)
{
    return in.status() == QDataStream::Ok && in.atEnd();
}

} // namespace

QByteArray EncodeRequest(const Request& request)
{
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out << static_cast<qint32>(request.member) << static_cast<quint32>(request.arguments.size());
    // The count is not held to MaxArguments here, but DecodeRequest refuses a request with more.
    for (const Value& argument : request.arguments)
        writeValue(out, argument);
    return payload;
}

std::optional<Request> DecodeRequest(const QByteArray& payload)
{
    QDataStream in(payload);
    Request request;
    qint32 member = 0;
    quint32 count = 0;
    in >> member >> count;
    if (in.status() != QDataStream::Ok || count > MaxArguments)
        return std::nullopt;
    request.member = member;
    for (quint32 i = 0; i < count; ++i) {
        std::optional<Value> argument = readValue(in);
        if (!argument)
            return std::nullopt;
        request.arguments.append(*argument);
    }
    if (!consumedExactly(in))
        return std::nullopt;
    return request;
}

QByteArray EncodeAnswer(const Answer& answer)
{
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    // An error wins: when one is set, the result is not sent.
    if (answer.error) {
        out << static_cast<quint8>(AnswerKind::Error) << static_cast<qint32>(answer.error->number());
        writeText(out, answer.error->description());
    } else {
        out << static_cast<quint8>(AnswerKind::Result);
        writeValue(out, answer.result);
    }
    return payload;
}

std::optional<Answer> DecodeAnswer(const QByteArray& payload)
{
    QDataStream in(payload);
    quint8 kind = 0;
    in >> kind;
    if (in.status() != QDataStream::Ok)
        return std::nullopt;
    Answer answer;
    if (kind == static_cast<quint8>(AnswerKind::Error)) {
        qint32 number = 0;
        in >> number;
        // A failed read of the number needs no check of its own: the stream keeps its bad status,
        // and readText then returns nullopt.
        std::optional<QString> description = readText(in);
        if (!description)
            return std::nullopt;
        answer.error = rt::Error(number, *description);
    } else if (kind == static_cast<quint8>(AnswerKind::Result)) {
        std::optional<Value> result = readValue(in);
        if (!result)
            return std::nullopt;
        answer.result = *result;
    } else {
        return std::nullopt;
    }
    if (!consumedExactly(in))
        return std::nullopt;
    return answer;
}

QByteArray Frame(const QByteArray& payload)
{
    QByteArray framed;
    QDataStream out(&framed, QIODevice::WriteOnly);
    out << static_cast<quint32>(payload.size());
    // Appended straight to the array, behind the four bytes the stream has written. A payload of 5
    // bytes gives 0, 0, 0, 5 and then those bytes, 9 in all.
    framed.append(payload);
    return framed;
}

FrameStatus TakeFrame(QByteArray& buffer, QByteArray& payload, std::uint32_t maxSize)
{
    constexpr qsizetype prefix = 4;
    if (buffer.size() < prefix)
        return FrameStatus::Incomplete;
    quint32 size = 0;
    QDataStream in(buffer.left(prefix));
    in >> size;
    // Tested before the wait for the payload, so an oversized frame is refused as soon as its
    // prefix is in. A size equal to maxSize still passes.
    if (size > maxSize)
        return FrameStatus::Invalid;
    if (buffer.size() - prefix < static_cast<qsizetype>(size))
        return FrameStatus::Incomplete;
    // The payload is copied out before the buffer is cut. From 12 bytes announcing a size of 5, 9
    // are removed and 3 stay as the start of the next frame. A size of 0 yields an empty payload
    // and still counts as Complete.
    payload = buffer.mid(prefix, static_cast<qsizetype>(size));
    buffer.remove(0, prefix + static_cast<qsizetype>(size));
    return FrameStatus::Complete;
}

} // namespace automation
