/*
 * Reads, stores and completes the choice of data subscription. EnsureDataSubscription is the gate:
 * it reads the type, shows the set-up window when there is none, and asks for a folder when a
 * folder subscription has lost its own. The settings file carries the choice between these steps,
 * while AmbrelFilesFolder holds the current folder in memory.
 */
#include "DataSubscription.h"

#include "DialogProcedures.h"
#include "ExchangeService.h"
#include "PathProcedures.h"
#include "Settings.h"

namespace {

const QString SetupSection = QStringLiteral("Setup");

} // namespace

QString GetSubscriptionType()
{
    // This read can also write: a missing type is filled in first, so that the read at the end
    // finds a stored one.
    if (GetIniSetting(SetupSection, QStringLiteral("SubscriptionType")) == IniEmpty) {
        const QString folder = GetIniSetting(SetupSection, QStringLiteral("Ambrel Files"));
        if (folder != IniEmpty)
            SaveSubscriptionSettings(QStringLiteral("Data Files on CD"), QStringLiteral("1"), QString(),
                                     QStringLiteral("1"));
        else
            SaveSubscriptionSettings(QStringLiteral("None"), QStringLiteral("0"), QString(), QStringLiteral("0"));
    }
    return GetIniSetting(SetupSection, QStringLiteral("SubscriptionType"));
}

void SaveSubscriptionSettings(const QString& name, const QString& type, const QString& location,
                              const QString& value)
{
    PutIniSetting(SetupSection, QStringLiteral("SubscriptionName"), name);
    PutIniSetting(SetupSection, QStringLiteral("SubscriptionType"), type);
    PutIniSetting(SetupSection, QStringLiteral("SubscriptionLocation"), location);
    PutIniSetting(SetupSection, QStringLiteral("SubscriptionValue"), value);
}

bool AskSubscribedDataFolder()
{
    const QString folder = BrowseForFolder(AmbrelFilesFolder, QStringLiteral("Where should I look for Subscribed DataFiles?"), 805);
    if (folder.isEmpty())
        return false;
    AmbrelFilesFolder = folder;
    PutIniSetting(SetupSection, QStringLiteral("Ambrel Files"), folder);
    return true;
}

bool EnsureDataSubscription()
{
    // toInt() gives 0 for text that is no number, so such a type also counts as none.
    if (GetSubscriptionType().toInt() == 0) {
        ShowDataSubscriptionSetup();
        // The window returns nothing, so the type is read again to see whether a choice was saved.
        if (GetSubscriptionType().toInt() == 0)
            return false;
    }
    // Type 1 alone depends on the folder; other non-zero types pass without a check.
    if (GetSubscriptionType().toInt() == 1 && !FolderExists(AmbrelFilesFolder))
        return AskSubscribedDataFolder();
    return true;
}

void ShowDataSubscriptionSetup()
{
    if (ExchangeService* windows = exchangeService())
        windows->ShowDataSubscriptionSetup();
}
