#include "CompanyDialogs.h"

#include "frame/ExchangeService.h"

namespace {

DataEntryWindow& dataEntryWindow()
{
    static DataEntryWindow window;
    return window;
}

NewCompanyDialog& newCompanyWindow()
{
    static NewCompanyDialog window;
    return window;
}

CompanyPicker& companyPicker()
{
    static CompanyPicker picker;
    return picker;
}

} // namespace

void setDataEntryWindow(DataEntryWindow window)
{
    dataEntryWindow() = std::move(window);
}

void ShowData(clsCollector& parameters)
{
    if (dataEntryWindow())
        dataEntryWindow()(parameters);
}

void setNewCompanyWindow(NewCompanyDialog window)
{
    newCompanyWindow() = std::move(window);
}

void ShowNewCompany(clsCollector& parms)
{
    if (newCompanyWindow())
        newCompanyWindow()(parms);
}

void setCompanyPicker(CompanyPicker picker)
{
    companyPicker() = std::move(picker);
}

bool ShowCompanyPicker(clsStrPass& istr_pass, std::int32_t HelpTopic)
{
    if (!companyPicker())
        return false;
    companyPicker()(istr_pass, HelpTopic);
    return true;
}

namespace {

MissingJudgmentList& missingJudgmentList()
{
    static MissingJudgmentList list;
    return list;
}

} // namespace

void setMissingJudgmentList(MissingJudgmentList list)
{
    missingJudgmentList() = std::move(list);
}

void ShowMissingJudgmentList(clsCollector& params)
{
    if (missingJudgmentList())
        missingJudgmentList()(params);
}

namespace {

DeleteWindow& deleteWindow()
{
    static DeleteWindow window;
    return window;
}

} // namespace

void setDeleteWindow(DeleteWindow window)
{
    deleteWindow() = std::move(window);
}

void ShowDeleteWindow()
{
    if (deleteWindow())
        deleteWindow()();
}

namespace {

ImportProgressWindow& importProgressWindow()
{
    static ImportProgressWindow window;
    return window;
}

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

void setImportProgressWindow(ImportProgressWindow window)
{
    importProgressWindow() = std::move(window);
}

std::unique_ptr<ImportProgress> NewImportProgress(const QString& caption, std::int32_t maximum,
                                                  const QString& itemWord)
{
    if (importProgressWindow()) {
        if (std::unique_ptr<ImportProgress> window = importProgressWindow()(caption, maximum, itemWord))
            return window;
    }
    return std::make_unique<SilentProgress>();
}
