// The check-list answers kept with the study: the text QNTData of sixteen fields, each
// ended by a CR, followed by the free text; the check list's table of figures lives in
// the annual records.

#include "StudyTextFile.h"
#include "clsQNTData.h"
#include "clsTRS.h"

#include "platform/runtime/Convert.h"

#include <QStringList>

#include <array>
#include <cmath>
#include <limits>

namespace {

constexpr int AnswerFields = 16;
constexpr int TickField = 13;

// Check-list row and the annual figure it shows.
constexpr std::array<int, clsQNTData::Rows> RowFigure{AnnualIndex::Sales, AnnualIndex::EPS, AnnualIndex::HighPrice,
                                                     AnnualIndex::LowPrice};

rt::Variant positionOfColumn(int column)
{
    return rt::Variant(static_cast<std::int16_t>(clsYears::NumPositions + 1 - column));
}

// The leading number of the field, in "." notation.
float number(const QString& field)
{
    const double value = rt::ValOrInfinity(field);
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        return 0;
    return static_cast<float>(value);
}

// The leading number rounded to a whole number, halves to the even neighbour; 0 when it
// does not fit an answer code.
std::int16_t answer(const QString& field)
{
    const double value = rt::RoundHalfEven(rt::ValOrInfinity(field));
    if (!(value >= std::numeric_limits<std::int16_t>::min() && value <= std::numeric_limits<std::int16_t>::max()))
        return 0;
    return static_cast<std::int16_t>(value);
}

QString numberText(float value)
{
    return rt::NumberText(value);
}

void parseAnswers(QString text, clsQNTData& record)
{
    QStringList fields;
    for (int i = 0; i < AnswerFields; ++i)
        fields << ParceNext(text);
    const auto field = [&fields](int n) -> const QString& { return fields.at(n - 1); };
    record.optGrowthFactors = answer(field(1));
    record.CurrentEPS = number(field(2));
    record.optPriceto5yearPrice = answer(field(3));
    record.PercHigherPrice = number(field(4));
    record.optPricetoEarningsGrowth = number(field(5));
    record.optSoldStock = answer(field(6));
    record.optSellRatio = answer(field(7));
    record.optExpected = answer(field(8));
    record.optSalesObj = answer(field(9));
    record.optEPSObj = answer(field(10));
    record.OptConclusion = answer(field(11));
    record.optPriceConclusion = answer(field(12));
    for (int k = 0; k < clsQNTData::Reasons; ++k)
        record.setPastGrowth(k, field(TickField).mid(k, 1) == QStringLiteral("T"));
    record.EstHighPE = number(field(14));
    record.EstLowPE = number(field(15));
    record.optSoldratio = answer(field(16));
    record.txtGrowth = text;
}

QString answerText(const clsQNTData& record)
{
    QString ticks;
    for (int k = 0; k < clsQNTData::Reasons; ++k)
        ticks += record.PastGrowth(k) ? u'T' : u'F';
    const QStringList fields{QString::number(record.optGrowthFactors),
                             numberText(record.CurrentEPS),
                             QString::number(record.optPriceto5yearPrice),
                             numberText(record.PercHigherPrice),
                             numberText(record.optPricetoEarningsGrowth),
                             QString::number(record.optSoldStock),
                             QString::number(record.optSellRatio),
                             QString::number(record.optExpected),
                             QString::number(record.optSalesObj),
                             QString::number(record.optEPSObj),
                             QString::number(record.OptConclusion),
                             QString::number(record.optPriceConclusion),
                             ticks,
                             numberText(record.EstHighPE),
                             numberText(record.EstLowPE),
                             QString::number(record.optSoldratio)};
    QString text;
    for (const QString& f : fields)
        text += f + u'\r';
    return text + record.txtGrowth;
}

// As the check list shows a figure: single precision, a missing one as 0.
float shownFigure(clsYears& years, int index, int column)
{
    const rt::Variant value = years.getData(index, positionOfColumn(column));
    return value.isNull() ? 0.0f : rt::CSng(value);
}

} // namespace

void clsTRS::LoadQNTData(clsQNTData& record)
{
    for (int column = 1; column <= clsQNTData::Columns; ++column) {
        for (int row = 1; row <= clsQNTData::Rows; ++row)
            record.setData(row, column, shownFigure(AnnualData, RowFigure[static_cast<std::size_t>(row - 1)], column));
    }
    record.Company = Name;
    record.ticker = ticker;
    record.CurrentYear = LastFiscalYearofData();
    record.Currentprice = CurrentPrice;
    record.Preparedby = PreparedBy;
    record.dateofstudy = rt::Today();
    parseAnswers(QNTData, record);
}

void clsTRS::GetQNTData(const clsQNTData& record)
{
    // The year first, moved as data entry moves it, so that each column lands at the year
    // the list shows.
    if (record.CurrentYear != LastFiscalYearofData())
        setLastFiscalYearofData(record.CurrentYear);
    // Only what the user changed goes back, so that a missing figure shown as 0 stays
    // missing; a figure emptied to 0 becomes missing, never a year of zero in the fits.
    for (int column = 1; column <= clsQNTData::Columns; ++column) {
        for (int row = 1; row <= clsQNTData::Rows; ++row) {
            const int index = RowFigure[static_cast<std::size_t>(row - 1)];
            const float value = record.Data(row, column);
            if (value != shownFigure(AnnualData, index, column))
                AnnualData.SetData(index, positionOfColumn(column),
                                   value == 0 ? rt::Variant::null() : rt::Variant(value));
        }
    }
    if (record.Company != Name)
        SetCompanyData(1, rt::Variant(record.Company));
    if (record.ticker != ticker)
        SetCompanyData(2, rt::Variant(record.ticker));
    setCurrentprice(record.Currentprice);
    PreparedBy = record.Preparedby;
    QNTData = answerText(record);
}
