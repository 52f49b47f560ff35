// The data update of a stored company from the subscription's newer study file: the
// new figures are checked against the stored ones for a stock split or a discrepancy,
// the user's judgement is kept, and the company's rows are rewritten in one
// transaction that a failed write rolls back whole.

#include "StudyEvaluation.h"
#include "StudySaveSupport.h"
#include "StudyWindows.h"
#include "clsTRS.h"

#include "records/LibraryRow.h"
#include "records/QuarterTotals.h"

#include "frame/DataSubscription.h"
#include "frame/MessageService.h"
#include "frame/PathProcedures.h"
#include "frame/PortfolioService.h"
#include "frame/Settings.h"
#include "frame/TextProcedures.h"
#include "frame/WorkspaceService.h"
#include "frame/clsCollector.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"

#include <cmath>
#include <optional>

namespace {

using V = rt::Variant;

// How the rows are written and which quarters are reread. UpdateData turns any type other than
// ChangesOnly into FullUpdate.
constexpr int FullUpdate = 0;
constexpr int ChangesOnly = 1;
// The relative difference, 5 percent, up to which two averages still count as the same figure.
constexpr double Tolerance = 0.05;
constexpr int AveragedYears = 5;

const QString Setup = QStringLiteral("Setup");

// Only Update lets run() go on. Skip and Cancel both end this company, but Cancel is returned with
// m_cancel set, so that the caller learns of it too.
enum class Verdict { Update, Skip, Cancel };

// A missing setting comes back as the IniEmpty marker; it becomes an empty string so that the
// marker never ends up in a path or a message.
QString setupSetting(const QString& key)
{
    const QString value = GetIniSetting(Setup, key);
    return value == IniEmpty ? QString() : value;
}

// The subscription's newer study: its text from a data service, or its file on disk.
struct NewData {
    int subscription = 0;
    QString content; // the text (2, 3) or the file's path (1)
};

// The content stays empty for an unknown subscription type or when the workspace service is
// absent, and refuseMissing() then reports the company as not found.
NewData fetchNewData(const QString& storedTicker)
{
    NewData data;
    data.subscription = GetSubscriptionType().toInt();
    // The lookup name is derived from the stored ticker and can differ from it, so the ticker
    // itself is kept apart in m_ticker.
    QString ticker = StripTrailingDigits(TickerToFileName(storedTicker));
    WorkspaceService* registry = workspaceService();
    switch (data.subscription) {
    case 1:
        data.content = FindFileUnder(ticker + QStringLiteral(".trs"), setupSetting(QStringLiteral("Ambrel Files")));
        break;
    case 2:
        if (registry)
            data.content = registry->UpdateWithCVTRS(ticker);
        break;
    case 3:
        if (registry)
            data.content = registry->UpdateWithAmbrelTRS(ticker);
        break;
    default:
        break;
    }
    return data;
}

// An average over the values there are; 0 without any.
class Average {
public:
    // A Null adds neither to the sum nor to the count: 2, Null and 4 average 3, not 2.
    void add(const V& value)
    {
        if (value.isNull())
            return;
        m_sum += rt::CDbl(value);
        ++m_count;
    }
    // Without values the 0 also serves as a mark: fillBag() sees it as a divisor it cannot use.
    double value() const { return m_count == 0 ? 0.0 : m_sum / m_count; }

private:
    double m_sum = 0;
    int m_count = 0;
};

struct Averages {
    double shares = 0;
    double eps = 0;
};

// Reads the rows as they are at the time of the call, so it must run before a split changes them.
// A year without a row is left out of the average. The library must be open, which readStoredRow()
// has checked.
Averages storedAverages(db::Database* library, std::int32_t id, int lastFiscalYear)
{
    Average shares;
    Average eps;
    // Both ends count: a last fiscal year of 2010 covers 2006 to 2010.
    for (int year = lastFiscalYear - AveragedYears + 1; year <= lastFiscalYear; ++year) {
        LibraryRow row(library, QStringLiteral("Annual"),
                       {{QStringLiteral("CompanyID"), V(id)}, {QStringLiteral("Year"), V(static_cast<std::int16_t>(year))}});
        if (!row.found())
            continue;
        shares.add(row.field(QStringLiteral("SharesOutst")));
        eps.add(row.field(QStringLiteral("EPS")));
    }
    return {shares.value(), eps.value()};
}

// Over the same fiscal years as the stored averages, wherever they sit in the new window.
Averages newAverages(clsTRS& trs, int lastFiscalYear)
{
    Average shares;
    Average eps;
    for (std::int16_t position = 1; position <= clsYears::NumPositions; ++position) {
        clsYear& year = trs.AnnualData.getYear(V(position));
        // Years are chosen by their number, not their position. When the new file ends a year
        // later than the stored data, its newest year is left out; otherwise ordinary growth would
        // look like a discrepancy.
        if (year.AnnYear < lastFiscalYear - AveragedYears + 1 || year.AnnYear > lastFiscalYear)
            continue;
        shares.add(year.getData(AnnualIndex::Shares));
        eps.add(year.getData(AnnualIndex::EPS));
    }
    return {shares.value(), eps.value()};
}

// With a target of 1, a value of 1.04 is near and 1.06 is not. The target must not be 0.
bool near(double value, double target)
{
    return std::abs(1 - value / target) < Tolerance;
}

// One company's update, step by step; the study is the fresh one it runs on.
class DataUpdate {
public:
    // The study, the cancel flag and the discrepancy choice are held by reference, so the caller
    // sees the changes and must keep all three alive during the run.
    DataUpdate(clsTRS& trs, std::int16_t updateType, bool& cancel, std::int16_t& discrepancyChoice,
               bool withPriceUpdate)
        : m_trs(trs), m_updateType(updateType), m_cancel(cancel), m_discrepancyChoice(discrepancyChoice),
          m_withPrice(withPriceUpdate)
    {
    }

