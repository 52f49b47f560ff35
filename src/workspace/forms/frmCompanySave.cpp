/*
 * Answers each request to write the study with false.
 */
#include "frmCompany.h"

#include "study/clsTRS.h"

bool frmCompany::writeStudy(bool asCopy)
{
    Q_UNUSED(asCopy);
    return false;
}
