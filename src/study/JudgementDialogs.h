#pragma once

class clsTRS;

// The judgement dialogs of the worksheet, shown modally. The window layer registers
// them; tests register a fake. Each dialog writes the study only when the user confirms;
// the answer tells whether the study changed (the caller then recomputes, redraws and
// marks the company changed). With none registered nothing is shown or changed.
class JudgementDialogService {
public:
    virtual ~JudgementDialogService() = default;
    // firstField: 4 the sales growth entry, 5 the EPS growth entry.
    virtual bool salesEPS(clsTRS& trs, int firstField) = 0;
    // firstField: 12 the high P/E entry, 14 the low P/E entry.
    virtual bool hiLoPE(clsTRS& trs, int firstField) = 0;
    // mode: 0 estimate the EPS, 1 estimate the EPS growth rate.
    virtual bool prefProc(clsTRS& trs, int mode) = 0;
    virtual bool lowEPS(clsTRS& trs) = 0;
    virtual bool avgPayout(clsTRS& trs) = 0;
    virtual void upDownSide(float high, float low, float current) = 0;
};

// The service is not owned; nullptr unregisters it.
void setJudgementDialogService(JudgementDialogService* service);
JudgementDialogService* judgementDialogService();
