#pragma once

#include "frame/DownloadLimits.h"

#include <QString>
#include <QUrl>

#include <optional>

// The requests to the two online data services and the reading of their answers. The
// answers come from outside: they are classified here and never trusted further.

// No study file comes near this; a longer answer is refused.
inline constexpr qint64 MaxServiceAnswerBytes = download::SubscriptionAnswerCap;

// The maker's service, step 1: the login and the look-up of the ticker's file address.
QString CVLookupURL(const QString& serviceAddress, const QString& email, const QString& password,
                    const QString& ticker);
// The association's service: the study file of the ticker (sent in upper case).
QString AmbrelFileURL(const QString& serviceAddress, const QString& email, const QString& password,
                      const QString& accessKey, const QString& ticker);
// [Internet] AmbrelAccessKey, the key the association gave this program.
QString AmbrelAccessKey();

enum class CVLookupAnswer {
    NoAnswer,      // the transfer failed
    RejectedLogin, // "ERROR: EMAIL" or "ERROR: PASSWORD"
    Error,         // any other answer starting with "ERROR"
    FileAddress,   // anything else: the address of the study file
};
CVLookupAnswer ReadCVLookupAnswer(const QString& answer);

// The address of step 2, accepted only as an http(s) address with a host.
std::optional<QUrl> AcceptedFileAddress(const QString& answer);

enum class AmbrelAnswer {
    NoAnswer,       // the transfer failed
    BadKey,         // the access key was refused
    UnknownEmail,   // "EMAIL NOT IN DATABASE"
    WrongPassword,  // "PASSWORD DOES NOT MATCH"
    TickerNotFound, // "NOT FOUND" (the update fetch: "TICKER NOT FOUND")
    StudyFile,      // anything else
};
// The answers are tested in the service's order, each anywhere in the upper-cased text.
AmbrelAnswer ReadAmbrelAnswer(const QString& answer, bool updateFetch);

// A library ticker with its first "_" back as "." (class shares are stored with "_").
QString TickerFromFileName(const QString& ticker);
