#pragma once

#include <QString>

#include <cstdint>
#include <optional>

class clsStrPass;

// Program-wide settings, filled once by LoadSettings before any singleton exists and
// changed afterwards only by the preferences, margins and colours dialogs.
extern QString SettingsFilePath;
extern float RiskThreshold;
extern float RewardThreshold;
extern std::int16_t StatePricePeriod;       // days
extern std::int16_t TimeToReportQuarterEnd; // days
extern std::int16_t TimeToReportFYEnd;      // days
extern QString CurrentLibraryPath;          // kept current by the library manager afterwards
extern QString AmbrelFilesFolder;
extern std::int32_t DefaultViewKind;
extern bool USE10YRPE;
extern bool ShowOnlyAcurateScales;
extern bool ShowTrendOptions;
extern bool ShowLibraryOptions;
extern bool ShowPAR;
extern bool ShowCursorHelp;
extern bool AutoShowLibrary;
extern bool AllowRovaEst;
extern bool ShowHighlighter;
extern std::int16_t RovaEntryCount; // 5 or 3
extern std::int16_t ZoningFactor;
extern std::int16_t PlacementOption;
extern std::int16_t RetrieveOption;
extern std::int16_t StartTrendFrom;
extern float LeftMargin;   // inches
extern float RightMargin;  // inches
extern float TopMargin;    // inches
extern float BottomMargin; // inches
extern std::int32_t SalesColor; // blue-green-red colour values
extern std::int32_t EPSColor;
extern std::int32_t PTPColor;
extern std::int16_t TwipsPerPixelX;
extern std::int16_t TwipsPerPixelY;

// The text that stands for a missing key or an empty value.
inline const QString IniEmpty = QStringLiteral("Empty");

// The stored value (blanks and one pair of quotes removed, at most 126 characters), or
// "Empty" when the file, section or key is missing or the value is empty. Without a
// file, SettingsFilePath is read. Section and key names compare without regard to case.
QString GetIniSetting(const QString& section, const QString& key, const QString& file = QString());
// As GetIniSetting, without the cut: only for the protected values (StoredValues.h).
QString GetWholeIniSetting(const QString& section, const QString& key, const QString& file = QString());
// Writes the value, creating the file, section and key as needed. Without a file,
// SettingsFilePath is written. The first failed write of the session is told to the user
// once, with the file and the reason, from the event loop and only while the main window
// is there or has not come yet.
void PutIniSetting(const QString& section, const QString& key, const QString& value,
                   const QString& file = QString());

// The raw profile-string read and write under the two above; nothing else calls them.
// WriteIniValue tells a failure as PutIniSetting says.
QString ReadIniValue(const QString& section, const QString& key, const QString& file);
void WriteIniValue(const QString& section, const QString& key, const QString& value, const QString& file);

// Reads vd.ini into the program-wide settings, applying the defaults, and writes the
// defaults on the first run (when [Setup] Database is missing). A vd.ini that exists
// but cannot be read is reported to the user.
void LoadSettings();

// The number a setting holds when it lies within smallest..largest; nothing for a
// missing key, a text or a number out of that range, which the caller answers with its
// default. No value in the file can then overflow what the window makes of it.
std::optional<double> StoredNumber(const QString& section, const QString& key, double smallest, double largest);

// The zooms a page window can be given, by its zoom dialog or its zoom box: 40 % to 200 %.
constexpr std::int16_t SmallestStoredZoom = 40;
constexpr std::int16_t LargestStoredZoom = 200;

// [Zoomsize] <view>: "Empty" gives intResult 100, "Full Screen" gives strResult
// "Full Screen", a whole number of the zoom range gives intResult; anything else (a number
// out of range, a text) gives intResult 100.
void GetZoomSetting(const QString& viewName, clsStrPass& pass);
// The zoom [Zoomsize] <view> holds when it is a number of the zoom range (halves to even),
// otherwise 100: a value no window could have written shows the page at its own size.
std::int16_t StoredZoomPercent(const QString& viewName);

// The zoning factor that price zones divide by: the stored 4, otherwise 3 (a 0 or any
// other value from the settings file would give no zones or nonsense ones).
std::int16_t ZoningFactorInUse();

// The total return a company is held to: its own target when it has one (a target of 0
// is a target of 0), otherwise [Global] RewardThreshold. The study's offense flag, the
// price rule, the alerts and the offense report all go by it.
float TargetReturn(std::optional<double> ownTarget);

// The screen's twips per pixel: 15 (96 dots per inch) on every screen.
std::int16_t ScreenTwipsPerPixel();
