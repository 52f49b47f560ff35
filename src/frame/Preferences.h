#pragma once

#include <QString>

#include <array>
#include <optional>
#include <vector>

// The preferences dialog without its widgets: which key each choice writes, what the
// dialog shows when it opens, and its saving routine. Clicks write at once; the texts
// and thresholds are written by save().

// One tick box of the dialog, by the number the dialog gives it.
struct PreferenceCheck {
    int index;
    const char* caption;
    const char* section;
    const char* key;
    bool onUnlessFalse; // shown ticked unless the key reads "False"; else only for "True"
};
const std::vector<PreferenceCheck>& PreferenceChecks();
const PreferenceCheck* PreferenceCheckOf(int index);

// The radio groups, each written as its chosen number (the zoning as 3 or 4).
enum class PreferenceRadio { RetrieveOption, PlacementOption, ZoningFactor, StartTrendFrom };

// The five threshold boxes, in the order of the Thresholds page.
enum class Threshold { StatePricePeriod, TimeToReportQuarterEnd, TimeToReportFYEnd, RiskThreshold, RewardThreshold };
constexpr int ThresholdCount = 5;
// The text a box shows again when it is left empty.
QString ThresholdDefaultText(Threshold threshold);
// What a box shows as the focus leaves it: the default when empty, the text otherwise;
// nullopt when it holds no number, and the focus stays.
std::optional<QString> ThresholdTextOnLeave(Threshold threshold, const QString& text);
// The value that saving gives the setting and writes: a text that is no number (the
// close box does not wait for the focus to leave) gives the default; periods are kept
// to 0 .. 32767 days and thresholds to the range of a single.
double ClampedThreshold(Threshold threshold, const QString& text);

// The proxy page's four texts. The dialog's caller fills them before it opens and
// stores them after it closes; they are no setting of vd.ini.
struct ProxyValues {
    QString port;
    QString server;
    QString login;
    QString password;
    bool operator==(const ProxyValues&) const = default;
};

// The texts of the dialog, as GetIniSetting reads them ("Empty" for a missing key).
struct PreferenceTexts {
    QString preparer;
    QString subscription; // "None" for a missing name
    QString library;
    QString exportPath;
    QString attachmentPath;
    QString clubUrl;
    QString clubName;
    QString brokerUrl;
    std::array<QString, ThresholdCount> thresholds;
};

// One opening of the dialog: the state it started from, the clicks, and the saving.
class PreferencesSession {
public:
    // Reads the texts and ticks; rewrites an old subscription name as it goes.
    PreferencesSession();

    const PreferenceTexts& opened() const { return m_opened; }
    bool checkShown(int index) const;
    // The number the group shows: the stored one, or the group's default.
    int radioShown(PreferenceRadio group) const;
    int zoningChoice() const { return m_zoning; }

    // A click: the key is written and the settings that follow at the click change.
    void clickCheck(int index, bool on);
    void chooseRadio(PreferenceRadio group, int choice);
    // The export Browse button's folder, written at once.
    void chooseExportPath(const QString& folder);

    enum class Outcome { Saved, StayOpen };
    // The saving of Ok and of the close box, up to the thresholds; the caller stores the
    // proxy values next and then calls AnnouncePreferencesSaved. StayOpen when the user chose to correct an
    // invalid export path; what was written before the question stays written.
    Outcome save(const PreferenceTexts& texts);
    // The main window's caption that the saving asks for; nullopt when unchanged.
    std::optional<QString> captionToShow() const { return m_caption; }

private:
    bool savePath(const QString& exportPath);
    void saveTexts(const PreferenceTexts& texts);
    void applyFollowers();
    void saveThresholds(const PreferenceTexts& texts);

    PreferenceTexts m_opened;
    QString m_storedExportPath;
    int m_zoning = 3;
    bool m_libraryOptionsAtOpen = false;
    std::optional<QString> m_caption;
};

// Tells open windows that the settings changed: StockLibraryEvent "UpdateCompanyData"
// without a parameter, then "UrlUpdateEvent" "Reload".
void AnnouncePreferencesSaved();
