// Writing the .VDX binary company file.

#include "CompanyFileIO.h"
#include "CompanyFileRows.h"
#include "VdxFile.h"
#include "clsTRS.h"

#include "frame/MessageService.h"
#include "frame/PathProcedures.h"
#include "platform/runtime/Codec1252.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/zip/Compression.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>

#include <cstring>

namespace {

// Counterpart of ByteReader: it appends each value to bytes, numbers in little-endian order.
// Names, widths and type codes have to change in both classes together, since the file does not
// describe its own layout.
class ByteWriter {
public:
    QByteArray bytes;

    template <class T> void put(T value)
    {
        const T le = qToLittleEndian(value);
        bytes.append(reinterpret_cast<const char*>(&le), sizeof le);
    }
    void int16(std::int16_t value) { put(value); }
    void int32(std::int32_t value) { put(value); }
    void int64(std::int64_t value) { put(value); }
    void single(float value)
    {
        // The bits travel as an integer, so that the byte order is settled the same way as for
        // whole numbers.
        std::uint32_t raw = 0;
        std::memcpy(&raw, &value, sizeof raw);
        put(raw);
    }
    void dbl(double value)
    {
        std::uint64_t raw = 0;
        std::memcpy(&raw, &value, sizeof raw);
        put(raw);
    }
    void byte(std::uint8_t value) { bytes.append(static_cast<char>(value)); }

    // The io of the study's items.
    void text(const QString& value, int width)
    {
        // The field takes exactly width bytes: "ABC" at width 5 goes out as "ABC" and two blanks,
        // and a longer text is cut. The reader trims blanks at both ends, so a text's own leading
        // or trailing blanks do not survive.
        QByteArray out = rt::toCp1252(value.left(width));
        out = out.leftJustified(width, ' ', true);
        bytes.append(out);
    }
    // True is -1, all bits set, as in Visual Basic; the reader takes any value but 0 as true.
    void boolean(const bool& value) { int16(value ? std::int16_t{-1} : std::int16_t{0}); }
    void date(const rt::Date& value) { dbl(value.serial); }
    // Writes the type code and then the payload that ByteReader::variant() expects for it. A type
    // without a case of its own goes out as code 0 without payload and is read back as unset.
    void variant(const rt::Variant& value)
    {
        using rt::VarType;
        switch (value.type()) {
        case VarType::Null:
            int16(1);
            return;
        case VarType::Integer:
            int16(2);
            int16(value.toInteger());
            return;
        case VarType::Long:
            int16(3);
            int32(value.toLong());
            return;
        case VarType::Single:
            int16(4);
            single(value.toSingle());
            return;
        // The file has no code for a decimal, so it is stored as a double and comes back as one.
        case VarType::Double:
        case VarType::Decimal:
            int16(5);
            dbl(value.toDouble());
            return;
        case VarType::Currency:
            int16(6);
            int64(value.rawCurrency().raw());
            return;
        case VarType::Date:
            int16(7);
            dbl(value.rawDate().serial);
            return;
        case VarType::String: {
            // Cut to the largest length an int16 can hold, as the length goes out in that type.
            const QByteArray chars = rt::toCp1252(value.rawString().left(32767));
            int16(8);
            int16(static_cast<std::int16_t>(chars.size()));
            bytes.append(chars);
            return;
        }
        case VarType::Boolean:
            int16(11);
            boolean(value.rawBoolean());
            return;
        case VarType::Byte:
            int16(17);
            byte(value.toByte());
            return;
        default:
            int16(0); // nothing a file can hold: as never set
            return;
        }
    }

    // n = 0 for no text, else n is the index of the compressed block's last byte.
    void textBlock(const QString& value)
    {
        if (value.isEmpty()) {
            int32(0);
            return;
        }
        const QByteArray plain = rt::toCp1252(value);
        // The plain size is tested, not the compressed one, because the reader limits what a block
        // may expand to. Failing here is better than writing a file that cannot be read back.
        if (plain.size() > vdxfile::MaxTextBytes)
            throw rt::Error(0, QStringLiteral("The note or check list is too long for the file."));
        QByteArray compressed;
        if (zipfile::Compress(plain, compressed) != zipfile::CompressionOk)
            throw rt::Error(0, QStringLiteral("The note or check list could not be compressed."));
        // A compressed block of 42 bytes is announced as 41; ByteReader::textBlock() adds the 1
        // again.
        int32(static_cast<std::int32_t>(compressed.size() - 1));
        bytes.append(compressed);
    }

    // Null and never set both become the missing flag, so both are read back as null. Any other
    // value is converted to currency, the one number type these columns have.
    void flagged(const rt::Variant& value)
    {
        if (value.isNull() || value.isEmpty()) {
            int16(-1);
            return;
        }
        int16(0);
        int64(rt::CCur(value).raw());
    }

