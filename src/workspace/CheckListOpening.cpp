// The registry's ways of opening a check list: blank, from a company file or text, or
// from a library company. Check lists are not registered and count against no limit.
#include "clsCompanies.h"

#include "CompanyWindow.h"

#include "frame/CheckListService.h"
#include "frame/MessageService.h"
#include "study/clsQNTData.h"
#include "study/clsTRS.h"

#include "platform/runtime/Date.h"

namespace {

const QString InActiveWindow = QStringLiteral(" is in an active window.  Please close it first!");

bool openCheckList(const std::shared_ptr<clsTRS>& trs, bool fillFromStudy, bool dirty)
{
    CheckListService* lists = checkListService();
    if (!lists)
        return false;
    auto record = std::make_shared<clsQNTData>();
    if (fillFromStudy) {
        trs->LoadQNTData(*record);
    } else {
        record->ClearData();
        record->CurrentYear = BlankCheckListYear(record->dateofstudy);
    }
    return lists->openCheckList(record, trs, dirty);
}

} // namespace

std::int16_t BlankCheckListYear(rt::Date today)
{
    // Until April the figures of last year are rarely out yet.
    const int year = rt::Year(today);
    return static_cast<std::int16_t>(rt::Month(today) < 4 ? year - 2 : year - 1);
}

void clsCompanies::NewQNTFromSelection(std::int16_t selection)
{
    switch (selection) {
    case 0:
        openCheckList(std::make_shared<clsTRS>(), false, true);
        break;
    case 1: {
        // A folder subscription hands back the file; the online services open the list.
        const QString path = FindAndImportSubscribedDatafile(QString(), true);
        if (path.isEmpty())
            return;
        if (const std::shared_ptr<clsTRS> trs = readCompanyData(path, QStringLiteral("TRS")))
            openCheckList(trs, true, false);
        break;
    }
    case 2:
        findAndImportOneLocalFile(true);
        break;
    case 3: {
        const std::int32_t id = SelectCompanyIdFromDB(QStringLiteral("Select Company Record to Open"), 1000);
        if (id == 0)
            return;
        if (refuseOpenHolder(id))
            return;
        auto trs = std::make_shared<clsTRS>();
        if (trs->DBtoTRS(id))
            openCheckList(trs, true, false);
        break;
    }
    default:
        break;
    }
}

bool clsCompanies::refuseCheckListHolder(std::int32_t companyID)
{
    CheckListService* lists = checkListService();
    if (!lists || !lists->holdsCompany(companyID))
        return false;
    ShowMessage(getCompanyNameFromId(companyID) + InActiveWindow);
    lists->bringForward(companyID);
    return true;
}

bool clsCompanies::refuseOpenHolder(std::int32_t companyID)
{
    if (CompanyWindow* open = GetOpenCompanybyIdOrTicker(companyID)) {
        ShowMessage(open->trs->Name + InActiveWindow);
        OpenCompanyFormById(companyID, std::int16_t{-1});
        return true;
    }
    return refuseCheckListHolder(companyID);
}

bool clsCompanies::ImportAndOpenQNTData(const QString& pathOrText, const QString& fileType)
{
    const std::shared_ptr<clsTRS> trs = readCompanyData(pathOrText, fileType);
    return trs && openCheckList(trs, true, true);
}
