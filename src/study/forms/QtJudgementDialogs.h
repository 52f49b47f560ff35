#pragma once

#include "study/JudgementDialogs.h"

// The judgement dialogs on the screen, over the active window; the server registers it.
class QtJudgementDialogs : public JudgementDialogService {
public:
    bool salesEPS(clsTRS& trs, int firstField) override;
    bool hiLoPE(clsTRS& trs, int firstField) override;
    bool prefProc(clsTRS& trs, int mode) override;
    bool lowEPS(clsTRS& trs) override;
    bool avgPayout(clsTRS& trs) override;
    void upDownSide(float high, float low, float current) override;
};
