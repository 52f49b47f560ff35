/*
 * Builds error values, each factory pairing a fixed number with its text.
 */
#include "Error.h"

namespace rt {

// The message is built from m_description, as the parameter has been moved from by then; this
// relies on the declaration order of the members. Keeping the UTF-8 bytes lets what() return a
// pointer that holds while the object lives.
Error::Error(int number, QString description)
    : m_number(number), m_description(std::move(description)),
      m_what(QString(QString::number(number) + QLatin1String(": ") + m_description).toUtf8())
{
}

Error Error::invalidCall() { return {5, QStringLiteral("Invalid procedure call or argument")}; }
Error Error::overflow() { return {6, QStringLiteral("Overflow")}; }
Error Error::subscript() { return {9, QStringLiteral("Subscript out of range")}; }
Error Error::divisionByZero() { return {11, QStringLiteral("Division by zero")}; }
Error Error::typeMismatch() { return {13, QStringLiteral("Type mismatch")}; }
Error Error::invalidUseOfNull() { return {94, QStringLiteral("Invalid use of Null")}; }
Error Error::keyExists()
{
    return {457, QStringLiteral("This key is already associated with an element of this collection")};
}
Error Error::elementNotFound() { return {32811, QStringLiteral("Element not found")}; }

} // namespace rt
