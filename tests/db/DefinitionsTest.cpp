/*
 * Checks the schema side of the database layer: tables, fields, indexes and relations are made,
 * altered and removed, then read back through tableDef, the has-queries and plain SQL. The fixture
 * gives each test a new file with a Parent and a Child table of two rows each; no relation exists
 * until a test appends link(). Refusals are compared by error number, mostly through errorOf, and
 * often followed by a check that schema and rows stayed as they were. The last tests use a table
 * keyed on two plain number fields, where refusing Null is a rule of its own.
 */
#include "DbTestSupport.h"
#include "OlderDatabaseFiles.h"

using db::FieldDef;
using db::FieldType;
using db::IndexDef;
using db::RelationDef;

namespace {

// Compares field by field in order, so a definition that comes back with its columns rearranged
// fails as well.
void expectSameFields(const std::vector<FieldDef>& actual, const std::vector<FieldDef>& expected)
{
    // The size check must come first because the loop indexes both vectors by the expected length.
    // An ASSERT in a helper returns from the helper only, so the calling test still runs on after
    // a mismatch.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const FieldDef& a = actual[i];
        const FieldDef& e = expected[i];
        // Adds the field's name to each failure below, which would otherwise not tell which column
        // differs.
        SCOPED_TRACE(e.name.toStdString());
        EXPECT_EQ(a.name, e.name);
        EXPECT_EQ(a.type, e.type);
        EXPECT_EQ(a.size, e.size);
        EXPECT_EQ(a.autoIncrement, e.autoIncrement);
        EXPECT_EQ(a.required, e.required);
        EXPECT_EQ(a.allowZeroLength, e.allowZeroLength);
        EXPECT_EQ(a.defaultValue, e.defaultValue);
    }
}

// GoogleTest builds a new fixture object for each test, so a test may drop tables or break rows
// without affecting the others.
class DefinitionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        database = folder.create();
        // Kept as a member so that a test can pass the same definition again and expect
        // TableExists. The index on Name is plain on purpose: tests rely on Name allowing
        // duplicates and not serving as the parent side of a relation.
        parent = {QStringLiteral("Parent"),
                  {FieldDef::counter(QStringLiteral("Id")), FieldDef::text(QStringLiteral("Name"), 20)},
                  {IndexDef::primaryKey(QStringLiteral("PrimaryKey"), {QStringLiteral("Id")}),
                   IndexDef::plain(QStringLiteral("Name"), {QStringLiteral("Name")})}};
        child = {QStringLiteral("Child"),
                 {FieldDef::counter(QStringLiteral("ChildId")),
                  FieldDef::of(QStringLiteral("ParentId"), FieldType::Long),
                  FieldDef::text(QStringLiteral("Label"), 10)},
                 {IndexDef::primaryKey(QStringLiteral("PrimaryKey"), {QStringLiteral("ChildId")})}};
        database->createTable(parent);
        database->createTable(child);
        // The counter fields are left out, so the rows get Ids 1 and 2. The child rows below refer
        // to exactly those, which lets link() be appended without breaking any stored row.
        database->execute(QStringLiteral("INSERT INTO Parent (Name) VALUES ('one'), ('two')"));
        database->execute(QStringLiteral("INSERT INTO Child (ParentId, Label) VALUES (1, 'a'), (2, 'b')"));
    }

    // Only builds the description; nothing is enforced until it goes to appendRelation. The field
    // pair is parent side first: Id in Parent, ParentId in Child. With the default attributes of 0
    // the relation is enforced.
    RelationDef link(int attributes = 0) const
    {
        return {QStringLiteral("Link"),
                QStringLiteral("Parent"),
                QStringLiteral("Child"),
                attributes,
                {{QStringLiteral("Id"), QStringLiteral("ParentId")}}};
    }

    // Declared before the database so that it is destroyed after it: the database object is gone
    // before its folder is removed.
    DbFolder folder;
    std::unique_ptr<db::Database> database;
    db::TableDef parent;
    db::TableDef child;
};

