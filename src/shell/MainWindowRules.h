#pragma once

#include <QSize>
#include <QString>

#include <optional>

// The main window's rules that need no window: its stored size, its smallest size,
// what the ticker box may retrieve and the company-name type-ahead's match.

inline constexpr int MinimumMainWidthTwips = 12000;
inline constexpr int MinimumMainHeightTwips = 8800;

// The size kept in [MDI] OpenWidth and OpenHeight, in twips, raised to the minimum;
// nullopt (start maximized) when OpenWidth is "Empty", either value is no number or not
// above 0, or the size is larger than the available screen (in twips).
std::optional<QSize> StoredMainWindowSize(QSize availableTwips);
// A normal (not maximized) main window is at least 12000 x 8800 twips.
QSize EnforceMinimumMainSize(QSize twips);
// Writes the size of a normal window; a maximized one writes OpenWidth "Empty".
void StoreMainWindowSize(QSize twips, bool maximized);

// [DefaultOpen] MainToolbar: the full bar unless it reads as false.
bool MainToolbarShown();
void StoreMainToolbarShown(bool shown);

// The main window's caption: "Veldrin", with the open library's path while the
// library options are shown.
QString MainCaption(bool showLibraryOptions, const QString& libraryPath);

// The ticker box holds something to retrieve: neither empty nor its prompt.
bool RetrievableTicker(const QString& trimmedText);
inline const QString TickerPrompt = QStringLiteral("Ticker...");
inline const QString CompanyNamePrompt = QStringLiteral("Company Name...");

// The first company at or after the typed text (in the finder's order) completes the
// box when its name starts with the typed text, without regard to case.
struct TypeAheadRow {
    QString ticker;
    QString company;
};
bool TypeAheadCompletes(const QString& typed, const TypeAheadRow& firstRow);
// What the company-name box says when no company name starts with the typed text.
QString NoCompanyMatches(const QString& typed);
