/*
 * Turns a task's key into the sentence shown for it, by a search through a fixed table that
 * ignores the key's case.
 */
#include "clsTask.h"

#include "platform/runtime/Convert.h"

QString clsTask::description() const
{
    struct Entry {
        const char* key;
        const char* text;
    };
    static const Entry entries[] = {
        {"GUPDATEPRICE", "Update Prices for the Stock Library"},
        {"GUPDATEDATA", "Update Company Data for Companies in the Stock Library"},
        {"GMISSINGJUDGMENT", "Complete Judgement for Companies in the Stock Library"},
        {"GPORTFOLIOMANAGEMENT", "Prices or Data would suggest that Portfolio Management needs Attending to"},
        {"GBACKUP", "Backup your Veldrin Database"},
        {"GUPDATE", "An Program Patch is Available.  Download and Install the Veldrin Update"},
    };
    // The table's keys are in capitals, and a new one must be too, or it would not match.
    // "gBackup" becomes "GBACKUP" and finds its text.
    const QString wanted = rt::UCase(m_key);
    for (const Entry& entry : entries)
        if (wanted == QLatin1String(entry.key))
            return QString::fromLatin1(entry.text);
    return QString();
}
