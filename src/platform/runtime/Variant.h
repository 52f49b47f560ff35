#pragma once

#include "Currency.h"
#include "Date.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

namespace rt {

// Type codes as the original runtime numbers them (VarType).
enum class VarType : int {
    Empty = 0,
    Null = 1,
    Integer = 2,  // 16-bit
    Long = 3,     // 32-bit
    Single = 4,
    Double = 5,
    Currency = 6,
    Date = 7,
    String = 8,
    Object = 9,
    Error = 10,   // only as the "missing argument" marker
    Boolean = 11,
    Decimal = 14, // held as a double
    Byte = 17,
    Array = 8192,
};

// Base of every object that a Variant (and so a parameter bag) can hold by reference.
class Object {
public:
    virtual ~Object();
};
using ObjectRef = std::shared_ptr<Object>;

class Variant;
using VariantArray = std::vector<Variant>;

// A value of the original's Variant type. Numbers keep their width: a single stays
// a single. Objects are held by shared reference; every other value is a copy.
class Variant {
public:
    Variant() = default; // Empty
    Variant(bool v) : m_type(VarType::Boolean), m_value(v) {}
    Variant(std::int16_t v) : m_type(VarType::Integer), m_value(std::int64_t{v}) {}
    Variant(std::int32_t v) : m_type(VarType::Long), m_value(std::int64_t{v}) {}
    Variant(float v) : m_type(VarType::Single), m_value(double{v}) {}
    Variant(double v) : m_type(VarType::Double), m_value(v) {}
    Variant(Currency v) : m_type(VarType::Currency), m_value(v) {}
    Variant(Date v) : m_type(VarType::Date), m_value(v) {}
    Variant(const QString& v) : m_type(VarType::String), m_value(v) {}
    Variant(const char* v) : m_type(VarType::String), m_value(QString::fromUtf8(v)) {}
    Variant(ObjectRef v) : m_type(VarType::Object), m_value(std::move(v)) {}
    Variant(VariantArray v) : m_type(VarType::Array), m_value(std::make_shared<VariantArray>(std::move(v))) {}

    static Variant null();
    static Variant missing(); // an optional argument that was not passed
    static Variant byte(std::uint8_t v);
    static Variant decimal(double v);

    VarType type() const { return m_type; }
    bool isEmpty() const { return m_type == VarType::Empty; }
    bool isNull() const { return m_type == VarType::Null; }
    bool isMissing() const { return m_type == VarType::Error; }
    bool isObject() const { return m_type == VarType::Object; }
    bool isArray() const { return m_type == VarType::Array; }
    bool isString() const { return m_type == VarType::String; }
    // True for the numeric types, Boolean and Date (what arithmetic accepts without parsing).
    bool isNumber() const;

    // Coercions with the original's rules (see Convert.h). Empty reads as 0, "" or False;
    // Null raises Error::invalidUseOfNull(); a text that is no number raises
    // Error::typeMismatch(); out of range raises Error::overflow().
    std::int16_t toInteger() const;
    std::int32_t toLong() const;
    float toSingle() const;
    double toDouble() const;
    Currency toCurrency() const;
    Date toDate() const;
    QString toString() const;
    bool toBoolean() const;
    std::uint8_t toByte() const;

    ObjectRef object() const; // null pointer unless an object
    template <class T> std::shared_ptr<T> objectAs() const { return std::dynamic_pointer_cast<T>(object()); }
    // The elements of an array (empty for any other type). A copy of the Variant copies the array.
    const VariantArray& array() const;
    VariantArray& array();

    // Same type and same value (objects: the same reference). For tests and look-ups,
    // not the original's "=" operator.
    bool operator==(const Variant& other) const;

    // Raw access for the conversion code.
    std::int64_t rawInteger() const { return std::get<std::int64_t>(m_value); }
    double rawDouble() const { return std::get<double>(m_value); }
    bool rawBoolean() const { return std::get<bool>(m_value); }
    Currency rawCurrency() const { return std::get<Currency>(m_value); }
    Date rawDate() const { return std::get<Date>(m_value); }
    const QString& rawString() const { return std::get<QString>(m_value); }

private:
    using Storage = std::variant<std::monostate, bool, std::int64_t, double, Currency, Date, QString, ObjectRef,
                                 std::shared_ptr<VariantArray>>;
    Variant(VarType t, Storage s) : m_type(t), m_value(std::move(s)) {}
    void detachArray();

    VarType m_type = VarType::Empty;
    Storage m_value;
};

} // namespace rt