    // The order matters. The stored row and averages are read before decide(), which may split the
    // stored rows; the stored judgement is read after it. The quarters are widened before the
    // figures are recomputed, and write() comes after both. False covers a refusal, a skip and a
    // failure alike; only m_cancel tells a cancelled run apart.
    bool run(std::int32_t id)
    {
        // Set first, because seekCompany() finds the row by it.
        m_trs.companyID = id;
        if (!readStoredRow() || refuseLocked())
            return false;
        const NewData data = fetchNewData(m_ticker);
        if (refuseMissing(data))
            return false;
        // The stored calendar goes into the study before the new data is parsed, and the stored
        // last quarter is turned into a date while the stored values are at hand.
        takeStoredCalendar();
        const Averages stored = storedAverages(m_trs.library(), id, m_lastFiscalYear);
        if (!parse(data))
            return false;
        fillBag(stored, newAverages(m_trs, m_lastFiscalYear));
        if (decide() != Verdict::Update)
            return false;
        if (!keepStoredJudgement())
            return false;
        keepOutliers();
        widenQuarterWindow();
        recompute();
        if (!write())
            return false;
        tellPortfolios();
        return true;
    }

private:
    // Opens the table anew on each call, so each step sees the row as it is then: at the start,
    // after a possible split and inside the write transaction. An empty result means the company
    // has no row.
    std::optional<db::TableRecordset> seekCompany() const
    {
        db::TableRecordset company = m_trs.library()->openTable(QStringLiteral("Company"));
        company.setIndex(QStringLiteral("PrimaryKey"));
        company.seek(QStringLiteral("="), {V(m_trs.companyID)});
        if (company.noMatch())
            return std::nullopt;
        return company;
    }

    // Copies what later steps need, so the row need not stay open. Null columns become empty text,
    // 0 or false. Without a library or a row the update ends with no message.
    bool readStoredRow()
    {
        if (!m_trs.library())
            return false;
        std::optional<db::TableRecordset> company = seekCompany();
        if (!company)
            return false;
        auto text = [&](const char* column) { return rt::CStr(nullAsEmpty(company->field(QLatin1String(column)))); };
        auto number = [&](const char* column) { return rt::CInt(nullAsZero(company->field(QLatin1String(column)))); };
        m_name = text("Name");
        m_ticker = text("Ticker");
        m_locked = rt::CBool(nullAsZero(company->field(QStringLiteral("DataLocked"))));
        m_fiscalYearEndMonth = number("FiscalYearEndMonth");
        m_startsInFiscalYear = rt::CBool(nullAsZero(company->field(QStringLiteral("FiscalYearStartsInFiscalYear"))));
        m_lastQuarterYear = number("LastQuarterYear");
        m_lastQuarterNumber = number("LastQuarterQtr");
        m_lastFiscalYear = number("LastFiscalYear");
        // Kept as a Variant because Null has its own meaning here: splitToCheck() takes it as
        // nothing to compare with.
        m_storedSplit = company->field(QStringLiteral("StockSplitIndicator"));
        return true;
    }

