// The data services' answers and the requests built from outside values, on any bytes:
// an answer is read the same way by both fetches, only a web address is ever fetched,
// and no value can add to or change the query it travels in.

#include "workspace/SubscriptionRequests.h"

#include <QByteArray>
#include <QUrlQuery>

#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

void checkAnswers(const QString& answer)
{
    const AmbrelAnswer open = ReadAmbrelAnswer(answer, false);
    const AmbrelAnswer update = ReadAmbrelAnswer(answer, true);
    // The update fetch only narrows "NOT FOUND" to "TICKER NOT FOUND".
    require(open == update || (open == AmbrelAnswer::TickerNotFound && update == AmbrelAnswer::StudyFile));
    require((open == AmbrelAnswer::NoAnswer) == answer.isEmpty());

    if (ReadCVLookupAnswer(answer) == CVLookupAnswer::FileAddress)
        require(!answer.isEmpty() && answer.left(5).toUpper() != QStringLiteral("ERROR"));
    if (const std::optional<QUrl> address = AcceptedFileAddress(answer)) {
        const QString scheme = address->scheme().toLower();
        require(scheme == QStringLiteral("http") || scheme == QStringLiteral("https"));
        require(!address->host().isEmpty());
    }
}

void checkRequest(const QString& value)
{
    const QUrl url(CVLookupURL(QStringLiteral("https://data.example"), value, value, value));
    require(url.host() == QStringLiteral("data.example") && url.path() == QStringLiteral("/dl_w_pcmult.asp"));
    // Read back as the service reads the bytes it receives: QUrlQuery's own decoding leaves
    // Unicode noncharacters percent-encoded, which would hide nothing but fail the comparison.
    const QList<std::pair<QString, QString>> items = QUrlQuery(url).queryItems(QUrl::FullyEncoded);
    require(items.size() == 3);
    for (const auto& item : items)
        require(QUrl::fromPercentEncoding(item.second.toLatin1()) == value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString input =
        QString::fromUtf8(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    checkAnswers(input);
    checkRequest(input);
    return 0;
}
