#pragma once

#include "PVXSettings.h"
#include "clsPVXCompany.h"

#include "platform/runtime/Variant.h"

#include <QSizeF>
#include <QString>

#include <array>
#include <vector>

class clsCollector;

// The compared companies as a collector carries them under "Companies".
class PVXCompanies : public rt::Object {
public:
    PVXCompanies() = default;
    explicit PVXCompanies(std::vector<clsPVXCompany> records) : items(std::move(records)) {}
    std::vector<clsPVXCompany> items;
};

// The collection under "Companies"; empty when the key is missing or holds no collection.
std::vector<clsPVXCompany> CompaniesOf(const clsCollector& parms);
// "result" of a dialog's collector; False when missing or not a truth value.
bool ResultOf(const clsCollector& parms);

// Xs of section PVX: per row "0" when circled, "X" when not.
QString XsText(const std::array<bool, PVXRowCount>& circled);

// The sheet at a zoom: 11 inches times the percentage, rounded, at most 30000 twips high,
// 8.5 / 11 of that wide.
QSizeF PVXSheetSize(int percent);
// The sheet's first size: the stored PVXWidth and PVXHeight when both lie within 1 to
// 30000 twips (the sides a zoom gives), else 0.8 of the main window's inner width and
// that times 11 / 8.5.
QSizeF PVXStartSize(const QString& storedWidth, const QString& storedHeight, double mainInnerWidth);
