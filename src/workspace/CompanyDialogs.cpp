#include "CompanyDialogs.h"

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

ImportFileWindow& importFileWindow()
{
    static ImportFileWindow window;
    return window;
}

SelectFilesWindow& selectFilesWindow()
{
    static SelectFilesWindow window;
    return window;
}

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

void setImportFileWindow(ImportFileWindow window)
{
    importFileWindow() = std::move(window);
}

void ShowImportFileWindow(bool openAsCheckList)
{
    if (importFileWindow())
        importFileWindow()(openAsCheckList);
}

void setSelectFilesWindow(SelectFilesWindow window)
{
    selectFilesWindow() = std::move(window);
}

void ShowSelectFilesWindow(const std::shared_ptr<clsCollector>& parms)
{
    if (selectFilesWindow())
        selectFilesWindow()(parms);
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

namespace {

TickerListWindow& tickerListWindow()
{
    static TickerListWindow window;
    return window;
}

} // namespace

void setTickerListWindow(TickerListWindow window)
{
    tickerListWindow() = std::move(window);
}

void ShowTickerListWindow()
{
    if (tickerListWindow())
        tickerListWindow()();
}
