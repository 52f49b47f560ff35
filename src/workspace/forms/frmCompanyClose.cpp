#include "frmCompany.h"

#include "study/clsTRS.h"

#include "frame/MainWindowService.h"
#include "frame/MessageService.h"

#include <QCloseEvent>

namespace {

QString closeQuestion()
{
    return QStringLiteral("You have made changes to the company data.  Do you want to save company data before you "
                          "close?\r\r"
                          "  Yes - Will save changes and close the company.\r"
                          "  No  - Will discard changes and close the company.\r"
                          "  Cancel - Will do nothing; changes will not be saved and the company will remain open.");
}

} // namespace

bool frmCompany::save(bool asCopy)
{
    if (!trs)
        return false;
    if (trs->ticker.trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("The ticker must not be blank.  No data was saved!"));
        return false;
    }
    if (trs->Name.trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("The company name must not be blank.  No data was saved!"));
        return false;
    }
    // Saving an unchanged study must not reopen the offense alerts the user answered.
    if (blnDirty())
        trs->CalcDataOnTRS();
    else
        trs->RecalcUnchanged();
    const bool written = writeStudy(asCopy);
    if (written) {
        TRSDataLoadSource = clsTRS::StockLibrary;
        setCaption(trs->Name + QStringLiteral(" (From the Stock Library)"));
    }
    if (MainWindowService* main = mainWindowService())
        main->RefreshSavedCompany(trs->companyID);
    return written;
}

// A study from the stock library writes over its record, or as a copy that becomes its
// record; any other study joins the library as a new company.
bool frmCompany::writeStudy(bool asCopy)
{
    if (TRSDataLoadSource != clsTRS::StockLibrary)
        return trs->WriteNewCompanyToDB();
    return asCopy ? trs->SaveCopyTRS() : trs->SaveTRSToExistingDBRecord();
}

// Every request to close comes here: the close box, File Close, Close All, the main
// window's shut-down and the registry's data update.
bool frmCompany::queryUnload()
{
    if (m_discardConfirmed || !m_dirty)
        return true;
    const MessageAnswer answer = ShowMessage(closeQuestion(), MessageButtons::YesNoCancel, MessageIcon::None,
                                             QStringLiteral("Save Data for ") + trs->Name + QLatin1Char('?'));
    if (answer == MessageAnswer::Yes) {
        if (save())
            return true;
        ShowMessage(QStringLiteral("Unable to save. Close canceled"));
        return false;
    }
    if (answer == MessageAnswer::No) {
        m_discardConfirmed = true;
        return true;
    }
    return false;
}

bool frmCompany::beforeUnload()
{
    return queryUnload();
}
