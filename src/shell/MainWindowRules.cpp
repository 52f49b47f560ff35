#include "MainWindowRules.h"

#include "frame/Settings.h"

#include <algorithm>

namespace {

const QString MdiSection = QStringLiteral("MDI");

std::optional<int> storedTwips(const QString& key)
{
    bool ok = false;
    const double value = GetIniSetting(MdiSection, key).toDouble(&ok);
    if (!ok || value <= 0 || value > 1.0e7)
        return std::nullopt;
    return static_cast<int>(value);
}

} // namespace

std::optional<QSize> StoredMainWindowSize()
{
    if (GetIniSetting(MdiSection, QStringLiteral("OpenWidth")) == IniEmpty)
        return std::nullopt;
    const auto width = storedTwips(QStringLiteral("OpenWidth"));
    const auto height = storedTwips(QStringLiteral("OpenHeight"));
    if (!width || !height)
        return std::nullopt;
    return QSize(*width, *height);
}

QSize EnforceMinimumMainSize(QSize twips)
{
    return {std::max(twips.width(), MinimumMainWidthTwips), std::max(twips.height(), MinimumMainHeightTwips)};
}

void StoreMainWindowSize(QSize twips, bool maximized)
{
    if (maximized) {
        PutIniSetting(MdiSection, QStringLiteral("OpenWidth"), IniEmpty);
        return;
    }
    PutIniSetting(MdiSection, QStringLiteral("OpenWidth"), QString::number(twips.width()));
    PutIniSetting(MdiSection, QStringLiteral("OpenHeight"), QString::number(twips.height()));
}

bool MainToolbarShown()
{
    const QString value = GetIniSetting(QStringLiteral("DefaultOpen"), QStringLiteral("MainToolbar"));
    if (value == IniEmpty)
        return true;
    // Only the two values the window writes are expected; any other text shows the bar.
    return value.compare(QStringLiteral("False"), Qt::CaseInsensitive) != 0;
}

void StoreMainToolbarShown(bool shown)
{
    PutIniSetting(QStringLiteral("DefaultOpen"), QStringLiteral("MainToolbar"),
                  shown ? QStringLiteral("True") : QStringLiteral("False"));
}

QString MainCaption(bool showLibraryOptions, const QString& libraryPath)
{
    if (!showLibraryOptions)
        return QStringLiteral("Veldrin");
    return QStringLiteral("Veldrin - ") + libraryPath;
}

bool RetrievableTicker(const QString& trimmedText)
{
    return !trimmedText.isEmpty() && trimmedText != TickerPrompt;
}

QString NoCompanyMatches(const QString& typed)
{
    return QStringLiteral("No company name starts with \"%1\".").arg(typed);
}

bool TypeAheadCompletes(const QString& typed, const TypeAheadRow& firstRow)
{
    if (typed.isEmpty() || firstRow.company.size() < typed.size())
        return false;
    return firstRow.company.left(typed.size()).toUpper() == typed.toUpper();
}