TEST_F(DefinitionsTest, DefinitionsReadBackFromTheFile)
{
    // The defaults cover several value types, among them a text with an apostrophe, which has to
    // survive being stored in the file and read back unchanged.
    db::TableDef all{
        QStringLiteral("AllTypes"),
        {FieldDef::counter(QStringLiteral("Id")),
         FieldDef::of(QStringLiteral("Flag"), FieldType::Boolean).setDefault(rt::Variant(true)),
         FieldDef::of(QStringLiteral("Small"), FieldType::Byte).setRequired(),
         FieldDef::of(QStringLiteral("Short"), FieldType::Integer).setDefault(rt::Variant(std::int16_t{7})),
         FieldDef::of(QStringLiteral("Whole"), FieldType::Long),
         FieldDef::of(QStringLiteral("Money"), FieldType::Currency)
             .setDefault(rt::Variant(rt::Currency::fromRaw(12345))),
         FieldDef::of(QStringLiteral("Figure"), FieldType::Single).setDefault(rt::Variant(1.5f)),
         FieldDef::of(QStringLiteral("Wide"), FieldType::Double),
         FieldDef::of(QStringLiteral("Day"), FieldType::Date),
         FieldDef::text(QStringLiteral("Code"), 6).setDefault(rt::Variant("it's")),
         FieldDef::text(QStringLiteral("Note"), 255).setAllowZeroLength(),
         FieldDef::of(QStringLiteral("Memo"), FieldType::Memo).setRequired().setAllowZeroLength()},
        {IndexDef::primaryKey(QStringLiteral("PrimaryKey"), {QStringLiteral("Id")}),
         IndexDef::uniqueKey(QStringLiteral("Pair"), {QStringLiteral("Small"), QStringLiteral("Code")}),
         IndexDef::plain(QStringLiteral("Day"), {QStringLiteral("Day")})}};
    // Position 2 is the plain index on Day. An index inserted before it in the list above would
    // silently move this flag to another index.
    all.indexes[2].ignoreNulls = true;
    database->createTable(all);

    // The name is asked for in lower case, yet the definition must come back with the spelling it
    // was created with.
    const db::TableDef read = database->tableDef(QStringLiteral("alltypes"));
    EXPECT_EQ(read.name, QStringLiteral("AllTypes"));
    expectSameFields(read.fields, all.fields);
    // Stops the test on a wrong count, since the loop indexes both lists.
    ASSERT_EQ(read.indexes.size(), all.indexes.size());
    for (std::size_t i = 0; i < all.indexes.size(); ++i) {
        EXPECT_EQ(read.indexes[i].name, all.indexes[i].name);
        EXPECT_EQ(read.indexes[i].fields, all.indexes[i].fields);
        EXPECT_EQ(read.indexes[i].primary, all.indexes[i].primary);
        EXPECT_EQ(read.indexes[i].isUnique(), all.indexes[i].isUnique());
        EXPECT_EQ(read.indexes[i].isRequired(), all.indexes[i].isRequired());
        EXPECT_EQ(read.indexes[i].ignoreNulls, all.indexes[i].ignoreNulls);
    }
    // AllTypes was created last but comes first, so the names are expected in sorted order. The
    // exact list also means that no internal table may show up among them.
    EXPECT_EQ(database->tableNames(), QStringList({"AllTypes", "Child", "Parent"}));
    EXPECT_TRUE(database->hasField(QStringLiteral("ALLTYPES"), QStringLiteral("memo")));
    EXPECT_TRUE(database->hasIndex(QStringLiteral("AllTypes"), QStringLiteral("primarykey")));
    // Memo is a field of this table but not an index, so the two kinds of name must not be mixed
    // up.
    EXPECT_FALSE(database->hasIndex(QStringLiteral("AllTypes"), QStringLiteral("Memo")));
}

