// Reading the .VDX binary company file. Every value is checked against what is left of
// the file and against what the study can hold, so that a damaged file is refused.

#include "CompanyFileRows.h"
#include "CompanyFileIO.h"
#include "VdxFile.h"
#include "clsTRS.h"

#include "library/ExchangeLookups.h"

#include "frame/MessageService.h"
#include "frame/TextProcedures.h"
#include "platform/runtime/Codec1252.h"
#include "platform/runtime/Error.h"
#include "platform/zip/Compression.h"

#include <QFile>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace {

// Cursor over the bytes of one file: each read goes through take(), which checks the length left
// and then moves on. The io methods carry the same names as those of ByteWriter, because
// vdxfile::StudyItems is called with either class. Only a reference to the bytes is kept, so they
// must outlive the reader.
class ByteReader {
public:
    explicit ByteReader(const QByteArray& bytes) : m_bytes(bytes) {}

    // The value is copied out rather than read through a cast pointer, since a field may start at
    // an odd position. The file is little-endian: the bytes 2C 01 give the int16 300.
    template <class T> T get()
    {
        T value;
        std::memcpy(&value, take(sizeof(T)), sizeof(T));
        return qFromLittleEndian(value);
    }
    std::int16_t int16() { return get<std::int16_t>(); }
    std::int32_t int32() { return get<std::int32_t>(); }
    std::int64_t int64() { return get<std::int64_t>(); }
    std::uint8_t byte() { return get<std::uint8_t>(); }
    float singleValue()
    {
        // The bits are put in byte order as an integer first and only then viewed as a float. NaN
        // and the infinities are possible bit patterns, so they are turned away here, before a
        // calculation can meet them.
        const std::uint32_t raw = get<std::uint32_t>();
        float value = 0;
        std::memcpy(&value, &raw, sizeof value);
        if (!std::isfinite(value))
            throw DamagedFile(QStringLiteral("A number is not finite."));
        return value;
    }
    double doubleValue()
    {
        const std::uint64_t raw = get<std::uint64_t>();
        double value = 0;
        std::memcpy(&value, &raw, sizeof value);
        if (!std::isfinite(value))
            throw DamagedFile(QStringLiteral("A number is not finite."));
        return value;
    }
    QByteArray bytes(qsizetype n) { return QByteArray(take(n), n); }

    // The io of the study's items.
    void text(QString& value, int width) { value = OneLineText(blanksTrimmed(rt::fromCp1252(bytes(width)))); }
    void int16(std::int16_t& value) { value = int16(); }
    // Anything but 0 counts as true; ByteWriter writes -1.
    void boolean(bool& value) { value = int16() != 0; }
    void single(float& value) { value = singleValue(); }
    void dbl(double& value) { value = doubleValue(); }
    void date(rt::Date& value) { value = CheckedFileDate(doubleValue()); }
    // A type code, then a payload whose size depends on the code. The codes must stay those of
    // ByteWriter::variant(). An unknown code cannot be skipped, as the size of its payload is not
    // known, so the file is refused.
    void variant(rt::Variant& value)
    {
        switch (int16()) {
        case 0:
            value = rt::Variant();
            return;
        case 1:
            value = rt::Variant::null();
            return;
        case 2:
            value = rt::Variant(int16());
            return;
        case 3:
            value = rt::Variant(int32());
            return;
        case 4:
            value = rt::Variant(singleValue());
            return;
        case 5:
            value = rt::Variant(doubleValue());
            return;
        case 6:
            value = rt::Variant(rt::Currency::fromRaw(int64()));
            return;
        case 7:
            value = rt::Variant(CheckedFileDate(doubleValue()));
            return;
        case 8: {
            // The int16 limits a text to 32767 characters. A length of 0 gives an empty text,
            // which differs from the unset value of code 0.
            const std::int16_t length = int16();
            if (length < 0)
                throw DamagedFile(QStringLiteral("A text has a negative length."));
            value = rt::Variant(rt::fromCp1252(bytes(length)));
            return;
        }
        case 11:
            value = rt::Variant(int16() != 0);
            return;
        case 17:
            value = rt::Variant::byte(byte());
            return;
        default:
            throw DamagedFile(QStringLiteral("A value has a type the file cannot hold."));
        }
    }

