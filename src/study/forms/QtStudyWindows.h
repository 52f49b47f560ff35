#pragma once

#include "study/StudyWindows.h"

// The study's windows on the screen: the dialogs and alerts modal over the active window,
// the note window a document window of the main window when there is one. The server
// registers it.
class QtStudyWindows : public StudyWindows {
public:
    bool salesEPS(clsTRS& trs, int firstField) override;
    bool hiLoPE(clsTRS& trs, int firstField) override;
    bool prefProc(clsTRS& trs, int mode) override;
    bool lowEPS(clsTRS& trs) override;
    bool avgPayout(clsTRS& trs) override;
    void upDownSide(float high, float low, float current) override;
    void showLowPrice(clsCollector& parameters) override;
    NoteWindow* createNoteWindow(std::shared_ptr<clsCollector> parameters) override;
    void confirmSplit(clsCollector& parms) override;
    void confirmDiscrepancy(clsCollector& parms) override;
};
