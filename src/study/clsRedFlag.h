#pragma once

#include "platform/runtime/Variant.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class clsCollector;

// One raised caution flag: its id, its long text and the named values that explain it.
class clsRedFlag : public rt::Object {
public:
    std::int16_t flagnum = 0;
    std::int16_t longerTextId = 0;
    std::int16_t trsSection = 0; // section of the older numbering, for the ids with a short title
    QString shortText;
    std::int16_t HelpId = 0;
    std::shared_ptr<clsCollector> info; // created on first addInfo

    // Sets the id, and the short title and older section where the id has them.
    void cautionFlagId(std::int16_t id);
    // Replaces a value of the same name.
    void addInfo(const QString& name, const rt::Variant& value);
    // Null when the name was never added.
    rt::Variant getInfo(const QString& name) const;
    QString getInfoText() const;
};

// The flags of one audit section, in the order the checks raised them. An object, so
// that a parameter bag can carry it to the details window.
class RedFlagCollection : public rt::Object {
public:
    std::vector<std::shared_ptr<clsRedFlag>> flags;
};
