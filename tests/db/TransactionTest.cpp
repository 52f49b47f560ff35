/*
 * Checks what a transaction leaves in the database after commit, rollback, close and an exception,
 * both through beginTrans, commitTrans and rollback and through the scope object db::Transaction.
 * Each test but the one without a begin adds rows to a fresh table T, ends its transactions one
 * way or another and compares the names still stored with those expected. Nested cases rely on the
 * inner end coming before the outer one, as each commit or rollback closes the innermost level
 * still open.
 */
#include "DbTestSupport.h"

#include "platform/db/Transaction.h"

namespace {

class TransactionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        database = folder.create();
        database->createTable({QStringLiteral("T"),
                               {db::FieldDef::counter(QStringLiteral("Id")), db::FieldDef::text(QStringLiteral("Name"), 10)},
                               {}});
    }

    void add(const char* name)
    {
        database->execute(QStringLiteral("INSERT INTO T (Name) VALUES (?)"), {rt::Variant(name)});
    }

    QStringList names()
    {
        QStringList all;
        // Ordering by the counter gives the names as they were inserted, so the expected lists can
        // be written in the order of the add calls.
        for (db::Snapshot s = database->openQuery(QStringLiteral("SELECT Name FROM T ORDER BY Id")); !s.eof(); s.moveNext())
            all << s.field(0).toString();
        return all;
    }

    // Declared before the database so that it is destroyed after it.
    DbFolder folder;
    std::unique_ptr<db::Database> database;
};

TEST_F(TransactionTest, RollbackLeavesNoRowBehind)
{
    database->beginTrans();
    // One row comes by SQL and one through a table recordset, so the rollback has to cover both
    // ways of writing.
    add("a");
    db::TableRecordset t = database->openTable(QStringLiteral("T"));
    t.addNew();
    t.setField(QStringLiteral("Name"), rt::Variant("b"));
    t.update();
    database->rollback();
    EXPECT_TRUE(names().isEmpty());
    EXPECT_EQ(database->transactionDepth(), 0);
}

TEST_F(TransactionTest, NestedTransactionsAreSavepoints)
{
    database->beginTrans();
    add("outer");
    database->beginTrans();
    add("inner");
    database->rollback(); // only the inner work goes
    database->beginTrans();
    add("kept");
    database->commitTrans();
    database->commitTrans();
    EXPECT_EQ(names(), QStringList({"outer", "kept"}));

    database->beginTrans();
    add("later");
    database->beginTrans();
    add("inside");
    database->commitTrans();
    database->rollback(); // the outer rollback takes the committed inner work along
    EXPECT_EQ(names(), QStringList({"outer", "kept"}));
}

// The savepoint of each depth is prepared once and runs again for every step of a
// long transaction, also after rollbacks at that depth and below it.
TEST_F(TransactionTest, SavepointsOfEachDepthRunAgainAfterRollbacks)
{
    database->beginTrans();
    QStringList kept;
    for (int round = 0; round < 3; ++round) {
        for (int step = 0; step < 4; ++step) {
            // The names tell round and step: round 1, step 2 gives "12a" and "12b".
            const QByteArray a = QByteArray::number(round * 10 + step) + "a";
            const QByteArray b = QByteArray::number(round * 10 + step) + "b";
            database->beginTrans();
            add(a.constData());
            database->beginTrans();
            add(b.constData());
            // Each round keeps four names. Round 0 leaves 0a from step 0, 1a and 1b from step 1,
            // 2a from step 2 and nothing from step 3.
            if (step % 2 == 0) {
                database->rollback(); // b goes, a stays
                kept << QString::fromLatin1(a);
            } else {
                database->commitTrans();
                kept << QString::fromLatin1(a) << QString::fromLatin1(b);
            }
            if (step == 3) {
                database->rollback(); // the whole step goes, its committed inner work too
                // Two names go because step 3 is odd and has just appended both a and b. Another
                // number of steps would need another count here.
                kept.removeLast();
                kept.removeLast();
            } else {
                database->commitTrans();
            }
            // Only the transaction begun before the loops is still open.
            EXPECT_EQ(database->transactionDepth(), 1);
        }
    }
    database->commitTrans();
    EXPECT_EQ(names(), kept);
}

TEST_F(TransactionTest, ScopeRollsBackUnlessCommitted)
{
    try {
        db::Transaction outer(*database);
        add("saved");
        {
            db::Transaction inner(*database);
            add("dropped");
            // The text has 13 characters and the column takes 10, so this throws before
            // inner.commit(). Unwinding then ends inner and outer without a commit, and "saved"
            // goes along with "dropped".
            database->execute(QStringLiteral("INSERT INTO T (Name) VALUES ('much too long')"));
            inner.commit();
        }
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), db::err::FieldTooSmall);
    }
    EXPECT_TRUE(names().isEmpty());
    {
        db::Transaction t(*database);
        add("saved");
        t.commit();
    }
    EXPECT_EQ(names(), QStringList({"saved"}));
    EXPECT_EQ(database->transactionDepth(), 0);
}

TEST_F(TransactionTest, CommitOrRollbackWithoutBeginFails)
{
    EXPECT_EQ(errorOf([&] { database->commitTrans(); }), db::err::NoTransaction);
    EXPECT_EQ(errorOf([&] { database->rollback(); }), db::err::NoTransaction);
}

TEST_F(TransactionTest, CloseRollsBackAnOpenTransaction)
{
    const QString path = database->path();
    database->beginTrans();
    add("pending");
    // Closed by hand because the assignment below opens the file first and destroys the old object
    // afterwards.
    database->close();
    database = db::Database::open(path);
    EXPECT_TRUE(names().isEmpty());
}

} // namespace
