/*
 * Reads the worksheet's choices from one section of the settings file and turns their text into
 * checked values. The Read functions all go through stored, which turns the IniEmpty marker into
 * an empty text, so each has a single fallback to deal with. Nothing is kept here between calls.
 */
#include "PVXSettings.h"

#include "frame/Settings.h"

namespace {

const QString Section = QStringLiteral("PVX");

QString stored(const QString& key)
{
    const QString value = GetIniSetting(Section, key);
    return value == IniEmpty ? QString() : value;
}

std::int16_t option(const QString& key, int highest)
{
    // An empty text or one with letters in it clears ok. For Line27, "7" exceeds 6 and gives 0, as
    // "-1" does.
    bool ok = false;
    const int value = stored(key).toInt(&ok);
    return ok && value >= 0 && value <= highest ? static_cast<std::int16_t>(value) : std::int16_t{0};
}

} // namespace

std::int16_t ReadLine23Option()
{
    return option(QStringLiteral("Line23"), 2);
}

std::int16_t ReadLine27Option()
{
    return option(QStringLiteral("Line27"), 6);
}

std::int16_t ReadLine28Option()
{
    return option(QStringLiteral("Line28"), 6);
}

bool ReadUseWeights()
{
    return stored(QStringLiteral("UseWeights")).compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
}

QString ReadWeights()
{
    return stored(QStringLiteral("Weights"));
}

std::array<bool, PVXRowCount> ReadRowCircleStatuses()
{
    const QString xs = stored(QStringLiteral("Xs"));
    std::array<bool, PVXRowCount> statuses{};
    // Xs of "0X" circles row 0, leaves row 1 uncircled and circles rows 2 to 20.
    for (int row = 0; row < PVXRowCount; ++row)
        statuses[static_cast<std::size_t>(row)] = !(row < xs.size() && xs.at(row) == QLatin1Char('X'));
    return statuses;
}

std::optional<int> WeightDigit(const QString& weights, int row)
{
    if (row < 0 || row >= weights.size())
        return std::nullopt;
    const QChar c = weights.at(row);
    if (c < QLatin1Char('0') || c > QLatin1Char('5'))
        return std::nullopt;
    return c.unicode() - u'0';
}