// Appends three kinds of field to a table that already has two rows: one without a rule, one
// required with a default, and a Boolean without a default.
TEST_F(DefinitionsTest, AppendedFieldsGoToTheEndAndKeepTheRows)
{
    database->appendField(QStringLiteral("Parent"), FieldDef::text(QStringLiteral("Plain"), 5));
    // A required field needs a value for the rows already stored; here they take the default of 3.
    database->appendField(
        QStringLiteral("Parent"),
        FieldDef::of(QStringLiteral("Must"), FieldType::Integer).setRequired().setDefault(rt::Variant(3)));
    database->appendField(QStringLiteral("Parent"), FieldDef::of(QStringLiteral("Done"), FieldType::Boolean));
    const db::TableDef read = database->tableDef(QStringLiteral("Parent"));
    // Two original fields plus three appended ones make five, so positions 2 to 4 are the new ones
    // in the order they were added.
    ASSERT_EQ(read.fields.size(), 5u);
    EXPECT_EQ(read.fields[2].name, QStringLiteral("Plain"));
    EXPECT_TRUE(read.fields[3].required);
    EXPECT_EQ(read.indexes.size(), 2u);
    db::Snapshot rows =
        database->openQuery(QStringLiteral("SELECT Name, Must, Done FROM Parent ORDER BY Id"));
    EXPECT_EQ(rows.recordCount(), 2);
    EXPECT_EQ(rows.field(QStringLiteral("name")), rt::Variant("one"));
    // The default was given as a plain int; the expected value is written in the 16-bit type of an
    // Integer field.
    EXPECT_EQ(rows.field(1), rt::Variant(std::int16_t{3}));
    // No default was given for Done, and the old rows still read as false and not as Null.
    EXPECT_EQ(rows.field(2), rt::Variant(false));
}

TEST_F(DefinitionsTest, ChangingAColumnsRulesKeepsRowsIndexesAndTheCounter)
{
    // Removes the highest Id so that the counter can be told from the rows: the largest Id left is
    // 1, so a counter that started again from the rows would hand out 2, while one that is kept
    // hands out 3.
    database->execute(QStringLiteral("DELETE FROM Parent WHERE Id = 2"));
    // alterField takes a complete definition and finds the column by its name, so type and size
    // are repeated and only the rule differs.
    FieldDef name = FieldDef::text(QStringLiteral("Name"), 20).setAllowZeroLength();
    database->alterField(QStringLiteral("Parent"), name);
    EXPECT_TRUE(database->tableDef(QStringLiteral("Parent")).field(QStringLiteral("Name"))->allowZeroLength);
    EXPECT_EQ(database->tableDef(QStringLiteral("Parent")).indexes.size(), 2u);
    // Proves that the new rule is in force, and also stores the empty name that makes the stricter
    // rule fail further down.
    EXPECT_EQ(database->execute(QStringLiteral("INSERT INTO Parent (Name) VALUES ('')")), 1);
    EXPECT_EQ(database->openQuery(QStringLiteral("SELECT max(Id) FROM Parent")).field(0),
              rt::Variant(std::int32_t{3}));

    // A rule that the stored rows break is refused, and the table stays as it was.
    name.allowZeroLength = false;
    // The row with the empty name stands in the way of this change.
    EXPECT_EQ(errorOf([&] { database->alterField(QStringLiteral("Parent"), name); }), db::err::ZeroLength);
    EXPECT_TRUE(database->tableDef(QStringLiteral("Parent")).field(QStringLiteral("Name"))->allowZeroLength);
    // The two rows are Id 1 and the new Id 3.
    EXPECT_EQ(countRows(*database, QStringLiteral("Parent")), 2);
}

