#pragma once

#include "platform/runtime/Variant.h"

#include <QHash>
#include <QString>

#include <cstdint>

// The parameter bag that callers hand to a dialog and read the results back from.
// Keys compare without regard to case; blanks in keys are significant. Objects
// are held by reference (the bag keeps them alive), other values as copies.
class clsCollector : public rt::Object {
public:
    clsCollector() = default;
    // Callers and dialogs must share one bag, never work on copies of it.
    clsCollector(const clsCollector&) = delete;
    clsCollector& operator=(const clsCollector&) = delete;

    // rt::Error::keyExists() when the key is already present; the bag is unchanged.
    void add(const rt::Variant& value, const QString& key);
    // Null when the key is absent; reading never adds the key.
    rt::Variant item(const QString& key) const;
    // Adds the key or replaces its value.
    void item(const QString& key, const rt::Variant& value);
    // rt::Error::elementNotFound() when the key is absent; the bag is unchanged.
    void Remove(const QString& key);
    std::int32_t Count() const;
    bool keyIsMissing(const QString& key) const;

private:
    static QString normalKey(const QString& key);

    QHash<QString, rt::Variant> m_items;
};
