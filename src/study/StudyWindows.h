#pragma once

#include <memory>

class NoteWindow;
class clsCollector;
class clsTRS;

// The answers of the data update's split alert ("splitChoice")...
namespace SplitChoice {
constexpr int SplitAndUpdate = 0;
constexpr int UpdateWithoutSplit = 1;
constexpr int Skip = 2;
constexpr int CancelAll = 3;
} // namespace SplitChoice
// ... and of its discrepancy alert ("Choice").
namespace DiscrepancyChoice {
constexpr int Update = 0;
constexpr int Skip = 1;
constexpr int CancelAll = 2;
} // namespace DiscrepancyChoice

// Every window the study's computations open: the worksheet's judgement dialogs, the
// low-price window, the note window and the data update's two alerts. The server
// registers the window-system implementation (QtStudyWindows); tests register a fake
// that overrides what it scripts. Each default shows nothing and changes nothing.
class StudyWindows {
public:
    virtual ~StudyWindows() = default;

    // The judgement dialogs, modal. Each writes the study only when the user confirms;
    // the answer tells whether the study changed (the caller then recomputes, redraws
    // and marks the company changed).
    // firstField: 4 the sales growth entry, 5 the EPS growth entry.
    virtual bool salesEPS(clsTRS& /*trs*/, int /*firstField*/) { return false; }
    // firstField: 12 the high P/E entry, 14 the low P/E entry.
    virtual bool hiLoPE(clsTRS& /*trs*/, int /*firstField*/) { return false; }
    // mode: 0 estimate the EPS, 1 estimate the EPS growth rate.
    virtual bool prefProc(clsTRS& /*trs*/, int /*mode*/) { return false; }
    virtual bool lowEPS(clsTRS& /*trs*/) { return false; }
    virtual bool avgPayout(clsTRS& /*trs*/) { return false; }
    virtual void upDownSide(float /*high*/, float /*low*/, float /*current*/) {}

    // The low-price window (frmLowPrice), modal, with its parameter bag; it leaves
    // "result" (True once a price is chosen) and the choice in the bag.
    virtual void showLowPrice(clsCollector& /*parameters*/) {}

    // A note window for the study. The bag holds "Name" (for the caption), "note" and
    // "trs" (the study, which recognises its own reports by it). The window is not owned
    // by the caller; nullptr: no window.
    virtual NoteWindow* createNoteWindow(std::shared_ptr<clsCollector> /*parameters*/) { return nullptr; }

    // The data update's questions, modal, over its parameter bag. An answer left unset
    // means "do not update this company", so that nothing changes unasked.
    // Sets "splitChoice" (SplitChoice).
    virtual void confirmSplit(clsCollector& /*parms*/) {}
    // Sets "Choice" (DiscrepancyChoice) and "DowithAll" (the same answer for the rest
    // of the run).
    virtual void confirmDiscrepancy(clsCollector& /*parms*/) {}
};

// The windows are not owned; nullptr brings back the defaults.
void setStudyWindows(StudyWindows* windows);
StudyWindows& studyWindows();
