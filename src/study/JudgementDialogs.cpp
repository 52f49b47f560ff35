/*
 * Holds one program-wide pointer to the dialog service; callers must expect null before
 * registration.
 */
#include "JudgementDialogs.h"

namespace {

JudgementDialogService* registeredDialogs = nullptr;

} // namespace

void setJudgementDialogService(JudgementDialogService* service)
{
    registeredDialogs = service;
}

JudgementDialogService* judgementDialogService()
{
    return registeredDialogs;
}
