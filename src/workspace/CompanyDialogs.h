#pragma once

#include <cstdint>
#include <functional>

class clsCollector;
class clsStrPass;

// The modal windows the registry opens, registered by the workspace's windows (tests
// register fakes). With none registered a request reads as cancelled.

// The data entry of a new company: the bag holds the study under "trs"; the window
// sets "result" True on OK.
using DataEntryWindow = std::function<void(clsCollector& parameters)>;
void setDataEntryWindow(DataEntryWindow window);
void ShowData(clsCollector& parameters);

// The new company dialog: in "Caption", "HelpTopic" and "useQNT"; out "result" True
// for a chosen source and its index under "selection".
using NewCompanyDialog = std::function<void(clsCollector& parms)>;
void setNewCompanyWindow(NewCompanyDialog window);
void ShowNewCompany(clsCollector& parms);

// The company picker: strResult the caption (empty: its own), blnResult True to list
// only completed studies; on OK blnResult True and the chosen id in lngResult.
using CompanyPicker = std::function<void(clsStrPass& istr_pass, std::int32_t HelpTopic)>;
void setCompanyPicker(CompanyPicker picker);
// False without a registered picker (the record is untouched then).
bool ShowCompanyPicker(clsStrPass& istr_pass, std::int32_t HelpTopic);

// The list of library companies needing judgement: on Open the bag's "result" is True
// and "companyID" holds the chosen id.
using MissingJudgmentList = std::function<void(clsCollector& params)>;
void setMissingJudgmentList(MissingJudgmentList list);
void ShowMissingJudgmentList(clsCollector& params);