    static V nullAsZero(const V& value) { return value.isNull() ? V(0) : value; }
    // Accepts a date or text that reads as one; Null and other types fail, and the stored date is
    // then not taken over.
    static bool holdsDate(const V& value)
    {
        return value.type() == rt::VarType::Date || (value.isString() && rt::IsDate(value.rawString()));
    }
    static V nullAsEmpty(const V& value) { return value.isNull() ? V(QString()) : value; }

    // True means the update stops here; it is asked before any new data is fetched.
    bool refuseLocked() const
    {
        if (!m_locked)
            return false;
        ShowMessage(m_name + QStringLiteral(" has been marked as a locked company and will not be updated!"),
                    MessageButtons::OK, MessageIcon::Information, QStringLiteral("Attempt to update Locked Company"));
        return true;
    }

    bool refuseMissing(const NewData& data)
    {
        // Empty content stands for every way of not getting the data, so one message serves them
        // all.
        if (data.content.isEmpty()) {
            ShowMessage(m_name + QStringLiteral(" cannot be found in the ") +
                        setupSetting(QStringLiteral("SubscriptionName")) +
                        QStringLiteral(" ....it will not be updated!"));
            return true;
        }
        // This word in place of the study's text means the fetch was cancelled. It is caught
        // before parsing and passed on through m_cancel.
        if (data.content == QLatin1String("CANCEL")) {
            m_cancel = true;
            return true;
        }
        return false;
    }

    void takeStoredCalendar()
    {
        m_trs.FiscalYearEndMonth = static_cast<std::int16_t>(m_fiscalYearEndMonth);
        m_trs.FiscalYearStartsInFiscalYear = m_startsInFiscalYear;
        m_trs.setStoredLastQuarter(static_cast<std::int16_t>(m_lastQuarterYear),
                                   static_cast<std::int16_t>(m_lastQuarterNumber));
        // Worked out after the month and the naming are set, since the study turns a year and
        // quarter into a date by its own calendar. widenQuarterWindow() and writeRows() compare
        // against this date.
        m_storedLastQuarter = m_trs.GetDateFromYearAndQuarter(m_lastQuarterYear, m_lastQuarterNumber);
    }

    // The parser evaluates what it read; without the id it tells no portfolio of that
    // evaluation, whose judgement is the file's and is not kept.
    bool parse(const NewData& data)
    {
        // The id is put back whether or not the parse succeeded, because the later steps look up
        // rows by it.
        const std::int32_t id = m_trs.companyID;
        m_trs.companyID = 0;
        const bool parsed = data.subscription == 1 ? m_trs.filetoTRS(data.content) : m_trs.StringToTRS(data.content);
        m_trs.companyID = id;
        // These quarters were read while the id was 0; they need the real one before refresh()
        // looks for their stored rows.
        for (clsQuarter* quarter : m_trs.quarters.all())
            quarter->Id = id;
        return parsed;
    }

    // ---- the split and discrepancy checks ----

    void fillBag(const Averages& stored, const Averages& fresh)
    {
        // A divisor of 0 leaves its ratio 0 and makes the comparison impossible.
        m_comparable = stored.shares != 0 && fresh.eps != 0;
        // The two ratios are formed in opposite directions so that a split moves both the same
        // way. If shares go from 100 to 200 and EPS from 4 to 2, both ratios are 2.
        m_sharesRatio = stored.shares == 0 ? 0.0F : static_cast<float>(fresh.shares / stored.shares);
        m_epsRatio = fresh.eps == 0 ? 0.0F : static_cast<float>(stored.eps / fresh.eps);
        m_split = m_trs.StockSplitIndicator;
        // One bag serves both questions: it carries the figures to the window and brings the
        // user's answer back.
        m_parms.add(V(rt::NoDate()), QStringLiteral("SplitDate"));
        m_parms.add(V(m_split), QStringLiteral("SplitFactor"));
        m_parms.add(V(m_sharesRatio), QStringLiteral("SharesRatio"));
        m_parms.add(V(m_epsRatio), QStringLiteral("EPSRatio"));
        m_parms.add(V(m_trs.companyID), QStringLiteral("companyID"));
        m_parms.add(V(m_name), QStringLiteral("Name"));
        m_parms.add(V(m_ticker), QStringLiteral("ticker"));
    }

