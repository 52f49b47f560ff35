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

// Asks for the folder of subscribed study files, starting at the current one; a chosen
// folder becomes the data-file folder and [Setup] "Ambrel Files". False when cancelled.
bool AskSubscribedDataFolder();

// True when a usable subscription is configured: with none, the set-up window is shown
// first; a folder subscription whose folder is gone asks for the folder.
bool EnsureDataSubscription();

// The set-up window "Select Data File Subscription", shown modally by the data
// exchange's windows; without them, EnsureDataSubscription cannot set up a
// subscription and this shows nothing.
void ShowDataSubscriptionSetup();
