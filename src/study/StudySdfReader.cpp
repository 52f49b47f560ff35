// Reading the .SDF exchange file, of the current format and of older and newer ones.

#include "CompanyFileRows.h"
#include "CompanyFileIO.h"
#include "SdfFile.h"
#include "FiscalCalendar.h"
#include "clsTRS.h"

#include "library/ExchangeLookups.h"

#include "frame/DateProcedures.h"
#include "frame/MessageService.h"
#include "frame/TextProcedures.h"
#include "platform/runtime/Codec1252.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QString FileError = QStringLiteral("File error");

// Strips blanks alone, where QString::trimmed would take tabs and other white space too. "  AB "
// gives first 2 and last 4, so "AB"; a text of blanks leaves first equal to last and comes back
// empty.
QString blanksTrimmed(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

// A number read as the file's programs read it: its leading numeric value.
double number(const QString& text)
{
    const double value = rt::Val(text);
    // Infinity or NaN stops the read here as an overflow error, before a conversion to a narrower
    // type sees it; ReadSdfBytes() turns the error into the refusal message.
    if (!std::isfinite(value))
        throw rt::Error::overflow();
    return value;
}

float single(const QString& text)
{
    return rt::CSng(rt::Variant(number(text)));
}

std::int16_t whole(const QString& text)
{
    return rt::CInt(rt::Variant(number(text)));
}

// A figure of a list: Null when the entry is empty.
rt::Variant figure(const QString& entry)
{
    // Blanks count as empty, while an entry of 0 goes on and becomes a real zero, so the study can
    // tell a missing figure from a zero one.
    if (blanksTrimmed(entry).isEmpty())
        return rt::Variant::null();
    return rt::Variant(rt::Currency::fromDouble(number(entry)));
}

// Undoes the writer's marked(). Lines are split at CR, so a text with breaks of its own travels
// with marks, and a break comes back as CR LF whatever it was before.
QString unmarked(const QString& text)
{
    QString out = text;
    out.replace(QChar(sdffile::LineBreakMark), QStringLiteral("\r\n"));
    return out;
}

// Copies the lines of one file into one study. The section methods pair field numbers with members
// of the study and must agree with the numbers in SdfWriter, which are one higher.
class SdfReader {
public:
    SdfReader(clsTRS& trs, QStringList fields, float version)
        : m_trs(trs), m_fields(std::move(fields)), m_version(version)
    {
    }

    // Runs the sections in an order they depend on: the last quarter's year and number must be
    // read before they can be turned into a date. The study is written to as the lines are read,
    // so an error halfway leaves what was already stored.
    void read()
    {
        // Checked before the sections run, because field() does not handle a missing line itself
        // and the two formats need different numbers of lines.
        const int needed = newFormat() ? sdffile::FieldCount : sdffile::OldFieldCount;
        if (m_fields.size() < needed)
            throw DamagedFile(QStringLiteral("The file has %1 lines; it needs at least %2.")
                                  .arg(m_fields.size())
                                  .arg(needed));
        identity();
        if (newFormat())
            namesAndCalendar();
        else
            olderNamesAndCalendar();
        m_trs.setInternalLastQuarterDate(m_trs.GetDateFromYearAndQuarter(m_lastQuarterYear, m_lastQuarterNumber));
        m_lastQuarter = m_trs.LastQuarterDate();
        datesAndValues();
        annualRecords();
        rt::Date lastQuarter;
        // Done before the quarters are read, so they are added under the final last quarter date.
        // An unusable field 5 keeps the date derived above.
        if (date(5, lastQuarter)) {
            m_trs.setInternalLastQuarterDate(lastQuarter);
            m_lastQuarter = lastQuarter;
        }
        quarterRecords();
        monthlyPrices();
        if (newFormat())
            m_trs.QNTData = unmarked(field(450));
        m_trs.setTRSDataLoadSource(clsTRS::LoadedFromFile);
        m_trs.setLastQuarterDate(m_lastQuarter);
        // The stored P/E may be stale or empty: the price and the quarters decide it,
        // as they do when the study is loaded from the library.
        m_trs.CalcCurrentPe();
        // Computed as drawing the pages computes it (the high EPS estimate from the judged
        // growth, not the file's), so a report before any page agrees with the pages. The
        // four-quarter totals stay the file's; a study just read re-opens no offense alert.
        m_trs.RecalcUnchanged();
        m_trs.lockAnnualData();
    }

private:
    bool newFormat() const { return m_version > 2.01f; }
    const QString& field(int n) const { return m_fields.at(n); }
    // Cuts to the width before trimming, so leading blanks use up some of it: with width 7, two
    // blanks and ABCDEFGH leave ABCDE.
    QString text(int n, int width) const { return OneLineText(blanksTrimmed(field(n).left(width))); }
    QString text(int n) const { return OneLineText(blanksTrimmed(field(n))); }
    float single(int n) const { return ::single(field(n)); }
    double dbl(int n) const { return number(field(n)); }
    // A judgement this program's writer leaves empty until it is made.
    rt::Variant judgement(int n) const
    {
        if (blanksTrimmed(field(n)).isEmpty())
            return rt::Variant::null();
        return rt::Variant(single(n));
    }
    std::int16_t whole(int n) const { return ::whole(field(n)); }
    // Nonzero is true, so the writer's -1 and 0 work. The word True has no leading number and
    // needs CBool instead, as field 469 does.
    bool flag(int n) const { return number(field(n)) != 0; }
    // The entries of a list field; none for an empty field.
    QStringList entries(int n) const { return field(n).isEmpty() ? QStringList() : field(n).split(u'\t'); }

    // True, with the date, when the field holds a plausible one.
    bool date(int n, rt::Date& out) const
    {
        // Both failures return before out is touched, so callers that ignore the result keep the
        // date the study already had.
        if (!rt::IsDate(field(n)))
            return false;
        const rt::Date d = rt::CDate(rt::Variant(field(n)));
        if (!IsPlausibleDate(d))
            return false;
        out = d;
        return true;
    }

    void identity()
    {
        clsTRS& t = m_trs;
        t.PreparedBy = text(2, 10);
        t.Name = text(3, 28);
        t.ticker = text(4, 7);
        t.Industry = text(12, 28);
        t.setLastFiscalYearofData(whole(7));
        t.NumberOfYears = whole(8);
        if (m_version > 1.01f)
            t.Reference = text(397, 10);
    }

    void namesAndCalendar()
    {
        clsTRS& t = m_trs;
        // The number decides when the file has one, and the name is looked up from it, so the two
        // agree. Without a number the name in field 11 is used and the number looked up from that.
        if (!field(466).isEmpty()) {
            t.ExchangeID = whole(466);
            t.exchange = GetExchangeName(t.ExchangeID);
        } else {
            t.exchange = text(11);
            t.ExchangeID = GetExchangeId(t.exchange);
        }
        if (!field(467).isEmpty()) {
            t.SourceID = whole(467);
            t.Source = GetDataSourceName(t.SourceID);
        } else {
            t.Source = text(102);
            t.SourceID = GetDataSourceId(t.Source);
        }
        t.FiscalYearEndMonth = whole(468);
        if (t.FiscalYearEndMonth < 0 || t.FiscalYearEndMonth > 12)
            throw DamagedFile(QStringLiteral("The fiscal year does not end in a month 1 to 12."));
        t.FiscalYearStartsInFiscalYear = rt::CBool(rt::Variant(field(469)));
        m_lastQuarterYear = whole(470);
        m_lastQuarterNumber = whole(471);
        if (m_lastQuarterNumber < 0 || m_lastQuarterNumber > 4)
            throw DamagedFile(QStringLiteral("The last quarter is not 1 to 4."));

        t.ProjPreTaxProfit = single(457);
        t.ProjTaxRate = single(458);
        t.Perc_div_payout = judgement(459);
        t.ProjExtremeHighPrice = single(460);
        t.full_Dil_shares = dbl(461);
        t.StockStudyDone = flag(462);
        const std::int16_t start = whole(463);
        if (start >= 0 && start < 3)
            t.setStartProjFromPoint(start);
        t.EstTaxRate = single(464);
        t.PAR = judgement(465);
        t.Max5YrPrice = single(472);
        t.Max5YrPE = single(473);
        t.Min5YrPE = single(474);
        t.RelativeValue = single(475);
        t.ProjRelativeValue = single(476);
        t.CombinedEstYield = single(477);
        gridScale(whole(451));
        t.HWKRec = text(452, 5);
        t.EPSEst12Month = judgement(86);
        t.UseEpsOverride = flag(454);
        date(455, t.EpsEstDate);
        t.EpsEstSource = text(456, 10);
    }

    void olderNamesAndCalendar()
    {
        clsTRS& t = m_trs;
        t.exchange = text(11);
        t.ExchangeID = GetExchangeId(t.exchange);
        t.Source = text(102);
        t.SourceID = GetDataSourceId(t.Source);
        const int endMonth = rt::Month(rt::CDate(rt::Variant(field(6))));
        t.FiscalYearEndMonth = static_cast<std::int16_t>(endMonth);
        t.FiscalYearStartsInFiscalYear = DefaultFiscalYearNaming(endMonth, t.Source);
        // The quarter that the date closes; a date in field 5 replaces it in any case.
        const rt::Date lastQuarter = rt::CDate(rt::Variant(field(9)));
        m_lastQuarterYear = static_cast<std::int16_t>(rt::Year(lastQuarter));
        m_lastQuarterNumber = static_cast<std::int16_t>(FiscalQuarterOfMonth(endMonth, rt::Month(lastQuarter)));
        t.full_Dil_shares = dbl(19);
        // The chart scale is not read from these files; the study's own is passed through the
        // range check instead.
        gridScale(t.GraphScale);
    }

    // A number of log cycles the chart cannot draw keeps the usual two.
    void gridScale(std::int16_t cycles)
    {
        m_trs.setGridScale(cycles >= 1 && cycles <= 9 ? cycles : std::int16_t{2});
    }

    void datesAndValues()
    {
        clsTRS& t = m_trs;
        date(106, t.DateOfData);
        date(1, t.LastUpdate);
        date(103, t.CurrentPriceDate);
        t.CurrentPrice = single(13);
        t.CurrentPE = single(14);
        t.CurrentDiv = single(15);
        t.WeekHigh52 = single(16);
        t.WeekLow52 = single(17);
        t.CommonIssued = single(18);
        t.TotalDebt = single(22);
        t.ProjEPSGrowth = judgement(29);
        t.ProjSalesGrowth = judgement(31);
        t.CurrentDivYield = dbl(32);
        t.AverageYield = dbl(33);
        t.HighYield = single(34);
        t.HistEPSGrowth = single(35);
        t.UpDownRatio = single(37);
        t.AvgEarningsPerShare5 = single(38);
        t.AverageProfitMargin = single(39);
        t.PreferredDiv = single(41);
        t.ProjLiab = single(42);
        t.HistSalesGrowth = single(47);
        t.AverageReturnEquity = single(48);
        t.SelectedLowPrice = single(49);
        t.ProjPrefDiv = dbl(52);
        t.TotalReturn = judgement(69);
        t.ProjSeverePrice = single(70);
        // The file keeps a fraction and the study a percentage: 0.25 becomes 25, and the writer
        // divides by 100 again. InstOwner on the next line is taken unscaled.
        t.Perc_inside_owner = dbl(71) * 100;
        t.InstOwner = dbl(72);
        t.ACE_EarningsGrowthRate = rt::CSng(rt::Variant(dbl(73) * 100));
        t.StockSplitIndicator = dbl(75);
        t.PreferredStock = single(76);
        t.ACE_FutureEarnings = single(80);
        t.TrendPretax = text(209, 4);
        t.TrendROE = text(210, 4);
        t.SelectedHighPE = single(219);
        t.SelectedLowPE = single(220);
        t.LowEPSEstimate = single(221);
        t.HighEPSEstimate = single(222);
        scaleFactors();
        t.Min5YrPrice = single(224);
        t.Avg5yrLowPE = single(216);
        t.Avg5YrHighPE = single(213);
        t.Avg5YrPE = single(350);
        t.Avg5YrPayOut = single(215);
        t.QualitySource = text(102, 10);
        // The rating has two places, chosen by its source: field 78 for VL in upper or lower case,
        // field 77 otherwise. QualitySource must therefore be read first.
        t.QualityRating = text(rt::UCase(t.QualitySource) == QStringLiteral("VL") ? 78 : 77, 10);
        t.ProjShares = single(43);
        t.DataLocked = flag(311);
        const QString note = unmarked(field(100));
        // An empty note line does not clear a note the study already has; the text, hasnote and
        // noteLoaded change together.
        if (!note.isEmpty()) {
            t.note = note;
            t.hasnote = true;
            t.noteLoaded = true;
        }
    }

    // Only files of this program carry the chart's scale factors.
    void scaleFactors()
    {
        // The whole marker is compared, apart from upper and lower case, so a file with another
        // marker gets the factor 1 for all four scales.
        const bool ours = rt::UCase(text(109)) == rt::UCase(sdffile::ProgramMarker());
        static constexpr int fields[] = {202, 200, 201, 199}; // scale 0-3: sales, EPS, pre-tax, price
        for (int index = 0; index < 4; ++index) {
            float factor = ours ? single(fields[index]) : 1.0f;
            if (!(factor > 0))
                factor = 1;
            m_trs.AnnualData.setScaleFactor(index, factor);
        }
    }

    // Reads the parallel lists of annual figures. The file runs from newest to oldest and the
    // positions from oldest to newest, so entry 0 goes to position NumPositions, and the last
    // entry used, NumPositions - 1, goes to position 1.
    void annualRecords()
    {
        using namespace AnnualIndex;
        static constexpr std::pair<int, int> arrays[] = {{HighPrice, 148}, {LowPrice, 145}, {Sales, 149},
                                                         {TaxRate, 154},   {NetIncome, 147}, {BookValue, 155},
                                                         {EPS, 144},       {Dividend, 151}, {Shares, 156}};
        clsYears& years = m_trs.AnnualData;
        const QStringList outliers = entries(203);
        std::vector<QStringList> values;
        for (const auto& [index, n] : arrays)
            values.push_back(entries(n));
        for (int k = clsYears::NumPositions; k >= 1; --k) {
            const rt::Variant position(static_cast<std::int16_t>(clsYears::NumPositions + 1 - k));
            years.SetData(OutlierBits, position, rt::Variant(outlierBits(outliers.value(k - 1))));
            // value() gives an empty string past the end of a short list, so years the file does
            // not reach are still written, with Null figures.
            for (std::size_t a = 0; a < values.size(); ++a)
                years.SetData(arrays[a].first, position, figure(values[a].value(k - 1)));
        }
    }

    // Other programs write True or False (or -1 and 0): the year marked in every section
    // or in none. Any other number is the mask of the sections, as this program writes it.
    static std::int16_t outlierBits(const QString& entry)
    {
        const QString e = blanksTrimmed(entry);
        // -1 has all 16 bits set, so it marks every section whatever bit a section uses; the
        // number -1 in the file falls through to the last line with the same result.
        if (e.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
            return -1;
        if (e.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
            return 0;
        return ::whole(e);
    }

    void quarterRecords()
    {
        using namespace QuarterIndex;
        const QStringList years = entries(127);
        const QStringList numbers = entries(128);
        const QStringList sales = entries(131), eps = entries(129), preTax = entries(130), tax = entries(138);
        const QStringList sales12 = entries(139), eps12 = entries(140), preTax12 = entries(141), tax12 = entries(142);
        std::vector<std::unique_ptr<clsQuarter>> read;
        // Entries past MaxQuarters are ignored, counting from the front of the list. The writer
        // therefore trims its oldest rows, so that the newest are not the ones lost.
        const qsizetype count = std::min<qsizetype>(years.size(), sdffile::MaxQuarters);
        for (qsizetype k = 0; k < count; ++k) {
            const std::int16_t year = ::whole(years.at(k));
            if (year == 0)
                continue;
            auto q = m_trs.quarters.newQuarter(0, year, ::whole(numbers.value(k)));
            q->SetData(Sales, figure(sales.value(k)));
            q->SetData(EPS, figure(eps.value(k)));
            q->SetData(PreTaxProfit, figure(preTax.value(k)));
            q->SetData(TaxDollars, figure(tax.value(k)));
            q->Set4QtrData(Sales, figure(sales12.value(k)));
            q->Set4QtrData(EPS, figure(eps12.value(k)));
            q->Set4QtrData(PreTaxProfit, figure(preTax12.value(k)));
            q->Set4QtrData(TaxDollars, figure(tax12.value(k)));
            read.push_back(std::move(q));
        }
        AddFileQuarters(m_trs, std::move(read));
        m_trs.FirstQuarterPos = 1;
    }

    void monthlyPrices()
    {
        const QStringList prices = entries(124);
        const QStringList months = entries(125);
        const QStringList years = entries(126);
        const qsizetype count = std::min<qsizetype>(prices.size(), sdffile::MaxPrices);
        for (qsizetype k = 0; k < count; ++k) {
            const int month = ::whole(months.value(k));
            const int year = ::whole(years.value(k));
            // One price without a month of its own is lost; the others are still good.
            if (!IsPriceMonth(year, month))
                continue;
            m_trs.prices.SetPrice(year, month, figure(prices.at(k)));
        }
    }

    clsTRS& m_trs;
    QStringList m_fields;
    float m_version;
    std::int16_t m_lastQuarterYear = 0;
    std::int16_t m_lastQuarterNumber = 0;
    rt::Date m_lastQuarter;
};

// Lines up to CR or CR LF; every LF is dropped.
QStringList linesOf(const QByteArray& bytes)
{
    // Removing LF first makes CR LF and CR alike, so 3.01 CR LF A CR LF gives 3.01, A and a final
    // empty entry, which counts in the line total. A file with LF breaks alone ends up as one
    // line.
    QString text = rt::fromCp1252(bytes);
    text.remove(u'\n');
    return text.split(u'\r');
}

// Asks before reading a file whose version lies outside 3.0 to 3.01, both ends included; false
// means the user declined and has been told so. Agreeing changes nothing in how the file is read:
// newFormat() still goes by the number.
bool versionAccepted(float version)
{
    QString warning;
    if (version < 3.0f)
        warning = QStringLiteral(
            "The selected *.SDF file was not generated from a current version of a Ambrel Software program. As a "
            "result, some data, including judgement, can not be displayed. You may still choose to open the "
            "incomplete *.SDF file by clicking the OK button below. The software that originally produced the SDF "
            "file should be updated to provide full compatibility with Veldrin. Contact Harrowgate for information "
            "on updates.");
    else if (version > 3.01f)
        warning = QStringLiteral(
            "The selected *.SDF file was generated from a newer version of a Ambrel Software program. As a result, "
            "some data, including judgement, contained in file may not be displayed. You may still choose to open "
            "the newer *.SDF file by clicking the OK button below. You should look at updating your copy of "
            "Veldrin. Select Help > Check for Updates at the top menu in this  program or contact Harrowgate for "
            "information on updates.");
    if (warning.isEmpty())
        return true;
    if (ShowMessage(warning, MessageButtons::OKCancel, MessageIcon::Exclamation,
                    QStringLiteral("SDF File Version Warning!")) == MessageAnswer::OK)
        return true;
    ShowMessage(QStringLiteral("Import SDF file cancelled by user."));
    return false;
}

// The version line as a single: a number past its range, even past a double's, counts
// as the largest one of its sign.
float versionOf(const QString& line)
{
    constexpr float largest = std::numeric_limits<float>::max();
    const double read = rt::ValOrInfinity(line);
    // 1e50 fits a double but not a single, and converting such a value would be undefined in C++,
    // so the size is checked before the cast; the result is then the largest single.
    if (std::isfinite(read) && std::abs(read) <= largest)
        return static_cast<float>(read);
    return read < 0 ? -largest : largest;
}

void reportRefusal(const QString& reason = QString())
{
    QString text = QStringLiteral("Not a valid SDF file or SDF file has been modified or damaged.");
    if (!reason.isEmpty())
        text += QStringLiteral("\r\n") + reason;
    ShowMessage(text, MessageButtons::OK, MessageIcon::Critical, FileError);
}

} // namespace

// A false result has already been explained to the user, so the caller need not report it again;
// the study may then hold part of the file's values.
bool sdffile::ReadSdfBytes(clsTRS& trs, const QByteArray& bytes)
{
    QStringList lines = linesOf(bytes);
    if (lines.contains(QStringLiteral("DECRYPT ERROR: File Altered!"))) {
        reportRefusal();
        return false;
    }
    const float version = versionOf(lines.value(0));
    if (!versionAccepted(version))
        return false;
    try {
        SdfReader(trs, std::move(lines), version).read();
        return true;
    } catch (const rt::Error& e) {
        reportRefusal(e.description());
        return false;
    }
}

bool clsTRS::SDFFileToTRS(const QString& fileName)
{
    const std::optional<QByteArray> bytes = ReadCompanyFile(fileName, sdffile::MaxFileBytes, reportRefusal);
    // Without bytes the && stops here, before the optional is dereferenced, and the study is not
    // touched.
    return bytes && sdffile::ReadSdfBytes(*this, *bytes);
}
