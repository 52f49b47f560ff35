#include "platform/ini/IniDocument.h"
#include "platform/ini/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using ini::IniDocument;

namespace {

IniDocument parse(const char* text)
{
    return IniDocument::fromBytes(QByteArray(text));
}

QByteArray afterWrite(const char* text, const char* section, const char* key, const char* value)
{
    IniDocument document = parse(text);
    document.setValue(QString::fromLatin1(section), QString::fromLatin1(key), QString::fromLatin1(value));
    return document.toBytes();
}

struct ReadCase {
    const char* name;
    const char* text;
    const char* section;
    const char* key;
    std::optional<QString> expected;
};

} // namespace

TEST(IniDocument, ReadsValuesByTheProfileRules)
{
    const QString longValue(200, QLatin1Char('x'));
    const QByteArray longText = "[S]\r\nK=" + longValue.toLatin1() + "\r\n";
    const ReadCase cases[] = {
        {"missing section", "[A]\r\nK=1\r\n", "S", "K", std::nullopt},
        {"missing key", "[S]\r\nJ=1\r\n", "S", "K", std::nullopt},
        {"key of the next section", "[S]\r\nJ=1\r\n[T]\r\nK=2\r\n", "S", "K", std::nullopt},
        {"key before any section", "K=1\r\n[S]\r\n", "S", "K", std::nullopt},
        {"line without equals sign", "[S]\r\nK\r\n", "S", "K", std::nullopt},
        {"empty value", "[S]\r\nK=\r\n", "S", "K", QString()},
        {"blanks around", "[S]\r\n  K \t=  12 \t\r\n", "S", "K", QStringLiteral("12")},
        {"double quotes", "[S]\r\nK= \"a b \" \r\n", "S", "K", QStringLiteral("a b ")},
        {"single quotes", "[S]\r\nK='x'\r\n", "S", "K", QStringLiteral("x")},
        {"one pair only", "[S]\r\nK=\"\"x\"\"\r\n", "S", "K", QStringLiteral("\"x\"")},
        {"quotes that do not match", "[S]\r\nK=\"x'\r\n", "S", "K", QStringLiteral("\"x'")},
        {"a lone quote", "[S]\r\nK=\"\r\n", "S", "K", QStringLiteral("\"")},
        {"equals sign in the value", "[S]\r\nK=a=b\r\n", "S", "K", QStringLiteral("a=b")},
        {"names in another case", "[ setup ]\r\nDATABASE=x\r\n", "Setup", "database", QStringLiteral("x")},
        {"first key wins", "[S]\r\nK=1\r\nk=2\r\n", "S", "K", QStringLiteral("1")},
        {"first section wins", "[S]\r\nJ=1\r\n[s]\r\nK=2\r\n", "S", "K", std::nullopt},
        {"line feeds only", "[S]\nJ=1\nK=2", "S", "K", QStringLiteral("2")},
        {"Windows-1252 text", "[S]\r\nK=caf\xE9 \x80\r\n", "S", "K", QString::fromUtf8("café €")},
        {"value of 200 characters", longText.constData(), "S", "K", longValue.left(126)},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parse(c.text).value(QString::fromLatin1(c.section), QString::fromLatin1(c.key)), c.expected);
    }
}

TEST(IniDocument, WritesOnlyTheLineOfItsKey)
{
    struct WriteCase {
        const char* name;
        const char* before;
        const char* section;
        const char* key;
        const char* value;
        const char* after;
    };
    const WriteCase cases[] = {
        {"new text", "", "S", "K", "V", "[S]\r\nK=V\r\n"},
        {"replaced in place, other lines as they were",
         "; note\n[S]\nA = 1\n  k = old ; x\nB=2\n", "s", "K", "new",
         "; note\n[S]\nA = 1\nk=new\nB=2\n"},
        {"new key at the end of its section, before the blank line",
         "[S]\r\nA=1\r\n\r\n[T]\r\nB=2\r\n", "S", "K", "V",
         "[S]\r\nA=1\r\nK=V\r\n\r\n[T]\r\nB=2\r\n"},
        {"new section after a last line without line end", "[S]\r\nA=1", "T", "K", "V",
         "[S]\r\nA=1\r\n[T]\r\nK=V\r\n"},
        {"quotes and blanks written as given", "", "S", "K", " \"v\" ", "[S]\r\nK= \"v\" \r\n"},
        {"a line break stays inside its line", "[S]\r\nA=1\r\n", "S", "K", "x\r\n[Setup]\nDatabase=y",
         "[S]\r\nA=1\r\nK=x  [Setup] Database=y\r\n"},
        {"undefined code page bytes kept", "[S]\r\nA=\x81\x8D\xE9\r\n", "S", "K", "V",
         "[S]\r\nA=\x81\x8D\xE9\r\nK=V\r\n"},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(afterWrite(c.before, c.section, c.key, c.value), QByteArray(c.after));
    }
}

TEST(IniFile, CreatesReadsAndReplacesTheFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("new.ini"));
    EXPECT_EQ(ini::readValue(path, QStringLiteral("S"), QStringLiteral("K")), std::nullopt);

    ASSERT_TRUE(ini::writeValue(path, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("1")));
    ASSERT_TRUE(ini::writeValue(path, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("2")));
    ASSERT_TRUE(ini::writeValue(path, QStringLiteral("T"), QStringLiteral("L"), QString::fromUtf8("é")));
    EXPECT_EQ(ini::readValue(path, QStringLiteral("s"), QStringLiteral("k")), QStringLiteral("2"));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("[S]\r\nK=2\r\n[T]\r\nL=\xE9\r\n"));
    // The new text replaced the file: no work file is left behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("new.ini")});
}

TEST(IniFile, AFailedWriteLeavesTheOldFileWhole)
{
    QTemporaryDir folder;
    const QString missingFolder = folder.filePath(QStringLiteral("gone/x.ini"));
    EXPECT_FALSE(ini::writeValue(missingFolder, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("1")));

    const QString path = folder.filePath(QStringLiteral("old.ini"));
    ASSERT_TRUE(ini::writeValue(path, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("1")));
    const auto writable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
    const bool stillWritable = QFile(folder.filePath(QStringLiteral("probe"))).open(QIODevice::WriteOnly);
    const bool written = ini::writeValue(path, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("2"));
    QFile::setPermissions(folder.path(), writable);
    if (stillWritable)
        GTEST_SKIP() << "the folder stays writable (running as root)";

    EXPECT_FALSE(written);
    EXPECT_EQ(ini::readValue(path, QStringLiteral("S"), QStringLiteral("K")), QStringLiteral("1"));
}
