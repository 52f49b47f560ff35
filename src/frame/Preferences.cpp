/*
 * Reads the preferences from the settings file, writes them back and keeps the program-wide values
 * in step. A session takes a snapshot of the texts when it opens; clicks on ticks and radio
 * buttons write their key at once, while typed texts and thresholds wait for save(). Some
 * program-wide values change with the click, others only in applyFollowers(), which compares them
 * with what the keys now say. save() runs in a fixed order and can stop at the export path, before
 * the followers and thresholds are touched.
 */
#include "Preferences.h"

#include "MessageService.h"
#include "Settings.h"
#include "DataSubscription.h"
#include "WorkspaceService.h"
#include "clsEventMgr.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <QFileInfo>

#include <algorithm>

#include <cmath>
#include <limits>

namespace {

const QString Setup = QStringLiteral("Setup");
const QString TRS = QStringLiteral("TRS");
const QString Global = QStringLiteral("Global");
const QString Internet = QStringLiteral("Internet");
const QString Export = QStringLiteral("Export");
const QString TrueText = QStringLiteral("True");
const QString FalseText = QStringLiteral("False");

// Numbers of the tick boxes that applyFollowers() reads back when saving; they must match the
// index fields in PreferenceChecks().
constexpr int RovaEntryCheck = 8;
constexpr int TrendOptionsCheck = 6;
constexpr int RovaEstimatesCheck = 3;
constexpr int LibraryOptionsCheck = 2;

struct ThresholdKey {
    const char* key;
    const char* defaultText;
    bool period; // a 16-bit number of days, else a single
};

// The rows stand in the order of the Threshold enum, because keyOf() uses the enum value as the
// index. saveThresholds() relies on the same order when it hands out its values.
constexpr std::array<ThresholdKey, ThresholdCount> ThresholdKeys{{
    {"StatePricePeriod", "7", true},
    {"TimeToReportQuarterEnd", "45", true},
    {"TimeToReportFYEnd", "90", true},
    {"RiskThreshold", "1", false},
    {"RewardThreshold", "15", false},
}};

const ThresholdKey& keyOf(Threshold threshold)
{
    return ThresholdKeys[static_cast<std::size_t>(threshold)];
}

// The program-wide value that follows a tick box at the click; nullptr for the boxes
// whose value follows only on saving, or none at all.
bool* clickFollower(int index)
{
    // Boxes 3, 6 and 8 are left out because applyFollowers() sets their values on saving. Box 2
    // changes its value here, but the caption that depends on it waits for the saving.
    switch (index) {
    case 1: return &ShowHighlighter;
    case 2: return &ShowLibraryOptions;
    case 4: return &AutoShowLibrary;
    case 5: return &ShowCursorHelp;
    case 7: return &ShowPAR;
    case 10: return &ShowOnlyAcurateScales;
    case 15: return &USE10YRPE;
    default: return nullptr;
    }
}

// The section is held by reference, so it must name one of the constants above: the struct is
// returned by value and a temporary string would be gone by then.
struct RadioKey {
    const QString& section;
    const char* key;
    int fallback;
};

RadioKey radioKey(PreferenceRadio group)
{
    switch (group) {
    case PreferenceRadio::RetrieveOption: return {TRS, "RetrieveOption", 0};
    case PreferenceRadio::PlacementOption: return {TRS, "PlacementOption", 0};
    case PreferenceRadio::ZoningFactor: return {Global, "ZoningFactor", 0};
    case PreferenceRadio::StartTrendFrom: return {TRS, "StartTrendFrom", 2};
    }
    return {TRS, "RetrieveOption", 0};
}

int storedNumber(const QString& section, const char* key, int fallback)
{
    const QString text = GetIniSetting(section, QString::fromLatin1(key));
    // Both a text that is no number, such as the word for a missing key, and a number that CInt
    // refuses with an rt::Error end in the fallback, so callers need no error handling.
    if (!rt::IsNumeric(text))
        return fallback;
    try {
        return rt::CInt(rt::Variant(text));
    } catch (const rt::Error&) {
        return fallback;
    }
}

QString iniText(const QString& section, const char* key)
{
    return GetIniSetting(section, QString::fromLatin1(key));
}

// A key other Parts own, written only when the box holds more than the missing-key word.
void putUnlessEmpty(const QString& section, const char* key, const QString& text)
{
    // Only the missing-key word is held back; a box the user has cleared is written as an empty
    // text.
    if (text != IniEmpty)
        PutIniSetting(section, QString::fromLatin1(key), text);
}

void fireBusEvent(const QString& name, const QString& tag, const rt::Variant& parameter)
{
    clsEventMgr* bus = EventMgr();
    if (!bus)
        return;
    // Each event has its own guard, so a listener that fails on the first does not keep the second
    // from being fired.
    try {
        bus->FireEvent(rt::Variant(name), tag, parameter);
    } catch (const rt::Error&) {
        // A listener's failure is its own; the settings are saved.
    }
}

QString thresholdText(Threshold threshold, const QString& typed, double value)
{
    // The user's spelling is kept when it already means the stored value, less the blanks around
    // it. When clamping, rounding or the default changed the value, the value is written instead:
    // a period typed as "7.6" becomes 8 and is written as "8".
    const auto parsed = rt::IsNumeric(typed) ? std::optional<double>(rt::Val(typed)) : std::nullopt;
    if (parsed && *parsed == value)
        return typed.trimmed();
    if (keyOf(threshold).period)
        return QString::number(static_cast<int>(value));
    return rt::CStr(rt::Variant(static_cast<float>(value)));
}

} // namespace

