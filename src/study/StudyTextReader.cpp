// Reading the .TRS text company file, tolerant of shorter files and of files written by
// other programs.

#include "StudyTextFile.h"
#include "StudyTextLayout.h"
#include "FiscalCalendar.h"
#include "clsTRS.h"

#include "library/ExchangeLookups.h"
#include "records/QuarterTotals.h"

#include "frame/Conversions.h"
#include "frame/DateProcedures.h"
#include "frame/MessageService.h"
#include "frame/PathProcedures.h"
#include "frame/Settings.h"
#include "frame/TextProcedures.h"
#include "platform/runtime/Codec1252.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/RegularFile.h"

#include <QFile>
#include <QStringList>

#include <functional>
#include <initializer_list>

namespace {

// Long-term debt is written in whole millions; a large company's passes a 16-bit whole
// number, so it is read as a long: 0 when the line holds no number.
std::int32_t wholeDebt(const QString& text)
{
    // CLng raises an error for a text it cannot turn into a long, and an empty line counts as one,
    // so a year written without debt comes back as 0 and not as missing. A debt of 45000 is past
    // the 16-bit limit of 32767 but fits here.
    try {
        return rt::CLng(rt::Variant(text));
    } catch (const rt::Error&) {
        return 0;
    }
}

// The library's Exchange and DataSource names hold at most this many characters.
constexpr int LookupNameWidth = 50;
constexpr int TrendWidth = 4;
// The error number that read() does not treat as a failure of the import.
constexpr int DivisionByZero = 11;

namespace line = trsfile::line;

// Fills one study from one text; read() is meant to run once. The study is changed in place as the
// steps go, so a failed read leaves behind what the earlier steps had set. Apart from the study,
// the steps share the split lines and the last quarter date.
class TextReader {
public:
    TextReader(clsTRS& trs, const QString& fileText) : m_trs(trs)
    {
        // The first line end decides for the whole text: with an LF behind it the text is split at
        // CR LF, otherwise at each CR. StringToTRS has already refused a text without any CR. A
        // closing line end leaves an empty last piece that pieces() counts, so two lines that both
        // end in CR LF make three pieces.
        const qsizetype cr = fileText.indexOf(u'\r');
        const bool crlf = cr + 1 < fileText.size() && fileText.at(cr + 1) == u'\n';
        m_pieces = fileText.split(crlf ? QStringLiteral("\r\n") : QStringLiteral("\r"));
    }

    // False after telling the user; the study is then incomplete.
    bool read()
    {
        using Step = std::function<void()>;
        // The order matters. The last fiscal year comes first because lastQuarter compares a date
        // with it; defaults needs the annual records and the single values; fiscalYearNaming must
        // see Source before lookUpNames rewrites it; visibleQuarters and guardedPart need the date
        // from lastQuarter; priceDate needs the price date that guardedPart reads; and finish
        // calculates from everything before it.
        const std::initializer_list<Step> steps{
            [this] { m_trs.setLastFiscalYearofData(SafeCInt(text(line::LastFiscalYear))); },
            [this] { annualRecords(); },
            [this] { singleValues(); },
            [this] { fiscalYearNaming(); },
            [this] { defaults(); },
            [this] { lastQuarter(); },
            [this] { visibleQuarters(); },
            [this] { projectionAndTrends(); },
            [this] { guardedPart(); },
            [this] { lookUpNames(); },
            [this] { priceDate(); },
            [this] { unjudgedGrowths(); },
            [this] { lastFiscalYearOnTheCalendar(); },
            [this] { finish(); },
        };
        for (const Step& step : steps) {
            try {
                step();
            } catch (const rt::Error& e) {
                // A division by zero ends only the step it happened in: the rest of that step is
                // skipped and the next one runs. Every other error stops the import with a
                // message.
                if (e.number() == DivisionByZero)
                    continue;
                ShowMessage(QStringLiteral("An error has occurred: ") + e.description() +
                                QStringLiteral("  Import aborted."),
                            MessageButtons::OK, MessageIcon::None, QStringLiteral("Import Error"));
                return false;
            }
        }
        return true;
    }

private:
    // Line n is piece n; a line past the end of the text is an error.
    const QString& text(int n) const
    {
        if (n < 1 || n > m_pieces.size())
            throw rt::Error::subscript();
        return m_pieces.at(n - 1);
    }
    int pieces() const { return static_cast<int>(m_pieces.size()); }
    static rt::Variant position(int i) { return rt::Variant(static_cast<std::int16_t>(i)); }

