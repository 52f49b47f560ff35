/*
 * Turns the text of a price file into preview rows and later writes those rows' prices to the
 * library. load() takes the text line by line, and addRows() makes a row for each company of the
 * line's ticker. fillCompany() adds the ratios and keeps the figures it used in m_figures. apply()
 * works from the text in the rows, not from the file: it goes through them in batches inside one
 * transaction and repeats a failed batch row by row. The kept figures are used only if the
 * library's change mark is still the one load() recorded.
 */
#include "PriceImport.h"

#include "PriceRule.h"

#include "frame/MessageService.h"
#include "frame/Settings.h"
#include "frame/TextProcedures.h"
#include "frame/TextSplitting.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"

#include <algorithm>

namespace {

// These words are also states that later steps test. applyRow() compares the date with Invalid,
// and Locked in the id column is not a number, so apply() passes over the row.
const QString Invalid = QStringLiteral("Invalid");
const QString Locked = QStringLiteral("Locked");
const QString NotFound = QStringLiteral("Not Found");

// A previewed company's name and lock, its figures from this column on.
constexpr int PreviewFiguresColumn = 2;

// For example, 600 rows are applied as rows 0 to 255, 256 to 511 and 512 to 599.
constexpr std::size_t RowsInABatch = 256;

// The order by ticker puts a ticker's companies next to each other, so addRows() can stop at the
// first one that does not match. For ABC it takes ABC, ABC1 and ABC2 and stops at ABCD.
const QString CompaniesOfTickerSql =
    QStringLiteral("SELECT CompanyId, Ticker FROM Company WHERE Ticker >= ? ORDER BY Ticker, CompanyId");

// Name and DataLocked are columns 0 and 1, and the figures follow from PreviewFiguresColumn.
// Adding a column in front means moving that constant and the indexes in addRows().
const QString& previewSql()
{
    static const QString sql = PriceFiguresQuery(QStringLiteral("c.Name, c.DataLocked"));
    return sql;
}

// Zero or less counts as no value. The text made here is what apply() reads back, so prices are
// stored with three decimals at most: 12.3456 is shown and applied as 12.346.
QString priceText(float value, const QString& whenNone)
{
    if (value <= 0)
        return whenNone;
    return rt::Format(rt::Variant(value), QStringLiteral("###.000"));
}

QString failureText(const QString& company, const QString& ticker, const QString& description)
{
    return QStringLiteral("An error occurred while updating the price for ") + company + QStringLiteral(" (") +
           ticker + QStringLiteral(")! ") + description + QStringLiteral(" The price was not updated!");
}

// Goes on reading after a bad line when the user says so.
bool importAnyway(int lineNumber, const rt::Error& error)
{
    const QString text = QStringLiteral("An error occurred reading the price file, perhaps its in line #") +
                         QString::number(lineNumber) + QStringLiteral(". ( Error #") +
                         QString::number(error.number()) + QStringLiteral(". ") + error.description() +
                         QStringLiteral(" Do you want to import anyway?");
    return ShowMessage(text, MessageButtons::YesNo, MessageIcon::None, QStringLiteral("Update Error")) ==
           MessageAnswer::Yes;
}

std::optional<int> layoutKey(const QString& key)
{
    const QString value = GetIniSetting(QStringLiteral("ImportPrices"), key);
    if (!rt::IsNumeric(value))
        return std::nullopt;
    // A text can be numeric and still too large for CInt, which then throws. Such a key is treated
    // like a missing one.
    try {
        return rt::CInt(rt::Variant(value));
    } catch (const rt::Error&) {
        return std::nullopt;
    }
}

} // namespace

