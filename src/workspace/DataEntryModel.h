#pragma once

#include "ui/clsDataGrid.h"
#include "ui/clsFFGrid.h"

#include "platform/runtime/Variant.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class clsTRS;
class CompanySheetHost;

// The company window behind a data entry, as the parameter bag carries it ("parentForm").
struct CompanyWindowRef : rt::Object {
    explicit CompanyWindowRef(CompanySheetHost* w) : window(w) {}
    CompanySheetHost* window;
};

// The rules of the data entry window without its widgets: the checks, stores and
// change marks of the "Basic" fields and of the annual (grid 2) and quarterly (grid 3)
// tables. Every accepted entry goes straight into the study.
class DataEntryModel : public FreeFormOwner, public TableGridOwner {
public:
    static constexpr std::int16_t AnnualGrid = 2;
    static constexpr std::int16_t QuarterlyGrid = 3;
    static constexpr int Views = 7;

    explicit DataEntryModel(clsTRS& trs);

    clsTRS& study() { return m_trs; }
    // The item data (library ids) of the exchange and source combos, by list index.
    void setExchangeIds(std::vector<std::int32_t> ids) { m_exchangeIds = std::move(ids); }
    void setSourceIds(std::vector<std::int32_t> ids) { m_sourceIds = std::move(ids); }
    // Told when the name changes (the window's caption) and when fields must be redrawn.
    std::function<void(const QString&)> nameChanged;
    std::function<void(std::int16_t fieldId)> redrawField;

    // ---- FreeFormOwner ----
    rt::Variant GetFFGData(std::int16_t fieldId) override;
    bool ValidFFData(std::int16_t fieldId, EntryBox& box) override;
    void SetFFGData(std::int16_t fieldId, const rt::Variant& value) override;
    // ---- TableGridOwner ----
    rt::Variant getData(std::int16_t gridId, const rt::Variant& key, std::int16_t row) override;
    bool ValidData(std::int16_t gridId, const rt::Variant& key, std::int16_t row, EntryBox& box) override;
    void SetData(std::int16_t gridId, const rt::Variant& key, std::int16_t row, const rt::Variant& value) override;

    // The estimated tax rate box, left: False (after the message) for a text that is no number.
    bool setEstTax(const QString& text);
    // The last full fiscal year: the years offered and the question before a change.
    QList<std::int16_t> fiscalYearChoices() const;
    QString fiscalYearQuestion(std::int16_t chosen) const;
    // Moving the years of a study that holds no yearly figure loses nothing, so no question.
    bool fiscalYearChangeNeedsQuestion() const;
    void changeLastFiscalYear(std::int16_t chosen);
    // The six quarters offered as the last quarter of data: caption and item data
    // (year * 10 + quarter); the third is the current one.
    struct QuarterChoice {
        QString caption;
        std::int32_t itemData;
    };
    std::vector<QuarterChoice> quarterChoices() const;
    void changeLastQuarter(std::int32_t itemData);
    // How the fiscal year is named, offered only when it does not end in December:
    // the caption and both choices; choice 0 when a year bears the number of the
    // calendar year it starts in.
    struct FiscalNaming {
        bool shown = false;
        QString caption;
        QString choice0;
        QString choice1;
        int selected = 1;
    };
    FiscalNaming fiscalNaming() const;
    // True when the naming changed (the quarters were named again).
    bool chooseFiscalNaming(int choice);

    bool dirty() const { return m_dirty; }
    bool locked() const { return m_locked; }
    bool viewChanged(int view) const { return m_viewChanged.at(view - 1); }
    bool holdwickChanged() const { return m_holdwick; }
    bool rovaAChanged() const { return m_rovaA; }
    // The OK steps on the company window: changed views cleared, its changed mark set.
    void applyTo(CompanySheetHost& window) const;
    // After a new price from the quote service: the five sheets change, the study too.
    void priceUpdated();

private:
    void markViews(std::initializer_list<int> views);
    void markAllViews();
    bool rangeOk(double value, float min, double max);
    static int indexOfId(const std::vector<std::int32_t>& ids, std::int32_t id);

    clsTRS& m_trs;
    std::vector<std::int32_t> m_exchangeIds;
    std::vector<std::int32_t> m_sourceIds;
    std::array<bool, Views> m_viewChanged{};
    bool m_holdwick = false;
    bool m_rovaA = false;
    bool m_dirty = false;
    bool m_locked = false;
};

// The Basic tab's fields in the order they are registered.
struct BasicField {
    const char* caption;
    std::int16_t id;
    std::int16_t status; // 0 required, 1 optional, 10 display only
    std::int16_t left, top, width;
    const char* format;
    std::int16_t justify;
    bool combo;
};
const std::vector<BasicField>& BasicFields();
