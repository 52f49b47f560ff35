/*
 * Guards the saving of a check-list record and the closing of its window. SaveQuennet refuses a
 * blank ticker or company name, hands the record to trs and only then has it written;
 * MayCloseQuennet asks about unsaved changes and calls the given save function on Yes.
 */
#include "QuennetSaving.h"

#include "study/clsQNTData.h"
#include "study/clsTRS.h"

#include "frame/MainWindowService.h"
#include "frame/MessageService.h"

namespace checklist {

bool SaveQuennet(clsTRS& trs, const clsQNTData& record)
{
    if (record.ticker.trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("The ticker must not be blank.  No data was saved!"));
        return false;
    }
    if (record.Company.trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("The company name must not be blank.  No data was saved!"));
        return false;
    }
    trs.GetQNTData(record);
    // A company loaded from the stock library updates its existing record; one from any other
    // source is written as new.
    const bool written = trs.TRSDataLoadSource() == clsTRS::StockLibrary ? trs.SaveTRSToExistingDBRecord()
                                                                         : trs.WriteNewCompanyToDB();
    // Other windows show the company again only when something was written.
    if (written) {
        if (MainWindowService* main = mainWindowService())
            main->RefreshSavedCompany(trs.companyID);
    }
    return written;
}

bool MayCloseQuennet(bool dirty, const std::function<bool()>& save)
{
    if (!dirty)
        return true;
    const QString text = QStringLiteral(
        "You have made changes to the company data.  Do you want to save company data before you close?\r\r"
        "  Yes - Will save changes and close the company.\r"
        "  No  - Will discard changes and close the company.\r"
        "  Cancel - Will do nothing; changes will not be saved and the company will remain open.");
    switch (ShowMessage(text, MessageButtons::YesNoCancel, MessageIcon::None, QStringLiteral("Save Data?"))) {
    case MessageAnswer::Yes:
        // The save's own answer decides, so a refused or failed save keeps the window open.
        return save();
    case MessageAnswer::No:
        return true;
    default:
        return false;
    }
}

} // namespace checklist
