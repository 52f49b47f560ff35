#include "Settings.h"

#include "clsStrPass.h"

QString SettingsFilePath;
float RiskThreshold = 1.0f;
float RewardThreshold = 15.0f;
std::int16_t StatePricePeriod = 7;
std::int16_t TimeToReportQuarterEnd = 45;
std::int16_t TimeToReportFYEnd = 90;
QString CurrentLibraryPath;
QString AmbrelFilesFolder;
std::int32_t DefaultViewKind = 1;
bool USE10YRPE = false;
bool ShowOnlyAcurateScales = false;
bool ShowTrendOptions = false;
bool ShowLibraryOptions = false;
bool ShowPAR = false;
bool ShowCursorHelp = true;
bool AutoShowLibrary = false;
bool AllowRovaEst = false;
bool ShowHighlighter = true;
std::int16_t RovaEntryCount = 3;
std::int16_t ZoningFactor = 3;
std::int16_t PlacementOption = 0;
std::int16_t RetrieveOption = 0;
std::int16_t StartTrendFrom = 0;
float LeftMargin = 0.0f;
float RightMargin = 0.0f;
float TopMargin = 0.0f;
float BottomMargin = 0.0f;
std::int32_t SalesColor = 0x8000;
std::int32_t EPSColor = 0xFF0000;
std::int32_t PTPColor = 0xFF00FF;
std::int16_t TwipsPerPixelX = 15;
std::int16_t TwipsPerPixelY = 15;

QString GetIniSetting(const QString&, const QString&, const QString&) { return IniEmpty; }
void PutIniSetting(const QString&, const QString&, const QString&, const QString&) {}
QString ReadIniValue(const QString&, const QString&, const QString&) { return IniEmpty; }
void WriteIniValue(const QString&, const QString&, const QString&, const QString&) {}
void LoadSettings() {}
void GetZoomSetting(const QString&, clsStrPass& pass) { pass.intResult = 100; }
std::int16_t ScreenTwipsPerPixel() { return 15; }