TEST_F(DefinitionsTest, IndexesOnRowsAlreadyStored)
{
    // Differs from the stored 'one' only in case. The unique index below is refused because of
    // this pair, so text keys count as equal without regard to case.
    database->execute(QStringLiteral("INSERT INTO Parent (Name) VALUES ('ONE')"));
    const IndexDef unique = IndexDef::uniqueKey(QStringLiteral("UniqueName"), {QStringLiteral("Name")});
    EXPECT_EQ(errorOf([&] { database->appendIndex(QStringLiteral("Parent"), unique); }),
              db::err::DuplicateKey);
    // A refused index must not stay behind in the definition.
    EXPECT_FALSE(database->hasIndex(QStringLiteral("Parent"), QStringLiteral("UniqueName")));

    // The name has to be free again after the deletion, as an index with the same name is appended
    // next.
    database->deleteIndex(QStringLiteral("Parent"), QStringLiteral("Name"));
    EXPECT_FALSE(database->hasIndex(QStringLiteral("Parent"), QStringLiteral("Name")));
    database->appendIndex(QStringLiteral("Parent"),
                          IndexDef::plain(QStringLiteral("Name"), {QStringLiteral("Name")}));
    EXPECT_TRUE(database->hasIndex(QStringLiteral("Parent"), QStringLiteral("Name")));
    // Label is in no index, so it can go; a field that an index uses is refused with FieldInIndex,
    // as RefusedDefinitions shows.
    database->deleteField(QStringLiteral("Child"), QStringLiteral("Label"));
    EXPECT_FALSE(database->hasField(QStringLiteral("Child"), QStringLiteral("Label")));
    EXPECT_EQ(countRows(*database, QStringLiteral("Child")), 2);
}

// Tries both directions of the rule: a child without a parent, and the deletion of a parent that
// still has a child.
TEST_F(DefinitionsTest, EnforcedRelationKeepsChildrenWithTheirParent)
{
    database->appendRelation(link());
    EXPECT_TRUE(database->hasRelation(QStringLiteral("link")));
    EXPECT_EQ(errorOf([&] { database->execute(QStringLiteral("INSERT INTO Child (ParentId) VALUES (9)")); }),
              db::err::RelatedRecordRequired);
    // Deletes through a recordset here, while ExecuteRefusedByARelationNamesTheRelatedTable covers
    // the same refusal for SQL statements.
    db::TableRecordset parents = database->openTable(QStringLiteral("Parent"));
    parents.setIndex(QStringLiteral("PrimaryKey"));
    parents.seek(QStringLiteral("="), {rt::Variant(1)});
    // Written out instead of using errorOf because the description is checked too, and errorOf
    // returns the number only.
    try {
        parents.deleteCurrent();
        ADD_FAILURE() << "a parent with children was deleted";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), db::err::RelatedRecordsExist);
        // For a refused delete the message names the table that holds the children, not the one
        // being deleted from.
        EXPECT_TRUE(e.description().contains(QLatin1String("'Child'")));
    }
    EXPECT_EQ(countRows(*database, QStringLiteral("Parent")), 2);

    // With the relation gone, the deletion refused above goes through and removes one row,
    // although child 'a' still refers to it.
    database->deleteRelation(QStringLiteral("Link"));
    EXPECT_EQ(database->execute(QStringLiteral("DELETE FROM Parent WHERE Id = 1")), 1);
}

TEST_F(DefinitionsTest, RecordedRelationEnforcesNothing)
{
    database->appendRelation(link(db::relation::Unique | db::relation::DontEnforce));
    const RelationDef read = database->relation(QStringLiteral("Link"));
    // The two flags passed in combine to 3, and both must come back from the file.
    EXPECT_EQ(read.attributes, 3);
    EXPECT_EQ(read.fields, link().fields);
    // Parent 9 does not exist, and the next statement deletes both parents that children refer to.
    // Either one would fail under an enforced relation.
    EXPECT_EQ(database->execute(QStringLiteral("INSERT INTO Child (ParentId) VALUES (9)")), 1);
    EXPECT_EQ(database->execute(QStringLiteral("DELETE FROM Parent")), 2);
}

TEST_F(DefinitionsTest, RelationOverRowsThatBreakItIsRefused)
{
    // Stores an orphan while no relation forbids it, so that the existing rows are what makes
    // appendRelation fail.
    database->execute(QStringLiteral("INSERT INTO Child (ParentId) VALUES (9)"));
    EXPECT_EQ(errorOf([&] { database->appendRelation(link()); }), db::err::RelatedRecordRequired);
    EXPECT_FALSE(database->hasRelation(QStringLiteral("Link")));
    // Two rows from the fixture plus the orphan: the refusal removes nothing.
    EXPECT_EQ(countRows(*database, QStringLiteral("Child")), 3);
}