    // The text of a block; empty for n = 0.
    QString textBlock()
    {
        const std::int32_t n = int32();
        if (n < 0)
            throw DamagedFile(QStringLiteral("A text block has a negative length."));
        if (n == 0)
            return {};
        // n is the index of the block's last byte, so n = 41 means 42 bytes. Adding in qsizetype
        // keeps the largest int32 from overflowing on a 64-bit platform.
        const QByteArray compressed = bytes(qsizetype{n} + 1);
        QByteArray plain;
        // The same limit is applied by ByteWriter::textBlock() to the plain text, so a note that
        // could be written can also be read.
        if (zipfile::Expand(compressed, plain, vdxfile::MaxTextBytes) != zipfile::CompressionOk)
            throw DamagedFile(QStringLiteral("The note or check list does not expand."));
        return rt::fromCp1252(plain);
    }

    // A missing figure is the flag alone, 2 bytes; a present one is the flag 0 and 8 bytes of
    // currency.
    rt::Variant flagged()
    {
        switch (int16()) {
        case -1:
            return rt::Variant::null();
        case 0:
            return rt::Variant(rt::Currency::fromRaw(int64()));
        default:
            throw DamagedFile(QStringLiteral("A figure has a missing flag that is neither -1 nor 0."));
        }
    }

private:
    // Removes only the blanks that pad a fixed-width field, not tabs or other white space as
    // QString::trimmed() would. A field of blanks alone comes out empty.
    static QString blanksTrimmed(const QString& text)
    {
        qsizetype first = 0;
        qsizetype last = text.size();
        while (first < last && text.at(first) == u' ')
            ++first;
        while (last > first && text.at(last - 1) == u' ')
            --last;
        return text.mid(first, last - first);
    }

    // The one place where the position moves. The length is compared with what is left instead of
    // adding it to the position, so a huge n cannot overflow: at position 96 of 100 bytes, n = 8
    // exceeds 4 and throws. n must not be negative, which is why variant() and textBlock() test
    // their lengths first.
    const char* take(qsizetype n)
    {
        if (n > m_bytes.size() - m_position)
            throw DamagedFile(QStringLiteral("The file ends early."));
        const char* at = m_bytes.constData() + m_position;
        m_position += n;
        return at;
    }

    const QByteArray& m_bytes;
    qsizetype m_position = 0;
};

// Fills the study while it walks through the bytes. The parts have no markers between them, so
// read() must take them in exactly the order in which clsTRS::TRSToVDXStream() writes them.
class VdxReader {
public:
    VdxReader(clsTRS& trs, const QByteArray& bytes) : m_trs(trs), m_in(bytes) {}

