/*
 * Helpers with which a published object's members check and unpack their arguments; each failed
 * check is thrown as an rt::Error.
 */
#include "PublishedObject.h"

namespace automation {

namespace {

// The reference points into the request, so it holds only while the request lives unchanged.
const Value& argumentAt(const Request& request, int index)
{
    if (index < 0 || index >= request.arguments.size())
        throw rt::Error(450, QStringLiteral("Wrong number of arguments or invalid property assignment"));
    return request.arguments.at(index);
}

} // namespace

void ExpectArguments(const Request& request, int count)
{
    if (request.arguments.size() != count)
        throw rt::Error(450, QStringLiteral("Wrong number of arguments or invalid property assignment"));
}

QString TextArgument(const Request& request, int index)
{
    // A missing argument throws 450 inside argumentAt, before its type is looked at. Nothing is
    // converted: an integer is no text here.
    if (const auto* text = std::get_if<QString>(&argumentAt(request, index)))
        return *text;
    throw rt::Error::typeMismatch();
}

std::int32_t IntegerArgument(const Request& request, int index)
{
    if (const auto* number = std::get_if<std::int32_t>(&argumentAt(request, index)))
        return *number;
    throw rt::Error::typeMismatch();
}

rt::Error NoSuchMember()
{
    return rt::Error(438, QStringLiteral("Object doesn't support this property or method"));
}

} // namespace automation