    void annualRecords()
    {
        using namespace AnnualIndex;
        clsYears& years = m_trs.AnnualData;
        for (int i = 1; i <= clsYears::NumPositions; ++i) {
            for (const trsfile::AnnualBlock& block : trsfile::AnnualBlocks)
                years.SetData(block.index, position(i), ParseCurrencyOrNull(text(block.lines.line(i))));
            years.SetData(LTDebt, position(i), rt::Variant(wholeDebt(text(trsfile::LongTermDebts.line(i)))));
            years.SetData(Shares, position(i), ParseCurrencyOrNull(text(trsfile::SharesOutstanding.line(i))));
            years.SetData(OutlierBits, position(i), rt::Variant(SafeCInt(text(trsfile::Outliers.line(i)))));
        }
    }

    void singleValues()
    {
        for (const trsfile::ValueLine& value : trsfile::ValueLines()) {
            if (value.read)
                value.read(m_trs, text(value.line));
        }
    }

    // A last fiscal year whose end the calendar cannot hold (past the year 9999) marks a
    // damaged file: the study could be neither drawn nor written again.
    void lastFiscalYearOnTheCalendar()
    {
        // The date itself is not wanted. The call is made for the error it raises when there is no
        // such date, which read() turns into an aborted import.
        static_cast<void>(m_trs.GetDateFromYearAndQuarter(m_trs.LastFiscalYearofData(), 4));
    }

    void fiscalYearNaming()
    {
        if (DefaultFiscalYearNaming(m_trs.FiscalYearEndMonth, m_trs.Source))
            m_trs.FiscalYearStartsInFiscalYear = true;
    }

    void defaults()
    {
        // This preparer gives way to the one in the user's settings; without such a setting it
        // stays as it is.
        if (m_trs.PreparedBy == QStringLiteral("SPC")) {
            const QString preparer = GetIniSetting(QStringLiteral("TRS"), QStringLiteral("Preparedby"));
            if (preparer != IniEmpty)
                m_trs.PreparedBy = preparer;
        }
        const rt::Variant& payout = m_trs.Perc_div_payout;
        // An empty marker line means that another program wrote the file, and there a payout of 0
        // is taken as missing. The writer here always fills the marker, so a 0 from its own files
        // stays a 0.
        if (text(line::ProgramMarker).isEmpty() && !payout.isNull() && payout.toCurrency() == rt::Currency())
            m_trs.Perc_div_payout = rt::Variant::null();
        // A tax rate of 0 counts as not given and is replaced by that of the last year, if that
        // year has one.
        if (m_trs.EstTaxRate == 0) {
            const clsYear& last = m_trs.AnnualData.getLastYear();
            if (last.notNull(AnnualIndex::TaxRate))
                m_trs.EstTaxRate = static_cast<float>(last.GetValue(AnnualIndex::TaxRate).toDouble());
        }
    }

    void lastQuarter()
    {
        const QString& fourthQuarterEnd = text(line::FourthQuarterEnd);
        if (rt::IsDate(fourthQuarterEnd)) {
            const rt::Date end = rt::CDate(rt::Variant(NormalizeDateText(fourthQuarterEnd)));
            // With a last fiscal year of 2020, a fourth quarter that ends in June 2020 sets the
            // flag and one that ends in June 2021 clears it.
            m_trs.FiscalYearStartsInFiscalYear = m_trs.LastFiscalYearofData() == rt::Year(end);
        }
        rt::Date date = SafeCDate(text(line::LastQuarterEnd));
        if (date == rt::NoDate())
            date = rt::CDate(rt::Variant(NormalizeDateText(fourthQuarterEnd)));
        m_trs.setInternalLastQuarterDate(date);
        // Kept because guardedPart moves the study's own last quarter date and must put it back.
        m_lastQuarterDate = date;
    }

