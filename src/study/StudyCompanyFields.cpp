// The numbered company fields of a study: what data entry, price updates, the
// reports and the file writers read and set by number.

#include "FiscalCalendar.h"
#include "clsTRS.h"

#include "library/ExchangeLookups.h"

#include "frame/MessageService.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

namespace {

// Text over these limits is cut by leftText without a message, not refused. ShortTextLength serves
// fields 7, 8, 25 and 26.
constexpr int NameLength = 28;
constexpr int TickerLength = 7;
constexpr int IndustryLength = 28;
constexpr int ShortTextLength = 10;

const QString FutureDateText = QStringLiteral("The date entered is greater than the current date!");

// Converts before it cuts, so a number or date is measured by its text; text within the limit
// comes back whole.
QString leftText(const rt::Variant& value, int length)
{
    return rt::CStr(value).left(length);
}

} // namespace

// The numbers are shared with SetCompanyData and must name the same field in both. Fields 0 and 30
// can be read here but have no case there. An unknown number gives an empty Variant, not an error.
rt::Variant clsTRS::getCompanyData(int field)
{
    switch (field) {
    case 0:
        return rt::Variant(companyID);
    case 1:
        return rt::Variant(Name);
    case 2:
        return rt::Variant(ticker);
    case 3:
        return rt::Variant(Industry);
    case 4:
        return rt::Variant(ExchangeID);
    case 5:
        return rt::Variant(SourceID);
    case 6:
        return rt::Variant(DateOfData);
    case 7:
        return rt::Variant(Reference);
    case 8:
        return rt::Variant(PreparedBy);
    case 9:
        return rt::Variant(m_lastFiscalYear);
    case 10:
        return rt::Variant(FiscalYearEndMonth);
    case 11:
        return rt::Variant(ACE_EarningsGrowthRate);
    case 12:
        return rt::Variant(CurrentPrice);
    case 13:
        return rt::Variant(CurrentPriceDate);
    case 14:
        return rt::Variant(WeekHigh52);
    case 15:
        return rt::Variant(WeekLow52);
    case 16:
        return rt::Variant(TotalDebt);
    case 17:
        return rt::Variant(PreferredStock);
    case 18:
        return rt::Variant(PreferredDiv);
    case 19:
        return rt::Variant(CommonIssued);
    case 20:
        return rt::Variant(CurrentDiv);
    case 21:
        return rt::Variant(Perc_inside_owner);
    case 22:
        return rt::Variant(InstOwner);
    case 23:
        return rt::Variant(full_Dil_shares);
    case 24:
        return rt::Variant(ACE_FutureEarnings);
    case 25:
        return rt::Variant(QualitySource);
    case 26:
        return rt::Variant(QualityRating);
    case 27:
        return rt::Variant(GetCompanyURL());
    case 28:
        return rt::Variant(DataLocked);
    case 29:
        // A note that cannot be read must not fail the caller, so the error ends here and whatever
        // note holds is returned.
        try {
            return rt::Variant(noteText());
        } catch (const rt::Error&) {
            return rt::Variant(note); // unreadable: asked again next time
        }
    case 30:
        return rt::Variant(HWKRec);
    default:
        return {};
    }
}

