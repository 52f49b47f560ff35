/*
 * Walks, seeks and edits a table through a recordset that follows a chosen index. The fixture
 * table has tickers that differ only in case, one Null ticker and an index on ticker and year, so
 * the tests can pin down the exact order of rows. Rows are written by addNew or edit, then
 * setField, then update; a seek or move sets the current row, and the helpers turn it into short
 * text for comparison. Several tests change the table in the middle of a walk and expect the next
 * move to follow the changed order.
 */
#include "DbTestSupport.h"

using db::FieldDef;
using db::FieldType;
using db::IndexDef;

namespace {

// Tickers in a mixed case, with a two-field key (Ticker, Year) and a Null ticker.
class TableRecordsetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        database = folder.create();
        database->createTable(
            {QStringLiteral("Stock"),
             {FieldDef::counter(QStringLiteral("Id")), FieldDef::text(QStringLiteral("Ticker"), 10),
              FieldDef::of(QStringLiteral("Year"), FieldType::Integer)},
             {IndexDef::primaryKey(QStringLiteral("PrimaryKey"), {QStringLiteral("Id")}),
              IndexDef::plain(QStringLiteral("Ticker"),
                              {QStringLiteral("Ticker"), QStringLiteral("Year")})}});
        // The counter numbers these rows 1 to 6 in this order, so XYZ/2001 is Id 6, which a later
        // test deletes. The order differs from that of the index, so a walk that ignored the index
        // would be noticed.
        const std::pair<rt::Variant, int> rows[] = {{rt::Variant("xyz2"), 2001}, {rt::Variant("ABC"), 2001},
                                                    {rt::Variant("Xyz"), 2002},  {rt::Variant::null(), 1999},
                                                    {rt::Variant("abd"), 2000},  {rt::Variant("XYZ"), 2001}};
        db::TableRecordset table = database->openTable(QStringLiteral("Stock"));
        for (const auto& [ticker, year] : rows) {
            table.addNew();
            table.setField(QStringLiteral("Ticker"), ticker);
            table.setField(QStringLiteral("Year"), rt::Variant(year));
            table.update();
        }
    }

    // "ticker/year" of the current row, "-" for a Null ticker.
    static QString here(db::TableRecordset& t)
    {
        // Needs a current row, since reading a field without one throws. A Null year leaves
        // nothing after the slash, as in "YYY/".
        const rt::Variant ticker = t.field(QStringLiteral("Ticker"));
        const rt::Variant year = t.field(QStringLiteral("Year"));
        return (ticker.isNull() ? QStringLiteral("-") : ticker.toString()) + QLatin1Char('/') +
               (year.isNull() ? QString() : year.toString());
    }

    // Starts at the current row without going back to the first, and leaves the recordset at eof.
    static QStringList walkForward(db::TableRecordset& t)
    {
        QStringList seen;
        for (; !t.eof(); t.moveNext())
            seen << here(t);
        return seen;
    }

    DbFolder folder;
    std::unique_ptr<db::Database> database;
};

TEST_F(TableRecordsetTest, WalksInIndexOrderWithoutRegardToCase)
{
    db::TableRecordset t = database->openTable(QStringLiteral("Stock"));
    t.setIndex(QStringLiteral("ticker")); // index names compare without regard to case too
    // Null comes first. XYZ and Xyz count as equal tickers, so the year decides between them: 2001
    // before 2002.
    EXPECT_EQ(walkForward(t),
              QStringList({"-/1999", "ABC/2001", "abd/2000", "XYZ/2001", "Xyz/2002", "xyz2/2001"}));

    QStringList backwards;
    for (t.moveLast(); !t.bof(); t.movePrevious())
        backwards << here(t);
    EXPECT_EQ(backwards,
              QStringList({"xyz2/2001", "Xyz/2002", "XYZ/2001", "abd/2000", "ABC/2001", "-/1999"}));
}