    // The number of records is a single byte, so MaxRecords must not go beyond 255. kind names the
    // rows in the message for the user.
    void count(std::size_t n, const char* kind)
    {
        if (n > static_cast<std::size_t>(vdxfile::MaxRecords))
            throw rt::Error(0, QStringLiteral("The company has more %1 rows than the file can hold.").arg(QLatin1String(kind)));
        byte(static_cast<std::uint8_t>(n));
    }
};

// Gathers the values that the study gives out through its getters, for StudyItems to write;
// VdxReader::apply() puts them back through the setters.
vdxfile::StudyMembers membersOf(clsTRS& t)
{
    vdxfile::StudyMembers m;
    m.lastFiscalYear = t.LastFiscalYearofData();
    m.lastQuarterYear = t.LastQuarterYear();
    m.lastQuarterNumber = t.LastQuarterNumber();
    m.startProjFromPoint = t.StartProjFromPoint();
    m.graphScale = t.GraphScale;
    for (int i = 0; i < 4; ++i)
        m.scaleFactors[static_cast<std::size_t>(i)] = t.AnnualData.ScaleFactor(i);
    return m;
}

// The study's rows, all counted before anything is written.
struct StoredRecords {
    std::vector<StoredRow> annual;
    std::vector<StoredRow> quarterly;
    std::vector<StoredRow> prices;
};

StoredRecords storedRecords(clsTRS& t)
{
    StoredRecords r;
    // The order of the names is the order in the file. "Outlier" must stay first: it is written as
    // a plain int16, while the columns after it carry a missing flag.
    r.annual = StudyAnnualRows(t, {"Outlier", "HighPrice", "LowPrice", "Sales", "TaxRate", "NetIncome", "Bk_Val_Shr",
                                   "EPS", "Divs_PS", "SharesOutst"});
    // The quarter's own four figures, then the four-quarter totals, as quarterRecords() reads
    // them.
    r.quarterly = StudyQuarterRows(t, {"QtrSales", "QtrEPS", "QtrPreTaxProfit", "QtrTaxDollars", "Sales12Mon",
                                       "EPS12Mon", "PreTaxProfit12Mon", "TaxDollars12Mon"});
    r.prices = StudyPriceRows(t);
    return r;
}

void reportExportFailure(const QString& description)
{
    ShowMessage(QStringLiteral("An error has occurred: ") + description + QStringLiteral("  Export aborted."),
                MessageButtons::OK, MessageIcon::None, QStringLiteral("Export Error"));
}

} // namespace

// Builds the whole file in memory, in the order that VdxReader::read() follows. A text or a number
// of rows that does not fit throws rt::Error, so a caller never gets half a file.
QByteArray clsTRS::TRSToVDXStream()
{
    const StoredRecords records = storedRecords(*this);
    ByteWriter out;
    out.single(vdxfile::FormatVersion);
    vdxfile::StudyMembers members = membersOf(*this);
    vdxfile::StudyItems(out, *this, members);
    out.textBlock(noteText());

    out.count(records.annual.size(), "annual");
    for (const StoredRow& row : records.annual) {
        out.int16(row.year);
        // The outlier bits have no missing flag; a null is written as 0, no bits set.
        out.int16(row.figures.at(0).isNull() ? std::int16_t{0} : rt::CInt(row.figures.at(0)));
        for (std::size_t c = 1; c < row.figures.size(); ++c)
            out.flagged(row.figures[c]);
    }
    out.count(records.quarterly.size(), "quarterly");
    for (const StoredRow& row : records.quarterly) {
        out.int16(row.year);
        out.int16(row.period);
        for (const rt::Variant& value : row.figures)
            out.flagged(value);
    }
    out.count(records.prices.size(), "price");
    for (const StoredRow& row : records.prices) {
        out.int16(row.year);
        out.int16(row.period);
        // A price record has no missing flag either, so a null price is stored as 0.
        out.int64(row.figures.at(0).isNull() ? 0 : rt::CCur(row.figures.at(0)).raw());
    }
    // The version goes out a second time because the reader tests it here to learn whether the
    // last text block follows.
    out.single(vdxfile::FormatVersion);
    out.textBlock(QNTData);
    return out.bytes;
}

bool clsTRS::TRSToVDX(const QString& folder, bool overwrite)
{
    const QString path = ExportTarget(ticker, folder, QStringLiteral(".VDX"), overwrite, reportExportFailure);
    if (path.isEmpty())
        return false;
    // The bytes are complete before WriteExportFile is called, so a study that cannot be written
    // never reaches the disk in part.
    QByteArray bytes;
    try {
        bytes = TRSToVDXStream();
    } catch (const rt::Error& e) {
        reportExportFailure(e.description());
        return false;
    }
    return WriteExportFile(path, bytes, reportExportFailure);
}