std::optional<PriceFileLayout> UserDefinedPriceLayout()
{
    PriceFileLayout layout;
    const std::optional<int> delimiter = layoutKey(QStringLiteral("Delimiter"));
    if (!delimiter)
        return std::nullopt;
    // Zero means a comma, and any other number means a tab.
    layout.separator = *delimiter == 0 ? QLatin1Char(',') : QLatin1Char('\t');
    // Each key is paired with the layout field it fills. One missing or non-numeric key gives up
    // the whole layout, so callers never see it half filled.
    for (auto [key, position] : {std::pair{"DatePos", &layout.datePos}, std::pair{"TickerPos", &layout.tickerPos},
                                 std::pair{"PricePos", &layout.pricePos}, std::pair{"HighPos", &layout.highPos},
                                 std::pair{"LowPos", &layout.lowPos}}) {
        const std::optional<int> value = layoutKey(QString::fromLatin1(key));
        if (!value)
            return std::nullopt;
        *position = *value;
    }
    return layout;
}

PriceImport::PriceImport(db::Database& library) : m_library(library)
{
}

bool PriceImport::loadUserDefined(const QString& text)
{
    const std::optional<PriceFileLayout> layout = UserDefinedPriceLayout();
    if (!layout) {
        ShowMessage(QStringLiteral(
            "The definition for the price file is incomplete.  Check preferences and update definition"));
        return false;
    }
    return load(text, *layout);
}

// The text is taken by value because PopLine eats it from the front. When the user stops after a
// bad line, the rows read so far stay in m_rows.
bool PriceImport::load(QString text, const PriceFileLayout& layout)
{
    int lineNumber = 0;
    PriceDateReader dates;
    // The walk reads the ticker index alone; each company found is read once, with its
    // figures. Both statements serve every line; none is held while the user is asked.
    std::optional<PreviewReads> reads;
    while (!text.isEmpty()) {
        const QString line = PopLine(text);
        // Skipped lines are counted too, so the number in the error message matches the line in
        // the file.
        ++lineNumber;
        if (IsSkippedPriceLine(line))
            continue;
        try {
            // Prepared inside the try, on the first line that needs them and again after an error,
            // so a failure to prepare is reported like a bad line.
            if (!reads)
                reads.emplace(PreviewReads{m_library.connection().prepare(CompaniesOfTickerSql),
                                           m_library.connection().prepare(previewSql())});
            addRows(ReadPriceLine(line, layout, &dates), dates, *reads);
        } catch (const rt::Error& error) {
            reads.reset();
            if (!importAnyway(lineNumber, error))
                return false;
        }
    }
    reads.reset();
    // apply() compares this mark with the current one to decide whether m_figures can still be
    // used.
    m_readAt = m_library.connection().changeMark();
    return true;
}

PricePreviewRow PriceImport::lineRow(const PriceLine& line, PriceDateReader& dates)
{
    PricePreviewRow row;
    row.ticker = line.ticker;
    // A missing date does not drop the row. Invalid stays in the column and makes applyRow() set
    // IgnorePriceDate instead of writing a price.
    row.priceDate = line.date ? dates.shown(*line.date) : Invalid;
    row.price = priceText(line.price, Invalid);
    // High and low are optional, so a missing one reads NONE and does not make the row invalid.
    row.high = priceText(line.high, QStringLiteral("NONE"));
    row.low = priceText(line.low, QStringLiteral("NONE"));
    return row;
}

void PriceImport::addRows(const PriceLine& line, PriceDateReader& dates, PreviewReads& reads)
{
    const QString wanted = rt::UCase(line.ticker);
    db::Statement& companies = reads.companies;
    db::Statement& company = reads.company;
    companies.reset();
    companies.bind(1, rt::Variant(line.ticker));
    // The line's own columns are the same on each of its companies' rows.
    const PricePreviewRow shown = lineRow(line, dates);
    bool found = false;
    while (companies.step()) {
        const QString ticker = companies.text(1);
        // Trailing digits are stripped from the library's ticker before comparing, so numbered
        // variants of a ticker get the same price.
        if (rt::UCase(StripTrailingDigits(ticker)) != wanted)
            break;
        const auto id = static_cast<std::int32_t>(companies.int64(0));
        company.reset();
        company.bind(1, rt::Variant(id));
        // A company for which the second query gives no row is passed over. If that leaves none,
        // the line ends up as Not Found.
        if (!company.step())
            continue;
        found = true;
        PricePreviewRow row = shown;
        // The library's ticker replaces the one from the line, so variants such as ABC1 can be
        // told apart in the preview.
        row.ticker = ticker;
        row.company = company.isNull(0) ? QString() : company.text(0);
        row.id = QString::number(id);
        // A null lock counts as unlocked.
        fillCompany(row, id, !company.isNull(1) && company.int64(1) != 0, company);
        m_rows.push_back(row);
    }
    // This row keeps an empty id, so it is shown to the user but not applied.
    if (!found) {
        PricePreviewRow row = shown;
        row.company = NotFound;
        m_rows.push_back(row);
    }
}