// Each conversion runs before its assignment, so a value that does not convert raises an error to
// the caller and leaves the old field in place. A number without a case is ignored, so the company
// id cannot be changed this way. Limits on year are not checked here; ValidateCompanyData does
// that beforehand.
void clsTRS::SetCompanyData(int field, const rt::Variant& value)
{
    switch (field) {
    case 1:
        Name = leftText(value, NameLength);
        break;
    case 2:
        // The cut comes first, then the capitals: "abcdefgh" is stored as "ABCDEFG".
        ticker = rt::UCase(leftText(value, TickerLength));
        break;
    case 3:
        Industry = leftText(value, IndustryLength);
        break;
    case 4:
        ExchangeID = rt::CInt(value);
        // The name is looked up again with each new id, so that the two stay a pair; field 5 does
        // the same for the data source.
        exchange = GetExchangeName(ExchangeID);
        break;
    case 5:
        SourceID = rt::CInt(value);
        Source = GetDataSourceName(SourceID);
        break;
    case 6:
        DateOfData = rt::CDate(value);
        break;
    case 7:
        Reference = leftText(value, ShortTextLength);
        break;
    case 8:
        PreparedBy = leftText(value, ShortTextLength);
        break;
    case 9:
        setLastFiscalYearofData(rt::CInt(value));
        break;
    case 10:
        FiscalYearEndMonth = rt::CInt(value);
        // A company typed in by hand starts with the naming its company file would give it.
        if (m_loadSource == New)
            FiscalYearStartsInFiscalYear = DefaultFiscalYearNaming(FiscalYearEndMonth);
        // Runs after the month and the naming are in place: the year and quarter number stay, and
        // their date is worked out again under the new calendar.
        setInternalLastQuarterDate(GetDateFromYearAndQuarter(m_lastQuarterYear, m_lastQuarterNumber));
        break;
    case 11:
        ACE_EarningsGrowthRate = rt::CSng(value);
        break;
    case 12: {
        const float price = rt::CSng(value);
        setCurrentprice(price);
        // A new price stretches the 52-week range but never narrows it. With a range of 20 to 50,
        // a price of 55 makes the high 55, and a price of 18 makes the low 18.
        if (price > WeekHigh52)
            WeekHigh52 = price;
        // A low of 0 counts as not entered and stays 0 until field 15 sets it, whereas a high of 0
        // is raised by the first positive price.
        if (WeekLow52 != 0 && price < WeekLow52)
            WeekLow52 = price;
        break;
    }
    case 13: {
        const rt::Date date = rt::CDate(value);
        // A future date is reported and dropped, and the old date stays. The caller gets no error,
        // so it cannot tell from the call that nothing was set.
        if (date > rt::Now()) {
            ShowMessage(FutureDateText, MessageButtons::OKCancel, MessageIcon::None,
                        QStringLiteral("Data Entry Error"));
            break;
        }
        CurrentPriceDate = date;
        break;
    }
    case 14:
        WeekHigh52 = rt::CSng(value);
        break;
    case 15:
        WeekLow52 = rt::CSng(value);
        break;
    case 16:
        TotalDebt = rt::CSng(value);
        break;
    case 17:
        PreferredStock = rt::CSng(value);
        break;
    case 18:
        PreferredDiv = rt::CSng(value);
        break;
    case 19:
        CommonIssued = rt::CSng(value);
        break;
    case 20:
        CurrentDiv = rt::CSng(value);
        break;
    case 21:
        // Text that is not a number becomes 0 here instead of raising an error.
        Perc_inside_owner = rt::IsNumeric(value) ? rt::CDbl(value) : 0;
        break;
    case 22:
        // Only Null becomes 0; other values go through the conversion and can still raise an
        // error, unlike field 21.
        InstOwner = value.isNull() ? 0 : rt::CDbl(value);
        break;
    case 23:
        full_Dil_shares = rt::CDbl(value);
        break;
    case 24:
        ACE_FutureEarnings = rt::CSng(value);
        break;
    case 25:
        QualitySource = leftText(value, ShortTextLength);
        break;
    case 26:
        QualityRating = leftText(value, ShortTextLength);
        break;
    case 27:
        setCompanyURL(rt::CStr(value));
        break;
    case 28:
        DataLocked = rt::CBool(value);
        break;
    case 29:
        note = rt::CStr(value);
        // Set together with the text, so that the note just given counts as loaded.
        noteLoaded = true;
        break;
    default:
        break;
    }
}

// Only the last fiscal year (9) and the price date (13) are checked; for other numbers the answer
// is true. True means no objection, not that the value will convert.
bool clsTRS::ValidateCompanyData(int field, const rt::Variant& value)
{
    QString problem;
    try {
        // The current year itself passes; the year after it is refused.
        if (field == 9 && rt::CInt(value) > rt::Year(rt::Now()))
            problem = QStringLiteral("The last fiscal year entered is greater than the current year!");
        else if (field == 13 && rt::CDate(value) > rt::Now())
            problem = FutureDateText;
    } catch (const rt::Error&) {
        // A value that does not convert is reported when it is set.
        return true;
    }
    if (problem.isEmpty())
        return true;
    ShowMessage(problem, MessageButtons::OKCancel, MessageIcon::None, QStringLiteral("Data Error"));
    return false;
}
