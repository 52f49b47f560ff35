#pragma once

#include <QString>

// The logins of the two online data services, kept in [Internet] of the settings file:
// the user name scrambled, the password only in its protected form.

struct SubscriptionLogin {
    QString user;     // "Empty" when none is stored, as the settings read
    QString password; // empty when none is stored or this user's key does not open it
};

// The maker's data service: [Internet] CVUsername and CVPassword.
void SetCVUserInformation(const QString& email, const QString& password);
SubscriptionLogin CVUserInformation();
// The association's data service: [Internet] AmbrelUsername and AmbrelPassword.
void SetAmbrelUserInformation(const QString& email, const QString& password);
SubscriptionLogin AmbrelUserInformation();

// The login window "Data Subscription Login", modal: it shows the explanation and the
// two values, and answers True on OK with the entered values in them. The data
// exchange's windows show it; without them a login reads as cancelled.
bool PromptUserToLogin(const QString& info, QString& user, QString& password);