void PriceImport::fillCompany(PricePreviewRow& row, std::int32_t id, bool locked, const db::Statement& read)
{
    try {
        if (row.price != Invalid) {
            // The price is read back from the row's text, so the ratios rest on the same rounded
            // price that apply() will write.
            const double price = rt::CSng(rt::Variant(row.price));
            const PriceFigures company = PriceFiguresAt(read, PreviewFiguresColumn);
            // A company that appears on several lines has one entry, replaced at each reading.
            m_figures.insert_or_assign(id, company);
            // The outer optional decides whether ratios are calculated at all. The inner one may
            // itself be empty and is passed on to PriceEarningsFor().
            const std::optional<std::optional<double>>& eps = company.lastQuarterEPS;
            const PriceEarnings earnings =
                eps ? PriceEarningsFor(price, *eps, company.projEPSGrowth) : PriceEarnings{};
            row.currentPE = rt::NumberText(earnings.currentPE);
            row.estEps = rt::NumberText(earnings.estimatedEPS);
            row.hwkRec = GetHWKRecommendation(company, price, earnings.currentPE);
        }
        // This must come after the calculation above, which still needs the price text. The two
        // ratios stay visible, while the overwritten id keeps the row from being applied.
        if (locked)
            row.id = row.priceDate = row.price = row.high = row.low = row.hwkRec = Locked;
    } catch (const rt::Error& error) {
        ShowMessage(failureText(row.company, row.ticker, error.description()));
    }
}

// An index past the end is ignored.
void PriceImport::removeRow(std::size_t row)
{
    if (row < m_rows.size())
        m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(row));
}

// True means that nothing failed, not that a price was written: rows with an invalid date or an
// unreadable date or price also return true, without being counted.
bool PriceImport::applyRow(const PricePreviewRow& row, double id, rt::Date stamp, PriceDateReader& dates,
                           Outcome& outcome, QString& failure, bool alone)
{
    CompanyPrice entry;
    entry.id = rt::CLng(rt::Variant(id));
    if (row.priceDate == Invalid) {
        m_library.execute(QStringLiteral("UPDATE Company SET IgnorePriceDate = ? WHERE CompanyId = ?"),
                          {rt::Variant(true), rt::Variant(entry.id)});
        return true;
    }
    const std::optional<rt::Date> date = dates.read(row.priceDate);
    if (!date)
        return true;
    const std::optional<float> price = rt::NumericSingle(row.price);
    if (!price)
        return true;
    entry.priceDate = *date;
    entry.price = *price;
    // NONE is not a number, so the high or low stays empty in the entry.
    entry.highPrice = rt::NumericSingle(row.high);
    entry.lowPrice = rt::NumericSingle(row.low);
    entry.stamp = stamp;
    // Once applied, the company's figures are its new ones: a later row of the same
    // company reads them from the library.
    std::optional<PriceFigures> figures;
    if (const auto known = m_figures.find(entry.id); known != m_figures.end()) {
        figures = known->second;
        m_figures.erase(known);
    }
    // Within a batch a failure leaves as an exception and undoes the whole batch. Alone, it comes
    // back as false with its text in failure.
    if (!alone) {
        ApplyCompanyPriceWithin(m_library, entry, figures ? &*figures : nullptr);
    } else {
        const bool applied = figures ? ApplyCompanyPrice(m_library, entry, *figures, &failure)
                                     : ApplyCompanyPrice(m_library, entry, &failure);
        if (!applied)
            return false;
    }
    // Counted per row, so a company on two rows counts twice and its id is listed twice.
    ++outcome.updated;
    outcome.updatedIds.push_back(entry.id);
    return true;
}

