#pragma once

#include "platform/runtime/Variant.h"

#include <QString>

#include <cstdint>

// The pass record of simple dialogs: the caller fills it, the dialog writes its
// answer back. A new record reads as Cancel (blnResult False).
class clsStrPass : public rt::Object {
public:
    QString strTitle;
    QString strResult;
    std::int32_t lngResult = 0;
    std::int16_t intResult = 0;
    float sngResult = 0.0f;
    bool blnResult = false;
    QString strResult2;
    QString strResult3;
    rt::ObjectRef ObjRef;
};
