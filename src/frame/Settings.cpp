/*
 * Holds the program-wide settings and moves them between vd.ini and memory. LoadSettings sets the
 * file path, reports a file that cannot be used fully, applies defaults and reads the values taken
 * at every start; whether [Setup] Database has a value then decides between writing a first-run
 * file and reading the rest. Reads go through GetIniSetting, which gives a missing key and an
 * empty value the same text, and typed helpers turn that text into values or fall back. Failed
 * writes meet in tellFailedWrite, which shares one flag per session with the start-up reports.
 */
#include "Settings.h"

#include "MainWindowService.h"
#include "MessageService.h"
#include "PathProcedures.h"
#include "Places.h"
#include "clsStrPass.h"

#include "platform/ini/IniFile.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <QCoreApplication>

#include <optional>

// These initial values hold until LoadSettings runs; the two paths and SettingsFilePath are empty
// until then.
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
// Blue is the high byte and red the low one: 0x8000 is a mid green, 0xFF0000 pure blue and
// 0xFF00FF magenta.
std::int32_t SalesColor = 0x8000;
std::int32_t EPSColor = 0xFF0000;
std::int32_t PTPColor = 0xFF00FF;
std::int16_t TwipsPerPixelX = 15;
std::int16_t TwipsPerPixelY = 15;

