/*
 * Checks how values pass into and out of a table with one column or more for each field type: what
 * they convert to, which are refused and with which error number, and how stored texts that break
 * the column's limits are read. Values go in through a table recordset or by SQL and are read back
 * through recordsets, queries and a bare statement, so that the roads can be compared. Each test
 * starts with an empty table V, whose required column Must has to be filled before a row can be
 * written.
 */
#include "DbTestSupport.h"

#include "platform/runtime/Convert.h"

using db::FieldDef;
using db::FieldType;

namespace {

class ValuesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        database = folder.create();
        // Code and Memo keep the default rule that refuses empty text, while Note allows it. The
        // table gets no index here, so a test that seeks must append one first.
        database->createTable(
            {QStringLiteral("V"),
             {FieldDef::counter(QStringLiteral("Id")),
              FieldDef::of(QStringLiteral("Flag"), FieldType::Boolean),
              FieldDef::of(QStringLiteral("Small"), FieldType::Byte),
              FieldDef::of(QStringLiteral("Short"), FieldType::Integer),
              FieldDef::of(QStringLiteral("Whole"), FieldType::Long),
              FieldDef::of(QStringLiteral("Money"), FieldType::Currency),
              FieldDef::of(QStringLiteral("Figure"), FieldType::Single),
              FieldDef::of(QStringLiteral("Wide"), FieldType::Double),
              FieldDef::of(QStringLiteral("Day"), FieldType::Date), FieldDef::text(QStringLiteral("Code"), 6),
              FieldDef::text(QStringLiteral("Note"), 20).setAllowZeroLength(),
              FieldDef::of(QStringLiteral("Memo"), FieldType::Memo),
              FieldDef::of(QStringLiteral("Must"), FieldType::Long).setRequired()},
             {}});
    }

    // Adds one row with Must set and the given field, and answers the new id.
    rt::Variant addRow(const QString& field, const rt::Variant& value)
    {
        db::TableRecordset table = database->openTable(QStringLiteral("V"));
        table.addNew();
        // Without a value in Must the update below would fail with RequiredNull.
        table.setField(QStringLiteral("Must"), rt::Variant(1));
        // An empty field name gives a row in which nothing but Must is set.
        if (!field.isEmpty())
            table.setField(field, value);
        table.update();
        // The counter's value is asked for after the update that wrote the row.
        return table.newCounterValue();
    }

    // Finds the row by its id through the index PrimaryKey, which the calling test must have
    // appended to V beforehand.
    rt::Variant readBack(const rt::Variant& id, const QString& field)
    {
        db::TableRecordset table = database->openTable(QStringLiteral("V"));
        table.setIndex(QStringLiteral("PrimaryKey"));
        table.seek(QStringLiteral("="), {id});
        return table.field(field);
    }

    DbFolder folder;
    std::unique_ptr<db::Database> database;
};

TEST_F(ValuesTest, EachTypeReadsBackAsItsOwnType)
{
    database->appendIndex(QStringLiteral("V"),
                          db::IndexDef::primaryKey(QStringLiteral("PrimaryKey"), {QStringLiteral("Id")}));
    struct Case {
        const char* field;
        rt::Variant written;
        rt::Variant read;
    };
    // The value read has the column's type, not the type written: the number 200 comes back as a
    // byte, the text "123456" as a 32-bit number and the double 0.1 as the single 0.1f. The
    // currency's raw number lies above 2^53 and is no multiple of 16, so a detour through a double
    // would change it.
    const Case cases[] = {
        {"Flag", rt::Variant(true), rt::Variant(true)},
        {"Small", rt::Variant(200), rt::Variant::byte(200)},
        {"Short", rt::Variant(2.5), rt::Variant(std::int16_t{2})}, // halves to even, as on assignment
        {"Whole", rt::Variant("123456"), rt::Variant(std::int32_t{123456})},
        {"Money", rt::Variant(rt::Currency::fromRaw(92233720368547758)),
         rt::Variant(rt::Currency::fromRaw(92233720368547758))},
        {"Figure", rt::Variant(0.1), rt::Variant(0.1f)},
        {"Wide", rt::Variant(0.1), rt::Variant(0.1)},
        {"Day", rt::Variant(rt::Date{38000.75}), rt::Variant(rt::Date{38000.75})},
        {"Code", rt::Variant("abc"), rt::Variant("abc")},
        {"Memo", rt::Variant(QString(5000, QLatin1Char('m'))), rt::Variant(QString(5000, QLatin1Char('m')))},
        {"Figure", rt::Variant::null(), rt::Variant::null()},
        {"Code", rt::Variant::null(), rt::Variant::null()},
        {"Flag", rt::Variant::null(), rt::Variant(false)}, // a Yes/No column is never Null
    };
    for (const Case& c : cases) {
        const QString field = QString::fromLatin1(c.field);
        // Each case gets a row of its own, so the other optional columns are unset and cannot
        // disturb the comparison.
        const rt::Variant id = addRow(field, c.written);
        EXPECT_EQ(readBack(id, field), c.read) << c.field;
    }
}