    void visibleQuarters()
    {
        using namespace QuarterIndex;
        // Two years back and one quarter on is the first of eight. With quarter 3 of 2020 as the
        // last, this starts at quarter 3 of 2018, steps to quarter 4 of 2018, and the eighth is
        // quarter 3 of 2020 again.
        int year = m_trs.LastQuarterYear() - 2;
        int quarter = m_trs.LastQuarterNumber();
        StepQuarter(year, quarter, 1);
        // A shorter text leaves the pre-tax profits and tax dollars of these quarters unset.
        const bool preTax = pieces() >= trsfile::PreTaxPieces;
        for (int n = 1; n <= clsTRS::VisibleQuarters; ++n) {
            m_trs.quarters.add(m_trs.quarters.newQuarter(m_trs.companyID, year, quarter));
            StepQuarter(year, quarter, 1);
            // The figures go into the record the collection holds, the last one because it was
            // just added.
            clsQuarter& q = m_trs.quarters.item(m_trs.quarters.Count());
            q.SetData(Sales, ParseCurrencyOrNull(text(trsfile::QuarterSales.line(n))));
            q.SetData(EPS, ParseCurrencyOrNull(text(trsfile::QuarterEps.line(n))));
            if (preTax) {
                q.SetData(PreTaxProfit, ParseCurrencyOrNull(text(trsfile::QuarterPreTax.line(n))));
                q.SetData(TaxDollars, visibleTaxDollars(q));
            }
        }
        m_trs.FirstQuarterPos = 1;
    }

    // One after-tax profit for all eight quarters: their pre-tax profit less it.
    rt::Variant visibleTaxDollars(const clsQuarter& q) const
    {
        const rt::Variant less = ParseCurrencyOrNull(text(trsfile::QuarterAfterTaxProfit));
        if (less.isNull() || !q.notNull(QuarterIndex::PreTaxProfit))
            return rt::Variant::null();
        return rt::Variant(q.GetValue(QuarterIndex::PreTaxProfit) - less.toCurrency());
    }

    void projectionAndTrends()
    {
        // Only the three starting points there are; another number would point past them.
        const QString& start = text(line::ProjectionStart);
        if (rt::IsNumeric(start)) {
            const std::int16_t point = SafeCInt(start);
            if (point >= 0 && point < 3)
                m_trs.setStartProjFromPoint(point);
        }
        m_trs.TrendPretax = text(line::TrendPretax).left(TrendWidth);
        m_trs.TrendROE = text(line::TrendROE).left(TrendWidth);
        m_trs.QualitySource = OneLineText(text(line::QualitySource));
        if (m_trs.QualitySource.isEmpty())
            m_trs.QualitySource = QStringLiteral("S&P");
        m_trs.QualityRating = OneLineText(text(line::QualityRating));
    }

    // Whatever fails here abandons only the rest of this part.
    void guardedPart()
    {
        // True once the quarter window has been moved, so that it is put back below even when
        // extendedPart stopped halfway.
        bool moved = false;
        try {
            m_trs.CurrentPriceDate = SafeCDate(text(line::PriceDate));
            m_trs.EPSEst12Month = ParseCurrencyOrNull(text(line::TwelveMonthEstimate));
            m_trs.setTRSDataLoadSource(clsTRS::LoadedFromFile);
            m_trs.lockAnnualData();
            if (pieces() >= trsfile::ExtendedPieces) {
                // The window of eight now ends three years earlier, which makes its first quarter
                // the oldest of all twenty. If the last quarter is quarter 3 of 2020, the window
                // ends with quarter 3 of 2017 and starts at quarter 4 of 2015.
                m_trs.setLastQuarterDate(rt::DateAdd(QStringLiteral("yyyy"), -3, m_lastQuarterDate));
                moved = true;
                extendedPart();
                // Reached only when the whole extended part was read; StringToTRS cleared it
                // beforehand.
                m_trs.TRS2 = true;
            }
        } catch (const rt::Error&) {
        }
        if (moved)
            m_trs.setLastQuarterDate(m_lastQuarterDate);
    }

