#pragma once

#include "platform/runtime/Variant.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace db {
class Database;
}

// The company locator's searches over the finder database. Typed texts go into the
// SQL only as bound values.

struct FinderSearch {
    QString companyText;
    QString tickerText;
    std::optional<std::int32_t> industryId;
    QString sortList; // data fields joined by ", "
};

struct FinderQuery {
    QString sql;
    std::vector<rt::Variant> parameters;
};

// The first three words of the company box (runs of blanks count as one).
QStringList FinderWords(const QString& companyText);
// Ticker, Industry, company and Exchange of the companies whose name words continue
// the typed words (each word matches a name word from the word to the word followed by
// "Z", without regard to case), or, with an empty company box, whose ticker does.
FinderQuery BuildFinderQuery(const FinderSearch& search);
// A click on a column header: its data field alone, or appended after ", " while
// Shift is held and the list is not empty.
QString SortListAfterHeadClick(const QString& sortList, const QString& dataField, bool shiftHeld);

struct FinderIndustry {
    QString name;
    std::int32_t id = 0;
    bool operator==(const FinderIndustry&) const = default;
};

// The industry box's type-ahead. chosen is nullopt for an empty text (all industries);
// typedPrefixKept is True when the industry found continues the typing, so that only
// the part beyond what was typed is selected; otherwise the whole name is.
struct IndustryTypeAheadResult {
    std::optional<FinderIndustry> chosen;
    bool typedPrefixKept = false;
};
// The first industry at or after the typed text; when none, the remembered one; when
// none is remembered, the last one before the text.
IndustryTypeAheadResult IndustryTypeAhead(db::Database& finder, const QString& typed,
                                          const std::optional<FinderIndustry>& remembered);
// The industries for the industry box, by name.
std::vector<FinderIndustry> FinderIndustries(db::Database& finder);
