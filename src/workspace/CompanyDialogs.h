#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class clsCollector;
class clsStrPass;

// The modal windows the registry opens, registered by the workspace's windows in its
// window table (WorkspaceWindows.h; tests set fakes). With none registered a request
// reads as cancelled.

// The data entry of a new company: the bag holds the study under "trs"; the window
// sets "result" True on OK.
using DataEntryWindow = std::function<void(clsCollector& parameters)>;
void ShowData(clsCollector& parameters);

// The new company dialog: in "Caption", "HelpTopic" and "useQNT"; out "result" True
// for a chosen source and its index under "selection".
using NewCompanyDialog = std::function<void(clsCollector& parms)>;
void ShowNewCompany(clsCollector& parms);

// The company picker: strResult the caption (empty: its own), blnResult True to list
// only completed studies; on OK blnResult True and the chosen id in lngResult.
using CompanyPicker = std::function<void(clsStrPass& istr_pass, std::int32_t HelpTopic)>;
// False without a registered picker (the record is untouched then).
bool ShowCompanyPicker(clsStrPass& istr_pass, std::int32_t HelpTopic);

// The list of library companies needing judgement: on Open the bag's "result" is True
// and "companyID" holds the chosen id.
using MissingJudgmentList = std::function<void(clsCollector& params)>;
void ShowMissingJudgmentList(clsCollector& params);

// The multi-company delete window, modal; it deletes through the registry.
using DeleteWindow = std::function<void()>;
void ShowDeleteWindow();

// The file-import window of one company file, modal; with openAsCheckList its file
// opens as a check list. A window of the data exchange; nothing without it.
void ShowImportFileWindow(bool openAsCheckList);

// The window that collects several company files: it takes the bag ("Extension",
// "HelpContext"), is shown without waiting, and later calls ImportOther with "Files".
// A window of the data exchange; nothing without it.
void ShowSelectFilesWindow(const std::shared_ptr<clsCollector>& parms);

// The progress of a batch import, shown while it lives.
class ImportProgress {
public:
    virtual ~ImportProgress() = default;
    // Shows the entry and moves on by one; True once the user has pressed Cancel.
    virtual bool next(const QString& detail) = 0;
};
using ImportProgressWindow = std::function<std::unique_ptr<ImportProgress>(
    const QString& caption, std::int32_t maximum, const QString& itemWord)>;
// Without a registered window a progress that shows nothing and is never cancelled.
std::unique_ptr<ImportProgress> NewImportProgress(const QString& caption, std::int32_t maximum,
                                                  const QString& itemWord);