    void extendedPart()
    {
        using namespace QuarterIndex;
        // Valid only while the window is moved: the earlier quarters are at first to first + 11,
        // the visible ones at first + 12 to first + 19.
        const int first = m_trs.FirstQuarterPos;
        for (int k = 1; k <= trsfile::EarlierQuarters; ++k) {
            clsQuarter& q = m_trs.quarters.item(first + k - 1);
            q.SetData(Sales, ParseCurrencyOrNull(text(trsfile::EarlierSales.line(k))));
            q.SetData(EPS, ParseCurrencyOrNull(text(trsfile::EarlierEps.line(k))));
            q.SetData(PreTaxProfit, ParseCurrencyOrNull(text(trsfile::EarlierPreTax.line(k))));
        }
        // Comes after the loop above because the rate needs the pre-tax profit: 200 at 35 percent
        // gives tax dollars of 70. An empty rate leaves the tax dollars as they are, which keeps
        // those that visibleQuarters worked out from an after-tax profit.
        for (int k = 1; k <= trsfile::EarlierQuarters + clsTRS::VisibleQuarters; ++k) {
            clsQuarter& q = m_trs.quarters.item(first + k - 1);
            const QString& rate = text(trsfile::QuarterTaxRates.line(k));
            if (q.notNull(PreTaxProfit) && !rate.isEmpty())
                q.SetData(TaxDollars, rt::Variant(rt::Currency::fromDouble(
                                          q.GetValue(PreTaxProfit).toDouble() * SafeCDbl(rate) / 100)));
        }
        // The sixty months end with the month of the price date: for March 2020 they run from
        // April 2015 to March 2020.
        int year = rt::Year(m_trs.CurrentPriceDate) - 5;
        int month = rt::Month(m_trs.CurrentPriceDate) + 1;
        for (int k = 1; k <= trsfile::MonthlyPrices; ++k) {
            if (month > 12) {
                month = 1;
                ++year;
            }
            // A price date before 1900 (none at all) would file the prices under months
            // that no company file carries; they are left out.
            const rt::Variant price = ParseCurrencyOrNull(text(trsfile::PriceMonths.line(k)));
            if (IsPriceMonth(year, month))
                m_trs.prices.SetPrice(year, month, price.isNull() ? rt::Variant(rt::Currency()) : price);
            ++month;
        }
    }

    void lookUpNames()
    {
        // Cut before the lookup, so that the name searched for is one the library could hold.
        m_trs.exchange = m_trs.exchange.left(LookupNameWidth);
        // A name the library does not have yet is added only with the study's save.
        m_trs.ExchangeID = knownId(GetExchangeId(m_trs.exchange));
        // Three short codes are replaced by full names before the lookup; other names stay as they
        // are.
        if (m_trs.Source == QStringLiteral("SP"))
            m_trs.Source = QStringLiteral("S & P Report");
        else if (m_trs.Source == QStringLiteral("S"))
            m_trs.Source = QStringLiteral("Ambrel DataFile");
        else if (m_trs.Source == QStringLiteral("V"))
            m_trs.Source = QStringLiteral("Value Line");
        m_trs.Source = m_trs.Source.left(LookupNameWidth);
        m_trs.SourceID = knownId(GetDataSourceId(m_trs.Source));
    }

    static std::int16_t knownId(std::int16_t id)
    {
        // The lookups answer -1 for an unknown name; the study holds 0 for it.
        return id == -1 ? std::int16_t{0} : id;
    }