    void read()
    {
        // The leading version number is read only to get past it; the one before the last text
        // block is the one that is tested.
        m_in.singleValue();
        vdxfile::StudyMembers members;
        vdxfile::StudyItems(m_in, m_trs, members);
        // Must precede annualRecords(), which works out each year's place from the last fiscal
        // year set here.
        apply(members);
        note();
        annualRecords();
        quarterRecords();
        priceRecords();
        // Only a version above 1 is followed by this block; otherwise nothing more is read and
        // QNTData stays as it was.
        if (m_in.singleValue() > 1)
            m_trs.QNTData = m_in.textBlock();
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
    void apply(const vdxfile::StudyMembers& m)
    {
        clsTRS& t = m_trs;
        // The file's own estimates: setting the year must not take them for the defaults
        // of another window.
        const float lowEps = t.LowEPSEstimate;
        const rt::Variant payout = t.Perc_div_payout;
        t.setLastFiscalYearofData(m.lastFiscalYear);
        t.LowEPSEstimate = lowEps;
        t.Perc_div_payout = payout;

        t.exchange = GetExchangeName(t.ExchangeID);
        t.Source = GetDataSourceName(t.SourceID);
        if (t.FiscalYearEndMonth < 0 || t.FiscalYearEndMonth > 12)
            throw DamagedFile(QStringLiteral("The fiscal year does not end in a month 1 to 12."));
        if (m.lastQuarterNumber < 0 || m.lastQuarterNumber > 4)
            throw DamagedFile(QStringLiteral("The last quarter is not 1 to 4."));
        // Kept in a member as well, because read() sets the last quarter date once more after the
        // records are in.
        m_lastQuarter = t.GetDateFromYearAndQuarter(m.lastQuarterYear, m.lastQuarterNumber);
        t.setInternalLastQuarterDate(m_lastQuarter);

        for (int i = 0; i < 4; ++i) {
            const float factor = m.scaleFactors[static_cast<std::size_t>(i)];
            // Scale factors and the two settings below are mended or passed over when out of
            // range, unlike the month and quarter above, which refuse the file.
            t.AnnualData.setScaleFactor(i, factor > 0 ? factor : 1.0f);
        }
        t.setGridScale(m.graphScale >= 1 && m.graphScale <= 9 ? m.graphScale : std::int16_t{2});
        if (m.startProjFromPoint >= 0 && m.startProjFromPoint < 3)
            t.setStartProjFromPoint(m.startProjFromPoint);
    }

    void note()
    {
        // The block is read even when it turns out empty, to bring the reader to the annual
        // records.
        const QString text = m_in.textBlock();
        if (text.isEmpty())
            return;
        m_trs.note = text;
        m_trs.hasnote = true;
        m_trs.noteLoaded = true;
    }

    // Each year goes to its place in the window; years outside it are passed over.
    void annualRecords()
    {
        using namespace AnnualIndex;
        // The order of the columns in the file. It must match the list in storedRecords() after
        // "Outlier", or figures land under the wrong heading.
        static constexpr int figures[] = {HighPrice, LowPrice, Sales, TaxRate, NetIncome, BookValue, EPS, Dividend, Shares};
        const int lastYear = m_trs.LastFiscalYearofData();
        const int count = m_in.byte();
        for (int r = 0; r < count; ++r) {
            const int year = m_in.int16();
            const std::int16_t outlier = m_in.int16();
            // All figures are read before the year is judged, so that a year passed over still
            // leaves the reader at the start of the next record.
            std::vector<rt::Variant> values;
            for (std::size_t f = 0; f < std::size(figures); ++f)
                values.push_back(m_in.flagged());
            // The last fiscal year gets the last position: with 2020 as last year, 2020 falls on
            // NumPositions, 2019 one below it, and 2021 outside the window.
            const int position = year - lastYear + clsYears::NumPositions;
            if (position < 1 || position > clsYears::NumPositions)
                continue;
            const rt::Variant at(static_cast<std::int16_t>(position));
            m_trs.AnnualData.SetData(OutlierBits, at, rt::Variant(outlier));
            for (std::size_t f = 0; f < std::size(figures); ++f)
                m_trs.AnnualData.SetData(figures[f], at, values[f]);
        }
    }

    void quarterRecords()
    {
        using namespace QuarterIndex;
        // The quarters are held here until the last record has been read; then their ownership
        // passes to AddFileQuarters in one go.
        std::vector<std::unique_ptr<clsQuarter>> read;
        const int count = m_in.byte();
        for (int r = 0; r < count; ++r) {
            const std::int16_t year = m_in.int16();
            const std::int16_t number = m_in.int16();
            auto q = m_trs.quarters.newQuarter(0, year, number);
            // The four figures of the quarter come first, then the four-quarter totals in the same
            // order, so the two loops cannot be merged.
            for (int code : {Sales, EPS, PreTaxProfit, TaxDollars})
                q->SetData(code, m_in.flagged());
            for (int code : {Sales, EPS, PreTaxProfit, TaxDollars})
                q->Set4QtrData(code, m_in.flagged());
            read.push_back(std::move(q));
        }
        AddFileQuarters(m_trs, std::move(read));
        m_trs.FirstQuarterPos = 1;
    }

    void priceRecords()
    {
        const int count = m_in.byte();
        for (int r = 0; r < count; ++r) {
            const int year = m_in.int16();
            const int month = m_in.int16();
            // A price has no missing flag, unlike the figures read by flagged(); a price the study
            // lacked comes back as 0.
            const rt::Currency price = rt::Currency::fromRaw(m_in.int64());
            if (!IsPriceMonth(year, month))
                throw DamagedFile(QStringLiteral("A monthly price has no valid month and year."));
            m_trs.prices.SetPrice(year, month, rt::Variant(price));
        }
    }

    clsTRS& m_trs;
    ByteReader m_in;
    rt::Date m_lastQuarter;
};

void reportUnreadable(const QString& reason)
{
    ShowMessage(QStringLiteral("File appears to be in an invalid format.\r\n") + reason, MessageButtons::OK,
                MessageIcon::Critical, QStringLiteral("Can't Import"));
}

} // namespace

// The study is filled during the read, so after a false return it may already hold part of the
// file.
bool vdxfile::ReadVdxBytes(clsTRS& trs, const QByteArray& bytes)
{
    try {
        VdxReader(trs, bytes).read();
        return true;
    } catch (const rt::Error& e) {
        reportUnreadable(e.description());
        return false;
    }
}

bool clsTRS::VDXFileToTRS(const QString& fileName)
{
    // Without bytes the study is not touched; both kinds of failure are told through
    // reportUnreadable.
    const std::optional<QByteArray> bytes = ReadCompanyFile(fileName, vdxfile::MaxFileBytes, reportUnreadable);
    return bytes && vdxfile::ReadVdxBytes(*this, *bytes);
}
