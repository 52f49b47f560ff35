/*
 * Builds the price list's lines and writes the text of either list file. The caller joins the
 * lines and passes them to WriteListFile in one piece, which adds the closing CR LF and encodes
 * the text as Windows-1252.
 */
#include "ExportLists.h"

#include "frame/MessageService.h"
#include "study/CompanyFileIO.h"

#include "platform/db/Database.h"
#include "platform/runtime/Codec1252.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"

#include <QFileInfo>

namespace {

const QString CRLF = QStringLiteral("\r\n");

// The price is narrowed to single precision before it becomes text.
QString priceField(const rt::Variant& value)
{
    return value.isNull() || value.isEmpty() ? QString() : rt::NumberText(rt::CSng(value));
}

QString dateField(const rt::Variant& value)
{
    return value.isNull() || value.isEmpty() ? QString() : rt::Format(value, QStringLiteral("Short Date"));
}

} // namespace

std::optional<QString> PriceListLine(db::Database& library, std::int32_t companyID)
{
    db::Snapshot row = library.openQuery(
        QStringLiteral("SELECT Ticker, CurrentPrice, CurrentPriceDate FROM Company WHERE CompanyID = ?"),
        {rt::Variant(companyID)});
    if (row.eof())
        return std::nullopt;
    const rt::Variant ticker = row.field(0);
    const QString tickerText = ticker.isNull() ? QString() : rt::CStr(ticker);
    // Both commas are written even when fields are empty, so ABC without a price or date gives
    // "ABC,,".
    return tickerText + QLatin1Char(',') + priceField(row.field(1)) + QLatin1Char(',') + dateField(row.field(2)) +
           CRLF;
}

bool WriteListFile(const QString& path, const QString& lines)
{
    // The question comes up only when the file exists, and any answer but Yes leaves that file
    // untouched.
    if (QFileInfo::exists(path) &&
        ShowMessage(QStringLiteral("File already exists at the selected destination.  Do you want to overwrite it?"),
                    MessageButtons::YesNo, MessageIcon::None, QStringLiteral("File Exists")) != MessageAnswer::Yes)
        return false;
    return WriteExportFile(path, rt::toCp1252(lines + CRLF),
                           [](const QString& description) { ShowMessage(description); });
}