TEST_F(DefinitionsTest, ExecuteRefusedByARelationNamesTheRelatedTable)
{
    database->appendRelation(link());
    // The table column holds the name expected in the message, quotes included. It is the other
    // side of the relation each time: Parent when a child lacks its parent, Child when a parent
    // still has children. The second statement starts with blanks and is in mixed case, so the
    // table must be recognised in that form as well.
    const struct {
        const char* sql;
        int number;
        const char* table;
    } cases[] = {
        {"INSERT INTO Child (ParentId) VALUES (9)", db::err::RelatedRecordRequired, "'Parent'"},
        {"  update child SET ParentId = 9 WHERE ChildId = 1", db::err::RelatedRecordRequired, "'Parent'"},
        {"DELETE FROM Parent WHERE Id = 1", db::err::RelatedRecordsExist, "'Child'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            database->execute(QString::fromLatin1(c.sql));
            ADD_FAILURE() << "the relation let the statement through";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number(), c.number);
            EXPECT_TRUE(e.description().contains(QLatin1String(c.table))) << e.description().toStdString();
        }
    }
    // Each statement was refused, so both tables still hold the two rows of the fixture.
    EXPECT_EQ(countRows(*database, QStringLiteral("Parent")), 2);
    EXPECT_EQ(countRows(*database, QStringLiteral("Child")), 2);
}

TEST_F(DefinitionsTest, DefinitionsChangedThroughExecuteAreSeenAtOnce)
{
    // The second pair has leading white space and another case, so noticing a change of definition
    // must not depend on how the statement is typed. It also creates the same table again, which
    // works only if the first drop took effect.
    for (auto [create, drop] : {std::pair{"CREATE TABLE Extra (x INTEGER)", "DROP TABLE Extra"},
                                std::pair{"  create table Extra (x INTEGER)", "\n\tDrop Table Extra"}}) {
        SCOPED_TRACE(create);
        database->execute(QString::fromLatin1(create));
        EXPECT_TRUE(database->hasTable(QStringLiteral("Extra")));
        database->openTable(QStringLiteral("Extra")); // its definition is now known
        database->execute(QString::fromLatin1(drop));
        // Would fail if the definition learned by opening the table outlived the drop.
        EXPECT_FALSE(database->hasTable(QStringLiteral("Extra")));
    }
}

TEST_F(DefinitionsTest, RefusedDefinitions)
{
    RelationDef noUniqueParent = link();
    // Name has only a plain index in Parent, so two parents could share a name and a child's Label
    // would not point to a single row. This gives the NoUniqueIndex case below.
    noUniqueParent.fields = {{QStringLiteral("Name"), QStringLiteral("Label")}};
    struct Case {
        const char* what;
        std::function<void()> action;
        int number;
    };
    // The actions capture by reference and run only in the loop, after the whole table is built.
    // Since each one is refused, the schema stays the same and no case depends on an earlier one.
    const Case cases[] = {
        {"quote in a name",
         [&] {
             database->createTable(
                 {QStringLiteral("Bad\"Name"), {FieldDef::of(QStringLiteral("A"), FieldType::Long)}, {}});
         },
         db::err::InvalidName},
        {"statement in a name",
         [&] {
             // The whole text is passed as one field name; it must be refused as a name and never
             // run as a statement.
             database->appendField(QStringLiteral("Parent"),
                                   FieldDef::of(QStringLiteral("x; DROP TABLE Parent"), FieldType::Long));
         },
         db::err::InvalidName},
        {"name the engine keeps for its own tables",
         [&] {
             // SQLite reserves names that begin with sqlite_ in any mix of case, hence the unusual
             // spelling.
             database->createTable(
                 {QStringLiteral("SQLite_Notes"), {FieldDef::of(QStringLiteral("A"), FieldType::Long)}, {}});
         },
         db::err::InvalidName},
        {"table twice", [&] { database->createTable(parent); }, db::err::TableExists},
        {"field twice",
         [&] { database->appendField(QStringLiteral("Parent"), FieldDef::text(QStringLiteral("NAME"), 5)); },
         db::err::FieldExists},
        {"text without size",
         [&] { database->appendField(QStringLiteral("Parent"), FieldDef::text(QStringLiteral("Z"), 0)); },
         db::err::InvalidFieldType},
        {"second primary key",
         [&] {
             // Parent already has its primary key on Id, so the fault is the second key and not
             // the field.
             database->appendIndex(QStringLiteral("Parent"),
                                   IndexDef::primaryKey(QStringLiteral("Other"), {QStringLiteral("Name")}));
         },
         db::err::PrimaryKeyExists},
        {"index on a missing field",
         [&] {
             database->appendIndex(QStringLiteral("Parent"),
                                   IndexDef::plain(QStringLiteral("X"), {QStringLiteral("Nope")}));
         },
         db::err::ItemNotFound},
        {"indexed field deleted",
         [&] { database->deleteField(QStringLiteral("Parent"), QStringLiteral("Name")); },
         db::err::FieldInIndex},
        {"missing table", [&] { database->openTable(QStringLiteral("Nope")); }, db::err::TableNotFound},
        {"missing relation", [&] { database->deleteRelation(QStringLiteral("Nope")); },
         db::err::ItemNotFound},
        {"no unique index on the parent side", [&] { database->appendRelation(noUniqueParent); },
         db::err::NoUniqueIndex},
        {"internal table", [&] { database->openTable(QStringLiteral("_relations")); },
         db::err::TableNotFound},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf(c.action), c.number) << c.what;
    // Still just Id and Name: none of the refused appends left a field behind, and the refused
    // deletion did not take Name away.
    EXPECT_EQ(database->tableDef(QStringLiteral("Parent")).fields.size(), 2u);
}

