#pragma once

#include "clsROVACompany.h"

#include <QSizeF>
#include <QString>

#include <cstdint>
#include <vector>

// What the Rova window decides without its widgets: the table of its views, the size
// classes and shares of a portfolio's records, the page counts and the canvas sizes.

struct RovaViewInfo {
    int view = 0;
    const char* dropDownRow = "";
    const char* menuItem = "";
    const char* settingsName = "";
    const char* captionPrefix = "";
    bool portrait = false;
    // 0 keeps the window's help context.
    std::int32_t helpContext = 0;
    // 0 for none.
    int bodyZone = 0;
    int firstHeadingZone = 0;
    int lastHeadingZone = 0;
    // Whole library windows list this view in their drop-down too.
    bool forWholeLibrary = false;
};

// Views 0 to 4; nullptr for any other number.
const RovaViewInfo* RovaViewOf(int view);
const std::vector<RovaViewInfo>& RovaViewTable();

// The window's help context until a view sets its own.
constexpr std::int32_t RovaWindowHelpContext = 6000;

enum class RovaSizeClass { Small, Medium, Large };
// Trailing sales below 400 Small, above 4000 Large, anything else (missing too) Medium.
RovaSizeClass SizeClassOf(const rt::Variant& sales12Mon1);

struct RovaTotals {
    double total = 0;
    double small = 0;
    double medium = 0;
    double large = 0;
    void add(const clsROVACompany& record, double sign = 1);
};
// The totals of a portfolio's records; with a total other than 0 every record's
// PercOfPort becomes its share of it.
RovaTotals TotalPortfolio(RovaCompanies& companies);
void SetShares(RovaCompanies& companies, double total);

// Pages of a report: 26 companies a page on the offense report, 13 on the others.
std::int16_t RovaPageCount(int view, std::size_t companies);

// The canvas of a view first drawn: the stored [DefaultOpen] width and height when both
// are numbers, else 11 inches high on the portrait views and 0.8 of the main window's
// inner width on the others, the other side at 8.5 / 11.
QSizeF RovaStartSize(int view, const QString& storedWidth, const QString& storedHeight, double mainInnerWidth);
// The canvas at a zoom: the long side 11 inches times the percentage, at most 30000 twips.
QSizeF RovaZoomSize(int view, int percent);

struct RovaSortKey {
    std::int16_t key;
    const char* menuItem;
    const char* boxEntry;
};
// The seventeen keys in the sort box's order.
const std::vector<RovaSortKey>& RovaSortKeys();
// The Sort menu's caption of the key; empty for a key without one.
QString SortMenuCaption(std::int16_t key);
