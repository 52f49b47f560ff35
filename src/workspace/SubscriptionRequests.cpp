/*
 * Builds the request addresses for two online data services and turns their plain-text answers
 * into enum values. The first service works in two steps: CVLookupURL asks where a ticker's file
 * lies, ReadCVLookupAnswer sorts the reply, and AcceptedFileAddress parses a reply taken as an
 * address. The second sends the study file itself in answer to AmbrelFileURL, so ReadAmbrelAnswer
 * has only to tell known refusals from a file.
 */
#include "SubscriptionRequests.h"

#include "frame/Settings.h"

namespace {

// Every value fully percent-encoded: "&", "=", "#" or "+" in a login or a ticker stay
// part of their value.
QString encoded(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

QString CVLookupURL(const QString& serviceAddress, const QString& email, const QString& password,
                    const QString& ticker)
{
    return serviceAddress + QStringLiteral("/dl_w_pcmult.asp?username=") + encoded(email) +
           QStringLiteral("&password=") + encoded(password) + QStringLiteral("&ticker=") + encoded(ticker);
}

QString AmbrelFileURL(const QString& serviceAddress, const QString& email, const QString& password,
                      const QString& accessKey, const QString& ticker)
{
    return serviceAddress + QStringLiteral("/trsfile?email=") + encoded(email) + QStringLiteral("&password=") +
           encoded(password) + QStringLiteral("&key=") + encoded(accessKey) + QStringLiteral("&ticker=") +
           encoded(ticker.toUpper());
}

QString AmbrelAccessKey()
{
    const QString key = GetIniSetting(QStringLiteral("Internet"), QStringLiteral("AmbrelAccessKey"));
    return key == IniEmpty ? QStringLiteral("qu4NRbez") : key;
}

CVLookupAnswer ReadCVLookupAnswer(const QString& answer)
{
    if (answer.isEmpty())
        return CVLookupAnswer::NoAnswer;
    // The login test comes before the general one because a refused login may also start with
    // "ERROR": "Error: Password" gives RejectedLogin, "Error: 12" gives Error.
    const QString upper = answer.toUpper();
    if (upper.contains(QLatin1String("ERROR: EMAIL")) || upper.contains(QLatin1String("ERROR: PASSWORD")))
        return CVLookupAnswer::RejectedLogin;
    if (upper.left(5) == QLatin1String("ERROR"))
        return CVLookupAnswer::Error;
    return CVLookupAnswer::FileAddress;
}

std::optional<QUrl> AcceptedFileAddress(const QString& answer)
{
    const QUrl url(answer.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // Other text can parse as a valid relative URL, so validity alone is not enough; the scheme
    // and host tests turn it away.
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return std::nullopt;
    return url;
}

AmbrelAnswer ReadAmbrelAnswer(const QString& answer, bool updateFetch)
{
    if (answer.isEmpty())
        return AmbrelAnswer::NoAnswer;
    const QString upper = answer.toUpper();
    if (upper.contains(QLatin1String("BAD KEY")))
        return AmbrelAnswer::BadKey;
    if (upper.contains(QLatin1String("EMAIL NOT IN DATABASE")))
        return AmbrelAnswer::UnknownEmail;
    if (upper.contains(QLatin1String("PASSWORD DOES NOT MATCH")))
        return AmbrelAnswer::WrongPassword;
    // The update fetch needs the longer phrase; a bare "not found" then counts as StudyFile.
    if (upper.contains(updateFetch ? QLatin1String("TICKER NOT FOUND") : QLatin1String("NOT FOUND")))
        return AmbrelAnswer::TickerNotFound;
    return AmbrelAnswer::StudyFile;
}

QString TickerFromFileName(const QString& ticker)
{
    QString result = ticker;
    const qsizetype underscore = result.indexOf(QLatin1Char('_'));
    // Only the first underscore changes: "AB_C_D" becomes "AB.C_D".
    if (underscore >= 0)
        result[underscore] = QLatin1Char('.');
    return result;
}