TEST_F(DefinitionsTest, RelationsHoldTheirTablesAndRebuildsWaitForTheTransaction)
{
    database->appendRelation(link());
    // Child is a side of the relation, so it cannot be dropped before the relation is.
    EXPECT_EQ(errorOf([&] { database->deleteTable(QStringLiteral("Child")); }), db::err::InRelationship);
    EXPECT_EQ(errorOf([&] { database->appendRelation(link()); }), db::err::ObjectExists);
    database->beginTrans();
    // The same call succeeds two lines on, once the transaction is rolled back; the open
    // transaction alone is what refuses it.
    EXPECT_EQ(errorOf([&] { database->deleteRelation(QStringLiteral("Link")); }), db::err::InvalidOperation);
    database->rollback();
    database->deleteRelation(QStringLiteral("Link"));
    database->deleteTable(QStringLiteral("Child"));
    EXPECT_FALSE(database->hasTable(QStringLiteral("Child")));
}

} // namespace

namespace {

// A table keyed on two plain Long fields, as the library's price and note tables are.
db::TableDef keyedTable()
{
    // Neither key field is a counter or marked as required, so a refusal of Null can only come
    // from their place in the primary key. Each call builds a new definition, which lets tests
    // compare a stored table with it.
    return {QStringLiteral("Keyed"),
            {FieldDef::of(QStringLiteral("Owner"), FieldType::Long),
             FieldDef::of(QStringLiteral("Slot"), FieldType::Long),
             FieldDef::of(QStringLiteral("Amount"), FieldType::Single)},
            {IndexDef::primaryKey(QStringLiteral("PrimaryKey"),
                                  {QStringLiteral("Owner"), QStringLiteral("Slot")})}};
}

} // namespace