const std::vector<PreferenceCheck>& PreferenceChecks()
{
    // The index field identifies a box, not its position in this list, so rows can be moved freely
    // but an index must stay unique. The list is built once and lives as long as the program,
    // which keeps the pointers from PreferenceCheckOf() valid.
    static const std::vector<PreferenceCheck> checks{
        {14, "Start With Home Page Shown", "Setup", "StartWithHome", true},
        {13, "Check For Update When Veldrin Starts", "Setup", "AutocheckUpdate", true},
        {11, "Don't Show Challenge Warning", "Challenge", "Showwarning", false},
        {0, "Automatically Show Home Page", "Setup", "AssistantFlag", false},
        {4, "Hide and Show Library Automatically", "Setup", "AutoShowLibrary", false},
        {3, "Enable Advanced ROVA Estimates", "Setup", "AllowRovaEst", false},
        {2, "Show Advanced Library Options", "Setup", "ShowLibraryOptions", false},
        {1, "Active Area Highlighting", "Global", "ShowHighlighter", false},
        {5, "Show Popup Cursor Help", "Global", "ShowCursorHelp", false},
        {15, "Use 10 Year PEs For Relative Value", "TRS", "USE10YRPE", false},
        {10, "Display Grid Scales Only If All Lines Are On Scale", "TRS", "ShowOnlyAcurateScales", false},
        {8, "Enable Pre-tax Profit and Tax Entry in Quarterly Data Screen for ROVA-A", "TRS", "ROVAEntry", false},
        {7, "Display Projected Average Return on TRS Back", "TRS", "ShowPAR", false},
        {6, "Show Trend Line Options", "TRS", "ShowTrendOptions", false},
        {9, "Enable Club Web Site", "Internet", "ShowClub", false},
        {12, "Enable Advanced Proxy Settings", "Internet", "UseProxy", false},
    };
    return checks;
}

const PreferenceCheck* PreferenceCheckOf(int index)
{
    for (const PreferenceCheck& check : PreferenceChecks())
        if (check.index == index)
            return &check;
    return nullptr;
}

QString ThresholdDefaultText(Threshold threshold)
{
    return QString::fromLatin1(keyOf(threshold).defaultText);
}