    // A split is looked into only when its factor is new: stored 1 and new 2 is checked, stored 2
    // and new 2 is not. Factors of 0 and 1 change no figures. A Null stored factor rules the check
    // out.
    bool splitToCheck() const
    {
        const bool differs = !m_storedSplit.isNull() && rt::CDbl(m_storedSplit) != m_split;
        return m_comparable && differs && m_split != 0 && m_split != 1;
    }

    Verdict decide()
    {
        // The split comes first, because an unapplied split also pushes the ratios out of
        // tolerance and would otherwise be asked about as a plain discrepancy.
        if (splitToCheck())
            return checkSplit();
        // One stray ratio is enough: shares at 1.02 with EPS at 1.10 leads to the question.
        // Averages that could not be compared lead there too.
        const bool off = std::abs(1 - m_epsRatio) > Tolerance || std::abs(1 - m_sharesRatio) > Tolerance;
        if (!m_comparable || off)
            return askDiscrepancy();
        return Verdict::Update;
    }

    // The split date: the study files carry none, so a split is always a recent one.
    QString splitFactor() const { return rt::Format(V(m_split), QStringLiteral("0.00")); }

    // Sorts the split into three cases. For a factor of 2, ratios of 2.04 and 1.98 mean the stored
    // figures are still unsplit, 1.01 and 0.99 mean they are already split, and 1.5 and 1.0 fit
    // neither. splitToCheck() has ruled out a factor of 0, so the divisions hold.
    Verdict checkSplit()
    {
        const double s = m_split;
        if (near(m_epsRatio / s, 1) && near(m_sharesRatio / s, 1)) {
            return askSplit(QStringLiteral("Your data indicates that you have not yet accounted for a ") + splitFactor() +
                            QStringLiteral(":1 stock split that occurred recently."));
        }
        // Nothing is left to decide here, so the user is told and the update goes on without a
        // question.
        if (near(m_epsRatio, 1) && near(m_sharesRatio, 1)) {
            ShowMessage(QStringLiteral("Your data indicates that you have already accounted for a ") + splitFactor() +
                            QStringLiteral(":1 stock split that occurred recently."),
                        MessageButtons::OK, MessageIcon::Information, QStringLiteral("Split Info: ") + m_name);
            return Verdict::Update;
        }
        return askSplit(QStringLiteral("A ") + splitFactor() +
                        QStringLiteral(":1 stock split occurred recently and it is NOT clear from your data whether or "
                                       "not you have accounted for it.  You may wish to reimport this company rather "
                                       "than perform an update."));
    }

    Verdict askSplit(const QString& infoText)
    {
        m_parms.item(QStringLiteral("InfoText"), V(infoText));
        studyWindows().confirmSplit(m_parms);
        // A window that leaves no answer counts as Skip, so the stored rows are never split
        // without an explicit choice.
        const int choice = answer(QStringLiteral("splitChoice"), SplitChoice::Skip);
        switch (choice) {
        case SplitChoice::SplitAndUpdate:
            // The split works on the stored rows and commits them itself; this study in memory is
            // not changed by it. If it fails, splitstock has shown the error and the company is
            // skipped, since new figures would otherwise be joined to unsplit ones.
            return m_trs.splitstock(static_cast<float>(m_split), m_trs.companyID) ? Verdict::Update : Verdict::Skip;
        case SplitChoice::UpdateWithoutSplit:
            return Verdict::Update;
        case SplitChoice::CancelAll:
            m_cancel = true;
            return Verdict::Cancel;
        default:
            return Verdict::Skip;
        }
    }