TEST_F(ValuesTest, YesNoIsStoredAsMinusOneAndUnsetAsFalse)
{
    addRow(QStringLiteral("Flag"), rt::Variant(true));
    addRow(QString(), rt::Variant());
    // Adding 0 makes the result a plain number, which shows what is stored instead of the column's
    // Boolean. The first row was written as True and gives -1, the second left Flag unset and
    // gives 0.
    db::Snapshot stored = database->openQuery(QStringLiteral("SELECT Flag + 0 FROM V ORDER BY Id"));
    EXPECT_EQ(stored.field(0), rt::Variant(std::int32_t{-1}));
    stored.moveNext();
    EXPECT_EQ(stored.field(0), rt::Variant(std::int32_t{0}));
    // Read as the column itself, the value converts to -1 as well.
    EXPECT_EQ(rt::CInt(database->openQuery(QStringLiteral("SELECT Flag FROM V")).field(0)), -1);
}

TEST_F(ValuesTest, WholeSinglesDivideWithFractionsInSql)
{
    // SQLite divides two integers without a fraction, so 1 / 4 would give 0 if the whole single
    // came back as an integer. The expected 0.25 shows that Figure still counts as a real number.
    const rt::Variant id = addRow(QStringLiteral("Figure"), rt::Variant(1.0f));
    db::TableRecordset table = database->openTable(QStringLiteral("V"));
    // The table holds a single row, so the first one is the row just added and no index is needed.
    table.moveFirst();
    table.edit();
    table.setField(QStringLiteral("Short"), rt::Variant(std::int16_t{4}));
    table.update();
    db::Snapshot ratio = database->openQuery(QStringLiteral("SELECT Figure / Short FROM V WHERE Id = ?"), {id});
    EXPECT_DOUBLE_EQ(rt::CDbl(ratio.field(0)), 0.25);
}

TEST_F(ValuesTest, TextRulesRefuseAndWriteNothing)
{
    db::TableRecordset table = database->openTable(QStringLiteral("V"));
    table.addNew();
    table.setField(QStringLiteral("Must"), rt::Variant(1));
    // Seven characters do not fit a column of six, and the assignment itself is refused. The row
    // being added stays open for further assignments, and six characters are accepted.
    EXPECT_EQ(errorOf([&] { table.setField(QStringLiteral("Code"), rt::Variant("SEVENCH")); }),
              db::err::FieldTooSmall);
    EXPECT_NO_THROW(table.setField(QStringLiteral("Code"), rt::Variant("SIXCHR")));
    table.setField(QStringLiteral("Memo"), rt::Variant(""));
    // Unlike the length, the empty text passes setField and is refused when the row is to be
    // written.
    EXPECT_EQ(errorOf([&] { table.update(); }), db::err::ZeroLength);
    // Drops the row still being added, so the count below shows that the failed update wrote
    // nothing.
    table.cancelUpdate();
    EXPECT_EQ(countRows(*database, QStringLiteral("V")), 0);

    struct Case {
        const char* sql;
        int number;
    };
    // The same rules hold for rows written by SQL, with the same error numbers as through the
    // recordset.
    const Case cases[] = {
        {"INSERT INTO V (Must, Code) VALUES (1, 'SEVENCH')", db::err::FieldTooSmall},
        {"INSERT INTO V (Must, Code) VALUES (1, '')", db::err::ZeroLength},
        {"INSERT INTO V (Code) VALUES ('a')", db::err::RequiredNull},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf([&] { database->execute(QString::fromLatin1(c.sql)); }), c.number) << c.sql;
    EXPECT_EQ(countRows(*database, QStringLiteral("V")), 0);
    // Note was created with setAllowZeroLength, so the empty text that Code refuses is taken here.
    EXPECT_EQ(database->execute(QStringLiteral("INSERT INTO V (Must, Note) VALUES (1, '')")), 1);
}

TEST_F(ValuesTest, AssignmentsThatDoNotConvertAreRefused)
{
    db::TableRecordset table = database->openTable(QStringLiteral("V"));
    table.addNew();
    EXPECT_EQ(errorOf([&] { table.setField(QStringLiteral("Whole"), rt::Variant("twelve")); }),
              db::err::ConversionError);
    // A byte ends at 255, so 300 is a number of the right kind but out of range, which has an
    // error of its own apart from text that is no number.
    EXPECT_EQ(errorOf([&] { table.setField(QStringLiteral("Small"), rt::Variant(300)); }),
              db::err::NumericOverflow);
    EXPECT_EQ(errorOf([&] { table.setField(QStringLiteral("Nothing"), rt::Variant(1)); }),
              db::err::ItemNotFound);
    // The refused assignments do not end the addition. The update gets as far as the required
    // column Must, which was not set.
    EXPECT_EQ(errorOf([&] { table.update(); }), db::err::RequiredNull);
}