std::optional<QString> ThresholdTextOnLeave(Threshold threshold, const QString& text)
{
    // Blanks alone count as empty. The range is not checked here: "40000" days stays in the box as
    // typed and is only cut to 32767 by ClampedThreshold() on saving.
    if (text.trimmed().isEmpty())
        return ThresholdDefaultText(threshold);
    if (!rt::IsNumeric(text))
        return std::nullopt;
    return text;
}

double ClampedThreshold(Threshold threshold, const QString& text)
{
    const double fallback = rt::Val(ThresholdDefaultText(threshold));
    if (!rt::IsNumeric(text))
        return fallback;
    const double value = rt::Val(text);
    // NaN would pass through std::clamp unchanged and an infinity would become the largest value,
    // so both give the default instead.
    if (!std::isfinite(value))
        return fallback;
    // Halves round up before the limits apply: 7.5 gives 8, -3 gives 0 and 40000 gives 32767. The
    // limits also make the later casts to 16 bits in saveThresholds() well defined.
    if (keyOf(threshold).period)
        return std::clamp(std::floor(value + 0.5), 0.0, static_cast<double>(std::numeric_limits<std::int16_t>::max()));
    const double single = std::numeric_limits<float>::max();
    // Keeps the value within what a float can hold, since saveThresholds() narrows it to one.
    return std::clamp(value, -single, single);
}

PreferencesSession::PreferencesSession()
{
    // Makes the subscription keys of a first start before their texts are read.
    GetSubscriptionType();
    QString subscription = GetIniSetting(Setup, QStringLiteral("SubscriptionName"));
    // The old name is replaced in the settings as well as in the snapshot, so the next opening
    // finds the new one.
    if (subscription == QStringLiteral("Ambrel Online Premium Services")) {
        subscription = QStringLiteral("Ambrel S&P Data Feed");
        PutIniSetting(Setup, QStringLiteral("SubscriptionName"), subscription);
    }
    m_opened.subscription = subscription == IniEmpty ? QStringLiteral("None") : subscription;
    m_opened.preparer = iniText(TRS, "Preparedby");
    m_opened.library = iniText(Setup, "Database");
    m_opened.exportPath = iniText(Export, "DefaultLocation");
    m_opened.attachmentPath = iniText(QStringLiteral("Default"), "AttachmentPath");
    m_opened.clubUrl = iniText(Internet, "ClubURL");
    m_opened.clubName = iniText(Internet, "ClubName");
    m_opened.brokerUrl = iniText(Internet, "BrokerURL");
    for (int i = 0; i < ThresholdCount; ++i) {
        const auto threshold = static_cast<Threshold>(i);
        const QString stored = iniText(Global, keyOf(threshold).key);
        // The two report periods show their numeric value; the other three the stored text.
        const bool numericOnly = threshold == Threshold::TimeToReportQuarterEnd ||
                                 threshold == Threshold::TimeToReportFYEnd;
        // A missing or unreadable threshold shows its default, but the key itself is not written
        // until save().
        if (!rt::IsNumeric(stored))
            m_opened.thresholds[static_cast<std::size_t>(i)] = ThresholdDefaultText(threshold);
        else
            m_opened.thresholds[static_cast<std::size_t>(i)] =
                numericOnly ? rt::CStr(rt::Variant(rt::Val(stored))) : stored;
    }
    // What savePath() compares the typed path with; chooseExportPath() moves it along.
    m_storedExportPath = m_opened.exportPath;
    // The radio button's position 0 or 1 is turned into the factor 3 or 4, the form in which the
    // key and ZoningFactor hold it.
    m_zoning = radioShown(PreferenceRadio::ZoningFactor) == 0 ? 3 : 4;
    // Taken now because a click on this box changes both the key and ShowLibraryOptions at once,
    // after which neither tells what the session started with.
    m_libraryOptionsAtOpen = checkShown(LibraryOptionsCheck);
}