    Verdict askDiscrepancy()
    {
        m_parms.item(QStringLiteral("InfoText"),
                     V(QStringLiteral("There appears to be an inconsistency between the new data and that in your "
                                      "database that might be accounted for by either a restatement of earnings, by "
                                      "your modification of existing data, or by mixing data sources.")));
        int choice = m_discrepancyChoice;
        // A negative choice means the user has to be asked; otherwise an earlier answer is used
        // and no window opens.
        if (m_discrepancyChoice < 0) {
            studyWindows().confirmDiscrepancy(m_parms);
            choice = answer(QStringLiteral("Choice"), DiscrepancyChoice::Skip);
            // The answer for all is written through the reference, so the caller can hand it to
            // the next company.
            if (rt::CBool(nullAsZero(m_parms.item(QStringLiteral("DowithAll")))))
                m_discrepancyChoice = static_cast<std::int16_t>(choice);
        }
        switch (choice) {
        case DiscrepancyChoice::Update:
            return Verdict::Update;
        case DiscrepancyChoice::CancelAll:
            m_cancel = true;
            return Verdict::Cancel;
        default:
            return Verdict::Skip;
        }
    }

    // Falls back on the given value when the key gives an error, holds Null or does not convert.
    int answer(const QString& key, int otherwise) const
    {
        try {
            const V value = m_parms.item(key);
            return value.isNull() ? otherwise : rt::CInt(value);
        } catch (const rt::Error&) {
            return otherwise;
        }
    }

    // ---- what the update keeps ----

    // Read after a split, so that the kept values are the split ones.
    bool keepStoredJudgement()
    {
        // The row is sought again rather than kept from the start, because the split may have
        // rewritten it.
        std::optional<db::TableRecordset> company = seekCompany();
        if (!company)
            return false;
        // The stored row is loaded into a second study, so that only the chosen fields are copied
        // and the rest of the new data stays as parsed.
        clsTRS stored(m_trs.library());
        stored.MoveRecordSetBufferToTRSCompanyData(*company);
        clsTRS& t = m_trs;
        t.ProjEPSGrowth = stored.ProjEPSGrowth;
        t.ProjSalesGrowth = stored.ProjSalesGrowth;
        t.SelectedHighPE = stored.SelectedHighPE;
        t.HighEPSEstimate = stored.HighEPSEstimate;
        t.SelectedLowPE = stored.SelectedLowPE;
        t.LowEPSEstimate = stored.LowEPSEstimate;
        t.SelectedLowPrice = stored.SelectedLowPrice;
        t.Perc_div_payout = stored.Perc_div_payout;
        t.UseEpsOverride = stored.UseEpsOverride;
        t.EPSEst12Month = stored.EPSEst12Month;
        // The row itself is asked, not the loaded study: when the column is Null, the value
        // already in the new study stays. TargetReward below follows the same rule.
        if (!company->field(QStringLiteral("EpsEstSource")).isNull())
            t.EpsEstSource = stored.EpsEstSource;
        if (holdsDate(company->field(QStringLiteral("EpsEstDate"))))
            t.EpsEstDate = stored.EpsEstDate;
        if (!company->field(QStringLiteral("TargetReward")).isNull())
            t.TargetReward = stored.TargetReward;
        t.AnnualData.setScaleFactor(1, stored.AnnualData.ScaleFactor(1));
        t.AnnualData.setScaleFactor(0, stored.AnnualData.ScaleFactor(0));
        t.setStartProjFromPoint(stored.StartProjFromPoint());
        keepStoredPrice(stored);
        // The subscription's file carries no check-list answers.
        t.QNTData = stored.QNTData;
        return true;
    }

    // The price goes with its own date and range: a stale price keeps its stale date and
    // stays on the stale-price list. A quote fetched later replaces all three together.
    void keepStoredPrice(const clsTRS& stored)
    {
        m_trs.setCurrentprice(stored.CurrentPrice);
        m_trs.CurrentPriceDate = stored.CurrentPriceDate;
        m_trs.WeekHigh52 = stored.WeekHigh52;
        m_trs.WeekLow52 = stored.WeekLow52;
    }

