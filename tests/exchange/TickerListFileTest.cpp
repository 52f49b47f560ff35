// The ticker-list reader: screener records and text lines reduced to look-up keys.
#include "exchange/TickerListFile.h"

#include "TempHome.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Builds one screener record: a text field up to TickerOffset, the ticker in TickerBytes and 16
// trailing bytes. The padding also cuts what is too long, so the ticker always starts at the same
// offset.
QByteArray record(const QByteArray& ticker)
{
    QByteArray r = QByteArray("Screen: growth over ten years").leftJustified(tickerlist::TickerOffset, ' ', true);
    r += ticker.leftJustified(tickerlist::TickerBytes, ' ', true);
    r += QByteArray(16, '\x07');
    return r;
}

struct LineCase {
    const char* line;
    const char* key; // "" when the line gives none
};

// The line is cut at its first comma, tab or space, then reduced to lower-case letters and
// underscores. BRK.B becomes brkb, while the line that begins with a quote and a semicolon has
// nothing left before its first space and gives no key.
TEST(TickerListFile, EachTextLineGivesTheReducedTickerBeforeItsFirstSeparator)
{
    const std::vector<LineCase> cases{
        {"IBM,International Business Machines", "ibm"},
        {"   ", ""},
        {"", ""},
        {"BRK.B", "brkb"},
        {"XYZ2", "xyz"},
        {"T\tx", "t"},
        {"A B", "a"},
        {"msft, Microsoft\tNASDAQ", "msft"},
        {"IBM-X", "ibmx"},
        {"../../etc/passwd", "etcpasswd"},
        {"'; DROP TABLE Company; --", ""},
        {"<b>ZZ</b>", "bzzb"},
        {"1234", ""},
        {"Ab_C", "ab_c"},
        {"\xC9T\xC9", "t"}, // letters beyond a to z go
    };
    for (const LineCase& c : cases) {
        const QStringList keys = tickerlist::FromTextList(QByteArray(c.line));
        // A line without a ticker must add nothing at all, so the expected list is empty and does
        // not hold an empty string.
        EXPECT_EQ(keys, *c.key ? QStringList{QString::fromLatin1(c.key)} : QStringList{}) << c.line;
    }
}

TEST(TickerListFile, LinesEndInAnyFormAndDuplicatesStayForTheListToMerge)
{
    // The input mixes CR LF, a lone LF and a lone CR. Blank lines give no entry, and both IBM
    // lines stay, in file order.
    EXPECT_EQ(tickerlist::FromTextList("IBM\r\nmsft\nAGI\rIBM\r\n\r\n  \r\n"),
              (QStringList{"ibm", "msft", "agi", "ibm"}));
}

TEST(TickerListFile, ScreenerRecordsGiveTheirTickerFieldAndAPartialRecordIsIgnored)
{
    // The third record's ticker is six zero bytes, which reduce to nothing and give no key, but
    // the reader goes on to the next record. The 20 bytes at the end are too few for a record.
    QByteArray bytes = record("MSFT") + record("IBM") + record(QByteArray(6, '\0')) + record("BRK.B") +
                       QByteArray(20, 'Q');
    EXPECT_EQ(tickerlist::FromScreenerResult(bytes), (QStringList{"msft", "ibm", "brkb"}));
    // A record takes 30 + 6 + 16 = 52 bytes, so 51 are one short.
    EXPECT_TRUE(tickerlist::FromScreenerResult(QByteArray(51, 'A')).isEmpty());
    // A text field full of ticker-like letters is not read.
    EXPECT_EQ(tickerlist::FromScreenerResult(QByteArray(30, 'Z') + "AGI   " + QByteArray(16, 'Z')),
              QStringList{"agi"});
}

// The same bytes go into every file, so only the name can account for a different result. The
// extension counts in either case, and a name without one is read as text.
TEST(TickerListFile, TheExtensionChoosesTheReader)
{
    TempHome home;
    const QByteArray bytes = record("MSFT");
    for (const char* name : {"screen.fls", "SCREEN.FLS", "list.txt", "list"}) {
        // The file object ends with each turn of the loop, which closes the file and puts its
        // bytes on disk before ReadFile opens it.
        QFile file(home.file(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const QStringList asRecords{"msft"};
    QString reason;
    EXPECT_EQ(tickerlist::ReadFile(home.file(QStringLiteral("screen.fls")), reason), asRecords);
    EXPECT_EQ(tickerlist::ReadFile(home.file(QStringLiteral("SCREEN.FLS")), reason), asRecords);
    // As text the line starts with the record's text field.
    EXPECT_EQ(tickerlist::ReadFile(home.file(QStringLiteral("list.txt")), reason), QStringList{"screen"});
    EXPECT_EQ(tickerlist::ReadFile(home.file(QStringLiteral("list")), reason), QStringList{"screen"});
}

// The cap itself is still allowed: the file is read at exactly MaxFileBytes and refused after one
// more byte is appended. It is closed before each read, as buffered bytes would otherwise be
// missing from its size.
TEST(TickerListFile, AFileOverTheCapOrOneThatDoesNotOpenIsRefusedWithItsReason)
{
    TempHome home;
    const QString list = home.file(QStringLiteral("list.txt"));
    QFile file(list);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(tickerlist::MaxFileBytes, 'A'));
    file.close();
    QString reason;
    EXPECT_TRUE(tickerlist::ReadFile(list, reason)) << "at the cap";
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("A");
    file.close();
    EXPECT_FALSE(tickerlist::ReadFile(list, reason)) << "one byte over";
    EXPECT_EQ(reason, QStringLiteral("it is larger than 16 MB"));
    EXPECT_FALSE(tickerlist::ReadFile(home.file(QStringLiteral("missing.txt")), reason));
    EXPECT_EQ(reason, QStringLiteral("No such file or directory"));
}

} // namespace
