#pragma once

#include "PriceLines.h"
#include "PriceRule.h"

#include "platform/db/Connection.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace db {
class Database;
}

// The user-defined layout of [ImportPrices] in vd.ini; nullopt when a key is missing or
// not a number.
std::optional<PriceFileLayout> UserDefinedPriceLayout();

// One row of the price import's preview, as its columns show it.
struct PricePreviewRow {
    QString id; // company id, "Locked", or empty on a "Not Found" row
    QString company;
    QString ticker;
    QString priceDate;
    QString price;
    QString high;
    QString low;
    QString hwkRec;
    QString currentPE;
    QString estEps;
};

// A price text read into preview rows, one per library company of each line's ticker,
// and applied on request. Reading writes nothing.
class PriceImport {
public:
    explicit PriceImport(db::Database& library);

    // Reads the whole text; a bad line asks the user whether to go on. True when the
    // text was read to its end.
    bool load(QString text, const PriceFileLayout& layout);
    // The user-defined layout from the settings; the message and False when incomplete.
    bool loadUserDefined(const QString& text);

    const std::vector<PricePreviewRow>& rows() const { return m_rows; }
    void removeRow(std::size_t row);

    struct Outcome {
        int updated = 0;
        int errors = 0;
        std::vector<std::int32_t> updatedIds; // in the order they were applied
    };
    // Applies every row with a company id, each price whole or not at all, all in one
    // transaction of the library; failures are shown as they happen.
    Outcome apply();
    // "Prices were updated. " or "No companies were updated. ", and the error note.
    static QString summary(const Outcome& outcome);

private:
    struct PreviewReads {
        db::Statement companies; // of a ticker
        db::Statement company;   // by id, with its figures
    };
    void addRows(const PriceLine& line, PriceDateReader& dates, PreviewReads& reads);
    static PricePreviewRow lineRow(const PriceLine& line, PriceDateReader& dates);
    void fillCompany(PricePreviewRow& row, std::int32_t id, bool locked, const db::Statement& read);
    bool applyBatch(std::size_t first, std::size_t end, rt::Date stamp, PriceDateReader& dates, Outcome& outcome);
    void applyEach(std::size_t first, std::size_t end, rt::Date stamp, PriceDateReader& dates, Outcome& outcome);
    // False when the price was not applied, with the failure; `alone` gives the price a
    // savepoint of its own, else a failure throws and the caller rolls back.
    bool applyRow(const PricePreviewRow& row, double id, rt::Date stamp, PriceDateReader& dates,
                  Outcome& outcome, QString& failure, bool alone);

    db::Database& m_library;
    std::vector<PricePreviewRow> m_rows;
    // The figures each previewed company was read with: its price is applied without
    // reading them again while the library stands as the preview left it.
    std::unordered_map<std::int32_t, PriceFigures> m_figures;
    db::ChangeMark m_readAt;
};