// Not only recordsets: any statement is refused a Null in a field of the primary key.
TEST_F(DefinitionsTest, KeyFieldsRefuseNullInEveryStatement)
{
    // SQLite itself accepts Null in the fields of such a primary key unless they are declared
    // otherwise, so the rule has to be part of the table for plain statements to meet it.
    database->createTable(keyedTable());
    EXPECT_TRUE(database->keysRefuseNull(QStringLiteral("Keyed")));
    // Covers a Null written out, the first key field left out and the second key field left out.
    const char* const refused[] = {
        "INSERT INTO Keyed (Owner, Slot) VALUES (NULL, 1)",
        "INSERT INTO Keyed (Slot, Amount) VALUES (1, 2.5)",
        "INSERT INTO Keyed (Owner) VALUES (1)",
    };
    for (const char* sql : refused)
        EXPECT_EQ(errorOf([&] { database->execute(QString::fromLatin1(sql)); }), db::err::NullKey) << sql;
    // Shows that a complete key is accepted, and supplies the row for the UPDATE below: on an
    // empty table it would change nothing and so raise no error.
    EXPECT_EQ(database->execute(QStringLiteral("INSERT INTO Keyed (Owner, Slot, Amount) VALUES (1, 1, 5)")),
              1);
    EXPECT_EQ(errorOf([&] { database->execute(QStringLiteral("UPDATE Keyed SET Slot = NULL")); }),
              db::err::NullKey);
    // The rule belongs to the key and must not appear as a required flag on Owner or Slot when the
    // definition is read back.
    expectSameFields(database->tableDef(QStringLiteral("Keyed")).fields, keyedTable().fields);
    // A rebuild for another change keeps the rule.
    database->alterField(QStringLiteral("Keyed"),
                         FieldDef::of(QStringLiteral("Amount"), FieldType::Single).setRequired());
    EXPECT_TRUE(database->keysRefuseNull(QStringLiteral("Keyed")));
}

// Starts from a table whose key accepts Null, fills it with complete and incomplete keys, and
// expects refuseNullKeys to keep the complete ones only.
TEST_F(DefinitionsTest, AnOlderTableIsRebuiltToRefuseNullKeysLeavingOutTheRowsWithout)
{
    database->createTable(keyedTable());
    AllowNullKeys(*database, QStringLiteral("Keyed"));
    // Has to hold before going on, because the rows below could not be stored if the key already
    // refused Null.
    ASSERT_FALSE(database->keysRefuseNull(QStringLiteral("Keyed")));
    database->execute(
        QStringLiteral("INSERT INTO Keyed (Owner, Slot, Amount) VALUES (1, 1, 10), (NULL, 2, 20), "
                       "(2, NULL, 30), (2, 2, 40), (NULL, NULL, 50)"));
    EXPECT_TRUE(database->keysRefuseNull(QStringLiteral("Parent"))) << "a counter holds a value anyway";

    database->beginTrans();
    // Refused within a transaction, like the deletion of a relation, and accepted after the
    // rollback.
    EXPECT_EQ(errorOf([&] { database->refuseNullKeys(QStringLiteral("Keyed")); }), db::err::InvalidOperation);
    database->rollback();

    // The result is the number of rows left out: those with amounts 20, 30 and 50 lack one or both
    // key fields.
    EXPECT_EQ(database->refuseNullKeys(QStringLiteral("Keyed")), 3);

    EXPECT_TRUE(database->keysRefuseNull(QStringLiteral("Keyed")));
    db::Snapshot rows =
        database->openQuery(QStringLiteral("SELECT Owner, Slot, Amount FROM Keyed ORDER BY Owner"));
    std::vector<std::vector<rt::Variant>> kept;
    for (; !rows.eof(); rows.moveNext())
        kept.push_back({rows.field(0), rows.field(1), rows.field(2)});
    // Guards the two look-ups below. Ordered by Owner, the rows kept are (1, 1, 10) and (2, 2,
    // 40).
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(rt::CDbl(kept[0][2]), 10.0);
    EXPECT_EQ(rt::CDbl(kept[1][2]), 40.0);
    EXPECT_EQ(errorOf([&] { database->execute(QStringLiteral("INSERT INTO Keyed (Slot) VALUES (3)")); }),
              db::err::NullKey);
    // The rebuilt table must still have its key under the same name and with the fields in the
    // same order.
    EXPECT_TRUE(database->hasIndex(QStringLiteral("Keyed"), QStringLiteral("PrimaryKey")));
    EXPECT_EQ(database->tableDef(QStringLiteral("Keyed")).primaryIndex()->fields,
              (QStringList{QStringLiteral("Owner"), QStringLiteral("Slot")}));
}
