/*
 * Keeps the main window's size and toolbar choice in the ini settings, and decides its caption and
 * what its ticker and company boxes accept. A size goes out through StoreMainWindowSize and comes
 * back through StoredMainWindowSize, which trusts no stored number before checking it against the
 * screen. No state is held here.
 */
#include "MainWindowRules.h"

#include "frame/Settings.h"

#include <algorithm>

namespace {

const QString MdiSection = QStringLiteral("MDI");

// A stored length above 0 and within the available length; nothing for any other value.
std::optional<int> storedTwips(const QString& key, int available)
{
    bool ok = false;
    const double value = GetIniSetting(MdiSection, key).toDouble(&ok);
    // Written so that a NaN fails too.
    if (!ok || !(value > 0 && value <= available))
        return std::nullopt;
    // The fraction is cut off after the range check, so a stored 0.5 passes as above 0 and becomes
    // 0; the caller's raise to the minimum covers that.
    return static_cast<int>(value);
}

} // namespace

std::optional<QSize> StoredMainWindowSize(QSize availableTwips)
{
    // OpenWidth alone marks a maximized window, because StoreMainWindowSize then leaves the older
    // OpenHeight in place.
    if (GetIniSetting(MdiSection, QStringLiteral("OpenWidth")) == IniEmpty)
        return std::nullopt;
    const auto width = storedTwips(QStringLiteral("OpenWidth"), availableTwips.width());
    const auto height = storedTwips(QStringLiteral("OpenHeight"), availableTwips.height());
    if (!width || !height)
        return std::nullopt;
    // Raising can push a size that fitted past the screen: 9000 x 7000 on a screen 11000 wide
    // becomes 12000 x 8800, hence the second check below.
    const QSize size = EnforceMinimumMainSize(QSize(*width, *height));
    // A screen smaller than the smallest window takes the window maximized.
    if (size.width() > availableTwips.width() || size.height() > availableTwips.height())
        return std::nullopt;
    return size;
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
    // Empty text is a prefix of every name, so it is refused here.
    if (typed.isEmpty() || firstRow.company.size() < typed.size())
        return false;
    // Typed "mic" completes "Micron" because both sides become "MIC".
    return firstRow.company.left(typed.size()).toUpper() == typed.toUpper();
}