    void keepOutliers()
    {
        for (std::int16_t position = 1; position <= clsYears::NumPositions; ++position) {
            clsYear& year = m_trs.AnnualData.getYear(V(position));
            // Matched by year, since the same year may sit at another position in the new data. A
            // year without a stored row keeps the marks it came with.
            LibraryRow row(m_trs.library(), QStringLiteral("Annual"),
                           {{QStringLiteral("CompanyID"), V(m_trs.companyID)}, {QStringLiteral("Year"), V(year.AnnYear)}});
            if (!row.found())
                continue;
            const std::int16_t stored = rt::CInt(nullAsZero(row.field(QStringLiteral("Outlier"))));
            // The chart's mark (section 1) also leaves the year out of the trends: it
            // goes through the years, which refit them.
            const bool chartMark = (stored & 1) != 0;
            // Takes the stored marks except the lowest bit, which is left as it is so that the
            // next test can still see a difference. With 5 stored and 0 in the year, this gives 4,
            // and the toggle then adds the 1. Copying all of 5 at once would hide the difference,
            // and the trends would not be refitted.
            year.Outlier = static_cast<std::int16_t>((stored & ~1) | (year.Outlier & 1));
            if (year.GetOutlier(1) != chartMark)
                m_trs.AnnualData.ToggleOutlier(V(position), 1);
        }
    }

    // Four quarters after the last and four before the first, each from its stored row
    // where there is one; the visible eight still end with the new data's last quarter.
    void widenQuarterWindow()
    {
        // Remembered because the window is about to be moved twice and has to come back here.
        const rt::Date last = m_trs.LastQuarterDate();
        // A year later with the same quarter number moves the end four quarters on.
        m_trs.setLastQuarterDate(m_trs.GetDateFromYearAndQuarter(m_trs.LastQuarterYear() + 1, m_trs.LastQuarterNumber()));
        const clsQuarter& fourth = m_trs.quarters.item(4);
        // Ending the eight-quarter window at the fourth quarter held makes it reach four quarters
        // further back than the first.
        m_trs.setLastQuarterDate(m_trs.GetDateFromYearAndQuarter(fourth.QtrYear, fourth.QuarterNum));
        m_trs.setLastQuarterDate(last);

        // Counted after both moves, so that the added quarters are included.
        const int count = m_trs.quarters.Count();
        for (int position = 1; position <= count; ++position) {
            // In a full update only the four quarters at each end are reread; the ones between
            // keep the figures just parsed. A changes-only update rereads all of them.
            if (m_updateType == ChangesOnly || position <= 4 || position > count - 4)
                m_trs.quarters.item(position).refresh();
        }
        // When the stored study already runs to a later quarter than the new data, that later
        // quarter stays the last one.
        if (m_trs.LastQuarterDate() < m_storedLastQuarter)
            m_trs.setLastQuarterDate(m_storedLastQuarter);

        // Comes after the rereading, as the totals rest on the final figures. They start at the
        // fourth quarter, the first with three others before it.
        const std::vector<clsQuarter*> records = m_trs.quarters.all();
        for (int index = QuarterIndex::Sales; index <= QuarterIndex::TaxDollars; ++index)
            Calc4QtrTotals(QuarterSpan(records), 4, static_cast<int>(records.size()), index);
    }

    void recompute()
    {
        // The price is fetched before the P/E and the recalculation, so that both work with the
        // new quote; the offense flag is judged last, on the finished figures.
        if (m_withPrice)
            m_trs.GetCurrentPrice();
        m_trs.CalcCurrentPe();
        // The portfolios hear of the new figures once they are committed.
        m_trs.RecalcUnchanged();
        if (m_withPrice)
            m_trs.needsOffense = OffenseNeeded(m_trs);
        m_trs.prices.setCompanyID(m_trs.companyID);
    }

    // ---- the write ----

    bool write()
    {
        // Taken before the first row is written. A rollback restores the database but not the
        // records in memory, so a failure has to put their marks back separately.
        const StudyRecordMarks marks(m_trs);
        try {
            writeRows();
            return true;
        } catch (const rt::Error& e) {
            // The transaction in writeRows() has already gone out of scope without a commit when
            // this runs, so the rows are rolled back before the message appears.
            marks.restore();
            ShowMessage(QStringLiteral("An error occurred writing to the database: ") + e.description() +
                        QStringLiteral("\r\n") + m_name + QStringLiteral(" was not updated."));
            return false;
        }
    }

