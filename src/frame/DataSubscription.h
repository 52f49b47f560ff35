#pragma once

#include <QString>

// The configured data subscription, kept in [Setup] of the settings file.

// The kind as text: "0" none, "1" study files in a folder, "2" the maker's data service,
// "3" the association's data service. An installation without the key gets it first:
// "Data Files on CD" when [Setup] "Ambrel Files" is set, else "None".
QString GetSubscriptionType();

// Writes [Setup] SubscriptionName, SubscriptionType, SubscriptionLocation and
// SubscriptionValue in that order.
void SaveSubscriptionSettings(const QString& name, const QString& type, const QString& location,
                              const QString& value);