namespace {

const QString Setup = QStringLiteral("Setup");
const QString Global = QStringLiteral("Global");
const QString TRS = QStringLiteral("TRS");
const QString TrueText = QStringLiteral("True");

QString settingsFile(const QString& file)
{
    // A name with a slash is taken as a path as it stands; a bare name is looked up in the program
    // folder.
    if (!file.isEmpty())
        return file.contains(QLatin1Char('/')) ? file : ProgramFile(file);
    // Until LoadSettings has set the path, reads and writes without a file name go to vd.ini in
    // the program folder.
    return SettingsFilePath.isEmpty() ? ProgramFile(QStringLiteral("vd.ini")) : SettingsFilePath;
}

bool isTrue(const QString& section, const QString& key)
{
    // The comparison is exact, so "true" or "1" counts as false. A missing key is false too, even
    // where applyDefaults had set true, as for ShowCursorHelp.
    return GetIniSetting(section, key) == TrueText;
}

// A value that does not convert (out of range, for instance) keeps the default.
template <class Value, class Convert>
Value converted(const rt::Variant& value, Value fallback, Convert convert)
{
    try {
        return convert(value);
    } catch (const rt::Error&) {
        return fallback;
    }
}

// "number": the leading numeric value; only a missing value keeps the default.
template <class Value, class Convert>
Value leadingNumber(const QString& section, const QString& key, Value fallback, Convert convert)
{
    const QString text = GetIniSetting(section, key);
    // The missing key is tested first because its placeholder is itself a text and would otherwise
    // be converted like a stored value.
    return text == IniEmpty ? fallback : converted(rt::ValOrInfinity(text), fallback, convert);
}

// "if numeric": converted only when the whole text is a number.
template <class Value, class Convert>
Value ifNumeric(const QString& section, const QString& key, Value fallback, Convert convert)
{
    const QString text = GetIniSetting(section, key);
    // The placeholder for a missing key is not numeric, so it takes the fallback without a test of
    // its own.
    return rt::IsNumeric(text) ? converted(text, fallback, convert) : fallback;
}

std::int16_t integerSetting(const QString& section, const QString& key, std::int16_t fallback)
{
    return ifNumeric(section, key, fallback, rt::CInt);
}

float singleSetting(const QString& section, const QString& key, float fallback)
{
    return ifNumeric(section, key, fallback, rt::CSng);
}

// "&H" text with up to eight digits is the colour those digits spell, however many
// there are ("&H8000" is green, as "&H8000&" is); decimal text as a 32-bit number.
std::optional<std::int32_t> hexColour(const QString& text)
{
    QString digits = text.trimmed();
    if (!digits.startsWith(QLatin1String("&H"), Qt::CaseInsensitive))
        return std::nullopt;
    digits = digits.mid(2);
    // The closing ampersand is optional and carries no digit, so it goes before the length is
    // checked.
    if (digits.endsWith(QLatin1Char('&')))
        digits.chop(1);
    // Eight hexadecimal digits fill exactly 32 bits, so the loop below cannot overflow.
    if (digits.isEmpty() || digits.size() > 8)
        return std::nullopt;
    std::uint32_t value = 0;
    for (const QChar c : digits) {
        // The position in this string is the digit's value: "A" is found at 10, "F" at 15, and any
        // other character gives -1.
        const qsizetype digit = QStringLiteral("0123456789ABCDEF").indexOf(c.toUpper());
        if (digit < 0)
            return std::nullopt;
        // For "8000" the value runs through 8, 128 and 2048 to 32768, which is 0x8000.
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return static_cast<std::int32_t>(value);
}

std::int32_t colourSetting(const QString& key, std::int32_t fallback)
{
    const QString text = GetIniSetting(TRS, key);
    // Hexadecimal text must be tried first, so that its digits are read as an unsigned pattern.
    // Whatever hexColour refuses, decimal text included, goes on to the numeric reading, and the
    // fallback stands if that fails.
    if (const auto colour = hexColour(text))
        return *colour;
    return ifNumeric(TRS, key, fallback, rt::CLng);
}

// Repeats the initial values of the globals, so that a second LoadSettings does not carry over
// values from the session before. The folder and the twips are computed only here. DefaultViewKind
// is left to LoadSettings.
void applyDefaults()
{
    RiskThreshold = 1.0f;
    RewardThreshold = 15.0f;
    StatePricePeriod = 7;
    TimeToReportQuarterEnd = 45;
    TimeToReportFYEnd = 90;
    CurrentLibraryPath.clear();
    AmbrelFilesFolder = AddBackslash(ProgramFolder());
    USE10YRPE = ShowOnlyAcurateScales = ShowTrendOptions = ShowLibraryOptions = false;
    ShowPAR = AutoShowLibrary = AllowRovaEst = false;
    ShowCursorHelp = ShowHighlighter = true;
    RovaEntryCount = 3;
    ZoningFactor = 3;
    PlacementOption = RetrieveOption = StartTrendFrom = 0;
    LeftMargin = RightMargin = TopMargin = BottomMargin = 0.0f;
    SalesColor = 0x8000;
    EPSColor = 0xFF0000;
    PTPColor = 0xFF00FF;
    TwipsPerPixelX = TwipsPerPixelY = ScreenTwipsPerPixel();
}

// Runs before the first-run decision, so these values are honoured even in a file that has no
// Database entry.
void readEveryStart()
{
    RiskThreshold = leadingNumber(Global, QStringLiteral("RiskThreshold"), 1.0f, rt::CSng);
    RewardThreshold = leadingNumber(Global, QStringLiteral("RewardThreshold"), 15.0f, rt::CSng);
    // The type is named because the literal 7 would otherwise make Value an int.
    StatePricePeriod = leadingNumber<std::int16_t>(Global, QStringLiteral("StatePricePeriod"), 7, rt::CInt);
    TimeToReportQuarterEnd =
        leadingNumber<std::int16_t>(Global, QStringLiteral("TimeToReportQuarterEnd"), 45, rt::CInt);
    TimeToReportFYEnd = leadingNumber<std::int16_t>(Global, QStringLiteral("TimeToReportFYEnd"), 90, rt::CInt);
    USE10YRPE = isTrue(TRS, QStringLiteral("USE10YRPE"));
    ShowOnlyAcurateScales = isTrue(TRS, QStringLiteral("ShowOnlyAcurateScales"));
}

// The numeric and colour reads pass the current value as their fallback, so applyDefaults must
// have run first; otherwise a bad entry would keep whatever the global held before.
void readLaterStarts(const QString& database)
{
    AmbrelFilesFolder = GetIniSetting(Setup, QStringLiteral("Ambrel Files"));
    CurrentLibraryPath = database;
    ShowTrendOptions = isTrue(TRS, QStringLiteral("ShowTrendOptions"));
    ShowLibraryOptions = isTrue(Setup, QStringLiteral("ShowLibraryOptions"));
    ShowPAR = isTrue(TRS, QStringLiteral("ShowPAR"));
    ShowCursorHelp = isTrue(Global, QStringLiteral("ShowCursorHelp"));
    // The file stores a flag rather than a count: "True" gives 5 entries, anything else 3.
    RovaEntryCount = isTrue(TRS, QStringLiteral("ROVAEntry")) ? 5 : 3;
    AutoShowLibrary = isTrue(Setup, QStringLiteral("AutoShowLibrary"));
    AllowRovaEst = isTrue(Setup, QStringLiteral("AllowRovaEst"));
    ZoningFactor = integerSetting(Global, QStringLiteral("ZoningFactor"), ZoningFactor);
    PlacementOption = integerSetting(TRS, QStringLiteral("PlacementOption"), PlacementOption);
    RetrieveOption = integerSetting(TRS, QStringLiteral("RetrieveOption"), RetrieveOption);
    LeftMargin = singleSetting(Global, QStringLiteral("LeftMargin"), LeftMargin);
    RightMargin = singleSetting(Global, QStringLiteral("RightMargin"), RightMargin);
    TopMargin = singleSetting(Global, QStringLiteral("TopMargin"), TopMargin);
    BottomMargin = singleSetting(Global, QStringLiteral("BottomMargin"), BottomMargin);
    SalesColor = colourSetting(QStringLiteral("SalesColor"), SalesColor);
    EPSColor = colourSetting(QStringLiteral("EPSColor"), EPSColor);
    PTPColor = colourSetting(QStringLiteral("PTPColor"), PTPColor);
    StartTrendFrom = integerSetting(TRS, QStringLiteral("StartTrendFrom"), StartTrendFrom);
    ShowHighlighter = isTrue(Global, QStringLiteral("ShowHighlighter"));
}

// The globals are not read back after this, so the values written must agree with those
// applyDefaults set, such as "&H8000&" with 0x8000. Once Database is stored, the next start takes
// the readLaterStarts path.
void writeFirstRun()
{
    const QString folder = AddBackslash(ProgramFolder());
    CurrentLibraryPath = folder + QStringLiteral("vd.mdb");
    RovaEntryCount = 3;
    StartTrendFrom = 0;

    struct Entry {
        // A reference is enough because the section names are constants of this file and outlive
        // the array.
        const QString& section;
        QString key;
        QString value;
    };
    // The order in which the keys first appear in a new vd.ini.
    const Entry entries[] = {
        {Setup, QStringLiteral("Ambrel Files"), folder},
        {Setup, QStringLiteral("Database"), CurrentLibraryPath},
        {Setup, QStringLiteral("AssistantFlag"), QStringLiteral("True")},
        {Setup, QStringLiteral("ShowLibraryOptions"), QStringLiteral("False")},
        {TRS, QStringLiteral("ShowPAR"), QStringLiteral("False")},
        {Global, QStringLiteral("ShowCursorHelp"), QStringLiteral("True")},
        {Global, QStringLiteral("ZoningFactor"), QStringLiteral("3")},
        {TRS, QStringLiteral("ShowTrendOptions"), QStringLiteral("False")},
        {TRS, QStringLiteral("StartTrendFrom"), QStringLiteral("0")},
        {Global, QStringLiteral("ShowHighlighter"), QStringLiteral("True")},
        {TRS, QStringLiteral("SalesColor"), QStringLiteral("&H8000&")},
        {TRS, QStringLiteral("EPSColor"), QStringLiteral("&HFF0000")},
        {TRS, QStringLiteral("PTPColor"), QStringLiteral("&HFF00FF")},
        {TRS, QStringLiteral("ROVAEntry"), QStringLiteral("False")},
    };
    for (const Entry& entry : entries)
        PutIniSetting(entry.section, entry.key, entry.value);
}

// Whether the user has been told this session that settings are not kept.
bool settingsLossTold = false;

// The first settings write of the session that fails is told once, naming the file and
// the reason: otherwise every change made in a read-only program folder is lost without a
// word. The message waits for the event loop, since a write may run in a destructor, and
// is dropped once the main window has gone (the shut-down writes its placements too).
void tellFailedWrite(const QString& file, const QString& reason)
{
    QCoreApplication* application = QCoreApplication::instance();
    // Without an application there is no event loop to deliver the message. The flag then stays
    // clear, so that a later failure can still be told.
    if (settingsLossTold || !application || MainWindowHasGone())
        return;
    settingsLossTold = true;
    const QString text = QStringLiteral("The settings file ") + file + QStringLiteral(" cannot be written (") +
                         reason +
                         QStringLiteral(").  Changes to the settings are not kept until the file can be written.");
    // The text is captured by value, since the file name and reason may be gone when the queued
    // call runs.
    QMetaObject::invokeMethod(
        application,
        [text] {
            // Tested again because the main window may have gone between queuing and delivery.
            if (!MainWindowHasGone())
                ShowMessage(text, MessageButtons::OK, MessageIcon::Exclamation);
        },
        Qt::QueuedConnection);
}

// A file beyond the limit is read only in part and never rewritten: the session runs on
// the settings of its start (or their defaults), and the user learns that no change is kept.
void reportOversizedFile()
{
    if (!ini::isOversized(SettingsFilePath))
        return;
    // Marks the loss as told, so that the writes that fail later in the session raise no second
    // message.
    settingsLossTold = true;
    // The arg call applies to the literal alone, before the parts are joined, so a "%1" in the
    // file's path is left untouched. Both markers in the literal receive the same number.
    ShowMessage(QStringLiteral("The settings file ") + SettingsFilePath +
                    QStringLiteral(" is larger than %1 MB.  Veldrin reads only its first %1 MB and does not keep "
                                   "any change to the settings until the file is smaller.")
                        .arg(ini::MaxFileBytes / (1024 * 1024)),
                MessageButtons::OK, MessageIcon::Exclamation);
}

// Such a file reads as all keys missing and is never replaced, so every setting takes
// its default and no change is kept: the user learns why, rather than being told later
// that the library is invalid. That is the session's word on lost settings.
void reportUnreadableFile()
{
    const auto reason = ini::unreadableReason(SettingsFilePath);
    // The size is examined only when the file can be read, so at most one of the two messages
    // appears.
    if (!reason)
        return reportOversizedFile();
    settingsLossTold = true;
    ShowMessage(QStringLiteral("The settings file ") + SettingsFilePath +
                    QStringLiteral(" cannot be read (") + *reason +
                    QStringLiteral(").  Veldrin starts with its default settings and cannot keep any change "
                                   "to them until the file can be read."),
                MessageButtons::OK, MessageIcon::Exclamation);
}

} // namespace

QString ReadIniValue(const QString& section, const QString& key, const QString& file)
{
    // Only a missing value becomes "Empty" here; a key that is present with no text gives an empty
    // string.
    return ini::readValue(file, section, key).value_or(IniEmpty);
}

void WriteIniValue(const QString& section, const QString& key, const QString& value, const QString& file)
{
    QString reason;
    // The caller gets no result: a failed write shows itself only through the message, and the
    // globals keep their new values.
    if (!ini::writeValue(file, section, key, value, &reason))
        tellFailedWrite(file, reason);
}

QString GetIniSetting(const QString& section, const QString& key, const QString& file)
{
    const QString value = ReadIniValue(section, key, settingsFile(file));
    // The empty value joins the missing one here, so callers need a single test against IniEmpty.
    // A stored text "Empty" cannot be told from either.
    return value.isEmpty() ? IniEmpty : value;
}

QString GetWholeIniSetting(const QString& section, const QString& key, const QString& file)
{
    const QString value = ini::readWholeValue(settingsFile(file), section, key).value_or(QString());
    return value.isEmpty() ? IniEmpty : value;
}

void PutIniSetting(const QString& section, const QString& key, const QString& value, const QString& file)
{
    WriteIniValue(section, key, value, settingsFile(file));
}

void LoadSettings()
{
    // The path comes first, since the reports and each read below go by it.
    SettingsFilePath = ProgramFile(QStringLiteral("vd.ini"));
    // Cleared before the report, which may set it again. The report in turn precedes
    // writeFirstRun, whose writes would otherwise raise a message of their own for a file already
    // reported.
    settingsLossTold = false; // a new session
    reportUnreadableFile();
    applyDefaults();
    readEveryStart();
    const QString database = GetIniSetting(Setup, QStringLiteral("Database"));
    // A file that cannot be read lands here too, as all its keys read as missing; the session then
    // runs on the defaults.
    if (database == IniEmpty)
        writeFirstRun();
    else
        readLaterStarts(database);
    DefaultViewKind = 1;
}

void GetZoomSetting(const QString& viewName, clsStrPass& pass)
{
    const QString value = GetIniSetting(QStringLiteral("Zoomsize"), viewName);
    // Only strResult is set in this case and only intResult in the other, so the caller must not
    // rely on the field left untouched.
    if (value == QLatin1String("Full Screen")) {
        pass.strResult = value;
        return;
    }
    pass.intResult = StoredZoomPercent(viewName);
}

std::optional<double> StoredNumber(const QString& section, const QString& key, double smallest, double largest)
{
    const QString value = GetIniSetting(section, key);
    if (value == IniEmpty || !rt::IsNumeric(rt::Variant(value)))
        return std::nullopt;
    // Val is reached only with text that is numeric as a whole, so a number followed by words is
    // refused instead of being read in part. Both limits are themselves accepted.
    const double number = rt::Val(value);
    // Written so that a NaN fails too.
    if (!(number >= smallest && number <= largest))
        return std::nullopt;
    return number;
}

std::int16_t StoredZoomPercent(const QString& viewName)
{
    const auto percent = StoredNumber(QStringLiteral("Zoomsize"), viewName, SmallestStoredZoom, LargestStoredZoom);
    if (!percent)
        return 100;
    // The range is checked before rounding, so the result fits the type. 62.5 gives 62 and 63.5
    // gives 64, while 39.6 was refused above and gives 100 although it would round to 40.
    return static_cast<std::int16_t>(rt::RoundHalfEven(*percent));
}

std::int16_t ScreenTwipsPerPixel()
{
    return 15;
}

float TargetReturn(std::optional<double> ownTarget)
{
    // The test is for presence, not for a value other than zero. Without an own target the current
    // RewardThreshold applies, so a changed setting takes effect at the next call.
    return ownTarget ? static_cast<float>(*ownTarget) : RewardThreshold;
}

std::int16_t ZoningFactorInUse()
{
    // Only the value handed out is limited; ZoningFactor itself keeps what the file held, so a
    // stored 5 stays 5 there and gives 3 here.
    return ZoningFactor == 4 ? std::int16_t{4} : std::int16_t{3};
}
