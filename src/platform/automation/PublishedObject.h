#pragma once

#include "Message.h"

#include <cstdint>

namespace automation {

// An object of a class the server publishes, reached by one client's calls. A member
// raises rt::Error for a call it cannot serve; the caller gets it as the answer.
class PublishedObject {
public:
    virtual ~PublishedObject() = default;
    virtual Value call(const Request& request) = 0;
};

// Checks of a call's arguments, raising the errors a client expects: 450 for the wrong
// number of arguments, 13 for an argument of the wrong type.
void ExpectArguments(const Request& request, int count);
QString TextArgument(const Request& request, int index);
std::int32_t IntegerArgument(const Request& request, int index);
// 438: the object has no member of that number.
rt::Error NoSuchMember();

} // namespace automation