// A savepoint for each price would cost more than the price: a batch of them shares
// one, and only a batch where one fails is applied again a price at a time.
bool PriceImport::applyBatch(std::size_t first, std::size_t end, rt::Date stamp, PriceDateReader& dates,
                             Outcome& outcome)
{
    // Results are gathered apart and added to the caller's only after the commit. Otherwise a
    // batch that was rolled back would be counted once here and again in applyEach().
    Outcome batch;
    try {
        db::Transaction savepoint(m_library);
        for (std::size_t i = first; i < end; ++i) {
            const PricePreviewRow& row = m_rows[i];
            // Locked and Not Found rows have no numeric id and are passed over.
            const std::optional<double> id = rt::NumericValue(row.id);
            QString failure;
            if (id && !applyRow(row, *id, stamp, dates, batch, failure, false))
                return false;
        }
        savepoint.commit();
    } catch (const rt::Error&) {
        // Rolled back: its figures are read again from the library as it stood before.
        return false;
    }
    outcome.updated += batch.updated;
    outcome.updatedIds.insert(outcome.updatedIds.end(), batch.updatedIds.begin(), batch.updatedIds.end());
    return true;
}

// Each price whole or not at all, its failure shown as it happens.
void PriceImport::applyEach(std::size_t first, std::size_t end, rt::Date stamp, PriceDateReader& dates,
                            Outcome& outcome)
{
    for (std::size_t i = first; i < end; ++i) {
        const PricePreviewRow& row = m_rows[i];
        const std::optional<double> id = rt::NumericValue(row.id);
        if (!id)
            continue;
        // Filled either by applyRow() when it returns false or from the exception, so both kinds
        // of failure end in the same message. With one bad row in a batch of 256, the other 255
        // still go through.
        QString description;
        try {
            if (applyRow(row, *id, stamp, dates, outcome, description, true))
                continue;
        } catch (const rt::Error& error) {
            description = error.description();
        }
        ++outcome.errors;
        ShowMessage(failureText(row.company, row.ticker, description));
    }
}

PriceImport::Outcome PriceImport::apply()
{
    // Counts and ids describe the library only once the outer commit succeeds, because the batches
    // are parts of that one transaction.
    Outcome outcome;
    // One update time for the whole file, read once.
    const rt::Date stamp = rt::Now();
    PriceDateReader dates;
    // Anything written since the preview may have changed the figures it read.
    if (m_library.connection().changeMark() != m_readAt)
        m_figures.clear();
    try {
        db::Transaction transaction(m_library);
        for (std::size_t first = 0; first < m_rows.size(); first += RowsInABatch) {
            const std::size_t end = std::min(m_rows.size(), first + RowsInABatch);
            if (!applyBatch(first, end, stamp, dates, outcome))
                applyEach(first, end, stamp, dates, outcome);
        }
        transaction.commit();
    } catch (const rt::Error& error) {
        // The commit failed: none of the prices stands.
        outcome.errors += outcome.updated + 1;
        outcome.updated = 0;
        outcome.updatedIds.clear();
        ShowMessage(error.description());
    }
    return outcome;
}

QString PriceImport::summary(const Outcome& outcome)
{
    // Only written prices count here, so a file whose rows merely set IgnorePriceDate reports that
    // no companies were updated.
    QString text = outcome.updated > 0 ? QStringLiteral("Prices were updated. ")
                                       : QStringLiteral("No companies were updated. ");
    if (outcome.errors > 0)
        text += QStringLiteral("Some errors were detected.");
    return text;
}