    void priceDate()
    {
        if (rt::Year(m_trs.CurrentPriceDate) < FirstPriceYear)
            m_trs.CurrentPriceDate = m_trs.DateOfData;
        // Without a date of data either the price has no month to go under.
        const int year = rt::Year(m_trs.CurrentPriceDate);
        const int month = rt::Month(m_trs.CurrentPriceDate);
        if (IsPriceMonth(year, month))
            m_trs.prices.SetPrice(year, month, rt::Variant(rt::Currency::fromDouble(m_trs.CurrentPrice)));
    }

    void unjudgedGrowths()
    {
        // A high EPS estimate of 0 is the sign that no judgment was made. Only then is a growth of
        // 0, which is also what an empty line is read as, turned into null; with an estimate a
        // growth of 0 stands.
        if (m_trs.HighEPSEstimate != 0)
            return;
        for (rt::Variant* growth : {&m_trs.ProjEPSGrowth, &m_trs.ProjSalesGrowth}) {
            if (!growth->isNull() && rt::CDbl(*growth) == 0)
                *growth = rt::Variant::null();
        }
    }

    void finish()
    {
        // The totals are set over all the quarters held, not just the eight visible ones, and
        // before the calculations below. The loop relies on the series from Sales to TaxDollars
        // having consecutive numbers.
        const std::vector<clsQuarter*> records = m_trs.quarters.all();
        for (int series = QuarterIndex::Sales; series <= QuarterIndex::TaxDollars; ++series)
            Reset4QtrTotals(QuarterSpan(records), series);
        // The P/E of the file is what another program once computed; the price and the quarters read
        // here give the P/E, as the library load gives it.
        m_trs.CalcCurrentPe();
        m_trs.CalcDataOnTRS();
        m_trs.setTRSDataLoadSource(clsTRS::LoadedFromFile);
        m_trs.setGridScale(2);
    }

    clsTRS& m_trs;
    QStringList m_pieces;
    rt::Date m_lastQuarterDate;
};

} // namespace

QString ParceNext(QString& text)
{
    // From "a", CR, LF, "b" this returns "a" and leaves "b". Two CRs in a row give an empty field
    // on the second call.
    const qsizetype cr = text.indexOf(u'\r');
    if (cr < 0) {
        // Copied before the clear, since text is both the input and what is left over.
        QString all = text;
        text.clear();
        return all;
    }
    const QString field = text.left(cr);
    const qsizetype skip = cr + 1 < text.size() && text.at(cr + 1) == u'\n' ? 2 : 1;
    text.remove(0, cr + skip);
    return field;
}

bool clsTRS::StringToTRS(const QString& text)
{
    setTRSDataLoadSource(ParsingFile);
    // Cleared here because the reader only ever sets it, so a study filled before would keep its
    // old value.
    TRS2 = false;
    if (!text.contains(u'\r')) {
        ShowMessage(QStringLiteral("File appears to be in an invalid format."), MessageButtons::OK,
                    MessageIcon::Critical, QStringLiteral("Can't Import"));
        return false;
    }
    return TextReader(*this, text).read();
}

bool clsTRS::filetoTRS(const QString& fileName)
{
    QFile file;
    QString reason;
    const std::optional<QByteArray> bytes =
        rt::OpenRegularFile(file, fileName, reason) ? ReadAtMost(file, trsfile::MaxFileBytes) : std::nullopt;
    // There are no bytes when the file could not be opened or when it is past the limit of
    // 1,048,576 bytes. An open file here means the second, and reason has a text only for the
    // first.
    if (!bytes) {
        ShowMessage(QStringLiteral("An error has occurred: ") +
                        (file.isOpen() ? QStringLiteral("File too large") : reason) +
                        QStringLiteral("  Import aborted."),
                    MessageButtons::OK, MessageIcon::None, QStringLiteral("Import Error"));
        return false;
    }
    return StringToTRS(rt::fromCp1252(*bytes));
}
