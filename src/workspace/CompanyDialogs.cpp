/*
 * Hands each request for a window to the function registered in the workspace's window table or to
 * the exchange service, looked up anew at every call. Where neither is present the request does
 * nothing and the caller's bag stays as it was. Only the picker reports this by its return value,
 * and the import progress is replaced by a silent one.
 */
#include "CompanyDialogs.h"

#include "WorkspaceWindows.h"

#include "frame/ExchangeService.h"

void ShowData(clsCollector& parameters)
{
    if (workspaceWindows().dataEntry)
        workspaceWindows().dataEntry(parameters);
}

void ShowNewCompany(clsCollector& parms)
{
    if (workspaceWindows().newCompany)
        workspaceWindows().newCompany(parms);
}

bool ShowCompanyPicker(clsStrPass& istr_pass, std::int32_t HelpTopic)
{
    if (!workspaceWindows().companyPicker)
        return false;
    workspaceWindows().companyPicker(istr_pass, HelpTopic);
    return true;
}

void ShowMissingJudgmentList(clsCollector& params)
{
    if (workspaceWindows().missingJudgmentList)
        workspaceWindows().missingJudgmentList(params);
}

void ShowDeleteWindow()
{
    if (workspaceWindows().deleteCompanies)
        workspaceWindows().deleteCompanies();
}

namespace {

class SilentProgress : public ImportProgress {
public:
    bool next(const QString&) override { return false; }
};

} // namespace

void ShowImportFileWindow(bool openAsCheckList)
{
    if (ExchangeService* windows = exchangeService())
        windows->ShowImportFileWindow(openAsCheckList);
}

void ShowSelectFilesWindow(const std::shared_ptr<clsCollector>& parms)
{
    if (ExchangeService* windows = exchangeService())
        windows->ShowSelectFilesWindow(parms);
}

std::unique_ptr<ImportProgress> NewImportProgress(const QString& caption, std::int32_t maximum,
                                                  const QString& itemWord)
{
    // A registered function may still return no window; both cases fall through to the silent
    // progress, so the caller can use the result without a null check.
    if (workspaceWindows().importProgress) {
        if (std::unique_ptr<ImportProgress> window = workspaceWindows().importProgress(caption, maximum, itemWord))
            return window;
    }
    return std::make_unique<SilentProgress>();
}
