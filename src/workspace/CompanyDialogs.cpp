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