// A file from outside may hold texts far longer than their columns (a NUL passes the
// length check, and a file may be written with the checks off). Every road reads them
// cut to the column's size, up to the first NUL, and the stored text stays as it was.
TEST_F(ValuesTest, TextsLongerThanTheirColumnReadCutToItsSize)
{
    const QString euro = QString(QChar(0x20AC));
    // One character outside the 16-bit range: two QChars in a QString and four bytes in UTF-8. Its
    // code, 0x1D11E, is the 119070 used in the SQL below.
    const QString clef = QString::fromUcs4(U"\U0001D11E");
    struct Case {
        const char* name;
        const char* column;
        QString storedSql; // an SQL expression of the stored text
        QString read;
    };
    // The memo's cap counts bytes and this character takes three in UTF-8, so the division gives
    // the whole characters that fit. The remainder is dropped, not read as a broken character.
    const qsizetype euros = db::MaxMemoBytes / 3; // the cut falls inside a character
    // In the SQL, hex(zeroblob(8)) gives sixteen zeros, which are eight pairs of '00'. Replacing
    // each pair by a character yields that character eight times. Code then reads six of them, so
    // its size counts characters, not bytes or QChars, while Memo is cut by bytes.
    const Case cases[] = {
        {"too long", "Code", QStringLiteral("'ABCDEFGHIJ'"), QStringLiteral("ABCDEF")},
        {"a leading NUL", "Code", QStringLiteral("char(0) || 'ABCDEFGHIJ'"), QString()},
        {"a NUL inside", "Code", QStringLiteral("'AB' || char(0) || 'CD'"), QStringLiteral("AB")},
        {"characters of two bytes", "Code", QStringLiteral("'äöüßéèàx'"), QStringLiteral("äöüßéè")},
        {"characters beyond the first plane", "Code", QStringLiteral("replace(hex(zeroblob(8)), '00', char(119070))"),
         clef.repeated(6)},
        {"a memo past its cap", "Memo",
         QStringLiteral("replace(hex(zeroblob(%1)), '00', 'x')").arg(db::MaxMemoBytes + 10),
         QString(db::MaxMemoBytes, QLatin1Char('x'))},
        {"a memo of three-byte characters past its cap", "Memo",
         QStringLiteral("replace(hex(zeroblob(%1)), '00', char(8364))").arg(euros + 10), euro.repeated(euros)},
        {"a memo after a NUL", "Memo", QStringLiteral("'memo' || char(0) || 'rest'"), QStringLiteral("memo")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString column = QString::fromLatin1(c.column);
        database->execute(QStringLiteral("DELETE FROM V"));
        // With the checks on, the insert below would be refused for the texts that are plainly too
        // long. They go on again right after it, so the later update runs under the normal rules.
        database->execute(QStringLiteral("PRAGMA ignore_check_constraints=ON"));
        database->execute(QStringLiteral("INSERT INTO V (Id, Must, %1) VALUES (1, 1, %2)").arg(column, c.storedSql));
        database->execute(QStringLiteral("PRAGMA ignore_check_constraints=OFF"));
        const QString select = QStringLiteral("SELECT %1 FROM V").arg(column);
        // In SQLite, length() of a text stops at the first NUL, while the length of a blob counts
        // all bytes. 'AB', a NUL and 'CD' give 5 this way instead of 2.
        const qint64 storedBytes =
            rt::CLng(database->openQuery(QStringLiteral("SELECT length(CAST(%1 AS BLOB)) FROM V").arg(column)).field(0));

        db::TableRecordset table = database->openTable(QStringLiteral("V"));
        table.moveFirst();
        EXPECT_EQ(table.field(column).toString(), c.read) << "through a table";
        EXPECT_EQ(database->openQuery(select).field(0).toString(), c.read) << "through a query";
        // Reads below the recordset classes, straight from the connection, where the same cut must
        // apply.
        db::Statement statement = database->connection().prepare(select);
        ASSERT_TRUE(statement.step());
        EXPECT_EQ(statement.text(0), c.read) << "as a column's text";
        // Ends the statement's read before the table writes to the same row.
        statement.reset();

        // A change to another field writes only that field.
        table.edit();
        table.setField(QStringLiteral("Whole"), rt::Variant(7));
        table.update();
        // The same number of bytes as before shows that the shortened text was not written back:
        // 'ABCDEFGHIJ' still has 10 bytes, not the 6 that were read.
        EXPECT_EQ(rt::CLng(database->openQuery(QStringLiteral("SELECT length(CAST(%1 AS BLOB)) FROM V").arg(column))
                               .field(0)),
                  storedBytes);
    }
}

} // namespace