TEST_F(TableRecordsetTest, SeekComparisons)
{
    // One key is enough for the two-field index; the comparison then looks at the ticker alone.
    // Each case needs at least one key, as the failure message reads the first.
    struct Case {
        const char* comparison;
        std::vector<rt::Variant> keys;
        const char* found; // nullptr: NoMatch
    };
    // Where several rows share the key, the comparison decides which is found: "=" and ">=" take
    // the first, XYZ/2001, "<=" takes the last, Xyz/2002, and ">" skips both and lands on
    // xyz2/2001. A Null key matches nothing with "=", although a row with a Null ticker exists.
    const Case cases[] = {
        {"=", {rt::Variant("xyz")}, "XYZ/2001"},
        {"=", {rt::Variant("xyz"), rt::Variant(2002)}, "Xyz/2002"},
        {"=", {rt::Variant("XY")}, nullptr},
        {"=", {rt::Variant("XYZ and far more")}, nullptr}, // longer than the field
        {">=", {rt::Variant("abc")}, "ABC/2001"},
        {">=", {rt::Variant("ABCA")}, "abd/2000"},
        {">", {rt::Variant("xyz")}, "xyz2/2001"},
        {">", {rt::Variant("xyz2")}, nullptr},
        {"<=", {rt::Variant("xyz")}, "Xyz/2002"},
        {"<", {rt::Variant("abc")}, "-/1999"},
        {"<", {rt::Variant("")}, "-/1999"}, // Null sorts before every text
        {"<", {rt::Variant::null()}, nullptr},
        {"=", {rt::Variant::null()}, nullptr},
    };
    db::TableRecordset t = database->openTable(QStringLiteral("Stock"));
    t.setIndex(QStringLiteral("Ticker"));
    // The same recordset serves all cases, so a seek that found nothing must not spoil the next
    // one.
    for (const Case& c : cases) {
        t.seek(QString::fromLatin1(c.comparison), c.keys);
        EXPECT_EQ(t.noMatch(), c.found == nullptr)
            << c.comparison << " " << c.keys[0].toString().toStdString();
        if (c.found)
            EXPECT_EQ(here(t), QString::fromLatin1(c.found)) << c.comparison;
        else
            EXPECT_EQ(errorOf([&] { t.field(0); }), db::err::NoCurrentRecord);
    }
}

TEST_F(TableRecordsetTest, WalkGoesOnFromTheSoughtRow)
{
    db::TableRecordset t = database->openTable(QStringLiteral("Stock"));
    t.setIndex(QStringLiteral("Ticker"));
    t.seek(QStringLiteral(">="), {rt::Variant("xyz")});
    EXPECT_EQ(walkForward(t), QStringList({"XYZ/2001", "Xyz/2002", "xyz2/2001"}));

    // The walk above ended at eof; a seek gives the recordset a current row again.
    t.seek(QStringLiteral("<="), {rt::Variant("abd")});
    t.movePrevious();
    EXPECT_EQ(here(t), QStringLiteral("ABC/2001"));
    t.moveNext();
    t.moveNext();
    EXPECT_EQ(here(t), QStringLiteral("XYZ/2001"));
}

TEST_F(TableRecordsetTest, WalkSurvivesChangesOnTheWay)
{
    db::TableRecordset t = database->openTable(QStringLiteral("Stock"));
    t.setIndex(QStringLiteral("Ticker"));
    t.seek(QStringLiteral("="), {rt::Variant("ABC")});
    t.deleteCurrent();
    EXPECT_EQ(errorOf([&] { t.field(0); }), db::err::RecordDeleted);
    // The deleted row can no longer be read, but its place in the order is kept, so the move goes
    // to the row after ABC.
    t.moveNext();
    EXPECT_EQ(here(t), QStringLiteral("abd/2000"));

    t.edit();
    t.setField(QStringLiteral("Ticker"), rt::Variant("ZZZ"));
    t.update(); // the edited row stays current, at its new place in the order
    EXPECT_EQ(here(t), QStringLiteral("ZZZ/2000"));
    // The order now ends XYZ, Xyz, xyz2, ZZZ, so the row before the edited one is xyz2 and no
    // longer its old neighbour ABC.
    t.movePrevious();
    EXPECT_EQ(here(t), QStringLiteral("xyz2/2001"));

    // A second recordset adds a row while the first stands on xyz2. YYY sorts between xyz2 and
    // ZZZ, and the next move must find it.
    db::TableRecordset other = database->openTable(QStringLiteral("Stock"));
    other.addNew();
    other.setField(QStringLiteral("Ticker"), rt::Variant("YYY"));
    other.update();
    t.moveNext();
    EXPECT_EQ(here(t), QStringLiteral("YYY/"));
}

