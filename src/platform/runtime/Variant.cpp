/*
 * Holds a value as a type code in m_type and its data in m_value. Several codes share one storage
 * alternative: Integer, Long and Byte are all kept as std::int64_t, and Single, Double and Decimal
 * as double, so only the code tells them apart. The to...() coercions hand the Variant to the
 * conversion functions, while arrays sit behind a shared pointer that is separated on writing.
 */
#include "Variant.h"

#include "Convert.h"
#include "Error.h"

namespace rt {

Object::~Object() = default;

Variant Variant::null() { return Variant(VarType::Null, std::monostate{}); }
Variant Variant::missing() { return Variant(VarType::Error, std::monostate{}); }
// A std::uint8_t given to the public constructors would be promoted to int and become a Long,
// hence this factory.
Variant Variant::byte(std::uint8_t v) { return Variant(VarType::Byte, std::int64_t{v}); }
Variant Variant::decimal(double v) { return Variant(VarType::Decimal, v); }

bool Variant::isNumber() const
{
    switch (m_type) {
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency:
    case VarType::Date:
    case VarType::Boolean:
    case VarType::Decimal:
    case VarType::Byte:
        return true;
    default:
        return false;
    }
}

std::int16_t Variant::toInteger() const { return CInt(*this); }
std::int32_t Variant::toLong() const { return CLng(*this); }
float Variant::toSingle() const { return CSng(*this); }
double Variant::toDouble() const { return CDbl(*this); }
Currency Variant::toCurrency() const { return CCur(*this); }
Date Variant::toDate() const { return CDate(*this); }
QString Variant::toString() const { return CStr(*this); }
bool Variant::toBoolean() const { return CBool(*this); }
std::uint8_t Variant::toByte() const { return CByte(*this); }

ObjectRef Variant::object() const
{
    if (const auto* p = std::get_if<ObjectRef>(&m_value))
        return *p;
    return {};
}

const VariantArray& Variant::array() const
{
    static const VariantArray none;
    if (const auto* p = std::get_if<std::shared_ptr<VariantArray>>(&m_value))
        return **p;
    return none;
}

VariantArray& Variant::array()
{
    if (m_type != VarType::Array)
        throw Error::typeMismatch();
    // Take the reference anew after copying the Variant: one obtained earlier would write into the
    // vector that both then share.
    detachArray();
    return *std::get<std::shared_ptr<VariantArray>>(m_value);
}

// Arrays are shared between copies until one of them is written: a copy of a
// Variant behaves as a copy of the array.
void Variant::detachArray()
{
    auto& p = std::get<std::shared_ptr<VariantArray>>(m_value);
    if (p.use_count() > 1)
        p = std::make_shared<VariantArray>(*p);
}

bool Variant::operator==(const Variant& other) const
{
    if (m_type != other.m_type)
        return false;
    // Comparing m_value would compare the shared pointers, so equal arrays held apart would
    // differ; this compares element by element.
    if (m_type == VarType::Array)
        return array() == other.array();
    return m_value == other.m_value;
}

} // namespace rt
