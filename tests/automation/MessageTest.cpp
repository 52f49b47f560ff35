/*
 * Checks the wire format in two layers: requests and answers are encoded to payloads and back, and
 * payloads are wrapped in frames that begin with their length. A receiver takes a complete frame
 * from its buffer first and decodes the payload afterwards. Decoding malformed bytes yields an
 * empty optional instead of a partly filled message.
 */
#include "platform/automation/Message.h"

#include <QDataStream>
#include <QIODevice>

#include <gtest/gtest.h>

namespace {

using automation::Answer;
using automation::FrameStatus;
using automation::Request;
using automation::Value;

TEST(Message, RequestsSurviveTheRoundTrip)
{
    // Covers each kind of value, with the edges that tend to get lost: a negative number, the
    // largest 32-bit one, letters outside ASCII, an empty text inside a list and an empty list.
    // Null and empty QStrings compare equal, so the test does not tell them apart.
    const Request cases[] = {
        {1, {}},
        {2, {Value{QStringLiteral("=IBM")}}},
        {3, {Value{QStringLiteral("\"/tmp/Übersee Ölwerke.TRS\"")}}},
        {4, {Value{std::int32_t{-32768}}}},
        {9, {Value{}, Value{true}, Value{false}, Value{QString()}, Value{std::int32_t{2147483647}}}},
        {3, {Value{QStringList{QStringLiteral("ACME.TRS"), QString(), QStringLiteral("Ölwerke.txt")}},
             Value{QStringList{}}}},
    };
    for (const Request& request : cases) {
        const std::optional<Request> decoded = automation::DecodeRequest(automation::EncodeRequest(request));
        ASSERT_TRUE(decoded.has_value()) << request.member;
        EXPECT_EQ(decoded->member, request.member);
        EXPECT_EQ(decoded->arguments, request.arguments) << request.member;
    }
}

TEST(Message, AnswersCarryTheResultOrTheError)
{
    const std::optional<Answer> result =
        automation::DecodeAnswer(automation::EncodeAnswer(Answer{Value{std::int32_t{4242}}, std::nullopt}));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->result, Value{std::int32_t{4242}});
    EXPECT_FALSE(result->error.has_value());

    // The number and the description both have to survive, since the client rebuilds the error
    // from them.
    const std::optional<Answer> error = automation::DecodeAnswer(
        automation::EncodeAnswer(Answer{Value{}, rt::Error(3021, QStringLiteral("No current record"))}));
    ASSERT_TRUE(error.has_value());
    ASSERT_TRUE(error->error.has_value());
    EXPECT_EQ(error->error->number(), 3021);
    EXPECT_EQ(error->error->description(), QStringLiteral("No current record"));
}

// Takes ints so that values above 127, such as 0xff, can be listed without a narrowing error; each
// is cut to one byte.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (int value : values)
        result.append(static_cast<char>(value));
    return result;
}

TEST(Message, MalformedPayloadsAreRefused)
{
    const QByteArray good = automation::EncodeRequest(Request{2, {Value{QStringLiteral("IBM")}}});
    // Both directions matter: a message may neither end early nor leave bytes over. Announced
    // lengths and counts are held against the bytes present, so a huge number in a short payload
    // is refused.
    const QByteArray cases[] = {
        QByteArray(),
        good.left(good.size() - 1),                     // text cut short
        good + QByteArray("x"),                         // bytes past the message
        bytes({0, 0, 0, 2, 0, 0, 0, 1, 3, 0x7f, 0, 0, 0}), // text longer than the frame
        bytes({0, 0, 0, 2, 0, 0, 0, 1, 7}),             // unknown value tag
        bytes({0, 0, 0, 2, 0, 0, 0, 1, 1, 2}),          // a Boolean of 2
        bytes({0, 0, 0, 2, 0, 0, 0, 17}),               // more arguments than any member takes
        bytes({0, 0, 0, 3, 0, 0, 0, 1, 4, 0x7f, 0xff, 0xff, 0xff, 0, 0, 0, 0}), // more texts than bytes
        bytes({0, 0, 0, 3, 0, 0, 0, 1, 4, 0, 0, 0, 2, 0, 0, 0, 0}),             // second text missing
    };
    for (const QByteArray& payload : cases)
        EXPECT_FALSE(automation::DecodeRequest(payload).has_value()) << payload.toHex().constData();
    EXPECT_FALSE(automation::DecodeAnswer(bytes({5})).has_value());
    EXPECT_FALSE(automation::DecodeAnswer(bytes({1, 0, 0, 0, 5, 0xff, 0xff, 0xff, 0xff})).has_value());
}

TEST(Message, FramesAreTakenOneAtATimeAndOnlyWhenComplete)
{
    const QByteArray first = automation::Frame("abc");
    const QByteArray second = automation::Frame("");
    // The length takes four bytes, so "abc" makes a frame of 7. Two bytes are not even a whole
    // length; five are the length and one letter of three.
    QByteArray buffer = first.left(2);
    QByteArray payload;
    EXPECT_EQ(automation::TakeFrame(buffer, payload), FrameStatus::Incomplete);
    buffer = first.left(5);
    EXPECT_EQ(automation::TakeFrame(buffer, payload), FrameStatus::Incomplete);
    // An incomplete frame stays in the buffer untouched, so the bytes that arrive next can simply
    // be appended.
    EXPECT_EQ(buffer.size(), 5);

    // The buffer holds 7 + 4 = 11 bytes. The first call removes 7 and leaves the second frame,
    // whose empty payload still counts as complete.
    buffer = first + second;
    ASSERT_EQ(automation::TakeFrame(buffer, payload), FrameStatus::Complete);
    EXPECT_EQ(payload, QByteArray("abc"));
    ASSERT_EQ(automation::TakeFrame(buffer, payload), FrameStatus::Complete);
    EXPECT_TRUE(payload.isEmpty());
    EXPECT_TRUE(buffer.isEmpty());
}

TEST(Message, AFrameAnnouncedPastTheLimitIsInvalid)
{
    QByteArray buffer;
    // Only the length is written, one past the limit. The frame must be refused on that alone;
    // waiting for the payload would let a peer make the buffer grow without bound.
    QDataStream(&buffer, QIODevice::WriteOnly) << static_cast<quint32>(automation::MaxPayloadSize + 1);
    QByteArray payload;
    EXPECT_EQ(automation::TakeFrame(buffer, payload), FrameStatus::Invalid);
}

} // namespace
