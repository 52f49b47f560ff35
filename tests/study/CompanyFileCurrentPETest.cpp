// The P/E of a study read from a company file: whatever P/E the file stores, the study
// shows the one its price and trailing four-quarter EPS give, and every figure built on
// it is what the same study shows once saved and opened from the library.

#include "StoredCompanyFixture.h"

#include "study/SdfFile.h"
#include "study/StudyTextFile.h"
#include "study/VdxFile.h"

#include "platform/runtime/Codec1252.h"

#include <QFile>

#include <functional>
#include <map>

namespace {

using V = rt::Variant;

// The sample company with a price of a month (trailing EPS 2.47, so a P/E of 11.7), a
// selected low price so the zones are judged, and the given lines replaced.
QString sampleText(const std::map<int, QString>& lines)
{
    QFile file(QStringLiteral(VELDRIN_TEST_DATA "/AGI.TRS"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList text = rt::fromCp1252(file.readAll()).split(QStringLiteral("\r\n"));
    text[91 - 1] = QStringLiteral("28.9");
    text[145 - 1] = QStringLiteral("20");
    text[331 - 1] = QStringLiteral("03-18-2005"); // the price's month
    text[237 - 1] = QStringLiteral("PEQ");
    for (const auto& [line, value] : lines)
        text[line - 1] = value;
    return text.join(QStringLiteral("\r\n"));
}

struct Figures {
    float currentPE;
    float relativeValue;
    float projRelativeValue;
    V projPE;
    QString priceRange;
    QString recommendation;
};

Figures figuresOf(const clsTRS& trs)
{
    return {trs.CurrentPE,        trs.RelativeValue,       trs.ProjRelativeValue,
            trs.ProjPE,           trs.currentPriceRange,   trs.HWKRec};
}

struct Stored {
    const char* name;
    const char* pe;  // line 92, and the P/E the other files store
    bool trailingEps; // false: the last quarter's EPS is missing
    float expectedPE;
};

const Stored StoredPEs[] = {
    {"Zero", "0", true, 11.7f},
    {"Disagreeing", "15.3", true, 11.7f},
    {"WithoutTrailingEps", "11.7", false, 0.0f},
};

struct Reader {
    const char* name;
    // Reads the sample study, as a file of this kind stores it, into trs.
    std::function<bool(clsTRS& trs, const QString& text, float storedPE)> read;
};

// The other files are written from the study the text gives, with the stored P/E put back.
bool readThrough(clsTRS& trs, const QString& text, float storedPE, const std::function<QByteArray(clsTRS&)>& write,
                 const std::function<bool(clsTRS&, const QByteArray&)>& read)
{
    clsTRS source;
    if (!source.StringToTRS(text))
        return false;
    source.CurrentPE = storedPE;
    return read(trs, write(source));
}

const Reader Readers[] = {
    {"TRS", [](clsTRS& trs, const QString& text, float) { return trs.StringToTRS(text); }},
    {"SDF",
     [](clsTRS& trs, const QString& text, float storedPE) {
         return readThrough(
             trs, text, storedPE, [](clsTRS& s) { return rt::toCp1252(s.TRSToSDFString()); }, sdffile::ReadSdfBytes);
     }},
    {"VDX",
     [](clsTRS& trs, const QString& text, float storedPE) {
         return readThrough(
             trs, text, storedPE, [](clsTRS& s) { return s.TRSToVDXStream(); }, vdxfile::ReadVdxBytes);
     }},
};

class CompanyFilePE : public StoredLibrary {
protected:
    CompanyFilePE() : StoredLibrary({}) {}
};

TEST_F(CompanyFilePE, AReadStudyShowsThePEOfItsPriceAndEpsAsTheLibraryDoes)
{
    for (const Reader& reader : Readers) {
        for (const Stored& stored : StoredPEs) {
            SCOPED_TRACE(std::string(reader.name) + " " + stored.name);
            std::map<int, QString> lines{{92, QString::fromLatin1(stored.pe)}};
            if (!stored.trailingEps)
                lines[217] = QString();
            const QString text = sampleText(lines);

            clsTRS study;
            ASSERT_TRUE(reader.read(study, text, QString::fromLatin1(stored.pe).toFloat()))
                << (messages.calls().empty() ? std::string() : messages.calls().front().text.toStdString());
            const Figures read = figuresOf(study);
            study.CalcCurrentPe();
            EXPECT_EQ(read.currentPE, study.CurrentPE) << "the P/E its price and EPS give";
            EXPECT_EQ(read.currentPE, stored.expectedPE);

            ASSERT_TRUE(study.WriteNewCompanyToDB(true));
            auto reloaded = loaded(study.companyID);
            const Figures back = figuresOf(*reloaded);
            EXPECT_EQ(read.currentPE, back.currentPE);
            EXPECT_EQ(read.relativeValue, back.relativeValue);
            EXPECT_EQ(read.projRelativeValue, back.projRelativeValue);
            EXPECT_TRUE(read.projPE == back.projPE) << Describe(read.projPE).toStdString() << " / "
                                                    << Describe(back.projPE).toStdString();
            EXPECT_EQ(read.priceRange, back.priceRange);
            EXPECT_EQ(read.recommendation, back.recommendation);
            if (stored.trailingEps) {
                EXPECT_NE(read.relativeValue, 0.0f);
                EXPECT_NE(rt::CDbl(read.projPE), 0.0);
            }
        }
    }
}

} // namespace
