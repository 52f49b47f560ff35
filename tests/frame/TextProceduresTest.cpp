/*
 * Runs tables of input and expected text through the padding, filtering, replacing and ticker
 * helpers. Where several helpers share a signature, a function pointer in the row picks the one to
 * call, so a single loop drives them all. The in-place helpers are checked through the variable
 * passed in, because they change their argument. The ticker address tests also look at the calls
 * recorded by FakeMessageService, which show whether the user was told of a bad symbol. The last
 * test depends on a count that NextUntitledName carries from call to call.
 */
#include "frame/TextProcedures.h"

#include "FakeMessageService.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextProcedures, PaddingAndCentring)
{
    struct Case {
        QString (*pad)(const QString&, int);
        const char* text;
        int n;
        const char* expected;
    };
    // Text that is too long is cut: PadLeft keeps its end, PadRight and CenterText its start. The
    // centring rows fit a left pad of n/2 - length/2 in whole numbers: "ab" in 7 gets 3 - 1 = 2
    // blanks before and 3 after, "abc" in 6 gets 3 - 1 = 2 before and 1 after.
    const Case cases[] = {
        {PadLeft, "abc", 5, "  abc"},     {PadLeft, "abcdef", 3, "def"},     {PadLeft, "abc", 0, ""},
        {PadLeft, "abc", -2, ""},         {PadRight, "abc", 5, "abc  "},     {PadRight, "abcdef", 3, "abc"},
        {PadRight, "", 2, "  "},          {CenterText, "ab", 7, "  ab   "},  {CenterText, "abc", 6, "  abc "},
        {CenterText, " ab ", 4, " ab "},  {CenterText, "abcdef", 3, "abc"},  {CenterText, "", 3, "   "},
        {CenterText, "ab", 0, ""},        {CenterText, "a", 4, "  a "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.pad(c.text, c.n).toStdString(), c.expected) << '"' << c.text << "\" in " << c.n;
}

TEST(TextProcedures, SingleTextTransforms)
{
    struct Case {
        QString (*transform)(const QString&);
        // A QString rather than a char pointer, because some rows hold a null character, at which
        // a C string would end.
        QString text;
        const char* expected;
    };
    // TickerToFileName changes the first point only. StripQuotes needs a mark at both ends, so a
    // lone mark stays. QuoteCharFor gives the double quote unless the text contains one, then the
    // apostrophe, and nothing when the text holds both.
    const Case cases[] = {
        {TrimAtNull, QString("ab") + QChar(0) + "cd", "ab"},
        {TrimAtNull, "abc", "abc"},
        {OneLineText, QString("Ac") + QChar(0) + "me\tCo\x7f\x1f" + QChar(0xe9), "AcmeCo\u00e9"},
        {OneLineText, "A & B ~", "A & B ~"},
        {TickerToFileName, "BRK.A", "BRK_A"},
        {TickerToFileName, "A.B.C", "A_B.C"},
        {TickerToFileName, "IBM", "IBM"},
        {StripTrailingDigits, "AB12", "AB"},
        {StripTrailingDigits, "A1B2", "A1B"},
        {StripTrailingDigits, "12", ""},
        {StripTrailingDigits, "", ""},
        {StripQuotes, "\"a b\"", "a b"},
        {StripQuotes, "\"\"", ""},
        {StripQuotes, "\"", "\""},
        {StripQuotes, "a\"", "a\""},
        {StripQuotes, "\"a", "\"a"},
        {QuoteCharFor, "Smith & Co", "\""},
        {QuoteCharFor, "The \"Best\" Co", "'"},
        {QuoteCharFor, "O'Neil \"Best\"", ""},
        {RemovePercentSigns, "12%%3%", "123"},
        {CopyText, "same", "same"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.transform(c.text).toStdString(), c.expected) << c.text.toStdString();
}

TEST(TextProcedures, KeepOnlyAndFilterChars)
{
    // The first argument is the set to keep, so the comma, the dollar sign and the letters go
    // while the point stays. An empty set keeps nothing.
    EXPECT_EQ(KeepOnlyChars("0123456789.", "$1,234.50 USD"), "1234.50");
    EXPECT_EQ(KeepOnlyChars("", "abc"), "");

    // One text with something for each flag. Letters come out in lower case and include the
    // underscore, numbers include the point, and the hyphen is in none of the sets tested.
    const QString text = "Ab_9. :\\/-Z";
    struct Case {
        int flags;
        const char* expected;
    };
    const Case cases[] = {
        {FilterLetters, "ab_z"},
        {FilterNumbers, "9."},
        {FilterBlank, " "},
        {FilterPoint, "."},
        {FilterPath, "ab_9.:\\/z"},
        {FilterLetters | FilterBlank, "ab_ z"},
        {0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilterChars(text, c.flags).toStdString(), c.expected) << c.flags;
}

TEST(TextProcedures, ReplaceTextResumesAfterTheReplacement)
{
    struct Case {
        const char* find;
        const char* replacement;
        const char* text;
        const char* expected;
    };
    // The search goes on behind the inserted text: "aaaa" becomes "a" plus "a" from its two pairs,
    // and the resulting "aa" is not reduced again. An empty search text leaves the input
    // unchanged.
    const Case cases[] = {
        {"&", "&&", "A&B&C", "A&&B&&C"},
        {"aa", "a", "aaaa", "aa"},
        {"a", "x", "Aa", "Ax"}, // case-sensitive
        {"", "x", "abc", "abc"},
        {"b", "", "abcb", "ac"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReplaceText(c.find, c.replacement, c.text).toStdString(), c.expected) << c.text;
}

TEST(TextProcedures, InPlaceReplacements)
{
    QString text = "abc ABC";
    // The result is both returned and left in the argument, and each match is found in either
    // case.
    EXPECT_EQ(ReplaceTextNoCase(text, "B", "-"), "a-c A-C");
    EXPECT_EQ(text, "a-c A-C");

    // The replacement contains the searched letter, so a search that looked at inserted text again
    // would find new matches without end.
    QString grows = "Aa";
    ReplaceTextNoCase(grows, "a", "aa");
    EXPECT_EQ(grows, "aaaa");

    QString name = "O'Neil's";
    EXPECT_EQ(SqlSafeCompanyName(name), "O%Neil%s");
    EXPECT_EQ(name, "O%Neil%s");

    QString spaced = "a b  c";
    EncodeSpaces(spaced);
    EXPECT_EQ(spaced, "a%20b%20%20c");
}

TEST(TextProcedures, ExpandTickerUrl)
{
    FakeMessageService messages;
    struct Case {
        const char* address;
        const char* ticker;
        const char* expected;
    };
    // $1 stands for the ticker's first character and $* for the whole ticker. For "A$*" the
    // inserted signs are encoded as %24 and %2A, and the following $1 still gives "A".
    const Case cases[] = {
        {"http://q.example/$1/$*", "IBM", "http://q.example/I/IBM"},
        {"http://q.example/?s=$*&t=$*", "GE", "http://q.example/?s=GE&t=GE"},
        {"http://q.example/plain", "IBM", "http://q.example/plain"},
        {"http://q.example/$*", "BRK.A-B_~", "http://q.example/BRK.A-B_~"},
        // Inserted text is neither scanned again nor able to change the request.
        {"http://q.example/$*/$1", "A$*", "http://q.example/A%24%2A/A"},
        {"http://q.example/?s=$*", "X&y=1#z", "http://q.example/?s=X%26y%3D1%23z"},
        {"http://q.example/$1", "", "http://q.example/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpandTickerUrl(c.address, c.ticker).toStdString(), c.expected) << c.address;
    EXPECT_TRUE(messages.calls().empty());
}

TEST(TextProcedures, ExpandTickerUrlRejectsUnknownSymbols)
{
    FakeMessageService messages;
    // One unknown symbol empties the whole result, even though the $* before it could be filled
    // in.
    EXPECT_EQ(ExpandTickerUrl("http://q.example/$*/$x", "IBM"), "");
    // A dollar sign at the very end has no symbol after it, so its message ends behind the colon
    // and blank.
    EXPECT_EQ(ExpandTickerUrl("http://q.example/$", "IBM"), "");

    ASSERT_EQ(messages.calls().size(), 2u);
    const MessageRequest& first = messages.calls().front();
    EXPECT_EQ(first.text, "Invalid Ticker substitution symbol: x");
    EXPECT_EQ(first.buttons, MessageButtons::OK);
    EXPECT_EQ(first.icon, MessageIcon::None);
    EXPECT_TRUE(first.title.isEmpty());
    EXPECT_EQ(messages.last().text, "Invalid Ticker substitution symbol: ");
}

int untitledNumber(const QString& name)
{
    EXPECT_TRUE(name.startsWith("Untitled - ")) << name.toStdString();
    // The prefix "Untitled - " is 11 characters long. Anything after it that is not a number gives
    // 0, which the caller's lower bound of 1 catches.
    return name.mid(11).toInt();
}

TEST(TextProcedures, NextUntitledNameCountsAndWrapsPastTheSixteenBitLimit)
{
    // The count may have been moved on earlier in the same process, so the test starts from
    // whatever number it finds, even the last one before the wrap.
    const int first = untitledNumber(NextUntitledName());
    EXPECT_GE(first, 1);
    EXPECT_EQ(untitledNumber(NextUntitledName()), first == 32767 ? 1 : first + 1);

    // At most 32768 calls, enough to reach 32767 from any point of the cycle, and a bound that
    // ends the loop if that number never comes.
    int last = 0;
    for (int i = 0; i <= 32767 && last != 32767; ++i)
        last = untitledNumber(NextUntitledName());
    ASSERT_EQ(last, 32767);
    // The number after 32767 is 1, so 0 is skipped.
    EXPECT_EQ(NextUntitledName(), "Untitled - 1");
}

} // namespace
