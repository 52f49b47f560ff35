// The automation message decoder on any bytes: as a stream of frames, and as one
// payload read both as a call and as an answer.

#include "platform/automation/Message.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

namespace {

// Aborting is what makes the fuzzer record the input as a failure. Unlike assert, this stays
// active in builds with NDEBUG.
void require(bool condition)
{
    if (!condition)
        std::abort();
}

bool sameRequest(const automation::Request& a, const automation::Request& b)
{
    return a.member == b.member && a.arguments == b.arguments;
}

// An error takes precedence: when both answers carry one, number and description decide and the
// results are not compared.
bool sameAnswer(const automation::Answer& a, const automation::Answer& b)
{
    if (a.error.has_value() != b.error.has_value())
        return false;
    if (a.error)
        return a.error->number() == b.error->number() && a.error->description() == b.error->description();
    return a.result == b.result;
}

// A message that decodes encodes into one that decodes to the same message.
void decodePayload(const QByteArray& payload)
{
    // Bytes that do not decode are a normal outcome and pass. The comparison is between decoded
    // messages, so the encoder may produce other bytes than the payload had.
    if (const std::optional<automation::Request> request = automation::DecodeRequest(payload)) {
        require(request->arguments.size() <= automation::MaxArguments);
        const std::optional<automation::Request> again = automation::DecodeRequest(automation::EncodeRequest(*request));
        require(again && sameRequest(*again, *request));
    }
    if (const std::optional<automation::Answer> answer = automation::DecodeAnswer(payload)) {
        const std::optional<automation::Answer> again = automation::DecodeAnswer(automation::EncodeAnswer(*answer));
        require(again && sameAnswer(*again, *answer));
    }
}

// Works on its own copy and must end, because each complete frame removes at least the 4 bytes of
// its header.
void takeFrames(QByteArray buffer)
{
    for (;;) {
        const QByteArray before = buffer;
        QByteArray payload;
        switch (automation::TakeFrame(buffer, payload)) {
        case automation::FrameStatus::Complete:
            require(payload.size() <= static_cast<qsizetype>(automation::MaxPayloadSize));
            // The header takes 4 bytes: a 12-byte buffer holding a 5-byte payload must keep 3.
            require(buffer.size() == before.size() - 4 - payload.size());
            // Framing the payload again must restore the consumed bytes exactly, so nothing was
            // lost or altered.
            require(automation::Frame(payload) + buffer == before);
            decodePayload(payload);
            break;
        case automation::FrameStatus::Incomplete:
        case automation::FrameStatus::Invalid:
            // An unfinished or invalid frame must leave the buffer untouched, so a reader can
            // append more bytes and try again.
            require(buffer == before);
            return;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // Feeding the raw input straight in reaches the decoder even when the bytes do not start with
    // a valid frame header.
    decodePayload(input);
    takeFrames(input);
    return 0;
}