TEST_F(TableRecordsetTest, NullKeysKeepTheirPlaceWhenTheWalkIsFoundAgain)
{
    db::TableRecordset t = database->openTable(QStringLiteral("Stock"));
    t.setIndex(QStringLiteral("Ticker"));
    t.moveFirst();
    ASSERT_EQ(here(t), QStringLiteral("-/1999"));
    // Adds rows by a statement, so the recordset itself takes no part in the change.
    auto addNullTicker = [&](int year) {
        database->execute(QStringLiteral("INSERT INTO Stock (Year) VALUES (?)"), {rt::Variant(year)});
    };
    addNullTicker(2005);
    addNullTicker(1998);
    // The Null tickers are now ordered by year as 1998, 1999, 2005, so the move from 1999 must
    // reach 2005 and not skip to ABC.
    t.moveNext();
    EXPECT_EQ(here(t), QStringLiteral("-/2005"));
    addNullTicker(2003);
    // 2003 has just been placed between 1999 and 2005. The two moves after it pass 1999 and reach
    // 1998.
    t.movePrevious();
    EXPECT_EQ(here(t), QStringLiteral("-/2003"));
    t.movePrevious();
    t.movePrevious();
    EXPECT_EQ(here(t), QStringLiteral("-/1998"));
    t.movePrevious();
    EXPECT_TRUE(t.bof());
}

TEST_F(TableRecordsetTest, EmptyTableAndMovesPastTheEnds)
{
    database->execute(QStringLiteral("DELETE FROM Stock"));
    db::TableRecordset t = database->openTable(QStringLiteral("Stock"));
    // An empty table is at both ends at once, and moves report the missing row instead of doing
    // nothing.
    EXPECT_TRUE(t.eof());
    EXPECT_TRUE(t.bof());
    EXPECT_EQ(errorOf([&] { t.moveFirst(); }), db::err::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { t.moveNext(); }), db::err::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { t.edit(); }), db::err::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { t.update(); }), db::err::UpdateWithoutEdit);
    // No index was chosen on this recordset, so seek has no order to search in.
    EXPECT_EQ(errorOf([&] { t.seek(QStringLiteral("="), {rt::Variant(1)}); }), db::err::NoCurrentIndex);
    EXPECT_EQ(errorOf([&] { t.setIndex(QStringLiteral("Nope")); }), db::err::NotAnIndex);
}

TEST_F(TableRecordsetTest, CountersNeverReuseIdsAndTheNewRowCanBeReached)
{
    db::TableRecordset t = database->openTable(QStringLiteral("Stock"));
    t.setIndex(QStringLiteral("PrimaryKey"));
    // Id 6 is the highest one. After its deletion a counter based on the stored rows would give 6
    // again; the new row must get 7.
    t.seek(QStringLiteral("="), {rt::Variant(6)});
    t.deleteCurrent();
    t.addNew();
    t.setField(QStringLiteral("Ticker"), rt::Variant("NEW"));
    t.update();
    EXPECT_EQ(t.newCounterValue(), rt::Variant(std::int32_t{7}));
    EXPECT_EQ(errorOf([&] { t.field(0); }),
              db::err::RecordDeleted); // adding leaves the current row as it was
    // The new row becomes current only through this call. It has no year, hence nothing after the
    // slash.
    t.moveToLastModified();
    EXPECT_EQ(here(t), QStringLiteral("NEW/"));

    t.edit();
    // A counter field cannot be set, even while the row is being edited.
    EXPECT_EQ(errorOf([&] { t.setField(QStringLiteral("Id"), rt::Variant(99)); }),
              db::err::FieldNotUpdatable);
}

TEST_F(TableRecordsetTest, RequiredIndexRefusesNullKeys)
{
    database->createTable(
        {QStringLiteral("Pair"),
         {FieldDef::of(QStringLiteral("A"), FieldType::Long),
          FieldDef::of(QStringLiteral("B"), FieldType::Long)},
         {IndexDef::primaryKey(QStringLiteral("PrimaryKey"), {QStringLiteral("A"), QStringLiteral("B")})}});
    db::TableRecordset t = database->openTable(QStringLiteral("Pair"));
    t.addNew();
    t.setField(QStringLiteral("A"), rt::Variant(1));
    // B was left out and is part of the key.
    EXPECT_EQ(errorOf([&] { t.update(); }), db::err::NullKey);
    // The refused update keeps the new row pending: setting the missing field and updating again
    // stores it without another addNew.
    t.setField(QStringLiteral("B"), rt::Variant(1));
    t.update();
    t.addNew();
    t.setField(QStringLiteral("A"), rt::Variant(1));
    t.setField(QStringLiteral("B"), rt::Variant(1));
    EXPECT_EQ(errorOf([&] { t.update(); }), db::err::DuplicateKey);
    // The duplicate was refused, so only the pair (1, 1) is stored.
    EXPECT_EQ(countRows(*database, QStringLiteral("Pair")), 1);
}

} // namespace