bool PreferencesSession::checkShown(int index) const
{
    const PreferenceCheck* check = PreferenceCheckOf(index);
    if (!check)
        return false;
    const QString value = GetIniSetting(QString::fromLatin1(check->section), QString::fromLatin1(check->key));
    // The comparison is exact, so "true" does not count as "True". A missing key reads as neither
    // word: it shows the box ticked when onUnlessFalse is set and clear otherwise.
    return check->onUnlessFalse ? value != FalseText : value == TrueText;
}

int PreferencesSession::radioShown(PreferenceRadio group) const
{
    const RadioKey key = radioKey(group);
    const int stored = storedNumber(key.section, key.key, key.fallback);
    // Only a stored 4 selects the second button; 3, a missing key and any other number select the
    // first.
    if (group == PreferenceRadio::ZoningFactor)
        return stored == 4 ? 1 : 0;
    // StartTrendFrom has three choices and the other two groups have two. A number outside the
    // range gives the group's default, so a stored 5 for StartTrendFrom shows choice 2.
    const int last = group == PreferenceRadio::StartTrendFrom ? 2 : 1;
    return stored >= 0 && stored <= last ? stored : key.fallback;
}

void PreferencesSession::clickCheck(int index, bool on)
{
    const PreferenceCheck* check = PreferenceCheckOf(index);
    if (!check)
        return;
    // The key is written first for every known box, including those without a program-wide value
    // to follow. applyFollowers() later reads the state back from these keys.
    PutIniSetting(QString::fromLatin1(check->section), QString::fromLatin1(check->key), on ? TrueText : FalseText);
    if (bool* follower = clickFollower(index))
        *follower = on;
}

void PreferencesSession::chooseRadio(PreferenceRadio group, int choice)
{
    const RadioKey key = radioKey(group);
    // The zoning buttons 0 and 1 are written as 3 and 4; the other groups write the button's
    // number as it is.
    const int written = group == PreferenceRadio::ZoningFactor ? choice + 3 : choice;
    PutIniSetting(key.section, QString::fromLatin1(key.key), QString::number(written));
    const auto value = static_cast<std::int16_t>(written);
    switch (group) {
    case PreferenceRadio::RetrieveOption: RetrieveOption = value; break;
    case PreferenceRadio::PlacementOption: PlacementOption = value; break;
    // The zoning only changes the session here. ZoningFactor must keep its old value until
    // applyFollowers(), which finds by the difference that open windows need an update.
    case PreferenceRadio::ZoningFactor: m_zoning = written; break;
    case PreferenceRadio::StartTrendFrom: StartTrendFrom = value; break;
    }
}

void PreferencesSession::chooseExportPath(const QString& folder)
{
    PutIniSetting(Export, QStringLiteral("DefaultLocation"), folder);
    // Moving the comparison value along lets a later save() with the same folder pass without
    // checking or writing it again.
    m_storedExportPath = folder;
}

PreferencesSession::Outcome PreferencesSession::save(const PreferenceTexts& texts)
{
    // The texts go first and are already stored if the path question keeps the dialog open.
    // Followers and thresholds come after it, so they change only when the saving goes through.
    saveTexts(texts);
    if (!savePath(texts.exportPath))
        return Outcome::StayOpen;
    applyFollowers();
    saveThresholds(texts);
    return Outcome::Saved;
}

void AnnouncePreferencesSaved()
{
    // Listeners can read the new program-wide values only if save() has finished before this call.
    fireBusEvent(QStringLiteral("StockLibraryEvent"), QStringLiteral("UpdateCompanyData"), rt::Variant::missing());
    fireBusEvent(QStringLiteral("UrlUpdateEvent"), QStringLiteral("Reload"), rt::Variant::missing());
}