    // Every failure here leaves by an exception, so the commit is reached only when all the rows
    // were written. A false result from an Update call is therefore turned into an error.
    void writeRows()
    {
        db::Database& library = *m_trs.library();
        db::Transaction transaction(library);
        // Sought inside the transaction, because the row may have been deleted since the earlier
        // steps read it.
        std::optional<db::TableRecordset> company = seekCompany();
        if (!company)
            RaiseRecordLost();
        company->edit();
        // The call reports failure by a nonzero number, not an exception; throwing it sends it
        // down the same rollback path as the others.
        if (const std::int32_t failure = m_trs.MoveTRSCompanyDataToRecordSetBuffer(*company, V(true)))
            throw rt::Error(failure, QStringLiteral("The company row could not be written."));
        // Set after the study has filled the row and before update(), so that the flag is written
        // along with the other columns. A study that is not done keeps its flag.
        if (m_trs.StockStudyDone) {
            m_trs.needsDefense = DefenseNeeded(m_trs);
            company->setField(QStringLiteral("needsDefense"), V(m_trs.needsDefense));
        }
        company->update();
        m_trs.AnnualData.setCompanyID(m_trs.companyID);
        if (!m_trs.AnnualData.Update(m_updateType))
            RaiseRecordLost();
        for (clsQuarter* quarter : m_trs.quarters.all()) {
            // Set again for all, because the quarters added by widenQuarterWindow() came after
            // parse() had given out the id.
            quarter->Id = m_trs.companyID;
            if (!quarter->Update(m_updateType))
                RaiseRecordLost();
        }
        m_trs.prices.Update(m_updateType);
        // A changed last quarter means new results to judge, so the portfolios' earlier
        // resolutions for this company are cleared. It happens inside the transaction and is
        // undone with the rest if the commit is not reached.
        if (m_trs.LastQuarterDate() != m_storedLastQuarter) {
            library.execute(QStringLiteral("UPDATE PortfolioShares SET DefenseResolution = 0, OffenseResolution = 0 "
                                           "WHERE CompanyID = ?"),
                            {V(m_trs.companyID)});
        }
        transaction.commit();
    }

    // Called only after a successful write, so that the portfolios never hear of figures that were
    // rolled back. It does nothing without the service, or when neither a price update nor a
    // finished study gives the flag a basis.
    void tellPortfolios() const
    {
        PortfolioService* portfolios = portfolioService();
        if (!portfolios || !(m_withPrice || m_trs.StockStudyDone))
            return;
        try {
            portfolios->setOffenseFlag(m_trs.companyID, m_trs.needsOffense);
        } catch (const rt::Error&) {
            // The alert is only re-opened; the update itself is committed.
        }
    }

    clsTRS& m_trs;
    std::int16_t m_updateType;
    // The caller's own flag: set when the fetch or one of the questions was cancelled, and not
    // reset here.
    bool& m_cancel;
    // The caller's own variable: negative asks each time, any other value is the answer used
    // without asking.
    std::int16_t& m_discrepancyChoice;
    bool m_withPrice;

    QString m_name;
    QString m_ticker;
    bool m_locked = false;
    int m_fiscalYearEndMonth = 0;
    bool m_startsInFiscalYear = false;
    int m_lastQuarterYear = 0;
    int m_lastQuarterNumber = 0;
    int m_lastFiscalYear = 0;
    V m_storedSplit;
    rt::Date m_storedLastQuarter;

    clsCollector m_parms;
    // False when one of the divisors was 0. The ratio concerned is then 0 and says nothing about
    // the figures.
    bool m_comparable = false;
    float m_sharesRatio = 0;
    float m_epsRatio = 0;
    double m_split = 0;
};

} // namespace

// The outer net for errors raised before or after the write, such as in reading or parsing: they
// become a message and false. Errors in the write itself are reported by write(). False does not
// mean an error, as a skipped or locked company gives it too.
bool clsTRS::UpdateData(std::int32_t id, std::int16_t updateType, bool& cancel, std::int16_t& discrepancyChoice,
                        bool withPriceUpdate)
{
    try {
        return DataUpdate(*this, updateType == ChangesOnly ? updateType : std::int16_t{FullUpdate}, cancel,
                          discrepancyChoice, withPriceUpdate)
            .run(id);
    } catch (const rt::Error& e) {
        ShowMessage(QStringLiteral("An error has occurred: ") + QString::number(e.number()) + QStringLiteral(" ") +
                    e.description());
        return false;
    }
}
