#pragma once

#include <QString>

#include <exception>

namespace rt {

// The one error value of the program: a number and a description, as the
// original runtime raised them. Procedures that trap errors catch this type;
// no other exception type is thrown by our code.
class Error : public std::exception {
public:
    Error(int number, QString description);

    int number() const noexcept { return m_number; }
    const QString& description() const noexcept { return m_description; }
    const char* what() const noexcept override { return m_what.constData(); }

    // The runtime's standard errors.
    static Error invalidCall();     //  5 "Invalid procedure call or argument"
    static Error overflow();        //  6 "Overflow"
    static Error subscript();       //  9 "Subscript out of range"
    static Error divisionByZero();  // 11 "Division by zero"
    static Error typeMismatch();    // 13 "Type mismatch"
    static Error invalidUseOfNull();// 94 "Invalid use of Null"
    static Error keyExists();       // 457 "This key is already associated with an element of this collection"
    static Error elementNotFound(); // 32811 "Element not found"

private:
    int m_number;
    QString m_description;
    QByteArray m_what;
};

} // namespace rt