void PreferencesSession::saveTexts(const PreferenceTexts& texts)
{
    // The preparer is cut to ten characters before it is written.
    putUnlessEmpty(TRS, "Preparedby", texts.preparer.left(10));
    // The club's address and name are stored as a pair: if either still holds the missing-key
    // word, neither is written.
    if (texts.clubUrl != IniEmpty && texts.clubName != IniEmpty) {
        PutIniSetting(Internet, QStringLiteral("ClubURL"), texts.clubUrl);
        PutIniSetting(Internet, QStringLiteral("ClubName"), texts.clubName);
    }
    PutIniSetting(Internet, QStringLiteral("BrokerURL"), texts.brokerUrl);
}

bool PreferencesSession::savePath(const QString& exportPath)
{
    // An unchanged path passes unchecked, so a stored folder that has since disappeared raises no
    // question until the user edits the text.
    if (exportPath == m_storedExportPath)
        return true;
    if (!exportPath.isEmpty() && QFileInfo(exportPath).isDir()) {
        chooseExportPath(exportPath);
        return true;
    }
    const QString question =
        QStringLiteral("The path entered for your default export is invalid.  Do you want to correct it or use "
                       "the original value?\n\nYes - will remain on this screen allowing you to fix the entry.\n"
                       "No - Will ignore your path and maintain the prior setting");
    // Any answer but Yes lets the saving go on without writing the path, so the setting keeps its
    // earlier folder. An emptied box also leads to this question.
    return ShowMessage(question, MessageButtons::YesNo, MessageIcon::None, QStringLiteral("Invalid Path")) !=
           MessageAnswer::Yes;
}

void PreferencesSession::applyFollowers()
{
    // Only a new zoning factor or trend line option calls for an update of the open company
    // windows. The other values set here do not raise the flag.
    bool changed = false;
    if (m_zoning != ZoningFactor) {
        ZoningFactor = static_cast<std::int16_t>(m_zoning);
        changed = true;
    }
    RovaEntryCount = checkShown(RovaEntryCheck) ? 5 : 3;
    // A click on this box writes only the key, so ShowTrendOptions still holds the old state and
    // the comparison reveals the change.
    if (checkShown(TrendOptionsCheck) != ShowTrendOptions) {
        ShowTrendOptions = checkShown(TrendOptionsCheck);
        changed = true;
    }
    AllowRovaEst = checkShown(RovaEstimatesCheck);
    const bool libraryOptions = checkShown(LibraryOptionsCheck);
    // Compared with the state at opening, so ticking and clearing the box again leaves the caption
    // alone.
    if (libraryOptions != m_libraryOptionsAtOpen)
        m_caption = libraryOptions ? QStringLiteral("Veldrin - ") + CurrentLibraryPath : QStringLiteral("Veldrin");
    // Comes last because the program-wide values must be in place before the windows are told of
    // them. With no workspace service registered there is nobody to tell.
    if (changed)
        if (WorkspaceService* companies = workspaceService())
            companies->UpdateGlobalSettings();
}

void PreferencesSession::saveThresholds(const PreferenceTexts& texts)
{
    std::array<double, ThresholdCount> values{};
    for (int i = 0; i < ThresholdCount; ++i) {
        const auto threshold = static_cast<Threshold>(i);
        const QString& typed = texts.thresholds[static_cast<std::size_t>(i)];
        // The written text and the program-wide value both derive from this one clamped number, so
        // they cannot drift apart.
        values[static_cast<std::size_t>(i)] = ClampedThreshold(threshold, typed);
        PutIniSetting(Global, QString::fromLatin1(keyOf(threshold).key),
                      thresholdText(threshold, typed, values[static_cast<std::size_t>(i)]));
    }
    // The positions follow the Threshold enum: three periods as whole days, then two thresholds as
    // singles. ClampedThreshold() has already brought each into the range of its type.
    StatePricePeriod = static_cast<std::int16_t>(values[0]);
    TimeToReportQuarterEnd = static_cast<std::int16_t>(values[1]);
    TimeToReportFYEnd = static_cast<std::int16_t>(values[2]);
    RiskThreshold = static_cast<float>(values[3]);
    RewardThreshold = static_cast<float>(values[4]);
}
